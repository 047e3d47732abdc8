/*
 * Checks one strip at a time after placement, reading rates and modes from the atoms of the placed
 * cells and posting what it finds to the shared report. The data rate check gathers channel
 * indexes from two sources, hard-IP sites and PIPE groups, and sends both through one routine that
 * judges a single channel. The PCS checks share a window of channels counted from each hard-IP
 * site. The model is held const and no check uses another's result, so their order affects only
 * the order of the messages. A strip index without a strip gives nothing to judge and answers
 * true.
 */
#include "checker/hssi_hip_strip_rules.h"

#include "checker/hssi_atom_datarate.h"
#include "checker/hssi_channel_set.h"
#include "checker/hssi_checker_module_if.h"
#include "checker/hssi_checker_report.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_fpp_symbol_of_element.h"
#include "checker/hssi_placed_queries.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/pflow/pflow_env.h"

#include <algorithm>
#include <limits>
#include <set>

namespace {

// 6 x 2^30 bps; the warning's text rounds it to 6.5 Gbps.
constexpr uint64_t HIP_BANK_DATARATE_LIMIT = 6442450944;
// Counted from the site's own channel, which is included: a site at channel 8 covers channels 8 to
// 15.
constexpr int32_t CHANNELS_BEHIND_HIP = 8;
// Speed grades above this one are too slow for a PIPE master on a hard-IP channel.
constexpr int FASTEST_GRADE_FOR_PIPE_MASTER = 5;

// A null atom and a failed read both give the caller's fallback. The callers here pass 0, which
// matches none of the values they test for, so an unreadable parameter leaves its rule silent.
int enum_param(const CDB_ATOM_NODE* atom, uint32_t id, int missing) {
    int value = missing;
    if (atom == nullptr || !cga_current_interface()->get_enum_data(atom, id, &value)) return missing;
    return value;
}

// Gives 0 when no device or device information is available. That is not above the PIPE master
// limit, so the rule stays silent then.
int current_marketing_speed_grade() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_BASIC_INFO* info = device != nullptr ? device->get_basic_info() : nullptr;
    return info != nullptr ? DEV_PART_MANAGER().get_marketing_speed_of(info->get_part_enum(), true) : 0;
}

}  // namespace

bool HSSI_HIP_STRIP_RULES::check_hip_bank_datarate_limit(int32_t strip_index) {
    const HSSI_CHANNEL_SET* set = m_model.strip(strip_index);
    if (set == nullptr) return true;
    check_hip_site_banks(*set);
    check_pipe_group_banks(*set, strip_index);
    return true;
}

// A channel is judged by its TX buffer when one is placed, else by its partner's RX buffer.
void HSSI_HIP_STRIP_RULES::judge_bank_channel(const HSSI_CHANNEL_SET& set, int32_t channel_index,
                                              const std::set<const FPP_CELL*>* skip) {
    // The index is widened to 64 bits before doubling, so a large one cannot overflow. A channel
    // without a record or location is passed over.
    const HSSI_XCVR_CHANNEL* record = hssi_strip_channel_at(&set, 2 * static_cast<int64_t>(channel_index));
    FPP_LOCATION* tx_location = record != nullptr ? record->location() : nullptr;
    if (tx_location == nullptr) return;
    FPP_LOCATION* rx_location = m_model.get_partner_channel_location(tx_location);
    // A match on either half is enough to leave the channel out, since the group's set holds
    // channel cells along with their paired cells.
    if (skip != nullptr &&
        (skip->count(hssi_first_cell_at(tx_location)) != 0 || skip->count(hssi_first_cell_at(rx_location)) != 0))
        return;
    const CDB_ATOM_NODE* buffer = nullptr;
    uint64_t rate = 0;
    // A placed cell in the TX leaf decides alone: if its atom is not a TX buffer the channel is
    // dropped, and the RX side is not tried.
    if (const FPP_CELL* tx = hssi_first_cell_at_leaf(tx_location, "TX_BUF")) {
        buffer = hssi_atom_of_cell(tx);
        if (!hssi_is_tx_buffer_atom(buffer)) return;
        rate = hssi_get_tx_buffer_datarate(buffer);
    } else if (const FPP_CELL* rx = hssi_first_cell_at_leaf(rx_location, "RX_BUF")) {
        buffer = hssi_atom_of_cell(rx);
        if (!hssi_is_rx_buffer_atom(buffer)) return;
        rate = hssi_get_rx_buffer_datarate(buffer);
    }
    // The limit itself still passes. A buffer at 6500000000 bps is noted, one at 6400000000 bps is
    // not. With neither buffer placed the pointer is still null and nothing is posted.
    if (buffer != nullptr && rate > HIP_BANK_DATARATE_LIMIT)
        m_report.post_note(msg_WHSSI_ZIDE_DC_HIP_SAME_BANK_DATA_LIMIT(buffer->get_string_hpath()));
}

void HSSI_HIP_STRIP_RULES::check_hip_site_banks(const HSSI_CHANNEL_SET& set) {
    for (const FPP_LOCATION* site : set.hip_sites()) {
        // Empty sites are skipped, and the parent is tested because the hard-IP cell is looked up
        // two levels above the site.
        if (site == nullptr || site->get_cells().empty() || site->parent() == nullptr) continue;
        const FPP_CELL* hip = hssi_first_cell_at(site->parent()->parent());
        if (hip == nullptr) continue;
        const std::vector<FPP_CELL*> cores = hip->get_descendants(m_model.types().HARD_IP);
        const size_t channels = hip->get_descendants(m_model.types().HSSI_TX_CHANNEL_CLUSTER).size();
        const int rate =
            enum_param(hssi_atom_of_cell(cores.empty() ? nullptr : cores.front()), HSSI_PARAM_HIP_LINK_RATE, 0);
        // Only link rates 1 and 2 go on, and a hard IP with one or two TX channel clusters is left
        // out.
        if (cores.empty() || hssi_atom_of_cell(cores.front()) == nullptr || (rate != 1 && rate != 2) || channels <= 2)
            continue;
        // A x16 hard IP shares its last bank's first channels; a smaller one its second bank's middle.
        if (channels == 16) {
            // These indexes count from the start of the strip, not from the site.
            for (const int32_t j : {16, 17}) judge_bank_channel(set, j, nullptr);
        } else {
            for (const int32_t j : {8, 9, 10, 11}) judge_bank_channel(set, j, nullptr);
        }
    }
}

void HSSI_HIP_STRIP_RULES::check_pipe_group_banks(const HSSI_CHANNEL_SET& set, int32_t strip_index) {
    const HSSI_ERROR_MESSAGE_SINGLETON* holder = m_model.holder();
    for (const HSSI_XCVR_GROUP* group : m_model.groups()) {
        if (!group->flags().master_source_found || group->flags().hard_ip || group->xcvr_channels().empty()) continue;
        const HSSI_XCVR_CHANNEL* first = group->xcvr_channels().front();
        // Takes groups whose first channel has exactly two PLL cells and is placed on this strip.
        // The first channel's strip stands for the whole group.
        if (first->pll_cells().size() != 2 || first->cell() == nullptr || first->cell()->location() == nullptr ||
            m_model.get_strip_index(first->cell()->location()) != strip_index)
            continue;
        std::set<const FPP_CELL*> cells;
        // A side of several long strips has channels past 999, so the lowest starts past every index.
        int32_t lo = std::numeric_limits<int32_t>::max();
        int32_t hi = 0;
        for (const HSSI_XCVR_CHANNEL* member : group->xcvr_channels()) {
            cells.insert(member->cell());
            if (holder != nullptr && holder->module() != nullptr && member->cell() != nullptr)
                if (FPP_CELL* paired = holder->module()->paired_channel_cell(member->cell())) cells.insert(paired);
            const int32_t index =
                m_model.get_channel_index(member->cell() != nullptr ? member->cell()->location() : nullptr);
            // The lowest and highest index are widened below to whole banks by integer division.
            // If a bank held 6 channels, indexes 7 to 13 would widen to 6 to 17.
            lo = std::min(lo, index);
            hi = std::max(hi, index);
        }
        // An empty location yields a null cell, so a null left in the set would make the judge
        // skip channels with one unoccupied half.
        cells.erase(nullptr);
        // The group's own channels are judged by the PIPE rules; the rest of its banks by this one.
        for (int32_t j = lo / HSSI_CHANNELS_PER_BANK * HSSI_CHANNELS_PER_BANK;
             j <= hi / HSSI_CHANNELS_PER_BANK * HSSI_CHANNELS_PER_BANK + HSSI_CHANNELS_PER_BANK - 1; ++j)
            judge_bank_channel(set, j, &cells);
    }
}

bool HSSI_HIP_STRIP_RULES::check_pcs_master_behind_hip(int32_t strip_index) {
    const HSSI_CHANNEL_SET* set = m_model.strip(strip_index);
    if (set == nullptr) return true;
    for (const FPP_LOCATION* site : set->hip_sites()) {
        const int32_t first = m_model.get_channel_index(site);
        // The counter is 64 bits wide so that neither the end of the window nor the doubled record
        // index can overflow. A site at channel 8 reads records 16, 18 and so on up to 30.
        for (int64_t k = first; k < static_cast<int64_t>(first) + CHANNELS_BEHIND_HIP; ++k) {
            const HSSI_XCVR_CHANNEL* record = hssi_strip_channel_at(set, 2 * k);
            const FPP_CELL* cell = hssi_first_cell_at(record != nullptr ? record->location() : nullptr);
            const FPP_CELL* adapter = hssi_find_descendant_cell_of_type(cell, "HSSI_PLDADAPT_TX", true);
            const CDB_ATOM_NODE* atom = hssi_atom_of_cell(adapter);
            // The atom is tested separately because the note needs its path. The value 1 is what
            // marks the adapter as the bonding master here.
            if (atom != nullptr && enum_param(atom, HSSI_PARAM_TX_PLD_ADAPT_CTRL_PLANE_BONDING, 0) == 1)
                m_report.post_note(msg_WHSSI_ZIDE_DC_PCS_MASTER_WITHIN_HIP(atom->get_string_hpath()));
        }
    }
    return true;
}

// Marks the clusters the strip's hard IPs cover, then compares the marks within each bonded group.
// Groups of all strips are walked, but with marks set for this strip alone, a group that lies
// wholly elsewhere sees equal marks and passes.
bool HSSI_HIP_STRIP_RULES::check_pcs_bonding_across_hip(int32_t strip_index) {
    if (PFLOW_ENV::get()->user_family() != HSSI_FAMILY_ZB_TWO_STRIPS) return true;
    std::vector<FPP_LOCATION*> clusters;
    m_model.collect_device_locations_of_type("TX_CHANNEL_CLUSTER", clusters);
    hssi_sort_locations_by_xy(clusters);
    // 1 for the channels a hard IP's eight channels cover, from its site on.
    std::vector<int> marks(clusters.size(), 0);
    if (const HSSI_CHANNEL_SET* set = m_model.strip(strip_index)) {
        for (const FPP_LOCATION* site : set->hip_sites()) {
            const auto found = std::find(clusters.begin(), clusters.end(), site);
            if (found == clusters.end()) continue;
            const size_t from = static_cast<size_t>(found - clusters.begin());
            // The window is cut at the end of the list: with 24 clusters, a site at position 20
            // marks 20 to 23.
            for (size_t p = from; p < std::min(clusters.size(), from + CHANNELS_BEHIND_HIP); ++p) marks[p] = 1;
        }
    }
    auto mark_of = [&](const FPP_LOCATION* location) {
        const auto found = std::find(clusters.begin(), clusters.end(), location);
        // A location that is not in the list counts as not covered.
        return found == clusters.end() ? 0 : marks[static_cast<size_t>(found - clusters.begin())];
    };
    for (const HSSI_XCVR_GROUP* group : m_model.groups()) {
        if (!group->is_bonded()) continue;
        // Kept apart from the mark, because 0 is also a valid mark for the first placed channel.
        bool seen = false;
        int mark = 0;
        for (const HSSI_XCVR_CHANNEL* member : group->xcvr_channels()) {
            const FPP_LOCATION* location = member->cell() != nullptr ? member->cell()->location() : nullptr;
            if (location == nullptr) continue;
            if (!seen) {
                seen = true;
                mark = mark_of(location);
            } else if (mark_of(location) != mark) {
                m_report.post_note(msg_WHSSI_HSSI_PCS_BONDING_CHANNELS_HIP_LOCATIONS_CONSTRAINTS(
                    group->name(), static_cast<int>(group->xcvr_channels().size())));
                // One channel that differs from the first placed one settles it, so a group gets
                // at most one note.
                break;
            }
        }
    }
    return true;
}

bool HSSI_HIP_STRIP_RULES::check_pipe_master_location(int32_t strip_index) {
    if (cfg_is_on("zb_disable_pipe_check", false)) return true;
    FPP_SYMBOL g3pcs_symbol;
    const FPP_SYMBOL g3pcs = hssi_fpp_symbol_of_element(g3pcs_symbol, DEV_ELEMENT_3383);
    bool result = true;
    for (const HSSI_XCVR_GROUP* group : m_model.groups()) {
        const int32_t master = group->master_channel_index();
        // The master index is checked against both ends of the channel list before it is used to
        // index it.
        if (!group->flags().master_source_found || group->flags().hard_ip || !group->is_bonded() || master < 0 ||
            master >= static_cast<int32_t>(group->xcvr_channels().size()))
            continue;
        const HSSI_XCVR_CHANNEL* member = group->xcvr_channels()[static_cast<size_t>(master)];
        const FPP_CELL* cell = member->cell();
        const FPP_LOCATION* location = cell != nullptr ? cell->location() : nullptr;
        if (location == nullptr || m_model.get_strip_index(location) != strip_index) continue;
        const std::vector<FPP_CELL*> pcs = cell->get_descendants(g3pcs);
        if (pcs.empty() || enum_param(hssi_atom_of_cell(pcs.front()), HSSI_PARAM_G3PCS_PROTOCOL_MODE, 0) != 2) continue;
        // Three things silence the rule: a master outside a hard-IP cluster, a speed grade of 5 or
        // lower, and a run that is in its post-check pass. Grade 6 is the first to be judged.
        if (location->ancestor(m_model.types().HSSI_PCIE_HIP_CLUSTER) == nullptr ||
            current_marketing_speed_grade() <= FASTEST_GRADE_FOR_PIPE_MASTER || m_model.run().post_check_pass() != 0)
            continue;
        std::vector<FPP_LOCATION*> pads;
        m_model.collect_pad_locations(location, pads, true);
        // The message names one pad, so a channel that yields none or several is passed over and
        // does not fail the check.
        if (pads.size() != 1) continue;
        // Posted as an error, yet the verdict travels only in the answer: the status stays.
        m_report.post_note(msg_EHSSI_HSSI_PIPE_MASTER_CHANNEL_NOT_LEGAL(member->name(), pads.front()->name()));
        // The loop goes on after a failure, so further offending groups are reported in the same
        // call.
        result = false;
    }
    return result;
}
