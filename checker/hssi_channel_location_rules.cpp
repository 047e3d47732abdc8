/*
 * Judges the locations that constraints give a channel, its partner, its PLLs and the cells
 * serving it, against the device and against each other. One entry point takes a channel record
 * through I/O standards, GT, hard IP and RS-FEC fit, then TX/RX pairing, the strip its group is
 * tied to, and last its PLLs and serving cells. What is found goes into maps of the run state, so
 * a record is compared with those handled before it, and the first to claim a location or strip
 * sets the measure for later ones. Conflicts are posted to the report or, where no message can
 * name the parts, just noted as errors.
 */
#include "checker/hssi_channel_location_rules.h"

#include "checker/hssi_channel_set.h"
#include "checker/hssi_check_run_state.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_checker_report.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_hip_rules.h"
#include "checker/hssi_name_number.h"
#include "checker/hssi_placed_queries.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_navigation.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/dev/dev_enum_translator.h"
#include "platform/dev/dstr.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/pcc_module.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// The user sees an I/O standard by the name the device gives it; a value the device does not know
// keeps the placer's text.
std::string io_standard_user_name(const FPP_VAL& value) {
    DEV_IO_STANDARD_ENUM standard{};
    if (!DEV_ENUM_TRANSLATOR<DEV_IO_STANDARD_ENUM>::to_enum(value.cname(), standard)) return value.cname();
    std::string user_name = dstr_get_user_string(standard);
    // An empty user name falls back to the placer's text as well, so the message still names the
    // standard.
    return user_name.empty() ? std::string(value.cname()) : user_name;
}

}  // namespace

// The mark is made only while the run count is zero; later runs leave the process state as it is.
void HSSI_CHANNEL_LOCATION_RULES::note_constraint_found() {
    if (HSSI_CHECKER_PROCESS_STATE::hssi_error_message_run_count() == 0)
        HSSI_CHECKER_PROCESS_STATE::mark_location_constraint_found();
}

// Takes the checks in a fixed order for one record. A record without a group still gets its I/O
// standard, GT and pairing checks, but the steps that tie a group to a strip are left out.
void HSSI_CHANNEL_LOCATION_RULES::check_channel_location_consistency(HSSI_XCVR_CHANNEL* record) {
    // An RX channel with a partner is checked through that partner.
    if (record->kind() == HSSI_CHANNEL_KIND::RX && record->paired_cell() != nullptr) return;
    HSSI_XCVR_GROUP* group = record->group();
    check_channel_io_standards(record);
    // The coordinates stay -1 unless the lookup fills them, and note_channel_side reads -1 as no
    // constraint in that direction.
    int32_t x = -1;
    int32_t y = -1;
    FPP_LOCATION* location = m_model.locate_constrained_cell(record->cell(), nullptr, nullptr, &x, &y);
    check_gt_channel_location(record, location);
    check_hip_channel_location(record, group, location);
    check_rsfec_location(record, group, location);
    FPP_LOCATION* paired_location =
        record->paired_cell() != nullptr ? m_model.locate_constrained_cell(record->paired_cell()) : nullptr;
    record_channel_location(record, location, paired_location);
    note_channel_side(record, group, location, paired_location, x, y);
    // Only the partner is constrained here, so the record's own location follows from it. With a
    // location of its own, record_channel_location has already stored it.
    if (record->paired_cell() != nullptr && location == nullptr && paired_location != nullptr)
        record_partner_of_paired_location(record, paired_location);
    // The position is passed instead of the cell because the merge id of a PLL is found at the
    // same position in a second list.
    for (size_t k = 0; group != nullptr && k < record->pll_cells().size(); ++k) check_pll_location(record, group, k);
    if (group != nullptr) check_serving_cell_sides(record, group);
}

// Ties each reference clock pad of the group to one strip. Channels, PLLs and serving cells all
// come through here, so two of them constrained to different strips collide on the shared pad.
void HSSI_CHANNEL_LOCATION_RULES::check_gt_side(HSSI_XCVR_GROUP* group, int32_t strip_index) {
    for (CDB_ATOM_NODE* atom : group->refclk_pad_atoms()) {
        // emplace leaves an existing entry alone: the first strip stays bound and a later,
        // different one counts as a failed step.
        auto [binding, added] = m_run.atom_strips().emplace(atom, strip_index);
        if (!added && binding->second != strip_index) m_report.note_failed_step();
        // The messages below concern a device with a single strip, whose index is 0. An index of
        // 1, for example, asks for a side such a device lacks.
        if (m_model.strips().size() != 1 || strip_index <= 0) continue;
        // The missing strip is posted, and the trial ended, only in the first run of the process.
        // The GT message below does not depend on the run count.
        if (HSSI_CHECKER_PROCESS_STATE::hssi_error_message_run_count() == 0) {
            m_report.post_error(msg_EHSSI_HSSI_LOCATION_STRIP_NOT_AVAILABLE(hssi_atom_short_hpath(atom)));
            m_run.end_trial_floorplan();
        }
        const HSSI_XCVR_CHANNEL* first = group->xcvr_channels().empty() ? nullptr : group->xcvr_channels().front();
        if (first != nullptr && first->flags().gt_channel)
            m_report.post_error(msg_EHSSI_HSSI_ILLEGAL_GT_SIDE(hssi_atom_short_hpath(atom), first->name()));
    }
}

// Compares the I/O standards the cell requires with those a sample site offers. The reference is
// the device's first TX or RX cluster, not the place where the cell is constrained. The check ends
// without a message when there is no requirement, no single matching site, or no standards listed
// at that site.
void HSSI_CHANNEL_LOCATION_RULES::check_refclk_io_standard(const FPP_CELL* cell, const FPP_LOCATION* reference,
                                                           const std::string& signal, const std::string& pin_kind) {
    static const FPP_SYMBOL iostd = FPP_SYMBOL::use("IOSTD");
    if (HSSI_CHECKER_PROCESS_STATE::hssi_error_message_run_count() != 0 || cell == nullptr) return;
    const FPP_REQUIREMENT* wanted = cell->requirement(iostd);
    if (wanted == nullptr) return;
    const FPP_LOCATION* site = nullptr;
    if (reference != nullptr) {
        const std::vector<FPP_LOCATION*> sites = reference->get_descendants(cell->type());
        // None or several sites of the cell's type below the reference leave no clear measure, so
        // the site stays null.
        if (sites.size() == 1) site = sites.front();
    }
    const FPP_RESOURCE* offered = site != nullptr ? site->resource(iostd) : nullptr;
    if (offered == nullptr) return;
    std::string legal;
    for (const FPP_VAL& value : offered->values()) legal += (legal.empty() ? "" : ",") + io_standard_user_name(value);
    // Values are judged one by one. With A and B offered and B and C required, B passes and one
    // message names C along with the legal list "A,B".
    for (const FPP_VAL& value : wanted->values()) {
        const std::vector<FPP_VAL>& accepted = offered->values();
        if (std::find(accepted.begin(), accepted.end(), value) != accepted.end()) continue;
        hssi_debug_trace("IO location %s", site->name());
        m_report.post_error(
            msg_EHSSI_HSSI_ILEGAL_REFCLK_IO_STD_MSG(signal, io_standard_user_name(value), legal, pin_kind));
    }
}

// The requirement is read from the parent of the pad cell, not from the channel. Kinds other than
// TX are measured against the RX cluster.
void HSSI_CHANNEL_LOCATION_RULES::check_channel_io_standards(const HSSI_XCVR_CHANNEL* record) {
    if (const FPP_CELL* pad = m_model.find_pad_cell(record->cell(), true)) {
        if (record->kind() == HSSI_CHANNEL_KIND::TX)
            check_refclk_io_standard(pad->parent(), m_model.first_tx_cluster_location(), record->name(), "TX");
        else
            check_refclk_io_standard(pad->parent(), m_model.first_rx_cluster_location(), record->name(), "RX");
    }
    if (record->paired_cell() != nullptr) {
        // The partner is present here as a cell only, so the message carries its pad's name
        // instead of a record's name.
        if (const FPP_CELL* pad = m_model.find_pad_cell(record->paired_cell(), true))
            check_refclk_io_standard(pad->parent(), m_model.first_rx_cluster_location(), pad->name(), "RX");
    }
}

void HSSI_CHANNEL_LOCATION_RULES::check_gt_channel_location(const HSSI_XCVR_CHANNEL* record,
                                                            const FPP_LOCATION* location) {
    if (!record->flags().gt_channel || location == nullptr) return;
    const HSSI_CHANNEL_SET* strip_of_location = m_model.strip(m_model.get_strip_index(location));
    const int32_t index = m_model.get_channel_index(location);
    // The strip is read as two records per channel, so the first record of channel 5 is record 10,
    // and the strip must hold more than 10 records. An index of -1 or one past the end gives null,
    // and the check is passed over.
    const HSSI_XCVR_CHANNEL* device_record =
        strip_of_location != nullptr && index >= 0 && 2 * index < strip_of_location->channel_count()
            ? strip_of_location->get_channel(2 * index)
            : nullptr;
    // The message lists the GT channels of the first strip as alternatives, or an empty list when
    // the device has no strips.
    if (device_record != nullptr && !device_record->flags().gt_channel) {
        const HSSI_CHANNEL_SET* first_strip = m_model.strips().empty() ? nullptr : m_model.strips().front();
        m_report.post_error(msg_EHSSI_HSSI_ILLEGAL_GT_LOCATION(record->name(), device_record->location_text(),
                                                               first_strip != nullptr ? first_strip->gt_channel_names()
                                                                                      : std::string()));
    }
}

// Hard IP rules apply only to a located channel with an I/O pad below its cell, in a group flagged
// as hard IP.
void HSSI_CHANNEL_LOCATION_RULES::check_hip_channel_location(HSSI_XCVR_CHANNEL* record, HSSI_XCVR_GROUP* group,
                                                             FPP_LOCATION* location) {
    if (group == nullptr || !group->flags().hard_ip || location == nullptr ||
        hssi_find_descendant_cell_of_type(record->cell(), "IO_PAD", true) == nullptr)
        return;
    const HSSI_CELL_GROUP* bonding = record->bonding_cells();
    // In a group of several channels, only a channel whose parent cell heads its bonding list goes
    // on, so the group's rules are not run again for its other channels. A lone channel needs no
    // bonding list.
    if (group->xcvr_channels().size() == 1 ||
        (bonding != nullptr && !bonding->empty() && bonding->front() == record->cell()->parent())) {
        HSSI_HIP_RULES hip_rules(m_model, m_report);
        hip_rules.check_hip_locations(record, location);
        hip_rules.check_lc_pll_to_hip_connection(group);
    }
}

void HSSI_CHANNEL_LOCATION_RULES::check_rsfec_location(const HSSI_XCVR_CHANNEL* record, const HSSI_XCVR_GROUP* group,
                                                       const FPP_LOCATION* location) {
    if (group == nullptr || !group->flags().rsfec || group->flags().mhip || location == nullptr) return;
    const int32_t index = m_model.get_channel_index(location);
    // Channels repeat in fours: channel 6 is at position 2 and fits only a cell with RS-FEC index
    // 2.
    const int32_t position = index % 4;
    FPP_CELL* rsfec_cell = nullptr;
    const int32_t rsfec_index = m_model.get_rsfec_index(record->cell(), rsfec_cell);
    hssi_debug_trace("ch_index=%d, location rsfec_index=%d, logic rsfec_index =%d", index, position, rsfec_index);
    // A channel index of -1 gives position -1, which the cast turns into 65535, so an unknown
    // channel matches neither 0 to 3 nor -1.
    if (static_cast<uint16_t>(position) == rsfec_index) return;
    std::string legal;
    if (const HSSI_CHANNEL_SET* strip_of_location = m_model.strip(m_model.get_strip_index(location))) {
        for (int32_t i = 0; i < strip_of_location->channel_count(); ++i) {
            const HSSI_XCVR_CHANNEL* device_record = strip_of_location->get_channel(i);
            if (device_record == nullptr) continue;
            // The legal list is built from the number in the device record's name: CH7 gives 7 % 4
            // = 3 and is listed for RS-FEC index 3. A name without such a number counts as 0.
            if (hssi_number_after(device_record->name(), "CH").value_or(0) % 4 == rsfec_index)
                legal += device_record->location_text() + " ";
        }
    }
    if (const HSSI_XCVR_CHANNEL* at = m_model.find_channel_at_location(location))
        m_report.post_error(msg_EHSSI_HSSI_MK3_RSFEC_ILLEGAL_LOC(record->name(), at->location_text(), legal));
    else {
        // No device channel to name in the message, but the RS-FEC index still does not fit.
        hssi_debug_trace("RS-FEC index of %s does not fit location %s", record->name().c_str(), location->cname());
        m_report.note_error();
    }
}

// Stores the location both ways, record to location and location to cell. The second map is what
// the merge check of a later record searches, so the entry is needed even when this record's own
// check finds nothing.
void HSSI_CHANNEL_LOCATION_RULES::record_channel_location(HSSI_XCVR_CHANNEL* record, FPP_LOCATION* location,
                                                          FPP_LOCATION* paired_location) {
    if (location == nullptr) return;
    m_run.constrained_locations()[record] = location;
    m_run.location_cells()[location] = record->cell();
    if (paired_location == nullptr)
        check_tx_rx_merge(record, location);
    else
        check_paired_location(record, location, paired_location);
}

// Looks at the other half of the device channel. A cell already recorded there must not belong to
// a different duplex cluster, since the two would then share one channel. Of two such records the
// second to arrive finds the conflict. A cell outside a duplex cluster may share.
void HSSI_CHANNEL_LOCATION_RULES::check_tx_rx_merge(const HSSI_XCVR_CHANNEL* record, FPP_LOCATION* location) {
    auto other = m_run.location_cells().find(m_model.get_partner_channel_location(location));
    FPP_CELL* other_cell = other != m_run.location_cells().end() ? other->second : nullptr;
    const FPP_CELL* own_duplex =
        record->cell() != nullptr ? record->cell()->ancestor(m_model.types().HSSI_DUPLEX_CHANNEL_CLUSTER) : nullptr;
    const FPP_CELL* other_duplex =
        other_cell != nullptr ? other_cell->ancestor(m_model.types().HSSI_DUPLEX_CHANNEL_CLUSTER) : nullptr;
    if (own_duplex != nullptr && other_duplex != nullptr && own_duplex != other_duplex) {
        const FPP_CELL* own_pad = m_model.find_pad_cell(record->cell(), true);
        const FPP_CELL* other_pad = m_model.find_pad_cell(other_cell, true);
        if (own_pad != nullptr && other_pad != nullptr)
            m_report.post_error(msg_EHSSI_HSSI_ILLEGAL_TX_RX_MERGE(own_pad->name(), other_pad->name()));
    }
}

// Both halves of a pair must sit in the same device channel, which holds when the partner of the
// paired location is this record's location. Otherwise the rest of the method only looks for pads
// to name in the message.
void HSSI_CHANNEL_LOCATION_RULES::check_paired_location(const HSSI_XCVR_CHANNEL* record, FPP_LOCATION* location,
                                                        FPP_LOCATION* paired_location) {
    m_run.location_cells()[paired_location] = record->paired_cell();
    if (m_model.get_partner_channel_location(paired_location) == location) return;
    std::vector<FPP_LOCATION*> tx_pads;
    m_model.collect_pad_locations(location, tx_pads, true);
    auto paired_record = m_model.cell_channels().find(record->paired_cell());
    bool posted = false;
    // Without a record for the paired cell, the message speaks of this record alone: the pad it
    // would need beside its partner, and the pad it has.
    if (paired_record == m_model.cell_channels().end() || paired_record->second == nullptr) {
        std::vector<FPP_LOCATION*> partner_pads;
        m_model.collect_pad_locations(m_model.get_partner_channel_location(paired_location), partner_pads, true);
        if (tx_pads.size() == 1 && partner_pads.size() == 1) {
            m_report.post_error(msg_EHSSI_HSSI_CONSTRAINT_CHECK_CONSISTENT_MSG(
                record->name(), partner_pads.front()->name(), tx_pads.front()->name()));
            posted = true;
        }
    } else {
        std::vector<FPP_LOCATION*> rx_pads;
        std::vector<FPP_LOCATION*> partner_pads;
        m_model.collect_pad_locations(paired_location, rx_pads, false);
        // With a record on both sides, the message also names the pad at the other half of this
        // record's channel, where the partner would have to be.
        m_model.collect_pad_locations(m_model.get_partner_channel_location(location), partner_pads, false);
        if (m_model.flags().debug_trace)
            hssi_debug_trace("TXRX_NOT_IN_SAME_DUPLEX 1 %zu %zu %zu ", rx_pads.size(), tx_pads.size(),
                             partner_pads.size());
        // Each pad must be unique to be named. None or several leave posted false, and the split
        // is then noted as an error below.
        if (rx_pads.size() == 1 && tx_pads.size() == 1 && partner_pads.size() == 1) {
            m_report.post_error(msg_EHSSI_HSSI_TX_RX_LOC_NOT_COMPATIBLE_MSG(
                paired_record->second->name(), rx_pads.front()->name(), record->name(), tx_pads.front()->name(),
                partner_pads.front()->name()));
            posted = true;
        }
    }
    if (!posted) {
        // The pair is split across duplex channels although no pad pair could be named.
        hssi_debug_trace("TX/RX pair of %s is split across channels", record->name().c_str());
        m_report.note_error();
    }
}

void HSSI_CHANNEL_LOCATION_RULES::note_channel_side(HSSI_XCVR_CHANNEL* record, HSSI_XCVR_GROUP* group,
                                                    const FPP_LOCATION* location, const FPP_LOCATION* paired_location,
                                                    int32_t x, int32_t y) {
    if (group != nullptr && (location != nullptr || paired_location != nullptr)) {
        note_constraint_found();
        // The record's own location goes first; the partner's stands in for it when it is the only
        // one known.
        const FPP_LOCATION* at = location != nullptr ? location : paired_location;
        const int32_t index = m_model.get_channel_index(at);
        check_gt_side(group, m_model.get_strip_index(at));
        for (const FPP_CELL* pll : record->pll_cells()) {
            if (!hssi_cell_type_contains(pll, "CDR_PLL")) continue;
            // Channels are counted in banks of six, and only positions 1 and 4 note a bank.
            // Channel 10 gives 10 % 6 = 4 and bank 10 / 6 = 1; channel 8 is at position 2 and
            // notes nothing. A bank already noted for the record stays.
            if (index >= 0 && (index % 6 == 1 || index % 6 == 4) &&
                m_run.group(group).cdr_bank_of_channel.count(record) == 0)
                m_run.group(group).cdr_bank_of_channel.emplace(record, std::make_pair(record, index / 6));
        }
    } else if (group != nullptr && x != -1) {
        // Without an exact location, a constrained x coordinate is still enough to tie the group
        // to a strip.
        check_gt_side(group, hssi_strip_index_of_xy(x, y));
        m_run.group(group).constraint_x = x;
        // The group keeps only the x coordinate. A given y concerns this record alone and becomes
        // the nearest TX channel location below.
        m_run.group(group).constraint_y = -1;
        if (y != -1) m_run.index_locations()[record] = m_model.find_nearest_tx_channel_location(x, y);
    }
}

void HSSI_CHANNEL_LOCATION_RULES::record_partner_of_paired_location(HSSI_XCVR_CHANNEL* record,
                                                                    FPP_LOCATION* paired_location) {
    // The record receives the location implied by its partner, while the map from locations to
    // cells receives only the location that was really constrained.
    m_run.constrained_locations()[record] = m_model.get_partner_channel_location(paired_location);
    m_run.location_cells()[paired_location] = record->paired_cell();
}

void HSSI_CHANNEL_LOCATION_RULES::check_pll_location(HSSI_XCVR_CHANNEL* record, HSSI_XCVR_GROUP* group, size_t k) {
    FPP_CELL* pll = record->pll_cells()[k];
    FPP_LOCATION* pll_location = m_model.locate_constrained_cell(pll);
    if (pll_location == nullptr) return;
    // A PLL without an entry in the merge list counts as merge id 0.
    const int32_t merge_id = k < record->pll_merge_ids().size() ? record->pll_merge_ids()[k] : 0;
    check_gt_side(group, m_model.get_strip_index(pll_location));
    // This is a reference into the map: a location not seen before yields null, and assigning to
    // it below records the claim.
    HSSI_XCVR_CHANNEL*& claimant = m_run.pll_location_records()[pll_location];
    note_constraint_found();
    FPP_CELL* top = pll;
    while (top->parent() != nullptr) top = top->parent();
    // A PLL inside a duplex channel cluster is placed with that cluster. If the cluster is
    // constrained too, the PLL's location must be the CDR PLL found below the cluster's location.
    if (top != pll && top->type() == m_model.types().HSSI_DUPLEX_CHANNEL_CLUSTER) {
        if (FPP_LOCATION* duplex = m_model.locate_constrained_cell(top)) {
            FPP_LOCATION* cdr = hssi_find_leaf_location_of_type(duplex, "CDR_PLL");
            if (cdr != nullptr && cdr != pll_location)
                m_report.post_error(
                    msg_EHSSI_HSSI_CDR_PLL_TX_CH_MISMATCH_LOCATION(pll->name(), pll_location->name(), cdr->name()));
        }
    }
    // The first record to reach a PLL location claims it and leaves its PLL and merge id for later
    // records to be compared with. Later records do not take over the claim, and one of the same
    // group passes without comparison.
    if (claimant == nullptr) {
        claimant = record;
        m_run.location_cells()[pll_location] = pll;
        m_run.pll_location_merge_ids()[pll] = merge_id;
    } else if (claimant->group() != group) {
        FPP_CELL* other = m_run.location_cells()[pll_location];
        if (other == nullptr) return;
        // Groups may share a PLL location only when both the merge id and the KSMM merge group
        // agree. Merge ids 2 and 2 within one KSMM group pass; 2 and 3 are posted, provided the
        // two PLLs have different atoms.
        const bool other_pll = m_run.pll_location_merge_ids()[other] != merge_id ||
                               record->ksmm_merge_group() != claimant->ksmm_merge_group();
        CDB_ATOM_NODE* other_atom = hssi_atom_of_cell(other);
        CDB_ATOM_NODE* own_atom = hssi_atom_of_cell(pll);
        if (other_pll && other_atom != nullptr && own_atom != nullptr && other_atom != own_atom)
            m_report.post_error(msg_EHSSI_HSSI_CONSTRAINT_CHECK_MERGE_MSG(
                hssi_atom_short_hpath(other_atom), hssi_atom_short_hpath(own_atom), pll_location->name()));
    }
}

// Gathers the cells that serve the channel, then ties the group to the strip of each one that is
// constrained. A serving cell on another strip than the channel thus shows up in check_gt_side.
void HSSI_CHANNEL_LOCATION_RULES::check_serving_cell_sides(HSSI_XCVR_CHANNEL* record, HSSI_XCVR_GROUP* group) {
    std::vector<FPP_CELL*> serving;
    m_model.collect_feeding_plls(record->pll_cells(), serving);
    if (record->ksmm_cell() != nullptr) serving.push_back(record->ksmm_cell());
    // The CGB is handed over as a more general type; when it is null or not a cell, the cast gives
    // null and it is left out.
    if (auto* cgb = dynamic_cast<FPP_CELL*>(record->tx_cgb_cell())) serving.push_back(cgb);
    if (record->kind() == HSSI_CHANNEL_KIND::Y4410C) {
        FPP_CELL* y4410c = hssi_find_descendant_cell_of_type(record->cell(), "HSSI_Y4410C", true);
        std::vector<FPP_CELL*> buffers;
        hssi_collect_fanout_cells_of_type(buffers, y4410c, "IO_OUTPUT_BUFFER", "");
        // From each output buffer driven, the search goes back to the I/O clusters driving it and
        // takes all children of their parents, so the clusters' neighbours are checked along with
        // them.
        for (const FPP_CELL* buffer : buffers) {
            std::vector<FPP_CELL*> clusters;
            hssi_collect_fanin_cells_of_type(clusters, buffer, "IO_CLUSTER", "");
            for (const FPP_CELL* cluster : clusters)
                if (cluster->parent() != nullptr)
                    for (FPP_CELL* child : cluster->parent()->children()) serving.push_back(child);
        }
    }
    for (FPP_CELL* cell : serving) {
        // Cells without a location constraint say nothing about a side and are passed over.
        if (FPP_LOCATION* at = m_model.locate_constrained_cell(cell)) {
            check_gt_side(group, m_model.get_strip_index(at));
            note_constraint_found();
        }
    }
}
