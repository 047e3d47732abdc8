// A transceiver group of the checker model: design channels that must be placed together. The checker
// owns its groups; a group points to its channel records and cells and owns none of them.
#pragma once

#include "checker/hssi_group_model_if.h"
#include "checker/hssi_xcvr_channel.h"

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;
class FPP_CELL;
class HSSI_CHECKER_REPORT;
class HSSI_XCVR_CHANNEL;
class HSSI_XCVR_GROUP;
struct HSSI_RESOURCE_USAGE;
// A test-only way to set up records as fixtures; defined under tests/.
struct HSSI_XCVR_GROUP_TEST_ACCESS;

// The kind of PLL a cell is by its type name.
enum class HSSI_PLL_KIND : int32_t { NONE = 0, CMU_FPLL = 1, LC_PLL = 2, CDR_PLL = 3 };
HSSI_PLL_KIND hssi_pll_kind(const FPP_CELL* cell);
// The order of the group list: hard-IP groups first, then bonded groups (larger first), then unbonded
// groups whose representative is not a plain RX channel, larger first, equal sizes by their first
// cell's name.
bool hssi_group_order_less(const HSSI_XCVR_GROUP* a, const HSSI_XCVR_GROUP* b);
// Channels by their names, byte-wise.
bool hssi_channel_name_less(const HSSI_XCVR_CHANNEL* a, const HSSI_XCVR_CHANNEL* b);
// Channels by the native instance number of their cell's HSSI_XCVR ("g_xcvr_native_insts[N"; 0 without).
bool hssi_native_instance_less(const HSSI_XCVR_CHANNEL* a, const HSSI_XCVR_CHANNEL* b);

class HSSI_XCVR_GROUP {
public:
    // What the group analysis found.
    struct FLAGS {
        bool hard_ip = false;
        bool mhip = false;
        bool rsfec = false;
        bool master_cgbs_cover_members = false;  // the master CGBs drive as many TX_CGBs as the group has members
        bool master_source_found = false;        // the source of the first master CGB was found
        bool operator==(const FLAGS&) const = default;
    };

    // The model that forms the group hands it the model's family mode (hssi_family_mode.h): the strip
    // geometry its demand follows.
    explicit HSSI_XCVR_GROUP(int32_t family_mode);
    ~HSSI_XCVR_GROUP();
    HSSI_XCVR_GROUP(const HSSI_XCVR_GROUP&) = delete;
    HSSI_XCVR_GROUP& operator=(const HSSI_XCVR_GROUP&) = delete;

    // --- forming and analysis (once per model build)
    // 3 for a duplex group (its representative, the second member when there are two or more, has a
    // paired cell or a parent cell), else the representative's kind.
    HSSI_CHANNEL_KIND kind() const;
    // The first and the last member both carry a bonding cell list.
    bool is_bonded() const;
    // Whether the channel may join: the first rule that applies decides (Y4410C never, then a shared
    // bonding list, MHIP core or RS-FEC block, then the plain PLL and reference-clock rules).
    bool accepts_channel(const HSSI_XCVR_CHANNEL* channel, const HSSI_GROUP_MODEL_IF& model) const;
    // A design channel joins the group, as its last member.
    void add_member(HSSI_XCVR_CHANNEL* channel) { m_xcvr_channels.push_back(channel); }
    // Master CGBs, fractional PLLs, the flags of the members' hard IPs, the master channel and, for a GT
    // group, the member order its LC PLLs give. Returns whether two or more members have no master CGB
    // although the group has some: then the design's channel locations must be constrained.
    bool analyse_cgb(const HSSI_GROUP_MODEL_IF& model, HSSI_CHECKER_REPORT& report);
    void gather_refclk_pad_atoms(const HSSI_GROUP_MODEL_IF& model);
    // The extra channel a duplex group with a CDR-clocked master CGB needs, and the bonded order.
    void analyse_bonding(const HSSI_GROUP_MODEL_IF& model);
    // The transceiver IP instance of the first member's serialiser (or deserialiser, ATT or HSSI_XCVR).
    void derive_name();
    // Two members whose first member's PLL is fed by a PLL cascade: such a group is dropped.
    bool is_pll_cascade_pair() const;
    // Members by name, and M3 members by native instance, unless the bonding order must stand.
    void order_members();

    // --- demand (see HSSI_RESOURCE_USAGE)
    // The PLLs of the kind (hssi_pll_kind) among the representative's PLLs and cascade PLLs.
    int32_t count_plls_of_kind(HSSI_PLL_KIND kind) const;
    // Adds the group's demand to the usage and returns its direction (RX, TX or M3 duplex).
    HSSI_CHANNEL_KIND compute_resource_usage(HSSI_RESOURCE_USAGE& usage) const;
    // The same with the GT channel switch given.
    HSSI_CHANNEL_KIND compute_resource_usage(HSSI_RESOURCE_USAGE& usage, bool gt_can_use_all_channel) const;
    // The group's demand alone, in a fresh record.
    HSSI_RESOURCE_USAGE demand() const;
    // The runs of members that share their first PLL, neighbours of 6 together merged: returns their
    // number and appends the partial runs (a full run at either end as 0).
    int32_t collect_pll_runs(std::vector<int32_t>& out) const;

    // Appends the CDR, then the CMU fractional, then the LC PLL cells that drive each master CGB, each
    // once per master CGB (a PLL that drives two of them is appended twice).
    void collect_linked_plls(std::vector<FPP_CELL*>& out) const;

    // --- trial floorplan
    // The key channel's KSMM group id (16 bits, in the upper half) plus its KSMM merge group; 0 without
    // channels. The key channel is the last member when it has a clock mux, else the first.
    int32_t sort_key() const;
    const HSSI_XCVR_CHANNEL* key_channel() const;
    // Whether the last members' cells of both groups agree on the first requirement of each of the
    // power supplies the floorplan compares (where both have one).
    bool same_power_requirements(const HSSI_XCVR_GROUP& other) const;

    // --- clock-network rules
    // The members whose KSMM interface drives their TX buffer (channel flag 0x20).
    int32_t count_marked_channels() const;
    // Warns when the group's CGB drives more TX_CGBs than the group has channels and one of them sits in
    // a channel cluster without a pad.
    void check_channels_connected_to_top(const HSSI_GROUP_MODEL_IF& model, HSSI_CHECKER_REPORT& report) const;
    // Informs of each DCM clock port that two or more of the group's PLD adapters use. Always true.
    bool report_dcm_clock_sharing(HSSI_CHECKER_REPORT& report) const;

    // --- the fields
    const std::vector<HSSI_XCVR_CHANNEL*>& xcvr_channels() const { return m_xcvr_channels; }
    const std::set<CDB_ATOM_NODE*>& refclk_pad_atoms() const { return m_refclk_pad_atoms; }
    int32_t extra_channels() const { return m_extra_channels; }
    const std::vector<FPP_CELL*>& master_cgbs() const { return m_master_cgbs; }
    const std::vector<int32_t>& master_cgb_merge_ids() const { return m_master_cgb_merge_ids; }
    const std::string& name() const { return m_name; }
    int32_t cgb_master_index() const { return m_cgb_master_index; }
    int32_t fpll_count() const { return m_fpll_count; }
    int32_t master_channel_index() const { return m_master_channel_index; }
    const FLAGS& flags() const { return m_flags; }

private:
    friend struct HSSI_XCVR_GROUP_TEST_ACCESS;

    // What analyse_cgb carries from its member scan to the steps after it.
    struct CGB_SCAN {
        int32_t last_without_master = -1;
        int32_t members_without_master = 0;
        std::set<int> master_ids;
        std::vector<CDB_ATOM_NODE*> tx_cgb_atoms;
        const CDB_ATOM_NETLIST* reference_netlist = nullptr;
    };
    // The steps of analyse_cgb, in order.
    void scan_member_cgb(size_t i, bool bonded, HSSI_CHANNEL_KIND group_kind, CGB_SCAN& scan);
    void find_single_member_master_channel();
    void find_master_channel(const HSSI_GROUP_MODEL_IF& model, bool bonded);
    // Returns whether two or more members have no master CGB.
    bool settle_master_cgbs(bool bonded, const CGB_SCAN& scan, HSSI_CHECKER_REPORT& report);
    void order_gt_members(const HSSI_GROUP_MODEL_IF& model);

    // What compute_resource_usage carries from step to step: the direction counts, the CDR PLLs, the
    // channels they take and the PLL positions.
    struct DEMAND {
        HSSI_CHANNEL_KIND code = HSSI_CHANNEL_KIND::M3_DUPLEX;
        uint64_t tx = 0;
        uint64_t rx = 0;
        uint64_t cdr_plls = 0;
        uint64_t cdr_channels = 0;
        uint64_t positions = 0;
    };
    // The steps of compute_resource_usage, in order.
    void count_directions(DEMAND& demand) const;
    void count_cdr_demand(DEMAND& demand) const;
    void add_channel_demand(const DEMAND& demand, HSSI_RESOURCE_USAGE& usage) const;
    void add_hard_ip_demand(HSSI_RESOURCE_USAGE& usage) const;
    void add_gt_demand(DEMAND& demand, bool gt_can_use_all_channel, HSSI_RESOURCE_USAGE& usage) const;
    void add_pll_ids(HSSI_RESOURCE_USAGE& usage) const;

    // The forming model's family mode: the strip geometry the demand follows.
    int32_t m_family_mode;

    // The group's design channels; the first and the last decide whether it is bonded.
    std::vector<HSSI_XCVR_CHANNEL*> m_xcvr_channels;
    std::set<CDB_ATOM_NODE*> m_refclk_pad_atoms;
    int32_t m_extra_channels = 0;
    std::vector<FPP_CELL*> m_master_cgbs;
    std::vector<int32_t> m_master_cgb_merge_ids;
    std::string m_name;
    int32_t m_cgb_master_index = -1;
    int32_t m_fpll_count = 0;
    int32_t m_master_channel_index = -1;
    FLAGS m_flags;
};
