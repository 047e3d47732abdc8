/*
 * Supplies the ZC, ZD and ZE variants with their start-up data and routes each family's modelling
 * and pin-voltage steps to helper objects. The constructor reads the power setting and the
 * transceiver types once and keeps them in the feature. Each family step builds a helper on the
 * feature for that one call, so nothing can be kept in the helper between steps. ZD derives from
 * ZC and ZE from ZD, so a step that a family does not override comes from its parent. The device
 * model has to be built before the voltage steps, which work on its power nets.
 */
#include "power/hssi_fpp_power_supply_zc.h"

#include "power/hssi_power_device_models.h"
#include "power/hssi_power_pin_voltages.h"

#include "device_model/hssi_device_vocabulary.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/gen/gen_string.h"
#include "platform/hdb/acf_variable_family.h"
#include "platform/hdb/hdb_section.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/hinf/hinf_device_data_current.h"
#include "platform/pflow/pflow_env.h"

namespace {

// Starting content of the pin-supply set, copied by the constructor; supplies added later go into
// the feature's own set and leave this table unchanged.
constexpr DEV_POWER_SUPPLY_ENUM PIN_VOLTAGE_SUPPLIES[] = {
    HSSI_SUPPLY_VCCT, HSSI_SUPPLY_VCCR, HSSI_SUPPLY_VCCEHT, HSSI_SUPPLY_106, HSSI_SUPPLY_107, HSSI_SUPPLY_127,
    HSSI_SUPPLY_128,  HSSI_SUPPLY_244,  HSSI_SUPPLY_247,    HSSI_SUPPLY_253, HSSI_SUPPLY_268, HSSI_SUPPLY_270,
    HSSI_SUPPLY_274,  HSSI_SUPPLY_299,  HSSI_SUPPLY_317,    HSSI_SUPPLY_335, HSSI_SUPPLY_421, HSSI_SUPPLY_422,
    HSSI_SUPPLY_423,  HSSI_SUPPLY_427,  HSSI_SUPPLY_428,    HSSI_SUPPLY_429, HSSI_SUPPLY_480};

// The generic symbol goes in first, so the list is never empty, even when the part has no device
// data. Sections of other kinds are passed over.
std::vector<FPP_SYMBOL> read_xcvr_type_symbols() {
    std::vector<FPP_SYMBOL> symbols = {FPP_SYMBOL::use("HSSI_XCVR")};
    HINF_DEVICE_DATA* data = hinf_device_data_create_from_current_device(true);
    if (data == nullptr) return symbols;
    for (const HINF_SECTION_INFO& section : data->get_section_infos()) {
        if (section.m_section != HSSI_SECTION_TRANSCEIVER) continue;
        for (DEV_ELEMENT_ENUM element : section.m_elements)
            symbols.push_back(PCC_TRANSLATOR::get().element_to_symbol(element));
    }
    // The device data was created for this call and is released here, after the last use of its
    // sections; only the translated symbols outlive it.
    hinf_device_data_destroy(data);
    return symbols;
}

}  // namespace

// Runs against the current device and flow settings, so both must be in place before the feature
// is constructed. Later changes to them do not reach these fields.
HSSI_FPP_POWER_SUPPLY_ZC::HSSI_FPP_POWER_SUPPLY_ZC()
    : m_six_pack_level_power(read_six_pack_level_power()), m_xcvr_type_symbols(read_xcvr_type_symbols()),
      m_pin_voltage_supplies(std::begin(PIN_VOLTAGE_SUPPLIES), std::end(PIN_VOLTAGE_SUPPLIES)) {}

HSSI_FPP_POWER_SUPPLY_ZC::~HSSI_FPP_POWER_SUPPLY_ZC() = default;

DEV_ELEMENT_ENUM HSSI_FPP_POWER_SUPPLY_ZC::tile_element_type() const {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_BASIC_INFO* basic_info = device != nullptr ? device->get_basic_info() : nullptr;
    // Without device data or a current device the answer falls back to the ZC tile, the same as
    // for a part name lacking the marker.
    if (device_data() == nullptr || basic_info == nullptr) return DEV_ELEMENT_ZC_TILE;
    const std::string tile_name = device_data()->get_part_tile_name(basic_info->get_part_enum());
    return tile_name.find("mk1") != std::string::npos ? DEV_ELEMENT_MK1_TILE : DEV_ELEMENT_ZC_TILE;
}

bool HSSI_FPP_POWER_SUPPLY_ZC::read_six_pack_level_power() {
    const PFLOW_ENV* env = PFLOW_ENV::get();
    // The family check comes first: where the variable does not apply, an assignment left in the
    // settings is ignored. A missing section or assignment also counts as off.
    if (!acf_variable_includes_family(HSSI_VARIABLE_SIX_PACK_LEVEL_POWER, env->cmp_family())) return false;
    const HDB_SECTION* global = env->settings_section()->find_section(HDB_SECTION::GLOBAL_SECTION_KIND, "");
    if (global == nullptr) return false;
    const HDB_ASSIGNMENT* assignment = global->find_assignment(HSSI_VARIABLE_SIX_PACK_LEVEL_POWER);
    if (assignment == nullptr) return false;
    // Zero means equal, so "on" and "On" enable it, while another value such as "1" does not.
    return gen_stricmp(assignment->get_value().cname(), "ON") == 0;
}

// --- the families' steps --------------------------------------------------------------------------

bool HSSI_FPP_POWER_SUPPLY_ZC::create_device() { return HSSI_POWER_ZC_DEVICE_MODEL(*this).build(); }
// ZD and ZE replace the ZC build instead of extending it; the ZC tile model is not run for them.
bool HSSI_FPP_POWER_SUPPLY_ZD::create_device() { return HSSI_POWER_RAILS(*this).build_zd(); }
bool HSSI_FPP_POWER_SUPPLY_ZE::create_device() { return HSSI_POWER_RAILS(*this).build_ze(); }

// Virtual because the shared post-placement hook calls it between clearing the net voltages and
// writing the pins; the override decides which family's rules apply.
bool HSSI_FPP_POWER_SUPPLY_ZC::setup_mykon_voltage() { return HSSI_POWER_PIN_VOLTAGES(*this).setup_mykon_voltage_zc(); }
bool HSSI_FPP_POWER_SUPPLY_ZD::setup_mykon_voltage() { return HSSI_POWER_PIN_VOLTAGES(*this).setup_mykon_voltage_zd(); }
bool HSSI_FPP_POWER_SUPPLY_ZE::setup_mykon_voltage() { return HSSI_POWER_PIN_VOLTAGES(*this).setup_mykon_voltage_ze(); }

void HSSI_FPP_POWER_SUPPLY_ZC::set_power_net_pin_voltages(HSSI_PIN_VOLTAGE_STEP step) {
    HSSI_POWER_PIN_VOLTAGES(*this).set_power_net_pin_voltages_zc(step);
}
// ZE has no override of its own and uses this one.
void HSSI_FPP_POWER_SUPPLY_ZD::set_power_net_pin_voltages(HSSI_PIN_VOLTAGE_STEP step) {
    HSSI_POWER_PIN_VOLTAGES(*this).set_power_net_pin_voltages_zd(step);
}
