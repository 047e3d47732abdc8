// The flow environment: what the running compilation knows about itself (the base and user family
// of the part, the atom netlist, the chip-database entry, the atom-modification utility and the
// location constraints). One per process; the stand-in fitter and tests fill it through the
// setters of pflow_env_testing.h.
#pragma once

#include "platform/dev/dev_enums.h"

class AMM_ATOM_MOD_UTILITY;
class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;
class CDB_CHIP_DB_ENTRY;
class HDB_SECTION;
class PFLOW_LOCATION_CONSTRAINTS;
class VCU_FACADE_UTIL;

class PFLOW_ENV {
public:
    // The environment of the process, created on first use.
    static PFLOW_ENV* get();
    static bool exists();
    // With a compiler facade when made outside a compilation (the compiler's own flow has none).
    static void create(VCU_FACADE_UTIL* facade = nullptr);
    static void destroy();

    DEV_FAMILY_ENUM base_family() const { return m_base_family; }
    DEV_FAMILY_ENUM user_family() const { return m_user_family; }
    // The family value the flow's compiler facade reports.
    DEV_FAMILY_ENUM cmp_family() const { return m_cmp_family; }
    // The flow's current atom netlist; null when there is none.
    CDB_ATOM_NETLIST* netlist() const { return m_netlist; }
    CDB_CHIP_DB_ENTRY* chip_db_entry() const { return m_chip_db_entry; }
    // The flow's atom-modification utility; null when the flow has none.
    AMM_ATOM_MOD_UTILITY* atom_mod_utility() const { return m_atom_mod_utility; }
    // The root section of the flow's settings (never null).
    const HDB_SECTION* settings_section() const;
    // The flow's location constraints; null when the flow has none.
    PFLOW_LOCATION_CONSTRAINTS* location_constraints() const { return m_location_constraints; }
    // The flow's modification-permission service: whether the atom may undergo a change of `kind` (the
    // further arguments narrow the change; the stand-in only asks whether the atom and its netlist may be
    // modified). False for a null atom.
    bool may_modify_atom(const CDB_ATOM_NODE* atom, int kind, int arg1, int arg2, int arg3, bool flag) const;
    // The compiler facade the environment was created with; null for the compiler's own flow.
    VCU_FACADE_UTIL* facade() const { return m_facade; }

private:
    friend struct PFLOW_ENV_TESTING;  // its setters (pflow_env_testing.h)
    PFLOW_ENV() = default;

    DEV_FAMILY_ENUM m_base_family{};
    DEV_FAMILY_ENUM m_user_family{};
    DEV_FAMILY_ENUM m_cmp_family{};
    CDB_ATOM_NETLIST* m_netlist = nullptr;
    CDB_CHIP_DB_ENTRY* m_chip_db_entry = nullptr;
    AMM_ATOM_MOD_UTILITY* m_atom_mod_utility = nullptr;
    PFLOW_LOCATION_CONSTRAINTS* m_location_constraints = nullptr;
    VCU_FACADE_UTIL* m_facade = nullptr;
};
