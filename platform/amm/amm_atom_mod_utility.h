// The flow's atom-modification utility: the netlist-change service through which operations create
// and delete atoms, detach and make connections, move fan-outs and set parameters.
//
// The utility refuses (null or false, nothing changed) a change to an atom that is not modifiable or
// lies in a netlist that is not; a change of several connections is made whole or not at all. New
// atoms are named after their reference atom plus the given suffix ("rx_pin" + "_PMA_RX_BUF_…"), with
// "_<n>" appended when the name is taken at that level, and get an instance name of the assignment
// database. Every atom created or deleted and every input rewired is recorded, which the fitter reads
// back (amm_atom_mod_utility_testing.h) and reports after the netlist phase; parameter writes are not.
// So is every change refused for an atom or netlist that is not modifiable, which the fitter names
// when a phase fails without saying why.
#pragma once

#include "platform/amm/amm_change.h"
#include "platform/amm/amm_connection.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_enums.h"
#include "platform/vsym/vsym.h"

#include <map>
#include <string>
#include <vector>

class CDB_ATOM_NETLIST;
class HDB_INSTANCE_NAME;

class AMM_ATOM_MOD_UTILITY {
public:
    // `netlist`: where atoms created by instance name go (may be null: they are refused).
    explicit AMM_ATOM_MOD_UTILITY(CDB_ATOM_NETLIST* netlist = nullptr) : m_netlist(netlist) {}
    virtual ~AMM_ATOM_MOD_UTILITY() = default;
    AMM_ATOM_MOD_UTILITY(const AMM_ATOM_MOD_UTILITY&) = delete;
    AMM_ATOM_MOD_UTILITY& operator=(const AMM_ATOM_MOD_UTILITY&) = delete;

    // --- atoms: a new atom of the basic type, in the reference atom's netlist, with the one output
    // port at index 0 (given by its port symbol or its port type).
    CDB_ATOM_NODE* create_atom(CDB_ATOM_BASIC_TYPE basic_type, VSYM_SCOPED_SYMBOL oport_symbol,
                               const CDB_ATOM_NODE* reference, const std::string& suffix);
    CDB_ATOM_NODE* create_atom_by_port_type(CDB_ATOM_BASIC_TYPE basic_type, DB_OUTPUT_PORT_TYPE oport,
                                            const CDB_ATOM_NODE* reference, const std::string& suffix);
    // An atom named by an existing instance name, in the utility's netlist.
    CDB_ATOM_NODE* create_named_atom(CDB_ATOM_BASIC_TYPE basic_type, VSYM_SCOPED_SYMBOL oport_symbol,
                                     HDB_INSTANCE_NAME* instance_name);
    bool delete_atom(CDB_ATOM_NODE* atom);
    // Merges the atoms into the target (amm_atom_merge.cpp): the loads of every other atom's outputs
    // move to the target's output of the same port bit, then the other atom is deleted as replaced by
    // the target. The inputs are the caller's to align first. False, nothing changed, when the target
    // is not listed or a listed atom may not change.
    bool merge_atoms(const std::vector<CDB_ATOM_NODE*>& atoms, CDB_ATOM_NODE* target);
    // Adds an output terminal to an atom (the suffix names the terminal; the stand-in keeps no name).
    bool create_output_term(CDB_ATOM_NODE* atom, const std::string& suffix, DB_OUTPUT_PORT_TYPE port_type,
                            uint16_t index);

    // --- connections; the flags are the service's options, accepted only.
    // Makes the connection the record describes (a missing destination input or source output is
    // created); a record without a source ties the input off or detaches it (amm_connection.h).
    bool connect(const AMM_CONNECTION& connection, int flag = 0);
    // Detaches an input terminal; `removed` (may be null) receives its former connection.
    bool disconnect(CDB_ATOM_ITERM* iterm, AMM_CONNECTION* removed = nullptr);
    bool connect_iterm(CDB_ATOM_ITERM* iterm, CDB_ATOM_OTERM* source, int flag);
    // Connects the input (atom, port type, index) to whatever drives the input (from, port type, index).
    bool copy_connection(CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE port_type, uint16_t index, const CDB_ATOM_NODE* from,
                         DB_INPUT_PORT_TYPE from_port_type, uint16_t from_index);
    // Reconnects every input terminal of the list to the source.
    bool move_fanouts(const std::vector<CDB_ATOM_ITERM*>& iterms, CDB_ATOM_OTERM* source, int flag);
    // Reconnects every load of `from` to `to`.
    bool move_output_fanouts(CDB_ATOM_OTERM* from, CDB_ATOM_OTERM* to, int flag);

    // --- parameters, through the configurable-atom interface
    bool set_enum_parameter(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, int value);
    bool set_int_parameter(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, long long value);
    bool set_bool_parameter(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, bool value);
    bool set_bit_vector_parameter(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, const VTL_BIT_VECTOR& value);
    bool set_string_parameter(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, const std::string& value);

private:
    friend struct AMM_ATOM_MOD_UTILITY_TESTING;  // what was changed (amm_atom_mod_utility_testing.h)
    CDB_ATOM_NODE* create(CDB_ATOM_BASIC_TYPE basic_type, DB_OUTPUT_PORT_TYPE oport, CDB_ATOM_NETLIST* netlist,
                          const std::string& name, const CDB_ATOM_NODE* reference);
    void reconnect(CDB_ATOM_ITERM* iterm, CDB_ATOM_OTERM* source);
    void record_rewire(const CDB_ATOM_ITERM* iterm, const AMM_DRIVER& before);
    // Whether the atom and its netlist may change; a refusal is recorded as "<change> <atom>: <why>".
    bool may_change(const CDB_ATOM_NODE* atom, const char* change);
    bool refused_unless(bool written, const CDB_ATOM_NODE* atom);

    CDB_ATOM_NETLIST* m_netlist;
    std::vector<AMM_CHANGE> m_changes;
    std::vector<std::string> m_refusals;
    // Atoms whose loads all moved to another atom's output, by atom: that atom's name.
    std::map<const CDB_ATOM_NODE*, std::string> m_replaced_by;
};
