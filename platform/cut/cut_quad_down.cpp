/*
 * Answers which transceiver quads are powered down and which are bonded out, from one process-wide
 * state. The powered-down question tries three sources in turn: a forced failure, then stored
 * records, then a walk over the instance tree. The walk needs the bank pins registered beforehand,
 * since a pad on an unregistered location is passed over.
 */
#include "platform/cut/cut_quad_down.h"
#include "platform/cut/cut_quad_down_testing.h"

#include "platform/cut/cut_atom_util.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_instance_name.h"

#include <map>
#include <optional>

namespace {

constexpr auto PRESERVE_UNUSED_XCVR_CHANNEL = static_cast<ACF_VARIABLE_TYPE_ENUM>(827);

struct BANK {
    std::string name;
    DEV_GLOBAL_ID quad_gid = DEV_ILLEGAL_GLOBAL_ID;
};

struct QUAD_STATE {
    // Optional, so that a stored empty map still counts as an answer and keeps the settings from
    // being read.
    std::optional<CUT_QUAD_DOWN_BOND_INFO_MAP> stored;
    bool fail = false;
    std::map<std::string, BANK> bank_of_location;
    std::optional<std::set<std::string>> bonded_out;
};

QUAD_STATE& state() {
    static QUAD_STATE quads;
    return quads;
}

// One record per bank from the pads' PRESERVE_UNUSED_XCVR_CHANNEL assignments, visiting the design's
// instances depth first in the order they were added.
void collect_from_settings(const HDB_INSTANCE_NAME* instance, CUT_QUAD_DOWN_BOND_INFO_MAP& quads) {
    for (const HDB_INSTANCE_NAME* child : instance->children()) {
        bool preserve = true;
        const HDB_OPTION* location = HDB_LOCATION_OPTION::get_option(child);
        if (location != nullptr &&
            HDB_DERIVED_OPTION<bool>::get_single_option(child, PRESERVE_UNUSED_XCVR_CHANNEL, &preserve)) {
            auto bank = state().bank_of_location.find(location->get_string_value());
            if (bank != state().bank_of_location.end()) {
                // The first pad of a bank creates its record and later pads join it. With one pad
                // ON and another OFF in bank 1B, the single record has both flags true and one
                // path in each pin list.
                _QUAD_DOWN_BOND_INFO_& info = quads[bank->second.name];
                info.m_quad_key = bank->second.name;
                info.m_quad_name = bank->second.name;
                info.m_top_blc_gid = bank->second.quad_gid;
                (preserve ? info.m_powered_on_pins : info.m_powered_down_pins).push_back(child->get_hpath());
                (preserve ? info.m_is_powered_on : info.m_is_powered_down) = true;
            }
        }
        // Runs for every child, even one without a location or assignment, because pads may lie
        // deeper in the tree.
        collect_from_settings(child, quads);
    }
}

}  // namespace

bool CUT_ATOM_UTIL::ze_get_info_for_hssi_powered_down_quads(CUT_QUAD_DOWN_BOND_INFO_MAP& quads) {
    quads.clear();
    // Tested before the stored records, so a forced failure wins over them; the caller's map is
    // already empty by then.
    if (state().fail) return false;
    if (state().stored.has_value()) {
        quads = *state().stored;
        return true;
    }
    collect_from_settings(HDB_INSTANCE_NAME::root(), quads);
    return true;
}

bool CUT_ATOM_UTIL::ze_get_bonded_out_quads(std::set<std::string>& quads) {
    // On failure the caller's set keeps its old contents, unlike the map above.
    if (!state().bonded_out.has_value()) return false;
    quads = *state().bonded_out;
    return true;
}

// The builders (cut_quad_down_testing.h) stay beside the records.
void cut_ze_set_info_for_hssi_powered_down_quads(const CUT_QUAD_DOWN_BOND_INFO_MAP& quads) { state().stored = quads; }

void cut_ze_clear_info_for_hssi_powered_down_quads() {
    state().stored.reset();
    // Storing new records does not lift a forced failure; this reset does.
    state().fail = false;
}

void cut_ze_fail_info_for_hssi_powered_down_quads() { state().fail = true; }

void cut_ze_register_bank_pin(const std::string& location, const std::string& bank, DEV_GLOBAL_ID quad_gid) {
    state().bank_of_location[location] = BANK{bank, quad_gid};
}

void cut_ze_clear_bank_pins() { state().bank_of_location.clear(); }

void cut_ze_set_bonded_out_quads(const std::set<std::string>& quads) { state().bonded_out = quads; }

void cut_ze_clear_bonded_out_quads() { state().bonded_out.reset(); }
