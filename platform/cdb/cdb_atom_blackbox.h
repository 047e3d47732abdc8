// A blackbox atom: an atom that stands for a child netlist (an IP partition, a hierarchy
// level kept whole). Traversal mode 1 of the node list walks into its child netlist.
//
// A blackbox may declare ports. Inside, a port atom stands for each (basic type 1 with output 3 for
// an input port, basic type 2 with input 3 for an output port), named like the port; outside, the
// blackbox has a terminal of port type 3 whose index is the port's position among its inputs (or
// its outputs). cdb_hier.h crosses between the two; cdb_atom_blackbox_testing.h declares ports.
#pragma once

#include "platform/cdb/cdb_atom_node.h"

#include <deque>
#include <memory>
#include <string>

// The port type of a port atom's terminal and of the blackbox's outer terminals.
inline constexpr uint32_t CDB_PORT_ATOM_PORT_TYPE = 3;

class CDB_ATOM_BLACKBOX_PORT {
public:
    CDB_ATOM_BLACKBOX_PORT(std::string name, bool input, CDB_ATOM_NODE* port_atom, CDB_ATOM_ITERM* outer_iterm,
                           CDB_ATOM_OTERM* outer_oterm)
        : m_name(std::move(name)), m_input(input), m_port_atom(port_atom), m_outer_iterm(outer_iterm),
          m_outer_oterm(outer_oterm) {}

    const std::string& get_name() const { return m_name; }
    bool is_input() const { return m_input; }
    CDB_ATOM_NODE* get_port_atom() const { return m_port_atom; }
    // The blackbox's own terminal: an input terminal for an input port, an output terminal otherwise.
    CDB_ATOM_ITERM* get_outer_iterm() const { return m_outer_iterm; }
    CDB_ATOM_OTERM* get_outer_oterm() const { return m_outer_oterm; }

private:
    std::string m_name;
    bool m_input;
    CDB_ATOM_NODE* m_port_atom;
    CDB_ATOM_ITERM* m_outer_iterm;
    CDB_ATOM_OTERM* m_outer_oterm;
};

class CDB_ATOM_BLACKBOX : public CDB_ATOM_NODE {
public:
    CDB_ATOM_BLACKBOX(CDB_ATOM_NETLIST* parent, uint32_t id, std::string name);
    ~CDB_ATOM_BLACKBOX() override;

    bool is_blackbox() const override { return true; }
    CDB_ATOM_NETLIST* get_child_netlist() const { return m_child.get(); }

    // The port of that name; null when none.
    const CDB_ATOM_BLACKBOX_PORT* get_port_by_name(const std::string& name) const;
    const std::deque<CDB_ATOM_BLACKBOX_PORT>& ports() const { return m_ports; }

private:
    friend struct CDB_ATOM_BLACKBOX_TESTING;  // its ports (cdb_atom_blackbox_testing.h)
    std::unique_ptr<CDB_ATOM_NETLIST> m_child;
    std::deque<CDB_ATOM_BLACKBOX_PORT> m_ports;  // references stay valid as ports are added
};
