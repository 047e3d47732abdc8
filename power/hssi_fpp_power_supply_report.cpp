// What the feature chose, for developers (the power-net report) and for regression runs (one test
// value per region and supply with a voltage).
#include "power/hssi_fpp_power_supply.h"

#include "foundation/hssi_format.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/tst_section_values.h"
#include "platform/dev/dev_enum_translator.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "power/hssi_power_process_state.h"

#include <strings.h>

#include <string>

namespace {

const char* const GENERAL_SECTION = "General Section";

}  // namespace

// Both the voltages and the bad-setting note go through here, so they land in the section that
// HSSI_PRINT_VOLTAGE is read from.
void hssi_set_test_value(const std::string& key, const std::string& value) {
    tst_set_value(GENERAL_SECTION, key, value);
}

// Only traces and changes nothing in the model. The early return also saves building the strings
// for every net when debug messages are off.
void HSSI_FPP_POWER_SUPPLY::report_power_nets() {
    if (!cfg_is_on("hssi_debug_msg")) return;
    for (const auto& [name, net] : model().power_net_map()) {
        // A stored 0 means the net has no voltage; it is shown as -1 and not passed to the enum
        // conversion.
        const int mv = net.m_voltage == 0
                           ? -1
                           : DEV_VOLTAGE_INFO::voltage_enum_to_mv(static_cast<DEV_VOLTAGE_ENUM>(net.m_voltage));
        hssi_debug_trace("Power Region %s Power Supply %s Voltage %d", name.c_str(),
                         supply_symbol(net.m_power_supply).cname(), mv);
        std::string pins;
        for (const std::string& pin : net.m_src_pins) pins += (pins.empty() ? "" : ",") + pin;
        hssi_debug_trace("Pins: %s", pins.c_str());
        // Only the first pin region is named, the same one the region queries take for a net. A
        // net without pin regions gets no such line.
        if (!net.m_pin_power_regions.empty())
            hssi_debug_trace("Root Region : %s",
                             DEV_ENUM_TRANSLATOR<DEV_POWER_REGION_ENUM>::to_string(
                                 static_cast<DEV_POWER_REGION_ENUM>(net.m_pin_power_regions.front()))
                                 .c_str());
        std::string fanout;
        for (size_t i = 0; i < net.m_fanout_tiles.size(); ++i) {
            const std::string& tile = net.m_fanout_tiles[i];
            fanout += (i == 0 ? "" : ",") + tile;
            auto gid = model().tile_gids().find(tile);
            // A tile without a gid, or a run without a device, gives no location, and the tile is
            // then listed by name alone. Tile T1 at location L1 followed by an unresolved T2 reads
            // "T1(L1),T2".
            const FPP_LOCATION* location =
                gid != model().tile_gids().end() && fpp_device() != nullptr
                    ? fpp_device()->get_location_by_payload(static_cast<FPP_PAYLOAD>(gid->second))
                    : nullptr;
            if (location != nullptr) fanout += "(" + location->name() + ")";
        }
        if (net.m_io_bank != nullptr) {
            if (!net.m_fanout_tiles.empty()) fanout += net.m_fanout_tiles.front();
            fanout += net.m_io_bank->name();
        }
        hssi_debug_trace("Fanout: %s", fanout.c_str());
        hssi_debug_trace("=============================");
    }
}

// Writes the values at most once per process state, and only in regression mode with
// HSSI_PRINT_VOLTAGE present. A call that fails these conditions does not set the mark, so a later
// call can still record.
void HSSI_FPP_POWER_SUPPLY::record_regression_voltages() {
    std::string print_voltage;
    if (!HSSI_POWER_PROCESS_STATE::regression_voltages_recorded() && tst_is_regtest_mode() &&
        tst_get_value(GENERAL_SECTION, "HSSI_PRINT_VOLTAGE", &print_voltage)) {
        // The comparison ignores case, so "ON" and "Off" are accepted. Any other text adds the
        // bad-setting entry, and the voltages are still written after it.
        if (strcasecmp(print_voltage.c_str(), "on") != 0 && strcasecmp(print_voltage.c_str(), "off") != 0)
            hssi_set_test_value("HSSI_PRINT_VOLTAGE_BAD_SETTING", "Setting must be either on or off");
        // The harness reads the values whatever the setting: "off" writes them too.
        for (int supply = 0; supply < DEV_POWER_SUPPLY_COUNT; ++supply) {
            for (int region = 0; region < DEV_POWER_REGION_MAX; ++region) {
                const int mv = region_voltage(supply, region);
                // Only negative results are left out, so a region at 0 mV is recorded with the
                // value "0".
                if (mv < 0) continue;
                // The key joins the supply and region names, which keeps each pair's entry apart;
                // the value is plain millivolts, so 1030 mV is written as "1030".
                hssi_set_test_value("HSSI_VOLTAGE_" +
                                        DEV_ENUM_TRANSLATOR<DEV_POWER_SUPPLY_ENUM>::to_string(
                                            static_cast<DEV_POWER_SUPPLY_ENUM>(supply)) +
                                        "_" +
                                        DEV_ENUM_TRANSLATOR<DEV_POWER_REGION_ENUM>::to_string(
                                            static_cast<DEV_POWER_REGION_ENUM>(region)),
                                    hssi_format_to_string("%d", mv));
            }
        }
        // Set even when no region had a voltage, so the first call that meets the conditions fixes
        // what the harness sees. Voltages changed after that are not recorded again.
        HSSI_POWER_PROCESS_STATE::mark_regression_voltages_recorded();
    }
    hssi_debug_trace("===================");
}
