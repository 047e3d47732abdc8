/*
 * Checks whether the transceiver banks a user wants powered down may be powered down together on
 * the current device. netlist_legalize_without_design first rejects contradictory pin settings,
 * then builds a signature from the package and the bonded-out banks and uses it to look up the
 * legal groups. The requested banks of each shoreline are joined into one text and compared with
 * those groups, so the check depends on spelling and order. Warnings for the accepted banks come
 * last, after both shorelines have passed.
 */
#include "family_features/zide_de_fpp_quad_down_bonding.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/cut/cut_quad_down.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/gen/gen_profile.h"
#include "platform/hinf/hinf_device_data.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// The base devices beside HSSI_BASE_DEVICE_ZE_QUAD_DOWN_TABLE that have no legal-group table.
constexpr DEV_DEVICE_ENUM NO_TABLE_BASE_DEVICES[] = {HSSI_BASE_DEVICE_ZE_627, HSSI_BASE_DEVICE_ZE_653};
// These names decide the shoreline of a bank and of a legal group; a bank in neither list takes no
// part in the group check.
const char* const LEFT_BANKS[] = {"1A", "1B", "1C", "1D"};
const char* const RIGHT_BANKS[] = {"4A", "4B", "4C", "4D"};

// Takes ownership of the message and deletes it once it has been posted.
void post(MSG_BASE* msg) { std::unique_ptr<MSG_BASE>(msg)->post(); }

std::string join(const std::vector<std::string>& items, const char* separator) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) text += (i == 0 ? "" : separator) + items[i];
    return text;
}

bool names_one_of(const std::string& bank, const char* const (&names)[4]) {
    return std::any_of(std::begin(names), std::end(names), [&](const char* name) { return bank == name; });
}

// Searches inside the text, because a group such as "1A and 1C" names several banks; names_one_of
// compares a single bank as a whole.
bool mentions_one_of(const std::string& group, const char* const (&names)[4]) {
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* name) { return group.find(name) != std::string::npos; });
}

// The banks of one shoreline powered down together ("1A and 1C") and the pins that do it.
struct SHORELINE_BANKS {
    std::string banks;
    std::string pins;

    void add(const std::string& bank, const std::vector<std::string>& bank_pins) {
        // Whether banks is still empty marks the first call, so pins has to be extended before
        // banks. Bank 1A with P1 and P2, then 1C with P3, gives "Pin(s) P1, P2 refer(s) to bank 1A
        // and pin(s) P3 refer(s) to bank 1C".
        pins += banks.empty() ? "Pin(s) " : " and pin(s) ";
        pins += join(bank_pins, ", ") + " refer(s) to bank " + bank;
        banks += (banks.empty() ? "" : " and ") + bank;
    }
};

}  // namespace

ZIDE_DE_FPP_QUAD_DOWN_BONDING::ZIDE_DE_FPP_QUAD_DOWN_BONDING() = default;
ZIDE_DE_FPP_QUAD_DOWN_BONDING::~ZIDE_DE_FPP_QUAD_DOWN_BONDING() = default;

bool ZIDE_DE_FPP_QUAD_DOWN_BONDING::netlist_legalize_without_design() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DE_FPP_QUAD_DOWN_BONDING::netlist_legalize_without_design");
    // Powering down is checked only while the global mitigation is on; otherwise the step fails
    // before any bank is looked at.
    if (!CUT_ATOM_UTIL::is_hssi_global_bti_mitigation_enabled()) {
        post(msg_EHSSI_HSSI_TRY_TO_DISABLE_GLOBAL_BTI_MITIGATION());
        return false;
    }
    CUT_QUAD_DOWN_BOND_INFO_MAP quads;
    if (!CUT_ATOM_UTIL::ze_get_info_for_hssi_powered_down_quads(quads)) {
        hssi_debug_trace("Unable to get the information of the powered down quads.");
        return false;
    }
    // Banks in ascending name order, so that the first conflict reported does not depend on hashing.
    std::vector<const _QUAD_DOWN_BOND_INFO_*> records;
    // The pointers refer to entries of quads, which therefore must stay unchanged while records is
    // in use.
    for (const auto& [key, info] : quads) records.push_back(&info);
    std::sort(records.begin(), records.end(), [](const _QUAD_DOWN_BOND_INFO_* a, const _QUAD_DOWN_BOND_INFO_* b) {
        // The key breaks ties between equal names, which keeps the order the same from run to run.
        return a->m_quad_name != b->m_quad_name ? a->m_quad_name < b->m_quad_name : a->m_quad_key < b->m_quad_key;
    });
    for (const _QUAD_DOWN_BOND_INFO_* info : records) {
        // One bank cannot be both down and on. This applies to every device, since it runs before
        // the signature is known.
        if (!info->m_powered_down_pins.empty() && !info->m_powered_on_pins.empty()) {
            post(msg_EHSSI_HSSI_CONFLICTING_POWER_DOWN_QUAD_SETTING(
                info->m_quad_name, join(info->m_powered_down_pins, " | "), join(info->m_powered_on_pins, " | ")));
            return false;
        }
    }

    std::string signature;
    if (!collect_bonded_out_quads(signature)) {
        hssi_debug_trace("Unable to get device siganture string.");
        return false;
    }
    // An empty signature means there is no table to check against, so the step succeeds here,
    // without the group check and without the warnings at the end.
    if (signature.empty()) return true;
    if (cfg_is_on("hssi_debug_msg")) hssi_debug_trace("The signature string is: %s", signature);

    // Stays empty when no record carries the signature, and then any requested bank of the two
    // shorelines is refused. If several records match, the last one counts.
    std::set<std::string> legal_groups;
    if (device_data() != nullptr) {
        for (const HINF_POWERED_DOWN_QUAD_GROUPS& record : device_data()->get_powered_down_quad_groups()) {
            if (record.m_device_signature == signature) legal_groups = record.m_groups;
        }
    }
    std::vector<std::string> left_groups;
    std::vector<std::string> right_groups;
    // The split by shoreline only serves the messages; the checks below search the whole set.
    for (const std::string& group : legal_groups) {
        if (mentions_one_of(group, LEFT_BANKS)) {
            left_groups.push_back(group);
        } else if (mentions_one_of(group, RIGHT_BANKS)) {
            right_groups.push_back(group);
        }
    }
    const std::string left_legal = join(left_groups, ", ");
    const std::string right_legal = join(right_groups, ", ");
    if (cfg_is_on("hssi_debug_msg")) {
        if (!left_legal.empty())
            hssi_debug_trace("The allowed powered down quad groups on left shoreline are: %s", left_legal);
        if (!right_legal.empty())
            hssi_debug_trace("The allowed powered down quad groups on right shoreline are: %s", right_legal);
    }

    const std::map<std::string, std::vector<std::string>> banks =
        device_info() != nullptr ? device_info()->powered_down_quad_pins()
                                 : std::map<std::string, std::vector<std::string>>();
    SHORELINE_BANKS left;
    SHORELINE_BANKS right;
    // The map yields banks in ascending name order, so 1C and 1A always become "1A and 1C". A
    // legal group has to be written in that same order to match.
    for (const auto& [bank, pins] : banks) {
        if (names_one_of(bank, LEFT_BANKS)) {
            left.add(bank, pins);
        } else if (names_one_of(bank, RIGHT_BANKS)) {
            right.add(bank, pins);
        }
    }
    if (cfg_is_on("hssi_debug_msg")) {
        if (!left.banks.empty())
            hssi_debug_trace("The powered down quads on left shoreline are: %s. %s.", left.banks, left.pins);
        if (!right.banks.empty())
            hssi_debug_trace("The powered down quads on right shoreline are: %s. %s.", right.banks, right.pins);
    }
    // The whole set of banks must be listed as one group: with only "1A" and "1C" listed, "1A and
    // 1C" is still refused. The left shoreline goes first, so at most one of these errors is
    // posted.
    if (!left.banks.empty() && legal_groups.count(left.banks) == 0) {
        post(msg_EHSSI_HSSI_ILLEGAL_POWERED_DOWN_QUAD_GROUP(left.banks, left.pins, left_legal));
        return false;
    }
    if (!right.banks.empty() && legal_groups.count(right.banks) == 0) {
        post(msg_EHSSI_HSSI_ILLEGAL_POWERED_DOWN_QUAD_GROUP(right.banks, right.pins, right_legal));
        return false;
    }
    for (const auto& [bank, pins] : banks) {
        post(msg_WHSSI_HSSI_DISABLE_PRESERVATION_OF_UNUSED_XCVR_CHANNEL(bank, join(pins, " | ")));
    }
    return true;
}

bool ZIDE_DE_FPP_QUAD_DOWN_BONDING::collect_bonded_out_quads(std::string& signature) const {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    HSSI_ASSERT(device != NULL);
    const DEV_BASIC_INFO* basic_info = device->get_basic_info();
    // Returning true leaves the signature as the caller passed it, which is empty, so the group
    // check is skipped.
    if (basic_info == nullptr) return true;
    const DEV_PART_MANAGER parts;
    const DEV_PART_ENUM part = basic_info->get_part_enum();
    const DEV_DEVICE_ENUM base_device = parts.get_base_device_of(basic_info->get_device_enum());
    const int variant = parts.get_family_variant_of(part);
    if (base_device == HSSI_BASE_DEVICE_ZE_QUAD_DOWN_TABLE &&
        (variant == HSSI_FAMILY_VARIANT_63 || variant == HSSI_FAMILY_VARIANT_64)) {
        const std::string package = parts.get_package_code_of(part);
        std::set<std::string> bonded_out;
        if (!CUT_ATOM_UTIL::ze_get_bonded_out_quads(bonded_out)) {
            hssi_debug_trace("Failed to collect bonded out quads");
            return false;
        }
        signature = "ZE7_" + package;
        // The set is sorted, so the suffixes have a fixed order: package PKG with banks 4C and 1B
        // bonded out gives "ZE7_PKG_1B_4C". Without bonded-out banks it is just "ZE7_PKG".
        for (const std::string& bank : bonded_out) signature += "_" + bank;
        return true;
    }
    // Reached for the table's base device in its other family variants and for the devices without
    // a table; they succeed with an empty signature.
    if (base_device == HSSI_BASE_DEVICE_ZE_QUAD_DOWN_TABLE ||
        std::find(std::begin(NO_TABLE_BASE_DEVICES), std::end(NO_TABLE_BASE_DEVICES), base_device) !=
            std::end(NO_TABLE_BASE_DEVICES)) {
        signature.clear();
    }
    return true;
}
