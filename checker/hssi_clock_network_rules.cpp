// The clock-network rules of the first check run: how many channels one PLL drives over the x1 network
// and where they may lie, the PLLs of a channel in one bank, a hard-IP group's PLL and master CGB on one
// KSMM interface, and how PLLs feed one another.
#include "checker/hssi_clock_network_rules.h"
#include "checker/hssi_cell_queries.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_checker_report.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_family_mode.h"
#include "checker/hssi_fpp_symbol_of_element.h"
#include "checker/hssi_placed_queries.h"
#include "checker/hssi_resource_usage.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cga/cga_interface.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// The pin that names a channel cell: its pad, else the cell itself.
std::string pad_or_cell_name(const FPP_CELL* cell) {
    // A free function has no model at hand, so it asks the process's current checker. Without one,
    // or when no pad is found, the cell's own name goes into the message.
    const HSSI_ERROR_MESSAGE_CHECKER* checker = HSSI_CHECKER_PROCESS_STATE::hssi_current_error_message_checker();
    const FPP_CELL* pad = checker != nullptr ? checker->find_pad_cell(cell, true) : nullptr;
    return pad != nullptr ? pad->name() : cell->name();
}

}  // namespace

// Counts, group by group, the channels each PLL drives, then judges each PLL three ways: against
// the channel capacity, against a fixed limit for GT groups, and by the six-packs its channels are
// constrained to. The findings go through post_error, so a single one fails the verdict, and one
// PLL can draw several.
void HSSI_CLOCK_NETWORK_RULES::check_x1_pll_fanout() {
    for (HSSI_XCVR_GROUP* group : m_model.groups()) {
        const std::vector<HSSI_XCVR_CHANNEL*>& members = group->xcvr_channels();
        if (members.empty()) continue;
        const bool gt = members.front()->flags().gt_channel;
        // The first member's flag speaks for the whole group. A master CGB takes a group out of
        // this rule unless that flag is set.
        if (!group->master_cgbs().empty() && !gt) continue;

        // The members before the first without a PLL, and how many of them each first PLL drives.
        size_t counted = 0;
        // A vector searched linearly keeps the PLLs in the order of their first member, so the
        // messages follow the member order and do not depend on pointer values.
        std::vector<std::pair<FPP_CELL*, int32_t>> drives;
        for (const HSSI_XCVR_CHANNEL* member : members) {
            // Stops at the gap instead of skipping it: for members with PLLs P, P, none, P,
            // counted is 2 and P drives 2; the fourth member is not counted.
            if (member->pll_cells().empty()) break;
            ++counted;
            FPP_CELL* pll = member->pll_cells().front();
            auto known = std::find_if(drives.begin(), drives.end(), [pll](const auto& e) { return e.first == pll; });
            if (known == drives.end())
                drives.emplace_back(pll, 1);
            else
                ++known->second;
        }
        // As many PLLs as members means each member has its own, so nothing is shared. Four
        // members with four PLLs are skipped; with three PLLs and a fourth member without one, the
        // sizes are 3 and 4 and the PLLs are judged.
        if (drives.empty() || drives.size() == members.size()) continue;

        for (const auto& [pll, count] : drives) {
            // The usage, the CDR PLLs and the marked channels are figures of the whole group; only
            // count belongs to this PLL.
            HSSI_RESOURCE_USAGE usage;
            group->compute_resource_usage(usage);
            const int32_t capacity = m_model.max_lc_pll_channels();
            const int32_t cdr_plls = group->count_plls_of_kind(HSSI_PLL_KIND::CDR_PLL);
            const int32_t marked = group->count_marked_channels();
            // CDR PLLs use up capacity and marked channels give it back. With a capacity of 6, a
            // count of 5 and 2 CDR PLLs, no marked channel gives 7, an error, while one marked
            // channel gives 6, which passes. A count equal to the capacity fails as well when the
            // group has CDR PLLs and as many TX as RX channels.
            if (count > capacity ||
                (count == capacity && cdr_plls != 0 && usage.m_tx_channels == usage.m_rx_channels) ||
                count + cdr_plls - marked > capacity)
                m_report.post_error(msg_EHSSI_HSSI_X1_GROUP_ILLEGAL_CONN(pll->name(), count));
            // Tested apart from the capacity, so a PLL over both limits gets both errors. Six
            // channels pass, seven do not.
            if (gt && count > 6) m_report.post_error(msg_EHSSI_HSSI_LC_16G_PLL_CONN_(pll->name()));

            // The first channel of this PLL whose constrained location yields a six-pack becomes
            // the reference for the later ones. Channels without a constrained location take no
            // part.
            const HSSI_XCVR_CHANNEL* reference = nullptr;
            const FPP_LOCATION* reference_six_pack = nullptr;
            for (size_t i = 0; i < counted; ++i) {
                HSSI_XCVR_CHANNEL* member = members[i];
                // Looking only below counted ensures that pll_cells() is not empty, which front()
                // requires. It also keeps this walk on the same members that were counted above.
                if (member->pll_cells().front() != pll) continue;
                auto constrained = m_model.run().constrained_locations().find(member);
                if (constrained == m_model.run().constrained_locations().end() || constrained->second == nullptr)
                    continue;
                const FPP_LOCATION* six_pack = constrained->second->ancestor(m_model.types().HSSI_SIX_PACK_CLUSTER);
                if (reference_six_pack == nullptr) {
                    reference = member;
                    reference_six_pack = six_pack;
                } else if (six_pack != reference_six_pack) {
                    // One error for each channel that departs from the reference: six-packs A, B,
                    // A, B give two errors, both naming the first channel.
                    m_report.post_error(msg_EHSSI_HSSI_X1_GROUP_ILLEGAL_LOCATION(pad_or_cell_name(reference->cell()),
                                                                                 pad_or_cell_name(member->cell())));
                }
            }
        }
    }
}

// Compares the PLLs of a group's first channel pair by pair and posts an error when two lie in
// different banks. The first channel stands for the group; groups with a master CGB or a leading
// GT channel are left out.
void HSSI_CLOCK_NETWORK_RULES::check_x1_pll_banks() {
    const bool by_column = hssi_is_zc_or_ze_base_family();
    auto bank_of = [this, by_column](const FPP_LOCATION* location) {
        // The index comes from the PLL's place in its column in the families the helper names,
        // otherwise from the TX channel nearest to the PLL. Six indexes share a bank: 5 gives bank
        // 0, while 6 and 11 give bank 1. Both locations of a pair must go through this same
        // function, as the two kinds of index are not comparable.
        const int32_t index =
            by_column
                ? m_model.get_pll_index_in_column(location)
                : m_model.get_channel_index(m_model.find_nearest_tx_channel_location(location->x(), location->y()));
        return index / 6;  // truncates toward zero: -1 is bank 0
    };
    for (const HSSI_XCVR_GROUP* group : m_model.groups()) {
        if (group->xcvr_channels().empty() || !group->master_cgbs().empty()) continue;
        const HSSI_XCVR_CHANNEL* first = group->xcvr_channels().front();
        if (first->flags().gt_channel) continue;
        const std::vector<FPP_CELL*> plls = first->pll_cells();
        for (size_t i = 0; i < plls.size(); ++i) {
            // The earlier PLL of a pair is taken at its constrained location, the later one at its
            // present location. A pair lacking either is passed over.
            const FPP_LOCATION* constrained = m_model.locate_constrained_cell(plls[i]);
            if (constrained == nullptr) continue;
            // Starting at i + 1 visits each pair once and never compares a PLL with itself: three
            // PLLs give 0-1, 0-2 and 1-2.
            for (size_t j = i + 1; j < plls.size(); ++j) {
                const FPP_LOCATION* placed = plls[j]->location();
                if (placed == nullptr) continue;
                if (bank_of(constrained) != bank_of(placed))
                    m_report.post_error(
                        msg_EHSSI_HSSI_X1_PLL_DIFFERENT_PACK(plls[i]->name(), plls[j]->name(), constrained->name()));
            }
        }
    }
}

// Looks up the KSMM interface of the group's master CGB and that of the first LC PLL feeding it,
// and posts an error when both exist and differ. An interface that is not found on either side
// counts as no finding.
void HSSI_CLOCK_NETWORK_RULES::check_hip_pll_ksmm(HSSI_XCVR_GROUP* group) {
    // With several master CGBs there is no single one to compare, so the rule applies to groups
    // with exactly one.
    const FPP_CELL* master = group->master_cgbs().size() == 1 ? group->master_cgbs().front() : nullptr;
    if (master == nullptr) return;
    const std::vector<FPP_CELL*> lc_plls = hssi_fanin_cells_of_type(master, "LC_PLL");
    if (lc_plls.empty()) return;
    // The lookup demands these three outputs, but only the returned cell matters here; the second
    // call may therefore reuse them.
    int32_t index = -1;
    FPP_SYMBOL port;
    FPP_CELL* linked = nullptr;
    const FPP_CELL* pll_ksmm = m_model.find_ksmm_interface_cell(lc_plls.front(), index, port, linked);
    const FPP_CELL* master_ksmm = m_model.find_ksmm_interface_cell(master, index, port, linked);
    if (pll_ksmm != nullptr && master_ksmm != nullptr && pll_ksmm != master_ksmm)
        m_report.post_error(msg_EHSSI_HSSI_HIP_PLL_MASTER_CGB_DIFF_KSMM(lc_plls.front()->name(), master->name()));
}

// Posts an error when the PLL's atom selects tank value 0; other values pass.
void HSSI_CLOCK_NETWORK_RULES::check_cascade_atx_pll_tank(FPP_CELL* pll) {
    // Outside the two-strip geometry, cells that are not ATX PLLs are dropped here. In the
    // two-strip geometry the type is not tested, and the tank parameter alone decides whether
    // there is something to judge.
    if (HSSI_CHECKER_PROCESS_STATE::hssi_error_message_family_mode() != HSSI_FAMILY_MODE_TWO_STRIPS) {
        FPP_SYMBOL atx_pll;
        if (pll->type() != hssi_fpp_symbol_of_element(atx_pll, DEV_ELEMENT_ATX_PLL)) return;
    }
    const CDB_ATOM_NODE* atom = hssi_atom_of_cell(pll);
    int tank = -1;
    // An atom without a tank selection has no tank to judge.
    if (atom == nullptr || !cga_current_interface()->get_enum_data(atom, HSSI_PARAM_ATX_TANK_SELECT, &tank)) return;
    if (tank == 0) m_report.post_error(msg_EHSSI_HSSI_CASCADE_ATX_PLL_IN_TANK0(atom->get_string_hpath()));
}

// Walks back from the PLL through its first reference-clock select, and through the first clock
// mux group when there is one, to the PCS interfaces that feed it. Each interface found gets its
// own warning, TX before RX; the status stays.
void HSSI_CLOCK_NETWORK_RULES::check_clkout_feeding_cascade_fpll(FPP_CELL* pll) {
    const std::vector<FPP_CELL*> selects = hssi_fanin_cells_of_type(pll, "CMU_FPLL_REFCLK_SELECT");
    if (selects.empty() || selects.front() == nullptr) return;
    const std::vector<FPP_CELL*> muxes =
        hssi_fanin_cells_of_type(selects.front(), std::string(m_model.types().CLKMUX_GROUP.cname()));
    // Without a mux the select itself is searched, so directly connected interfaces are found too.
    const FPP_CELL* source = muxes.empty() ? selects.front() : muxes.front();
    for (const char* type : {"HSSI_TX_PLD_PCS_INTERFACE", "HSSI_RX_PLD_PCS_INTERFACE"})
        for (const FPP_CELL* interface : hssi_fanin_cells_of_type(source, type))
            m_report.post_note(msg_WHSSI_HSSI_TX_RX_CLKOUT_FEED_CASCADE_FPLL(interface->name()));
}

// Reports each reference-clock select that has no clock input of its own and whose fractional PLL
// gets no clock from an LC PLL either.
void HSSI_CLOCK_NETWORK_RULES::check_fpll_refclk_source() {
    static const FPP_SYMBOL lc_to_fpll = FPP_SYMBOL::use("I_LC_TO_FPLL_REFCLK[0]");
    std::vector<FPP_CELL*> selects;
    m_model.collect_design_cells_of_type("CMU_FPLL_REFCLK_SELECT", selects);
    for (const FPP_CELL* select : selects) {
        bool clocked = false;
        const FPP_CELL* fpll = nullptr;
        for (const FPP_LINK* link : select->links()) {
            // Links from KSMM cells do not count as a clock, so a select fed by them alone stays
            // unclocked. The port name is searched for the text anywhere in it, not compared as a
            // whole.
            if (link->dst() == select && !hssi_cell_type_contains(link->src(), "KSMM")) {
                const std::string port = link->dst_port().cname();
                if (port.find("CLK") != std::string::npos || port.find("I_LVPECL_IN") != std::string::npos)
                    clocked = true;
            }
            if (link->src() == select && hssi_cell_type_contains(link->dst(), "CMU_FPLL")) fpll = link->dst();
        }
        // Without a clock input and without a fractional PLL there is nothing the select could fail.
        if (clocked || fpll == nullptr) continue;
        // A link on the dedicated LC-to-FPLL port settles it; otherwise any link into the PLL from
        // an LC PLL will do.
        if (fpll->has_link(lc_to_fpll)) continue;
        const bool fed_by_lc_pll = std::any_of(fpll->links().begin(), fpll->links().end(), [fpll](const FPP_LINK* l) {
            return l->dst() == fpll && hssi_cell_type_contains(l->src(), "LC_PLL");
        });
        // An error that leaves the status alone: the select may still be served by the placement.
        if (!fed_by_lc_pll) m_report.post_note(msg_EHSSI_HSSI_ERR_MK_FPLL_NO_REFCLK(select->name()));
    }
}

// Tries a fixed sequence of connection patterns in which one PLL feeds another and stops at the
// first one it can report, so at most one message is posted per call. The order of the blocks thus
// decides which cascade gets named.
void HSSI_CLOCK_NETWORK_RULES::check_pll_to_pll_cascade() {
    const FPP_DESIGN* design = m_model.holder() != nullptr ? m_model.holder()->design() : nullptr;
    if (design == nullptr) return;
    // The open types are reserved but never assigned: a query on one that is unset finds nothing, so the
    // patterns that need them stay inert until their types are known.
    auto open_type = [this](int n) { return m_model.types().CASCADE_OPEN_TYPES[n - 1]; };
    auto open_cells = [&](int n) {
        return open_type(n).is_null() ? std::vector<FPP_CELL*>() : design->get_cells(open_type(n));
    };
    auto open_fanin = [&](const FPP_CELL* cell, int n) {
        return open_type(n).is_null() ? std::vector<FPP_CELL*>() : hssi_fanin_cells_of_type(cell, open_type(n).cname());
    };
    auto open_fanout = [&](const FPP_CELL* cell, int n) {
        return open_type(n).is_null() ? std::vector<FPP_CELL*>()
                                      : hssi_fanout_cells_of_type(cell, open_type(n).cname());
    };
    // Posts the first cascade found; true ends the rule.
    auto report = [this](const FPP_CELL* source, const FPP_CELL* cascaded) {
        const CDB_ATOM_NODE* source_atom = hssi_atom_of_cell(source);
        const CDB_ATOM_NODE* cascaded_atom = hssi_atom_of_cell(cascaded);
        // A cell without an atom has no path to print; false lets the search go on to the next
        // candidate instead of ending the rule.
        if (source_atom == nullptr || cascaded_atom == nullptr) return false;
        m_report.post_note(
            msg_EHSSI_HSSI_PLL_TO_PLL_CASCADE(source_atom->get_string_hpath(), cascaded_atom->get_string_hpath()));
        return true;
    };
    const std::string clkmux = std::string(m_model.types().CLKMUX_GROUP.cname());

    std::vector<FPP_CELL*> selects;
    m_model.collect_design_cells_of_type("CMU_FPLL_REFCLK_SELECT", selects);
    for (const FPP_CELL* select : selects) {
        const std::vector<FPP_CELL*> fplls = hssi_fanout_cells_of_type(select, "CMU_FPLL");
        // Clock muxes come before the serializers, and only the front source is traced below, so a
        // serializer is considered just when no mux feeds the select.
        std::vector<FPP_CELL*> sources = hssi_fanin_cells_of_type(select, clkmux);
        for (FPP_CELL* serializer : hssi_fanin_cells_of_type(select, "HSSI_PMA_TX_SER")) sources.push_back(serializer);
        if (fplls.empty() || sources.empty()) continue;
        // Two steps back from the source: a type 3 cell that is itself fed by a type 2 cell marks
        // the cascade. The message names the source and the PLL, not the cells in between.
        for (const FPP_CELL* middle : open_fanin(sources.front(), 3))
            if (!open_fanin(middle, 2).empty() && report(sources.front(), fplls.front())) return;
    }
    for (const FPP_CELL* start : open_cells(1)) {
        const std::vector<FPP_CELL*> cascaded = open_fanout(start, 5);
        const std::vector<FPP_CELL*> fplls = hssi_fanin_cells_of_type(start, "CMU_FPLL");
        if (!cascaded.empty() && !fplls.empty()) {
            if (report(fplls.front(), cascaded.front())) return;
        } else if (!fplls.empty()) {
            const std::vector<FPP_CELL*> middles = open_fanin(fplls.front(), 4);
            if (middles.empty() || cascaded.empty()) continue;
            const std::vector<FPP_CELL*> iopll = hssi_fanin_cells_of_type(middles.front(), "IOPLL");
            if (!iopll.empty() && report(iopll.front(), cascaded.front())) return;
        }
    }
    // Here an IOPLL reaches a type 6 cell through a clock mux group, and that cell feeds a type 2
    // cell.
    for (const FPP_CELL* start : open_cells(6)) {
        const std::vector<FPP_CELL*> cascaded = open_fanout(start, 2);
        const std::vector<FPP_CELL*> muxes = hssi_fanin_cells_of_type(start, clkmux);
        if (cascaded.empty() || muxes.empty()) continue;
        const std::vector<FPP_CELL*> iopll = hssi_fanin_cells_of_type(muxes.front(), "IOPLL");
        if (!iopll.empty() && report(iopll.front(), cascaded.front())) return;
    }
    // The source type is the outer loop, so a CMU_FPLL source at any type 6 cell is reported ahead
    // of a serializer, and a serializer ahead of a deserializer.
    for (const char* source_type : {"CMU_FPLL", "HSSI_PMA_TX_SER", "HSSI_PMA_RX_DESER"}) {
        for (const FPP_CELL* start : open_cells(6)) {
            const std::vector<FPP_CELL*> cascaded = open_fanout(start, 2);
            const std::vector<FPP_CELL*> sources = hssi_fanin_cells_of_type(start, source_type);
            if (!cascaded.empty() && !sources.empty() && report(sources.front(), cascaded.front())) return;
        }
    }
    for (const FPP_CELL* start : open_cells(6)) {
        const std::vector<FPP_CELL*> cascaded = open_fanout(start, 2);
        // This pattern also asks that the first cascaded cell drive a TX buffer, then looks behind
        // the serializer or deserializer for the PLL that feeds it, so that the PLL is named as
        // the source.
        if (cascaded.empty() || hssi_fanout_cells_of_type(cascaded.front(), "HSSI_PMA_TX_BUF").empty()) continue;
        const std::vector<FPP_CELL*> serializers = hssi_fanin_cells_of_type(start, "HSSI_PMA_TX_SER");
        if (!serializers.empty()) {
            const std::vector<FPP_CELL*> middles = open_fanin(serializers.front(), 3);
            // An empty step hands its own empty list on, so front() is not reached on an empty
            // vector; the deserializer branch below does the same, with one step fewer.
            const std::vector<FPP_CELL*> plls = middles.empty() ? middles : open_fanin(middles.front(), 2);
            if (!plls.empty() && report(plls.front(), cascaded.front())) return;
        }
        const std::vector<FPP_CELL*> deserializers = hssi_fanin_cells_of_type(start, "HSSI_PMA_RX_DESER");
        const std::vector<FPP_CELL*> plls =
            deserializers.empty() ? deserializers : open_fanin(deserializers.front(), 2);
        if (!plls.empty() && report(plls.front(), cascaded.front())) return;
    }
}
