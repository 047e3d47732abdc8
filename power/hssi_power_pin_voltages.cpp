// ZC, ZD and ZE: every power net gets one voltage from how the tiles and I/O banks behind it are
// used, and that voltage goes to each of its package pins; the HPS core rail may take the voltage
// the partition power option asks for.
#include "power/hssi_power_pin_voltages.h"

#include "power/hssi_fpp_power_supply_zc.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_pad.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_pkg_info.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/gen/gen_profile.h"
#include "platform/gen/gen_string.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_name_mgr.h"
#include "platform/hdb/hdb_namespace.h"
#include "platform/vhd/vhd_root.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The match is case-sensitive and finds the part at any position, so a rail name with a prefix or
// suffix still matches.
bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Net voltages are kept as DEV_VOLTAGE_ENUM codes, while the valid lists and the power option give
// millivolts. Every chosen value has to pass through this conversion before it is stored in a net.
int code_of_mv(int mv) { return static_cast<int>(DEV_VOLTAGE_INFO::voltage_mv_to_enum(mv)); }

// The first voltage above 0 mV; none: null.
const int* first_positive(const std::vector<int>& voltages_mv) {
    // The result points into the caller's vector, so that vector must stay alive and unchanged
    // while the pointer is used; passing a temporary would leave it dangling. The list order
    // decides, not the size: {0, 900, 800} gives 900.
    auto it = std::find_if(voltages_mv.begin(), voltages_mv.end(), [](int mv) { return mv > 0; });
    return it != voltages_mv.end() ? &*it : nullptr;
}

// Null when no device is current or the device has no package information; the pin steps then
// write nothing and the ground check answers false.
const DEV_PKG_INFO* current_pkg() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    return device != nullptr ? device->get_pkg_info() : nullptr;
}

// Whether the package ties the pin to ground (HSSI_PIN_BOOL_TIE_TO_GROUND holds and is true).
bool pin_tied_to_ground(const DEV_PKG_INFO* pkg, const std::string& pin_name) {
    return pkg != nullptr && pkg->get_pin_bool_data(pkg->get_pin_id_by_string(pin_name), HSSI_PIN_BOOL_TIE_TO_GROUND);
}

bool holds_cells(const FPP_LOCATION* location) { return !location->get_cells().empty(); }

// The location's payload is read as its gid, the key that tile_of_gid turns into a tile.
int gid_of(const FPP_LOCATION* location) { return static_cast<int>(location->payload()); }

// Debug text printed only under "hssi_debug_msg".
class PIN_TRACE {
public:
    explicit PIN_TRACE(bool on) : m_on(on) {}
    template <typename... ARGS> void operator()(const char* format, const ARGS&... args) const {
        // The arguments are evaluated by the caller even when tracing is off; only the formatting
        // and printing are saved.
        if (m_on) hssi_debug_trace(format, args...);
    }

private:
    bool m_on;
};

}  // namespace

// Partitions come first, the project-wide option second. Within the partitions the last usable
// value wins: "pwr vccl_hps 800", then "0", then "pwr vccl_hps 850" returns the 850 text, because
// values of one character are passed over.
std::string hssi_get_partition_power_option_text() {
    std::string text;
    for (const VHD_PARTITION* partition : VHD_ROOT::get()->partitions()) {
        if (partition->get_hdb() == nullptr) continue;
        std::vector<const HDB_OPTION*> options;
        partition->get_hdb()->get_all_generated_options(HSSI_VARIABLE_PARTITION_POWER_OPTION, options, false);
        for (const HDB_OPTION* option : options) {
            if (option->get_value_str().size() > 1) text = option->get_value_str();
        }
    }
    // The project option is read only when no partition gave a usable value. Its text is taken
    // without the length test, and the result stays empty when the option is not set.
    if (!text.empty()) return text;
    const HDB_NAME_MGR* name_manager = hdb_get_current_name_mgr();
    if (name_manager == nullptr) HSSI_INTERNAL_ERROR("name_manager!=nullptr");
    const HDB_PROJECT_OPTIONS* cap = name_manager->get_option_interface();
    if (cap == nullptr) HSSI_INTERNAL_ERROR("cap!=nullptr");
    if (const HDB_PROJECT_OPTION* option = cap->get_single_option(HSSI_VARIABLE_PARTITION_POWER_OPTION, true))
        text = option->get_value_str();
    return text;
}

// Reads the option text as groups of three words and keeps the "pwr vccl_hps" ones, in millivolts.
// "pwr vccl_hps 850" gives voltages["VCCL_HPS"] = 850; a repeated group overwrites the earlier
// value. As only this rail is accepted, it adds at most one entry, and none for an empty text.
void hssi_get_hps_vccl_voltages(std::map<std::string, int>& voltages) {
    std::istringstream words(hssi_get_partition_power_option_text());
    while (true) {
        std::string kind;
        std::string rail;
        std::string value;
        // The grouping is by position alone, so groups of other kinds must also be three words
        // long, or the groups after them are read out of step.
        words >> kind >> rail >> value;
        if (kind == "pwr" && rail == "vccl_hps") {
            // The option spells the rail in lower case, while the voltage steps search for the key
            // in the power net names with a case-sensitive match, hence the upper case.
            std::string name = rail;
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            voltages[name] = gen_atoi(value.c_str());
        }
        // Reading the last word may reach the end of the text without failing, so that group is
        // still handled above. The next round then reads three empty words, matches nothing and
        // stops here.
        if (!words) break;
    }
}

// Keeps references only: the power object and its model must outlive this object.
HSSI_POWER_PIN_VOLTAGES::HSSI_POWER_PIN_VOLTAGES(HSSI_FPP_POWER_SUPPLY_ZC& power)
    : m_power(power), m_model(power.model()) {}

// --- pins ---------------------------------------------------------------------------------------

void HSSI_POWER_PIN_VOLTAGES::set_power_net_pin_voltages_zc(HSSI_PIN_VOLTAGE_STEP step) {
    const DEV_PKG_INFO* pkg = current_pkg();
    for (const auto& [name, net] : m_model.power_net_map()) {
        // The supply filter covers both steps, so a net outside the set is neither cleared nor
        // written to its pins here.
        if (m_power.pin_voltage_supplies().count(net.m_power_supply) == 0) continue;
        if (step == HSSI_PIN_VOLTAGE_STEP::CLEAR_NET_VOLTAGES) {
            // This has to come before the voltages are chosen, since it would wipe them
            // afterwards. The 0 is the unset code itself, not a conversion of 0 mV; nets for which
            // the setup step chooses nothing keep it.
            m_model.set_net_voltage({}, name, 0);
            continue;
        }
        if (pkg == nullptr || m_power.chip_db_entry() == nullptr) continue;
        for (const std::string& pin : net.m_src_pins) {
            const int pin_id = pkg->get_pin_id_by_string(pin);
            // All pins of a net receive the same enum code, with no conversion at this point.
            // Names that resolve to a negative id are skipped.
            if (pin_id >= 0) m_power.chip_db_entry()->set_voltage_at_pin(pin_id, net.m_voltage);
        }
    }
}

// Unlike the ZC step, this one applies no supply filter, so each net in the map is cleared or
// written.
void HSSI_POWER_PIN_VOLTAGES::set_power_net_pin_voltages_zd(HSSI_PIN_VOLTAGE_STEP step) {
    const bool trace = cfg_is_on("hssi_debug_msg");
    const DEV_PKG_INFO* pkg = current_pkg();
    for (const auto& [name, net] : m_model.power_net_map()) {
        if (step == HSSI_PIN_VOLTAGE_STEP::CLEAR_NET_VOLTAGES) {
            m_model.set_net_voltage({}, name, 0);
            continue;
        }
        if (pkg == nullptr || m_power.chip_db_entry() == nullptr) continue;
        for (const std::string& pin : net.m_src_pins) {
            // A pin name the package does not know has no place in the chip database.
            const int pin_id = pkg->get_pin_id_by_string(pin);
            if (pin_id < 0) continue;
            m_power.chip_db_entry()->set_voltage_at_pin(pin_id, net.m_voltage);
            if (trace) hssi_debug_trace("Set voltage %d on PIN: %s", net.m_voltage, pin.c_str());
        }
    }
}

// --- ZC -----------------------------------------------------------------------------------------

bool HSSI_POWER_PIN_VOLTAGES::setup_mykon_voltage_zc() {
    hssi_debug_trace("setup mykon voltage");
    // Tiles are gathered by name because the nets list their fanout tiles by name. This set must
    // be complete before the net loop, which only looks tiles up in it.
    std::set<std::string> used_tiles;
    for (const FPP_SYMBOL& type : m_power.xcvr_type_symbols()) {
        for (FPP_LOCATION* location : m_power.fpp_device()->get_locations(type)) {
            // Locations of the first transceiver type mark their tile as used even when empty;
            // those of the other types must hold at least one cell.
            if (!holds_cells(location) && type != m_power.xcvr_type_symbols().front()) continue;
            auto name = m_model.tile_names().find(m_power.tile_of_gid(gid_of(location)));
            // A tile without an entry in tile_names adds an empty name, which can match only a
            // fanout tile whose name is empty too.
            const std::string tile_name = name != m_model.tile_names().end() ? name->second : std::string();
            used_tiles.insert(tile_name);
            hssi_debug_trace("%s has HSSI element", tile_name.c_str());
        }
    }

    const FPP_SYMBOL any_type;
    for (const auto& [name, net] : m_model.power_net_map()) {
        // With no fanout tile there is nothing to judge the use by, so the net keeps the voltage
        // it has.
        if (net.m_fanout_tiles.empty()) continue;
        hssi_debug_trace("Power net %s", name.c_str());
        const std::string& first_tile = net.m_fanout_tiles.front();
        bool bank_cell = false;
        if (net.m_io_bank != nullptr) {
            hssi_debug_trace("IO Bank is %s", net.m_io_bank->cname());
            for (const FPP_LOCATION* child : net.m_io_bank->get_children(any_type)) {
                if (!holds_cells(child)) continue;
                // Only the first cell of each child location is looked at, and it counts only if
                // it sits under a parent cell whose type name contains "HSSI_Y".
                const FPP_CELL* parent = child->get_cells().front()->parent();
                if (parent != nullptr && contains(parent->type().cname(), "HSSI_Y")) bank_cell = true;
            }
        }
        // Any one of three signs is enough: a transceiver cell in the bank, a used first fanout
        // tile, or a first tile named with "y4440", which counts as used whatever is placed. The
        // other fanout tiles are not consulted.
        const bool used = bank_cell || used_tiles.count(first_tile) != 0 || contains(first_tile, "y4440");
        const std::vector<int> valid = m_power.valid_voltages_mv(net.m_power_supply);
        if (used) {
            if (valid.empty()) {
                hssi_debug_trace("%s %s set voltage size is %zu", name.c_str(), first_tile.c_str(), valid.size());
            } else if (const int* mv = first_positive(valid)) {
                // For valid voltages {0, 900, 1000} a used net gets 900. If the list holds nothing
                // above 0, the net's voltage is left unchanged.
                m_model.set_net_voltage({}, name, code_of_mv(*mv));
            }
            continue;
        }
        hssi_debug_trace("Net is empty %s", first_tile.c_str());
        // An idle net without an I/O bank is left at its present voltage; only bank nets are set
        // below.
        if (net.m_io_bank == nullptr) continue;
        // Idle bank nets are switched to 0 mV, except those with "VQT" in the name. These take the
        // first voltage of their valid list, which may be above zero: {900, 1000} gives 900.
        if (!contains(name, "VQT")) {
            hssi_debug_trace("Net is empty %s set to 0V", first_tile.c_str());
            m_model.set_net_voltage({}, name, static_cast<int>(DEV_VOLTAGE_INFO::voltage_mv_to_enum(0)));
        } else if (!valid.empty()) {
            m_model.set_net_voltage({}, name, code_of_mv(valid.front()));
        }
    }
    return true;
}

// --- ZD -----------------------------------------------------------------------------------------

void HSSI_POWER_PIN_VOLTAGES::collect_pad_bank_tiles(std::set<int>& used_tiles) {
    const std::vector<FPP_LOCATION*>& io_banks = m_power.fpp_device()->get_locations(FPP_SYMBOL::use("IO_BANK"));
    // A missing device info also ends up as a null basic_info, so this one check covers both
    // before device_info() is dereferenced for the pads.
    const DEV_BASIC_INFO* basic_info =
        m_power.device_info() != nullptr ? m_power.device_info()->get_basic_info() : nullptr;
    if (basic_info == nullptr) HSSI_INTERNAL_ERROR("basic_info != NULL");
    const DEV_PAD_INFO* pad_info = m_power.device_info()->get_pad_info();
    if (pad_info == nullptr) HSSI_INTERNAL_ERROR("pad_info != NULL");
    const HDB_INSTANCE_NAME* cap_inst = HDB_INSTANCE_NAME::root();
    if (cap_inst == nullptr) HSSI_INTERNAL_ERROR("cap_inst != NULL");

    bool kept_pad = false;
    for (int pad_id = 0; pad_id < pad_info->get_number_of_pads(); ++pad_id) {
        const DEV_PAD* pad = pad_info->get_pad(pad_id);
        if (pad == nullptr) HSSI_INTERNAL_ERROR("pad != NULL");
        // The user's setting is looked up on the design instance that carries the pad's name. A
        // pad with no such instance, with no option set, or with the option set to false does not
        // count as kept.
        const HDB_INSTANCE_NAME* instance = cap_inst->find_in_descendants(pad->get_string_data(HSSI_PAD_STRING_NAME));
        bool keep = false;
        if (instance == nullptr ||
            !HDB_DERIVED_OPTION<bool>::get_single_option(instance, HSSI_VARIABLE_PRESERVE_UNUSED_XCVR_CHANNEL, &keep) ||
            !keep)
            continue;
        // Set before the bank name is tested: one kept pad in any bank, even one that adds no
        // tile, rules out the BTI fallback below.
        kept_pad = true;
        const std::string& bank = pad->get_string_data(HSSI_PAD_STRING_BANK);
        if (bank.size() > 2 && (contains(bank, "GDR") || contains(bank, "VQT")) &&
            pad->is_valid_int_enum(HSSI_PAD_INT_GID))
            used_tiles.insert(m_power.tile_of_gid(pad->get_int_data(HSSI_PAD_INT_GID)));
    }
    if (kept_pad ||
        !(CUT_ATOM_UTIL::is_bti_mitigation_enabled(true) || CUT_ATOM_UTIL::is_bti_mitigation_enabled(false)))
        return;
    // Fallback for a design that keeps no pad: each GDR or VQT bank marks its tile, provided the
    // location has exactly one type.
    for (const FPP_LOCATION* bank : io_banks) {
        if (bank->types().size() == 1 && (contains(bank->name(), "GDR") || contains(bank->name(), "VQT")))
            used_tiles.insert(m_power.tile_of_gid(gid_of(bank)));
    }
}

// Works in two passes over the nets. The first collects used tiles and banks, the second chooses
// voltages from them. They can't be merged, because a later net may mark a tile as used that an
// earlier net also belongs to.
bool HSSI_POWER_PIN_VOLTAGES::setup_mykon_voltage_zd() {
    const PIN_TRACE trace(cfg_is_on("hssi_debug_msg"));
    std::set<int> used_tiles;
    std::set<std::string> used_banks;
    collect_pad_bank_tiles(used_tiles);

    const FPP_SYMBOL any_type;
    for (const auto& [name, power_net] : m_model.power_net_map()) {
        // build_zd stores no record without a bank, so a null here means the map was not filled as
        // this step expects.
        if (power_net.m_io_bank == nullptr) HSSI_INTERNAL_ERROR("power_net.m_io_bank !=nullptr");
        const FPP_LOCATION* bank = power_net.m_io_bank;
        const int tile = m_power.tile_of_gid(gid_of(bank));
        trace("IO Bank %s, PowerNet %s", bank->cname(), name.c_str());
        for (const FPP_LOCATION* child : bank->get_children(any_type)) {
            // A child cell under a parent cell marks the whole tile, and so reaches all nets whose
            // banks share that tile.
            if (holds_cells(child) && child->get_cells().front()->parent() != nullptr) used_tiles.insert(tile);
            for (const FPP_LOCATION* parent : child->parents()) {
                // A filled parent location of an "HSSI_Y" type marks only this bank, by name, and
                // not its tile.
                if (contains(parent->type().cname(), "HSSI_Y") && holds_cells(parent)) used_banks.insert(bank->name());
            }
        }
        if (contains(bank->type().cname(), "HPS") && holds_cells(bank)) {
            used_tiles.insert(tile);
            trace("found HPS cell");
        }
    }

    std::map<std::string, int> hps_voltages;
    hssi_get_hps_vccl_voltages(hps_voltages);

    const DEV_PKG_INFO* pkg = current_pkg();
    for (const auto& [name, power_net] : m_model.power_net_map()) {
        if (power_net.m_io_bank == nullptr) HSSI_INTERNAL_ERROR("power_net.m_io_bank !=nullptr");
        hssi_debug_trace("Power Net: %s", name.c_str());
        const int tile = m_power.tile_of_gid(gid_of(power_net.m_io_bank));
        const bool bank_used = used_banks.count(power_net.m_io_bank->name()) != 0;
        // The ground check below reads the first pin, so a net must have at least one.
        HSSI_ASSERT(power_net.m_src_pins.size() > 0);
        const std::vector<int> valid = m_power.valid_voltages_mv(power_net.m_power_supply);
        // The first pin answers for the whole net. Ground comes before every other choice,
        // including the HPS voltage of the power option.
        if (pin_tied_to_ground(pkg, power_net.m_src_pins.front())) {
            m_model.set_net_voltage({}, name, code_of_mv(0));
            trace("SetPower1 %s to 0", name.c_str());
        } else if (used_tiles.count(tile) == 0 && !bank_used) {
            if (!valid.empty()) {
                // An idle net takes the first listed voltage, whatever it is: {0, 800, 900} gives
                // 0, where a used net would get 800.
                m_model.set_net_voltage({}, name, code_of_mv(valid.front()));
                trace("SetPower %s to %d", name.c_str(), valid.front());
            }
        } else {
            if (const int* mv = first_positive(valid)) {
                m_model.set_net_voltage({}, name, code_of_mv(*mv));
                trace("SetPower1 %s to %d", name.c_str(), *mv);
            }
            for (const auto& [rail, mv] : hps_voltages) {
                // Runs after the normal choice so that the option overrides it: with "pwr vccl_hps
                // 850", a used net named VCCL_HPS ends at 850 instead of its first positive
                // voltage. Nets containing VCCPLLDIG_HPS follow the same value. Zero or negative
                // values are ignored.
                if ((contains(name, rail.c_str()) || contains(name, "VCCPLLDIG_HPS")) && mv > 0) {
                    m_model.set_net_voltage({}, name, code_of_mv(mv));
                    trace("SET_HPS %s %d", name.c_str(), mv);
                }
            }
        }
    }
    return true;
}

// --- ZE -----------------------------------------------------------------------------------------

bool HSSI_POWER_PIN_VOLTAGES::setup_mykon_voltage_ze() {
    GEN_PROFILER profiler("HSSI", "HSSI_FPP_POWER_SUPPLY_ZE::setup_mykon_voltage");
    const PIN_TRACE trace(cfg_is_on("hssi_debug_msg"));
    // Filled completely before any voltage is chosen, since a net counts as HPS when its bank
    // shares a tile with a filled HPS bank, which may be reached through another net.
    std::set<int> hps_tiles;
    for (const auto& [name, net] : m_model.power_net_map()) {
        const FPP_LOCATION* bank = net.m_io_bank;
        // ZE nets may have no bank, so null is skipped here instead of raising an error as in ZD.
        if (bank == nullptr || !contains(bank->type().cname(), "HPS") || !holds_cells(bank)) continue;
        hps_tiles.insert(m_power.tile_of_gid(gid_of(bank)));
        trace("Found non-NULL HPS IO_Bank: %s for Power Net: %s, will set non-zero voltage downstream", bank->cname(),
              name.c_str());
    }

    std::map<std::string, int> hps_voltages;
    hssi_get_hps_vccl_voltages(hps_voltages);

    const DEV_PKG_INFO* pkg = current_pkg();
    for (const auto& [name, power_net] : m_model.power_net_map()) {
        // The quad is the text after the last underscore: a net ending in "_YX_4A" asks for "4A".
        // Without an underscore the whole name is used.
        const size_t underscore = name.rfind('_');
        const std::string quad = underscore == std::string::npos ? name : name.substr(underscore + 1);
        // Without device information no quad is taken as powered down.
        const bool down_bonded = m_power.device_info() != nullptr && m_power.device_info()->is_powered_down_quad(quad);
        trace("Checking ZE quad %s down bonding status for power net %s: Powered %s", quad.c_str(), name.c_str(),
              down_bonded ? "OFF" : "ON");
        HSSI_ASSERT(power_net.m_src_pins.size() > 0);
        if (pin_tied_to_ground(pkg, power_net.m_src_pins.front())) {
            m_model.set_net_voltage({}, name, code_of_mv(0));
            trace("Set VSS Power Net: %s voltage to 0", name.c_str());
            continue;
        }
        const bool hps_bank =
            power_net.m_io_bank != nullptr && hps_tiles.count(m_power.tile_of_gid(gid_of(power_net.m_io_bank))) != 0;
        // Only the VCCERT_YX and VCCEHT_YX rails depend on the quad. VCC_HSSI rails and nets on an
        // HPS tile count as used even when the quad is powered down.
        const bool used = hps_bank || contains(name, "VCC_HSSI") ||
                          (!down_bonded && (contains(name, "VCCERT_YX") || contains(name, "VCCEHT_YX")));
        const std::vector<int> valid = m_power.valid_voltages_mv(power_net.m_power_supply);
        // With no valid voltages the net stays as it is, and the HPS option is not applied either.
        if (valid.empty()) continue;
        if (used) {
            if (const int* mv = first_positive(valid)) {
                m_model.set_net_voltage({}, name, code_of_mv(*mv));
                trace("Power Net (used HPS or mono-XCVR): %s, set voltage to %d", name.c_str(), *mv);
            }
            for (const auto& [rail, mv] : hps_voltages) {
                // Here the option reaches only nets whose name contains the rail itself;
                // VCCPLLDIG_HPS nets are not included as they are in ZD.
                if (!contains(name, rail.c_str()) || mv <= 0) continue;
                m_model.set_net_voltage({}, name, code_of_mv(mv));
                trace("Power Net (HPS): %s, override voltage to %d", name.c_str(), mv);
                break;
            }
        } else {
            // An unused net is switched off if its supply allows 0 mV anywhere in the list, and
            // otherwise takes the first entry: {900, 0} gives 0, {900, 1000} gives 900.
            const int mv = std::find(valid.begin(), valid.end(), 0) != valid.end() ? 0 : valid.front();
            m_model.set_net_voltage({}, name, code_of_mv(mv));
            trace("Power Net (unused and not mono-XCVR, or down bonded mono-XCVR): %s, set voltage to %d", name.c_str(),
                  mv);
        }
    }
    return true;
}
