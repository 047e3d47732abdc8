/*
 * Implements the atom's identity, naming and terminal lookup. Each terminal is held twice, by an
 * owning pointer and by a plain pointer in the list that lookups and iterators walk, and the add
 * methods append to both so the orders match. The add methods search first, so a port type and
 * index pair names at most one terminal per direction.
 */
#include "platform/cdb/cdb_atom_node.h"

#include "platform/cdb/cdb_atom_blackbox.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/dev/dsym.h"

CDB_ATOM_NODE::CDB_ATOM_NODE(CDB_ATOM_NETLIST* parent, uint32_t id, std::string name, CDB_ATOM_TYPE atom_type,
                             DEV_ELEMENT_ENUM element)
    : m_parent(parent), m_id(id), m_name(std::move(name)), m_atom_type(atom_type), m_element(element) {}

// Members go in reverse declaration order, so the output terminals are destroyed before the input
// terminals and clear the links of whatever they still drive.
CDB_ATOM_NODE::~CDB_ATOM_NODE() = default;

CDB_ATOM_BASIC_TYPE CDB_ATOM_NODE::get_basic_atom_type() const { return cdb_get_atom_basic_type(m_atom_type); }

// With a parent path of "a" and the name "b" the result is "a|b". Without a parent, or when its
// path is empty, the bare name is returned with no leading bar.
std::string CDB_ATOM_NODE::get_string_hpath() const {
    const std::string level = m_parent != nullptr ? m_parent->get_hpath() : std::string();
    return level.empty() ? m_name : level + "|" + m_name;
}

// The stand-in's atoms stand for their device element's primitive.
std::string CDB_ATOM_NODE::get_port_name(DB_INPUT_PORT_TYPE port_type) const {
    return dsym_port_name_on_element(m_element, port_type);
}

std::string CDB_ATOM_NODE::get_port_name(DB_OUTPUT_PORT_TYPE port_type) const {
    return dsym_port_name_on_element(m_element, port_type);
}

// A linear scan that needs both the port type and the index to match. It looks at the terminal's
// own port type, not at usages added later, and returns null when nothing matches.
CDB_ATOM_OTERM* CDB_ATOM_NODE::get_output_term_by_type(DB_OUTPUT_PORT_TYPE port_type, uint16_t index) const {
    for (CDB_ATOM_OTERM* oterm : m_oterm_list)
        if (oterm->get_port_type() == port_type && oterm->get_literal_index() == index) return oterm;
    return nullptr;
}

CDB_ATOM_ITERM* CDB_ATOM_NODE::get_input_term_by_type(DB_INPUT_PORT_TYPE port_type, uint16_t index) const {
    for (CDB_ATOM_ITERM* iterm : m_iterm_list)
        if (iterm->get_port_type() == port_type && iterm->get_literal_index() == index) return iterm;
    return nullptr;
}

CDB_ATOM_OTERM* CDB_ATOM_NODE::add_output_term(DB_OUTPUT_PORT_TYPE port_type, uint16_t index) {
    if (CDB_ATOM_OTERM* existing = get_output_term_by_type(port_type, index)) return existing;
    // The terminal lives on the heap, so its address survives growth of either vector. Fan-out
    // lists and callers may therefore keep the pointer for as long as the atom lives.
    m_oterms.push_back(std::make_unique<CDB_ATOM_OTERM>(this, port_type, index));
    m_oterm_list.push_back(m_oterms.back().get());
    return m_oterm_list.back();
}

CDB_ATOM_ITERM* CDB_ATOM_NODE::add_input_term(DB_INPUT_PORT_TYPE port_type, uint16_t index) {
    if (CDB_ATOM_ITERM* existing = get_input_term_by_type(port_type, index)) return existing;
    m_iterms.push_back(std::make_unique<CDB_ATOM_ITERM>(this, port_type, index));
    m_iterm_list.push_back(m_iterms.back().get());
    return m_iterm_list.back();
}

// The family and the flag are ignored and the numeric value carries over unchanged, so
// cdb_get_atom_basic_type gets back the value passed in here.
CDB_ATOM_TYPE cdb_get_atom_type(DEV_FAMILY_ENUM, CDB_ATOM_BASIC_TYPE basic_type, bool) {
    return static_cast<CDB_ATOM_TYPE>(basic_type);
}

CDB_ATOM_BASIC_TYPE cdb_get_atom_basic_type(CDB_ATOM_TYPE atom_type) {
    return static_cast<CDB_ATOM_BASIC_TYPE>(atom_type);
}
