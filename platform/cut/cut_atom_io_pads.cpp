// The pads behind an I/O buffer.
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cut/cut_atom_io.h"

#include <algorithm>
#include <vector>

namespace {

// Keeps first-seen order and drops null atoms, non-pads and repeats, so a pad reached through
// several terminals takes one place and the positions stay meaningful.
void add_pad(std::vector<CDB_ATOM_NODE*>& pads, CDB_ATOM_NODE* atom) {
    if (atom != nullptr && atom->is_io_pad() && std::find(pads.begin(), pads.end(), atom) == pads.end())
        pads.push_back(atom);
}

}  // namespace

CDB_ATOM_NODE* CUT_ATOM_IO::get_pad_from_buffer(const CDB_ATOM_NODE* buffer, bool positive) {
    if (buffer == nullptr) return nullptr;
    std::vector<CDB_ATOM_NODE*> pads;
    for (const CDB_ATOM_ITERM* iterm : buffer->iterms())
        if (iterm->get_source() != nullptr) add_pad(pads, iterm->get_source()->get_atom());
    for (const CDB_ATOM_OTERM* oterm : buffer->oterms())
        for (const CDB_ATOM_ITERM* load : oterm->fanout()) add_pad(pads, load->get_atom());
    // Pads driving the buffer come before pads it drives. With pads {P, N}, positive picks P and
    // negative N; with one pad, the negative request gives null.
    const size_t wanted = positive ? 0 : 1;
    return wanted < pads.size() ? pads[wanted] : nullptr;
}
