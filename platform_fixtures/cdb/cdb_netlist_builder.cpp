/*
 * Builds atoms, their parameters and their connections through two light handles.
 * CDB_NETLIST_BUILDER creates atoms in one netlist and returns a CDB_ATOM_BUILD for each, whose
 * chained calls write straight to the node, so there is no closing step. Child builders for
 * blackboxes share ownership of the top level with the builder they came from.
 */
#include "platform_fixtures/cdb/cdb_netlist_builder.h"

#include "platform/cdb/cdb_atom_blackbox.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/cdb/cdb_atom_node_testing.h"
#include "platform/cdb/cdb_atom_term_testing.h"

CDB_ATOM_BUILD& CDB_ATOM_BUILD::out(uint32_t port_type, uint16_t index) {
    cdb_atom_node_add_output_term(*m_node, static_cast<DB_OUTPUT_PORT_TYPE>(port_type), index);
    return *this;
}

CDB_ATOM_BUILD& CDB_ATOM_BUILD::in(uint32_t port_type, uint16_t index) {
    cdb_atom_node_add_input_term(*m_node, static_cast<DB_INPUT_PORT_TYPE>(port_type), index);
    return *this;
}

CDB_ATOM_BUILD& CDB_ATOM_BUILD::type(uint32_t atom_type) {
    cdb_atom_node_set_atom_type(*m_node, static_cast<CDB_ATOM_TYPE>(atom_type));
    return *this;
}

CDB_ATOM_BUILD& CDB_ATOM_BUILD::basic_type(uint16_t basic_type) {
    // Writes the same atom type as type() does, so when both are called the later one holds.
    cdb_atom_node_set_atom_type(*m_node, cdb_get_atom_type(static_cast<DEV_FAMILY_ENUM>(0),
                                                           static_cast<CDB_ATOM_BASIC_TYPE>(basic_type), false));
    return *this;
}

CDB_ATOM_BUILD& CDB_ATOM_BUILD::type_name(std::string debug_string) {
    cdb_atom_node_set_atom_type_debug_string(*m_node, std::move(debug_string));
    return *this;
}

CDB_ATOM_BUILD& CDB_ATOM_BUILD::modifiable(bool modifiable) {
    cdb_atom_node_set_modifiable(*m_node, modifiable);
    return *this;
}

CDB_ATOM_BUILD& CDB_ATOM_BUILD::location(int location) {
    cdb_atom_node_set_location(*m_node, location);
    return *this;
}

CDB_ATOM_BUILD& CDB_ATOM_BUILD::string_param(uint32_t id, std::string value) {
    // Each kind of parameter has its own container, so a string and an integer may share an id.
    // Within one kind, a repeated id replaces the earlier value.
    m_node->parameters().strings[id] = std::move(value);
    return *this;
}

CDB_ATOM_BUILD& CDB_ATOM_BUILD::enum_param(uint32_t id, int value) {
    m_node->parameters().enums[id] = value;
    return *this;
}

CDB_ATOM_BUILD& CDB_ATOM_BUILD::int_param(uint32_t id, long long value) {
    m_node->parameters().ints[id] = value;
    return *this;
}

CDB_ATOM_BUILD& CDB_ATOM_BUILD::bool_param(uint32_t id, bool value) {
    m_node->parameters().bools[id] = value;
    return *this;
}

CDB_ATOM_BUILD& CDB_ATOM_BUILD::time_param(uint32_t id, const BIG_TIME& value) {
    m_node->parameters().times[id] = value;
    return *this;
}

CDB_ATOM_BUILD& CDB_ATOM_BUILD::bit_vector_param(uint32_t id, const VTL_BIT_VECTOR& value) {
    m_node->parameters().bit_vectors[id] = value;
    return *this;
}

// m_netlist is initialised from m_owned, which works because the class declares m_owned first;
// swapping the two members would read an unconstructed pointer.
CDB_NETLIST_BUILDER::CDB_NETLIST_BUILDER()
    : m_owned(std::make_shared<CDB_ATOM_NETLIST>("top")), m_netlist(m_owned.get()) {}

// m_owned stays empty, so the caller must keep the netlist alive as long as this builder and its
// children are used.
CDB_NETLIST_BUILDER::CDB_NETLIST_BUILDER(CDB_ATOM_NETLIST& netlist) : m_netlist(&netlist) {}

CDB_ATOM_BUILD CDB_NETLIST_BUILDER::atom(const std::string& name, uint16_t element, uint32_t atom_type) {
    return CDB_ATOM_BUILD(cdb_atom_netlist_create_node(*m_netlist, name, static_cast<CDB_ATOM_TYPE>(atom_type),
                                                       static_cast<DEV_ELEMENT_ENUM>(element)));
}

CDB_NETLIST_BUILDER CDB_NETLIST_BUILDER::blackbox(const std::string& name) {
    // The constructor used here only borrows the child netlist, which is why ownership is passed
    // on separately below.
    CDB_NETLIST_BUILDER child(*cdb_atom_netlist_create_blackbox(*m_netlist, name)->get_child_netlist());
    // Nested blackboxes hand the same pointer down. If this builder itself borrows its netlist,
    // the pointer is empty and the child keeps nothing alive either.
    child.m_owned = m_owned;  // a child builder keeps the top level alive
    return child;
}

CDB_ATOM_ITERM* CDB_NETLIST_BUILDER::connect(CDB_ATOM_NODE* src, uint32_t oport, CDB_ATOM_NODE* dst, uint32_t iport) {
    // Both ends use bit 0 of their port.
    return connect(src, oport, 0, dst, iport, 0);
}

CDB_ATOM_ITERM* CDB_NETLIST_BUILDER::connect(CDB_ATOM_NODE* src, uint32_t oport, uint16_t oindex, CDB_ATOM_NODE* dst,
                                             uint32_t iport, uint16_t iindex) {
    // Tested before any terminal is added, so a call with a missing atom leaves the other one
    // unchanged.
    if (src == nullptr || dst == nullptr) return nullptr;
    CDB_ATOM_OTERM* oterm = cdb_atom_node_add_output_term(*src, static_cast<DB_OUTPUT_PORT_TYPE>(oport), oindex);
    CDB_ATOM_ITERM* iterm = cdb_atom_node_add_input_term(*dst, static_cast<DB_INPUT_PORT_TYPE>(iport), iindex);
    // The link is recorded from the output side, as a fanout of the output terminal. Repeated
    // calls with one output and different inputs make it drive several atoms.
    cdb_atom_oterm_insert_fanout(*oterm, iterm);
    return iterm;
}
