// Builds a small atom netlist in a few readable lines:
//
//     CDB_NETLIST_BUILDER b;
//     CDB_ATOM_NODE* pll = b.atom("pll0", 3492).type(161).out(16747);
//     CDB_ATOM_NODE* rx = b.atom("rx0", 3457).in(17117).modifiable(false);
//     b.connect(pll, 16747, rx, 17117);
//     CDB_NETLIST_BUILDER ip = b.blackbox("ip0");          // atoms inside a child netlist
//     CDB_ATOM_NODE* te = ip.atom("te0", 3537).string_param(CGA_STRING_TE_TEST_ATOM_IP_TYPE, "IO_PAD");
//
// Terminals named in connect are created when missing.
#pragma once

#include "platform/cdb/cdb_atom_netlist.h"

#include <memory>
#include <string>

class CDB_ATOM_BUILD {
public:
    explicit CDB_ATOM_BUILD(CDB_ATOM_NODE* node) : m_node(node) {}

    CDB_ATOM_BUILD& out(uint32_t port_type, uint16_t index = 0);
    CDB_ATOM_BUILD& in(uint32_t port_type, uint16_t index = 0);
    // Family atom type; basic_type sets it through cdb_get_atom_type (the identity here).
    CDB_ATOM_BUILD& type(uint32_t atom_type);
    CDB_ATOM_BUILD& basic_type(uint16_t basic_type);
    CDB_ATOM_BUILD& type_name(std::string debug_string);
    CDB_ATOM_BUILD& modifiable(bool modifiable);
    CDB_ATOM_BUILD& location(int location);
    CDB_ATOM_BUILD& string_param(uint32_t id, std::string value);
    CDB_ATOM_BUILD& enum_param(uint32_t id, int value);
    CDB_ATOM_BUILD& int_param(uint32_t id, long long value);
    CDB_ATOM_BUILD& bool_param(uint32_t id, bool value);
    CDB_ATOM_BUILD& time_param(uint32_t id, const BIG_TIME& value);
    CDB_ATOM_BUILD& bit_vector_param(uint32_t id, const VTL_BIT_VECTOR& value);

    CDB_ATOM_NODE* node() const { return m_node; }
    operator CDB_ATOM_NODE*() const { return m_node; }

private:
    CDB_ATOM_NODE* m_node;
};

class CDB_NETLIST_BUILDER {
public:
    // Builds into a netlist of its own (the top level, named "top").
    CDB_NETLIST_BUILDER();
    // Builds into an existing netlist (not owned).
    explicit CDB_NETLIST_BUILDER(CDB_ATOM_NETLIST& netlist);

    CDB_ATOM_NETLIST& netlist() const { return *m_netlist; }

    CDB_ATOM_BUILD atom(const std::string& name, uint16_t element, uint32_t atom_type = 0);
    // Continues building an existing atom.
    static CDB_ATOM_BUILD edit(CDB_ATOM_NODE* node) { return CDB_ATOM_BUILD(node); }
    // A blackbox atom at this level; the returned builder adds atoms to its child netlist.
    CDB_NETLIST_BUILDER blackbox(const std::string& name);

    // Connects an output bit of `src` to an input bit of `dst`; returns the input terminal.
    static CDB_ATOM_ITERM* connect(CDB_ATOM_NODE* src, uint32_t oport, CDB_ATOM_NODE* dst, uint32_t iport);
    static CDB_ATOM_ITERM* connect(CDB_ATOM_NODE* src, uint32_t oport, uint16_t oindex, CDB_ATOM_NODE* dst,
                                   uint32_t iport, uint16_t iindex);

private:
    std::shared_ptr<CDB_ATOM_NETLIST> m_owned;
    CDB_ATOM_NETLIST* m_netlist;
};
