// The detail floorplan: each strip's groups laid out on its channel slots (the groups already fixed
// first, then key by key), then, once per process in the constraints phase, placed at their positions
// with their PLLs, master CGBs and reference-clock pins, and the transceiver tiles after them.
#pragma once

#include "checker/hssi_error_message_checker.h"
#include "floorplan/hssi_strip_slots.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class FPP_CELL;
class FPP_LOCATION;
class HSSI_CHANNEL_SET;
class HSSI_CHECK_RUN_STATE;
class HSSI_CHECKER_REPORT;
class HSSI_ERROR_MESSAGE_SINGLETON;
class HSSI_XCVR_CHANNEL;
class HSSI_XCVR_GROUP;
struct HSSI_CHECKER_FLAGS;

class HSSI_DETAIL_FLOORPLAN {
public:
    // Over the checker's model: the floorplan writes its run state and report, and places cells.
    explicit HSSI_DETAIL_FLOORPLAN(HSSI_ERROR_MESSAGE_CHECKER& checker);

    // The per-strip layout and placement steps of the detail floorplan and the PLL placement after it.
    bool check_strip_partial_floorplan(HSSI_CHANNEL_SET* strip, int32_t index);
    void place_strip_detail(HSSI_CHANNEL_SET* strip, int32_t index);
    void place_groups();

    // --- strip layout, fixed placements, detail placement and clocking
    // Positions one group of a strip: counting positions (nothing fixed) or searching free slots (`fixed`);
    // a counter above the slot count tells the caller the group found no room. `pma_aux_index` is the half
    // of the strip searched, or the whole strip.
    void update_positions_from_existing_locations(HSSI_CHANNEL_SET* strip, HSSI_XCVR_GROUP* group, int32_t& counter,
                                                  std::vector<int32_t>& positions, bool follower, bool slots_fit,
                                                  std::vector<HSSI_XCVR_GROUP*>& positioned, HSSI_STRIP_SLOTS& slots,
                                                  bool fixed, HSSI_STRIP_HALF pma_aux_index);
    // Writes the strip's groups that are already fixed (constrained channels, hard IP, MHIP and RS-FEC
    // sites, constrained master CGBs) into the slots, locks their PMA-aux keys to a half and, in the
    // constraints phase, places them. True when some group was fixed.
    bool partial_floorplan(HSSI_STRIP_SLOTS& slots, int32_t half, const std::vector<HSSI_XCVR_GROUP*>& groups,
                           HSSI_HALF_LOCKS& locks, int32_t strip_index);
    // The channel location around which a group's PLLs go: channel (slot / 3) * 6 + 2 of the strip, else
    // its first channel; null for no strip.
    FPP_LOCATION* pll_anchor_location(int32_t strip_index, int32_t slot) const;
    // Places the cell (an RS-FEC or MHIP group: its block, then the channels it reaches) at the first
    // candidate that works, each try under a check-point; the location used, or null.
    FPP_LOCATION* place_group_at_candidates(FPP_CELL* cell, const std::vector<FPP_LOCATION*>& candidates,
                                            int32_t strip_index, HSSI_XCVR_GROUP* group);
    // Places the only KSMM2 interface location that drives the placed cell's location; true when there
    // is nothing to place.
    bool place_cell_via_routing(FPP_CELL* cell, FPP_LOCATION* location);
    // A pad of an M3 duplex channel's IO cluster moves, with its cluster, to the cluster that has (or
    // lacks) the input buffer it needs; `cell` may become the cluster.
    FPP_LOCATION* fix_io_cluster_location(FPP_CELL*& cell, FPP_LOCATION* location) const;
    // The named channel locations an RS-FEC or MHIP location reaches, by channel number.
    void collect_channel_locations_by_number(const FPP_LOCATION* location, std::vector<FPP_LOCATION*>& out) const;
    // The RS-FEC or MHIP locations the strip's quads reach, for the group's block type.
    void collect_candidate_channel_locations(std::vector<FPP_LOCATION*>& out, int32_t strip_index,
                                             const HSSI_XCVR_GROUP* group) const;
    // Records the floorplanned location of the group's PLLs, master CGBs and reference-clock pins and,
    // in the constraints phase, places the PLLs and master CGBs around the anchor.
    void place_group_plls(HSSI_XCVR_GROUP* group, FPP_LOCATION* anchor);
    // Places the transceiver tiles' cells and the unplaced channel clusters at a free legal location.
    void place_tiles();
    // The RX locations an unplaced receiver tries, in order.
    std::vector<FPP_LOCATION*> receiver_locations(const FPP_CELL* receiver, const std::vector<FPP_CELL*>& transmitters,
                                                  const std::vector<FPP_LOCATION*>& locations) const;
    // Confines the group's top-level cells that have no region yet to the strip column at x.
    void set_strip_region_constraint(HSSI_XCVR_GROUP* group, int32_t x);

private:
    // --- steps of the floorplan
    // Of place_group_plls.
    void record_floorplan_location(FPP_CELL* cell, FPP_LOCATION* location);
    // The group's distinct PLL cells by id, each recorded at the anchor.
    std::map<int32_t, FPP_CELL*> record_pll_references(const HSSI_XCVR_GROUP* group, FPP_LOCATION* anchor);
    // The xN PLLs that drive the group's master CGBs, each master recorded at the anchor.
    std::set<FPP_CELL*> record_master_cgb_references(const HSSI_XCVR_GROUP* group, FPP_LOCATION* anchor);
    // The anchor, then with master CGBs the channels six below and six above it on its strip.
    std::vector<FPP_LOCATION*> pll_anchors(const HSSI_XCVR_GROUP* group, FPP_LOCATION* anchor) const;
    void place_plls_near_anchor(const HSSI_XCVR_GROUP* group, FPP_LOCATION* anchor,
                                const std::map<int32_t, FPP_CELL*>& plls, const std::set<FPP_CELL*>& xn_plls);
    // False when nothing was tried for the xN PLL at this anchor; else `result` is the attempt's answer.
    bool place_xn_pll(const HSSI_XCVR_GROUP* group, FPP_CELL* cell, FPP_LOCATION* at, FPP_LOCATION* anchor,
                      FPP_LOCATION*& result);
    void record_refclk_pins(const HSSI_XCVR_GROUP* group, FPP_LOCATION* anchor);
    // The reference-clock pin near the anchor's strip; false when the anchor has no strip channel.
    bool find_refclk_pin_location(FPP_LOCATION* anchor, FPP_LOCATION*& pin) const;
    // Of place_group_at_candidates.
    // The RS-FEC block or the MHIP core the group's cell is placed through; null when it has none.
    FPP_CELL* group_block_cell(FPP_CELL* cell, const HSSI_XCVR_GROUP* group) const;
    // The block at its first candidate that takes it with the group's channels.
    FPP_LOCATION* place_block_at_candidates(FPP_CELL* cell, FPP_CELL* block,
                                            const std::vector<FPP_LOCATION*>& candidates, int32_t strip_index,
                                            const HSSI_XCVR_GROUP* group);
    // One candidate of the block under its own check-point, kept only when it is accepted.
    bool place_block_with_channels(FPP_CELL* block, FPP_LOCATION* candidate, const std::vector<FPP_LOCATION*>& channels,
                                   const HSSI_XCVR_GROUP* group);
    // The group's unplaced members on the block's channel locations, each under a nested check-point.
    void place_block_channels(const std::vector<FPP_LOCATION*>& channels, const HSSI_XCVR_GROUP* group);
    FPP_LOCATION* place_cell_at_candidates(FPP_CELL* cell, const std::vector<FPP_LOCATION*>& candidates,
                                           int32_t strip_index);
    // Of partial_floorplan.
    struct FIXED_LAYOUT;
    struct FIXED_SPAN;
    // The group's channels with a location constraint, written into their slots.
    FIXED_SPAN find_existing_placement(FIXED_LAYOUT& layout, HSSI_XCVR_GROUP* group);
    // A group with constrained channels: its half locked, its other slots reserved, its clocking placed in
    // the constraints phase, and the rules its fixed layout can break checked.
    void fix_constrained_group(FIXED_LAYOUT& layout, HSSI_XCVR_GROUP* group, const FIXED_SPAN& span);
    // The slots the partly constrained group still needs, between its fixed channels or beyond them.
    void reserve_group_slots(FIXED_LAYOUT& layout, const HSSI_XCVR_GROUP* group, const FIXED_SPAN& span);
    // The partly constrained group's other channels after its lowest fixed one, wrapping once.
    void place_unconstrained_channels(FIXED_LAYOUT& layout, HSSI_XCVR_GROUP* group, const FIXED_SPAN& span);
    // The fully constrained group's one master CGB at the anchor's CGB, unless its PLLs are placed.
    void place_fixed_master_cgb(const FIXED_LAYOUT& layout, const HSSI_XCVR_GROUP* group, FPP_LOCATION* anchor);
    void check_fixed_xn_congestion(const HSSI_XCVR_GROUP* group, const FIXED_SPAN& span);
    // PAM4 channels on even slots; the unconstrained ones locked to the channels that continue the lowest.
    void check_fixed_pam4_parity(const FIXED_LAYOUT& layout, HSSI_XCVR_GROUP* group, const FIXED_SPAN& span);
    // A group without constrained channels: fixed by a located reference clock, or by its dedicated site.
    void fix_site_group(FIXED_LAYOUT& layout, HSSI_XCVR_GROUP* group);
    void place_hard_ip_group(FIXED_LAYOUT& layout, HSSI_XCVR_GROUP* group);
    // An MHIP or RS-FEC group at its block's site.
    void place_block_site_group(FIXED_LAYOUT& layout, HSSI_XCVR_GROUP* group);
    void fix_constrained_cgb_groups(FIXED_LAYOUT& layout);
    void place_gt_channels_at_clusters(const FIXED_LAYOUT& layout, HSSI_XCVR_GROUP* group,
                                       const std::vector<FPP_LOCATION*>& clusters);
    void check_hclk_sharing(const FIXED_LAYOUT& layout);
    // Of check_strip_partial_floorplan.
    struct STRIP_LAYOUT;
    struct KEY_POSITIONS;
    // Positions the strip's groups key by key; false when a group finds no room with groups fixed.
    bool position_groups_by_key(STRIP_LAYOUT& layout);
    // Positions one key's groups; false when the strip ran out of room.
    bool position_key_groups(STRIP_LAYOUT& layout, const std::vector<HSSI_XCVR_GROUP*>& list, HSSI_STRIP_HALF choice,
                             KEY_POSITIONS& key);
    // Of update_positions_from_existing_locations.
    struct SLOT_SEARCH;
    // The search's range: the strip, or the half the key is locked to, from the reference clock's bank on
    // when the group's pins are located.
    void set_slot_search_range(SLOT_SEARCH& search, HSSI_STRIP_HALF pma_aux_index);
    // Of place_strip_detail.
    struct DETAIL_STRIP;
    // Places one group's clocking, master channel pad and channels from its strip position p on.
    void place_positioned_group(const DETAIL_STRIP& strip, int32_t index, HSSI_XCVR_GROUP* group, int32_t p);
    // The master channel's reference-clock pad at the one pad location near the PLL anchor slot b.
    void place_master_channel_pad(const HSSI_CHANNEL_SET* set, int32_t index, const HSSI_XCVR_CHANNEL* master,
                                  int32_t b);
    // The cell the member's position takes: its bonding cell (a duplex cluster's TX cluster), else its own.
    FPP_CELL* detail_cell_of_member(const HSSI_XCVR_CHANNEL* member, const HSSI_CELL_GROUP* bonded_cells,
                                    int32_t j) const;
    HSSI_ERROR_MESSAGE_CHECKER& m_checker;
    // The parts of the model the floorplan reads, and the run state and report it writes.
    const HSSI_ERROR_MESSAGE_CHECKER::TYPE_SYMBOLS& m_types;
    const HSSI_CHECKER_FLAGS& m_flags;
    HSSI_ERROR_MESSAGE_SINGLETON* const m_holder;
    const int32_t m_xn_master_cgb_limit;
    HSSI_CHECK_RUN_STATE& m_run;
    HSSI_CHECKER_REPORT& m_report;
};
