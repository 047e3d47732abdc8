/*
 * Appends valid registrations to process-wide lists and turns down null arguments with false.
 * Entries are neither merged nor removed here, so registering the same object twice leaves two
 * entries. The lists hold bare pointers and own nothing.
 */
#include "platform/p2x/p2x.h"
#include "platform/p2x/p2x_testing.h"

namespace {

std::vector<P2X::CELL_PORT>& cell_port_list() {
    static std::vector<P2X::CELL_PORT> list;
    return list;
}

std::vector<FPP_RR_NODE*>& rr_node_list() {
    static std::vector<FPP_RR_NODE*> list;
    return list;
}

bool& rr_nodes_refused() {
    static bool refused = false;
    return refused;
}

}  // namespace

bool P2X::register_cell_port(FPP_CELL* cell, const CDB_ATOM_OTERM* oterm, LINK_TYPE link_type) {
    if (cell == nullptr || oterm == nullptr) return false;
    // The iterm slot stays null, which is how a reader tells an output-term entry from the other
    // overload's.
    cell_port_list().push_back(CELL_PORT{cell, oterm, nullptr, link_type});
    return true;
}

bool P2X::register_cell_port(FPP_CELL* cell, const CDB_ATOM_ITERM* iterm, LINK_TYPE link_type) {
    if (cell == nullptr || iterm == nullptr) return false;
    cell_port_list().push_back(CELL_PORT{cell, nullptr, iterm, link_type});
    return true;
}

bool P2X::register_rr_node(FPP_RR_NODE* rr_node) {
    // While refusal is switched on, valid nodes are turned down too; nodes already listed stay.
    if (rr_node == nullptr || rr_nodes_refused()) return false;
    rr_node_list().push_back(rr_node);
    return true;
}

// The read-backs (p2x_testing.h) stay beside the lists.
const std::vector<P2X::CELL_PORT>& p2x_cell_ports() { return cell_port_list(); }
const std::vector<FPP_RR_NODE*>& p2x_rr_nodes() { return rr_node_list(); }
void p2x_refuse_rr_nodes(bool refuse) { rr_nodes_refused() = refuse; }
