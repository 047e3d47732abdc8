// Debug dumps of the atoms the work-arounds insert, written to fixed file names in the project
// directory when a developer turns on "hssi_insert_atoms_rarp_atom_dump",
// "hssi_unused_rx_clock_workaround_atom_dump" or "hssi_unused_rxtx_clock_workaround_atom_dump".
#pragma once

#include <vector>

class CDB_ATOM_NODE;

// Writes the atoms, in order, to the file of that name in the project directory, replacing it.
void hssi_dump_atoms_to_project_file(const char* file_name, const std::vector<CDB_ATOM_NODE*>& atoms);

// After the features' parameter solve. With `tx_bufs` the atoms are TX buffers, of either
// work-around; otherwise CDR PLLs of the RARP (`rarp`) or the unused RX clock work-around.
void hssi_dump_workaround_atoms(const std::vector<CDB_ATOM_NODE*>& atoms, bool rarp, bool tx_bufs);
void hssi_dump_workaround_cdr_plls_after_solver(const std::vector<CDB_ATOM_NODE*>& plls, bool rarp);
