// ZB: the transceiver rails of a strip run at one voltage, the highest any of its tiles chose, and
// the strip's VCCEHT rail is switched on with them.
#include "power/hssi_power_voltage_rules.h"

#include "power/hssi_fpp_power_supply.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_format.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_voltage_info.h"
#include "power/hssi_power_process_state.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The auxiliary block types whose regions follow their strip's tiles.
constexpr DEV_ELEMENT_ENUM STRIP_AUX_ELEMENTS[] = {DEV_ELEMENT_ZB_TILE_B, DEV_ELEMENT_ZB_TILE_C};

using POWER = HSSI_FPP_POWER_SUPPLY;

}  // namespace

HSSI_POWER_STRIP_WIDE_RULE::HSSI_POWER_STRIP_WIDE_RULE(HSSI_FPP_POWER_SUPPLY& power)
    : m_power(power), m_model(power.model()) {}

// Works in two passes over each strip, once for VCCR and once for VCCT: find the highest region
// voltage, then write it to the strip's tiles. The region voltages must be in place beforehand.
// With the setting off nothing changes, and the result is true either way.
bool HSSI_POWER_STRIP_WIDE_RULE::apply_strip_wide_voltages() {
    if (!HSSI_POWER_PROCESS_STATE::strip_wide_voltage()) return true;
    const HSSI_DEVICE_INFO* info = m_power.device_info();
    if (info != nullptr && info->get_basic_info() != nullptr && info->get_die_info() != nullptr) {
        for (DEV_ELEMENT_ENUM element : STRIP_AUX_ELEMENTS) {
            const DEV_ELEMENT_DESC* desc = info->get_basic_info()->get_element_by_enum(element);
            if (desc == nullptr) continue;
            // Adding the auxiliary blocks to their strip's tile list makes the loops below treat
            // them like any other tile, both in the maximum and in the writing.
            for (DEV_GLOBAL_ID gid : info->get_die_info()->get_global_ids(desc))
                m_model.add_strip_tile({}, m_power.strip_of_gid(static_cast<int>(gid)), static_cast<int>(gid));
        }
    }
    std::vector<int> eht_voltages = m_power.valid_voltages_mv(HSSI_SUPPLY_VCCEHT);
    auto first_positive = std::find_if(eht_voltages.begin(), eht_voltages.end(), [](int mv) { return mv > 0; });
    // Takes the first positive entry in list order, so {0, 1800, 2500} gives 1800. With no
    // positive entry VCCEHT is written as 0 mV.
    const int eht_mv = first_positive != eht_voltages.end() ? *first_positive : 0;

    for (int supply : {HSSI_SUPPLY_VCCR, HSSI_SUPPLY_VCCT}) {
        // Counts strips by their position in the map, not by their key: the first is the left
        // strip, a later one the right. It therefore advances for strips without a voltage too.
        int n = 0;
        for (const auto& [strip, gids] : m_model.strip_tiles()) {
            int m = 0;
            std::set<int> voltages;
            std::set<const HSSI_POWER_NET*> pinned;
            for (int gid : gids) {
                const std::string& name = m_model.tile_name_entry({}, gid);
                const int w = m_power.region_voltage(supply, POWER::region_of_name(name));
                const HSSI_POWER_NET* net = m_model.find_power_net_feeding(supply, name);
                // A net whose pin sits on another supply is kept out of the maximum as well, so it
                // cannot raise its neighbours.
                if (net != nullptr && net->m_pin_power_supply != net->m_power_supply) {
                    pinned.insert(net);
                    continue;
                }
                // Starting from 0 makes unset regions (-1) drop out: 900, -1 and 1030 give 1030.
                m = std::max(m, w);
                if (w > 0) voltages.insert(w);
            }
            hssi_debug_trace("strip %d set to %d voltage", n, m);
            // A strip where no tile chose a voltage is left alone, and its VCCEHT rail is not
            // switched on from here.
            if (m > 0) {
                for (int gid : gids) {
                    const std::string& name = m_model.tile_name_entry({}, gid);
                    const int region = POWER::region_of_name(name);
                    const HSSI_POWER_NET* net = m_model.find_power_net_feeding(supply, name);
                    // A pinned net's voltage is its package pin's: it keeps it.
                    if (pinned.count(net) == 0) m_power.set_region_voltage(supply, region, m);
                }
                const int eht_region = n == 0 ? HSSI_POWER_REGION_LEFT_STRIP : HSSI_POWER_REGION_RIGHT_STRIP;
                const HSSI_POWER_NET& eht_net = m_model.power_net_entry({}, n == 0 ? "VCCEHT_L" : "VCCEHT_R");
                // One active rail is enough to switch VCCEHT on. If both are active, the second
                // pass writes the same value again.
                m_power.set_region_voltage(HSSI_SUPPLY_VCCEHT, eht_region, eht_mv);
                for (const std::string& tile : eht_net.m_fanout_tiles)
                    m_power.set_region_voltage(HSSI_SUPPLY_VCCEHT, POWER::region_of_name(tile), eht_mv);
            }
            ++n;
        }
    }
    return true;
}
