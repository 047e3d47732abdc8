// The front end to the suite's atom-parameter resolution library: the process-wide solver, bound to
// one atom netlist at a time together with the fitter utility library's transceiver parameter object
// for that netlist, and its three solve runs.
#pragma once

#include "platform/branel/branel_atom_param.h"
#include "platform/branel/branel_vsf_getter.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;
class CUT_HSSI_NETLIST_UTIL;
class CUT_ZB_HSSI_PMA_UTIL;
class RDB_OBJECT;

class HSSI_PARAMETER_SOLVER {
public:
    // The solver bound to the flow environment's atom netlist, created or re-bound as needed.
    static HSSI_PARAMETER_SOLVER* get_instance();
    // The solver bound to `netlist` (null: the flow environment's).
    static HSSI_PARAMETER_SOLVER* get_instance_for_netlist(CDB_ATOM_NETLIST* netlist);
    // Deletes the solver when there is one.
    static void release_instance();
    static bool exists() { return s_solver != nullptr; }

    virtual ~HSSI_PARAMETER_SOLVER();
    HSSI_PARAMETER_SOLVER(const HSSI_PARAMETER_SOLVER&) = delete;
    HSSI_PARAMETER_SOLVER& operator=(const HSSI_PARAMETER_SOLVER&) = delete;

    // The atom's transceiver parameter: its pad atom's answer first, then its transceiver buffer
    // atom's, then its own.
    bool get_atom_parameter(const CDB_ATOM_NODE* atom, const std::string& name, std::string& value,
                            BRANEL::XCVR_PARAM_MAP& params);
    bool get_atom_parameter_value(const CDB_ATOM_NODE* atom, const std::string& name, std::string& value,
                                  BRANEL::XCVR_PARAM_MAP& params);

    // The run after placement (stage 7, with the optional netlist dump).
    bool solve_post_fit_atom_parameters();
    // A caller's run on the bound netlist.
    bool solve_atom_parameters(CDB_ATOM_NETLIST* netlist, BRANEL::ATOM_PARAM_INSTRUCTOR instructor, bool flag);
    // The post-placement run, then the analog-settings table of the report.
    std::tuple<bool, RDB_OBJECT*> report_analog_settings(const std::string& table_name);

    CDB_ATOM_NETLIST* netlist() const { return m_atom_netlist; }
    CUT_ZB_HSSI_PMA_UTIL* pma_util() const { return m_pma_util; }
    int base_family() const { return m_base_family; }

private:
    HSSI_PARAMETER_SOLVER() = default;
    void init_from_flow();
    void init_for_netlist(CDB_ATOM_NETLIST* netlist);
    void bind(CDB_ATOM_NETLIST* netlist, int base_family, int internal_family);
    // Drops the PMA object and its netlist utility; during a solve they are kept until it returns.
    void drop_pma_util();
    bool solve(const BRANEL::ATOM_PARAM_INSTRUCTOR& instructor, bool flag);
    bool solve_with_dump();

    CDB_ATOM_NETLIST* m_atom_netlist = nullptr;
    CUT_ZB_HSSI_PMA_UTIL* m_pma_util = nullptr;
    int m_base_family = 0;
    CUT_HSSI_NETLIST_UTIL* m_netlist_util = nullptr;

    static HSSI_PARAMETER_SOLVER* s_solver;
    // Solves under way, and the PMA objects replaced meanwhile: the library may still hold what
    // they handed out.
    static int s_solve_depth;
    static std::vector<std::pair<CUT_ZB_HSSI_PMA_UTIL*, CUT_HSSI_NETLIST_UTIL*>> s_retired;
};

// The settings getter each solve run hands to the library.
class HSSI_VSF_GETTER : public BRANEL::VSF_GETTER {
public:
    explicit HSSI_VSF_GETTER(bool zc_or_ze_family) : m_zc_or_ze_family(zc_or_ze_family) {}
    const HDB_OPTION* get_vsf_assignment(const CDB_ATOM_NODE* atom, ACF_VARIABLE_TYPE_ENUM variable) override;
    bool is_zc_or_ze_family() override { return m_zc_or_ze_family; }
    bool get_atom_parameter(const CDB_ATOM_NODE* atom, const std::string& name, std::string& value,
                            BRANEL::XCVR_PARAM_MAP& params) override;
    bool get_atom_parameter_for_netlist(const CDB_ATOM_NODE* atom, const std::string& name, std::string& value,
                                        BRANEL::XCVR_PARAM_MAP& params, CDB_ATOM_NETLIST* netlist) override;

private:
    bool m_zc_or_ze_family;
};
