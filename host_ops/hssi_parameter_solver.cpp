/*
 * Keeps one process-wide solver bound to a single atom netlist, and uses it both to answer
 * parameter questions and to run the BRANEL library's solve. Asking for the solver with a
 * different netlist replaces its utility objects and binds the same solver anew. During a solve
 * the library calls back through HSSI_VSF_GETTER, which fetches the solver again and may thereby
 * re-bind it in the middle of the run. For that reason a solve depth is counted, and utilities
 * replaced meanwhile are parked in a static list until the outermost solve returns.
 */
#include "host_ops/hssi_parameter_solver.h"

#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "netlist_ops/hssi_clock_sources.h"
#include "netlist_ops/hssi_netlist_util.h"
#include "platform/branel/branel_solver.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cfg/cfg.h"
#include "platform/constra/constra_cat_table.h"
#include "platform/cut/cut_atom_dumper.h"
#include "platform/cut/cut_hssi_netlist_util.h"
#include "platform/cut/cut_zb_hssi_pma_util.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/pflow/pflow_env.h"
#include "platform/rdb/rdb_table.h"

#include <utility>

HSSI_PARAMETER_SOLVER* HSSI_PARAMETER_SOLVER::s_solver = nullptr;
int HSSI_PARAMETER_SOLVER::s_solve_depth = 0;
std::vector<std::pair<CUT_ZB_HSSI_PMA_UTIL*, CUT_HSSI_NETLIST_UTIL*>> HSSI_PARAMETER_SOLVER::s_retired;

namespace {

// Internal errors of the solver are known to the support desk under this source name.
[[noreturn]] void solver_internal_error(const char* text) {
    MSG_INTERNAL_ERROR::report(text, HSSI_COMPONENT, "hssi_parameter_solver", __LINE__);
}

constexpr int POST_FIT_STAGE = 7;

}  // namespace

// Netlists are compared by address on each call, so a pointer obtained earlier may find the solver
// bound elsewhere after a later call. Callers should ask again rather than keep what pma_util()
// returned.
HSSI_PARAMETER_SOLVER* HSSI_PARAMETER_SOLVER::get_instance() {
    CDB_ATOM_NETLIST* flow_netlist = PFLOW_ENV::get()->netlist();
    if (s_solver == nullptr) {
        s_solver = new HSSI_PARAMETER_SOLVER();
        if (s_solver == NULL) solver_internal_error("s_solver != NULL");
        s_solver->init_from_flow();
    } else if (s_solver->m_atom_netlist != flow_netlist) {
        // The old utilities must go first: bind() overwrites both pointers without releasing them.
        s_solver->drop_pma_util();
        s_solver->init_from_flow();
    }
    return s_solver;
}

// Works like get_instance(), but the binding follows the argument and the base family comes from
// the current device instead of the flow environment.
HSSI_PARAMETER_SOLVER* HSSI_PARAMETER_SOLVER::get_instance_for_netlist(CDB_ATOM_NETLIST* netlist) {
    if (netlist == nullptr) return get_instance();
    if (s_solver == nullptr) {
        s_solver = new HSSI_PARAMETER_SOLVER();
        if (s_solver == nullptr) solver_internal_error("s_solver != nullptr");
        s_solver->init_for_netlist(netlist);
    } else if (s_solver->m_atom_netlist != netlist) {
        s_solver->drop_pma_util();
        s_solver->init_for_netlist(netlist);
    }
    return s_solver;
}

// The destructor passes through drop_pma_util(), so a release during a solve parks the utilities
// instead of deleting them. The next request creates a new solver.
void HSSI_PARAMETER_SOLVER::release_instance() {
    delete s_solver;
    s_solver = nullptr;
}

HSSI_PARAMETER_SOLVER::~HSSI_PARAMETER_SOLVER() { drop_pma_util(); }

// Clears the two utility pointers but not m_atom_netlist, so a re-binding has to follow before the
// solver is asked anything. Calling it twice does no harm, as the second call finds both pointers
// null.
void HSSI_PARAMETER_SOLVER::drop_pma_util() {
    if (m_pma_util == nullptr && m_netlist_util == nullptr) return;
    if (s_solve_depth > 0) {
        s_retired.emplace_back(m_pma_util, m_netlist_util);
    } else {
        // The PMA utility was built on the netlist utility, so it is deleted before the object it
        // refers to. The retired pairs are destroyed in the same order.
        delete m_pma_util;
        if (m_netlist_util != nullptr) CUT_HSSI_NETLIST_UTIL::destroy(m_netlist_util);
    }
    m_pma_util = nullptr;
    m_netlist_util = nullptr;
}

// Expects that any former utilities have been dropped. Only the base family is remembered, for the
// getter that solve() makes; the internal family is just passed on to the netlist utility.
void HSSI_PARAMETER_SOLVER::bind(CDB_ATOM_NETLIST* netlist, int base_family, int internal_family) {
    // Whichever path creates the first utility, it must be the program's clustering utility.
    hssi_register_netlist_util_factory();
    m_netlist_util = CUT_HSSI_NETLIST_UTIL::create(netlist, static_cast<DEV_FAMILY_ENUM>(base_family),
                                                   static_cast<DEV_FAMILY_ENUM>(internal_family));
    m_pma_util = new CUT_ZB_HSSI_PMA_UTIL(m_netlist_util);
    m_atom_netlist = netlist;
    m_base_family = base_family;
}

void HSSI_PARAMETER_SOLVER::init_from_flow() {
    const PFLOW_ENV* flow = PFLOW_ENV::get();
    bind(flow->netlist(), static_cast<int>(flow->base_family()), static_cast<int>(flow->user_family()));
}

// Needs a netlist whose first atom exists; an empty one is an internal error. The flow environment
// must exist here too, because the user family is still taken from it.
void HSSI_PARAMETER_SOLVER::init_for_netlist(CDB_ATOM_NETLIST* netlist) {
    if (netlist == nullptr) solver_internal_error("p_atom_netlist != nullptr");
    const std::vector<CDB_ATOM_NODE*> atoms = netlist->nodes();
    if (atoms.empty() || atoms.front() == nullptr) solver_internal_error("atom");
    const int base_family = static_cast<int>(DEV_PART_MANAGER().get_base_family_of(hssi_current_device_enum()));
    bind(netlist, base_family, static_cast<int>(PFLOW_ENV::get()->user_family()));
}

// A related atom that exists but lacks the parameter does not end the search. If the pad has no
// entry for `name`, the buffer is tried and then the atom itself. All three lookups fill the same
// `params` map.
bool HSSI_PARAMETER_SOLVER::get_atom_parameter(const CDB_ATOM_NODE* atom, const std::string& name, std::string& value,
                                               BRANEL::XCVR_PARAM_MAP& params) {
    const CDB_ATOM_NODE* pad = m_pma_util->get_pad_atom(atom);
    if (pad != nullptr && get_atom_parameter_value(pad, name, value, params)) return true;
    const CDB_ATOM_NODE* buffer = m_pma_util->get_hssi_buf_atom(atom);
    if (buffer != nullptr && get_atom_parameter_value(buffer, name, value, params)) return true;
    return get_atom_parameter_value(atom, name, value, params);
}

// `params` serves as the caller's cache: the first question about an atom loads its assignments,
// and later ones only search the map. Entries are not refreshed, so a map kept across a change of
// assignments gives the old values. When the name is not found, `value` stays untouched.
bool HSSI_PARAMETER_SOLVER::get_atom_parameter_value(const CDB_ATOM_NODE* atom, const std::string& name,
                                                     std::string& value, BRANEL::XCVR_PARAM_MAP& params) {
    if (atom == nullptr) solver_internal_error("atom");
    auto iter = params.find(atom);
    if (iter == params.end()) {
        m_pma_util->get_xcvr_param_assignment(atom, params);
        iter = params.find(atom);
        // The load must leave an entry for the atom even when it has no assignments, because a
        // missing entry is treated as an internal error and not as "no such parameter".
        if (iter == params.end()) solver_internal_error("iter != param_asgn_map.end()");
    }
    const auto found = iter->second.find(name);
    if (found == iter->second.end()) return false;
    value = found->second;
    return true;
}

// Common path of the solve runs. With the switch on it returns true, so callers cannot tell a
// skipped solve from a successful one by the result.
bool HSSI_PARAMETER_SOLVER::solve(const BRANEL::ATOM_PARAM_INSTRUCTOR& instructor, bool flag) {
    if (cfg_is_on("hssi_disable_atom_solver", false)) {
        // The switch means "do not solve"; the trace keeps a skipped solve from passing unnoticed.
        hssi_debug_printf(2, "Atom parameter solver disabled by hssi_disable_atom_solver: solve skipped");
        return true;
    }
    HSSI_VSF_GETTER getter(hssi_is_zc_or_ze_base_family(static_cast<DEV_FAMILY_ENUM>(m_base_family)));
    // Runs before the library starts, and before the depth is raised.
    m_pma_util->pre_solver_parameter_propagation(m_atom_netlist);
    ++s_solve_depth;
    const bool solved = BRANEL::solve_logical_netlist(m_atom_netlist, &getter, instructor, flag);
    // Only the outermost solve frees the parked utilities. A nested run takes the depth from 1 to
    // 2 and back to 1, and leaves them for the run around it.
    if (--s_solve_depth == 0) {
        for (const auto& [pma_util, netlist_util] : s_retired) {
            delete pma_util;
            if (netlist_util != nullptr) CUT_HSSI_NETLIST_UTIL::destroy(netlist_util);
        }
        s_retired.clear();
    }
    return solved;
}

// The dump depends only on its own switch, so it is also written when the solve failed or was
// skipped.
bool HSSI_PARAMETER_SOLVER::solve_with_dump() {
    const auto stage = static_cast<CONSTRA::CAT_TABLE::PRM_RSLTN_STAGE>(POST_FIT_STAGE);
    const bool solved = solve(BRANEL::get_standard_instructor(stage), true);
    if (cfg_is_on("hssi_dump_fitter_atom_solver_netlist")) {
        hssi_debug_printf(2, "Dumping post_fitter_atom_solver.netlist");
        CUT_ATOM_DUMPER dumper(PFLOW_ENV::get()->chip_db_entry());
        dumper.dump_current_atom_netlist("post_fitter_atom_solver.netlist", true, true);
    }
    return solved;
}

bool HSSI_PARAMETER_SOLVER::solve_post_fit_atom_parameters() { return solve_with_dump(); }

// The netlist argument is ignored: the run uses whatever the solver is bound to. A caller must
// therefore bind first, as hssi_solve_atom_parameter does through get_instance_for_netlist().
bool HSSI_PARAMETER_SOLVER::solve_atom_parameters(CDB_ATOM_NETLIST*, BRANEL::ATOM_PARAM_INSTRUCTOR instructor,
                                                  bool flag) {
    const BRANEL::ATOM_PARAM_INSTRUCTOR moved = std::move(instructor);
    return solve(moved, flag);
}

// The table is built whatever the solve returned; the first element of the tuple carries that
// result.
std::tuple<bool, RDB_OBJECT*> HSSI_PARAMETER_SOLVER::report_analog_settings(const std::string& table_name) {
    const bool solved = solve_with_dump();
    RDB_TABLE_OBJECT* table = rdb_create_rdb_tcl_table(table_name);
    // The rows show the report's format only: they carry no values of the design.
    table->add_row(new std::vector<RDB_TABLE_ELEMENT*>{new RDB_TABLE_STRING_ELEMENT("Parameter A"),
                                                       new RDB_TABLE_STRING_ELEMENT("Parameter B"),
                                                       new RDB_TABLE_STRING_ELEMENT("Parameter C")});
    table->add_row(new std::vector<RDB_TABLE_ELEMENT*>{new RDB_TABLE_STRING_ELEMENT("10 ns"),
                                                       new RDB_TABLE_STRING_ELEMENT("-5 dBm"),
                                                       new RDB_TABLE_STRING_ELEMENT("1.1 V")});
    return {solved, table};
}

// Goes through get_instance(), which binds the solver back to the flow's netlist if it had been
// bound to another one.
const HDB_OPTION* HSSI_VSF_GETTER::get_vsf_assignment(const CDB_ATOM_NODE* atom, ACF_VARIABLE_TYPE_ENUM variable) {
    return HSSI_PARAMETER_SOLVER::get_instance()->pma_util()->get_xcvr_vsf_assignment(atom, variable);
}

bool HSSI_VSF_GETTER::get_atom_parameter(const CDB_ATOM_NODE* atom, const std::string& name, std::string& value,
                                         BRANEL::XCVR_PARAM_MAP& params) {
    return HSSI_PARAMETER_SOLVER::get_instance()->get_atom_parameter(atom, name, value, params);
}

// May re-bind the solver to `netlist` while a solve is running, which is the case drop_pma_util()
// parks the old utilities for.
bool HSSI_VSF_GETTER::get_atom_parameter_for_netlist(const CDB_ATOM_NODE* atom, const std::string& name,
                                                     std::string& value, BRANEL::XCVR_PARAM_MAP& params,
                                                     CDB_ATOM_NETLIST* netlist) {
    return HSSI_PARAMETER_SOLVER::get_instance_for_netlist(netlist)->get_atom_parameter(atom, name, value, params);
}
