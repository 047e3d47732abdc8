/*
 * Walks the atoms of one netlist, notes each one's name and location, and asks the settings getter
 * about it when there is one. Every table row of the atom's device element is then put to the
 * instructor, and a fixed data rate is written where the answer allows. What was asked and
 * answered goes into one record per solve, which joins the process-wide log when the walk is over.
 */
#include "platform/branel/branel_solver.h"

#include "platform/branel/branel_solver_testing.h"
#include "platform/branel/branel_vsf_getter.h"

#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cga/cga_interface.h"
#include "platform/hdb/hdb_option.h"
#include "platform/pflow/pflow_env.h"

namespace BRANEL {

namespace {

struct KNOWN_PARAM {
    uint16_t element;
    const char* basic_type;
    const char* name;
    CGA_PARAM_ID bit_vector;  // 0: asked about, nothing to write
};

// An element may have several rows, each a separate question: an atom of element 3457 is asked
// about three parameters, and only the last of them has a bit vector to write.
const KNOWN_PARAM KNOWN_PARAMS[] = {
    {3457, "hssi_mk2_pma_rx_buf", "refclk_en", 0},
    {3457, "hssi_mk2_pma_rx_buf", "pm_mk2_rx_path_prot_mode", 0},
    {3457, "hssi_mk2_pma_rx_buf", "pm_mk2_rx_datarate", 4496},
    {3472, "hssi_mk_pma_rx_buf", "pm_mk_rx_datarate", 4608},
    {3462, "hssi_mk2_pma_tx_buf", "pm_mk2_tx_datarate", 4541},
    {3475, "hssi_mk_pma_tx_buf", "pm_mk_tx_datarate", 4625},
};

std::vector<SOLVE_RECORD>& log() {
    static std::vector<SOLVE_RECORD> records;
    return records;
}

}  // namespace

bool solve_logical_netlist(CDB_ATOM_NETLIST* netlist, VSF_GETTER* vsf_getter, const ATOM_PARAM_INSTRUCTOR& instructor,
                           bool flag) {
    // A null netlist still leaves a record, with no atoms, and the solve returns true.
    SOLVE_RECORD record;
    record.with_vsf_getter = vsf_getter != nullptr;
    record.flag = flag;
    // The family's parameter rules apply to the whole solve.
    record.zc_or_ze_family = vsf_getter != nullptr && vsf_getter->is_zc_or_ze_family();
    // The flow's own netlist is asked about through the getter's plain form.
    const bool flow_netlist = PFLOW_ENV::exists() && PFLOW_ENV::get()->netlist() == netlist;
    XCVR_PARAM_MAP params;
    if (netlist != nullptr) {
        for (CDB_ATOM_NODE* atom : netlist->nodes()) {
            record.atoms.push_back(atom->get_instance_name());
            record.locations.emplace_back(static_cast<int>(atom->get_location_element()), atom->get_location_index());
            if (vsf_getter != nullptr) {
                // The location option is read only after the parameter question, as the library keeps
                // what a getter hands it for the whole solve.
                const HDB_OPTION* location = vsf_getter->get_vsf_assignment(atom, ACF_LOCATION_VARIABLE);
                std::string value;
                const bool has_param =
                    flow_netlist
                        ? vsf_getter->get_atom_parameter(atom, STAND_IN_XCVR_PARAM, value, params)
                        : vsf_getter->get_atom_parameter_for_netlist(atom, STAND_IN_XCVR_PARAM, value, params, netlist);
                // Both lists get an entry for every atom, empty for no value, so that their
                // indexes match those of the atoms list.
                record.vsf_locations.push_back(location != nullptr ? location->get_string_value() : "");
                record.xcvr_params.push_back(has_param ? value : "");
            }
            for (const KNOWN_PARAM& known : KNOWN_PARAMS) {
                if (known.element != static_cast<uint16_t>(atom->get_element_enum())) continue;
                const std::string basic_type = known.basic_type;
                const std::string name = known.name;
                const ATOM_PARAM_VIEW view{atom, &basic_type, &name};
                // Calling an empty std::function throws, so a missing instructor counts as an
                // all-false answer.
                const ATOM_PARAM_PROCESS_CMD answer = instructor ? instructor(view) : ATOM_PARAM_PROCESS_CMD{};
                record.questions.push_back({atom->get_instance_name(), name, answer});
                // Process alone is not enough: when both other flags are false, the question is
                // logged and the parameter left as it is.
                const bool settle = answer.process && (answer.resolve_now || answer.is_current_stage);
                if (settle && known.bit_vector != 0) {
                    // The rate, 10312500000, is above the 32-bit maximum of 4294967295, hence the
                    // 64-bit width.
                    cga_current_interface()->set_bit_vector(atom, known.bit_vector,
                                                            VTL_BIT_VECTOR::from_value(STAND_IN_DATA_RATE_BPS, 64));
                }
            }
        }
    }
    log().push_back(std::move(record));
    return true;
}

// The stage is ignored: the answer depends only on whether the atom is modifiable, which makes the
// three flags all true or all false.
ATOM_PARAM_INSTRUCTOR get_standard_instructor(int) {
    return [](const ATOM_PARAM_VIEW& view) {
        ATOM_PARAM_PROCESS_CMD answer;
        answer.process = view.atom != nullptr && view.atom->is_modifiable();
        answer.resolve_now = answer.process;
        answer.is_current_stage = answer.process;
        return answer;
    };
}

const std::vector<SOLVE_RECORD>& solve_log() { return log(); }
void clear_solve_log() { log().clear(); }

}  // namespace BRANEL
