// The chip-database entry of the design being compiled: its atom netlist and the chip-wide settings
// the transceiver operations read.
#pragma once

#include "platform/cdb/cdb_re_network.h"
#include "platform/dev/dev_enums.h"
#include "platform/dev/dev_power_enums.h"

#include <map>
#include <utility>

class CDB_ATOM_NETLIST;

class CDB_CHIP_DB_ENTRY {
public:
    explicit CDB_CHIP_DB_ENTRY(CDB_ATOM_NETLIST* netlist = nullptr,
                               DEV_IO_STANDARD_ENUM default_io_standard = DEV_IO_STANDARD_ENUM{})
        : m_netlist(netlist), m_default_io_standard(default_io_standard) {}

    CDB_ATOM_NETLIST* get_atom_netlist() const { return m_netlist; }
    // The chip's default I/O standard (0 when none is set).
    DEV_IO_STANDARD_ENUM get_default_io_standard() const { return m_default_io_standard; }

    // The voltage of a supply in a power region, in mV: -1 when not set, 0 when powered off. The
    // last argument names the die; the stand-in has one.
    int get_power_region_voltage(DEV_POWER_SUPPLY_ENUM supply, DEV_POWER_REGION_ENUM region, int /*die*/) const {
        auto it = m_region_voltages.find({supply, region});
        return it != m_region_voltages.end() ? it->second : -1;
    }
    void set_power_region_voltage(DEV_POWER_SUPPLY_ENUM supply, DEV_POWER_REGION_ENUM region, int mv, int /*die*/) {
        m_region_voltages[{supply, region}] = mv;
    }
    // The voltage (DEV_VOLTAGE_ENUM, 0 when unset) of a package pin.
    int get_voltage_at_pin(int pin_id) const {
        auto it = m_pin_voltages.find(pin_id);
        return it != m_pin_voltages.end() ? it->second : 0;
    }
    void set_voltage_at_pin(int pin_id, int voltage) { m_pin_voltages[pin_id] = voltage; }
    // The chip-wide marks that the compilation keeps unused RX (and TX) channel clocks alive against
    // bias-temperature instability.
    void set_unused_rxclk_bti_mitigation(bool on) { m_unused_rxclk_bti_mitigation = on; }
    void set_unused_txclk_bti_mitigation(bool on) { m_unused_txclk_bti_mitigation = on; }
    bool get_unused_rxclk_bti_mitigation() const { return m_unused_rxclk_bti_mitigation; }
    bool get_unused_txclk_bti_mitigation() const { return m_unused_txclk_bti_mitigation; }
    // The routing-element networks of the transceiver clocks (BLC and FCD); null when the chip has none.
    const CDB_RE_NETWORK* get_blc_re_network() const { return m_blc_network; }
    const CDB_RE_NETWORK* get_fcd_re_network() const { return m_fcd_network; }

private:
    friend struct CDB_CHIP_DB_ENTRY_TESTING;  // its setters (cdb_chip_db_entry_testing.h)
    CDB_ATOM_NETLIST* m_netlist;
    DEV_IO_STANDARD_ENUM m_default_io_standard;
    std::map<std::pair<DEV_POWER_SUPPLY_ENUM, DEV_POWER_REGION_ENUM>, int> m_region_voltages;
    std::map<int, int> m_pin_voltages;
    bool m_unused_rxclk_bti_mitigation = false;
    bool m_unused_txclk_bti_mitigation = false;
    const CDB_RE_NETWORK* m_blc_network = nullptr;
    const CDB_RE_NETWORK* m_fcd_network = nullptr;
};
