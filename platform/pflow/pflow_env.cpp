/*
 * Keeps the process's single flow environment in a function-local static pointer that lookup,
 * creation and destruction share. Since get() creates a missing environment without a facade, a
 * caller that needs one must call create() before anything calls get().
 */
#include "platform/pflow/pflow_env.h"

#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/hdb/hdb_section.h"

#include <memory>

namespace {
std::unique_ptr<PFLOW_ENV>& instance() {
    static std::unique_ptr<PFLOW_ENV> env;
    return env;
}
}  // namespace

PFLOW_ENV* PFLOW_ENV::get() {
    if (!instance()) {
        create();
    }
    return instance().get();
}

bool PFLOW_ENV::exists() { return instance() != nullptr; }

void PFLOW_ENV::create(VCU_FACADE_UTIL* facade) {
    // An existing environment keeps its facade: a later call's argument is ignored until destroy()
    // has run.
    if (!instance()) {
        instance().reset(new PFLOW_ENV());
        instance()->m_facade = facade;
    }
}

void PFLOW_ENV::destroy() { instance().reset(); }

const HDB_SECTION* PFLOW_ENV::settings_section() const { return HDB_SECTION::settings_root(); }

bool PFLOW_ENV::may_modify_atom(const CDB_ATOM_NODE* atom, int /*kind*/, int /*arg1*/, int /*arg2*/, int /*arg3*/,
                                bool /*flag*/) const {
    if (atom == nullptr || !atom->is_modifiable()) return false;
    const CDB_ATOM_NETLIST* netlist = atom->get_parent_netlist();
    // An atom without a parent netlist is judged by its own state alone.
    return netlist == nullptr || netlist->is_modifiable();
}
