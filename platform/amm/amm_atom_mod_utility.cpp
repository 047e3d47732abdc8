/*
 * Edits the atom netlist and keeps a journal of what was done. Creations, deletions and rewirings
 * are appended to `m_changes` in the order they happen, and edits turned down because an atom or
 * netlist is locked are described in `m_refusals`. Rewiring reads the driver before and after the
 * edit so that the record holds both. `m_replaced_by` carries the name of the atom that took over
 * another's loads until that other atom is deleted. Parameter writes go to the configurable-atom
 * interface and leave no change record.
 */
#include "platform/amm/amm_atom_mod_utility.h"

#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cdb/cdb_element_basic_types.h"
#include "platform/dev/dsym.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/hdb/hdb_instance_name_testing.h"

#include <algorithm>

namespace {

// Scans every node of the netlist, so each candidate name that create tries costs one full pass.
bool name_taken(const CDB_ATOM_NETLIST& netlist, const std::string& name) {
    for (const CDB_ATOM_NODE* atom : netlist.nodes()) {
        if (atom->get_instance_name() == name) return true;
    }
    return false;
}

// Describes the driver by path, port type and index instead of by pointer, so a record stays
// readable after the driving atom is gone. A real source is looked for before ground and supply;
// an input with none of them yields a default record.
AMM_DRIVER driver_of(const CDB_ATOM_ITERM* iterm) {
    AMM_DRIVER driver;
    if (const CDB_ATOM_OTERM* source = iterm->get_source()) {
        driver.kind = AMM_DRIVER::OUTPUT;
        driver.atom = source->get_atom()->get_string_hpath();
        driver.port_type = source->get_port_type();
        driver.index = source->get_literal_index();
    } else if (iterm->is_gnd()) {
        driver.kind = AMM_DRIVER::GND;
    } else if (iterm->is_vcc()) {
        driver.kind = AMM_DRIVER::VCC;
    }
    return driver;
}

}  // namespace

const char* amm_change_kind_name(AMM_CHANGE_KIND kind) {
    switch (kind) {
    case AMM_CHANGE_KIND::INSERTED:
        return "inserted";
    case AMM_CHANGE_KIND::DELETED:
        return "deleted";
    case AMM_CHANGE_KIND::REWIRED:
        // Leaves the switch so that the final return serves this kind and also any value outside
        // the enumeration.
        break;
    }
    return "rewired";
}

// The gate for edits to an existing atom. A null atom is refused without a record; a locked one
// leaves a line such as "delete atom <path>: the atom is not modifiable". The atom's own lock is
// reported ahead of its netlist's, and an atom in no netlist is judged by its own lock alone.
bool AMM_ATOM_MOD_UTILITY::may_change(const CDB_ATOM_NODE* atom, const char* change) {
    if (atom == nullptr) return false;
    const char* why = nullptr;
    if (!atom->is_modifiable())
        why = "the atom is not modifiable";
    else if (atom->get_parent_netlist() != nullptr && !atom->get_parent_netlist()->is_modifiable())
        why = "its netlist is not modifiable";
    if (why == nullptr) return true;
    m_refusals.push_back(std::string(change) + " " + atom->get_string_hpath() + ": " + why);
    return false;
}

// --- atoms ----------------------------------------------------------------------------------------

CDB_ATOM_NODE* AMM_ATOM_MOD_UTILITY::create(CDB_ATOM_BASIC_TYPE basic_type, DB_OUTPUT_PORT_TYPE oport,
                                            CDB_ATOM_NETLIST* netlist, const std::string& name,
                                            const CDB_ATOM_NODE* reference) {
    // Missing arguments fail silently; only a locked netlist is recorded as a refusal.
    if (netlist == nullptr || name.empty()) return nullptr;
    // may_change can't be used here, since there is no atom yet to ask.
    if (!netlist->is_modifiable()) {
        m_refusals.push_back("create atom " + name + ": its netlist is not modifiable");
        return nullptr;
    }
    std::string unique = name;
    // The number is added to the requested name, not to the last attempt: if "pll" and "pll_1" are
    // taken, the result is "pll_2". Callers must therefore read the name from the atom instead of
    // assuming the one they asked for.
    for (int n = 1; name_taken(*netlist, unique); ++n) unique = name + "_" + std::to_string(n);
    CDB_ATOM_NODE* atom =
        netlist->create_node(unique, cdb_get_atom_type(static_cast<DEV_FAMILY_ENUM>(0), basic_type, false),
                             cdb_element_of_basic_type(basic_type));
    atom->add_output_term(oport, 0);
    hdb_instance_name_add_path(atom->get_string_hpath());
    AMM_CHANGE change;
    change.kind = AMM_CHANGE_KIND::INSERTED;
    change.atom = atom->get_string_hpath();
    change.element = atom->get_element_enum();
    // Empty for atoms made by create_named_atom, which have no reference.
    change.reference = reference != nullptr ? reference->get_string_hpath() : "";
    m_changes.push_back(change);
    return atom;
}

CDB_ATOM_NODE* AMM_ATOM_MOD_UTILITY::create_atom(CDB_ATOM_BASIC_TYPE basic_type, VSYM_SCOPED_SYMBOL oport_symbol,
                                                 const CDB_ATOM_NODE* reference, const std::string& suffix) {
    // get_ptr: the platform library stays clear of the plug-in's assertion hook behind the optionals.
    const boost::optional<DB_OUTPUT_PORT_TYPE> port_type = dsym_symbol_to_enum<DB_OUTPUT_PORT_TYPE>(oport_symbol);
    const DB_OUTPUT_PORT_TYPE* oport = port_type.get_ptr();
    // A symbol that matches no output port type creates nothing and records no refusal.
    if (oport == nullptr) return nullptr;
    return create_atom_by_port_type(basic_type, *oport, reference, suffix);
}

CDB_ATOM_NODE* AMM_ATOM_MOD_UTILITY::create_atom_by_port_type(CDB_ATOM_BASIC_TYPE basic_type, DB_OUTPUT_PORT_TYPE oport,
                                                              const CDB_ATOM_NODE* reference,
                                                              const std::string& suffix) {
    if (reference == nullptr) return nullptr;
    // The new atom goes into the reference's netlist, which need not be `m_netlist`, and is named
    // after it: reference "rx0" with suffix "_buf" asks for "rx0_buf".
    return create(basic_type, oport, reference->get_parent_netlist(), reference->get_instance_name() + suffix,
                  reference);
}

CDB_ATOM_NODE* AMM_ATOM_MOD_UTILITY::create_named_atom(CDB_ATOM_BASIC_TYPE basic_type, VSYM_SCOPED_SYMBOL oport_symbol,
                                                       HDB_INSTANCE_NAME* instance_name) {
    // get_ptr: the platform library stays clear of the plug-in's assertion hook behind the optionals.
    const boost::optional<DB_OUTPUT_PORT_TYPE> port_type = dsym_symbol_to_enum<DB_OUTPUT_PORT_TYPE>(oport_symbol);
    const DB_OUTPUT_PORT_TYPE* oport = port_type.get_ptr();
    if (oport == nullptr || instance_name == nullptr) return nullptr;
    // With no reference to supply a netlist, the atom goes into the one the utility was made for.
    return create(basic_type, *oport, m_netlist, instance_name->name(), nullptr);
}

bool AMM_ATOM_MOD_UTILITY::delete_atom(CDB_ATOM_NODE* atom) {
    if (!may_change(atom, "delete atom") || atom->get_parent_netlist() == nullptr) return false;
    AMM_CHANGE change;
    change.kind = AMM_CHANGE_KIND::DELETED;
    // Path and element are read now because the atom may not be used once delete_node has
    // succeeded.
    change.atom = atom->get_string_hpath();
    change.element = atom->get_element_enum();
    auto replaced = m_replaced_by.find(atom);
    if (replaced != m_replaced_by.end()) {
        change.replaced_by = replaced->second;
        // Dropping the entry keeps the map from holding the pointer of a deleted atom, which a
        // later atom could be given again.
        m_replaced_by.erase(replaced);
    }
    // The record is appended only after the netlist accepts the deletion, so a failed one doesn't
    // appear in the journal.
    if (!atom->get_parent_netlist()->delete_node(atom)) return false;
    m_changes.push_back(change);
    return true;
}

// The name argument is ignored; port type and index alone identify the output. No change record is
// made.
bool AMM_ATOM_MOD_UTILITY::create_output_term(CDB_ATOM_NODE* atom, const std::string&, DB_OUTPUT_PORT_TYPE port_type,
                                              uint16_t index) {
    if (!may_change(atom, "add an output to atom")) return false;
    atom->add_output_term(port_type, index);
    return true;
}

// --- connections ----------------------------------------------------------------------------------

void AMM_ATOM_MOD_UTILITY::record_rewire(const CDB_ATOM_ITERM* iterm, const AMM_DRIVER& before) {
    AMM_CHANGE change;
    change.kind = AMM_CHANGE_KIND::REWIRED;
    change.atom = iterm->get_atom()->get_string_hpath();
    change.element = iterm->get_atom()->get_element_enum();
    change.port_type = iterm->get_port_type();
    change.index = iterm->get_literal_index();
    change.before = before;
    // Reads the present driver, so callers must make the edit first and pass the driver they saved
    // beforehand. The two aren't compared: connecting an input to the source it already has still
    // adds a record.
    change.after = driver_of(iterm);
    m_changes.push_back(change);
}

// The shared path for giving an input a real source. The old driver must be saved before
// insert_fanout, which changes it.
void AMM_ATOM_MOD_UTILITY::reconnect(CDB_ATOM_ITERM* iterm, CDB_ATOM_OTERM* source) {
    const AMM_DRIVER before = driver_of(iterm);
    source->insert_fanout(iterm);
    record_rewire(iterm, before);
}

bool AMM_ATOM_MOD_UTILITY::connect(const AMM_CONNECTION& connection, int) {
    CDB_ATOM_NODE* dst = connection.m_dst_atom;
    if (!may_change(dst, "connect an input of atom")) return false;
    CDB_ATOM_OTERM* source = connection.m_src_oterm;
    // An explicit output terminal wins; the source atom, port type and index are used only without
    // one. When neither is given, the tie flags decide.
    if (source == nullptr && connection.m_src_atom != nullptr) {
        source = connection.m_src_atom->add_output_term(connection.m_src_port_type, connection.m_src_index);
    }
    CDB_ATOM_ITERM* iterm = dst->add_input_term(connection.m_dst_port_type, connection.m_dst_index);
    if (source != nullptr) {
        reconnect(iterm, source);
        return true;
    }
    const AMM_DRIVER before = driver_of(iterm);
    // Ground wins if both flags are set. With neither flag and no source, the call disconnects the
    // input.
    if (connection.m_tie_to_gnd != 0) {
        iterm->tie_to_gnd();
    } else if (connection.m_tie_to_vcc != 0) {
        iterm->tie_to_vcc();
    } else {
        iterm->disconnect();
    }
    record_rewire(iterm, before);
    return true;
}

bool AMM_ATOM_MOD_UTILITY::disconnect(CDB_ATOM_ITERM* iterm, AMM_CONNECTION* removed) {
    if (iterm == nullptr || !may_change(iterm->get_atom(), "disconnect an input of atom")) return false;
    // Filled before the disconnection, while the driver can still be read. The result can be
    // passed back to connect to restore the source or tie, as long as the source output still
    // exists.
    if (removed != nullptr) {
        *removed = AMM_CONNECTION{};
        if (CDB_ATOM_OTERM* source = iterm->get_source()) {
            removed->m_src_atom = source->get_atom();
            removed->m_src_port_type = source->get_port_type();
            removed->m_src_index = source->get_literal_index();
            removed->m_src_oterm = source;
        }
        removed->m_dst_atom = iterm->get_atom();
        removed->m_dst_port_type = iterm->get_port_type();
        removed->m_dst_index = iterm->get_literal_index();
        removed->m_tie_to_gnd = iterm->is_gnd() ? 1 : 0;
        removed->m_tie_to_vcc = iterm->is_vcc() ? 1 : 0;
    }
    const AMM_DRIVER before = driver_of(iterm);
    iterm->disconnect();
    // An input that had no driver is recorded too, with the same state before and after.
    record_rewire(iterm, before);
    return true;
}

bool AMM_ATOM_MOD_UTILITY::connect_iterm(CDB_ATOM_ITERM* iterm, CDB_ATOM_OTERM* source, int) {
    if (iterm == nullptr || source == nullptr || !may_change(iterm->get_atom(), "connect an input of atom"))
        return false;
    reconnect(iterm, source);
    return true;
}

bool AMM_ATOM_MOD_UTILITY::copy_connection(CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE port_type, uint16_t index,
                                           const CDB_ATOM_NODE* from, DB_INPUT_PORT_TYPE from_port_type,
                                           uint16_t from_index) {
    if (from == nullptr || !may_change(atom, "connect an input of atom")) return false;
    const CDB_ATOM_ITERM* model = from->get_input_term_by_type(from_port_type, from_index);
    // Only a real source can be copied; a tied or open model input makes the call fail. The test
    // comes before add_input_term, so failure leaves `atom` without a new input.
    if (model == nullptr || model->get_source() == nullptr) return false;
    reconnect(atom->add_input_term(port_type, index), model->get_source());
    return true;
}

bool AMM_ATOM_MOD_UTILITY::move_fanouts(const std::vector<CDB_ATOM_ITERM*>& iterms, CDB_ATOM_OTERM* source, int) {
    if (source == nullptr) return false;
    // Every load is checked before the first one moves, so the move is all or nothing. The check
    // stops at the first failure, so one call records at most one refusal; a null load fails
    // without any. An empty list succeeds.
    const bool all_changeable = std::all_of(iterms.begin(), iterms.end(), [this](const CDB_ATOM_ITERM* iterm) {
        return iterm != nullptr && may_change(iterm->get_atom(), "move a load of atom");
    });
    if (!all_changeable) return false;
    for (CDB_ATOM_ITERM* iterm : iterms) reconnect(iterm, source);
    m_replaced_by.erase(source->get_atom());  // loads that come back undo a replacement
    return true;
}

bool AMM_ATOM_MOD_UTILITY::move_output_fanouts(CDB_ATOM_OTERM* from, CDB_ATOM_OTERM* to, int flag) {
    if (from == nullptr || to == nullptr) return false;
    // Works on a copy, because reconnecting the loads changes the fanout of `from` during the
    // loop.
    const std::vector<CDB_ATOM_ITERM*> loads = from->fanout();
    if (!move_fanouts(loads, to, flag)) return false;
    // Noted only if something moved, and read later by delete_atom. Moving A's loads to B records
    // A as replaced by B; moving them back erases that entry in move_fanouts and records B as
    // replaced by A.
    if (!loads.empty()) m_replaced_by[from->get_atom()] = to->get_atom()->get_string_hpath();
    return true;
}

// --- parameters -----------------------------------------------------------------------------------

// The configurable-atom interface refuses a write to an atom that may not change; the refusal is
// recorded like the utility's own.
bool AMM_ATOM_MOD_UTILITY::refused_unless(bool written, const CDB_ATOM_NODE* atom) {
    // may_change is called only for the refusal it records; its answer is dropped. A write that
    // fails on a changeable atom returns false with no record.
    if (!written) may_change(atom, "set a parameter of atom");
    return written;
}

// This and the four setters below differ only in value type: each returns whether the interface
// accepted the write.
bool AMM_ATOM_MOD_UTILITY::set_enum_parameter(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, int value) {
    return refused_unless(cga_current_interface()->set_enum_data(atom, id, value), atom);
}

bool AMM_ATOM_MOD_UTILITY::set_int_parameter(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, long long value) {
    return refused_unless(cga_current_interface()->set_int_data(atom, id, value), atom);
}

bool AMM_ATOM_MOD_UTILITY::set_bool_parameter(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, bool value) {
    return refused_unless(cga_current_interface()->set_bool_data(atom, id, value), atom);
}

bool AMM_ATOM_MOD_UTILITY::set_bit_vector_parameter(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, const VTL_BIT_VECTOR& value) {
    return refused_unless(cga_current_interface()->set_bit_vector(atom, id, value), atom);
}

bool AMM_ATOM_MOD_UTILITY::set_string_parameter(CDB_ATOM_NODE* atom, CGA_PARAM_ID id, const std::string& value) {
    return refused_unless(cga_current_interface()->set_string_data(atom, id, value), atom);
}
