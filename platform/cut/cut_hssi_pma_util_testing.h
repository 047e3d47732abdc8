// The table the transceiver parameter helpers answer voltages from (cut_hssi_pma_util.h), and the data
// rates of atoms. Both are process-wide, so these are defined beside them in the suite.
#pragma once

#include "platform/cut/cut_hssi_pma_util.h"
#include "platform/gen/big_time.h"
#include "platform/hdb/hdb_option.h"

#include <cstdint>
#include <vector>

// Data rates up to `max_mbps` (inclusive) allow `voltages`, in this order.
struct CUT_HSSI_PMA_VOLTAGE_BAND {
    int64_t max_mbps;
    std::vector<DEV_VOLTAGE_ENUM> voltages;
};

// The supply's bands, ascending by limit, replacing earlier ones; an empty list forgets the supply.
void cut_hssi_pma_util_set_voltage_bands(DEV_POWER_SUPPLY_ENUM supply, std::vector<CUT_HSSI_PMA_VOLTAGE_BAND> bands);
void cut_hssi_pma_util_clear_voltage_bands();
// The data rate the helpers read for the atom (by atom id), in place of its own rate parameter.
void cut_hssi_pma_util_set_data_rate(const CDB_ATOM_NODE* atom, const BIG_TIME& data_rate);
void cut_hssi_pma_util_clear_data_rates();
// The supplies whose user voltage the helpers read from the settings variable, ascending: 30 and 32
// for XCVR_VCCR_VOLTAGE (1198), 33 for XCVR_VCCT_VOLTAGE (1199), none for any other.
std::vector<DEV_POWER_SUPPLY_ENUM> cut_hssi_pma_util_supplies_of_voltage_variable(ACF_VARIABLE_TYPE_ENUM variable);

// The parameters the helpers write for an atom's supply (cut_hssi_pma_util.h), keyed by the supply
// code added to these bases: the supply's voltage in mV (an int parameter) and its power mode (an
// enum parameter: 1 high performance, 0 low power).
inline constexpr uint32_t CUT_HSSI_PMA_SUPPLY_VOLTAGE_PARAM_BASE = 90000;
inline constexpr uint32_t CUT_HSSI_PMA_POWER_MODE_PARAM_BASE = 91000;
