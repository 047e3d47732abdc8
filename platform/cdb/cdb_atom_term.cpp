/*
 * Keeps both ends of each connection in step: the output terminal's fan-out list, and the input
 * terminal's source, owning list and position in it. Connecting and tying both start with a
 * disconnect, so a terminal sits in at most one list and is never driven and tied at once. Removal
 * leaves null gaps, which are closed when the list is next read whole.
 */
#include "platform/cdb/cdb_atom_term.h"

#include <algorithm>

uint64_t CDB_ATOM_OTERM::s_entries_touched = 0;

CDB_ATOM_OTERM::CDB_ATOM_OTERM(CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE port_type, uint16_t index)
    : m_atom(atom), m_port_type(port_type), m_index(index) {}

// Both links are cleared so that an input terminal outliving its driver does not reach back into
// the destroyed list when it is later disconnected or destroyed.
CDB_ATOM_OTERM::~CDB_ATOM_OTERM() {
    for (CDB_ATOM_ITERM* iterm : m_fanout) {
        if (iterm == nullptr) continue;
        iterm->m_source = nullptr;
        iterm->m_listed_in = nullptr;
    }
}

bool CDB_ATOM_OTERM::is_used_as(DB_OUTPUT_PORT_TYPE port_type) const {
    return port_type == m_port_type || std::find(m_usages.begin(), m_usages.end(), port_type) != m_usages.end();
}

// Returns the live list, not a copy, so connecting or disconnecting loads while iterating over it
// changes it underneath the caller.
const std::vector<CDB_ATOM_ITERM*>& CDB_ATOM_OTERM::fanout(int) const {
    close_gaps();
    return m_fanout;
}

CDB_ATOM_ITERM* CDB_ATOM_OTERM::begin_iterm_fanout(int traversal) const {
    const std::vector<CDB_ATOM_ITERM*>& list = fanout(traversal);
    return list.empty() ? nullptr : list.front();
}

void CDB_ATOM_OTERM::insert_fanout(CDB_ATOM_ITERM* iterm) {
    if (iterm == nullptr) return;
    // This must come before the position is taken, since the terminal may already be in this very
    // list. Reinserting `a` into [a, b, c] leaves a gap at 0 and puts `a` at position 3.
    iterm->disconnect();
    iterm->m_source = this;
    iterm->m_listed_in = this;
    iterm->m_fanout_position = m_fanout.size();
    m_fanout.push_back(iterm);
}

// Uses the stored position instead of searching, so the terminal must be listed here. From [a, b,
// c], removing b gives [a, null, c] with one gap; removing c then trims both trailing nulls and
// leaves [a] with none.
void CDB_ATOM_OTERM::remove_fanout(const CDB_ATOM_ITERM* iterm) {
    ++s_entries_touched;
    m_fanout[iterm->m_fanout_position] = nullptr;
    ++m_gaps;
    // Gaps at the end go at once: a list emptied from its back has none to close.
    while (!m_fanout.empty() && m_fanout.back() == nullptr) {
        ++s_entries_touched;
        m_fanout.pop_back();
        --m_gaps;
    }
}

// Compacts in place and keeps the order: [a, null, c] becomes [a, c], and c's position drops from
// 2 to 1.
void CDB_ATOM_OTERM::close_gaps() const {
    if (m_gaps == 0) return;
    s_entries_touched += m_fanout.size();
    size_t kept = 0;
    for (CDB_ATOM_ITERM* iterm : m_fanout) {
        if (iterm == nullptr) continue;
        iterm->m_fanout_position = kept;
        m_fanout[kept++] = iterm;
    }
    m_fanout.resize(kept);
    m_gaps = 0;
}

CDB_ATOM_ITERM::CDB_ATOM_ITERM(CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE port_type, uint16_t index)
    : m_atom(atom), m_port_type(port_type), m_index(index) {}

CDB_ATOM_ITERM::~CDB_ATOM_ITERM() { disconnect(); }

bool CDB_ATOM_ITERM::is_used_as(DB_INPUT_PORT_TYPE port_type) const {
    return port_type == m_port_type || std::find(m_usages.begin(), m_usages.end(), port_type) != m_usages.end();
}

bool CDB_ATOM_ITERM::is_connected(bool ignore_constants) const {
    return m_source != nullptr || (!ignore_constants && m_tie != TIE_NONE);
}

// Walks by position and skips gaps without closing them. A disconnected terminal belongs to no
// list and yields null, so a loop that disconnects loads must fetch the next one first.
CDB_ATOM_ITERM* CDB_ATOM_ITERM::get_next_fanout(int) const {
    if (m_listed_in == nullptr) return nullptr;
    const std::vector<CDB_ATOM_ITERM*>& list = m_listed_in->m_fanout;
    for (size_t next = m_fanout_position + 1; next < list.size(); ++next) {
        ++CDB_ATOM_OTERM::s_entries_touched;
        if (list[next] != nullptr) return list[next];
    }
    return nullptr;
}

void CDB_ATOM_ITERM::disconnect() {
    // Tests the list link, not the source, so a terminal marked detached but still listed is taken
    // off as well. Inversion, flags and the global type are left alone.
    if (m_listed_in != nullptr) m_listed_in->remove_fanout(this);
    m_listed_in = nullptr;
    m_source = nullptr;
    m_detached = false;
    m_tie = TIE_NONE;
}

void CDB_ATOM_ITERM::tie_to_gnd() {
    disconnect();
    m_tie = TIE_GND;
}

void CDB_ATOM_ITERM::tie_to_vcc() {
    disconnect();
    m_tie = TIE_VCC;
}

bool cdb_is_connected(const CDB_ATOM_OTERM* oterm, int traversal) {
    return oterm != nullptr && oterm->has_fanout(traversal);
}
