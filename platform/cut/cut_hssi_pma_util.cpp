#include "platform/cut/cut_hssi_pma_util.h"
#include "platform/cut/cut_hssi_pma_util_testing.h"

#include "platform/cdb/cdb_atom_node.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/hdb/hdb_assignment.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace {

constexpr ACF_VARIABLE_TYPE_ENUM VCCR_VOLTAGE = static_cast<ACF_VARIABLE_TYPE_ENUM>(1198);
constexpr ACF_VARIABLE_TYPE_ENUM VCCT_VOLTAGE = static_cast<ACF_VARIABLE_TYPE_ENUM>(1199);

std::map<DEV_POWER_SUPPLY_ENUM, std::vector<CUT_HSSI_PMA_VOLTAGE_BAND>>& bands_by_supply() {
    static std::map<DEV_POWER_SUPPLY_ENUM, std::vector<CUT_HSSI_PMA_VOLTAGE_BAND>> bands;
    return bands;
}

std::map<uint32_t, BIG_TIME>& data_rates() {
    static std::map<uint32_t, BIG_TIME> rates;
    return rates;
}

// The serial data-rate parameters of the transceiver buffers, bits per second: TX and RX of the first
// generation, then of the second.
constexpr CGA_PARAM_ID BUFFER_RATE_PARAMS[] = {4624, 4607, 4540, 4495};

// The rate a companion gave the atom, else its buffer's data-rate parameter; the other blocks answer 0,
// whatever their own parameters say, so that a channel's rails follow its buffers.
BIG_TIME data_rate_of(const CDB_ATOM_NODE* atom) {
    auto it = data_rates().find(atom->get_id());
    if (it != data_rates().end()) return it->second;
    VTL_BIT_VECTOR bits;
    for (CGA_PARAM_ID param : BUFFER_RATE_PARAMS) {
        if (!cga_current_interface()->get_bit_vector(atom, param, &bits)) continue;
        const uint64_t bps = bits.to_u64();
        if (bps <= static_cast<uint64_t>(INT64_MAX))
            return BIG_TIME::from_base(static_cast<int64_t>(bps), TIME_UNIT_MBPS);
    }
    return BIG_TIME(0, TIME_UNIT_MBPS);
}

// The settings variable that holds the user's voltage of each supply: the VCCR variable holds it for
// the transmitter and the receiver rail alike, the VCCT variable for the third (cut_hssi_pma_util.h).
const std::map<DEV_POWER_SUPPLY_ENUM, ACF_VARIABLE_TYPE_ENUM>& user_variables() {
    static const std::map<DEV_POWER_SUPPLY_ENUM, ACF_VARIABLE_TYPE_ENUM> variables = {
        {static_cast<DEV_POWER_SUPPLY_ENUM>(30), VCCR_VOLTAGE},
        {static_cast<DEV_POWER_SUPPLY_ENUM>(32), VCCR_VOLTAGE},
        {static_cast<DEV_POWER_SUPPLY_ENUM>(33), VCCT_VOLTAGE}};
    return variables;
}

ACF_VARIABLE_TYPE_ENUM user_variable_of(DEV_POWER_SUPPLY_ENUM supply) {
    auto it = user_variables().find(supply);
    return it != user_variables().end() ? it->second : ACF_VARIABLE_NONE;
}

// The user's assignment of the supply on the atom's instance; an unreadable text counts as none, as
// a settings reader would have refused it.
DEV_VOLTAGE_ENUM user_voltage_of(const CDB_ATOM_NODE* atom, DEV_POWER_SUPPLY_ENUM supply) {
    const ACF_VARIABLE_TYPE_ENUM variable = user_variable_of(supply);
    if (variable == ACF_VARIABLE_NONE) return DEV_VOLTAGE_NONE;
    const HDB_INSTANCE_NAME* instance = HDB_INSTANCE_NAME::find_path(atom->get_string_hpath());
    if (instance == nullptr) return DEV_VOLTAGE_NONE;
    const HDB_OPTION* option = ACF_MANAGER::get().find_instance(instance, variable);
    return option != nullptr ? dstr_get_dev_voltage_enum_by_user_string(option->cname()) : DEV_VOLTAGE_NONE;
}

}  // namespace

bool CUT_HSSI_PMA_UTIL::get_power_supply_voltage_for_hssi_atom(const CDB_ATOM_NODE* atom, DEV_POWER_SUPPLY_ENUM supply,
                                                               std::vector<DEV_VOLTAGE_ENUM>& voltages,
                                                               BIG_TIME* data_rate, int* user_voltage) const {
    voltages.clear();
    if (user_voltage != nullptr) *user_voltage = 0;
    if (atom == nullptr) return false;
    const BIG_TIME rate = data_rate_of(atom);
    if (data_rate != nullptr) *data_rate = rate;
    const DEV_VOLTAGE_ENUM user = user_voltage_of(atom, supply);
    if (user_voltage != nullptr) *user_voltage = static_cast<int>(user);

    auto bands = bands_by_supply().find(supply);
    if (bands == bands_by_supply().end()) return true;
    const double mbps = rate.get_value_in(TIME_UNIT_MBPS);
    auto band = std::find_if(bands->second.begin(), bands->second.end(), [&](const CUT_HSSI_PMA_VOLTAGE_BAND& b) {
        return mbps <= static_cast<double>(b.max_mbps);
    });
    if (band == bands->second.end()) return false;
    voltages = band->voltages;
    if (user == DEV_VOLTAGE_NONE) return !voltages.empty();
    if (std::find(voltages.begin(), voltages.end(), user) == voltages.end()) return false;
    voltages = {user};
    return true;
}

// The companion's operations stay beside the state they change.
void cut_hssi_pma_util_set_voltage_bands(DEV_POWER_SUPPLY_ENUM supply, std::vector<CUT_HSSI_PMA_VOLTAGE_BAND> bands) {
    if (bands.empty()) {
        bands_by_supply().erase(supply);
        return;
    }
    bands_by_supply()[supply] = std::move(bands);
}

void cut_hssi_pma_util_clear_voltage_bands() { bands_by_supply().clear(); }

void cut_hssi_pma_util_set_data_rate(const CDB_ATOM_NODE* atom, const BIG_TIME& data_rate) {
    if (atom != nullptr) data_rates()[atom->get_id()] = data_rate;
}

void cut_hssi_pma_util_clear_data_rates() { data_rates().clear(); }

std::vector<DEV_POWER_SUPPLY_ENUM> cut_hssi_pma_util_supplies_of_voltage_variable(ACF_VARIABLE_TYPE_ENUM variable) {
    std::vector<DEV_POWER_SUPPLY_ENUM> supplies;
    for (const auto& [supply, holder] : user_variables()) {
        if (holder == variable) supplies.push_back(supply);
    }
    return supplies;
}
