// The power parameters the transceiver parameter helpers write once the rail voltages are chosen.
#include "platform/cut/cut_hssi_pma_util.h"
#include "platform/cut/cut_hssi_pma_util_testing.h"

#include "platform/cga/cga_interface.h"

namespace {

// The comparison is strict: 1100 mV still gives mode 0, 1101 mV gives mode 1.
constexpr unsigned HIGH_PERFORMANCE_ABOVE_MV = 1100;

}  // namespace

bool CUT_HSSI_PMA_UTIL::set_power_supply_voltage_param_for_hssi_atom(CDB_ATOM_NODE* atom, DEV_POWER_SUPPLY_ENUM supply,
                                                                     unsigned voltage_mv) {
    // The supply code picks the parameter: supply 30 at 1120 mV writes 1120 to 90000 + 30 = 90030.
    // The interface's answer is passed on as the result.
    return cga_current_interface()->set_int_data(
        atom, CUT_HSSI_PMA_SUPPLY_VOLTAGE_PARAM_BASE + static_cast<uint32_t>(supply), voltage_mv);
}

bool CUT_HSSI_PMA_UTIL::set_power_mode_param_for_hssi_atom(CDB_ATOM_NODE* atom, DEV_POWER_SUPPLY_ENUM supply,
                                                           unsigned voltage_mv) {
    // Supply 30 lands on 91030 here. The two bases lie 1000 apart, so voltage and mode parameters
    // stay distinct for supply codes below 1000.
    return cga_current_interface()->set_enum_data(atom,
                                                  CUT_HSSI_PMA_POWER_MODE_PARAM_BASE + static_cast<uint32_t>(supply),
                                                  voltage_mv > HIGH_PERFORMANCE_ABOVE_MV ? 1 : 0);
}
