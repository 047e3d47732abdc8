// One atom in detail: a block of lines that begins with the atom's full name, so that a developer can
// compare the atoms a run inserted with the atoms the design brought.
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cut/cut_atom_dumper.h"

#include <ostream>

namespace {

// Writes one line per value, grouped by kind, with the numeric id as the only label. Since an id
// may occur under several kinds, the leading word is needed to tell such lines apart.
void dump_parameters(std::ostream& out, const CDB_ATOM_PARAMETERS& parameters) {
    for (const auto& [id, value] : parameters.enums) out << "  enum " << id << " = " << value << "\n";
    for (const auto& [id, value] : parameters.ints) out << "  int " << id << " = " << value << "\n";
    // The conditional yields an int, so the line shows 1 or 0 even on a stream set to boolalpha.
    for (const auto& [id, value] : parameters.bools) out << "  bool " << id << " = " << (value ? 1 : 0) << "\n";
    for (const auto& [id, value] : parameters.bit_vectors) out << "  bits " << id << " = " << value.to_text() << "\n";
    // Each time is printed in the unit it carries, so two lines may differ in unit.
    for (const auto& [id, value] : parameters.times)
        out << "  time " << id << " = " << value.to_string(value.get_unit(), 6) << "\n";
    // The quotes make an empty value and blanks at either end visible.
    for (const auto& [id, value] : parameters.strings) out << "  string " << id << " = \"" << value << "\"\n";
}

// Writes one input and what feeds it: an undriven input of port type 3, index 0, tied to ground
// gives "in 3[0] <- GND".
void dump_input(std::ostream& out, const CDB_ATOM_ITERM* iterm) {
    out << "  in " << static_cast<uint32_t>(iterm->get_port_type()) << "[" << iterm->get_literal_index() << "] <- ";
    // A real source comes first; the constants are asked about only when there is none, and "open"
    // is what remains.
    if (const CDB_ATOM_OTERM* source = iterm->get_source()) {
        out << source->get_atom()->get_string_hpath() << " " << static_cast<uint32_t>(source->get_port_type()) << "["
            << source->get_literal_index() << "]";
    } else if (iterm->is_gnd()) {
        out << "GND";
    } else if (iterm->is_vcc()) {
        out << "VCC";
    } else {
        out << "open";
    }
    out << "\n";
}

}  // namespace

bool CUT_ATOM_DUMPER::dump_atom(std::ostream& out, const CDB_ATOM_NODE* atom) {
    // Tested before anything is written, so a null atom leaves the stream untouched.
    if (atom == nullptr) return false;
    out << "atom " << atom->get_string_hpath() << "\n";
    out << "  id " << atom->get_id() << " type " << static_cast<int>(atom->get_atom_type()) << " basic "
        << static_cast<int>(atom->get_basic_atom_type()) << " element " << static_cast<int>(atom->get_element_enum())
        << "\n";
    out << "  location " << static_cast<int>(atom->get_location_element()) << " " << atom->get_location_index() << "\n";
    dump_parameters(out, atom->parameters());
    for (const CDB_ATOM_ITERM* iterm : atom->iterms()) dump_input(out, iterm);
    // An output shows only its number of loads; the connections themselves can be read from the
    // input lines of the atoms it drives.
    for (const CDB_ATOM_OTERM* oterm : atom->oterms()) {
        out << "  out " << static_cast<uint32_t>(oterm->get_port_type()) << "[" << oterm->get_literal_index() << "] -> "
            << oterm->fanout().size() << " loads\n";
    }
    // A stream's failure state persists, so this one test covers all the writes above. A stream
    // that had already failed on entry gives false too.
    return static_cast<bool>(out);
}
