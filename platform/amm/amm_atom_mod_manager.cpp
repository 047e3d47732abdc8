/*
 * Keeps the process's one utility in a function-local static, so `get` gives null before `create`
 * and after `destroy`, and either call ends the life of pointers handed out earlier.
 */
#include "platform/amm/amm_atom_mod_manager.h"

#include "platform/amm/amm_atom_mod_utility.h"

#include <memory>

namespace {
std::unique_ptr<AMM_ATOM_MOD_UTILITY>& utility() {
    static std::unique_ptr<AMM_ATOM_MOD_UTILITY> instance;
    return instance;
}
}  // namespace

AMM_ATOM_MOD_UTILITY* AMM_ATOM_MOD_MANAGER::get(bool) { return utility().get(); }

AMM_ATOM_MOD_UTILITY* AMM_ATOM_MOD_MANAGER::create(int, CDB_ATOM_NETLIST* netlist) {
    utility() = std::make_unique<AMM_ATOM_MOD_UTILITY>(netlist);
    return utility().get();
}

void AMM_ATOM_MOD_MANAGER::destroy() { utility().reset(); }
