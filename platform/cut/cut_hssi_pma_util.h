// What the fitter utility library's parameter helpers of transceiver atoms (cut_zb_hssi_pma_util.h,
// cut_zc_hssi_pma_util.h) have in common: the voltages a supply may have for an atom.
//
// The stand-in answers from one process-wide table, per supply, of data-rate bands: a band is met by
// every data rate up to its limit and allows its voltages, in the table's order. The generator fills
// the table for the parts it makes (cut_hssi_pma_util_testing.h). An atom's data rate is its
// transceiver buffer's data-rate parameter (bits per second, as the design sets it); the other blocks
// run at 0 Mbps. The user's voltage assignment is the instance assignment on the atom's hierarchical
// path: XCVR_VCCR_VOLTAGE (variable 1198) for supplies 30 and 32, the transmitter and the receiver rail
// alike (the plug-in names that variable in its errors for both), XCVR_VCCT_VOLTAGE (1199) for supply
// 33, none for the others, its value a voltage's user string ("1_12V"). An assignment to an atom that
// draws none of its variable's supplies at a choice of voltages changes nothing; the stand-in fitter
// warns of it.
//
// Once the rail voltages are chosen, the helpers also write an atom's power parameters for a supply
// at a voltage. The stand-in writes its own parameters for them (cut_hssi_pma_util_testing.h): the
// voltage in mV, and the power mode, high performance (1) above 1100 mV and low power (0) otherwise.
#pragma once

#include "platform/dev/dev_power_enums.h"

#include <vector>

class BIG_TIME;
class CDB_ATOM_NODE;
class CUT_HSSI_NETLIST_UTIL;

class CUT_HSSI_PMA_UTIL {
public:
    // `netlist_util` may be null: the helper then works from the netlist alone.
    explicit CUT_HSSI_PMA_UTIL(CUT_HSSI_NETLIST_UTIL* netlist_util) : m_netlist_util(netlist_util) {}
    virtual ~CUT_HSSI_PMA_UTIL() = default;
    CUT_HSSI_PMA_UTIL(const CUT_HSSI_PMA_UTIL&) = delete;
    CUT_HSSI_PMA_UTIL& operator=(const CUT_HSSI_PMA_UTIL&) = delete;

    // True with `voltages` the voltages the supply may have at the atom's data rate (empty when the
    // table says nothing of the supply); false when the atom cannot run on the supply, `voltages`
    // then holding what the data rate would allow (possibly nothing). Either way `data_rate` (when
    // given) receives the atom's data rate and `user_voltage` (when given) the user's assigned
    // voltage, 0 when none. A null atom cannot run on anything.
    virtual bool get_power_supply_voltage_for_hssi_atom(const CDB_ATOM_NODE* atom, DEV_POWER_SUPPLY_ENUM supply,
                                                        std::vector<DEV_VOLTAGE_ENUM>& voltages, BIG_TIME* data_rate,
                                                        int* user_voltage) const;
    // The atom's supply-voltage parameter and its power mode for the supply at `voltage_mv`; false,
    // with the atom left as it was, for a null atom or one that may not change.
    bool set_power_supply_voltage_param_for_hssi_atom(CDB_ATOM_NODE* atom, DEV_POWER_SUPPLY_ENUM supply,
                                                      unsigned voltage_mv);
    bool set_power_mode_param_for_hssi_atom(CDB_ATOM_NODE* atom, DEV_POWER_SUPPLY_ENUM supply, unsigned voltage_mv);

protected:
    CUT_HSSI_NETLIST_UTIL* netlist_util() const { return m_netlist_util; }

private:
    CUT_HSSI_NETLIST_UTIL* m_netlist_util;
};
