// The per-terminal steps of the core-clock operation: source rules for clock outputs after classifying
// their loads, the choice between local routing and a clock network for clock inputs, and the inputs
// no transceiver clock can reach.
#include "netlist_ops/hssi_core_clock_op.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_atom_queries.h"
#include "foundation/hssi_format.h"
#include "netlist_ops/hssi_core_clock_promote_if.h"
#include "platform/cclk/cclk.h"
#include "platform/cclk/cclk_promotion_rule.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_acf_assignment_util.h"
#include "platform/cut/cut_hssi_util.h"
#include "platform/cut/cut_lcell_util.h"
#include "platform/dev/dsym.h"

#include <string>

namespace {

// The value of HSSI_VARIABLE_931 on an atom under which choose_input_paths lets its listed inputs
// use local routing.
constexpr const char* LOCAL_CLOCK_PATH_ALLOWED = "OFF";
constexpr const char* CLOCK_INPUT_RULE_DEBUG_TEXT = "HSSI CLK INPUT";

// The element named "SOC_HPS", when the device library has one.
bool is_soc_hps_element(DEV_ELEMENT_ENUM element) {
    // Looked up by name at run time; a library without the element gives an empty result, which
    // must be tested before it is dereferenced and counts as no match.
    const boost::optional<DEV_ELEMENT_ENUM> soc_hps =
        dsym_symbol_to_enum<DEV_ELEMENT_ENUM>(VSYM::get("SOC_HPS", VSYM_NAMESPACE_DEV_ELEMENT));
    return soc_hps && *soc_hps == element;
}

// Builds the key that the destination sets are searched with: element, port type and bit index.
// The terminal's atom is dereferenced unchecked, so callers must know that it exists.
HINF_ELEMENT_IPORT_INFO iport_key(const CDB_ATOM_ITERM* iterm) {
    return HINF_ELEMENT_IPORT_INFO(iterm->get_atom()->get_element_enum(), iterm->get_port_type(),
                                   iterm->get_literal_index());
}

}  // namespace

// Serves both the general table and the one made for a single test atom. An atom whose element has
// no entry is left alone.
void HSSI_CORE_CLOCK_OP::promote_node_outputs(CDB_ATOM_NODE* atom, const PROMOTABLE_OUTPUT_TABLE& table) {
    const DEV_ELEMENT_ENUM element = atom->get_element_enum();
    auto entry = table.find(element);
    if (entry == table.end()) return;
    HINF_DEVICE_DATA::IPORT_SET destinations;
    for (const OPORT_KEY& output : entry->second) {
        const DB_OUTPUT_PORT_TYPE port_type = hssi_output_port_type_of_symbol(output.first);
        CDB_ATOM_OTERM* oterm = atom->get_output_term_by_type(port_type, output.second);
        // An output that is absent or drives nothing has no loads to classify, so no rule is made
        // for it.
        if (oterm == nullptr || !oterm->has_fanout(0)) continue;
        // One set is reused for all outputs, so it is emptied each time; otherwise the
        // destinations of the previous output would make loads of this one look dedicated.
        collect_destinations(&destinations, element, port_type, output.second, true);
        const bool drives_core = m_device_info->does_oport_drive_core(element, port_type, output.second);
        // A record is optional here. Without one the strategy gets a null clock-type list and
        // priority -1.
        const HINF_AUTO_PROMOTED_CLOCK_OPORT_INFO* record =
            m_device_data->find_auto_promoted_clock_oport_info(element, port_type, output.second);
        for (CDB_ATOM_ITERM* load = oterm->begin_iterm_fanout(1); load != nullptr; load = load->get_next_fanout(3)) {
            classify_fanout_iterm(load, destinations, drives_core);
        }
        // Seven transceiver loads against the limit of 8 make a low fan-out, eight do not. An
        // output of a subblock element is never treated as low, however few loads it has.
        const bool low_fanout =
            count_hssi_fanouts(oterm) < m_fanout_limit && !m_device_info->is_hssi_subblock_element(element);
        m_strategy->promote_oterm(oterm, drives_core, record != nullptr ? &record->m_preferred_clock_types : nullptr,
                                  record != nullptr ? record->m_priority : -1, low_fanout);
    }
}

// Follows the same course as promote_node_outputs, but each output must have a device record, and
// outputs that reach a DCM or belong to the SOC_HPS element are treated specially.
void HSSI_CORE_CLOCK_OP::promote_auto_promoted_outputs(CDB_ATOM_NODE* atom, const AUTO_PROMOTED_OUTPUT_TABLE& table) {
    const DEV_ELEMENT_ENUM element = atom->get_element_enum();
    auto entry = table.find(element);
    if (entry == table.end()) return;
    HINF_DEVICE_DATA::IPORT_SET destinations;
    for (const OPORT_KEY& output : entry->second) {
        const DB_OUTPUT_PORT_TYPE port_type = hssi_output_port_type_of_symbol(output.first);
        CDB_ATOM_OTERM* oterm = atom->get_output_term_by_type(port_type, output.second);
        if (oterm == nullptr || !oterm->has_fanout(0)) continue;
        // A DCM-reaching output is classified against no dedicated destinations: the DCM's own inputs are
        // registered as core-to-periphery requirements instead.
        const HINF_ELEMENT_OPORT_INFO key(element, oterm->get_port_type(), output.second);
        if (m_device_info->oports_to_dcm().count(key) != 0) {
            // Clearing is needed even though nothing is collected, since the set may still hold
            // the destinations of the output handled before. With it empty, no load is classified
            // as dedicated.
            destinations.clear();
        } else {
            collect_destinations(&destinations, element, port_type, output.second, true);
        }
        bool drives_core = m_device_info->does_oport_drive_core(element, port_type, output.second);
        // For this one output the device's answer is overridden, and both the load classification
        // and the promotion below see the changed value.
        if (port_type == HSSI_OPORT_SOC_HPS_14681 && is_soc_hps_element(element)) {
            drives_core = false;
        }
        const HINF_AUTO_PROMOTED_CLOCK_OPORT_INFO* clock_oport_info =
            m_device_data->find_auto_promoted_clock_oport_info(element, port_type, output.second);
        // The table was built from the same device records, so the look-up is expected to succeed;
        // the record is dereferenced below without a further check.
        HSSI_ASSERT(clock_oport_info != NULL);
        for (CDB_ATOM_ITERM* load = oterm->begin_iterm_fanout(1); load != nullptr; load = load->get_next_fanout(3)) {
            classify_fanout_iterm(load, destinations, drives_core);
        }
        const bool low_fanout =
            count_hssi_fanouts(oterm) < m_fanout_limit && !m_device_info->is_hssi_subblock_element(element);
        m_strategy->promote_oterm(oterm, drives_core, &clock_oport_info->m_preferred_clock_types,
                                  clock_oport_info->m_priority, low_fanout);
    }
}

// Works out two facts about a load, whether it may take a promoted clock and whether the output
// reaches it by a dedicated path, and leaves the decision to the strategy.
void HSSI_CORE_CLOCK_OP::classify_fanout_iterm(CDB_ATOM_ITERM* iterm, const HINF_DEVICE_DATA::IPORT_SET& destinations,
                                               bool drives_core) {
    bool listed = false;
    if (const CDB_ATOM_OTERM* source = iterm->get_source(); source != nullptr) {
        for (const HINF_ELEMENT_OPORT_INFO& clock_output : m_device_data->get_clock_output_list_b()) {
            // Only the port type is compared, not the element or the bit index, so a match on any
            // record of that type is enough.
            if (clock_output.m_port_type == source->get_port_type()) {
                listed = true;
                break;
            }
        }
    }
    // The core-clock module's own test is asked only under the rule strategy; under the atom
    // strategy each load starts out as a candidate.
    bool candidate = m_promote_through_rules ? CCLK::is_iterm_valid_clock_autopromotion_candidate(iterm) : true;
    const CDB_ATOM_NODE* atom = iterm->get_atom();
    // An I/O output buffer takes a promoted clock only from an output the device data lists as a clock output.
    if (atom != nullptr && atom->get_element_enum() == DEV_ELEMENT_IO_OUTPUT_BUFFER && !listed) candidate = false;
    // The atom must be checked before the key is built, because iport_key dereferences it. A load
    // without an atom still goes to the strategy, as not dedicated.
    const bool dedicated = atom != nullptr && destinations.count(iport_key(iterm)) != 0;
    m_strategy->classify_iterm(iterm, candidate, dedicated, drives_core);
}

// Each connected, listed input ends in one of two ways: marked local directly in the netlist, or
// named as destination of a new clock rule. Atoms that may not be modified get neither.
void HSSI_CORE_CLOCK_OP::choose_input_paths(CDB_ATOM_NODE* atom, const LOCAL_PATH_INPUT_TABLE& table) {
    static const bool debug = cfg_is_on("hssi_debug_msg", false);
    static const bool local_path_for_sclk = cfg_is_on("hssi_use_local_path_for sclk", false);
    if (!atom->is_modifiable()) return;
    auto entry = table.find(atom->get_element_enum());
    if (entry == table.end()) return;

    const HDB_OPTION* option = CUT_ACF_ASSIGNMENT_UTIL::get_option_from_acf(atom, HSSI_VARIABLE_931);
    // The switch permits local routing for all atoms; otherwise the atom's own option decides, and
    // an atom without the option is not permitted.
    const bool local_allowed =
        local_path_for_sclk || (option != nullptr && option->get_string_value() == LOCAL_CLOCK_PATH_ALLOWED);
    for (const auto& [port_type, port_index] : entry->second) {
        CDB_ATOM_ITERM* iterm = atom->get_input_term_by_type(port_type, port_index);
        // An unconnected input has no clock to route, so it is neither marked nor given a rule.
        if (iterm == nullptr || iterm->get_source() == nullptr) continue;
        const CDB_ATOM_OTERM* source = iterm->get_source();
        // A logic cell's ground, on the newer generations, needs no clock network.
        const bool gnd = CUT_HSSI_UTIL::is_new_generation_family() && source->get_atom() != nullptr &&
                         source->get_atom()->get_element_enum() == DEV_ELEMENT_LCELL_COMB &&
                         CUT_LCELL_UTIL::oterm_is_comb_gnd(source);
        const std::string port_name = dsym_enum_to_string(port_type, DSYM_STRING_NAME);
        // Permission alone is not enough, the port type must also be a local clock type; ground
        // needs neither. With permission off, a grounded input still goes local, while with
        // permission on, an input of another port type gets a clock rule.
        if ((local_allowed && m_device_data->is_local_clock_iport_type(port_type)) || gnd) {
            iterm->set_global(HSSI_GLOBAL_TYPE_LOCAL);
            if (debug) hssi_debug_trace("Use local path for iterm %s atom %s", port_name, atom->get_string_hpath());
        } else {
            CCLK_PROMOTION_RULE* rule = CCLK_PROMOTION_RULE::create();
            // The rule is tied to this terminal, so the same port on another atom can still take
            // the local path.
            rule->add_dst_iterm(iterm);
            rule->set_debug_str(CLOCK_INPUT_RULE_DEBUG_TEXT);
            if (debug) hssi_debug_trace("Use clock path for iterm %s atom %s", port_name, atom->get_string_hpath());
        }
    }
}

// Builds the union of everything the two clock output lists reach, then gathers the transceiver
// inputs outside it.
void HSSI_CORE_CLOCK_OP::collect_illegal_iterms() {
    HINF_DEVICE_DATA::IPORT_SET reachable;
    for (const HINF_ELEMENT_OPORT_INFO& oport : m_device_data->get_clock_output_list_a()) {
        // The set must not be cleared between calls, since an input is reachable if even one
        // output of either list leads to it.
        collect_destinations(&reachable, oport.m_element, oport.m_port_type, oport.m_port_index, false);
    }
    for (const HINF_ELEMENT_OPORT_INFO& oport : m_device_data->get_clock_output_list_b()) {
        collect_destinations(&reachable, oport.m_element, oport.m_port_type, oport.m_port_index, false);
    }

    std::vector<CDB_ATOM_ITERM*> illegal;
    for (CDB_ATOM_NODE_LIST_ITERATOR it = m_netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); !it.at_end(); ++it) {
        const CDB_ATOM_NODE* atom = *it;
        const DEV_ELEMENT_ENUM element = atom->get_element_enum();
        // Test atoms are left out because they report the test element, while their device records
        // are filed under the element they stand for.
        if (!atom->is_modifiable() || !m_device_info->is_element_in_section(element, HSSI_SECTION_TRANSCEIVER) ||
            element == DEV_ELEMENT_TE_TEST_ATOM) {
            continue;
        }
        for (CDB_ATOM_ITERM* iterm : atom->iterms()) {
            // Every input terminal is tested, not only clock inputs and whether or not it is
            // connected, so the strategy can receive data inputs too.
            if (reachable.count(iport_key(iterm)) == 0) illegal.push_back(iterm);
        }
    }
    // Handed over in one call after the walk has ended, also when the list is empty.
    m_strategy->handle_illegal_iterms(illegal);
}

// Used in two ways: cleared for each output when loads are classified, and accumulating when
// collect_illegal_iterms forms its union.
void HSSI_CORE_CLOCK_OP::collect_destinations(HINF_DEVICE_DATA::IPORT_SET* destinations, DEV_ELEMENT_ENUM element,
                                              DB_OUTPUT_PORT_TYPE port_type, uint16_t port_index, bool clear) const {
    HSSI_ASSERT(destinations != NULL);
    if (clear) destinations->clear();
    const auto merge = [this, destinations](const HINF_ELEMENT_OPORT_INFO& oport) {
        const HINF_DEVICE_DATA::IPORT_SET* reached = m_device_info->find_oport_dst_iport_set(oport);
        // An output for which the device lists no destinations adds nothing; that is not an error.
        if (reached == nullptr) return;
        // The inputs themselves, whether or not the device data rotates them, and their variants.
        destinations->insert(reached->begin(), reached->end());
        m_device_data->add_rotated_iports(*reached, *destinations);
    };
    const HINF_OPORT_ROTATION_INFO* rotation = m_device_data->find_oport_rotation_info(element, port_type, port_index);
    if (rotation != nullptr) {
        // Only the variants are merged, so the output asked for counts just if it is among them.
        // Variants reaching A and B, and B and C, give A, B and C, plus the rotated forms of these
        // inputs.
        for (const HINF_ELEMENT_OPORT_INFO& variant : rotation->m_oports) merge(variant);
    } else {
        merge(HINF_ELEMENT_OPORT_INFO(element, port_type, port_index));
    }
}

// Counts terminals, not atoms: an atom that takes the output on two inputs adds 2. Loads without
// an atom are passed over. The promotion steps compare the result with m_fanout_limit.
int HSSI_CORE_CLOCK_OP::count_hssi_fanouts(const CDB_ATOM_OTERM* oterm) const {
    int count = 0;
    for (const CDB_ATOM_ITERM* load : oterm->fanout(1)) {
        if (load->get_atom() != nullptr &&
            m_device_info->is_element_in_section(load->get_atom()->get_element_enum(), HSSI_SECTION_TRANSCEIVER)) {
            ++count;
        }
    }
    return count;
}
