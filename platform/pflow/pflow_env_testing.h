// Setters of the flow environment (pflow_env.h), for the tests, the generators and the stand-in
// fitter.
#pragma once

#include "platform/pflow/pflow_env.h"

// Also sets the compiler facade's family to the user family (pflow_env_set_cmp_family after it
// overrides that).
void pflow_env_set_families(PFLOW_ENV& env, DEV_FAMILY_ENUM base_family, DEV_FAMILY_ENUM user_family);
void pflow_env_set_cmp_family(PFLOW_ENV& env, DEV_FAMILY_ENUM family);
void pflow_env_set_netlist(PFLOW_ENV& env, CDB_ATOM_NETLIST* netlist);
void pflow_env_set_chip_db_entry(PFLOW_ENV& env, CDB_CHIP_DB_ENTRY* entry);
void pflow_env_set_atom_mod_utility(PFLOW_ENV& env, AMM_ATOM_MOD_UTILITY* utility);
void pflow_env_set_location_constraints(PFLOW_ENV& env, PFLOW_LOCATION_CONSTRAINTS* constraints);
