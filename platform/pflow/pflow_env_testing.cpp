/*
 * Fills in a flow environment from outside through one befriended struct: its accessors return
 * references to the private fields, and the free setters assign through them. The pointers are
 * stored without taking ownership, so each object must outlive its use through the environment.
 */
#include "platform/pflow/pflow_env_testing.h"

// The return type is auto& because plain auto would yield a copy that cannot be assigned to. The
// facade has no accessor here, as PFLOW_ENV::create sets it.
struct PFLOW_ENV_TESTING {
    static auto& base_family(PFLOW_ENV& env) { return env.m_base_family; }
    static auto& user_family(PFLOW_ENV& env) { return env.m_user_family; }
    static auto& cmp_family(PFLOW_ENV& env) { return env.m_cmp_family; }
    static auto& netlist(PFLOW_ENV& env) { return env.m_netlist; }
    static auto& chip_db_entry(PFLOW_ENV& env) { return env.m_chip_db_entry; }
    static auto& atom_mod_utility(PFLOW_ENV& env) { return env.m_atom_mod_utility; }
    static auto& location_constraints(PFLOW_ENV& env) { return env.m_location_constraints; }
};

namespace {
using ACCESS = PFLOW_ENV_TESTING;
}

void pflow_env_set_families(PFLOW_ENV& env, DEV_FAMILY_ENUM base_family, DEV_FAMILY_ENUM user_family) {
    ACCESS::base_family(env) = base_family;
    ACCESS::user_family(env) = user_family;
    ACCESS::cmp_family(env) = user_family;
}

void pflow_env_set_cmp_family(PFLOW_ENV& env, DEV_FAMILY_ENUM family) { ACCESS::cmp_family(env) = family; }

void pflow_env_set_netlist(PFLOW_ENV& env, CDB_ATOM_NETLIST* netlist) { ACCESS::netlist(env) = netlist; }

void pflow_env_set_chip_db_entry(PFLOW_ENV& env, CDB_CHIP_DB_ENTRY* entry) { ACCESS::chip_db_entry(env) = entry; }

void pflow_env_set_atom_mod_utility(PFLOW_ENV& env, AMM_ATOM_MOD_UTILITY* utility) {
    ACCESS::atom_mod_utility(env) = utility;
}

void pflow_env_set_location_constraints(PFLOW_ENV& env, PFLOW_LOCATION_CONSTRAINTS* constraints) {
    ACCESS::location_constraints(env) = constraints;
}
