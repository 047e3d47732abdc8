/*
 * Follows a route of port steps outward from one atom. Each step replaces the set of atoms reached
 * with those one connection further, either the matching loads of an output bit or the matching
 * driver of an input bit. The route is checked before the walk begins, so a refused call leaves
 * the caller's list untouched.
 */
#include "platform/cal/cal_util.h"

#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/dev/dsym.h"

#include <algorithm>

namespace {

// The inequality of the two booleans is an exclusive or: both ports set fails just as neither
// does.
bool names_one_port(const CAL_ATOM_ROUTE_STEP& step) {
    const bool by_input = step.m_iport_type != dsym_get_max_enum<DB_INPUT_PORT_TYPE>();
    const bool by_output = step.m_oport_type != dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>();
    return by_input != by_output;
}

void add_once(std::vector<CDB_ATOM_NODE*>& atoms, CDB_ATOM_NODE* atom) {
    if (std::find(atoms.begin(), atoms.end(), atom) == atoms.end()) atoms.push_back(atom);
}

std::vector<CDB_ATOM_NODE*> take_step(const std::vector<CDB_ATOM_NODE*>& from, const CAL_ATOM_ROUTE_STEP& step) {
    std::vector<CDB_ATOM_NODE*> reached;
    const bool by_output = step.m_oport_type != dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>();
    for (const CDB_ATOM_NODE* atom : from) {
        if (by_output) {
            const CDB_ATOM_OTERM* oterm = atom->get_output_term_by_type(step.m_oport_type, step.m_port_index);
            if (oterm == nullptr) continue;
            // An atom that takes this output on several inputs turns up once per input; add_once
            // keeps it single.
            for (const CDB_ATOM_ITERM* load : oterm->fanout()) {
                if (load->get_atom()->get_atom_type() == step.m_atom_type) add_once(reached, load->get_atom());
            }
        } else {
            const CDB_ATOM_ITERM* iterm = atom->get_input_term_by_type(step.m_iport_type, step.m_port_index);
            if (iterm == nullptr || iterm->get_source() == nullptr) continue;
            CDB_ATOM_NODE* driver = iterm->get_source()->get_atom();
            if (driver->get_atom_type() == step.m_atom_type) add_once(reached, driver);
        }
    }
    return reached;
}

}  // namespace

bool cal_util_get_atom_nodes(const CDB_ATOM_NODE* start, const std::deque<CAL_ATOM_ROUTE_STEP>& steps,
                             std::deque<CAL_ATOM_ROUTE_STEP>::const_iterator first,
                             std::vector<CDB_ATOM_NODE*>& atoms) {
    if (start == nullptr || first < steps.begin() || first > steps.end()) return false;
    if (!std::all_of(first, steps.end(), names_one_port)) return false;
    // With no steps left nothing is appended: the start atom itself is not a result.
    if (first == steps.end()) return true;
    std::vector<CDB_ATOM_NODE*> reached = {const_cast<CDB_ATOM_NODE*>(start)};
    for (auto step = first; step != steps.end() && !reached.empty(); ++step) reached = take_step(reached, *step);
    // Also compares with what the caller's list already held, so one list can collect several
    // walks without repeats.
    for (CDB_ATOM_NODE* atom : reached) add_once(atoms, atom);
    return true;
}
