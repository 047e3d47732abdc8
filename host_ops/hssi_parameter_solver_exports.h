// The parameter solver's operations that the fitter calls directly.
#pragma once

#include "foundation/hssi_export.h"
#include "platform/branel/branel_atom_param.h"
#include "platform/hdb/hdb_assignment.h"

#include <string>
#include <tuple>
#include <vector>

class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;
class HDB_OPTION;
class RDB_OBJECT;

namespace HSSI {

// The user's assignment of `variable` on the atom, through the solver bound to `netlist`; null when
// there is none.
GXLINK_EXPORT const HDB_OPTION* get_vsf(const CDB_ATOM_NODE* atom, ACF_VARIABLE_TYPE_ENUM variable,
                                        CDB_ATOM_NETLIST* netlist);
// Makes sure a flow environment exists for the getter's questions.
GXLINK_EXPORT void init_vsf_getter(CDB_ATOM_NETLIST* netlist);
// Destroys what init_vsf_getter created, and nothing that existed before it.
GXLINK_EXPORT void destroy_vsf_getter();
GXLINK_EXPORT bool hssi_solve_atom_parameter(CDB_ATOM_NETLIST* netlist, BRANEL::ATOM_PARAM_INSTRUCTOR instructor,
                                             bool flag);

}  // namespace HSSI

// The post-placement solve and the analog-settings table (fixed rows that show the report's format).
GXLINK_EXPORT std::tuple<bool, RDB_OBJECT*> hssi_report_analog_settings(const std::string& table_name);
// Both make sure the solver exists; there are no analog assignments to offer.
GXLINK_EXPORT std::vector<std::string> hssi_create_analog_assignment_strings();
GXLINK_EXPORT std::vector<ACF_VARIABLE_TYPE_ENUM> hssi_get_analog_assignment_types();
