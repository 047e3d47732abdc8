/*
 * Lets connections change between the output ports of a group, in steps spread over the
 * framework's hooks. create_design restricts ports on the design's cells, while alter_device
 * builds one rotator per group and location over the routing nodes of the group's ports.
 * post_process_legal_placement then runs the rotators, which report each move to
 * on_output_port_rotated so that index-dependent parameters follow. The rotators and their
 * parameter arrays are owned here and live from alter_device until cleanup_device or the
 * destructor, so rotation has to happen between those points.
 */
#include "features/hssi_fpp_oport_rotation.h"

#include "device_model/hssi_device_vocabulary.h"
#include "features/hssi_features_process_state.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "modules/hssi_post_placement_pass.h"
#include "platform/amm/amm_connection.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_port_rotation_util.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/gen/gen_profile.h"
#include "platform/hdb/acf_variable_family.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/pflow/pflow_env.h"

#include <string>

namespace {

// Input ports of a KSMM interface's source atom that show it reconfigures the PLL.
constexpr DB_INPUT_PORT_TYPE KSMM_RECONFIG_IPORTS[] = {HSSI_IPORT_KSMM_3360, HSSI_IPORT_KSMM_READ,
                                                       HSSI_IPORT_KSMM_WRITE, HSSI_IPORT_KSMM_IF};

// The feature's own environment takes precedence; the global one serves a feature that was given
// none.
PFLOW_ENV* flow_env(const HSSI_FPP_FEATURE& feature) {
    return feature.env() != nullptr ? feature.env() : PFLOW_ENV::get();
}

std::string oport_name(DB_OUTPUT_PORT_TYPE port_type) { return dsym_enum_to_string(port_type, DSYM_STRING_NAME); }

// Group checks shared by the design and device hooks.
void check_group(const HINF_OPORT_ROTATION_INFO& group) {
    if (group.m_cluster_type != HINF_CLUSTER_TYPE_NONE)
        HSSI_INTERNAL_ERROR(
            "HSSI_FPP_OPORT_ROTATION::create_port_rotators() does not support multiple blocks within a cluster");
    // Both callers read the first port's element right after this check, so an empty group must
    // not pass.
    HSSI_ASSERT(!(group.m_oports.empty()));
}

// The callers look up cells and locations by the first port's element alone, so a port on another
// element would be sought in the wrong block.
void check_same_element(const HINF_ELEMENT_OPORT_INFO& oport, DEV_ELEMENT_ENUM element) {
    if (oport.m_element != element)
        HSSI_INTERNAL_ERROR("All output ports must be on the same element as it only supports output port rotation "
                            "for ports on the same block");
}

}  // namespace

HSSI_FPP_OPORT_ROTATION::HSSI_FPP_OPORT_ROTATION()
    : m_cmu_fpll_symbol(FPP_SYMBOL::use("CMU_FPLL")), m_ksmm_clock_symbol(FPP_SYMBOL::use("I_KSMMCLK[0]")) {}

HSSI_FPP_OPORT_ROTATION::~HSSI_FPP_OPORT_ROTATION() { release_rotators(); }

// Rotators go first because they were built with pointers to the parameter arrays. Both lists end
// up empty, so the destructor's call after cleanup_device finds nothing left to free.
void HSSI_FPP_OPORT_ROTATION::release_rotators() {
    for (PCC_OUTPUT_PORTS_ROTATOR* rotator : m_rotators) delete rotator;
    m_rotators.clear();
    for (PCC_OUTPUT_PORT_ROTATION_PARAMETER_INFO* parameters : m_rotation_parameters) delete[] parameters;
    m_rotation_parameters.clear();
}

// The results are the case numbers that on_output_port_rotated switches on. Device-data kind 22
// becomes 0 and ends in the time update, while kind 0 becomes 4 and ends in the bit-vector update,
// so the two numberings must not be mixed.
int HSSI_FPP_OPORT_ROTATION::framework_kind(int device_data_kind) {
    switch (device_data_kind) {
    case 0:
        return 4;
    case 1:
        return 2;
    case 2:
        return 3;
    case 7:
        return 1;
    case 22:
        return 0;
    default:
        return -1;
    }
}

bool HSSI_FPP_OPORT_ROTATION::create_design() {
    if (device_data() == nullptr || fpp_design() == nullptr) return true;
    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    for (const HINF_OPORT_ROTATION_INFO& group : device_data()->get_oport_rotation_infos()) {
        check_group(group);
        const DEV_ELEMENT_ENUM element = group.m_oports[0].m_element;
        const FPP_SYMBOL element_symbol = translator.element_to_symbol(element);
        const std::vector<FPP_CELL*> cells = fpp_design()->cells(element_symbol);
        for (FPP_CELL* cell : cells) {
            // The answer depends on the cell and not on the port, so it is worked out once before
            // the loop over the group's ports.
            const bool enabled = is_rotation_enabled(cell);
            for (const HINF_ELEMENT_OPORT_INFO& oport : group.m_oports) {
                check_same_element(oport, element);
                const PCC_PORT_SYMBOL_PAIR pair =
                    translator.oport_to_symbols(element, oport.m_port_type, oport.m_port_index);
                // The first symbol of the pair names the level of the cell hierarchy that carries
                // the port, which need not be the cell itself.
                FPP_CELL* port_cell = cell->ancestor(pair.first);
                HSSI_ASSERT(port_cell != NULL);
                port_cell->add_port_restriction(pair.second, element_symbol, 1);
                // A cell that must keep its ports gets a count of 0 against the rotator source on
                // each port of the group.
                if (!enabled) cell->add_port_restriction(pair.second, PCC_PORT_ROTATION_UTIL::source_rotator(), 0);
            }
            // Applied whether or not rotation is enabled, since a pinned clock choice is
            // independent of it.
            restrict_output_clock_ports(cell);
        }
    }
    return true;
}

// Starts from the process-wide switch and lets further conditions turn the answer to false; none
// of them turns it back on.
bool HSSI_FPP_OPORT_ROTATION::is_rotation_enabled(FPP_CELL* cell) {
    // Once a post-placement pass has been counted, every cell keeps its ports, whatever the
    // switches say.
    if (hssi_post_placement_pass_count > 0) return false;
    bool enabled = !HSSI_FEATURES_PROCESS_STATE::oport_rotation_disabled();
    // Forcing rotation waives just this reconfiguration check; the disabling switch and the
    // netlist checks below still apply.
    if (cell->type() == m_cmu_fpll_symbol && !HSSI_FEATURES_PROCESS_STATE::oport_rotation_forced() &&
        uses_ksmm_reconfiguration(cell)) {
        hssi_debug_trace("Output port rotation is not enabled for %s", cell->name().c_str());
        enabled = false;
    }
    CDB_ATOM_NODE* atom = atom_of_cell(cell);
    for (const FPP_LINK* link : cell->links()) {
        // Links that end at the cell are inputs and say nothing about where its outputs go.
        if (link->src() != cell) continue;
        CDB_ATOM_NODE* dst_atom = link->dst() != nullptr ? atom_of_cell(link->dst()) : nullptr;
        if (dst_atom != nullptr) {
            if (atom != nullptr && atom->get_parent_netlist() != dst_atom->get_parent_netlist()) {
                enabled = false;
                break;
            }
        } else if (atom != nullptr && !fanout_stays_in_netlist(atom)) {
            // A cell without an atom of its own (a cluster or port cell) hides where the fan-out goes: the
            // atom's own fan-out must then stay in its netlist.
            enabled = false;
            break;
        }
    }
    return enabled;
}

// Follows the links into the cell's KSMM clock port back to their source atoms and looks there for
// a connected reconfiguration input. One such input on one source is enough; a cell without the
// link, or whose sources have no atom, gives false.
bool HSSI_FPP_OPORT_ROTATION::uses_ksmm_reconfiguration(FPP_CELL* cell) {
    if (!cell->has_link(m_ksmm_clock_symbol)) return false;
    for (const FPP_LINK* link : cell->get_links(m_ksmm_clock_symbol)) {
        // The port's links are filtered to those arriving at this very cell with a known source.
        if (link->dst() != cell || link->src() == nullptr) continue;
        const CDB_ATOM_NODE* src_atom = atom_of_cell(link->src());
        if (src_atom == nullptr) continue;
        for (const CDB_ATOM_ITERM* iterm : src_atom->iterms()) {
            // An input detached without a source does not count as a sign of reconfiguration.
            if (iterm == nullptr || iterm->is_detached_without_source()) continue;
            for (DB_INPUT_PORT_TYPE port_type : KSMM_RECONFIG_IPORTS)
                if (iterm->get_port_type() == port_type) return true;
        }
    }
    return false;
}

// Checks each load of each output and stops at the first one in another netlist. An atom without
// fan-out passes, and a load without an atom is ignored.
bool HSSI_FPP_OPORT_ROTATION::fanout_stays_in_netlist(const CDB_ATOM_NODE* atom) {
    for (const CDB_ATOM_OTERM* oterm : atom->oterms()) {
        if (oterm == nullptr) continue;
        for (const CDB_ATOM_ITERM* load = oterm->begin_iterm_fanout(1); load != nullptr;
             load = load->get_next_fanout(3)) {
            if (load->get_atom() != nullptr && load->get_atom()->get_parent_netlist() != atom->get_parent_netlist())
                return false;
        }
    }
    return true;
}

// Works on fractional PLL cells alone. For each used output clock with an assigned choice it bars
// the other three, so the router is left with the assigned one.
void HSSI_FPP_OPORT_ROTATION::restrict_output_clock_ports(FPP_CELL* cell) {
    if (HSSI_FEATURES_PROCESS_STATE::output_clock_port_restriction_disabled() || cell->type() != m_cmu_fpll_symbol ||
        device_data() == nullptr)
        return;
    CDB_ATOM_NODE* atom = atom_of_cell(cell);
    HSSI_ASSERT(atom != NULL);
    const DB_OUTPUT_PORT_TYPE clock_type = device_data()->get_fpll_output_clock_oport_type();
    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    PFLOW_ENV* env = flow_env(*this);
    for (uint16_t index = 0; index < 4; ++index) {
        const CDB_ATOM_OTERM* oterm = atom->get_output_term_by_type(clock_type, index);
        // A clock output that is missing or drives nothing needs no restriction.
        if (oterm == nullptr || !oterm->has_fanout(1)) continue;
        hssi_debug_trace("Checking %s for relinking based on output clock restriction",
                         atom->get_string_hpath().c_str());
        // The assignment that pins the output clock to one of its four choices.
        int choice = -1;
        // The variable is looked up just for families that have it; elsewhere the choice stays at
        // -1, which means nothing is pinned.
        if (acf_variable_includes_family(HSSI_VARIABLE_1203, env->base_family())) {
            int value = -1;
            if (HDB_DERIVED_OPTION<int>::get_single_option(HDB_INSTANCE_NAME::find_path(atom->get_string_hpath()),
                                                           HSSI_VARIABLE_1203, &value))
                choice = value;
        }
        if (choice == -1) continue;
        // The choices are the four bits of the device data's output-clock port.
        const FPP_SYMBOL port = translator.oport_to_symbol(clock_type, index);
        // With choice 2, bits 0, 1 and 3 get a count of 0 and bit 2 is left open.
        for (uint16_t j = 0; j < 4; ++j)
            if (j != choice) cell->add_port_restriction(port, translator.oport_to_symbol(HSSI_OPORT_4550, j), 0);
    }
}

bool HSSI_FPP_OPORT_ROTATION::alter_device() {
    GEN_PROFILER profiler("HSSI", "HSSI_FPP_OPORT_ROTATION::alter_device");
    create_port_rotators();
    return true;
}

// Each group gets one parameter array, shared by the rotators of all its locations. It is filled
// before the first rotator is created, because the rotators receive the bare pointer and the
// count.
void HSSI_FPP_OPORT_ROTATION::create_port_rotators() {
    if (device_data() == nullptr || fpp_device() == nullptr) return;
    const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
    for (const HINF_OPORT_ROTATION_INFO& group : device_data()->get_oport_rotation_infos()) {
        check_group(group);
        const DEV_ELEMENT_ENUM element = group.m_oports[0].m_element;
        const int count = group.m_parameters.size();
        auto* parameters = new PCC_OUTPUT_PORT_ROTATION_PARAMETER_INFO[count > 0 ? count : 1];
        // Recorded before it is filled, so release_rotators owns the array from the start.
        m_rotation_parameters.push_back(parameters);
        for (int i = 0; i < count; ++i) {
            const int kind = framework_kind(group.m_parameters[i].m_kind);
            if (kind < 0)
                HSSI_INTERNAL_ERROR("Unsupported parameter type in HSSI_FPP_OPORT_ROTATION::create_port_rotators()");
            // The framework's kind is stored in place of the device data's, as the callback
            // expects; the two other fields pass through unchanged.
            parameters[i] = {kind, group.m_parameters[i].m_first, group.m_parameters[i].m_second};
        }
        const std::vector<FPP_LOCATION*> locations = fpp_device()->get_locations(translator.element_to_symbol(element));
        for (FPP_LOCATION* location : locations) {
            HSSI_ASSERT(location != NULL);
            std::vector<FPP_RR_NODE*> nodes;
            std::vector<PCC_OUTPUT_PORT> ports;
            for (const HINF_ELEMENT_OPORT_INFO& oport : group.m_oports) {
                check_same_element(oport, element);
                const PCC_PORT_SYMBOL_PAIR pair =
                    translator.oport_to_symbols(element, oport.m_port_type, oport.m_port_index);
                FPP_LOCATION* port_location = location->ancestor(pair.first);
                // The port may sit on the location itself, in which case the ancestor search can
                // come back empty and the location is used directly.
                if (port_location == nullptr && location->type() == pair.first) port_location = location;
                HSSI_ASSERT(port_location != NULL);
                FPP_RR_NODE* node = port_location->rr_node(pair.second);
                // A port without a routing node is left out of both lists, which keeps nodes and
                // ports matched by position. If the second of three ports has none, both lists
                // hold two entries, for the first and the third.
                if (node == nullptr) continue;
                nodes.push_back(node);
                ports.emplace_back(oport.m_port_type, oport.m_port_index);
            }
            // Without a single routing node there is nothing to rotate at this location.
            if (nodes.empty()) continue;
            PCC_OUTPUT_PORTS_ROTATOR* rotator = PCC_PORT_ROTATION_UTIL::create_output_ports_rotator(
                flow_env(*this)->atom_mod_utility(), nodes, {location}, ports, parameters, count,
                &HSSI_FPP_OPORT_ROTATION::on_output_port_rotated);
            HSSI_ASSERT(rotator);
            m_rotators.push_back(rotator);
        }
    }
}

bool HSSI_FPP_OPORT_ROTATION::cleanup_device() {
    GEN_PROFILER profiler("HSSI", "HSSI_FPP_OPORT_ROTATION::cleanup_device");
    release_rotators();
    return true;
}

// Stops at the first rotator that fails and reports it, so the rotators after it do not run. With
// no rotators built the result is true.
bool HSSI_FPP_OPORT_ROTATION::post_process_legal_placement() {
    GEN_PROFILER profiler("HSSI", "HSSI_FPP_OPORT_ROTATION::post_process_legal_placement");
    for (PCC_OUTPUT_PORTS_ROTATOR* rotator : m_rotators)
        if (!rotator->rotate(false)) return false;
    return true;
}

// Called by a rotator for a connection it moved. The source atom comes from the old connection,
// and each parameter is updated from the old port index to the new one, so a move from index 1 to
// 3 passes 1 and 3 to the update for its kind.
void HSSI_FPP_OPORT_ROTATION::on_output_port_rotated(const AMM_CONNECTION& old_connection,
                                                     const AMM_CONNECTION& new_connection,
                                                     const PCC_OUTPUT_PORT_ROTATION_PARAMETER_INFO* parameters,
                                                     int count) {
    CDB_ATOM_NODE* atom = old_connection.m_src_atom;
    if (atom == nullptr) {
        HSSI_INTERNAL_ERROR("old_connection.src_atom != NULL");
        return;
    }
    hssi_debug_trace(
        "HSSI_FPP_OPORT_ROTATION: Rotated atom %d oterm %s[%u] to %s[%u]", static_cast<int>(atom->get_id()),
        oport_name(old_connection.m_src_port_type).c_str(), static_cast<unsigned>(old_connection.m_src_index),
        oport_name(new_connection.m_src_port_type).c_str(), static_cast<unsigned>(new_connection.m_src_index));
    for (int i = 0; i < count; ++i) {
        const PCC_OUTPUT_PORT_ROTATION_PARAMETER_INFO& p = parameters[i];
        const uint16_t from = old_connection.m_src_index;
        const uint16_t to = new_connection.m_src_index;
        // These are the framework's kinds as returned by framework_kind; an array built by
        // create_port_rotators holds no others, since an unknown kind raises an error there.
        switch (p.m_kind) {
        case 0:
            PCC_PORT_ROTATION_UTIL::on_set_atom_cga_time_data(atom, p.m_first, p.m_second, from, to);
            break;
        case 1:
            PCC_PORT_ROTATION_UTIL::on_set_atom_cga_int_data(atom, p.m_first, p.m_second, from, to);
            break;
        case 2:
            PCC_PORT_ROTATION_UTIL::on_set_atom_cga_bool_data(atom, p.m_first, p.m_second, from, to);
            break;
        case 3:
            PCC_PORT_ROTATION_UTIL::on_set_atom_cga_enum_data(atom, p.m_first, p.m_second, from, to);
            break;
        case 4:
            PCC_PORT_ROTATION_UTIL::on_set_atom_cga_bitvec_data(atom, p.m_first, p.m_second, from, to);
            break;
        default:
            HSSI_INTERNAL_ERROR("Unsupported parameter type for output port rotation");
        }
    }
}
