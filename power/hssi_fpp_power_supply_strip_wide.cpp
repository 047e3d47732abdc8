// ZB: the transceiver rails of a strip run at one voltage, the highest any of its tiles chose, and
// the strip's VCCEHT rail is switched on with them.
#include "power/hssi_fpp_power_supply.h"

#include "device_model/hssi_device_info.h"
#include "foundation/hssi_format.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_voltage_info.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int VCCT = 30;
constexpr int VCCR = 32;
constexpr int VCCEHT = 34;
// The auxiliary block types whose regions follow their strip's tiles.
constexpr int STRIP_AUX_ELEMENTS[] = {1591, 1595};
// Regions written for the VCCEHT rail itself: the strip visited first takes the left one, each
// later strip the right one.
constexpr int LEFT_VCCEHT_REGION = 17;
constexpr int RIGHT_VCCEHT_REGION = 18;

}  // namespace

// Linear search for the first net, in map order, that has this supply and lists the tile among its
// fanout. Null means no such net, which callers must allow for; the pointer refers to the record
// inside the map.
const HSSI_POWER_NET* HSSI_FPP_POWER_SUPPLY::find_power_net_feeding(int supply, const std::string& name) const {
    for (const auto& [key, net] : m_power_net_map) {
        if (net.m_power_supply == supply &&
            std::find(net.m_fanout_tiles.begin(), net.m_fanout_tiles.end(), name) != net.m_fanout_tiles.end())
            return &net;
    }
    return nullptr;
}

// Two passes, one per transceiver supply: find the highest voltage in each strip, then write it to
// the strip's regions. The switch is read once per process, so a later change of the setting has
// no effect.
bool HSSI_FPP_POWER_SUPPLY::apply_strip_wide_voltages() {
    static const bool enabled = cfg_is_on("hssi_power_enable_strip_wide_voltage", true);
    if (!enabled) return true;
    const HSSI_DEVICE_INFO* info = device_info();
    if (info != nullptr && info->get_basic_info() != nullptr && info->get_die_info() != nullptr) {
        for (int element : STRIP_AUX_ELEMENTS) {
            const DEV_ELEMENT_DESC* desc =
                info->get_basic_info()->get_element_by_enum(static_cast<DEV_ELEMENT_ENUM>(element));
            if (desc == nullptr) continue;
            // The auxiliary blocks must join their strip's list before the passes below, or their
            // regions would be left out when the strip voltage is written.
            for (DEV_GLOBAL_ID gid : info->get_die_info()->get_global_ids(desc))
                m_strip_tiles[strip_of_gid(static_cast<int>(gid))].push_back(static_cast<int>(gid));
        }
    }
    std::vector<int> eht_voltages = valid_voltages_mv(VCCEHT);
    auto first_positive = std::find_if(eht_voltages.begin(), eht_voltages.end(), [](int mv) { return mv > 0; });
    // The first positive entry in list order, not the highest: 0, 1000, 1100 gives 1000. Without
    // one the rail is set to 0.
    const int eht_mv = first_positive != eht_voltages.end() ? *first_positive : 0;

    for (int supply : {VCCR, VCCT}) {
        // Restarts for each supply, so both passes map the same strip to the same side.
        int n = 0;
        for (const auto& [strip, gids] : m_strip_tiles) {
            int m = 0;
            std::set<int> voltages;
            std::set<const HSSI_POWER_NET*> pinned;
            for (int gid : gids) {
                const std::string& name = m_tile_names[gid];
                const int w = region_voltage(supply, region_of_name(name));
                const HSSI_POWER_NET* net = find_power_net_feeding(supply, name);
                // A net whose pin supply differs from its own is left out of the maximum and of
                // the write. With tiles at 900 and 1100 and a pinned one at 1200, the strip runs
                // at 1100 and the pinned tile stays at 1200.
                if (net != nullptr && net->m_pin_power_supply != net->m_power_supply) {
                    pinned.insert(net);
                    continue;
                }
                m = std::max(m, w);
                if (w > 0) voltages.insert(w);
            }
            hssi_debug_trace("strip %d set to %d voltage", n, m);
            // A strip without a positive voltage is skipped whole, its VCCEHT rail included.
            if (m > 0) {
                for (int gid : gids) {
                    const std::string& name = m_tile_names[gid];
                    const int region = region_of_name(name);
                    // A tile without a feeding net gives null here; null is not put in the pinned
                    // set, so that tile takes the strip voltage too.
                    const HSSI_POWER_NET* net = find_power_net_feeding(supply, name);
                    // A pinned net's voltage is its package pin's: it keeps it.
                    if (pinned.count(net) == 0) set_region_voltage(supply, region, m);
                }
                const int eht_region = n == 0 ? LEFT_VCCEHT_REGION : RIGHT_VCCEHT_REGION;
                // The subscript adds an empty record when the rail has none; its fanout is then
                // empty and only the fixed region is set.
                const HSSI_POWER_NET& eht_net = m_power_net_map[n == 0 ? "VCCEHT_L" : "VCCEHT_R"];
                set_region_voltage(VCCEHT, eht_region, eht_mv);
                for (const std::string& tile : eht_net.m_fanout_tiles)
                    set_region_voltage(VCCEHT, region_of_name(tile), eht_mv);
            }
            ++n;
        }
    }
    return true;
}
