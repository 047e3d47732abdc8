// The fitter's report of the transceivers' analog settings after placement, made through the plug-in's
// exported parameter-solver operations as the fitter calls them: it makes sure the settings getter has
// its flow environment (HSSI::init_vsf_getter), asks which analog assignments the plug-in offers, asks
// the settings' location assignment of each placed atom (HSSI::get_vsf), solves the netlist's parameters
// once more with its own instructor (HSSI::hssi_solve_atom_parameter), takes the plug-in's table of
// analog settings (hssi_report_analog_settings) and lets the getter go (HSSI::destroy_vsf_getter). The
// log shows the assignments found, the parameters solved and the table's rows.
#pragma once

#include <string>

class CDB_ATOM_NETLIST;
class FPP_DESIGN;
class HOST_PLUGIN;
struct HOST_PHASE;

// The name of the report's table, as the fitter names it.
inline constexpr const char* HOST_ANALOG_SETTINGS_TABLE = "Transceiver Analog Settings";

// False when the plug-in lacks one of the operations (the phase's note says so) or a solve fails.
bool host_report_analog_settings(const HOST_PLUGIN& plugin, CDB_ATOM_NETLIST& netlist, const FPP_DESIGN& placed,
                                 HOST_PHASE& phase);
