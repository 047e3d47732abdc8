/*
 * Keeps one legality checker per process, built from the current device and base family. Its
 * core-clock check walks the netlist, sends each PCS atom to a sub-check for its kind and traces
 * the atoms that drive its clocks, noting 10G TX PCS atoms by parent block on the way. Its LC PLL
 * check compares a PLL's running frequency with the timing model's limit for a location and can
 * add an error to a collector. The checker model reaches the object through a registered provider,
 * and release_instance must come before a checker for another device or family can be made.
 */
#include "host_ops/hssi_legality_checker.h"

#include "checker/hssi_checker_module_if.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_fpp_symbol_of_element.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_device_queries.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cfg/cfg.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_msgr.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dtm/dtm_timing_info.h"
#include "platform/dygr/dygr_block_hierarchy_info.h"
#include "platform/dygr/dygr_die_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_design_element.h"
#include "platform/fpp/pcc_atom_info.h"
#include "platform/fpp/pcc_module.h"
#include "platform/gen/big_time.h"
#include "platform/pflow/pflow_env.h"

namespace {

// The PCS settings the sub-checks read.
constexpr CGA_PARAM_ID PARAM_10G_RX_PCS[] = {HSSI_PARAM_10G_RX_PCS_2292, HSSI_PARAM_10G_RX_PCS_2267,
                                             HSSI_PARAM_10G_RX_PCS_2268};
constexpr CGA_PARAM_ID PARAM_10G_TX_PCS[] = {HSSI_PARAM_10G_TX_PCS_2368, HSSI_PARAM_10G_TX_PCS_2337,
                                             HSSI_PARAM_10G_TX_PCS_2338};
constexpr CGA_PARAM_ID PARAM_8G_RX_PCS[] = {HSSI_PARAM_8G_RX_PCS_2415, HSSI_PARAM_8G_RX_PCS_2410};

// Returns 0 for a null atom and for a failed read as well as for a stored 0, so a caller cannot
// tell these apart.
int enum_value(const CDB_ATOM_NODE* atom, CGA_PARAM_ID id) {
    int value = 0;
    if (atom == nullptr || !cga_current_interface()->get_enum_data(atom, id, &value)) return 0;
    return value;
}

// The base families whose core clocks are checked: the ZB and the ZC or ZE base families.
bool is_core_clock_base_family(DEV_FAMILY_ENUM base_family) {
    return hssi_is_zb_base_family(base_family) || hssi_is_zc_or_ze_base_family(base_family);
}

}  // namespace

// Owned by this class: get_instance fills it and release_instance empties it. Null means that no
// checker exists.
HSSI_LEGALITY_CHECKER* HSSI_LEGALITY_CHECKER::s_checker = nullptr;

// Each pointer is fetched through the one before it, so each assertion has to come ahead of the
// next call. The objects belong to the device; the destructor frees none of them.
HSSI_LEGALITY_CHECKER::HSSI_LEGALITY_CHECKER()
    : m_dev_device(DMGR_UTILITY::get_current_device()), m_dev_die_info(nullptr), m_die_info(nullptr),
      m_place_info(nullptr), m_block_hierarchy_info(nullptr), m_base_family(0) {
    HSSI_ASSERT(m_dev_device != NULL);
    m_dev_die_info = m_dev_device->get_die_info();
    HSSI_ASSERT(m_dev_die_info != NULL);
    m_die_info = m_dev_die_info->get_dygr_die_info();
    HSSI_ASSERT(m_die_info != NULL);
    m_place_info = m_die_info->get_place_info();
    HSSI_ASSERT(m_place_info != NULL);
    m_block_hierarchy_info = m_place_info->get_block_hierarchy_info();
    HSSI_ASSERT(m_block_hierarchy_info != NULL);
    // A copy taken once: if the flow's base family changes later, this checker keeps the old one
    // until it is released.
    m_base_family = static_cast<int>(PFLOW_ENV::get()->base_family());
}

HSSI_LEGALITY_CHECKER::~HSSI_LEGALITY_CHECKER() = default;

HSSI_LEGALITY_CHECKER* HSSI_LEGALITY_CHECKER::get_instance() {
    // Construction reads the current device and the flow environment, so both must be set up
    // before the first call.
    if (s_checker == nullptr) s_checker = new HSSI_LEGALITY_CHECKER();
    HSSI_ASSERT(s_checker != NULL);
    return s_checker;
}

void HSSI_LEGALITY_CHECKER::release_instance() {
    // Deleting null does nothing, so a call without a checker is harmless. Pointers handed out by
    // get_instance are dangling afterwards, and the parent map goes with the object.
    delete s_checker;
    s_checker = nullptr;
}

// --- core clocks -----------------------------------------------------------------------------------

bool HSSI_LEGALITY_CHECKER::check_coreclk_connections() {
    // The ZB module also serves HSSI_FAMILY_ZB_15 and runs this check after every placement: it is a ZB
    // base family like HSSI_FAMILY_ZB_TWO_STRIPS, so it is checked as that one is.
    if (!is_core_clock_base_family(static_cast<DEV_FAMILY_ENUM>(m_base_family)))
        HSSI_INTERNAL_ERROR("Unknown base_family enum");

    hssi_debug_trace("Start checking core clk connections.....");
    CDB_ATOM_NETLIST* netlist = PFLOW_ENV::get()->netlist();
    // Without a netlist the loop is skipped and the result is still true.
    if (netlist != nullptr) {
        for (CDB_ATOM_NODE_LIST_ITERATOR it = netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); !it.at_end(); ++it) {
            CDB_ATOM_NODE* atom = *it;
            std::string reason;
            // Stays null for an atom that is none of the four PCS kinds, which is how such atoms
            // are skipped after the chain.
            const char* kind = nullptr;
            bool legal = true;
            if (atom->is_8g_rx_pcs()) {
                kind = "8G RX PCS";
                legal = check_8g_rx_pcs(atom, reason);
            } else if (atom->is_8g_tx_pcs()) {
                kind = "8G TX PCS";
                legal = check_8g_tx_pcs(atom, reason);
            } else if (atom->is_10g_tx_pcs()) {
                kind = "10G TX PCS";
                // Recorded ahead of the sub-check, so the map entry does not depend on the
                // verdict.
                map_tx_pcs_atom(atom);
                legal = check_10g_tx_pcs(atom, reason);
            } else if (atom->is_10g_rx_pcs()) {
                kind = "10G RX PCS";
                legal = check_10g_rx_pcs(atom, reason);
            }
            // A warning needs both a recognised PCS kind and a sub-check that returned false.
            if (kind == nullptr || legal) continue;
            MSG_W* warning = msg_WHSSI_CORECLK_CONNECTION_LEGALITY_CHECK(kind, atom->get_string_hpath(), reason);
            // The message comes as a raw pointer that this loop owns, so it is deleted once
            // posted.
            warning->post();
            delete warning;
        }
    }
    hssi_debug_trace("End checking core clk connections.....");
    // A finding would show only as a posted warning; the return value does not carry it.
    return true;
}

// Goes from the atom to its placer cell by atom id, up to the parent cell, then down to the
// descendants of the wanted type. It relies on the error message singleton holding both the design
// and the module, and gives null as soon as a link is absent.
CDB_ATOM_NODE* HSSI_LEGALITY_CHECKER::pld_pcs_interface_atom(const CDB_ATOM_NODE* pcs, DEV_ELEMENT_ENUM element) const {
    const HSSI_ERROR_MESSAGE_SINGLETON* holder = HSSI_ERROR_MESSAGE_SINGLETON::get();
    if (holder == nullptr || holder->design() == nullptr) return nullptr;
    // A module of another class fails the cast and ends the search with null, because only
    // PCC_MODULE offers the atom info and the way back from cell to atom.
    const PCC_MODULE* module = dynamic_cast<const PCC_MODULE*>(holder->module());
    if (module == nullptr || module->atom_info() == nullptr) return nullptr;
    const FPP_CELL* cell = holder->design()->cell_with_payload(module->atom_info()->id_of(pcs));
    if (cell == nullptr || cell->parent() == nullptr) return nullptr;
    FPP_SYMBOL type;
    hssi_fpp_symbol_of_element(type, element);
    if (type.is_null()) return nullptr;
    const std::vector<FPP_CELL*> interfaces = cell->parent()->get_descendants(type);
    // Where the parent holds several interface cells of the type, the first one returned is used.
    return interfaces.empty() ? nullptr : module->get_atom_from_fpp_cell(interfaces.front());
}

// Writes to the debug trace only, so callers' verdicts do not depend on the source found.
void HSSI_LEGALITY_CHECKER::trace_core_clock_source(const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE port_type) const {
    const CDB_ATOM_NODE* source = find_core_clock_source(atom, port_type);
    hssi_debug_trace("core clock source of %s: %s", atom->get_string_hpath().c_str(),
                     source != nullptr ? source->get_string_hpath().c_str() : "none");
}

// The sub-checks read the PCS settings and follow the core clocks of the PLD-PCS interface beside the
// PCS for the traces; no combination of them is known to be illegal, so each finds the PCS legal.
bool HSSI_LEGALITY_CHECKER::check_8g_rx_pcs(const CDB_ATOM_NODE* pcs, std::string& reason) {
    hssi_debug_trace("checking 8g rx pcs connection....");
    for (CGA_PARAM_ID id : PARAM_8G_RX_PCS) enum_value(pcs, id);
    if (const CDB_ATOM_NODE* interface = pld_pcs_interface_atom(pcs, DEV_ELEMENT_RX_PLD_PCS_IF)) {
        trace_core_clock_source(interface, HSSI_IPORT_RX_CORE_CLOCK);
        if (m_base_family == HSSI_FAMILY_ZA_66) trace_core_clock_source(interface, HSSI_IPORT_8G_RX_CORE_CLOCK_66);
    }
    // Leaves the caller's text empty to match the legal verdict; the caller puts it into a warning
    // only when the verdict is false.
    reason.clear();
    return true;
}

bool HSSI_LEGALITY_CHECKER::check_8g_tx_pcs(const CDB_ATOM_NODE* pcs, std::string& reason) {
    hssi_debug_trace("checking 8g tx pcs connection....");
    enum_value(pcs, HSSI_PARAM_8G_TX_PCS_2466);
    pld_pcs_interface_atom(pcs, DEV_ELEMENT_3383);
    reason.clear();
    return true;
}

bool HSSI_LEGALITY_CHECKER::check_10g_tx_pcs(const CDB_ATOM_NODE* pcs, std::string& reason) {
    hssi_debug_trace("checking 10g tx pcs connection....");
    const int mode = enum_value(pcs, PARAM_10G_TX_PCS[0]);
    for (CGA_PARAM_ID id : PARAM_10G_TX_PCS) enum_value(pcs, id);
    if (const CDB_ATOM_NODE* interface = pld_pcs_interface_atom(pcs, DEV_ELEMENT_3383)) {
        trace_core_clock_source(interface, HSSI_IPORT_10G_TX_CORE_CLOCK);
        if (m_base_family == HSSI_FAMILY_ZA_66) trace_core_clock_source(interface, HSSI_IPORT_10G_TX_CORE_CLOCK_66);
    } else if (mode == 0) {
        hssi_debug_trace("pass");
    }
    reason.clear();
    return true;
}

bool HSSI_LEGALITY_CHECKER::check_10g_rx_pcs(const CDB_ATOM_NODE* pcs, std::string& reason) {
    hssi_debug_trace("checking 10g rx pcs connection....");
    for (CGA_PARAM_ID id : PARAM_10G_RX_PCS) enum_value(pcs, id);
    if (const CDB_ATOM_NODE* interface = pld_pcs_interface_atom(pcs, DEV_ELEMENT_RX_PLD_PCS_IF)) {
        trace_core_clock_source(interface, HSSI_IPORT_RX_CORE_CLOCK);
        if (m_base_family == HSSI_FAMILY_ZA_66) trace_core_clock_source(interface, HSSI_IPORT_10G_RX_CORE_CLOCK_66);
    }
    reason.clear();
    return true;
}

// Files the atom under the global id of the block above its location, or under 0 when its location
// index is negative.
void HSSI_LEGALITY_CHECKER::map_tx_pcs_atom(CDB_ATOM_NODE* pcs) {
    hssi_debug_trace("mapping tx pcs atom with gid");
    const int location = pcs->get_location_index();
    int parent_gid = 0;
    if (location >= 0) {
        const DEV_GLOBAL_ID tx_parent_gid = m_block_hierarchy_info->get_parent(static_cast<DEV_GLOBAL_ID>(location));
        // A placed atom must have a parent block; the illegal id would otherwise become an
        // ordinary looking key.
        HSSI_ASSERT(tx_parent_gid != DEV_ILLEGAL_GLOBAL_ID);
        parent_gid = static_cast<int>(tx_parent_gid);
    }
    // emplace leaves an existing key alone, so of two atoms under parent 40 the first one met
    // stays. Unplaced atoms share key 0, so only the first of them is kept. Entries last as long
    // as the checker and are not cleared between runs.
    m_tx_pcs_by_parent_gid.emplace(parent_gid, pcs);
}

// Follows the input back to its driver and looks through at most one clock buffer. With two
// buffers in a row, the result is the one further from the PCS, not the clock behind it.
CDB_ATOM_NODE* HSSI_LEGALITY_CHECKER::find_core_clock_source(const CDB_ATOM_NODE* atom,
                                                             DB_INPUT_PORT_TYPE port_type) const {
    const CDB_ATOM_ITERM* iterm = atom->get_input_term_by_type(port_type, 0);
    // Filters out the ordinary undriven cases, so a null source after this point means an
    // inconsistent netlist and is an internal error.
    if (iterm == nullptr || !iterm->is_connected(false) || iterm->is_detached_without_source()) return nullptr;
    const CDB_ATOM_OTERM* oterm = iterm->get_source();
    if (oterm == nullptr) HSSI_INTERNAL_ERROR("oterm!=0");
    CDB_ATOM_NODE* source = oterm->get_atom();
    if (!source->is_clock_buffer()) return source;
    const CDB_ATOM_ITERM* buffer_input = source->get_input_term_by_type(HSSI_IPORT_CORE_CLOCK_IN, 0);
    if (buffer_input == nullptr || !buffer_input->is_connected(false)) return source;
    const CDB_ATOM_OTERM* clkbuf_connecting_oterm = buffer_input->get_source();
    if (clkbuf_connecting_oterm == nullptr) HSSI_INTERNAL_ERROR("clkbuf_connecting_oterm!=0");
    return clkbuf_connecting_oterm->get_atom();
}

// --- LC PLL maximum frequency ----------------------------------------------------------------------

bool HSSI_LEGALITY_CHECKER::hssi_lc_pll_exceeds_max_frequency_at_location(CDB_ATOM_NODE* pll_atom,
                                                                          const FPP_DESIGN_ELEMENT* pll_cell,
                                                                          CUT_MSGR* messenger, int32_t bottom,
                                                                          int32_t left, int32_t gt) {
    // Off by default. When on, it answers before any parameter is read, so the PLL counts as
    // within its limit.
    if (cfg_is_on("fza_module_hssi_bypass_lc_pll_production_location_warning", false)) return false;
    CGA_INTERFACE* cga = cga_current_interface();
    BIG_TIME frequency;
    long long l_counter = 0;
    // The failed read is reported under the platform's names of the two parameters.
    if (!cga->get_time_value(pll_atom, HSSI_PARAM_OUTPUT_CLOCK_FREQUENCY, &frequency))
        HSSI_INTERNAL_ERROR("cga->get_time_value(pll_atom, CGA_TIME_OUTPUT_CLOCK_FREQUENCY, &frequency)");
    if (!cga->get_int_data(pll_atom, HSSI_PARAM_L_COUNTER, &l_counter))
        HSSI_INTERNAL_ERROR("cga->get_int_data(pll_atom, CGA_INT_L_COUNTER, &l_counter)");
    // Normalised before the base value is scaled or compared below.
    hssi_normalize_big_time(frequency);
    // Without the feedback path the PLL runs at its output clock times the L counter.
    const CDB_ATOM_OTERM* feedback = pll_atom->get_output_term_by_type(HSSI_OPORT_PLL_FEEDBACK);
    // For example, an output clock of 7000 MHz with an L counter of 2 is checked as 14000 MHz when
    // the feedback output is absent or has no fanout. With fanout it is checked as 7000 MHz.
    if (feedback == nullptr || !feedback->has_fanout())
        frequency = BIG_TIME::from_base(frequency.get_base_value() * l_counter, frequency.get_unit());
    BIG_TIME maximum;
    // An unknown limit counts as not exceeded, and so does a frequency equal to the limit: 14100
    // MHz against 14100 MHz passes. The return value is tested first because maximum means nothing
    // without it.
    if (!lc_pll_max_frequency(maximum, TIME_UNIT_MHZ, bottom, left, gt) ||
        maximum.get_base_value() >= frequency.get_base_value())
        return false;
    // A null messenger lets a caller ask the question without producing an error.
    if (messenger != nullptr)
        report_lc_pll_exceeds_max_frequency(pll_cell, frequency, maximum, messenger, bottom, left, gt);
    return true;
}

// Looks up one timing node chosen by location. The row is the top constant plus bottom, so bottom
// must be 0 or 1 to match the top and bottom wording of the report. The side matters only for GT;
// otherwise left is ignored and 0 is passed in its place.
bool HSSI_LEGALITY_CHECKER::lc_pll_max_frequency(BIG_TIME& maximum, int unit, int32_t bottom, int32_t left,
                                                 int32_t gt) const {
    const DTM_TIMING_INFO* timing = hssi_get_current_timing_info();
    // Leaves maximum untouched, as no limit can be looked up.
    if (timing == nullptr) return false;
    // The LC PLL maximum-frequency node of the device timing model at the location's corner and speed.
    const long long delay = timing->get_integer_node_delay(
        HSSI_TIMING_NODE_LC_PLL_MAX_FREQUENCY, HSSI_TIMING_NODE_CORNER, HSSI_TIMING_NODE_SPEED,
        HSSI_TIMING_NODE_TOP + bottom, gt ? HSSI_TIMING_NODE_GT : 0,
        gt ? (left ? HSSI_TIMING_NODE_LEFT : HSSI_TIMING_NODE_RIGHT) : 0, 0, 0, 0, 0, 0, 0);
    // A negative delay is taken to mean that the model has no value for this node.
    const bool known = delay >= 0;
    if (known) maximum = BIG_TIME(static_cast<double>(delay), static_cast<TIME_UNIT>(unit));
    // GT limits come from the timing model alone; the two switches below apply to other PLLs.
    if (gt) return known;
    // Both overrides are given in MHz whatever unit was asked for, and both are off by default.
    // They replace the model's figure but leave known as it was, so callers must still go by the
    // return value.
    if (cfg_is_on("hssi_enable_14p1g_for_all_dash_one_atx_plls", false) && hssi_speed_grade_is_dash_one(false))
        BIG_TIME::from_string("14100", TIME_UNIT_MHZ, maximum);
    // Comes second so that it wins when both overrides apply: the limit is then 15100 MHz, not
    // 14100 MHz.
    if (cfg_is_on("hssi_enable_extended_atx_pll_range", false) && hssi_speed_grade_allows_extended_atx_pll_range())
        BIG_TIME::from_string("15100", TIME_UNIT_MHZ, maximum);
    return known;
}

// Needs a non-null messenger, which the caller above tests for. A null cell is accepted and gives
// an empty name in the message.
void HSSI_LEGALITY_CHECKER::report_lc_pll_exceeds_max_frequency(const FPP_DESIGN_ELEMENT* pll_cell,
                                                                const BIG_TIME& frequency, const BIG_TIME& maximum,
                                                                CUT_MSGR* messenger, int32_t bottom, int32_t left,
                                                                int32_t gt) const {
    // The frequency and the limit are printed in the same unit and at the same precision, so the
    // two figures in the message can be compared directly.
    const int precision = BIG_TIME::get_max_precision_for(TIME_UNIT_MHZ);
    const std::string name = pll_cell != nullptr ? pll_cell->name() : std::string();
    const std::string value = frequency.to_string_without_unit(TIME_UNIT_MHZ, precision);
    const std::string limit = maximum.to_string_without_unit(TIME_UNIT_MHZ, precision);
    const std::string speed_grade = hssi_get_current_speed_grade_name();
    const std::string vertical = bottom ? "Bottom" : "Top";
    // The GT message also names the side, because the GT limit was looked up by left or right.
    if (gt) {
        messenger->add_msg(msg_EHSSI_HSSI_GT_LC_PLL_EXCEEDS_MAX_FREQUENCY_FOR_PLACED_LOCATION_ERR(
            name, value, limit, speed_grade, vertical, left ? "Left" : "Right"));
    } else {
        messenger->add_msg(msg_EHSSI_HSSI_LC_PLL_EXCEEDS_MAX_FREQUENCY_FOR_PLACED_LOCATION_ERR(name, value, limit,
                                                                                               speed_grade, vertical));
    }
}

// --- registration and export -----------------------------------------------------------------------

void hssi_register_legality_checker() {
    // Registers a function, not an object, so no checker is built until the provider is called.
    // After a release, the next call through it builds a new one.
    hssi_set_legality_checker_provider(
        []() -> HSSI_LEGALITY_CHECKER_IF* { return HSSI_LEGALITY_CHECKER::get_instance(); });
}

namespace HSSI {

void hssi_legality_checker_are_coreclk_connections_valid() {
    // Takes the family straight from the flow environment, since asking through get_instance would
    // create the checker. Whatever the family, this function leaves the checker alone; on this one
    // it adds a trace line.
    if (PFLOW_ENV::get()->base_family() != HSSI_FAMILY_ZA_8) return;
    // The check knows the ZB and the ZC or ZE base families only, so on this ZA base family it could only
    // stop the process; and a checker made now would keep it as the process's family for every later
    // module.
    hssi_debug_trace("core clk connections of base family %d are not checked", static_cast<int>(HSSI_FAMILY_ZA_8));
}

}  // namespace HSSI
