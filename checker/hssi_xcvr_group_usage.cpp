// A group's demand on a strip (see HSSI_RESOURCE_USAGE): channels by direction, the CDR PLLs that take
// channels of their own, PLLs by kind and the PLL positions the group's clocking needs.
#include "checker/hssi_family_mode.h"
#include "checker/hssi_resource_usage.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "foundation/hssi_load_time.h"
#include "platform/fpp/fpp_cell.h"

#include <algorithm>
#include <limits>

namespace {

// A demand no strip can meet: larger than any count of channels.
constexpr uint64_t UNFITTABLE = std::numeric_limits<uint16_t>::max();

// The usage sums count in unsigned channels.
constexpr uint64_t BANK_CHANNELS = HSSI_CHANNELS_PER_BANK;

// Rounds up without forming a + b - 1, which could overflow: 7 over 6 gives 2. The divisor must
// not be 0.
uint64_t ceil_div(uint64_t a, uint64_t b) { return a / b + (a % b != 0 ? 1 : 0); }

}  // namespace

// The first matching name decides, in the order CDR, LC, CMU fractional; a null cell or a cell
// without a type is NONE.
HSSI_PLL_KIND hssi_pll_kind(const FPP_CELL* cell) {
    if (cell == nullptr || cell->type().is_null()) return HSSI_PLL_KIND::NONE;
    const std::string type = cell->type().cname();
    if (hssi_string_contains_or_ends_with(type, "CDR_PLL", true)) return HSSI_PLL_KIND::CDR_PLL;
    if (hssi_string_contains_or_ends_with(type, "LC_PLL", true)) return HSSI_PLL_KIND::LC_PLL;
    if (hssi_string_contains_or_ends_with(type, "CMU_FPLL", true)) return HSSI_PLL_KIND::CMU_FPLL;
    return HSSI_PLL_KIND::NONE;
}

// The second member stands for the group when there is one, the same choice as in
// count_directions. The counts are thus those of one channel, not a sum over the members.
int32_t HSSI_XCVR_GROUP::count_plls_of_kind(HSSI_PLL_KIND kind) const {
    if (m_xcvr_channels.empty()) return 0;
    const HSSI_XCVR_CHANNEL* representative = m_xcvr_channels[m_xcvr_channels.size() >= 2 ? 1 : 0];
    int32_t count = 0;
    for (const FPP_CELL* pll : representative->pll_cells())
        if (hssi_pll_kind(pll) == kind) ++count;
    for (const FPP_CELL* pll : representative->cascade_pll_cells())
        if (hssi_pll_kind(pll) == kind) ++count;
    return count;
}

// Runs of 4, 2 and 3 become 6, 0 and 3: the full run at the front appends 0, the emptied one in
// the middle appends nothing, the last appends 3, and the result is 2.
int32_t HSSI_XCVR_GROUP::collect_pll_runs(std::vector<int32_t>& out) const {
    std::vector<int32_t> runs;
    const FPP_CELL* run_pll = nullptr;
    for (const HSSI_XCVR_CHANNEL* member : m_xcvr_channels) {
        // A member without PLLs is passed over and does not end the run: its neighbours on both
        // sides still join if they share their first PLL.
        if (member->pll_cells().empty()) continue;
        if (!runs.empty() && member->pll_cells().front() == run_pll) {
            ++runs.back();
        } else {
            run_pll = member->pll_cells().front();
            runs.push_back(1);
        }
    }
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        if (runs[i] + runs[i + 1] != HSSI_CHANNELS_PER_BANK) continue;
        runs[i] = HSSI_CHANNELS_PER_BANK;
        runs[i + 1] = 0;
        // Steps past the emptied run, so the next pair starts with the run after it: 4, 2, 4, 2
        // becomes 6, 0, 6, 0.
        ++i;
    }
    int32_t count = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        const int32_t run = runs[i];
        if (run >= 1 && run <= 5) {
            out.push_back(run);
            ++count;
            continue;
        }
        if (i == 0 || i + 1 == runs.size()) out.push_back(0);
        if (run > 0) ++count;
    }
    return count;
}

HSSI_CHANNEL_KIND HSSI_XCVR_GROUP::compute_resource_usage(HSSI_RESOURCE_USAGE& usage) const {
    return compute_resource_usage(usage, hssi_load_time_switches().gt_can_use_all_channel);
}

// The steps depend on their order: the directions feed the CDR demand, which may raise them before
// they are added to the usage, and the GT step still adds positions, so these go into the usage
// after it. An empty group returns NONE and leaves the usage untouched.
HSSI_CHANNEL_KIND HSSI_XCVR_GROUP::compute_resource_usage(HSSI_RESOURCE_USAGE& usage,
                                                          bool gt_can_use_all_channel) const {
    if (m_xcvr_channels.empty()) return HSSI_CHANNEL_KIND::NONE;
    DEMAND demand;
    HSSI_RESOURCE_USAGE::add_count(usage.m_lc_plls, static_cast<uint64_t>(count_plls_of_kind(HSSI_PLL_KIND::LC_PLL)));
    demand.cdr_plls = static_cast<uint64_t>(count_plls_of_kind(HSSI_PLL_KIND::CDR_PLL));
    usage.add_counts(HSSI_RESOURCE_USAGE::CMU_FPLLS,
                     static_cast<uint64_t>(count_plls_of_kind(HSSI_PLL_KIND::CMU_FPLL)));
    count_directions(demand);
    count_cdr_demand(demand);
    add_channel_demand(demand, usage);
    add_hard_ip_demand(usage);
    add_gt_demand(demand, gt_can_use_all_channel, usage);
    usage.add_pll_positions(demand.positions);
    // The usage never holds fewer positions than LC PLLs or CMU fractional PLLs. Both tests use
    // the running totals of the record, not this group's share alone.
    if (usage.pll_positions() < usage.m_lc_plls) usage.set_pll_positions(usage.m_lc_plls);
    if (usage.pll_positions() < usage.cmu_fplls()) usage.set_pll_positions(usage.cmu_fplls());
    add_pll_ids(usage);
    return demand.code;
}

// A representative with neither paired nor parent cell gives its own direction to all members.
// Otherwise the code stays M3_DUPLEX, even where only RX is counted because the first member has
// no PLL. Outside the six-strip mode, 4 members with PLLs of which 3 have a paired cell give 4 TX
// and 3 RX.
void HSSI_XCVR_GROUP::count_directions(DEMAND& demand) const {
    const uint64_t n = m_xcvr_channels.size();
    const HSSI_XCVR_CHANNEL* representative = m_xcvr_channels[n >= 2 ? 1 : 0];
    const HSSI_XCVR_CHANNEL* first = m_xcvr_channels.front();
    const bool single = representative->paired_cell() == nullptr && representative->cell() != nullptr &&
                        representative->cell()->parent() == nullptr;
    if (single && representative->kind() != HSSI_CHANNEL_KIND::M3_DUPLEX) {
        demand.code = representative->kind();
        if (demand.code == HSSI_CHANNEL_KIND::RX) demand.rx = n;
        if (demand.code == HSSI_CHANNEL_KIND::TX) demand.tx = n;
    } else if (m_family_mode == HSSI_FAMILY_MODE_SIX_STRIPS) {
        demand.tx = demand.rx = n;
    } else if (first->pll_cells().empty()) {
        demand.rx = n;
    } else {
        demand.tx = n;
        demand.rx = static_cast<uint64_t>(
            std::count_if(m_xcvr_channels.begin(), m_xcvr_channels.end(),
                          [](const HSSI_XCVR_CHANNEL* m) { return m->paired_cell() != nullptr; }));
    }
}

// Splits by the number of CDR PLLs and master CGBs. The tx and rx references write through to the
// demand, so the position lambdas, called after the additions, also count the channels added here.
void HSSI_XCVR_GROUP::count_cdr_demand(DEMAND& demand) const {
    const uint64_t c = demand.cdr_plls;
    uint64_t& t = demand.tx;
    uint64_t& r = demand.rx;
    uint64_t& d = demand.cdr_channels;
    const size_t m = m_master_cgbs.size();
    // One position for every three channels, rounded up: 7 channels need 3. An RX group counts its
    // RX channels, the others their TX channels.
    auto positions_of_channels = [&]() { return ((demand.code == HSSI_CHANNEL_KIND::RX ? r : t) + 2) / 3; };
    auto positions_of_runs = [&]() {
        std::vector<int32_t> partial;
        return 2 * static_cast<uint64_t>(collect_pll_runs(partial));
    };
    // A CDR PLL takes a channel of each bank it serves: 6 - c channels are left per bank. With six CDR
    // PLLs or more no bank is left for the channels, and the group fits nowhere.
    auto cdr_channels = [&]() -> uint64_t {
        // The test also keeps the divisor from reaching 0, or from wrapping round above six, as
        // the numbers are unsigned. One CDR PLL with 10 channels takes 2 more, which fills two
        // banks of six.
        return c >= BANK_CHANNELS ? UNFITTABLE : c * ceil_div(r, BANK_CHANNELS - c);
    };
    if (c == 0) {
        demand.positions += m >= 2 ? positions_of_runs() : positions_of_channels();
    } else if (m == 0) {
        if (t == r) {
            d = cdr_channels();
            t += d;
            r += d;
        } else if (r == 0) {
            // A TX-only group keeps its TX count, and the channels of its CDR PLLs become its RX
            // demand: 7 TX channels touch two banks, so one CDR PLL takes 2.
            d = c * ((t + 5) / BANK_CHANNELS);
            r = d;
        } else {
            d = c;
        }
        demand.positions += positions_of_channels();
    } else {
        if (demand.code == HSSI_CHANNEL_KIND::M3_DUPLEX) {
            t += static_cast<uint64_t>(m_extra_channels);
            r += static_cast<uint64_t>(m_extra_channels);
            d = c;
        } else if (m >= 2) {
            d = cdr_channels();
            r += d;
        } else {
            d = c;
        }
        demand.positions += m >= 2 ? positions_of_runs() : positions_of_channels();
    }
}

// The CDR entry of the usage receives the channels the CDR PLLs take, not the number of PLLs. The
// cluster class of the first member decides for the whole group which pair of counters grows.
void HSSI_XCVR_GROUP::add_channel_demand(const DEMAND& demand, HSSI_RESOURCE_USAGE& usage) const {
    HSSI_RESOURCE_USAGE::add_count(usage.m_cdr_plls, demand.cdr_channels);
    if (m_xcvr_channels.front()->cluster_class() == HSSI_CLUSTER_CLASS::ATT) {
        HSSI_RESOURCE_USAGE::add_count(usage.m_att_rx_channels, demand.rx);
        HSSI_RESOURCE_USAGE::add_count(usage.m_att_tx_channels, demand.tx);
    } else {
        HSSI_RESOURCE_USAGE::add_count(usage.m_tx_channels, demand.tx);
        HSSI_RESOURCE_USAGE::add_count(usage.m_rx_channels, demand.rx);
    }
}

void HSSI_XCVR_GROUP::add_hard_ip_demand(HSSI_RESOURCE_USAGE& usage) const {
    if (m_flags.hard_ip) {
        usage.add_counts(HSSI_RESOURCE_USAGE::HIP_GROUPS, 1);
        // This reads the TX total already in the usage, so it has to follow add_channel_demand: in
        // the six-strip mode a hard-IP group with 4 TX channels in a fresh record is raised to 8
        // in both directions.
        if (m_family_mode == HSSI_FAMILY_MODE_SIX_STRIPS && usage.m_tx_channels < 8)
            usage.m_tx_channels = usage.m_rx_channels = 8;
    }
    if (m_flags.mhip) usage.add_counts(HSSI_RESOURCE_USAGE::MHIP_GROUPS, 1);
    if (m_flags.rsfec) usage.add_counts(HSSI_RESOURCE_USAGE::RSFEC_GROUPS, 1);
}

void HSSI_XCVR_GROUP::add_gt_demand(DEMAND& demand, bool gt_can_use_all_channel, HSSI_RESOURCE_USAGE& usage) const {
    if (usage.m_lc_plls == 0 || !m_xcvr_channels.front()->flags().gt_channel) return;
    // Outside the GT mode that uses every channel, a GT channel keeps its neighbour free.
    if (m_family_mode == HSSI_FAMILY_MODE_TWO_STRIPS && !gt_can_use_all_channel) {
        // Half the channels again, rounded up, are added to what add_channel_demand put in: 4 TX
        // channels become 6, with 2 more positions.
        HSSI_RESOURCE_USAGE::add_count(usage.m_tx_channels, (demand.tx + 1) / 2);
        HSSI_RESOURCE_USAGE::add_count(usage.m_rx_channels, (demand.rx + 1) / 2);
        demand.positions += (demand.tx + 2) / 3;
    }
    usage.set_gt_marker(1);
}

// The two lists grow together, so an index names the same PLL in both; a merge id without a
// matching cell gets a null cell. In a bonded group the cell's id is added, so equal merge ids
// still give different entries when the cells' ids differ.
void HSSI_XCVR_GROUP::add_pll_ids(HSSI_RESOURCE_USAGE& usage) const {
    const HSSI_XCVR_CHANNEL* first = m_xcvr_channels.front();
    const bool bonded = is_bonded();
    for (size_t i = 0; i < first->pll_merge_ids().size(); ++i) {
        FPP_CELL* pll = i < first->pll_cells().size() ? first->pll_cells()[i] : nullptr;
        int64_t id = first->pll_merge_ids()[i];
        if (bonded && pll != nullptr) id += pll->id();
        usage.m_pll_ids.push_back(static_cast<int32_t>(id));
        usage.m_pll_cells.push_back(pll);
    }
}
