// The fourth step of the model's build: the design channels formed into transceiver groups, the units
// the trial floorplan places, each analysed once; and the faces the floorplan makes of them.
#include "checker/hssi_checker_assert.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_face.h"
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
    return std::any_of(a.begin(), a.end(), [&](CDB_ATOM_NODE* atom) { return b.count(atom) != 0; });
}

}  // namespace

void HSSI_ERROR_MESSAGE_CHECKER::build_groups() {
    for (HSSI_XCVR_CHANNEL* channel : m_design_channels) channel->read_requirements(this);
    auto join = [this](HSSI_XCVR_CHANNEL* channel) {
        HSSI_XCVR_GROUP* group = find_or_create_group(channel);
        group->m_xcvr_channels.push_back(channel);
        channel->m_group = group;
    };
    for (HSSI_XCVR_CHANNEL* channel : m_design_channels)
        if (channel->m_kind == HSSI_CHANNEL_KIND::TX || channel->m_kind == HSSI_CHANNEL_KIND::M3_DUPLEX ||
            channel->m_kind == HSSI_CHANNEL_KIND::Y4410C)
            join(channel);
    // An RX channel with a partner travels with its partner's group.
    for (HSSI_XCVR_CHANNEL* channel : m_design_channels)
        if (channel->m_kind == HSSI_CHANNEL_KIND::RX && channel->m_paired_cell == nullptr) join(channel);
    analyse_groups();
}

HSSI_XCVR_GROUP* HSSI_ERROR_MESSAGE_CHECKER::find_or_create_group(HSSI_XCVR_CHANNEL* channel) {
    for (HSSI_XCVR_GROUP* group : m_groups)
        if (group->accepts_channel(channel)) return group;
    m_groups.push_back(new HSSI_XCVR_GROUP(this));
    return m_groups.back();
}

void HSSI_ERROR_MESSAGE_CHECKER::analyse_groups() {
    std::stable_sort(m_groups.begin(), m_groups.end(), hssi_group_order_less);
    std::vector<HSSI_XCVR_GROUP*> kept;
    for (HSSI_XCVR_GROUP* group : m_groups) {
        group->analyse_cgb(this);
        group->gather_refclk_pad_atoms(this);
        if (!group->m_master_cgbs.empty() || group->is_bonded()) group->analyse_bonding(this);
        group->derive_name(this);
        if (!group->m_xcvr_channels.front()->flags().gt_channel) group->order_members();
        if (!group->is_pll_cascade_pair())
            kept.push_back(group);
        else
            m_dropped_groups.push_back(group);
    }
    m_groups = std::move(kept);
}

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

void HSSI_ERROR_MESSAGE_CHECKER::add_group_to_face(std::vector<HSSI_FACE*>& faces, HSSI_XCVR_GROUP* group) {
    HSSI_RESOURCE_USAGE usage;
    group->compute_resource_usage(usage);
    for (HSSI_FACE* face : faces) {
        if (!shares_an_atom(face->m_refclk_pad_atoms, group->m_refclk_pad_atoms)) continue;
        face->m_groups.push_back(group);
        face->m_refclk_pad_atoms.insert(group->m_refclk_pad_atoms.begin(), group->m_refclk_pad_atoms.end());
        face->m_usage.accumulate(usage);
        if (HSSI_FACE::fam_type_of(*group) != face->get_fam_type())
            HSSI_CHECKER_INTERNAL_ERROR("ref_to_face->m_fam_type == face->get_fam_type()");
        return;
    }
    auto* face = new HSSI_FACE();
    faces.push_back(face);
    face->m_refclk_pad_atoms = group->m_refclk_pad_atoms;
    face->m_groups.push_back(group);
    face->m_usage = usage;
    face->take_fam_type_from(*group);
}
