/*
 * Checks where a transceiver group's PLLs, master CGB, reference-clock pads and hard-IP reset pin
 * are constrained to sit, and posts messages on conflicts. check_group_pins drives the steps for
 * one group. Besides the messages, the steps leave results behind: atom strips, PLL locations and
 * the mean reference-clock y in the run state, and pad names, classes and signals in the caller's
 * pin maps. Cells without a constrained location mostly pass through without a message.
 */
#include "checker/hssi_group_pin_rules.h"

#include "checker/hssi_channel_location_rules.h"
#include "checker/hssi_channel_set.h"
#include "checker/hssi_check_run_state.h"
#include "checker/hssi_checker_assert.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_checker_report.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_placed_queries.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_pad.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// The name of the device pad at the location; the pad must exist.
std::string pad_name_of(const FPP_LOCATION* location) {
    DEV_DEVICE* dev_device = DMGR_UTILITY::get_current_device();
    if (dev_device == nullptr) HSSI_CHECKER_INTERNAL_ERROR("dev_device != NULL");
    const DEV_GLOBAL_ID pad_gid = PCC_MODULE::get_gid_from_fpp_location(location);
    if (pad_gid == DEV_ILLEGAL_GLOBAL_ID) HSSI_CHECKER_INTERNAL_ERROR("pad_gid != DEV_ILLEGAL_GLOBAL_ID");
    DEV_PAD_INFO* pad_info = dev_device != nullptr ? dev_device->get_pad_info() : nullptr;
    const DEV_PAD* positive_pad = pad_info != nullptr ? pad_info->get_pad_by_global_id(pad_gid) : nullptr;
    if (positive_pad == nullptr) HSSI_CHECKER_INTERNAL_ERROR("positive_pad != NULL");
    // A pad that carries no such text is not treated as an error; the caller gets an empty name.
    if (positive_pad == nullptr || !positive_pad->is_valid_string_enum(HSSI_PAD_STRING_PAD_TEXT)) return "";
    return positive_pad->get_string_data(HSSI_PAD_STRING_PAD_TEXT);
}

}  // namespace

HSSI_CHANNEL_LOCATION_RULES HSSI_GROUP_PIN_RULES::channel_location() const { return {m_model, m_report, m_run}; }

void HSSI_GROUP_PIN_RULES::bind_atom_to_strip(CDB_ATOM_NODE* atom, int32_t strip_index) {
    m_run.atom_strips().emplace(atom, strip_index);
}

void HSSI_GROUP_PIN_RULES::check_group_pins(HSSI_XCVR_GROUP* group, HSSI_PIN_MAPS& pins) {
    const size_t count = group->xcvr_channels().size();
    for (size_t i = 0; i < count; ++i) channel_location().check_channel_location_consistency(group->xcvr_channels()[i]);
    // The steps below read the front of the channel list, so an empty group must leave here.
    if (count == 0) return;
    check_cmu_pll_banks(group);
    check_master_cgb_side(group);
    check_pipe_mcgb_position(group);
    check_group_refclks(group, pins);
    check_paired_refclks(group->xcvr_channels().front());
    // A count of zero means that no earlier check run of the process has been counted, so the
    // reset pin is not checked again on later runs.
    if (group->flags().hard_ip && HSSI_CHECKER_PROCESS_STATE::hssi_error_message_run_count() == 0)
        check_hip_reset_pin(group);
}

// Channels 1 and 4 of a bank hold its two CDR PLLs that can serve as CMU PLLs.
void HSSI_GROUP_PIN_RULES::check_cmu_pll_banks(HSSI_XCVR_GROUP* group) {
    std::set<int32_t> banks;
    for (HSSI_XCVR_CHANNEL* record : group->xcvr_channels()) {
        auto entry = m_run.group(group).cdr_bank_of_channel.find(record);
        // A channel with no recorded bank takes no part in the comparison.
        if (entry == m_run.group(group).cdr_bank_of_channel.end()) continue;
        // The insert succeeds only for a bank not seen before in this group. With banks 4, 5, 4
        // the first two channels pass and the third has its CDR PLL cells reported.
        if (banks.insert(entry->second.second).second) continue;
        for (const FPP_CELL* pll : record->pll_cells())
            if (hssi_cell_type_contains(pll, "CDR_PLL"))
                m_report.post_error(msg_EHSSI_HSSI_CMU_PLL_CANNOT_BE_PLACED(pll->name()));
    }
}

// Looks only at the group's first master CGB, and does nothing when that cell has no constrained
// location. The group must have a channel, which check_group_pins ensures.
void HSSI_GROUP_PIN_RULES::check_master_cgb_side(HSSI_XCVR_GROUP* group) {
    if (group->master_cgbs().empty()) return;
    if (FPP_LOCATION* location = m_model.locate_constrained_cell(group->master_cgbs().front())) {
        HSSI_CHANNEL_LOCATION_RULES::note_constraint_found();
        channel_location().check_gt_side(group, m_model.get_strip_index(location));
        // The assignment replaces an earlier record for the same location, so the last group to
        // get here is the one kept.
        m_run.pll_location_records()[location] = group->xcvr_channels().front();
    }
}

// A PIPE master CGB sits at the second or fifth channel of a tile.
void HSSI_GROUP_PIN_RULES::check_pipe_mcgb_position(const HSSI_XCVR_GROUP* group) {
    const HSSI_CELL_GROUP* bonding = group->xcvr_channels().front()->bonding_cells();
    if (!group->flags().master_source_found || group->flags().hard_ip || group->master_channel_index() < 0 ||
        bonding == nullptr || group->xcvr_channels().back()->bonding_cells() == nullptr)
        return;
    const int32_t m = group->master_channel_index();
    int32_t skipped = 0;
    for (FPP_CELL* bonded : *bonding) {
        FPP_LOCATION* location = m_model.locate_constrained_cell(bonded);
        if (location == nullptr) {
            ++skipped;
            continue;
        }
        const int32_t index = m_model.get_channel_index(location);
        // The located cell is at position skipped in the bonding list, so position 0 falls on
        // index - skipped and the master m places further on. With m = 1, two cells skipped and
        // the third at index 5, the master is at 4, and 4 % 3 = 1 is accepted. At index 3 it would
        // be at 2, which gets the note.
        const int32_t master = index != -1 ? m + index - skipped : -1;
        if (master >= 0 && master % 3 != 1 && static_cast<size_t>(m) < bonding->size()) {
            FPP_CELL* master_cell = (*bonding)[m];
            FPP_CELL* cluster = hssi_find_descendant_cell_of_type(master_cell, "HSSI_TX_CHANNEL_CLUSTER", true);
            // The pad only supplies the name for the note; the search starts at the TX cluster
            // when there is one, and without a pad nothing is posted.
            FPP_CELL* pad =
                hssi_find_descendant_cell_of_type(cluster != nullptr ? cluster : master_cell, "IO_PAD", true);
            if (pad != nullptr) m_report.post_note(msg_EHSSI_PIPE_MCGB_LOCATION(pad->user_name(true)));
        }
        break;
    }
}

void HSSI_GROUP_PIN_RULES::check_group_refclks(HSSI_XCVR_GROUP* group, HSSI_PIN_MAPS& pins) {
    std::vector<int32_t> ys;
    for (CDB_ATOM_NODE* atom : group->refclk_pad_atoms()) check_refclk_atom(group, atom, pins, ys);
    // Only pads with a constrained location contribute a y; without one the stored mean is left as
    // it was. The division drops the fraction: 10, 21 and 21 sum to 52 and give 17.
    if (!ys.empty()) {
        int64_t sum = 0;
        for (int32_t y : ys) sum += y;
        m_run.group(group).refclk_mean_y = static_cast<int32_t>(sum / static_cast<int64_t>(ys.size()));
    }
}

void HSSI_GROUP_PIN_RULES::check_refclk_atom(const HSSI_XCVR_GROUP* group, CDB_ATOM_NODE* atom, HSSI_PIN_MAPS& pins,
                                             std::vector<int32_t>& ys) {
    FPP_CELL* cell = m_model.design_cell_of_atom(atom);
    if (cell == nullptr) return;
    const HSSI_XCVR_CHANNEL* first = group->xcvr_channels().front();
    // The value -1 marks coordinates that the lookup did not fill in. They are tested apart from
    // the returned location, because a null location can still come with an x that is enough to
    // pick a strip.
    int32_t x = -1;
    int32_t y = -1;
    FPP_LOCATION* location = m_model.locate_constrained_cell(cell, nullptr, nullptr, &x, &y);
    if (location == nullptr) {
        if (x != -1) bind_atom_to_strip(atom, hssi_strip_index_of_xy(x, y));
    } else {
        bind_atom_to_strip(atom, m_model.get_strip_index(location));
        const std::string pad_name = pad_name_of(location);
        // The error needs all three conditions: no "CLK" in the pad name, no counted run so far,
        // and an atom without option 931. The pin is entered in the maps below either way.
        if (pad_name.find("CLK") == std::string::npos &&
            HSSI_CHECKER_PROCESS_STATE::hssi_error_message_run_count() == 0 && !hssi_atom_has_option_931(atom))
            m_report.post_error(msg_EHSSI_HSSI_ILLEGAL_REF_CLK_LOC_MSG(cell->user_name(true), pad_name));
        // Every class other than ATT is folded into CHANNEL. The maps are keyed by pad name, so a
        // later atom on the same pad overwrites these entries.
        pins.classes[pad_name] =
            first->cluster_class() == HSSI_CLUSTER_CLASS::ATT ? HSSI_CLUSTER_CLASS::ATT : HSSI_CLUSTER_CLASS::CHANNEL;
        pins.locations[pad_name] = location->name();
        pins.signals[pad_name] = cell->user_name(true);
        const FPP_LOCATION* refclk = location->ancestor(m_model.types().HSSI_REFCLK_CLUSTER);
        // Uses the y of the enclosing reference-clock cluster when there is one, and the pad
        // location's own y otherwise.
        ys.push_back((refclk != nullptr ? refclk : location)->y());
        HSSI_CHANNEL_LOCATION_RULES::note_constraint_found();
    }
    if (FPP_CELL* parent = cell->parent()) {
        // Reset so that the pad's coordinates cannot be mistaken for the parent's when the second
        // lookup fills in nothing.
        x = -1;
        y = -1;
        if (m_model.locate_constrained_cell(parent, nullptr, nullptr, &x, &y) != nullptr)
            HSSI_CHANNEL_LOCATION_RULES::note_constraint_found();
        if (x != -1) bind_atom_to_strip(atom, hssi_strip_index_of_xy(x, y));
        // The I/O standard is checked only for a parent cell that lies inside a reference-clock
        // cluster.
        if (parent->ancestor(m_model.types().HSSI_REFCLK_CLUSTER) != nullptr)
            channel_location().check_refclk_io_standard(parent, m_model.dedicated_refclk_location(), cell->name(),
                                                        "reference clock");
    }
}

// Covers the reference clocks of the channel paired with the group's first channel; a missing pair
// or an unknown paired cell ends the check quietly.
void HSSI_GROUP_PIN_RULES::check_paired_refclks(const HSSI_XCVR_CHANNEL* first) {
    if (first->paired_cell() == nullptr) return;
    auto paired = m_model.cell_channels().find(first->paired_cell());
    if (paired == m_model.cell_channels().end() || paired->second == nullptr) return;
    for (CDB_ATOM_NODE* atom : paired->second->refclk_pad_atoms()) {
        FPP_CELL* cell = m_model.design_cell_of_atom(atom);
        int32_t x = -1;
        int32_t y = -1;
        FPP_LOCATION* location =
            cell != nullptr ? m_model.locate_constrained_cell(cell, nullptr, nullptr, &x, &y) : nullptr;
        // This also covers a missing cell, so cell is not null below.
        if (location == nullptr) continue;
        // When the model has a dedicated reference-clock location, its type decides whether the
        // pad is legal, with a pad inside an RX channel cluster accepted too. Without one, the
        // atom is only bound to a strip.
        if (FPP_LOCATION* dedicated = m_model.dedicated_refclk_location()) {
            if (location->ancestor(dedicated->type()) == nullptr &&
                location->ancestor(m_model.types().HSSI_RX_CHANNEL_CLUSTER) == nullptr &&
                !hssi_atom_has_option_931(hssi_atom_of_cell(cell)))
                m_report.post_error(msg_EHSSI_HSSI_ILLEGAL_REF_CLK_LOC_MSG(cell->name(), location->name()));
        } else if (x != -1) {
            bind_atom_to_strip(atom, hssi_strip_index_of_xy(x, y));
        }
    }
}

// Finds the group's hard-IP cell, traces back to its reset pin and compares that pin's constrained
// location with the expected one. It gives up silently when the cell, the pin, its location or a
// hard-IP site is missing.
void HSSI_GROUP_PIN_RULES::check_hip_reset_pin(HSSI_XCVR_GROUP* group) {
    size_t strip_position = 0;
    const FPP_LOCATION* first_site = nullptr;
    const std::vector<HSSI_CHANNEL_SET*>& strips = m_model.strips();
    // Stops at the first strip that has hard-IP sites. If it is strip 4, a group of eight channels
    // is probed at record 4 and a group of two at record 0.
    for (size_t i = 0; i < strips.size() && first_site == nullptr; ++i) {
        if (strips[i] == nullptr || strips[i]->hip_sites().empty()) continue;
        strip_position = i;
        first_site = strips[i]->hip_sites().front();
    }
    // The record at the position of the first strip with hard-IP sites, the first one when that lies
    // beyond the group.
    const HSSI_XCVR_CHANNEL* probe =
        group->xcvr_channels()[strip_position < group->xcvr_channels().size() ? strip_position : 0];
    FPP_CELL* hip = nullptr;
    // The paired cell is searched only when the channel's own cell leads to no hard IP.
    if (!m_model.find_hip_cell(probe->cell(), hip)) m_model.find_hip_cell(probe->paired_cell(), hip);
    if (hip == nullptr) return;

    const FPP_CELL* pin = find_hip_reset_pin(hip);
    FPP_LOCATION* pin_location = pin != nullptr ? m_model.locate_constrained_cell(pin) : nullptr;
    if (pin_location == nullptr || first_site == nullptr) return;
    const std::vector<FPP_LOCATION*> reached = hip_locations_reached_from(pin_location, hip);
    const std::optional<const FPP_LOCATION*> expected = expected_reset_pin_location(group);
    // An empty optional means no reference cell was found, so there is no verdict. A null pointer
    // inside it means only that no particular pad is expected.
    if (!expected.has_value()) return;

    // With an expected pad, the pin must sit exactly there and also reach a hard IP. Without one,
    // reaching any hard-IP location is enough.
    if (*expected != nullptr && (reached.empty() || *expected != pin_location))
        m_report.post_error(
            msg_EHSSI_HSSI_HIP_REREST_PIN_MISMATCH_LOCATION(pin->name(), pin_location->name(), (*expected)->name()));
    else if (*expected == nullptr && reached.empty())
        m_report.post_error(msg_EHSSI_HSSI_HIP_REREST_PIN_ILLEGAL_LOCATION(pin->name(), pin_location->name()));
}

const FPP_CELL* HSSI_GROUP_PIN_RULES::find_hip_reset_pin(const FPP_CELL* hip) const {
    const std::string pin_type = m_model.types().IO_PAD.cname();
    std::vector<FPP_CELL*> drivers;
    hssi_collect_fanin_cells_of_type(drivers, hip, pin_type, "");
    if (!drivers.empty()) return drivers.front();
    // The second search runs only when no pad drives the hard IP directly; the pad is then looked
    // up inside the first driving I/O cluster.
    hssi_collect_fanin_cells_of_type(drivers, hip, "IO_CLUSTER", "");
    return drivers.empty() ? nullptr : hssi_find_descendant_cell_of_type(drivers.front(), pin_type, true);
}

std::vector<FPP_LOCATION*> HSSI_GROUP_PIN_RULES::hip_locations_reached_from(FPP_LOCATION* pin_location,
                                                                            const FPP_CELL* hip) const {
    std::vector<FPP_LOCATION*> reached;
    hssi_find_fanout_locations_of_type(pin_location, hip->type().cname(), reached, FPP_SYMBOL::NULL_VALUE,
                                       FPP_SYMBOL::NULL_VALUE);
    // If the pad location itself leads to no hard IP, the search is repeated from its enclosing
    // I/O cluster. The result stays empty when both fail.
    if (reached.empty()) {
        if (FPP_LOCATION* cluster = pin_location->ancestor(m_model.types().IO_CLUSTER))
            hssi_find_fanout_locations_of_type(cluster, hip->type().cname(), reached, FPP_SYMBOL::NULL_VALUE,
                                               FPP_SYMBOL::NULL_VALUE);
    }
    return reached;
}

std::optional<const FPP_LOCATION*> HSSI_GROUP_PIN_RULES::expected_reset_pin_location(const HSSI_XCVR_GROUP* group) {
    const FPP_CELL* reference = nullptr;
    // A group of several channels is represented by the TX cluster under its first bonded cell, a
    // single channel by its own cell.
    if (group->xcvr_channels().size() > 1) {
        const HSSI_CELL_GROUP* bonding = group->xcvr_channels().front()->bonding_cells();
        if (bonding == nullptr || bonding->empty()) return std::nullopt;
        reference = hssi_find_descendant_cell_of_type(bonding->front(), "HSSI_TX_CHANNEL_CLUSTER", true);
    } else {
        reference = group->xcvr_channels().front()->cell();
    }
    if (reference == nullptr) return std::nullopt;
    // The reference cell is a TX channel cluster, so its location is the TX cluster itself.
    const FPP_LOCATION* reference_location = m_model.locate_constrained_cell(reference);
    const std::vector<FPP_LOCATION*> tx_clusters =
        reference_location != nullptr
            ? reference_location->get_ancestors_with_type(m_model.types().HSSI_TX_CHANNEL_CLUSTER)
            : std::vector<FPP_LOCATION*>();
    // A reference cell without a constrained location ends here with a null pointer in a filled
    // optional, so the caller still requires the pin to reach a hard IP.
    if (tx_clusters.empty()) return static_cast<const FPP_LOCATION*>(nullptr);
    const auto pad = m_model.tx_cluster_refclk_pads().find(tx_clusters.front());
    return pad != m_model.tx_cluster_refclk_pads().end() ? pad->second : nullptr;
}
