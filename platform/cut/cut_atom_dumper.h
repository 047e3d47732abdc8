// Writes the atom netlist of a chip-database entry to a text file, one atom per line, or one atom
// in detail (identity, location, parameters, terminals) to a stream.
#pragma once

#include <iosfwd>
#include <string>

class CDB_ATOM_NODE;
class CDB_CHIP_DB_ENTRY;

class CUT_ATOM_DUMPER {
public:
    explicit CUT_ATOM_DUMPER(CDB_CHIP_DB_ENTRY* entry) : m_entry(entry) {}
    // The two flags are the suite's dump options; recorded only. False when the file cannot be written.
    bool dump_current_atom_netlist(const std::string& path, bool with_parameters, bool with_hierarchy);
    // False for a null atom or a stream that cannot be written.
    bool dump_atom(std::ostream& out, const CDB_ATOM_NODE* atom);

private:
    CDB_CHIP_DB_ENTRY* m_entry;
};
