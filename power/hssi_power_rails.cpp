// The ZD and ZE power models: no power-region locations, only a record per package power rail that
// the pin voltages are chosen for after placement. ZD keeps the rails whose die-bump rows lead to an
// I/O bank (or the HPS), ZE the transceiver and HPS rails by name, those of the monolithic
// transceiver die needing no bank.
#include "power/hssi_power_device_models.h"

#include "power/hssi_fpp_power_supply_zc.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_enum_translator.h"
#include "platform/dev/dev_pkg_info.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/gen/gen_profile.h"
#include "platform/hinf/hinf_device_data.h"

namespace {

// A die-bump row: (not read, rail, tile-type code, I/O bank or die instance).
constexpr size_t ROW_SIZE = 4;
// Tile-type codes of transceiver blocks begin with this letter (that of "y4440").
constexpr char TILE_CODE_LETTER = 'y';
// Matched as substrings, so a rail with a quad suffix such as "VCCERT_YX_4A" counts as a
// transceiver rail.
constexpr const char* ZE_XCVR_RAILS[] = {"VCC_HSSI", "VCCERT_YX", "VCCEHT_YX"};

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The two builders treat the -1 of an unknown name differently: ZD drops the rail, ZE keeps it.
int supply_of(const std::string& name) {
    DEV_POWER_SUPPLY_ENUM supply{};
    return DEV_ENUM_TRANSLATOR<DEV_POWER_SUPPLY_ENUM>::to_enum(name, supply) ? static_cast<int>(supply) : -1;
}

bool is_tile_code(const std::string& code) { return !code.empty() && code[0] == TILE_CODE_LETTER; }

// The number is cast to the enum unchecked, so callers first make sure that it lies between 0 and
// HSSI_SUPPLY_LAST.
bool has_valid_voltages(const DEV_POWER_SUPPLY_INFO* info, int supply) {
    return !DEV_VOLTAGE_INFO::get_valid_voltages_of_power_supply(info, static_cast<DEV_POWER_SUPPLY_ENUM>(supply))
                .empty();
}

bool is_ze_xcvr_rail(const std::string& rail) {
    for (const char* name : ZE_XCVR_RAILS) {
        if (contains(rail, name)) return true;
    }
    return false;
}

// The one location of the type; null when there is none or several.
FPP_LOCATION* single_location(const FPP_DEVICE* device, const char* type) {
    if (device == nullptr) return nullptr;
    const std::vector<FPP_LOCATION*>& locations = device->get_locations(FPP_SYMBOL::use(type));
    // Several matches give null because nothing here could tell which one is meant.
    return locations.size() == 1 ? locations.front() : nullptr;
}

FPP_LOCATION* first_location_named(const FPP_DEVICE* device, FPP_SYMBOL type, const std::string& name) {
    if (device == nullptr) return nullptr;
    for (FPP_LOCATION* location : device->get_locations(type)) {
        // The whole name must match, unlike the substring tests on rail names; the first match in
        // the device's order wins.
        if (location->name() == name) return location;
    }
    return nullptr;
}

// Debug text printed only under "hssi_debug_msg".
class RAIL_TRACE {
public:
    explicit RAIL_TRACE(bool on) : m_on(on) {}
    template <typename... ARGS> void operator()(const char* format, const ARGS&... args) const {
        if (m_on) hssi_debug_trace(format, args...);
    }

private:
    bool m_on;
};

}  // namespace

HSSI_POWER_RAILS::HSSI_POWER_RAILS(HSSI_FPP_POWER_SUPPLY_ZC& power) : m_power(power), m_model(power.model()) {}

// Runs the ZC tile naming over the ZD tile type, followed by the types the device data lists.
// Without device data the ZD type is the only one.
void HSSI_POWER_RAILS::build_uuid_to_gid_map() {
    std::vector<DEV_ELEMENT_ENUM> tile_types = {DEV_ELEMENT_ZD_TILE};
    if (m_power.device_data() != nullptr) {
        for (DEV_ELEMENT_ENUM tile_type : m_power.device_data()->tile_element_types()) tile_types.push_back(tile_type);
    }
    HSSI_POWER_ZC_DEVICE_MODEL(m_power).name_tile_blocks(tile_types);
}

// Each package net passes a chain of filters and is stored only if its rail survives them all and
// at least one row led to a bank. Records are keyed by the rail name, not by the package net name.
// The result is true even when nothing could be modelled.
bool HSSI_POWER_RAILS::build_zd() {
    const RAIL_TRACE trace(cfg_is_on("hssi_debug_msg"));
    const FPP_SYMBOL io_bank_symbol = FPP_SYMBOL::use("IO_BANK");
    const HSSI_DEVICE_INFO* info = m_power.device_info();
    // A part without transceivers has no device information and no rails to model.
    if (info == nullptr) return true;
    build_uuid_to_gid_map();
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_PKG_INFO* pkg = device != nullptr ? device->get_pkg_info() : nullptr;
    if (pkg == nullptr) return true;
    const DEV_POWER_SUPPLY_INFO* supply_info = info->get_power_supply_info();

    for (const std::string& net : pkg->get_list_of_pkg_net_names()) {
        const std::string& rail = pkg->get_pkg_net_string_data(net, HSSI_PKG_NET_STRING_NAME);
        trace("Package Ball Power Rail: %s", rail.c_str());
        // These rails are left out by name, before any supply lookup.
        if (contains(rail, "VCCN3V") || contains(rail, "VSSGND")) continue;
        const int supply = supply_of(rail);
        if (supply == HSSI_SUPPLY_VCCT || supply == HSSI_SUPPLY_VCCR) {
            trace("Package Ball Power Rail: %s: invalid power", rail.c_str());
            continue;
        }
        // The order matters: the range tests keep an unknown supply (-1) or one past the last from
        // reaching the voltage lookup.
        if (supply < 0 || supply > HSSI_SUPPLY_LAST || !has_valid_voltages(supply_info, supply)) {
            trace("Package Ball Power Rail: %s: no valid voltages found in PSI DDB", rail.c_str());
            continue;
        }
        HSSI_POWER_NET record;
        record.m_power_supply = supply;
        bool dropped = false;
        // The rows serve only to find the rail's I/O bank. A net without rows finds none and is
        // dropped after the loop.
        for (const std::vector<std::string>& u_pair :
             pkg->get_pkg_net_2d_string_data(net, HSSI_PKG_NET_2D_STRING_ROWS)) {
            if (u_pair.size() != ROW_SIZE) {
                trace("Package Ball Power Rail: %s: illegal PKG DDB format:                                 "
                      "expected DEST_UID size: 4; actual size: %zu",
                      rail.c_str(), u_pair.size());
                HSSI_INTERNAL_ERROR("u_pair.size()==4");
            }
            trace("Die Bump Power Rail: %s: mykon type: %s at IO Bank: %s", u_pair[1].c_str(), u_pair[2].c_str(),
                  u_pair[3].c_str());
            if (!is_tile_code(u_pair[2])) {
                trace("Package Ball Power Rail: %s: invalid power", rail.c_str());
                // The break leaves only the row loop, so the flag tells the outer loop to skip the
                // rail. One such row discards it, even if an earlier row had already found a bank.
                dropped = true;
                break;
            }
            // The HPS location is a fallback for HPS rails, used when the row names no known I/O
            // bank. It exists only if the device has exactly one HPS_HPS location.
            FPP_LOCATION* hps = contains(rail, "HPS") ? single_location(m_power.fpp_device(), "HPS_HPS") : nullptr;
            FPP_LOCATION* bank = first_location_named(m_power.fpp_device(), io_bank_symbol, u_pair[3]);
            if (bank == nullptr) bank = hps;
            if (bank == nullptr) {
                trace("Die Bump Power Rail: %s: no IO Bank location found for IO Bank: %s", u_pair[1].c_str(),
                      u_pair[3].c_str());
            } else if (record.m_io_bank == nullptr) {
                // The first bank found stays. With rows leading to banks A, A and B the record
                // keeps A, and the third row is merely traced as a mismatch.
                record.m_io_bank = bank;
            } else if (record.m_io_bank != bank) {
                trace("Package Ball Power Rail: %s: IO Bank mismatch: %s VS %s", rail.c_str(), bank->cname(),
                      record.m_io_bank->cname());
            }
        }
        if (dropped) continue;
        // Keeps the promise setup_mykon_voltage_zd relies on: each stored ZD record has a bank.
        if (record.m_io_bank == nullptr) {
            trace("Package Ball Power Rail: %s: no IO Bank location found", rail.c_str());
            continue;
        }
        record.m_src_pins = pkg->get_pkg_net_vec_string_data(net, HSSI_PKG_NET_VEC_STRING_PINS);
        m_model.set_power_net({}, rail, record);
        trace("Package Ball Power Rail: %s: populating m_power_net_map", rail.c_str());
    }
    return true;
}

// Keeps a rail in two cases: it is an HPS rail for which the single SOC_HPS location was found, or
// a transceiver rail with a row on a "U0" die instance. The second kind may be stored with a null
// m_io_bank, so code that reads ZE records must allow for that.
bool HSSI_POWER_RAILS::build_ze() {
    GEN_PROFILER profiler("HSSI", "HSSI_FPP_POWER_SUPPLY_ZE::create_device");
    const RAIL_TRACE trace(cfg_is_on("hssi_debug_msg"));
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_PKG_INFO* pkg = device != nullptr ? device->get_pkg_info() : nullptr;
    if (pkg == nullptr) return true;
    // The current device is the second source of supply information. It can't be null here, since
    // a package was obtained from it.
    const DEV_POWER_SUPPLY_INFO* supply_info = m_power.device_info() != nullptr
                                                   ? m_power.device_info()->get_power_supply_info()
                                                   : device->get_power_supply_info();

    for (const std::string& net : pkg->get_list_of_pkg_net_names()) {
        const std::string& rail = pkg->get_pkg_net_string_data(net, HSSI_PKG_NET_STRING_NAME);
        trace("Checking Power Net: %s on package ball level", rail.c_str());
        const bool xcvr_rail = is_ze_xcvr_rail(rail);
        if (!xcvr_rail && !contains(rail, "HPS")) {
            trace("    Skipping Power Net: %s as it is non-HSSI/non-HPS", rail.c_str());
            continue;
        }
        // A supply the translator does not know is kept as it is.
        const int supply = supply_of(rail);
        // Only supplies inside the enum range are tested for valid voltages. Those outside it pass
        // through, where ZD would drop them.
        if (supply >= 0 && supply <= HSSI_SUPPLY_LAST && !has_valid_voltages(supply_info, supply)) {
            trace("    Skipping Power Net: %s as it has no valid voltages in PSI DDB", rail.c_str());
            continue;
        }
        HSSI_POWER_NET record;
        record.m_power_supply = supply;
        bool mono_xcvr = false;
        bool dropped = false;
        for (const std::vector<std::string>& row : pkg->get_pkg_net_2d_string_data(net, HSSI_PKG_NET_2D_STRING_ROWS)) {
            if (row.size() != ROW_SIZE) {
                HSSI_INTERNAL_ERROR(hssi_format_to_string("Power Net: %s: illegal PKG DDB format:                 "
                                                          "                expected DEST_UID size: 4; actual size: %zu",
                                                          rail.c_str(), row.size())
                                        .c_str());
            }
            trace("    Die bump power rail: %s on znum: %s, die instance: %s", row[1].c_str(), row[2].c_str(),
                  row[3].c_str());
            if (!is_tile_code(row[2])) {
                trace("    Skipping Power Net: %s as it has wrong znum format", rail.c_str());
                dropped = true;
                break;
            }
            // Once set, this holds for the whole rail: one "U0" row is enough, whatever the other
            // rows name.
            if (contains(row[3], "U0") && xcvr_rail) mono_xcvr = true;
            // Each row asks for the same location, so the first row sets the bank and later ones
            // change nothing.
            if (FPP_LOCATION* hps =
                    contains(rail, "HPS") ? single_location(m_power.fpp_device(), "SOC_HPS") : nullptr) {
                if (record.m_io_bank == nullptr) {
                    record.m_io_bank = hps;
                    trace("        Die bump power rail: %s: found IO_Bank: %s", row[1].c_str(), hps->cname());
                }
                continue;
            }
            // Both branches only trace. Whether the rail can do without a bank is decided after
            // all rows are read, because a later row may still set mono_xcvr.
            if (mono_xcvr) {
                trace("        Die bump power rail: %s: no IO Bank required as this is mono-XCVR: %s", row[1].c_str(),
                      row[3].c_str());
            } else {
                trace("        Die bump power rail: %s: no IO Bank location found for die instance: %s", row[1].c_str(),
                      row[3].c_str());
            }
        }
        if (dropped) continue;
        // A net without rows has neither a bank nor the mono_xcvr mark and is therefore dropped
        // here.
        if (record.m_io_bank == nullptr && !mono_xcvr) {
            trace("    Skipping Power Net: %s as no IO Bank location is found for it and power net is not for "
                  "mono-XCVR",
                  rail.c_str());
            continue;
        }
        // Pin order is kept, which matters because the voltage step checks the first pin for a tie
        // to ground.
        record.m_src_pins = pkg->get_pkg_net_vec_string_data(net, HSSI_PKG_NET_VEC_STRING_PINS);
        m_model.set_power_net({}, rail, record);
        trace("    Populating Power Net: %s: into m_power_net_map", rail.c_str());
    }
    return true;
}
