// Construction, the run and its tables, and the discovery callback of the core-clock operation.
#include "netlist_ops/hssi_core_clock_op.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_atom_queries.h"
#include "netlist_ops/hssi_core_clock_promote_if.h"
#include "platform/cclk/cclk_promotion_rule.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_silicon_rev.h"
#include "platform/cfg/cfg.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dsym.h"
#include "platform/gen/gen_profile.h"

#include <algorithm>
#include <string>

namespace {

// Elements whose inputs are never clocked from a global network.
constexpr DEV_ELEMENT_ENUM NO_GLOBAL_CLOCK_ELEMENTS[] = {DEV_ELEMENT_3373, DEV_ELEMENT_3494, DEV_ELEMENT_REFCLK_SELECT};
// Label for the rules that keep elements off global clocks, the core-to-periphery requirements and
// the discovery callbacks. The test-atom input rules carry the other text, so the two kinds can be
// told apart in debug output.
constexpr const char* RULE_DEBUG_TEXT = "HSSI";
constexpr const char* TE_TEST_ATOM_RULE_DEBUG_TEXT = "TE_TEST_ATOM CLK INPUT";

// The PLD-adapter clock outputs whose atoms the core-clock module discovers through the callback.
struct DISCOVERED_OUTPUT {
    DB_OUTPUT_PORT_TYPE port_type;
    DEV_ELEMENT_ENUM element;
};
// All four pairs are registered with the same callback, which receives only the output terminal.
// It therefore has to sort out the wanted atoms from the loads themselves.
constexpr DISCOVERED_OUTPUT DISCOVERED_OUTPUTS[] = {{HSSI_OPORT_RX_PLD_ADAPT_DCM_CLOCK_2, DEV_ELEMENT_PLD_ADAPT_RX},
                                                    {HSSI_OPORT_RX_PLD_ADAPT_DCM_CLOCK_1, DEV_ELEMENT_PLD_ADAPT_RX},
                                                    {HSSI_OPORT_TX_PLD_ADAPT_DCM_CLOCK_2, DEV_ELEMENT_PLD_ADAPT_TX},
                                                    {HSSI_OPORT_TX_PLD_ADAPT_DCM_CLOCK_1, DEV_ELEMENT_PLD_ADAPT_TX}};

// Matched as a substring of the revision's name, so every revision whose text contains "mk"
// passes.
constexpr const char* DISCOVERED_SILICON_REV_TEXT = "mk";
constexpr DEV_ELEMENT_ENUM PLD_ADAPTER_ELEMENTS[] = {DEV_ELEMENT_PLD_ADAPT_RX, DEV_ELEMENT_PLD_ADAPT_TX};
constexpr DB_INPUT_PORT_TYPE PLD_ADAPTER_CLOCK_IPORTS[] = {
    HSSI_IPORT_RX_PLD_ADAPT_DCM_1, HSSI_IPORT_TX_PLD_ADAPT_CLK1_SEL_1, HSSI_IPORT_TX_PLD_ADAPT_CORE_CLOCK};

// The cast brings the value to the array's element type before the comparison; the search is
// linear, which suits these short lists.
template <typename T, size_t N, typename V> bool is_one_of(const T (&values)[N], V value) {
    return std::find(std::begin(values), std::end(values), static_cast<T>(value)) != std::end(values);
}

// The output tables hold port types as symbols, and the promotion steps turn them back with
// hssi_output_port_type_of_symbol, so the two conversions must stay inverse to each other.
VSYM_SCOPED_SYMBOL symbol_of(DB_OUTPUT_PORT_TYPE port_type) { return dsym_enum_to_symbol(port_type).get(); }

}  // namespace

DB_OUTPUT_PORT_TYPE hssi_output_port_type_of_symbol(VSYM_SCOPED_SYMBOL symbol) {
    return dsym_symbol_to_enum<DB_OUTPUT_PORT_TYPE>(symbol).get();
}

// The rule strategy needs both the caller's flag and the switch; with `use_rule` false the switch
// is not even read. The limit of 8 is exclusive: an output with 7 transceiver loads can count as
// low fan-out, one with 8 cannot.
HSSI_CORE_CLOCK_OP::HSSI_CORE_CLOCK_OP(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info,
                                       CDB_ATOM_NETLIST* netlist, bool use_rule)
    : m_device_data(device_data), m_device_info(device_info), m_netlist(netlist),
      m_promote_through_rules(use_rule && cfg_is_on("hssi_enable_core_clock_promote_if_cclk", true)),
      m_use_priority(cfg_is_on("hssi_core_clock_promote_if_cclk_use_priority", false)), m_fanout_limit(8) {
    if (m_promote_through_rules) {
        // Priority use is passed to the rule strategy alone, so under the atom strategy
        // uses_priority() may report true although that strategy was never given it.
        m_strategy = new HSSI_CORE_CLOCK_PROMOTE_IF_CCLK(m_use_priority);
    } else {
        m_strategy = new HSSI_CORE_CLOCK_PROMOTE_IF_ATOM();
    }
}

// Frees the strategy chosen in the constructor. Copying is deleted in the class, so no second
// object can free the same pointer.
HSSI_CORE_CLOCK_OP::~HSSI_CORE_CLOCK_OP() { delete m_strategy; }

// Netlist work comes first: one walk for the promotable outputs, a second for the auto-promoted
// outputs and local-path inputs, then the unreachable inputs. An output listed in both tables
// reaches the strategy once in each walk. The registrations at the end need no walk of their own.
bool HSSI_CORE_CLOCK_OP::work() {
    GEN_PROFILER profiler("HSSI", "HSSI_CORE_CLOCK_OP::work");
    // The switches are static, so they are read on the first run in the process and later changes
    // to the settings have no effect.
    static const bool enabled = cfg_is_on("hssi_enable_core_clock_op", true);
    static const bool auto_promoted_clocks = cfg_is_on("hssi_core_clock_op_enable_auto_promoted_clocks", true);
    static const bool illegal_iterms = cfg_is_on("hssi_core_clock_op_disable_illegal_iterms", true);
    // Stays 0 while the operation is switched off, which also suppresses the test-atom requirement
    // further down.
    int te_test_clock_inputs = 0;

    if (enabled) {
        for (DEV_ELEMENT_ENUM element : NO_GLOBAL_CLOCK_ELEMENTS) {
            CCLK_PROMOTION_RULE* rule = CCLK_PROMOTION_RULE::create();
            rule->add_dst_atom_type(element);
            rule->set_debug_str(RULE_DEBUG_TEXT);
            // User override is turned on for these rules; the other rules this class creates
            // directly leave the setting untouched.
            rule->set_allow_user_override(true);
            rule->set_preferred_clock_types({CDB_CLKBUF_NO_GLOBAL_CLOCK});
        }

        PROMOTABLE_OUTPUT_TABLE promotable;
        // Depends on the device alone, so it is built once and shared by every atom of the walk.
        build_promotable_output_table(promotable);
        for (CDB_ATOM_NODE_LIST_ITERATOR it = m_netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); !it.at_end(); ++it) {
            CDB_ATOM_NODE* atom = *it;
            // With the device switch off, a test atom falls through to the general table like any
            // other atom and is promoted only if its own element is listed there.
            if (m_device_info->promote_te_test_atom_dcm_clocks_enabled() &&
                atom->get_element_enum() == DEV_ELEMENT_TE_TEST_ATOM) {
                te_test_clock_inputs += promote_te_test_atom_clocks(atom);
            } else {
                promote_node_outputs(atom, promotable);
            }
        }

        if (auto_promoted_clocks) {
            AUTO_PROMOTED_OUTPUT_TABLE auto_promoted;
            LOCAL_PATH_INPUT_TABLE local_paths;
            build_auto_promoted_output_table(auto_promoted);
            build_local_path_input_table(local_paths);
            for (CDB_ATOM_NODE_LIST_ITERATOR it = m_netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); !it.at_end();
                 ++it) {
                promote_auto_promoted_outputs(*it, auto_promoted);
                // With no local-path records there is nothing to choose, so the per-atom call is
                // saved.
                if (!local_paths.empty()) choose_input_paths(*it, local_paths);
            }
        }

        // Comes after both walks, so the strategy hears of unreachable inputs once the loads have
        // been classified.
        if (illegal_iterms) collect_illegal_iterms();
    }

    // The requirement is registered by port type and element without the bit index, so records
    // that differ only in the index register the same pair again.
    for (const HINF_ELEMENT_IPORT_INFO& iport : m_device_info->iports_from_dcm()) {
        CCLK_PROMOTION_RULE::register_c2p_requirement(iport.m_port_type, iport.m_element, RULE_DEBUG_TEXT);
    }
    // One registration covers all test atoms: whether 1 or 30 inputs got a rule, the count matters
    // only as being above zero.
    if (te_test_clock_inputs > 0) {
        CCLK_PROMOTION_RULE::register_c2p_requirement(HSSI_IPORT_TE_TEST_ATOM_C2P, DEV_ELEMENT_TE_TEST_ATOM,
                                                      RULE_DEBUG_TEXT);
    }
    // Promotes by element and port type from the device records, whatever atoms the netlist holds,
    // and without a bit index.
    if (m_device_data->uses_port_type_promotion()) {
        for (const HINF_AUTO_PROMOTED_CLOCK_OPORT_INFO& record : m_device_data->get_auto_promoted_clock_oports()) {
            m_strategy->promote_port_type(record.m_element, record.m_port_type, &record.m_preferred_clock_types,
                                          record.m_priority);
        }
    }
    for (const DISCOVERED_OUTPUT& output : DISCOVERED_OUTPUTS) {
        // The callback is a free function, so the registration keeps no pointer to this operation
        // and can be called after it is gone.
        CCLK_PROMOTION_RULE::register_ccpr_atoms_discovery_callback(output.port_type, output.element,
                                                                    &hssi_ccpr_atoms_discovery, RULE_DEBUG_TEXT);
    }
    return true;
}

int HSSI_CORE_CLOCK_OP::promote_te_test_atom_clocks(CDB_ATOM_NODE* atom) {
    // The atom itself reports the test element; the device's test-atom records are filed under the
    // element it stands for, so both lists are filtered by this value.
    const DEV_ELEMENT_ENUM target_element = hssi_get_atom_element_enum(atom);
    PROMOTABLE_OUTPUT_TABLE test_atom_outputs;
    build_test_atom_output_table(target_element, test_atom_outputs);
    promote_node_outputs(atom, test_atom_outputs);

    int clock_inputs = 0;
    for (const HINF_ELEMENT_IPORT_INFO& iport : m_device_info->te_test_atom_iports_from_dcm()) {
        if (iport.m_element != target_element) continue;
        CDB_ATOM_ITERM* iterm = atom->get_input_term_by_type(iport.m_port_type, iport.m_port_index);
        // An absent or unconnected input gets no rule and is not counted: of three matching
        // records with one unconnected, the result is 2.
        if (iterm == nullptr || iterm->get_source() == nullptr) continue;
        CCLK_PROMOTION_RULE* rule = CCLK_PROMOTION_RULE::create();
        // The rule names this one terminal rather than an atom type, so other test atoms are not
        // affected by it.
        rule->add_dst_iterm(iterm);
        rule->set_debug_str(TE_TEST_ATOM_RULE_DEBUG_TEXT);
        ++clock_inputs;
    }
    return clock_inputs;
}

// --- tables ---------------------------------------------------------------------------------------------

void HSSI_CORE_CLOCK_OP::build_promotable_output_table(PROMOTABLE_OUTPUT_TABLE& table) const {
    // The input of the core's clock network that transceiver clock sources reach.
    const HINF_ELEMENT_IPORT_INFO clock_network(DEV_ELEMENT_CORE_CLOCK, HSSI_IPORT_CORE_CLOCK_IN, 0);
    const std::set<HINF_ELEMENT_OPORT_INFO>* sources = m_device_info->find_iport_src_oport_set(clock_network);
    // Without sources the table stays empty, and promote_node_outputs then returns at its look-up
    // for every atom.
    if (sources == nullptr) return;
    for (const HINF_ELEMENT_OPORT_INFO& oport : *sources) {
        if (!m_device_info->is_element_in_section(oport.m_element, HSSI_SECTION_TRANSCEIVER)) continue;
        // An output with its own core route is promoted by the core's rules, not these.
        if (m_device_info->does_oport_drive_core(oport.m_element, oport.m_port_type, oport.m_port_index)) continue;
        // The set keeps an output once even if it is inserted again.
        table[oport.m_element].insert({symbol_of(oport.m_port_type), oport.m_port_index});
    }
}

void HSSI_CORE_CLOCK_OP::build_test_atom_output_table(DEV_ELEMENT_ENUM target_element,
                                                      PROMOTABLE_OUTPUT_TABLE& table) const {
    // Filed under the test element, not the target element, because promote_node_outputs looks the
    // atom up by the element it reports. The entry exists even when no record matches, and the
    // loop over it then does nothing.
    std::set<OPORT_KEY>& outputs = table[DEV_ELEMENT_TE_TEST_ATOM];
    for (const HINF_ELEMENT_OPORT_INFO& oport : m_device_info->te_test_atom_oports_to_dcm()) {
        if (oport.m_element == target_element) outputs.insert({symbol_of(oport.m_port_type), oport.m_port_index});
    }
}

void HSSI_CORE_CLOCK_OP::build_auto_promoted_output_table(AUTO_PROMOTED_OUTPUT_TABLE& table) const {
    for (const HINF_AUTO_PROMOTED_CLOCK_OPORT_INFO& record : m_device_data->get_auto_promoted_clock_oports()) {
        // Clock types and priority are not carried along; promote_auto_promoted_outputs finds the
        // record again by element, port type and index.
        table[record.m_element].push_back({symbol_of(record.m_port_type), record.m_port_index});
    }
}

void HSSI_CORE_CLOCK_OP::build_local_path_input_table(LOCAL_PATH_INPUT_TABLE& table) const {
    for (const HINF_ELEMENT_IPORT_INFO& record : m_device_data->get_local_clock_iports()) {
        // Input port types are stored as enum values, not symbols, and go straight into the
        // terminal look-up of choose_input_paths.
        table[record.m_element].push_back({record.m_port_type, record.m_port_index});
    }
}

// --- the discovery callback -----------------------------------------------------------------------------

std::vector<CDB_ATOM_NODE*> hssi_ccpr_atoms_discovery(const CDB_ATOM_OTERM* oterm) {
    std::vector<CDB_ATOM_NODE*> atoms;
    if (oterm == nullptr) return atoms;
    for (const CDB_ATOM_ITERM* load : oterm->fanout(1)) {
        CDB_ATOM_NODE* atom = load->get_atom();
        if (atom == nullptr) continue;
        int silicon_rev = 0;
        // The revision is read from each load's atom, so one output can have some adapters
        // accepted and others passed over.
        cga_current_interface()->get_enum_data(atom, HSSI_PARAM_SILICON_REVISION, &silicon_rev);
        const std::string rev_text = VTL_ENUM_TRANSLATOR<CDB_SILICON_REV_ENUM>::get().enum_to_string(
            static_cast<CDB_SILICON_REV_ENUM>(silicon_rev));
        if (rev_text.find(DISCOVERED_SILICON_REV_TEXT) == std::string::npos) continue;
        if (!is_one_of(PLD_ADAPTER_ELEMENTS, atom->get_element_enum())) continue;
        // Tested by port type alone; the element was checked separately, so the receive and
        // transmit inputs can share one list.
        if (!is_one_of(PLD_ADAPTER_CLOCK_IPORTS, load->get_port_type())) continue;
        // An atom clocked through two of these inputs is added twice here and reduced to one entry
        // below.
        atoms.push_back(atom);
    }
    // By id, so that the answer does not depend on where the atoms happen to live in memory.
    std::sort(atoms.begin(), atoms.end(), CDB_ATOM_NODE_ID_LESS());
    // std::unique drops only neighbouring duplicates, so the sort has to come first: atoms with
    // ids 7, 3, 7 become 3, 7, 7 and then 3, 7.
    atoms.erase(std::unique(atoms.begin(), atoms.end()), atoms.end());
    return atoms;
}
