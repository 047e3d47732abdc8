/*
 * Steers FIFO clocks through two shared symbols, CLK_PCIE and CLK_ETH. alter_device puts one of
 * them as an attribute on multiplexer input nodes, and alter_design restricts a cell's clock port
 * against one of them, so both methods must spell them alike. The design side works from links:
 * for each datapath cell it gathers the RX and the TX side separately, and a side leads to a
 * restriction only when both its data partner and its clock link were found.
 */
#include "features/hssi_feature_multi_routing_paths_selection.h"

#include "features/hssi_fixed_device_names.h"
#include "foundation/hssi_assert.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/gen/gen_profile.h"

#include <string>

namespace {

// What a FIFO data partner says about the protocol: the clock of the partner's protocol, or null for
// a partner that tells nothing.
FPP_SYMBOL protocol_clock_of(const FPP_CELL* partner, FPP_SYMBOL clk_pcie, FPP_SYMBOL clk_eth) {
    if (partner == nullptr) return FPP_SYMBOL::NULL_VALUE;
    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    const FPP_SYMBOL type = partner->type();
    // ZE_DESKEW_1CH and ZE_PTP_INGRESS stand for Ethernet, ZE_HSSI_PCIE_CTL for PCI Express. With
    // any other type the caller gets null, leaves the side open and goes on to the next link.
    if (type == translator.element_to_symbol(hssi_fixed_element("ZE_DESKEW_1CH")) ||
        type == translator.element_to_symbol(hssi_fixed_element("ZE_PTP_INGRESS")))
        return clk_eth;
    if (type == translator.element_to_symbol(hssi_fixed_element("ZE_HSSI_PCIE_CTL"))) return clk_pcie;
    return FPP_SYMBOL::NULL_VALUE;
}

// One FIFO direction of a datapath cell: the protocol its data partner chose and its clock port.
struct FIFO_SIDE {
    // Starts as NONE, which equals neither clock symbol; it means something only once data_found
    // is set.
    FPP_SYMBOL choice;
    FPP_SYMBOL clock_port = FPP_SYMBOL::NULL_VALUE;
    bool data_found = false;
    bool clock_found = false;
};

}  // namespace

HSSI_FEATURE_MULTI_ROUTING_PATHS_SELECTION::HSSI_FEATURE_MULTI_ROUTING_PATHS_SELECTION() = default;
HSSI_FEATURE_MULTI_ROUTING_PATHS_SELECTION::~HSSI_FEATURE_MULTI_ROUTING_PATHS_SELECTION() = default;

bool HSSI_FEATURE_MULTI_ROUTING_PATHS_SELECTION::alter_device() {
    GEN_PROFILER profiler("HSSI", "HSSI_FEATURE_MULTI_ROUTING_PATHS_SELECTION::alter_device");
    const FPP_SYMBOL clk_pcie = FPP_SYMBOL::use("CLK_PCIE");
    const FPP_SYMBOL clk_eth = FPP_SYMBOL::use("CLK_ETH");
    FPP_DEVICE* device = fpp_device();
    if (device == nullptr) return true;
    for (const char* mux : {"ZE_HSSI_PLD_CHNL_RX_FIFO_WR_CLK_MUX_RE", "ZE_HSSI_PLD_CHNL_TX_FIFO_RD_CLK_MUX_RE"}) {
        for (DEV_GLOBAL_ID gid : hssi_gids_of_element(device_info(), hssi_fixed_element(mux))) {
            FPP_RR_NODE* node = device->get_rr_node_by_payload(gid);
            if (node == nullptr) continue;
            const std::string& name = node->name();
            // The input is told by the node's name. PCI Express is tested first, so a name holding
            // both parts gets CLK_PCIE only; a name with neither stays unmarked.
            if (name.find("I_PCIE") != std::string::npos)
                node->add_attribute(clk_pcie);
            else if (name.find("I_ETH_OR_PTP") != std::string::npos)
                node->add_attribute(clk_eth);
        }
    }
    return true;
}

bool HSSI_FEATURE_MULTI_ROUTING_PATHS_SELECTION::alter_design() {
    GEN_PROFILER profiler("HSSI", "HSSI_FEATURE_MULTI_ROUTING_PATHS_SELECTION::alter_design");
    const FPP_SYMBOL clk_pcie = FPP_SYMBOL::use("CLK_PCIE");
    const FPP_SYMBOL clk_eth = FPP_SYMBOL::use("CLK_ETH");
    const FPP_SYMBOL none = FPP_SYMBOL::use("NONE");
    FPP_DESIGN* m_fpp_design = fpp_design();
    HSSI_ASSERT(m_fpp_design != NULL);
    if (m_fpp_design == nullptr) return true;

    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    const FPP_SYMBOL rx_data_port = translator.iport_to_symbol(hssi_fixed_iport_type("DB_IPORT_SS_RX_FIFO_DATA"), 0);
    const FPP_SYMBOL rx_clock_port = translator.iport_to_symbol(hssi_fixed_iport_type("DB_IPORT_SS_RX_FIFO_CLK"), 0);
    const FPP_SYMBOL tx_clock_port = translator.iport_to_symbol(hssi_fixed_iport_type("DB_IPORT_SS_TX_FIFO_CLK"), 0);
    const FPP_SYMBOL tx_data_port = translator.oport_to_symbol(hssi_fixed_oport_type("DB_OPORT_SS_TX_FIFO_DATA"), 0);
    const FPP_SYMBOL datapath = translator.element_to_symbol(hssi_fixed_element("ZE_HSSI_PLD_CHNL_DP"));

    for (FPP_CELL* cell : m_fpp_design->cells(datapath)) {
        HSSI_ASSERT(cell != NULL);
        if (cell == nullptr) continue;
        FIFO_SIDE rx{none};
        FIFO_SIDE tx{none};
        for (const FPP_LINK* link : cell->links()) {
            // The first usable link settles each of the four findings, so later links could not
            // change them.
            if (rx.data_found && rx.clock_found && tx.data_found && tx.clock_found) break;
            if (link->dst() == cell) {
                const FPP_SYMBOL port = link->dst_port();
                if (!rx.data_found && port == rx_data_port) {
                    const FPP_SYMBOL choice = protocol_clock_of(link->src(), clk_pcie, clk_eth);
                    // A partner that tells nothing does not settle the side, so a later link on
                    // the same port still can.
                    if (!choice.is_null()) {
                        rx.choice = choice;
                        rx.data_found = true;
                    }
                    continue;
                }
                // For a clock only the port matters: a link into it shows that the port is in use,
                // and its driver is not looked at.
                if (!rx.clock_found && port == rx_clock_port) {
                    rx.clock_port = port;
                    rx.clock_found = true;
                    continue;
                }
                if (!tx.clock_found && port == tx_clock_port) {
                    tx.clock_port = port;
                    tx.clock_found = true;
                }
            }
            // TX data leaves the cell, so the partner is at the link's destination here, whereas
            // RX data has it at the source.
            if (link->src() == cell && !tx.data_found && link->src_port() == tx_data_port) {
                const FPP_SYMBOL choice = protocol_clock_of(link->dst(), clk_pcie, clk_eth);
                if (!choice.is_null()) {
                    tx.choice = choice;
                    tx.data_found = true;
                }
            }
        }
        // Example: a ZE_DESKEW_1CH feeding the RX data port gives rx.choice CLK_ETH, so the RX
        // clock port is restricted against CLK_PCIE. The TX side is judged by itself and may end
        // with the other protocol or with no restriction.
        for (const FIFO_SIDE* side : {&rx, &tx}) {
            if (!side->data_found || !side->clock_found) continue;
            // The restriction names the clock the port must not take: the other protocol's.
            if (side->choice == clk_eth) cell->add_port_restriction(side->clock_port, clk_pcie, 0);
            if (side->choice == clk_pcie) cell->add_port_restriction(side->clock_port, clk_eth, 0);
        }
    }
    return true;
}
