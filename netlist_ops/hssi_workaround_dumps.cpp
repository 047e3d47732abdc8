/*
 * Writes lists of inserted atoms to text files in the project directory for debugging. The two
 * work-around entry points return early for an empty list or when their options are off. They then
 * choose a title and file name by kind of atom and hand both to a shared helper, which traces the
 * title and calls the plain file writer. No routine reports failure to its caller.
 */
#include "netlist_ops/hssi_workaround_dumps.h"

#include "foundation/hssi_format.h"
#include "netlist_ops/hssi_clock_sources.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_atom_dumper.h"
#include "platform/gen/gen_project_dir.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The RARP option counts only for RARP atoms; for others the option isn't even looked up.
bool rarp_dump_on(bool rarp) { return rarp && cfg_is_on("hssi_insert_atoms_rarp_atom_dump"); }

void dump_after_solver(const char* title, const char* file_name, const std::vector<CDB_ATOM_NODE*>& atoms,
                       const char* line_format) {
    hssi_debug_trace(line_format, title);
    hssi_dump_atoms_to_project_file(file_name, atoms);
}

}  // namespace

void hssi_dump_atoms_to_project_file(const char* file_name, const std::vector<CDB_ATOM_NODE*>& atoms) {
    CUT_ATOM_DUMPER dumper(hssi_chip_db_entry());
    const std::string path = (std::filesystem::path(gen_get_project_dir_path()) / file_name).string();
    // Truncation means that a second dump under the same name in one run replaces the first.
    std::ofstream out(path, std::ios::out | std::ios::trunc);
    // A file that can't be opened costs only the dump: the path is traced and the flow goes on.
    if (!out) {
        hssi_debug_trace("Cannot write the atom dump %s", path.c_str());
        return;
    }
    for (const CDB_ATOM_NODE* atom : atoms) dumper.dump_atom(out, atom);
}

void hssi_dump_workaround_atoms(const std::vector<CDB_ATOM_NODE*>& atoms, bool rarp, bool tx_bufs) {
    if (atoms.empty()) return;
    // One enabled option is enough, whichever kind of atom is passed. With only the RX/TX option
    // on, CDR PLLs are dumped too.
    if (!cfg_is_on("hssi_unused_rx_clock_workaround_atom_dump") &&
        !cfg_is_on("hssi_unused_rxtx_clock_workaround_atom_dump") && !rarp_dump_on(rarp)) {
        return;
    }
    constexpr const char* line = "Dumping details for %s atoms ...";
    // The TX buffers of both work-arounds share the one title and file.
    if (tx_bufs) {
        // `tx_bufs` is tested before `rarp`, so for TX buffers `rarp` matters only in the option
        // check above.
        dump_after_solver("Unused RX/TX Clock Workaround inserted TX BUF",
                          "unused_rxtx_clock_workaround_txbufs.atom_dump_after_branel", atoms, line);
    } else if (rarp) {
        dump_after_solver("RARP Workaround inserted CDR PLL", "rarp_workaround_cdrplls.atom_dump_after_branel", atoms,
                          line);
    } else {
        dump_after_solver("Unused RX Clock Workaround inserted CDR PLL",
                          "unused_rx_clock_workaround_cdrplls.atom_dump_after_branel", atoms, line);
    }
}

void hssi_dump_workaround_cdr_plls_after_solver(const std::vector<CDB_ATOM_NODE*>& plls, bool rarp) {
    if (plls.empty()) return;
    // The RX/TX option isn't consulted here, unlike in hssi_dump_workaround_atoms, though both
    // routines write the same two PLL files.
    if (!cfg_is_on("hssi_unused_rx_clock_workaround_atom_dump") && !rarp_dump_on(rarp)) return;
    constexpr const char* line = "Dumping details for %s inserted CDR PLL atoms ...";
    if (rarp) {
        dump_after_solver("RARP Workaround", "rarp_workaround_cdrplls.atom_dump_after_branel", plls, line);
    } else {
        dump_after_solver("Unused RX Clock Workaround", "unused_rx_clock_workaround_cdrplls.atom_dump_after_branel",
                          plls, line);
    }
}
