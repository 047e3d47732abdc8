// The merge of atoms into one: what the plug-in uses to join the memory-mapped interfaces of a
// reconfiguration group.
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"

#include <algorithm>

// Checks the whole list before changing anything: `target` must be in it, and each atom must be in
// a netlist and changeable. Then the other atoms' outputs are recreated on `target` under the same
// port type and index, their loads moved there, and the atoms deleted.
bool AMM_ATOM_MOD_UTILITY::merge_atoms(const std::vector<CDB_ATOM_NODE*>& atoms, CDB_ATOM_NODE* target) {
    if (std::find(atoms.begin(), atoms.end(), target) == atoms.end()) return false;
    if (!std::all_of(atoms.begin(), atoms.end(), [this](const CDB_ATOM_NODE* atom) {
            return atom != nullptr && atom->get_parent_netlist() != nullptr && may_change(atom, "merge atom");
        }))
        return false;
    for (CDB_ATOM_NODE* atom : atoms) {
        if (atom == target) continue;
        for (CDB_ATOM_OTERM* oterm : std::vector<CDB_ATOM_OTERM*>(atom->oterms())) {
            CDB_ATOM_OTERM* into = target->add_output_term(oterm->get_port_type(), oterm->get_literal_index());
            move_output_fanouts(oterm, into, 0);
        }
        // Must precede delete_atom, which copies this entry into its change record.
        // move_output_fanouts notes a replacement only when loads moved, so this also covers atoms
        // without loads.
        m_replaced_by[atom] = target->get_string_hpath();
        delete_atom(atom);
    }
    return true;
}
