// The input buffer behind a pin.
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cut/cut_atom_io.h"

// Walks each output terminal's fan-out in order and returns the first input buffer met; further
// buffers are ignored, and a null pin gives null.
CDB_ATOM_NODE* CUT_ATOM_IO::get_input_buffer(const CDB_ATOM_NODE* pin) {
    if (pin == nullptr) return nullptr;
    for (const CDB_ATOM_OTERM* oterm : pin->oterms()) {
        for (const CDB_ATOM_ITERM* load : oterm->fanout()) {
            if (load->get_atom()->is_io_ibuf()) return load->get_atom();
        }
    }
    return nullptr;
}
