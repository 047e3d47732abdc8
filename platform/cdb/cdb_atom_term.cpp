#include "platform/cdb/cdb_atom_term.h"

#include <algorithm>

namespace {

template <typename T> void erase_value(std::vector<T>& list, T value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

CDB_ATOM_OTERM::CDB_ATOM_OTERM(CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE port_type, uint16_t index)
    : m_atom(atom), m_port_type(port_type), m_index(index) {}

CDB_ATOM_OTERM::~CDB_ATOM_OTERM() {
    for (CDB_ATOM_ITERM* iterm : m_fanout) {
        iterm->m_source = nullptr;
        iterm->m_listed_in = nullptr;
    }
}

bool CDB_ATOM_OTERM::is_used_as(DB_OUTPUT_PORT_TYPE port_type) const {
    return port_type == m_port_type || std::find(m_usages.begin(), m_usages.end(), port_type) != m_usages.end();
}

const std::vector<CDB_ATOM_ITERM*>& CDB_ATOM_OTERM::fanout(int) const { return m_fanout; }

CDB_ATOM_ITERM* CDB_ATOM_OTERM::begin_iterm_fanout(int) const { return m_fanout.empty() ? nullptr : m_fanout.front(); }

void CDB_ATOM_OTERM::insert_fanout(CDB_ATOM_ITERM* iterm) {
    if (iterm == nullptr) return;
    iterm->disconnect();
    iterm->m_source = this;
    iterm->m_listed_in = this;
    m_fanout.push_back(iterm);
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

CDB_ATOM_ITERM* CDB_ATOM_ITERM::get_next_fanout(int) const {
    if (m_listed_in == nullptr) return nullptr;
    const auto& list = m_listed_in->m_fanout;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end() || ++it == list.end()) return nullptr;
    return *it;
}

void CDB_ATOM_ITERM::disconnect() {
    if (m_listed_in != nullptr) erase_value(m_listed_in->m_fanout, this);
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
