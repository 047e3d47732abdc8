// The checker's look-ups of the blocks that serve a channel cell: its hard IP, KSMM interface, RS-FEC
// and MHIP core.
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_name_number.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "foundation/hssi_format.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/pcc_translator.h"

namespace {

// The first child of the cluster that is not one of its channel clusters.
FPP_CELL* first_non_channel_child(const FPP_CELL* cluster, FPP_SYMBOL tx_cluster, FPP_SYMBOL rx_cluster) {
    for (FPP_CELL* child : cluster->children())
        if (child->type() != tx_cluster && child->type() != rx_cluster) return child;
    // A cluster holding nothing but channel clusters gives null, which the callers pass on as
    // their cell while still returning true.
    return nullptr;
}

}  // namespace

// Looks first for an enclosing hard-IP cluster, then for a link from inside the cell to a hard IP.
// True means that one of these was found; hip_cell can still be null when the cluster has no child
// besides its channels.
bool HSSI_ERROR_MESSAGE_CHECKER::find_hip_cell(const FPP_CELL* cell, FPP_CELL*& hip_cell) const {
    hip_cell = nullptr;
    if (cell == nullptr) return false;
    // The order of this list decides, not the nesting: with both an X1 and an X8 cluster above the
    // cell, the X1 cluster is taken.
    for (FPP_SYMBOL cluster_type :
         {m_types.HSSI_PCIE_HIP_X1_CLUSTER, m_types.HSSI_PCIE_HIP_X2_CLUSTER, m_types.HSSI_PCIE_HIP_X4_CLUSTER,
          m_types.HSSI_PCIE_HIP_X8_CLUSTER, m_types.HSSI_PCIE_HIP_CLUSTER}) {
        const FPP_CELL* cluster = cell->ancestor(cluster_type);
        if (cluster == nullptr) continue;
        hip_cell = first_non_channel_child(cluster, m_types.HSSI_TX_CHANNEL_CLUSTER, m_types.HSSI_RX_CHANNEL_CLUSTER);
        return true;
    }
    for (const FPP_CELL* descendant : cell->get_descendants(FPP_NULL)) {
        for (const FPP_LINK* link : descendant->links()) {
            FPP_CELL* destination = link->dst();
            // Only the destination end is tested, so a link on which the hard IP is the source
            // does not count.
            if (destination == nullptr || destination == cell || destination->type() != m_types.HARD_IP) continue;
            hip_cell = destination;
            return true;
        }
    }
    return false;
}

// Returns the interface cell, with its merge group in index (-1 if it has none), and in port and
// linked the source port and cell that drive its KSMM input. Port and linked stay null when no
// such link exists, so a found interface does not promise a driver.
FPP_CELL* HSSI_ERROR_MESSAGE_CHECKER::find_ksmm_interface_cell(const FPP_CELL* cell, int32_t& index, FPP_SYMBOL& port,
                                                               FPP_CELL*& linked) const {
    index = -1;
    port = FPP_NULL;
    linked = nullptr;
    if (cell == nullptr) return nullptr;
    // A KSMM type the family has no placer type for has no name; it must not stand for "any type".
    std::vector<FPP_CELL*> interfaces;
    for (const FPP_CELL* descendant : cell->get_descendants(FPP_NULL)) {
        for (FPP_SYMBOL type : {m_types.KSMM_INTERFACE_1, m_types.KSMM_INTERFACE_2})
            if (!type.is_null()) hssi_collect_fanin_cells_of_type(interfaces, descendant, type.cname(), "");
        // The search stops at the first descendant fed by an interface; later descendants are not
        // looked at.
        if (!interfaces.empty()) break;
    }
    // When no fan-in leads to an interface, one under the same parent is accepted, but only of the
    // second type.
    if (interfaces.empty() && cell->parent() != nullptr && !m_types.KSMM_INTERFACE_2.is_null())
        interfaces = cell->parent()->get_descendants(m_types.KSMM_INTERFACE_2);
    if (interfaces.empty()) return nullptr;

    FPP_CELL* interface = interfaces.front();
    if (interface->get_merge_group() != -1) index = interface->get_merge_group();
    const FPP_SYMBOL ksmm_port = PCC_TRANSLATOR::get().iport_to_symbol(HSSI_IPORT_KSMM_IF, 0);
    for (const FPP_LINK* link : interface->links()) {
        // Skips the interface's own outgoing links and inputs on other ports, leaving only what
        // arrives at the KSMM port.
        if (link->src() == nullptr || link->src() == interface || link->dst_port() != ksmm_port) continue;
        // The port is recorded before the mux is stepped through: behind a clock mux it remains
        // the mux's output port, while linked moves on to the cell driving the mux.
        port = link->src_port();
        linked = link->src();
        if (linked->type() == m_types.CLKMUX_GROUP) {
            // Through a clock mux, the cell behind the mux is the one that drives the interface.
            const FPP_CELL* mux = linked;
            // Cleared first, so that a mux without a driver yields null and not the mux itself.
            linked = nullptr;
            for (const FPP_LINK* mux_link : mux->links()) {
                if (mux_link->src() == nullptr || mux_link->src() == mux) continue;
                linked = mux_link->src();
                break;
            }
        }
        break;
    }
    return interface;
}

// The index is read from the name of the RS-FEC port that drives the transceiver: a link from
// "O_FEC_TX_CLK[2]" gives 2. Without such a link the result is -1 and rsfec_cell is null.
int32_t HSSI_ERROR_MESSAGE_CHECKER::get_rsfec_index(const FPP_CELL* cell, FPP_CELL*& rsfec_cell) const {
    rsfec_cell = nullptr;
    const FPP_CELL* xcvr = hssi_find_descendant_cell_of_type(cell, "HSSI_XCVR", true);
    if (xcvr == nullptr) return -1;
    for (const FPP_LINK* link : xcvr->links()) {
        if (link->dst() != xcvr || link->src() == nullptr || link->src()->type() != m_types.HSSI_RSFEC) continue;
        // A port without a number in its brackets names no RS-FEC output: the link does not count.
        const std::optional<int32_t> output = hssi_number_after(link->src_port().cname(), "O_FEC_TX_CLK[");
        if (!output) continue;
        rsfec_cell = link->src();
        return *output;
    }
    return -1;
}

// Tries four routes in turn: the enclosing MHIP cluster, direct links, the fan-in of the
// transceiver, and last the fan-in of the RX channel adapter. As with the hard IP, the cluster
// route can return true with a null core_cell.
bool HSSI_ERROR_MESSAGE_CHECKER::find_mhip_core_cell(const FPP_CELL* cell, FPP_CELL*& core_cell) const {
    core_cell = nullptr;
    if (cell == nullptr) return false;
    if (const FPP_CELL* cluster = cell->ancestor(m_types.HSSI_MHIP_CLUSTER)) {
        core_cell = first_non_channel_child(cluster, m_types.HSSI_TX_CHANNEL_CLUSTER, m_types.HSSI_RX_CHANNEL_CLUSTER);
        return true;
    }
    for (const FPP_CELL* descendant : cell->get_descendants(FPP_NULL)) {
        for (const FPP_LINK* link : descendant->links()) {
            // Takes whichever end is not the descendant, so links in both directions count here,
            // unlike in find_hip_cell.
            FPP_CELL* far_end = link->src() == descendant ? link->dst() : link->src();
            if (far_end == nullptr || far_end == cell || far_end->type() != m_types.HSSI_MHIP_CLUSTER) continue;
            core_cell = far_end;
            return true;
        }
    }
    std::vector<FPP_CELL*> cores;
    hssi_collect_fanin_cells_of_type(cores, hssi_find_descendant_cell_of_type(cell, "HSSI_XCVR", true),
                                     "HSSI_MHIP_CORE", "MHIP_CLK_DIV2");
    // The adapter's clock input is consulted only when the transceiver's leads to no core, so the
    // transceiver's answer has priority.
    if (cores.empty()) {
        hssi_collect_fanin_cells_of_type(cores, hssi_find_descendant_cell_of_type(cell, "HSSI_M3AIBADAPT_RXCHNL", true),
                                         "HSSI_MHIP_CORE", "I_RX_MHIP_CLK");
        if (cores.empty()) return false;
        hssi_debug_trace("%s", " at HSSI_M3AIBADAPT_RXCHNL find MHIP_CORE ");
    }
    core_cell = cores.front();
    return true;
}
