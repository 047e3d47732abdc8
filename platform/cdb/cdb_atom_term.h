// Terminals of an atom: output terminals (CDB_ATOM_OTERM) drive the input terminals
// (CDB_ATOM_ITERM) of their fan-out. A terminal is one bit of a port: a port type and a
// literal index.
//
// Traversal modes are accepted as the suite has them. The stand-in's connections already go
// atom to atom through blackbox boundaries, so every mode sees the same fan-out. Connections,
// ties and usages are made through cdb_atom_term_testing.h.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/vsym/vsym.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CDB_ATOM_NODE;
class CDB_ATOM_ITERM;

class CDB_ATOM_OTERM {
public:
    CDB_ATOM_OTERM(CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE port_type, uint16_t index);
    CDB_ATOM_OTERM(const CDB_ATOM_OTERM&) = delete;
    CDB_ATOM_OTERM& operator=(const CDB_ATOM_OTERM&) = delete;
    ~CDB_ATOM_OTERM();

    CDB_ATOM_NODE* get_atom() const { return m_atom; }
    DB_OUTPUT_PORT_TYPE get_port_type() const { return m_port_type; }
    uint16_t get_literal_index() const { return m_index; }
    // The interned name of its port type (output port-type namespace).
    VSYM_SCOPED_SYMBOL get_port_symbol() const;

    // Used as its own port type and as every type added with cdb_atom_oterm_add_usage.
    bool is_used_as(DB_OUTPUT_PORT_TYPE port_type) const;
    // One port type the terminal is used as: its own, which every terminal is used as.
    DB_OUTPUT_PORT_TYPE get_any_usage_as() const { return m_port_type; }

    // The input terminals it drives, in connection order.
    const std::vector<CDB_ATOM_ITERM*>& fanout(int traversal = 1) const;
    bool has_fanout(int /*traversal*/ = 1) const { return m_fanout.size() > m_gaps; }
    // The first fan-out terminal (null when none); step on with CDB_ATOM_ITERM::get_next_fanout.
    CDB_ATOM_ITERM* begin_iterm_fanout(int traversal) const;

private:
    friend class CDB_ATOM_ITERM;
    friend struct CDB_ATOM_TERM_TESTING;  // connections and usages (cdb_atom_term_testing.h)
    friend class AMM_ATOM_MOD_UTILITY;    // the flow's editing service
    // Connects `iterm` (disconnecting it from an earlier source or tie first); null does nothing.
    void insert_fanout(CDB_ATOM_ITERM* iterm);
    // Takes a listed terminal off the list, leaving a gap where it stood.
    void remove_fanout(const CDB_ATOM_ITERM* iterm);
    // Closes the list's gaps, renumbering the terminals after them.
    void close_gaps() const;

    CDB_ATOM_NODE* m_atom;
    DB_OUTPUT_PORT_TYPE m_port_type;
    uint16_t m_index;
    std::vector<DB_OUTPUT_PORT_TYPE> m_usages;
    // A core atom may drive 10^5 loads. A load that leaves is nulled where it stands instead of erased, so
    // that taking every load off costs what connecting them did, in any order; the gaps close when the
    // list is next read whole. Positions stay valid across gaps, so a walk steps over them.
    mutable std::vector<CDB_ATOM_ITERM*> m_fanout;
    mutable size_t m_gaps = 0;
    // Entries moved or passed over by the edits and walks of every list (cdb_atom_term_testing.h).
    static uint64_t s_entries_touched;
};

class CDB_ATOM_ITERM {
public:
    CDB_ATOM_ITERM(CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE port_type, uint16_t index);
    CDB_ATOM_ITERM(const CDB_ATOM_ITERM&) = delete;
    CDB_ATOM_ITERM& operator=(const CDB_ATOM_ITERM&) = delete;
    ~CDB_ATOM_ITERM();

    CDB_ATOM_NODE* get_atom() const { return m_atom; }
    DB_INPUT_PORT_TYPE get_port_type() const { return m_port_type; }
    uint16_t get_literal_index() const { return m_index; }

    bool is_used_as(DB_INPUT_PORT_TYPE port_type) const;

    // The output terminal that drives it; null when none.
    CDB_ATOM_OTERM* get_source() const { return m_source; }
    // Driven by an output terminal or tied to ground or VCC; with `ignore_constants` only a driving
    // output terminal counts.
    bool is_connected(bool ignore_constants) const;
    bool is_gnd() const { return m_tie == TIE_GND; }
    bool is_vcc() const { return m_tie == TIE_VCC; }
    // The term inverts what drives it.
    bool is_inverted() const { return m_inverted; }
    void clear_invert() { m_inverted = false; }
    // The terminal's flag word as the netlist keeps it; the bits 0x20 and 0x40 together mark a terminal
    // that the user's netlist ties off.
    uint32_t get_flags() const { return m_flags; }
    // Reads constant 0: tied to ground, or tied to VCC and inverted.
    bool is_logical_gnd() const { return (m_tie == TIE_GND && !m_inverted) || (m_tie == TIE_VCC && m_inverted); }
    // Reads constant 1: tied to VCC, or tied to ground and inverted.
    bool is_logical_vcc() const { return (m_tie == TIE_VCC && !m_inverted) || (m_tie == TIE_GND && m_inverted); }
    // The global (clock network) type the fitter gave the term; 0 for none.
    int get_global() const { return m_global; }
    void set_global(int global_type) { m_global = global_type; }

    // The next terminal in the fan-out list it belongs to (null at the end).
    CDB_ATOM_ITERM* get_next_fanout(int traversal) const;

    // A terminal the netlist has detached while its former source still lists it: flagged
    // detached and without a source link.
    bool is_detached_without_source() const { return m_detached && m_source == nullptr; }

private:
    friend class CDB_ATOM_OTERM;
    friend struct CDB_ATOM_TERM_TESTING;  // connections, ties and usages (cdb_atom_term_testing.h)
    friend class AMM_ATOM_MOD_UTILITY;    // the flow's editing service
    enum TIE { TIE_NONE, TIE_GND, TIE_VCC };
    // Unhooks the term from its source and from any tie.
    void disconnect();
    // Ties the term to a constant (disconnecting it first).
    void tie_to_gnd();
    void tie_to_vcc();

    CDB_ATOM_NODE* m_atom;
    DB_INPUT_PORT_TYPE m_port_type;
    uint16_t m_index;
    std::vector<DB_INPUT_PORT_TYPE> m_usages;
    CDB_ATOM_OTERM* m_source = nullptr;
    CDB_ATOM_OTERM* m_listed_in = nullptr;  // whose fan-out list holds this terminal
    size_t m_fanout_position = 0;           // and where
    TIE m_tie = TIE_NONE;
    bool m_detached = false;
    bool m_inverted = false;
    uint32_t m_flags = 0;
    int m_global = 0;
};

// Whether an output terminal drives anything.
bool cdb_is_connected(const CDB_ATOM_OTERM* oterm, int traversal);
