// The package's RREF pins follow the VCCEHT rail of their bank or side: off with it, unset otherwise.
#include "power/hssi_fpp_power_supply.h"

#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_format.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_pkg_info.h"

#include <string>

namespace {

// The side code: two characters of the pin's kind from position 5 ("RREF_BL").
constexpr size_t SIDE_CODE_START = 5;
constexpr size_t SIDE_CODE_END = SIDE_CODE_START + 2;

}  // namespace

void HSSI_FPP_POWER_SUPPLY::set_rref_pin_voltages() {
    hssi_debug_trace("Start_HSSI_RREF");
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_PKG_INFO* pkg = device != nullptr ? device->get_pkg_info() : nullptr;
    if (pkg == nullptr || chip_db_entry() == nullptr) return;
    for (int pin = 0; pin < pkg->get_number_of_pins(); ++pin) {
        const std::string& kind = pkg->get_pin_string_data(pin, HSSI_PIN_STRING_FUNCTION);
        if (kind.size() <= 3 || kind.find("RREF") == std::string::npos) continue;
        const std::string bank_prefix = pkg->get_pin_string_data(pin, HSSI_PIN_STRING_BANK).substr(0, 3);
        // A kind too short for a two-letter side code matches no side.
        const std::string side = kind.size() >= SIDE_CODE_END ? kind.substr(SIDE_CODE_START, 2) : std::string();
        for (const auto& [name, net] : model().power_net_map()) {
            if (net.m_power_supply != HSSI_SUPPLY_VCCEHT || name.empty()) continue;
            const bool bank_match = !bank_prefix.empty() && name.find(bank_prefix) != std::string::npos;
            const bool side_match = !side.empty() && name.back() == side.back();
            if (!bank_match && !side_match) continue;
            const bool off = net.m_voltage == HSSI_VOLTAGE_0V;
            chip_db_entry()->set_voltage_at_pin(pin, off ? HSSI_VOLTAGE_0V : HSSI_VOLTAGE_NONE);
            hssi_debug_trace(off ? "HSSI RREF Pin %s 0" : "HSSI RREF Pin %s 1",
                             pkg->get_pin_string_data(pin, HSSI_PIN_STRING_NAME).c_str());
        }
    }
}
