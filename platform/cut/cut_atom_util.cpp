/*
 * Finds the atom across a connection by stepping from an atom to a terminal, then over the source
 * or the fan-out to the atom at the other end. The first three look-ups start at one bit (port
 * type and index) and apply a filter; the next two scan all terminals of the atom and match port
 * type and element instead. They return null when a step leads nowhere. The last two functions
 * decide periphery placement, one for an atom and one for a whole netlist.
 */
#include "platform/cut/cut_atom_util.h"

#include "platform/cdb/cdb_atom_netlist.h"

#include "platform/hinf/hinf_device_data.h"

namespace {

bool accepted(const CDB_ATOM_NODE* atom, const CUT_ATOM_FILTER& filter) {
    // Null is rejected before the filter sees it, and an empty filter is tested before the call
    // because calling an empty std::function throws.
    return atom != nullptr && (!filter || filter(atom));
}

}  // namespace

// An input bit has one source, so a driver the filter refuses gives null and no other is tried.
// The unnamed flag and traversal arguments have no effect.
CDB_ATOM_NODE* CUT_ATOM_UTIL::get_atom_via_atom_iterm(const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE iport,
                                                      uint16_t index, bool, const CUT_ATOM_FILTER& filter, int) {
    if (atom == nullptr) return nullptr;
    const CDB_ATOM_ITERM* iterm = atom->get_input_term_by_type(iport, index);
    if (iterm == nullptr || iterm->get_source() == nullptr) return nullptr;
    CDB_ATOM_NODE* driver = iterm->get_source()->get_atom();
    return accepted(driver, filter) ? driver : nullptr;
}

CDB_ATOM_NODE* CUT_ATOM_UTIL::get_atom_via_atom_iterm_oterm(const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE iport,
                                                            DB_OUTPUT_PORT_TYPE oport, uint16_t index, bool,
                                                            const CUT_ATOM_FILTER& filter, int) {
    if (atom == nullptr) return nullptr;
    const CDB_ATOM_ITERM* iterm = atom->get_input_term_by_type(iport, index);
    // The port check is made on the source terminal, before the filter sees its atom.
    if (iterm == nullptr || iterm->get_source() == nullptr || !iterm->get_source()->is_used_as(oport)) return nullptr;
    CDB_ATOM_NODE* driver = iterm->get_source()->get_atom();
    return accepted(driver, filter) ? driver : nullptr;
}

CDB_ATOM_NODE* CUT_ATOM_UTIL::get_atom_via_atom_oterm(const CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE oport,
                                                      uint16_t index, const CUT_ATOM_FILTER& filter, int traversal) {
    if (atom == nullptr) return nullptr;
    const CDB_ATOM_OTERM* oterm = atom->get_output_term_by_type(oport, index);
    if (oterm == nullptr) return nullptr;
    // The filter is tried on each load in turn, so a refused load does not end the search as a
    // refused driver does above.
    for (const CDB_ATOM_ITERM* iterm : oterm->fanout(traversal))
        if (accepted(iterm->get_atom(), filter)) return iterm->get_atom();
    return nullptr;
}

CDB_ATOM_NODE* CUT_ATOM_UTIL::get_atom_via_driver_atom_iterm(const CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE oport,
                                                             DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE iport,
                                                             int traversal) {
    if (atom == nullptr) return nullptr;
    for (const CDB_ATOM_OTERM* oterm : atom->oterms()) {
        if (oterm->get_port_type() != oport) continue;
        for (const CDB_ATOM_ITERM* iterm : oterm->fanout(traversal)) {
            CDB_ATOM_NODE* load = iterm->get_atom();
            // Element and input port must match on the same connection: a load of the right
            // element reached at another port is passed over, and the search goes on.
            if (load != nullptr && load->get_element_enum() == element && iterm->get_port_type() == iport) return load;
        }
    }
    return nullptr;
}

CDB_ATOM_NODE* CUT_ATOM_UTIL::get_atom_via_driver_atom_oterm(const CDB_ATOM_NODE* atom, DEV_ELEMENT_ENUM element,
                                                             DB_OUTPUT_PORT_TYPE oport, int /*traversal*/) {
    if (atom == nullptr) return nullptr;
    for (const CDB_ATOM_ITERM* iterm : atom->iterms()) {
        const CDB_ATOM_OTERM* source = iterm->get_source();
        // Unconnected inputs are skipped here, before the source is read.
        if (source == nullptr || source->get_port_type() != oport) continue;
        CDB_ATOM_NODE* driver = source->get_atom();
        if (driver != nullptr && driver->get_element_enum() == element) return driver;
    }
    return nullptr;
}

bool CUT_ATOM_UTIL::design_has_hssi_or_IOs_that_require_calibration(const CDB_ATOM_NETLIST* netlist) {
    if (netlist == nullptr) return false;
    // Stops at the first periphery atom; an empty netlist gives false.
    for (const CDB_ATOM_NODE* atom : netlist->nodes(CDB_TRAVERSAL_HIERARCHY))
        if (must_be_in_periphery(atom)) return true;
    return false;
}

bool CUT_ATOM_UTIL::must_be_in_periphery(const CDB_ATOM_NODE* atom) {
    // The null test must stay first, as the other tests read the atom. An invalid element is ruled
    // out explicitly, since it would otherwise count as periphery if the core-fabric look-up did
    // not list it.
    return atom != nullptr && !atom->is_blackbox() && atom->get_element_enum() != DEV_ELEMENT_INVALID &&
           !hinf_is_core_fabric_element(atom->get_element_enum());
}
