/*
 * Decides from the input terms of an interface's atom whether the design drives it, for one cell
 * or for a set of them.
 */
#include "checker/hssi_ksmm_interface.h"

#include "checker/hssi_placed_queries.h"
#include "device_model/hssi_device_vocabulary.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/fpp/fpp_cell.h"

namespace {

constexpr DB_INPUT_PORT_TYPE KSMM_PORTS[] = {HSSI_IPORT_KSMM_IF, HSSI_IPORT_KSMM_WRITE};
constexpr uint32_t TIED_OFF_FLAGS = 0x40 | 0x20;

// Having no source is not enough: with only one of the two flags set, the term still counts as
// wired.
bool is_tied_off(const CDB_ATOM_ITERM* term) {
    return term->get_source() == nullptr && (term->get_flags() & TIED_OFF_FLAGS) == TIED_OFF_FLAGS;
}

}  // namespace

bool HSSI_CELL_ID_LESS::operator()(const FPP_CELL* a, const FPP_CELL* b) const { return a->id() < b->id(); }

bool hssi_ksmm_interface_connected(const FPP_CELL* interface_cell) {
    const CDB_ATOM_NODE* atom = hssi_atom_of_cell(interface_cell);
    if (atom == nullptr) return false;
    for (DB_INPUT_PORT_TYPE port : KSMM_PORTS) {
        const CDB_ATOM_ITERM* term = atom->get_input_term_by_type(port);
        if (term == nullptr || is_tied_off(term)) return false;
    }
    return true;
}

bool hssi_any_ksmm_interface_connected(const HSSI_KSMM_INTERFACE_SET& interfaces) {
    bool connected = false;
    // The call stands left of the or, so every interface is evaluated even after a hit. An empty
    // set gives false.
    for (const FPP_CELL* interface_cell : interfaces)
        connected = hssi_ksmm_interface_connected(interface_cell) || connected;
    return connected;
}
