// The fourth step of the model's build: the design channels formed into transceiver groups, the units
// the trial floorplan places, each analysed once; and the faces the floorplan makes of them.
#include "checker/hssi_checker_assert.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_face.h"
#include "checker/hssi_group_model_if.h"
#include "checker/hssi_resource_usage.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "platform/cga/cga_interface.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/pcc_module.h"

#include <algorithm>

namespace {

// The values of HSSI_PARAM_MASTER_CGB_MODE that make a CGB a master by itself.
constexpr int MASTER_CGB_MODE_FIRST = 2;
constexpr int MASTER_CGB_MODE_LAST = 5;

bool shares_an_atom(const std::set<CDB_ATOM_NODE*>& a, const std::set<CDB_ATOM_NODE*>& b) {
    // False when either set is empty, so a group without reference-clock pads matches no face.
    return std::any_of(a.begin(), a.end(), [&](CDB_ATOM_NODE* atom) { return b.count(atom) != 0; });
}

}  // namespace

FPP_CELL* HSSI_CHECKER_GROUP_MODEL::mhip_core_cell(const FPP_CELL* cell) const {
    FPP_CELL* core = nullptr;
    m_checker.find_mhip_core_cell(cell, core);
    return core;
}

FPP_CELL* HSSI_CHECKER_GROUP_MODEL::rsfec_cell(const FPP_CELL* cell) const {
    FPP_CELL* rsfec = nullptr;
    // Only the cell handed back through the second argument matters here; the call's own result is
    // not used.
    m_checker.get_rsfec_index(cell, rsfec);
    return rsfec;
}

FPP_CELL* HSSI_CHECKER_GROUP_MODEL::cgb_master_source(const FPP_CELL* master_cgb) const {
    return m_checker.find_cgb_master_source(master_cgb);
}

FPP_CELL* HSSI_CHECKER_GROUP_MODEL::output_pad_cell(const FPP_CELL* cell) const {
    return m_checker.find_pad_cell(cell, true);
}

HSSI_XCVR_CHANNEL* HSSI_CHECKER_GROUP_MODEL::design_channel_of_cell(FPP_CELL* cell) const {
    // Uses find rather than the index operator, so that asking about an unknown cell does not add
    // an empty entry.
    auto it = m_checker.cell_channels().find(cell);
    return it != m_checker.cell_channels().end() ? it->second : nullptr;
}

// Reads the requirements of every channel before any is grouped, then lets TX, M3_DUPLEX and
// Y4410C channels form groups, and after them the RX channels without a partner. The order matters
// because find_or_create_group takes the first group that accepts a channel, so earlier channels
// settle which groups exist.
void HSSI_ERROR_MESSAGE_CHECKER::build_groups() {
    const HSSI_CHECKER_CHANNEL_MODEL channel_model(*this);
    for (HSSI_XCVR_CHANNEL* channel : m_design_channels) channel->read_requirements(channel_model);
    auto join = [this](HSSI_XCVR_CHANNEL* channel) {
        HSSI_XCVR_GROUP* group = find_or_create_group(channel);
        group->add_member(channel);
        channel->join_group(group);
    };
    for (HSSI_XCVR_CHANNEL* channel : m_design_channels)
        if (channel->kind() == HSSI_CHANNEL_KIND::TX || channel->kind() == HSSI_CHANNEL_KIND::M3_DUPLEX ||
            channel->kind() == HSSI_CHANNEL_KIND::Y4410C)
            join(channel);
    // An RX channel with a partner travels with its partner's group.
    for (HSSI_XCVR_CHANNEL* channel : m_design_channels)
        if (channel->kind() == HSSI_CHANNEL_KIND::RX && channel->paired_cell() == nullptr) join(channel);
    analyse_groups();
}

// Falls back to a new group when none accepts the channel. That group is still empty, and the
// caller must add the channel at once, because analyse_groups reads the first member without a
// check.
HSSI_XCVR_GROUP* HSSI_ERROR_MESSAGE_CHECKER::find_or_create_group(HSSI_XCVR_CHANNEL* channel) {
    const HSSI_CHECKER_GROUP_MODEL model(*this);
    for (HSSI_XCVR_GROUP* group : m_groups)
        if (group->accepts_channel(channel, model)) return group;
    m_groups.push_back(new HSSI_XCVR_GROUP(HSSI_CHECKER_PROCESS_STATE::hssi_error_message_family_mode()));
    return m_groups.back();
}

void HSSI_ERROR_MESSAGE_CHECKER::analyse_groups() {
    // Stable, so groups that compare equal keep the order in which they were created.
    std::stable_sort(m_groups.begin(), m_groups.end(), hssi_group_order_less);
    std::vector<HSSI_XCVR_GROUP*> kept;
    const HSSI_CHECKER_GROUP_MODEL model(*this);
    for (HSSI_XCVR_GROUP* group : m_groups) {
        // analyse_cgb stands first in the condition because it has to run on every pass, while the
        // mark is made only when the run count is zero.
        if (group->analyse_cgb(model, report()) && HSSI_CHECKER_PROCESS_STATE::hssi_error_message_run_count() == 0)
            HSSI_CHECKER_PROCESS_STATE::mark_location_constraint_found();
        group->gather_refclk_pad_atoms(model);
        if (!group->master_cgbs().empty() || group->is_bonded()) group->analyse_bonding(model);
        group->derive_name();
        if (!group->xcvr_channels().front()->flags().gt_channel) group->order_members();
        // A PLL cascade pair leaves m_groups only after its analysis, and it is kept in
        // m_dropped_groups rather than deleted.
        if (!group->is_pll_cascade_pair())
            kept.push_back(group);
        else
            m_dropped_groups.push_back(group);
    }
    m_groups = std::move(kept);
}

// Finds the cell that makes this CGB a master: the first TX_CGB in its fan-in, else the CGB itself
// if its mode parameter says so. Mode 3 lies between 2 and 5 and gives the CGB; mode 1, or a
// parameter that cannot be read, gives null.
FPP_CELL* HSSI_ERROR_MESSAGE_CHECKER::find_cgb_master_source(const FPP_CELL* master_cgb) const {
    if (master_cgb == nullptr) return nullptr;
    std::vector<FPP_CELL*> tx_cgbs;
    hssi_collect_fanin_cells_of_type(tx_cgbs, master_cgb, "TX_CGB", "");
    if (!tx_cgbs.empty()) return tx_cgbs.front();
    const CDB_ATOM_NODE* atom =
        master_cgb->module() != nullptr ? master_cgb->module()->get_atom_from_fpp_cell(master_cgb) : nullptr;
    int mode = 0;
    if (atom != nullptr && cga_current_interface()->get_enum_data(atom, HSSI_PARAM_MASTER_CGB_MODE, &mode) &&
        mode >= MASTER_CGB_MODE_FIRST && mode <= MASTER_CGB_MODE_LAST)
        return const_cast<FPP_CELL*>(master_cgb);
    return nullptr;
}

// Puts the group on the first face that shares a reference-clock pad atom with it, and opens a new
// face otherwise. With faces on pads {A} and {B}, a group on {B, C} joins the second. A group
// without pad atoms gets a face of its own.
void HSSI_ERROR_MESSAGE_CHECKER::add_group_to_face(std::vector<HSSI_FACE*>& faces, HSSI_XCVR_GROUP* group) {
    HSSI_RESOURCE_USAGE usage;
    group->compute_resource_usage(usage);
    for (HSSI_FACE* face : faces) {
        if (!shares_an_atom(face->refclk_pad_atoms(), group->refclk_pad_atoms())) continue;
        face->add_group(group, usage);
        // Faces are matched by pads alone, so this asserts that groups sharing a pad also agree in
        // type.
        if (HSSI_FACE::fam_type_of(*group) != face->get_fam_type())
            HSSI_CHECKER_INTERNAL_ERROR("ref_to_face->m_fam_type == face->get_fam_type()");
        return;
    }
    auto* face = new HSSI_FACE();
    faces.push_back(face);
    face->open_with(group, usage);
}
