/*
 * Logs which transceiver banks the settings power down or keep on. The fitter utility fills a map
 * of bank records, a second map sorts them by bank name, and each entry becomes one line; a false
 * return from the utility ends the report silently.
 */
#include "host/host_powered_down_banks.h"

#include "host/host_log.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/cut/cut_quad_down.h"

#include <map>
#include <string>
#include <vector>

namespace {

std::string joined(const std::vector<std::string>& pins) {
    std::string text;
    for (const std::string& pin : pins) text += (text.empty() ? "" : ", ") + pin;
    return text;
}

}  // namespace

void host_report_powered_down_banks() {
    CUT_QUAD_DOWN_BOND_INFO_MAP quads;
    if (!CUT_ATOM_UTIL::ze_get_info_for_hssi_powered_down_quads(quads)) return;
    // The library keys its records by a hash; the log lists the banks in order.
    std::map<std::string, const _QUAD_DOWN_BOND_INFO_*> banks;
    // These are pointers into quads, so that map must stay unchanged until the loop below ends.
    for (const auto& [key, info] : quads) banks.emplace(info.m_quad_name, &info);
    for (const auto& [bank, info] : banks) {
        std::string line = "settings: bank " + bank;
        if (info->m_is_powered_down)
            line += " powered down (PRESERVE_UNUSED_XCVR_CHANNEL OFF on " + joined(info->m_powered_down_pins) + ")";
        // A bank may carry both flags; then one line holds both pin lists.
        if (info->m_is_powered_down && info->m_is_powered_on) line += " and";
        if (info->m_is_powered_on)
            line += " kept on (PRESERVE_UNUSED_XCVR_CHANNEL ON on " + joined(info->m_powered_on_pins) + ")";
        host_info(line);
    }
}
