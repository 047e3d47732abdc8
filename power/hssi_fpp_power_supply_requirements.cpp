// The voltage requirements of transceiver cells (create_design): each cell asks the fitter utility
// library which voltages of its supplies its data rate and the user's VCCR/VCCT assignments allow, and
// requires them of the supply's voltage resource, so the placer only puts cells together whose
// voltages meet. Cluster cells then require what their children require.
#include "power/hssi_fpp_power_supply.h"
#include "power/hssi_fpp_power_supply_zc.h"

#include "checker/hssi_error_message_checker.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_module_symbol_table.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_hssi_netlist_util.h"
#include "platform/cut/cut_msgr.h"
#include "platform/cut/cut_zb_hssi_pma_util.h"
#include "platform/cut/cut_zc_hssi_pma_util.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/gen/big_time.h"
#include "platform/gen/gen_profile.h"
#include "platform/hdb/hdb_option.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/pflow/pflow_env.h"

#include <string>
#include <vector>

namespace {

constexpr int DATA_RATE_PRECISION = 2;

// The voltages joined for a message: "a", "a or b", "a or b or c".
std::string joined_user_strings(const std::vector<DEV_VOLTAGE_ENUM>& valid_voltages) {
    HSSI_ASSERT(valid_voltages.size() == 1 || valid_voltages.size() == 2 || valid_voltages.size() == 3);
    std::string text;
    for (DEV_VOLTAGE_ENUM voltage : valid_voltages) {
        if (!text.empty()) text += " or ";
        text += dstr_get_user_string(voltage);
    }
    return text;
}

// The standalone checker model holds no strips, so this reads "GX" today; it stays a query so that
// a checker that knows its GT channels names them.
std::string device_kind() {
    HSSI_ERROR_MESSAGE_CHECKER checker = HSSI_ERROR_MESSAGE_CHECKER::construct_standalone();
    return checker.has_gt_channel() ? "GT" : "GX";
}

}  // namespace

// One create_design pass: the collector posted at the end, the failures counted, and whether the
// next failure of HSSI_SUPPLY_VCCT without a user value needs the header error first.
struct HSSI_VOLTAGE_REQUIREMENT_PASS {
    explicit HSSI_VOLTAGE_REQUIREMENT_PASS(const CUT_HSSI_PMA_UTIL& pma) : pma_util(pma) {}
    const CUT_HSSI_PMA_UTIL& pma_util;
    CUT_MSGR msgr{0};
    BIG_TIME data_rate{0, TIME_UNIT_MBPS};
    int failures = 0;
    bool header = true;
};

bool HSSI_FPP_POWER_SUPPLY::create_design() {
    GEN_PROFILER profiler("HSSI", "HSSI_FPP_POWER_SUPPLY::create_design");
    const bool allow_all_power = cfg_is_on("zide_db_allow_all_power", false);
    PFLOW_ENV* env = PFLOW_ENV::get();
    CUT_HSSI_NETLIST_UTIL* netlist_util =
        CUT_HSSI_NETLIST_UTIL::create(env->netlist(), env->base_family(), env->user_family());
    const CUT_ZB_HSSI_PMA_UTIL pma_util(netlist_util);
    HSSI_VOLTAGE_REQUIREMENT_PASS pass(pma_util);

    for (const auto& [element, supplies] : model().element_supplies()) {
        const FPP_SYMBOL type = PCC_TRANSLATOR::get().element_to_symbol(static_cast<DEV_ELEMENT_ENUM>(element));
        for (FPP_CELL* cell : fpp_design()->cells(type)) {
            CDB_ATOM_NODE* atom = atom_of_cell(cell);
            if (atom == nullptr) {
                // Without an atom there is no data rate to ask about: the cell may go anywhere.
                hssi_debug_printf(2, "Cell %s has no atom: it gets no voltage requirement\n", cell->cname());
                continue;
            }
            for (int supply = 0; supply < DEV_POWER_SUPPLY_COUNT; ++supply) {
                if (!supplies.test(static_cast<size_t>(supply))) continue;
                if (valid_voltages_mv(supply).size() < 2) continue;
                if (allow_all_power) continue;
                require_supply_voltages(pass, cell, atom, supply);
            }
        }
    }

    propagate_cluster_requirements();
    CUT_HSSI_NETLIST_UTIL::destroy(netlist_util);
    pass.msgr.post_msgs();
    return pass.failures == 0;
}

bool HSSI_FPP_POWER_SUPPLY_ZC::create_design() {
    GEN_PROFILER profiler("HSSI", "HSSI_FPP_POWER_SUPPLY_ZC::create_design");
    if (model().power_net_map().empty()) {
        hssi_debug_printf(2, "No Power Region Found for this device, power supply feature disabled\n");
        return true;
    }
    PFLOW_ENV* env = PFLOW_ENV::get();
    CUT_HSSI_NETLIST_UTIL* netlist_util =
        CUT_HSSI_NETLIST_UTIL::create(env->netlist(), env->base_family(), env->user_family());
    const CUT_ZC_HSSI_PMA_UTIL pma_util(netlist_util);
    HSSI_VOLTAGE_REQUIREMENT_PASS pass(pma_util);

    for (const auto& [element, supplies] : model().element_supplies()) {
        const FPP_SYMBOL type = PCC_TRANSLATOR::get().element_to_symbol(static_cast<DEV_ELEMENT_ENUM>(element));
        for (FPP_CELL* cell : fpp_design()->cells(type)) {
            CDB_ATOM_NODE* atom = atom_of_cell(cell);
            // The fitter's own atoms follow the user's cells they serve.
            if (atom == nullptr || atom->get_string_hpath().find("FITTER_INSERTED") != std::string::npos) continue;
            for (int supply = 0; supply < DEV_POWER_SUPPLY_COUNT; ++supply) {
                if (!supplies.test(static_cast<size_t>(supply))) continue;
                if (valid_voltages_mv(supply).size() < 2) continue;
                require_supply_voltages(pass, cell, atom, supply);
            }
        }
    }

    propagate_cluster_requirements();
    CUT_HSSI_NETLIST_UTIL::destroy(netlist_util);
    pass.msgr.post_msgs();
    return pass.failures == 0;
}

void HSSI_FPP_POWER_SUPPLY::require_supply_voltages(HSSI_VOLTAGE_REQUIREMENT_PASS& pass, FPP_CELL* cell,
                                                    CDB_ATOM_NODE* atom, int supply) {
    const auto power_supply = static_cast<DEV_POWER_SUPPLY_ENUM>(supply);
    std::vector<DEV_VOLTAGE_ENUM> valid_voltages;
    int user_voltage = 0;
    if (pass.pma_util.get_power_supply_voltage_for_hssi_atom(atom, power_supply, valid_voltages, &pass.data_rate,
                                                             &user_voltage)) {
        if (valid_voltages.empty()) return;
        std::vector<FPP_VAL> values;
        for (DEV_VOLTAGE_ENUM voltage : valid_voltages) values.emplace_back(voltage_symbol(voltage));
        cell->add_requirement(FPP_REQUIREMENT(supply_symbol(supply), values, 1, 0));
        return;
    }

    ++pass.failures;
    const std::string instance = atom->get_string_hpath();
    // The report reads as the condition the support desk knows, in the device database's names.
    if (power_supply != HSSI_SUPPLY_VCCT && power_supply != HSSI_SUPPLY_VCCR && power_supply != HSSI_SUPPLY_VCCEH)
        HSSI_INTERNAL_ERROR("power_supply == DEV_POWER_SUPPLY_VCCET || power_supply == DEV_POWER_SUPPLY_VCCER || "
                            "power_supply == DEV_POWER_SUPPLY_VCCEH");
    // VCCT and VCCR both name the VCCR setting, as the settings reader expects them.
    const std::string pin_name = acf_get_variable_ui_name_string(
        power_supply == HSSI_SUPPLY_VCCEH ? HSSI_VARIABLE_VCCT_VOLTAGE : HSSI_VARIABLE_VCCR_VOLTAGE);
    const std::string data_rate = pass.data_rate.to_string(pass.data_rate.get_unit(), DATA_RATE_PRECISION);

    if (user_voltage != 0) {
        // The next failure without a user value starts a new group under its own header.
        pass.header = true;
        const std::string assigned = dstr_get_user_string(static_cast<DEV_VOLTAGE_ENUM>(user_voltage));
        MSG_E* error = msg_EHSSI_HSSI_INVALID_VCCR_VCCT_VSF_VALUE(assigned, pin_name, instance);
        if (!valid_voltages.empty()) {
            error->add_msg(msg_IHSSI_HSSI_VALID_VCCR_VCCT_VSF_VALUES(assigned, device_kind(),
                                                                     joined_user_strings(valid_voltages), data_rate));
        }
        pass.msgr.add_msg(error);
    } else if (power_supply == HSSI_SUPPLY_VCCT) {
        if (pass.header) {
            pass.msgr.add_msg(msg_EHSSI_HSSI_VALID_VCCER_VCCET_VOLTAGE_NOT_FOUND());
            pass.header = false;
        }
        pass.msgr.add_msg(msg_IHSSI_HSSI_INVALID_VCCER_VCCET_VOLTAGE_INSTANCE(data_rate, instance));
    }
}

void HSSI_FPP_POWER_SUPPLY::propagate_cluster_requirements() {
    if (device_data() == nullptr || symbol_table() == nullptr) return;
    for (const HINF_CLUSTER_RECORD& cluster : device_data()->get_cluster_infos()) {
        const FPP_SYMBOL type = symbol_table()->cluster_type_symbol(cluster.m_cluster_type);
        for (FPP_CELL* cell : fpp_design()->cells(type)) {
            for (int supply = 0; supply < DEV_POWER_SUPPLY_COUNT; ++supply) {
                if (!model().used_supplies().test(static_cast<size_t>(supply))) continue;
                const FPP_SYMBOL name = supply_symbol(supply);
                for (const FPP_CELL* child : cell->children()) {
                    const FPP_REQUIREMENT* requirement = child->requirement(name);
                    if (requirement == nullptr) continue;
                    cell->add_requirement(FPP_REQUIREMENT(name, requirement->values(), 1, 0));
                    break;
                }
            }
        }
    }
}
