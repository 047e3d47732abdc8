/*
 * Lets free functions wire terminals from outside the two terminal classes, through one struct
 * that both name as a friend. Connections and ties go through the classes' own private methods,
 * which keep the fan-out lists consistent, while usages, inversion and flags are written straight
 * into the members.
 */
#include "platform/cdb/cdb_atom_term_testing.h"

struct CDB_ATOM_TERM_TESTING {
    static auto& usages(CDB_ATOM_OTERM& oterm) { return oterm.m_usages; }
    static auto& usages(CDB_ATOM_ITERM& iterm) { return iterm.m_usages; }
    static auto& inverted(CDB_ATOM_ITERM& iterm) { return iterm.m_inverted; }
    static auto& flags(CDB_ATOM_ITERM& iterm) { return iterm.m_flags; }
    static void tie(CDB_ATOM_ITERM& iterm, bool vcc) {
        if (vcc) {
            iterm.tie_to_vcc();
        } else {
            iterm.tie_to_gnd();
        }
    }
    static void connect(CDB_ATOM_OTERM& oterm, CDB_ATOM_ITERM& iterm) { oterm.insert_fanout(&iterm); }
    static uint64_t entries_touched() { return CDB_ATOM_OTERM::s_entries_touched; }
    // Leaves the list link and position untouched, so fan-out walks still meet the terminal
    // although get_source returns null. A later connect or tie disconnects it first, which takes
    // it off the list and clears the mark.
    static void mark_detached_without_source(CDB_ATOM_ITERM& iterm) {
        iterm.m_source = nullptr;
        iterm.m_detached = true;
    }
};

namespace {
using ACCESS = CDB_ATOM_TERM_TESTING;
}

void cdb_atom_oterm_add_usage(CDB_ATOM_OTERM& oterm, DB_OUTPUT_PORT_TYPE port_type) {
    // The check also covers the terminal's own port type, so the usage list holds neither that
    // type nor duplicates.
    if (!oterm.is_used_as(port_type)) ACCESS::usages(oterm).push_back(port_type);
}

void cdb_atom_oterm_insert_fanout(CDB_ATOM_OTERM& oterm, CDB_ATOM_ITERM* iterm) {
    if (iterm != nullptr) ACCESS::connect(oterm, *iterm);
}

void cdb_atom_iterm_add_usage(CDB_ATOM_ITERM& iterm, DB_INPUT_PORT_TYPE port_type) {
    if (!iterm.is_used_as(port_type)) ACCESS::usages(iterm).push_back(port_type);
}

void cdb_atom_iterm_tie_to_gnd(CDB_ATOM_ITERM& iterm) { ACCESS::tie(iterm, false); }

void cdb_atom_iterm_tie_to_vcc(CDB_ATOM_ITERM& iterm) { ACCESS::tie(iterm, true); }

void cdb_atom_iterm_set_inverted(CDB_ATOM_ITERM& iterm, bool inverted) { ACCESS::inverted(iterm) = inverted; }

void cdb_atom_iterm_mark_detached_without_source(CDB_ATOM_ITERM& iterm) { ACCESS::mark_detached_without_source(iterm); }

void cdb_atom_iterm_set_flags(CDB_ATOM_ITERM& iterm, uint32_t flags) { ACCESS::flags(iterm) = flags; }

// The count is shared by all output terminals and keeps growing, so the cost of one operation is
// the difference between two readings.
uint64_t cdb_atom_fanout_entries_touched() { return ACCESS::entries_touched(); }
