// The last step of the model's build: with placer directives on, each transceiver group becomes a
// macrocell of the placer, so that the placer moves its channels, PLL and master CGBs as one block.
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_navigation.h"
#include "foundation/hssi_format.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_macrocell.h"
#include "platform/fpp/pcc_module.h"

#include <map>

namespace {

// Builds one placer macrocell for each eligible group and puts the top ancestors of its channels,
// PLL and master CGBs beneath it. Two records span the whole loop over the groups: the ids of
// cells already claimed, and the macrocell each top cell went to, so a cell shared by two groups
// ends up in the earlier one only. choose_group_pll_cell proposes a PLL, while the builder makes
// the claim. The groups must have been formed and analysed before, as their members, bonding state
// and master CGBs are read here.
constexpr size_t MAX_MACROCELL_NAME = 127;

// The framework module behind the checker's module, else the one that made the group's first cell.
PCC_MODULE* macrocell_module(HSSI_CHECKER_MODULE_IF* module, const HSSI_XCVR_GROUP* group) {
    // The checker's module interface need not be a framework module; the cast then yields null, as
    // it does for a null pointer.
    if (auto* framework = dynamic_cast<PCC_MODULE*>(module)) return framework;
    return group->xcvr_channels().front()->cell()->module();
}

}  // namespace

void HSSI_ERROR_MESSAGE_CHECKER::build_group_macrocells() {
    if (!m_flags.macrocell_directives || m_holder == nullptr || m_holder->design() == nullptr) return;
    const bool nonbonded_macrocells = cfg_is_on("enable_nonbond_macro", true);
    const FPP_SYMBOL bonded_type = FPP_SYMBOL::use("HSSI_CHANNEL_BONDED_GROUP");
    const FPP_SYMBOL unbonded_type = FPP_SYMBOL::use("HSSI_CHANNEL_UNBONDED_GROUP");
    const FPP_SYMBOL duplex_type = m_types.HSSI_DUPLEX_CHANNEL_CLUSTER;
    std::set<int32_t> claimed_ids;
    std::map<const FPP_CELL*, FPP_MACROCELL*> macrocell_of;

    for (HSSI_XCVR_GROUP* group : m_groups) {
        const bool bonded = group->is_bonded();
        // The setting switches off macrocells for non-bonded groups only.
        if (!nonbonded_macrocells && !bonded) continue;
        if (group->flags().hard_ip) continue;
        const HSSI_XCVR_CHANNEL* first = group->xcvr_channels().front();
        const size_t members = group->xcvr_channels().size();
        const HSSI_CELL_GROUP* bonding_cells = bonded ? first->bonding_cell_list() : nullptr;
        // The bonding list counts only if it is as long as the group: four members with a list of
        // four give the bonded type and the list's order, whereas a list of three falls back to
        // the unbonded type and the group's own order.
        const bool by_bonding_list = bonding_cells != nullptr && bonding_cells->size() == members;

        FPP_MACROCELL* macrocell =
            FPP_MACROCELL::create(m_holder->design(), macrocell_module(m_holder->module(), group));
        // The type has to be set before the name, which is built from type and id, for example
        // HSSI_CHANNEL_BONDED_GROUP_7.
        macrocell->set_type(by_bonding_list ? bonded_type : unbonded_type);
        std::string name = hssi_format_to_string("%s_%d", macrocell->type().cname(), macrocell->id());
        if (name.size() > MAX_MACROCELL_NAME) name.resize(MAX_MACROCELL_NAME);
        macrocell->set_name(name);

        // A cell already in a macrocell stays where it is.
        auto add = [&](FPP_CELL* top) {
            hssi_debug_trace("Adding %s cell %d to %s macrocell %d", top->type().cname(), top->id(),
                             macrocell->type().cname(), macrocell->id());
            // emplace leaves an existing entry alone, and its flag tells whether the top cell is
            // new. This also covers two members that share one top ancestor.
            if (macrocell_of.emplace(top, macrocell).second) macrocell->add_child(top);
        };
        // Testing also claims: true means that the id was free and is now taken, so call it only
        // when the cell is about to be added.
        auto claim = [&](const FPP_CELL* cell) { return cell != nullptr && claimed_ids.insert(cell->id()).second; };

        FPP_CELL* pll = choose_group_pll_cell(group, claimed_ids);
        const FPP_CELL* pll_cluster = nullptr;
        const bool gt = first->flags().gt_channel;
        // claim comes last, so bonded and GT groups do not use up the PLL's id here. A GT group
        // takes its PLL in the member loop, after its first channel.
        if (!bonded && !gt && claim(pll)) {
            FPP_CELL* top = pll->top_ancestor();
            if (top->type() == duplex_type) pll_cluster = top;
            add(top);
        }
        bool preferred = false;
        for (size_t i = 0; i < members; ++i) {
            FPP_CELL* cell = by_bonding_list ? (*bonding_cells)[i] : group->xcvr_channels()[i]->cell();
            FPP_CELL* top = cell->top_ancestor();
            // The PLL's duplex cluster is in the block already.
            if (top == pll_cluster) continue;
            add(top);
            if (!preferred) {
                macrocell->set_preferred_child(top);
                preferred = true;
            }
            if (i == 0 && gt && claim(pll)) {
                FPP_CELL* pll_top = pll->top_ancestor();
                if (pll_top->type() == duplex_type) pll_cluster = pll_top;
                add(pll_top);
            }
        }
        if (!bonded && !group->master_cgbs().empty()) {
            for (FPP_CELL* master_cgb : group->master_cgbs())
                if (claim(master_cgb)) add(master_cgb->top_ancestor());
            // The chosen PLL can be null although the first channel has PLLs, since claimed and
            // linked ones are passed over. The first of them is then tried, and claim turns it
            // down if it is already in use.
            FPP_CELL* source = pll != nullptr ? pll : first->pll_cells().empty() ? nullptr : first->pll_cells().front();
            if (claim(source)) add(source->top_ancestor());
        }
    }
}

// Picks the PLL that is to travel with the group from the first channel's PLLs, skipping claimed
// and linked ones. One with a resolved location ranks highest, then a CDR PLL, then whatever is
// left, and within a rank the last in the list wins. With a located PLL A followed by a CDR PLL B,
// A is chosen; if A had no location, B would be.
FPP_CELL* HSSI_ERROR_MESSAGE_CHECKER::choose_group_pll_cell(HSSI_XCVR_GROUP* group,
                                                            const std::set<int32_t>& claimed_ids) {
    const HSSI_XCVR_CHANNEL* first = group->xcvr_channels().front();
    if (first->pll_cells().empty()) {
        if (group->refclk_pad_atoms().empty() || m_holder == nullptr || m_holder->design() == nullptr) return nullptr;
        // With no PLL cell known, the id of the first reference-clock atom serves as the payload
        // to look a cell up. Claimed ids are not consulted on this path; the builder's claim does
        // that.
        return m_holder->design()->cell_with_payload(
            static_cast<FPP_PAYLOAD>((*group->refclk_pad_atoms().begin())->get_id()));
    }
    std::vector<FPP_CELL*> linked;
    group->collect_linked_plls(linked);
    std::set<int32_t> linked_ids;
    for (const FPP_CELL* cell : linked) linked_ids.insert(cell->id());

    FPP_CELL* last_eligible = nullptr;
    FPP_CELL* last_located = nullptr;
    FPP_CELL* last_unconstrained_cdr = nullptr;
    for (FPP_CELL* cell : first->pll_cells()) {
        if (claimed_ids.count(cell->id()) != 0 || linked_ids.count(cell->id()) != 0) continue;
        last_eligible = cell;
        // More than a lookup: this call can post consistency errors and mark that a constraint was
        // found.
        if (locate_constrained_cell(cell) != nullptr)
            last_located = cell;
        else if (hssi_cell_type_contains(cell, "CDR_PLL"))
            last_unconstrained_cdr = cell;
    }
    if (last_located != nullptr) return last_located;
    if (last_unconstrained_cdr != nullptr) return last_unconstrained_cdr;
    // Null when every PLL of the first channel was claimed or linked.
    return last_eligible;
}
