// The group's own clock-network rules: the members whose KSMM interface drives their TX buffer, its
// channels' connection to the top, and the DCM clocks its PLD adapters share.
#include "checker/hssi_cell_queries.h"
#include "checker/hssi_checker_report.h"
#include "checker/hssi_group_model_if.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_navigation.h"
#include "messages/hssi_messages.h"
#include "platform/fpp/fpp_cell.h"

#include <algorithm>
#include <string>
#include <vector>

int32_t HSSI_XCVR_GROUP::count_marked_channels() const {
    return static_cast<int32_t>(std::count_if(m_xcvr_channels.begin(), m_xcvr_channels.end(),
                                              [](const auto* c) { return c->flags().ksmm_drives_tx_buf; }));
}

// The driven TX_CGBs come from the first master CGB, or, in a group without one, from the first
// PLL of the first member; only the master CGB case lets the extra channels count as reached. With
// 6 members and 1 extra channel, 7 driven TX_CGBs return early, while 8 go on to the pad test.
void HSSI_XCVR_GROUP::check_channels_connected_to_top(const HSSI_GROUP_MODEL_IF& model,
                                                      HSSI_CHECKER_REPORT& report) const {
    if (m_xcvr_channels.empty()) return;
    const HSSI_XCVR_CHANNEL* first = m_xcvr_channels.front();
    const int32_t members = static_cast<int32_t>(m_xcvr_channels.size());
    std::vector<FPP_CELL*> tx_cgbs;
    int32_t reaching = members;
    if (!m_master_cgbs.empty()) {
        tx_cgbs = hssi_fanout_cells_of_type(m_master_cgbs.front(), "TX_CGB");
        reaching += m_extra_channels;
    } else {
        if (first->pll_cells().empty()) return;
        tx_cgbs = hssi_fanout_cells_of_type(first->pll_cells().front(), "TX_CGB");
    }
    const int32_t driven = static_cast<int32_t>(tx_cgbs.size());
    if (reaching >= driven) return;
    // The pad is looked up from the TX_CGB's parent, and a single one without a pad is enough for
    // the note.
    const bool padless = std::any_of(tx_cgbs.begin(), tx_cgbs.end(), [&model](const FPP_CELL* cgb) {
        return model.output_pad_cell(cgb->parent()) == nullptr;
    });
    if (padless) report.post_note(msg_WHSSI_HSSI_CHANNEL_NOT_CONN_TO_TOP(driven, members, first->name()));
}

// Works in two passes: first the adapters are gathered from both cells of the members, then each
// port counts the adapters that have a link on it.
bool HSSI_XCVR_GROUP::report_dcm_clock_sharing(HSSI_CHECKER_REPORT& report) const {
    std::vector<FPP_CELL*> adapters;
    // One adapter can be reached from both cells of a member or through a shared KSMM1_IF. Without
    // this test it would be counted twice and look like two users of a port.
    auto add = [&adapters](FPP_CELL* adapter) {
        if (std::find(adapters.begin(), adapters.end(), adapter) == adapters.end()) adapters.push_back(adapter);
    };
    for (const HSSI_XCVR_CHANNEL* member : m_xcvr_channels) {
        for (const FPP_CELL* cell : {member->cell(), member->paired_cell()}) {
            if (cell == nullptr) continue;
            for (const char* type : {"HSSI_PLDADAPT_TX", "HSSI_PLDADAPT_RX", "HSSI_XCVR", "HSSI_Y4410C"}) {
                FPP_CELL* found = hssi_find_descendant_cell_of_type(cell, type, true);
                if (found == nullptr) continue;
                // An adapter found below the cell is taken as it is. For the other two types the
                // way leads back to the KSMM1_IF cells that feed the found cell, and from there
                // forward to the adapters they drive.
                if (hssi_string_contains_or_ends_with(found->type().cname(), "HSSI_PLDADAPT_", false)) {
                    add(found);
                    continue;
                }
                for (const FPP_CELL* ksmm : hssi_fanin_cells_of_type(found, "KSMM1_IF")) {
                    for (FPP_CELL* adapter : hssi_fanout_cells_of_type(ksmm, "HSSI_PLDADAPT_TX")) add(adapter);
                    for (FPP_CELL* adapter : hssi_fanout_cells_of_type(ksmm, "HSSI_PLDADAPT_RX")) add(adapter);
                }
            }
        }
    }
    for (const char* port : {"O_PLD_PCS_RX_CLK_OUT1_DCM[0]", "O_PLD_PCS_TX_CLK_OUT1_DCM[0]",
                             "O_PLD_PCS_RX_CLK_OUT2_DCM[0]", "O_PLD_PCS_TX_CLK_OUT2_DCM[0]"}) {
        const FPP_SYMBOL symbol = FPP_SYMBOL::use(port);
        std::string users;
        int32_t count = 0;
        for (const FPP_CELL* adapter : adapters) {
            if (!adapter->has_link(symbol)) continue;
            users += adapter->name() + ", ";
            ++count;
        }
        // A single user shares nothing, so the note needs two. The list keeps the order in which
        // the adapters were found and ends with a comma and a space.
        if (count >= 2) report.post_note(msg_IHSSI_HSSI_DCM_CLK_USAGE(port, users));
    }
    return true;
}
