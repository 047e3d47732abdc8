/*
 * Creates, shares and deletes the single interface utility of the process, and holds helpers for
 * its family variants. The first get_instance call picks the variant and keeps it in s_instance
 * until release_instance, so a change of family takes effect only after a release. Pin routes
 * start as load-time tables: hssi_ksmm_route wraps one without copying it, and
 * hssi_ksmm_family_route makes a copy with the family's atom types, the form that
 * collect_route_atoms takes. The ZA variant answers with neutral values.
 */
#include "netlist_ops/hssi_ksmm_util.h"

#include "device_model/hssi_device_vocabulary.h"
#include "netlist_ops/hssi_ksmm_util_za.h"
#include "netlist_ops/hssi_ksmm_util_zb_zc.h"
#include "netlist_ops/hssi_unsupported_family.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cut/cut_acf_assignment_util.h"
#include "platform/pflow/pflow_env.h"

HSSI_KSMM_UTIL* HSSI_KSMM_UTIL::s_instance = nullptr;

HSSI_KSMM_UTIL* HSSI_KSMM_UTIL::get_instance() {
    if (s_instance != nullptr) return s_instance;
    const PFLOW_ENV* env = PFLOW_ENV::get();
    const DEV_FAMILY_ENUM base_family = env->base_family();
    if (base_family == HSSI_FAMILY_ZA_8 || base_family == HSSI_FAMILY_ZA_66) {
        s_instance = new HSSI_KSMM_UTIL_ZA();
    } else if (hssi_is_zb_base_family(base_family)) {
        s_instance = new HSSI_KSMM_UTIL_ZB();
    } else if (hssi_is_zc_or_ze_base_family(base_family)) {
        s_instance = new HSSI_KSMM_UTIL_ZC();
    } else {
        HSSI_UNSUPPORTED_BASE_FAMILY(base_family, env->user_family());
    }
    return s_instance;
}

void HSSI_KSMM_UTIL::release_instance() {
    // Deleting null does nothing, so a release without an instance is harmless. Pointers that
    // callers kept from get_instance are dangling afterwards.
    delete s_instance;
    s_instance = nullptr;
}

HSSI_KSMM_UTIL::~HSSI_KSMM_UTIL() = default;

HSSI_KSMM_ROUTE HSSI_KSMM_UTIL::rx_pin_route() { return {}; }
HSSI_KSMM_ROUTE HSSI_KSMM_UTIL::tx_pin_route() { return {}; }

const char* hssi_ksmm_if_type_name(HSSI_KSMM_IF_TYPE type) {
    switch (type) {
    case HSSI_KSMM_IF_TYPE::NONE:
        return "NONE";
    case HSSI_KSMM_IF_TYPE::TX_ONLY:
        return "TX_ONLY";
    case HSSI_KSMM_IF_TYPE::RX_ONLY:
        return "RX_ONLY";
    case HSSI_KSMM_IF_TYPE::TX_AND_RX:
        return "TX_AND_RX";
    case HSSI_KSMM_IF_TYPE::LCPLL_ONLY:
        return "LCPLL_ONLY";
    case HSSI_KSMM_IF_TYPE::MCGB_ONLY:
        return "MCGB_ONLY";
    case HSSI_KSMM_IF_TYPE::MCGB_AND_LCPLL:
        return "MCGB_AND_LCPLL";
    case HSSI_KSMM_IF_TYPE::CDRPLL_ONLY:
        return "CDRPLL_ONLY";
    case HSSI_KSMM_IF_TYPE::CDRPLL_AND_TX:
        return "CDRPLL_AND_TX";
    }
    // Every enumerator returns inside the switch, so only a value outside the enumeration gets
    // here. Leaving out a default case lets compilers warn when a new enumerator has no name.
    return "NONE";
}

// The route only points into the table's storage, so it must not be used after the table is gone
// or changed.
HSSI_KSMM_ROUTE hssi_ksmm_route(HSSI_KSMM_PORT_ROUTE_TABLE_ID table) {
    const HSSI_KSMM_PORT_ROUTE_TABLE& steps = hssi_ksmm_port_routes(table);
    return {static_cast<int>(steps.size()), steps.data()};
}

std::vector<HSSI_KSMM_ROUTE_STEP> hssi_ksmm_family_route(HSSI_KSMM_ROUTE route, DEV_FAMILY_ENUM base_family) {
    std::vector<HSSI_KSMM_ROUTE_STEP> steps;
    // The test for null steps also ends the loop at once for a route that has a count but no
    // steps.
    for (int i = 0; i < route.m_count && route.m_steps != nullptr; ++i) {
        // The step is copied before its type is changed, so the shared load-time table keeps its
        // basic atom types and can be translated again.
        HSSI_KSMM_ROUTE_STEP step = route.m_steps[i];
        step.atom_basic_type =
            static_cast<CDB_ATOM_BASIC_TYPE>(cdb_get_atom_type(base_family, step.atom_basic_type, false));
        steps.push_back(step);
    }
    return steps;
}

const HDB_OPTION* hssi_reconfig_group_option(const CDB_ATOM_NODE* atom) {
    return CUT_ACF_ASSIGNMENT_UTIL::get_option_from_acf(atom, "XCVR_RECONFIG_GROUP");
}

// --- ZA --------------------------------------------------------------------------------------------

CDB_ATOM_NODE* HSSI_KSMM_UTIL_ZA::get_reference_atom(CDB_ATOM_NODE*, bool*) { return nullptr; }

HSSI_KSMM_IF_TYPE HSSI_KSMM_UTIL_ZA::classify_interface(CDB_ATOM_NODE*) { return HSSI_KSMM_IF_TYPE::NONE; }

// False means that no conflict was posted.
bool HSSI_KSMM_UTIL_ZA::check_merged_interface_locations(CDB_ATOM_NODE*) { return false; }

// Reports success and leaves the caller's vector as it was.
bool HSSI_KSMM_UTIL_ZA::collect_route_atoms(CDB_ATOM_NODE*, const HSSI_KSMM_ROUTE_STEP*, int,
                                            std::vector<CDB_ATOM_NODE*>&) {
    return true;
}

std::string HSSI_KSMM_UTIL_ZA::get_location_assignment(HSSI_DEVICE_INFO*, CDB_ATOM_NODE*, int*) { return ""; }
