/*
 * Writes a header and then one line per atom, in hierarchy traversal order, with its id, instance
 * name and element number.
 */
#include "platform/cut/cut_atom_dumper.h"

#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/gen/gen_db_dir_testing.h"

#include <fstream>

bool CUT_ATOM_DUMPER::dump_current_atom_netlist(const std::string& path, bool with_parameters, bool with_hierarchy) {
    std::ofstream out;
    if (!gen_open_dump(out, path)) return false;
    // The two flags change only this header, not the atom lines.
    out << "# atom netlist" << (with_parameters ? " parameters" : "") << (with_hierarchy ? " hierarchy" : "") << "\n";
    CDB_ATOM_NETLIST* netlist = m_entry != nullptr ? m_entry->get_atom_netlist() : nullptr;
    // Without an entry or a netlist the file holds the header alone, which is not treated as a
    // failure.
    if (netlist != nullptr)
        for (const CDB_ATOM_NODE* atom : netlist->nodes(CDB_TRAVERSAL_HIERARCHY))
            out << atom->get_id() << " " << atom->get_instance_name() << " "
                << static_cast<int>(atom->get_element_enum()) << "\n";
    return gen_close_dump(out, path);
}
