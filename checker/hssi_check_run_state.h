// What the check runs of a checker model write: the location checks' tables, the trial floorplan's
// strip assignments and positions, what the runs note on groups, the floorplan's locations and the
// switches a run changes. The model itself stays as its build left it.
//
// Every check run starts with reset, which empties the per-run tables, the strips' faces and positions
// and the groups' marks. It keeps the rest from run to run: the channels' nearest TX clusters of their
// region constraints, the groups' constraint points, reference-clock rows and CDR banks, the floorplan's
// locations, the assignment round, the post-placement pass count and the switches.
#pragma once

#include "checker/hssi_checker_flags.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CDB_ATOM_NODE;
class FPP_CELL;
class FPP_LOCATION;
class HSSI_CHANNEL_SET;
class HSSI_FACE;
class HSSI_XCVR_CHANNEL;
class HSSI_XCVR_GROUP;
// A test-only way to set up the run state; defined under tests/.
struct HSSI_ERROR_MESSAGE_CHECKER_TEST_ACCESS;

// Design channel records in the order of their cells in the placer's design: the checks that walk a table
// of records list them in their messages, which must not follow the records' addresses.
struct HSSI_CHANNEL_RECORD_ORDER {
    bool operator()(const HSSI_XCVR_CHANNEL* a, const HSSI_XCVR_CHANNEL* b) const;
};
using HSSI_CHANNEL_LOCATIONS = std::map<HSSI_XCVR_CHANNEL*, FPP_LOCATION*, HSSI_CHANNEL_RECORD_ORDER>;

class HSSI_CHECK_RUN_STATE {
public:
    // A strip's (or PMA-aux block's) share of the current trial floorplan.
    struct SET_RUN {
        std::vector<HSSI_FACE*> faces;  // the faces assigned to it
        // The channel positions of its partial floorplan and the group at each of them.
        std::vector<int32_t> positions;
        std::vector<HSSI_XCVR_GROUP*> positioned_groups;
    };
    // What the runs note on a group.
    struct GROUP_RUN {
        GROUP_RUN();
        bool mark = false;  // fixed by the current run's floorplan; the reset clears it
        // The point the group's location constraint names, and the mean row of its located reference-clock
        // pins; -1 while there is none.
        int32_t constraint_x = -1;
        int32_t constraint_y = -1;
        int32_t refclk_mean_y = -1;
        // Member -> (that member, its bank number), for members whose CDR PLL is constrained into a bank;
        // an entry stays once made.
        std::unordered_map<HSSI_XCVR_CHANNEL*, std::pair<HSSI_XCVR_CHANNEL*, int32_t>> cdr_bank_of_channel;
    };

    HSSI_CHECK_RUN_STATE();
    ~HSSI_CHECK_RUN_STATE();
    HSSI_CHECK_RUN_STATE(const HSSI_CHECK_RUN_STATE&) = delete;
    HSSI_CHECK_RUN_STATE& operator=(const HSSI_CHECK_RUN_STATE&) = delete;

    // What a check run starts without: the per-run tables, the strips' faces and positions (of the
    // strips given, not of their blocks) and the marks of the groups given.
    void reset(const std::vector<HSSI_CHANNEL_SET*>& strips, const std::vector<HSSI_XCVR_GROUP*>& groups);

    // --- the location checks' tables
    // Design channel record -> the device location it is constrained to (emptied by every run).
    HSSI_CHANNEL_LOCATIONS& constrained_locations() { return m_constrained_locations; }
    const HSSI_CHANNEL_LOCATIONS& constrained_locations() const { return m_constrained_locations; }
    // Design channel record -> the TX channel cluster nearest to its region constraint (kept).
    HSSI_CHANNEL_LOCATIONS& index_locations() { return m_index_locations; }
    const HSSI_CHANNEL_LOCATIONS& index_locations() const { return m_index_locations; }
    // Device location -> the design channel record that claimed it.
    std::map<FPP_LOCATION*, HSSI_XCVR_CHANNEL*>& pll_location_records() { return m_pll_location_records; }
    const std::map<FPP_LOCATION*, HSSI_XCVR_CHANNEL*>& pll_location_records() const { return m_pll_location_records; }
    // Device location -> the design cell constrained to it.
    std::map<FPP_LOCATION*, FPP_CELL*>& location_cells() { return m_location_cells; }
    const std::map<FPP_LOCATION*, FPP_CELL*>& location_cells() const { return m_location_cells; }
    // PLL cell -> the merge id its claiming channel records for it.
    std::map<FPP_CELL*, int32_t>& pll_location_merge_ids() { return m_pll_location_merge_ids; }
    const std::map<FPP_CELL*, int32_t>& pll_location_merge_ids() const { return m_pll_location_merge_ids; }
    // Reference-clock pad atom -> the strip it is bound to.
    std::map<CDB_ATOM_NODE*, int32_t>& atom_strips() { return m_atom_strips; }
    const std::map<CDB_ATOM_NODE*, int32_t>& atom_strips() const { return m_atom_strips; }

    // --- the trial floorplan
    // Group sort key -> the groups whose PLL slots the face fit test found shared.
    std::map<uint32_t, std::vector<HSSI_XCVR_GROUP*>>& groups_by_key() { return m_groups_by_key; }
    const std::map<uint32_t, std::vector<HSSI_XCVR_GROUP*>>& groups_by_key() const { return m_groups_by_key; }
    // The round of the face-to-strip assignment, which the slot-block packing reads.
    int32_t assign_round() const { return m_assign_round; }
    void set_assign_round(int32_t round) { m_assign_round = round; }
    // A strip's share; made empty on first use.
    SET_RUN& set(const HSSI_CHANNEL_SET* set) { return m_sets[set]; }
    const SET_RUN& set(const HSSI_CHANNEL_SET* set) const;
    GROUP_RUN& group(const HSSI_XCVR_GROUP* group) { return m_groups[group]; }
    const GROUP_RUN& group(const HSSI_XCVR_GROUP* group) const;
    // Design element name -> the location the floorplan chose for it; the candidate ordering reads it.
    std::map<std::string, FPP_LOCATION*>& floorplan_locations() { return m_floorplan_locations; }
    const std::map<std::string, FPP_LOCATION*>& floorplan_locations() const { return m_floorplan_locations; }

    // --- switches
    HSSI_CHECKER_MODES& modes() { return m_modes; }
    const HSSI_CHECKER_MODES& modes() const { return m_modes; }
    // The GT side check ends the trial floorplan, and the fixed placements of a strip the detail
    // floorplan, for the rest of the model's life.
    bool trial_floorplan_ended() const { return m_trial_floorplan_ended; }
    void end_trial_floorplan() { m_trial_floorplan_ended = true; }
    bool detail_floorplan_ended() const { return m_detail_floorplan_ended; }
    void end_detail_floorplan() { m_detail_floorplan_ended = true; }

    // --- after placement
    // The post-placement strip-check passes so far; several rules report on the first only.
    int32_t post_check_pass() const { return m_post_check_pass; }
    void count_post_check_pass() { ++m_post_check_pass; }

private:
    friend struct HSSI_ERROR_MESSAGE_CHECKER_TEST_ACCESS;

    HSSI_CHANNEL_LOCATIONS m_constrained_locations;
    HSSI_CHANNEL_LOCATIONS m_index_locations;
    std::map<FPP_LOCATION*, HSSI_XCVR_CHANNEL*> m_pll_location_records;
    std::map<FPP_LOCATION*, FPP_CELL*> m_location_cells;
    std::map<FPP_CELL*, int32_t> m_pll_location_merge_ids;
    std::map<CDB_ATOM_NODE*, int32_t> m_atom_strips;
    std::map<uint32_t, std::vector<HSSI_XCVR_GROUP*>> m_groups_by_key;
    int32_t m_assign_round = 1;
    std::map<const HSSI_CHANNEL_SET*, SET_RUN> m_sets;
    std::map<const HSSI_XCVR_GROUP*, GROUP_RUN> m_groups;
    std::map<std::string, FPP_LOCATION*> m_floorplan_locations;
    HSSI_CHECKER_MODES m_modes;
    bool m_trial_floorplan_ended = false;
    bool m_detail_floorplan_ended = false;
    int32_t m_post_check_pass = 0;
};
