/*
 * Names the quads of a part as banks and hands those names to the quad-down rules. Pin
 * registration calls synth_ze_bank_name for each channel, and shorelines_of collects its results
 * by side for the size check, the bank list and the power-down groups, so all of them agree on the
 * spelling. A part small enough for the family then gets its variant, package, bonded-out quads
 * and groups; a larger one stops after its pins, its base device and a variant of 0.
 */
#include "platform_fixtures/synth/synth_ze_banks.h"

#include "platform/cut/cut_quad_down_testing.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform_fixtures/synth/synth_xcvr_bti.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <map>
#include <set>

namespace {

// The family's banks of a shoreline: A to D.
constexpr size_t BANKS_PER_SHORELINE = 4;

// Rounds up, so that a partly filled last quad still counts: 6 channels at 4 a quad give (6 + 3) /
// 4 = 2.
size_t quads_per_strip(const SYNTH_XCVR_DEVICE& part) {
    const auto per_quad = static_cast<size_t>(part.table.channels_per_tile);
    return (static_cast<size_t>(part.shape.channels_per_strip) + per_quad - 1) / per_quad;
}

// The banks of each shoreline ("1", "4"), in the order of its quads.
std::map<std::string, std::vector<std::string>> shorelines_of(const SYNTH_XCVR_DEVICE& part) {
    std::map<std::string, std::vector<std::string>> shorelines;
    const size_t quads = quads_per_strip(part);
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        for (size_t q = 0; q < quads; ++q) {
            const std::string bank = synth_ze_bank_name(strip.index, q, quads);
            shorelines[bank.substr(0, 1)].push_back(bank);
        }
    }
    return shorelines;
}

// The groups a shoreline may power down together: its last banks, one or more, joined as the rule joins
// the banks it finds powered down.
std::set<std::string> legal_groups(const std::map<std::string, std::vector<std::string>>& shorelines) {
    std::set<std::string> groups;
    for (const auto& [side, banks] : shorelines) {
        // Each pass starts one bank later and runs to the end, so a group has no gap and always
        // holds the last bank; n banks give n groups, and none spans two shorelines.
        for (size_t first = 0; first < banks.size(); ++first) {
            std::string group;
            for (size_t b = first; b < banks.size(); ++b) group += (b == first ? "" : " and ") + banks[b];
            groups.insert(group);
        }
    }
    return groups;
}

// The part record of the generated part, with its variant and package.
void set_variant_and_package(const SYNTH_XCVR_DEVICE& part, int variant, const std::string& package) {
    const auto part_enum = static_cast<DEV_PART_ENUM>(part.shape.part);
    DEV_PART_RECORD record;
    // A record already known for the part is the starting point, so the fields not set here
    // survive.
    if (const DEV_PART_RECORD* known = dev_part_manager_find_part(part_enum)) record = *known;
    record.part = part_enum;
    record.family_variant = variant;
    record.package_code = package;
    dev_part_manager_add_part(record);
}

}  // namespace

std::string synth_ze_bank_name(int strip, size_t quad, size_t quads_per_strip) {
    // Strips alternate sides, so strip / 2 is the strip's place on its own shoreline: strip 2,
    // quad 1 at 2 quads a strip gives 1 * 2 + 1 = 3, bank 1D. Letters start over at A after 26
    // quads.
    const size_t letter = static_cast<size_t>(strip / 2) * quads_per_strip + quad;
    return std::string(strip % 2 == 0 ? "1" : "4") + static_cast<char>('A' + letter % 26);
}

std::vector<std::string> synth_ze_banks(const SYNTH_XCVR_DEVICE& part) {
    std::set<std::string> banks;
    for (const auto& [side, names] : shorelines_of(part)) banks.insert(names.begin(), names.end());
    return {banks.begin(), banks.end()};
}

void synth_add_ze_banks(SYNTH_XCVR_DEVICE& part) {
    const size_t quads = quads_per_strip(part);
    const auto per_quad = static_cast<size_t>(part.table.channels_per_tile);
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        for (size_t c = 0; c < strip.channels.size(); ++c) {
            const size_t quad = c / per_quad;
            const std::string bank = synth_ze_bank_name(strip.index, quad, quads);
            const DEV_GLOBAL_ID gid = quad < strip.tiles.size() ? strip.tiles[quad] : DEV_ILLEGAL_GLOBAL_ID;
            // Numbers the channels through the whole part, which relies on strips of equal size:
            // strip 1, channel 2 of 8 is ch10.
            const std::string n = std::to_string(static_cast<size_t>(strip.index) * strip.channels.size() + c);
            cut_ze_register_bank_pin("PIN_rx_serial_ch" + n, bank, gid);
            cut_ze_register_bank_pin("PIN_tx_serial_ch" + n, bank, gid);
        }
    }

    const std::map<std::string, std::vector<std::string>> shorelines = shorelines_of(part);
    bool family_banks = true;
    for (const auto& [side, banks] : shorelines) family_banks = family_banks && banks.size() <= BANKS_PER_SHORELINE;
    synth_set_xcvr_base_device(part, SYNTH_ZE_BASE_DEVICE);
    if (!family_banks) {
        set_variant_and_package(part, 0, "");
        return;
    }
    set_variant_and_package(part, SYNTH_ZE_FAMILY_VARIANT, SYNTH_ZE_PACKAGE_CODE);
    const std::vector<std::string> banks = synth_ze_banks(part);
    cut_ze_set_bonded_out_quads({banks.begin(), banks.end()});
    std::string signature = std::string("ZE7_") + SYNTH_ZE_PACKAGE_CODE;
    // The banks come sorted, so two strips of two quads give "ZE7_F1760_1A_1B_4A_4B"; the groups
    // are filed under this exact string.
    for (const std::string& bank : banks) signature += "_" + bank;
    part.device_data.m_powered_down_quad_groups = {{signature, legal_groups(shorelines)}};
}
