/*
 * Builds transceiver channel records from either a design cell or a device location, and fills in
 * the names and ids that later checks use. The cell route copies gathered facts and derives a name
 * and a constraint text; the location route picks a pad and takes the names from it. Both take a
 * serial from the model, which gives the records an order of their own. Merge ids and KSMM group
 * ids are filled in by read_requirements, which needs the record's cells to be set first. Bonding
 * cells are answered through the group the record belongs to.
 */
#include "checker/hssi_xcvr_channel.h"

#include "checker/hssi_checker_assert.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_format.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_pad.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/pcc_module.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_location_constraints.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace {

// The pad's text, or the location's name when the pad gives none; cut before its first ",".
std::string pad_text(const DEV_PAD* pad, const FPP_LOCATION* pad_location) {
    std::string text = pad != nullptr && pad->is_valid_string_enum(HSSI_PAD_STRING_PAD_TEXT)
                           ? pad->get_string_data(HSSI_PAD_STRING_PAD_TEXT)
                           : pad_location->name();
    // A pad text of "A,B" is cut to "A".
    const size_t comma = text.find(',');
    if (comma != std::string::npos) text.erase(comma);
    return text;
}

// A null pad fails the test, so a location without a pad record can't name a channel of this kind.
bool is_y4410c_pad(const DEV_PAD* pad) {
    return pad != nullptr && pad->is_valid_bool_enum(HSSI_PAD_BOOL_HSSI_OUTPUT) &&
           pad->get_bool_data(HSSI_PAD_BOOL_HSSI_OUTPUT) && pad->get_bool_data(HSSI_PAD_BOOL_Y4410C);
}

}  // namespace

// The caller owns the returned record; until release() the unique_ptr frees it if a step throws.
// The cell must not be null, since its name is the fallback when no naming pad is found.
HSSI_XCVR_CHANNEL* HSSI_XCVR_CHANNEL::construct_from_cell(const HSSI_CHANNEL_MODEL_IF& model, FPP_CELL* cell,
                                                          HSSI_CLUSTER_CLASS cluster_class, HSSI_CHANNEL_KIND kind,
                                                          const CELL_FACTS& facts) {
    std::unique_ptr<HSSI_XCVR_CHANNEL> channel(new HSSI_XCVR_CHANNEL(model.next_channel_serial()));
    channel->m_cluster_class = cluster_class;
    channel->m_kind = kind;
    channel->m_cell = cell;
    channel->m_paired_cell = facts.paired_cell;
    channel->m_ksmm_cell = facts.ksmm_cell;
    channel->m_tx_cgb_cell = facts.tx_cgb_cell;
    channel->m_refclk_pad_atoms = facts.refclk_pad_atoms;
    channel->m_bonding_cells = facts.bonding_cells;
    channel->m_bonding_flag = facts.bonding_flag;
    channel->m_pll_cells = facts.pll_cells;
    channel->m_cascade_pll_cells = facts.cascade_pll_cells;
    if (facts.hard_ip) channel->m_flags.has_hard_ip = true;
    if (facts.mhip_core) channel->m_flags.has_mhip_core = true;
    if (facts.rsfec) channel->m_flags.fed_by_rsfec = true;
    if (facts.clkmux_to_io_output) channel->m_flags.clkmux_drives_io_output = true;
    if (facts.named_refclk) channel->m_flags.named_refclk_input = true;

    const FPP_CELL* pad = model.naming_pad_cell(cell);
    channel->m_name = pad != nullptr ? pad->name() : cell->name();
    // Reads m_cell, so the cell has to be stored before this call.
    channel->m_location_text = channel->location_constraint_text(model);
    channel->m_clkmux_cell = model.find_pma_aux_cell(cell, channel->m_pma_aux_cell);
    return channel.release();
}

// Goes from the constrained pad to its atom and on to the atom's region constraint. A gap anywhere
// on that path leaves the text empty, as does a region that is neither a location nor a box.
std::string HSSI_XCVR_CHANNEL::location_constraint_text(const HSSI_CHANNEL_MODEL_IF& model) const {
    std::string text;
    const FPP_CELL* pad = model.constrained_pad_cell(m_cell);
    const CDB_ATOM_NODE* atom =
        pad != nullptr && pad->module() != nullptr ? pad->module()->get_atom_from_fpp_cell(pad) : nullptr;
    const PFLOW_LOCATION_CONSTRAINTS* constraints = PFLOW_ENV::get()->location_constraints();
    const PFLOW_REGION_CONSTRAINT* region =
        atom != nullptr && constraints != nullptr ? constraints->get_region_constraint(atom) : nullptr;
    if (region != nullptr && region->is_location()) {
        // The placer's location of the constrained block; a block the placer has none of names nothing.
        const FPP_DEVICE* device = pad->module()->get_fpp_device();
        const FPP_LOCATION* location =
            device != nullptr ? device->get_location_by_payload(static_cast<FPP_PAYLOAD>(region->location_gid()))
                              : nullptr;
        if (location != nullptr) text = location->name();
    } else if (region != nullptr && region->has_box()) {
        text = region->box().describe();
    }
    // The placeholder counts as no constraint. The first blank then becomes an underscore, so "A
    // B" reads "A_B".
    if (text == "<nothing>") text.clear();
    const size_t blank = text.find(' ');
    if (blank != std::string::npos) text[blank] = '_';
    return text;
}

HSSI_XCVR_CHANNEL* HSSI_XCVR_CHANNEL::construct_from_location(const HSSI_CHANNEL_MODEL_IF& model,
                                                              FPP_LOCATION* location, HSSI_CLUSTER_CLASS cluster_class,
                                                              HSSI_CHANNEL_KIND kind, FPP_LOCATION* partner_location,
                                                              FPP_LOCATION* pma_aux_location) {
    std::unique_ptr<HSSI_XCVR_CHANNEL> channel(new HSSI_XCVR_CHANNEL(model.next_channel_serial()));
    channel->m_cluster_class = cluster_class;
    channel->m_kind = kind;
    channel->m_location = location;
    channel->m_partner_location = partner_location;
    channel->m_pma_aux_location = pma_aux_location;
    // A record without a location keeps its kind, class and partner locations but gets no names;
    // the steps below would dereference the null location.
    if (location == nullptr) return channel.release();
    channel->choose_pad(model);
    if (location->has_resource(model.gt_pin_type())) channel->m_flags.gt_channel = true;
    return channel.release();
}

void HSSI_XCVR_CHANNEL::choose_pad(const HSSI_CHANNEL_MODEL_IF& model) {
    DEV_DEVICE* dev_device = DMGR_UTILITY::get_current_device();
    HSSI_CHECKER_ASSERT(dev_device != NULL);
    const DEV_PAD_INFO* pad_info = dev_device->get_pad_info();

    // Pads of I/O clusters with an output buffer come first.
    std::vector<FPP_LOCATION*> pads;
    // Both calls fill the same vector, and their order decides which pads the loop below meets
    // first.
    model.collect_pad_locations(m_location, pads, true);
    model.collect_pad_locations(m_location, pads, false);
    const size_t n = pads.size();

    // These defaults stay in force when the loop chooses no pad.
    m_location_text = m_location->name();
    m_name = m_location->name();
    for (FPP_LOCATION* pad_location : pads) {
        const DEV_GLOBAL_ID pad_gid = PCC_MODULE::get_gid_from_fpp_location(pad_location);
        HSSI_CHECKER_ASSERT(pad_gid != DEV_ILLEGAL_GLOBAL_ID);
        DEV_PAD* pad = pad_info != nullptr ? pad_info->get_pad_by_global_id(pad_gid) : nullptr;
        // n was taken before this filter, so the cases below go by the number of pads collected,
        // not the number that pass.
        if (m_kind == HSSI_CHANNEL_KIND::Y4410C && !is_y4410c_pad(pad)) continue;
        const std::string text = pad_text(pad, pad_location);

        bool chosen = false;
        bool last = false;
        // A lone pad is taken as it is. Of two pads "TX0" and "RX0", the first names the channel
        // and the other is kept as the second pad. With three or more, a Y4410C channel takes the
        // last pad that passes the filter, since each one overwrites the one before, while other
        // kinds stop at the first text with a lowercase "p".
        if (n == 1 || (n == 2 && text.find("TX") != std::string::npos)) {
            chosen = true;
        } else if (n == 2) {
            m_second_pad_location = pad_location;
            m_second_pad_name = text;
        } else if (m_kind == HSSI_CHANNEL_KIND::Y4410C) {
            chosen = true;
        } else if (text.find('p') != std::string::npos) {
            chosen = last = true;
        }
        if (!chosen) continue;
        m_name = text;
        m_pad_location = pad_location;
        m_pad = pad;
        m_location_text = pad_location->name();
        // Pad locations named like I/O pads are shown to the user by their pin name.
        if (pad_location->name().find_first_of("IOPAD_") != std::string::npos && pad != nullptr &&
            pad->is_valid_string_enum(HSSI_PAD_STRING_NAME))
            m_location_text = pad->get_string_data(HSSI_PAD_STRING_NAME);
        if (last) break;
    }
}

HSSI_XCVR_CHANNEL::HSSI_XCVR_CHANNEL(uint64_t serial) : m_serial(serial) {}

HSSI_XCVR_CHANNEL::~HSSI_XCVR_CHANNEL() = default;

// Orders records by serial rather than by address, so sorted containers come out in creation
// order. Null sorts before any record and two nulls are equal, which keeps the ordering strict.
bool HSSI_CHANNEL_MADE_BEFORE::operator()(const HSSI_XCVR_CHANNEL* a, const HSSI_XCVR_CHANNEL* b) const {
    if (a == nullptr || b == nullptr) return a == nullptr && b != nullptr;
    return a->serial() < b->serial();
}

// Answers with this channel's own cells, but only when the group's first and last channels both
// have bonding cells. A channel without a group gets null.
HSSI_CELL_GROUP* HSSI_XCVR_CHANNEL::bonding_cells() const {
    if (m_group == nullptr || m_group->xcvr_channels().empty()) return nullptr;
    const HSSI_XCVR_CHANNEL* first = m_group->xcvr_channels().front();
    const HSSI_XCVR_CHANNEL* last = m_group->xcvr_channels().back();
    if (first == nullptr || last == nullptr || first->m_bonding_cells == nullptr || last->m_bonding_cells == nullptr)
        return nullptr;
    return m_bonding_cells;
}

namespace {

// The merge group the framework gave the cell, or its own id when it has none.
int32_t merge_id_of(const FPP_CELL* cell) {
    const int group = cell->get_merge_group();
    return group != -1 ? group : cell->id();
}

// A KSMM group id as the requirement gives it: a decimal number, optionally signed, that fits 32 bits.
std::optional<int32_t> requirement_int(const FPP_REQUIREMENT& requirement) {
    const std::string text = requirement.value().is_null() ? std::string() : requirement.value().cname();
    int64_t value = 0;
    size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // A lone sign or an empty text is refused here, so text[0] is valid further down. Ten digits
    // at most keep the sum within 9999999999, far inside 64 bits, so the range check at the end
    // sees the true value: "4294967296" parses but is then refused.
    if (i >= text.size() || text.size() - i > 10) return std::nullopt;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    if (text[0] == '-') value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace

// Can be called again: the PLL merge ids are rebuilt from scratch and stay parallel to
// m_pll_cells, whose entries must not be null.
void HSSI_XCVR_CHANNEL::read_requirements(const HSSI_CHANNEL_MODEL_IF& model) {
    m_pll_merge_ids.clear();
    for (const FPP_CELL* pll : m_pll_cells) m_pll_merge_ids.push_back(merge_id_of(pll));
    if (m_ksmm_cell != nullptr) {
        for (const FPP_REQUIREMENT& requirement : m_ksmm_cell->get_requirements()) {
            // The first requirement of this type decides and ends the search, even when its value
            // is no number; the stored group id then stays as it was. An id above
            // MAX_KSMM_GROUP_ID is stored all the same and only traced.
            if (requirement.name() != model.ksmm_interface_group_type()) continue;
            if (const std::optional<int32_t> id = requirement_int(requirement)) {
                m_ksmm_group_id = *id;
                if (model.debug_trace() && *id > MAX_KSMM_GROUP_ID)
                    hssi_debug_trace("Ksmm group id is not correct for ksmm cell %s: %d\n", m_ksmm_cell->cname(), *id);
            }
            break;
        }
        // A merge group of -1 means the cell has none, and the stored value is left alone. The PMA
        // auxiliary and TX CGB cells below follow the same rule.
        if (m_ksmm_cell->get_merge_group() != -1) m_ksmm_merge_group = m_ksmm_cell->get_merge_group();
    } else {
        m_ksmm_group_id = 0;
        m_ksmm_merge_group = 0;
    }
    if (m_pma_aux_cell != nullptr && m_pma_aux_cell->get_merge_group() != -1)
        m_pma_aux_merge_group = m_pma_aux_cell->get_merge_group();
    // The cast yields null both for a missing cell and for an object that is no FPP_CELL, so one
    // test covers both.
    const FPP_CELL* tx_cgb = dynamic_cast<const FPP_CELL*>(m_tx_cgb_cell);
    if (tx_cgb != nullptr && tx_cgb->get_merge_group() != -1) m_tx_cgb_merge_group = tx_cgb->get_merge_group();
}
