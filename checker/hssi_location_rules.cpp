// The design location rules of the first check run: the calibration clock source, the I/O pins, the
// M3 duplex look, each group's PLL data rate, and the order and continuity of bonded channels. They
// also start the clock-network rules, in the order the rules depend on one another.
#include "checker/hssi_location_rules.h"
#include "checker/hssi_checker_assert.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_checker_report.h"
#include "checker/hssi_clock_network_rules.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_group_model_if.h"
#include "checker/hssi_legality_checker_if.h"
#include "checker/hssi_placed_queries.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/pcc_module.h"
#include "platform/hdb/hdb_name_mgr.h"

#include <string>
#include <vector>

namespace {

// The calibration clock source's value that names the internal oscillator.
constexpr int INTERNAL_OSCILLATOR = 209;
// The netlist's traversal modes of a fan-out walk through the hierarchy: one to start, one to step.
constexpr int FANOUT_WALK_START = 2;
constexpr int FANOUT_WALK_STEP = 3;

// A null atom counts as no core logic, so the fan-out walk below can pass a load's atom straight
// in and dereference it only after this test.
bool is_core_atom(const CDB_ATOM_NODE* atom) {
    return atom != nullptr &&
           (atom->is_core_logic_block() || atom->is_core_memory_block() || atom->is_core_dsp_block());
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// What an I/O cell's links make of it: a reset or reference-clock pin of a Y4410C, an NHIP reset pin, or
// the reset pin of a hard IP (the last such link).
struct PIN_SHARING {
    bool reset_pin = false;
    bool refclk_pin = false;
    bool nhip_reset = false;
    const FPP_LINK* hip_reset = nullptr;
    bool any() const { return reset_pin || refclk_pin || nhip_reset || hip_reset != nullptr; }
};

// Types and ports are matched by substring and each link is judged on its own, so one pin can
// collect several marks. The hip_reset pointer is borrowed from the cell's links and is good only
// as long as they are.
PIN_SHARING read_pin_sharing(const FPP_CELL* cell) {
    PIN_SHARING sharing;
    for (const FPP_LINK* link : cell->links()) {
        const FPP_CELL* dst = link->dst();
        if (dst == nullptr) continue;
        const std::string type = dst->type().cname();
        const std::string port = link->dst_port().cname();
        if (contains(type, "Y4410C")) {
            if (contains(port, "PIN_PERST_N")) sharing.reset_pin = true;
            if (contains(port, "I_REFCLK_INP")) sharing.refclk_pin = true;
        }
        if (contains(type, "NHIP2_CORE") && contains(port, "PIN_PERST_N")) sharing.nhip_reset = true;
        if ((contains(type, "HSSI_Y4416C") || contains(type, "HSSI_Y4416D") || contains(type, "HSSI_Y4420C") ||
             contains(type, "HSSI_Y4420D")) &&
            contains(port, "PIN_PERST_N"))
            sharing.hip_reset = link;
    }
    return sharing;
}

}  // namespace

void HSSI_LOCATION_RULES::check_location_constraints() {
    check_calibration_clock_source();
    // With a run count above 0 the calibration check is all that happens; the rules below, clock
    // network and bonding included, are skipped.
    if (HSSI_CHECKER_PROCESS_STATE::hssi_error_message_run_count() > 0) return;
    check_io_pins();

    // M3 duplex channel clusters: a look for the debug output only.
    const FPP_DESIGN* design = m_model.holder() != nullptr ? m_model.holder()->design() : nullptr;
    // Without a design only this look is left out; the group and clock-network rules below still
    // run.
    if (design != nullptr) {
        const std::vector<FPP_CELL*>& m3_cells = design->get_cells(m_model.types().HSSI_M3_DUPLEX_CHANNEL_CLUSTER);
        std::vector<FPP_LOCATION*> m3_locations;
        m_model.collect_device_locations_of_type(std::string(m_model.types().HSSI_M3_DUPLEX_CHANNEL_CLUSTER.cname()),
                                                 m3_locations);
        if (m3_locations.size() < m3_cells.size())
            hssi_debug_trace("Number of M3 cells %zu is exceed M3 locations %zu", m3_cells.size(), m3_locations.size());
        for (const FPP_CELL* cell : m3_cells) {
            if (cell->get_descendants(m_model.types().IO_CLUSTER).empty())
                hssi_debug_trace("Channel %s has no io cell", cell->name().c_str());
            if (hssi_find_descendant_cell_of_type(cell, "HSSI_XCVR", true) == nullptr)
                hssi_debug_trace("Channel %s has no xcvr cell", cell->name().c_str());
        }
    }

    HSSI_CLOCK_NETWORK_RULES clock_network(m_model, m_report);
    for (HSSI_XCVR_GROUP* group : m_model.groups()) {
        if (group->xcvr_channels().empty()) continue;
        const HSSI_XCVR_CHANNEL* first = group->xcvr_channels().front();
        // The first channel stands for its group. A PLL is taken only when that channel has
        // exactly one; with none or several there is no single clock to compare with the data
        // rate, and the check is left out.
        FPP_CELL* pll = first->pll_cells().size() == 1 ? first->pll_cells().front() : nullptr;
        // The legality checker is fetched inside this branch because hssi_legality_checker()
        // asserts that a provider is registered; a hard-IP group, or one whose master source is
        // found, does not ask for it here.
        if (!(group->flags().hard_ip || group->flags().master_source_found) && pll != nullptr) {
            HSSI_LEGALITY_CHECKER_IF* legality = hssi_legality_checker();
            if (first->tx_cgb_cell() != nullptr) {
                // A master CGB is passed on only when the group has exactly one. Otherwise this is
                // null, hssi_atom_of_cell() turns it into a null atom, and the check is called
                // without a master.
                const FPP_CELL* master = group->master_cgbs().size() == 1 ? group->master_cgbs().front() : nullptr;
                const FPP_CELL* tx_cgb = dynamic_cast<const FPP_CELL*>(first->tx_cgb_cell());
                // The answer is not used: by the interface's contract each mismatch is posted
                // during the call, and the group's remaining checks run either way.
                legality->hssi_check_pll_data_rate_matches_channel(hssi_atom_of_cell(pll), first->name(),
                                                                   hssi_atom_of_cell(tx_cgb), hssi_atom_of_cell(master),
                                                                   group->is_bonded());
            }
        }
        // From here on the checks no longer depend on the PLL: each group with channels gets them,
        // even when the data-rate check was left out.
        group->check_channels_connected_to_top(HSSI_CHECKER_GROUP_MODEL(m_model), m_report);
        group->report_dcm_clock_sharing(m_report);
        if (group->flags().hard_ip) clock_network.check_hip_pll_ksmm(group);
    }

    // The X1 PLL, bonding and cascade-source rules need groups. The two PLL cascade and
    // reference-clock rules after this block run for a design without groups too.
    if (!m_model.groups().empty()) {
        clock_network.check_x1_pll_fanout();
        clock_network.check_x1_pll_banks();
        check_bonding_order();
        for (const HSSI_XCVR_GROUP* group : m_model.groups()) {
            if (group->xcvr_channels().empty()) continue;
            // Cascade sources are read from the group's first channel alone. Each gets the
            // clock-output check, and one whose cell type contains LC_PLL gets the tank check on
            // top.
            for (FPP_CELL* source : group->xcvr_channels().front()->cascade_pll_cells()) {
                clock_network.check_clkout_feeding_cascade_fpll(source);
                if (hssi_cell_type_contains(source, "LC_PLL")) clock_network.check_cascade_atx_pll_tank(source);
            }
        }
    }
    clock_network.check_pll_to_pll_cascade();
    clock_network.check_fpll_refclk_source();
}

void HSSI_LOCATION_RULES::check_calibration_clock_source() {
    const HDB_NAME_MGR* names = hdb_get_current_name_mgr();
    if (names == nullptr) HSSI_CHECKER_INTERNAL_ERROR("name_manager!=nullptr");
    const HDB_PROJECT_OPTIONS* options = names->get_option_interface();
    if (options == nullptr) HSSI_CHECKER_INTERNAL_ERROR("cap!=nullptr");

    std::vector<FPP_CELL*> buffers;
    for (const char* type : {"MK2_PMA_TX_BUF", "MK2_PMA_RX_BUF", "MK_PMA_TX_BUF", "MK_PMA_RX_BUF"})
        m_model.collect_design_cells_of_type(type, buffers);
    // Both a channel group and one of the PMA buffers above are needed; without them the function
    // returns before it reads the project option.
    const bool used = !m_model.groups().empty() && !buffers.empty();
    hssi_debug_trace("OSC_OPTION is L JTILE %d", used ? 1 : 0);
    if (!used) return;
    const HDB_PROJECT_OPTION* option = options->get_single_option(HSSI_VARIABLE_CALIBRATION_CLOCK_SOURCE, true);
    // A project that does not hold the option gets neither the note nor the second trace line.
    if (option == nullptr) return;
    const bool internal = option->get_value() == INTERNAL_OSCILLATOR;
    if (internal) m_report.post_note(msg_WHSSI_HSSI_HSSI_E_INTERNAL_OSC());
    hssi_debug_trace("OSC_OPTION is intosc %d", internal ? 1 : 0);
}

// Each I/O cluster cell goes through two location checks, which need a constrained location, and
// then the sharing check, which needs none. Without a holder or a design nothing is checked.
void HSSI_LOCATION_RULES::check_io_pins() {
    hssi_debug_trace("Checking HSSI io locations");
    const FPP_DESIGN* design = m_model.holder() != nullptr ? m_model.holder()->design() : nullptr;
    if (design == nullptr) return;
    static const FPP_SYMBOL gpio = FPP_SYMBOL::use("GPIO");
    // A copy: the resolver below may not change the design's cells, but the list must not move under us.
    const std::vector<FPP_CELL*> io_cells = design->get_cells(m_model.types().IO_CLUSTER);
    for (FPP_CELL* cell : io_cells) {
        const FPP_LOCATION* location = m_model.locate_constrained_cell(cell);
        // An error takes all three: a constrained location, a GPIO requirement on the cell, and no
        // GPIO resource at that location. An unconstrained pin is passed over, as the placer may
        // still choose its place.
        if (location != nullptr && cell->has_requirement(gpio, FPP_VAL()) && !location->has_resource(gpio)) {
            hssi_debug_trace("IO %s is GPIO, io location %s has no GPIO resource", cell->name().c_str(),
                             location->cname());
            m_report.post_error(msg_EHSSI_HSSI_PIN_IO_GPIO_ERR(cell->name(), location->name()));
        }
        // A pin locked under a parent whose type contains HSSI, but without links, is only traced.
        // The break keeps this to one line per pin when several parents match.
        if (location != nullptr && cell->links().empty()) {
            for (const FPP_LOCATION* parent : location->parents()) {
                if (!contains(parent->type().cname(), "HSSI")) continue;
                hssi_debug_trace("HSSI io %s locked at %s has no connection to HSSI", cell->name().c_str(),
                                 location->cname());
                break;
            }
        }

        // Called with or without a location, since sharing is read from the cell's links and the
        // netlist fan-out.
        check_io_pin_sharing(cell);
    }
}

// A reset or reference-clock pin of a hard IP that also drives core logic.
void HSSI_LOCATION_RULES::check_io_pin_sharing(const FPP_CELL* cell) {
    // The links decide first whether the pin is special at all; the netlist is walked only for a
    // pin that is.
    const PIN_SHARING sharing = read_pin_sharing(cell);
    if (!sharing.any()) return;

    // The fan-out belongs to the input buffer inside the I/O cell, not to the cell itself. A
    // missing buffer, atom or data output each leads to a null output, and the check ends without
    // a message.
    const FPP_CELL* input_buffer = hssi_find_descendant_cell_of_type(cell, "IO_INPUT_BUFFER", true);
    const CDB_ATOM_NODE* pin_atom = hssi_atom_of_cell(input_buffer);
    const CDB_ATOM_OTERM* output =
        pin_atom != nullptr ? pin_atom->get_output_term_by_type(HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT, 0) : nullptr;
    if (output == nullptr) return;
    int core_loads = 0;
    const CDB_ATOM_ITERM* core_load = nullptr;
    // Counts the core loads and keeps the last one met. With loads on logic block A, an I/O atom
    // and memory block B, the count is 2 and core_load is B, which the hard-IP error below then
    // names.
    for (const CDB_ATOM_ITERM* load = output->begin_iterm_fanout(FANOUT_WALK_START); load != nullptr;
         load = load->get_next_fanout(FANOUT_WALK_STEP)) {
        if (!is_core_atom(load->get_atom())) continue;
        hssi_debug_trace("Dst atom %s", load->get_atom()->get_string_hpath().c_str());
        ++core_loads;
        core_load = load;
    }
    if (core_loads == 0) return;

    const std::string pin_path = pin_atom->get_string_hpath();
    // The marks are tested one by one, so a pin with several gets several messages. The NHIP reset
    // mark alone yields a note, the others errors.
    if (sharing.reset_pin) m_report.post_error(msg_EHSSI_HSSI_SLC_PSRST_PINCANT_SHARE(pin_path));
    if (sharing.refclk_pin) m_report.post_error(msg_EHSSI_HSSI_SLC_REF_PINCANT_SHARE(pin_path));
    if (sharing.nhip_reset) m_report.post_note(msg_WHSSI_HSSI_NHIP_PSRST_PINCANT_SHARE(pin_path));
    const FPP_LINK* hip_reset = sharing.hip_reset;
    if (hip_reset != nullptr) {
        const CDB_ATOM_NODE* core = core_load->get_atom();
        const DEV_ELEMENT_ENUM element = core->get_element_enum();
        // The element must lie above 0 and below the generic element before it is turned into a
        // symbol for the message.
        if (static_cast<int>(element) == 0 ||
            static_cast<int>(element) >= static_cast<int>(dsym_get_generic_dev_element_enum()))
            HSSI_CHECKER_INTERNAL_ERROR("element != DEV_ELEMENT_NONE && element < generic element");
        const auto element_name = dsym_enum_to_symbol(element);
        const auto port_name = dsym_enum_to_symbol(core_load->get_port_type());
        // A port or element without a symbol is shown as an empty text, so the error is still
        // posted.
        m_report.post_error(msg_EHSSI_HSSI_NHIP_PSRST_PINCANT_SHARE_ERR(
            pin_path, hip_reset->dst_port().cname(), hip_reset->dst()->type().cname(), hip_reset->dst()->name(),
            port_name ? port_name->cname() : "", element_name ? element_name->cname() : "", core->get_string_hpath()));
    }
}

// Walks the neighbours of a group's bonding list: cell to channel record, record to constrained
// location, location to channel index. Indices 4, 5, 6 pass; 4, 6, 7 leave a gap, reported after
// the loop; 5, 4 is an order error, reported at once. A group gets at most one of these errors.
void HSSI_LOCATION_RULES::check_bonding_order() {
    for (const HSSI_XCVR_GROUP* group : m_model.groups()) {
        if (!group->is_bonded()) continue;
        const std::vector<HSSI_XCVR_CHANNEL*>& members = group->xcvr_channels();
        bool pcs = false;
        std::string names;
        for (const HSSI_XCVR_CHANNEL* member : members) {
            // One member with a nonzero bonding flag makes the whole group count as PCS bonded for
            // the even-start rule.
            if (member->bonding_flag() != 0) pcs = true;
            names += member->name() + " ";
        }
        const HSSI_CELL_GROUP* bonded = members.front()->bonding_cells();
        // The loop below uses j for both lists, so they must have the same length; a group whose
        // list is missing or differs in size is left out.
        if (bonded == nullptr || bonded->size() != members.size()) continue;

        // Looks up with find, so a cell without a channel record gives null and adds no entry to
        // the map.
        auto record_of = [this](FPP_CELL* cell) -> HSSI_XCVR_CHANNEL* {
            auto found = m_model.cell_channels().find(cell);
            return found != m_model.cell_channels().end() ? found->second : nullptr;
        };
        // Takes the null that record_of may return: it then starts from the map's end and answers
        // null, so the two can be chained without a test between them.
        auto location_of = [this](HSSI_XCVR_CHANNEL* record) -> FPP_LOCATION* {
            auto found = record != nullptr ? m_model.run().constrained_locations().find(record)
                                           : m_model.run().constrained_locations().end();
            return found != m_model.run().constrained_locations().end() ? found->second : nullptr;
        };
        bool continuous = true;
        bool order_error = false;
        for (size_t j = 1; j < members.size() && !order_error; ++j) {
            // Members that do not share one bonding list have no order between them, so such a
            // pair is not compared.
            if (members[j - 1]->bonding_cells() != members[j]->bonding_cells()) continue;
            HSSI_XCVR_CHANNEL* first_record = record_of((*bonded)[j - 1]);
            const FPP_LOCATION* first_at = location_of(first_record);
            const FPP_LOCATION* second_at = location_of(record_of((*bonded)[j]));
            // The start rule looks at the first channel alone, hence at j equal to 1 only. Index 4
            // goes on to the order test; index 3 is odd, so the error names that channel and ends
            // the group's loop. A negative index is not judged.
            if (pcs && j == 1) {
                if (first_at == nullptr) continue;
                const int32_t start = m_model.get_channel_index(first_at);
                if (start >= 0 && start % 2 == 1) {
                    m_report.post_error(msg_EHSSI_HSSI_ILLEGAL_ORDER_PCS_BONDING(first_record->name()));
                    order_error = true;
                    continue;
                }
            }
            // A pair is compared only when both ends are constrained, and to different locations.
            // A member without a location thus drops out of both pairs it belongs to.
            if (first_at == nullptr || second_at == nullptr || first_at == second_at) continue;
            const int32_t a = m_model.get_channel_index(first_at);
            const int32_t b = m_model.get_channel_index(second_at);
            if (a < 0 || b < 0) continue;
            // Ascending order is accepted here and only the distance is noted: 4 and 5 differ by
            // 1, 4 and 6 by 2, which clears the flag. Two locations with the same index differ by
            // 0 and clear it too.
            if (a <= b) {
                if (b - a != 1) continuous = false;
                continue;
            }
            // A descending pair, such as 5 before 4, is reported with the names of all members,
            // and the loop stops, so one group does not repeat the error for each pair.
            m_report.post_error(msg_EHSSI_HSSI_ILLEGAL_ORDER_PCS_BONDING(names));
            order_error = true;
        }
        // An order error takes precedence: a gap found earlier in the same group is then not
        // reported.
        if (order_error || continuous) continue;
        // The first member's channel kind picks the message; the pcs flag plays no part in it.
        if (members.front()->kind() == HSSI_CHANNEL_KIND::M3_DUPLEX)
            m_report.post_error(msg_EHSSI_HSSI_CONTINUOUS_LOCATION_PMA_BONDING(names));
        else
            m_report.post_error(msg_EHSSI_HSSI_CONTINUOUS_LOCATION_PCS_BONDING(names));
    }
}
