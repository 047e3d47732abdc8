/*
 * Finds the plug-in's legality loader by its mangled linker name and calls it, then judges a
 * netlist's atoms with one CUT_ATOM_LEGALITY. The loader call has to come first, since it adds the
 * plug-in's rules to those the check runs. The messages gather in the legality object and are
 * posted together after the last atom.
 */
#include "host/host_atom_legality.h"

#include "host/host_error.h"
#include "host/host_flow.h"
#include "host/host_log.h"
#include "host/host_plugin.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cut/cut_atom_legality.h"
#include "platform/msg/msg.h"

#include <cstring>
#include <memory>

const std::string& host_atom_legality_loader_symbol() {
    // Itanium mangling of a function of a namespace without parameters: "_ZN", each name with its
    // length, "E", then "v" for the empty parameter list.
    static const std::string symbol = [] {
        // Gives "4HSSI" for "HSSI", so the whole symbol reads
        // _ZN4HSSI29load_cut_atom_legality_pluginEv.
        const auto part = [](const char* name) { return std::to_string(std::strlen(name)) + name; };
        return "_ZN" + part("HSSI") + part("load_cut_atom_legality_plugin") + "Ev";
    }();
    return symbol;
}

void host_install_atom_legality_plugins(const HOST_PLUGIN& plugin) {
    std::string error;
    void* symbol = plugin.find_symbol(host_atom_legality_loader_symbol(), error);
    if (symbol == nullptr) {
        throw HOST_INPUT_ERROR("the plug-in '" + plugin.path() +
                               "' does not export HSSI::load_cut_atom_legality_plugin (" +
                               host_atom_legality_loader_symbol() + ")");
    }
    // The mangled name carries no return type, so the lookup cannot catch a loader that returns
    // something else; this cast must be kept in step with the export by hand.
    reinterpret_cast<void (*)()>(symbol)();
}

bool host_check_atom_legality(const CDB_ATOM_NETLIST& netlist, HOST_PHASE& phase) {
    CUT_ATOM_LEGALITY legality;
    int atoms = 0;
    int illegal = 0;
    bool error = false;
    for (const CDB_ATOM_NODE* atom : netlist.nodes(CDB_TRAVERSAL_HIERARCHY)) {
        // The legality object accumulates over all atoms, so only the growth of its counts across
        // check_atom tells what this atom did.
        const int failures_before = legality.failure_count();
        const size_t msgs_before = legality.msgs().size();
        legality.check_atom(atom);
        ++atoms;
        if (legality.failure_count() == failures_before) continue;
        ++illegal;
        // A rule that failed without a message would otherwise fail the run unseen.
        if (legality.msgs().size() == msgs_before) {
            host_error("atom " + atom->get_instance_name() + " is illegal (the legality check gave no message)");
            error = true;
        }
    }
    // The result follows message severity, not the illegal count: one atom of five failing with
    // only a warning gives the note "5 atoms, 1 illegal" and still returns true.
    for (const std::unique_ptr<MSG_BASE>& msg : legality.msgs()) error = error || msg->post_type() == MSG_POST_ERROR;
    legality.post_msgs();
    phase.note = std::to_string(atoms) + (atoms == 1 ? " atom, " : " atoms, ") +
                 (illegal == 0 ? "all legal" : std::to_string(illegal) + " illegal");
    return !error;
}
