/*
 * Adds up, in Gbps and separately for TX and RX, the serial rates of the placed channels that
 * reach the core, and posts an error when a rate-limited part carries too much. One DATARATE_RUN
 * does the sum: map_interfaces first records which KSMM interfaces reach each top-level cell, and
 * the report methods then use that map to choose between the rate stored on the atom and a
 * constant for reconfigurable channels. The map must be filled before the first report method, and
 * the totals are complete only after the last. A separate check posts an error for crypto cores
 * that use SM4 on a part without it.
 */
#include "checker/hssi_datarate_rules.h"
#include "checker/hssi_cell_queries.h"

#include "checker/hssi_checker_process_state.h"

#include "checker/hssi_atom_bit_vector.h"
#include "checker/hssi_atom_datarate.h"
#include "checker/hssi_checker_assert.h"
#include "checker/hssi_checker_report.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_ksmm_interface.h"
#include "checker/hssi_placed_queries.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_dynamic.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_silicon_rev.h"
#include "platform/cdb/cdb_xcvr_enum_names.h"
#include "platform/cfg/cfg.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dstr.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double BPS_PER_GBPS = 1000000000.0;
constexpr double LIMITED_PART_MAX_GBPS = 499.0;

// Rates a reconfigurable channel may be switched to at run time, so the check counts the most it can
// carry rather than what it starts with.
constexpr double GT_MK2EB_RECONFIG_GBPS = 28.3;
constexpr double GT_RECONFIG_GBPS = 26.6;
// The fallback for a buffer whose parent location offers no GT pin.
constexpr double RECONFIG_GBPS = 17.4;
// Counted once per direction of an HSSI_XCVR block. Fifteen such blocks give 480 Gbps in a
// direction and stay under the cap, while sixteen give 512 and exceed it.
constexpr double XCVR_RECONFIG_GBPS = 32.0;

struct CURRENT_PART {
    DEV_PART_ENUM part;
    std::string name;
    // A generic part has no trait here and the part manager is not asked, so it counts neither as
    // rate-limited nor as lacking SM4.
    bool has_trait(DEV_PART_TRAIT_ENUM trait) const {
        return part != DEV_PART_GENERIC && DEV_PART_MANAGER().test_part_trait_of(part, trait);
    }
};

CURRENT_PART current_part() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    if (device == nullptr) HSSI_CHECKER_INTERNAL_ERROR("device != 0");
    const DEV_BASIC_INFO* info = device->get_basic_info();
    if (info == nullptr) HSSI_CHECKER_INTERNAL_ERROR("dev_basic_info != 0");
    return {info->get_part_enum(), dstr_get_user_string(info->get_part_enum())};
}

// Gives empty text for a null atom or a parameter that cannot be read. The callers only search the
// text for markers, so they then take their default: 26.6 Gbps for a GT buffer, no dual-channel
// role for a transceiver, 192 Gbps for an N-Tile block.
template <typename ENUM> std::string enum_param_text(const CDB_ATOM_NODE* atom, uint32_t id) {
    int value = 0;
    if (atom == nullptr || !cga_current_interface()->get_enum_data(atom, id, &value)) return std::string();
    return VTL_ENUM_TRANSLATOR<ENUM>::get().enum_to_string(static_cast<ENUM>(value));
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Whole Gbps for the message; a total past what the message can show is shown as its largest number.
int whole_gbps(double total) {
    // The negated comparison also catches a NaN total, and it must come before the cast, because
    // converting a double outside the int range is undefined.
    if (!(total < static_cast<double>(std::numeric_limits<int32_t>::max()))) return std::numeric_limits<int32_t>::max();
    // The cast drops the fraction, so a total of 512.8 is shown as 512. The limit itself is judged
    // on the unrounded total.
    return static_cast<int32_t>(total);
}

// An empty result stands for a channel without pads. Callers test the pin list itself before they
// build a line with this name.
std::string first_name(const std::vector<FPP_LOCATION*>& locations) {
    return locations.empty() ? std::string() : locations.front()->name();
}

// One direction of a channel: its buffer and adapter types, whether its pins have an output buffer.
struct DIRECTION {
    const char* name;
    const char* buffer_type;
    const char* adapter_type;
    // Also selects which total the direction adds to and which kind of pad is collected for it.
    bool output_buffer;
};
constexpr DIRECTION RX = {"RX", "PMA_RX_BUF", "HSSI_PLDADAPT_RX_CLUSTER", false};
constexpr DIRECTION TX = {"TX", "PMA_TX_BUF", "HSSI_PLDADAPT_TX_CLUSTER", true};

std::string reconfigurable_line(const DIRECTION& dir, const std::string& pin, double rate) {
    return hssi_format_to_string("%s Channel at %s is connected to the core and reconfigurable. The data-rate added to "
                                 "cumulative data-rate is %f Gbps",
                                 dir.name, pin, rate);
}
std::string fixed_rate_line(const DIRECTION& dir, const std::string& pin, double rate) {
    return hssi_format_to_string("%s Channel at %s is connected to the core and not reconfigurable. The data-rate "
                                 "added to cumulative data-rate is %f Gbps",
                                 dir.name, pin, rate);
}
// Same wording as the fixed-rate line with the role added, so a slave's rate of 0 is explained in
// the report.
std::string dual_channel_line(const DIRECTION& dir, const std::string& pin, double rate, const char* role) {
    return hssi_format_to_string("%s Channel at %s is connected to the core and not reconfigurable. The data-rate "
                                 "added to cumulative data-rate is %f Gbps (%s)",
                                 dir.name, pin, rate, role);
}
std::string not_connected_line(const DIRECTION& dir, const std::string& pin) {
    return hssi_format_to_string(
        "%s Channel at %s is not connected to the core. The data-rate added to cumulative data-rate is 0 Gbps",
        dir.name, pin);
}

// One run of the cumulative data-rate check: the KSMM interfaces that reach each top-level cell, and
// the two totals.
class DATARATE_RUN {
public:
    // Keeps references only, so the model and the report must outlive the run.
    DATARATE_RUN(const HSSI_ERROR_MESSAGE_CHECKER& model, HSSI_CHECKER_REPORT& report)
        : m_model(model), m_report(report) {}

    void map_interfaces();
    void trace_interfaces() const;
    // Whether the report lines list the KSMM interfaces a reconfigurable channel connects to.
    void list_ksmm_interfaces(bool on) { m_print_ksmm = on; }
    // Adds the direction's buffers to its total.
    void report_buffers(const DIRECTION& dir);
    void report_xcvr_blocks();
    void report_ntile_blocks();
    double tx() const { return m_tx; }
    double rx() const { return m_rx; }

private:
    const HSSI_KSMM_INTERFACE_SET& interfaces_of(const FPP_CELL* cell) const;
    // Files the interface under the top-level ancestor, not the reached cell. A buffer, a CDR PLL
    // and a TX CGB below the same top cell therefore share one set, and reaching one of them is
    // enough to affect the whole channel.
    void add_interface(const FPP_CELL* reached, FPP_CELL* interface_cell) {
        m_interfaces[reached->top_ancestor()].insert(interface_cell);
    }
    void info(const std::string& line) { m_report.post_note(msg_IHSSI_HSSI_VDX_CH_DATARATE_INFO(line)); }
    void list_connected_interfaces(const DIRECTION& dir, const std::string& pin, const FPP_CELL* cell, bool trace_each);
    double buffer_rate(const FPP_LOCATION* location, const CDB_ATOM_NODE* atom, bool reconfigurable) const;

    const HSSI_ERROR_MESSAGE_CHECKER& m_model;
    HSSI_CHECKER_REPORT& m_report;
    std::map<FPP_CELL*, HSSI_KSMM_INTERFACE_SET, HSSI_CELL_ID_LESS> m_interfaces;
    double m_tx = 0.0;
    double m_rx = 0.0;
    bool m_print_ksmm = false;
};

// Looks up without inserting, so asking about an unmapped cell leaves the map as it was. The
// shared empty set is static because the method returns a reference that must stay valid after the
// call.
const HSSI_KSMM_INTERFACE_SET& DATARATE_RUN::interfaces_of(const FPP_CELL* cell) const {
    static const HSSI_KSMM_INTERFACE_SET none;
    auto found = m_interfaces.find(cell->top_ancestor());
    return found != m_interfaces.end() ? found->second : none;
}

// Follows the fan-out of each interface to the channel cells it can reconfigure. Whether the
// interface is actually connected is not tested here; the report methods ask that when they look
// the set up.
void DATARATE_RUN::map_interfaces() {
    std::vector<FPP_CELL*> ksmm1;
    m_model.collect_design_cells_of_type("HSSI_KSMM1_IF", ksmm1);
    for (FPP_CELL* interface_cell : ksmm1) {
        std::vector<FPP_CELL*> reached;
        for (const char* type : {"PMA_TX_BUF", "PMA_RX_BUF", "HSSI_XCVR", "CDR_PLL"})
            hssi_collect_fanout_cells_of_type(reached, interface_cell, type, "");
        for (const FPP_CELL* cell : reached) {
            add_interface(cell, interface_cell);
            if (!hssi_cell_type_contains(cell, "CDR_PLL")) continue;
            hssi_debug_trace("Found ksmm %d tied_to_cdr_pll %d", interface_cell->id(), cell->id());
            // A CDR PLL can clock a TX CGB under another top-level cell. That channel must get the
            // interface too, or it would be counted at its fixed rate.
            for (const FPP_CELL* cgb : hssi_fanout_cells_of_type(cell, "TX_CGB")) add_interface(cgb, interface_cell);
        }
    }
    // A KSMM2 interface reconfigures the TX clocking: every TX CGB its master CGBs and PLLs clock.
    std::vector<FPP_CELL*> ksmm2;
    m_model.collect_design_cells_of_type("HSSI_KSMM2_IF", ksmm2);
    for (FPP_CELL* interface_cell : ksmm2) {
        std::vector<FPP_CELL*> clocks;
        hssi_collect_fanout_cells_of_type(clocks, interface_cell, "PMA_CGB_MASTER", "");
        hssi_collect_fanout_cells_of_type(clocks, interface_cell, "LC_PLL", "");
        // The fPLL is reached through its reference clock select, not directly from the interface.
        // Both the fPLL and the master CGBs it feeds are kept, since a TX CGB may be clocked by
        // either.
        for (const FPP_CELL* select : hssi_fanout_cells_of_type(interface_cell, "CMU_FPLL_REFCLK_SELECT")) {
            for (FPP_CELL* fpll : hssi_fanout_cells_of_type(select, "CMU_FPLL")) {
                hssi_collect_fanout_cells_of_type(clocks, fpll, "PMA_CGB_MASTER", "");
                clocks.push_back(fpll);
            }
        }
        // Only clocks that reach a TX CGB leave an entry in the map; the PLLs and master CGBs
        // themselves are not recorded.
        for (const FPP_CELL* clock : clocks)
            for (const FPP_CELL* cgb : hssi_fanout_cells_of_type(clock, "TX_CGB")) add_interface(cgb, interface_cell);
    }
}

// Prints 1 or 0 for each mapped interface, because a mapped interface may still be unconnected and
// then does not make its channel reconfigurable.
void DATARATE_RUN::trace_interfaces() const {
    for (const auto& [cell, interfaces] : m_interfaces) {
        hssi_debug_trace("KSMM size %zu", interfaces.size());
        for (const FPP_CELL* interface_cell : interfaces)
            hssi_debug_trace("%s tied_to_KSMM %s :%d", cell->name(), interface_cell->name(),
                             hssi_ksmm_interface_connected(interface_cell) ? 1 : 0);
    }
}

double DATARATE_RUN::buffer_rate(const FPP_LOCATION* location, const CDB_ATOM_NODE* atom, bool reconfigurable) const {
    if (!reconfigurable) return static_cast<double>(hssi_get_atom_datarate(atom)) / BPS_PER_GBPS;
    const FPP_LOCATION* parent = location->parent();
    const FPP_SYMBOL gt = m_model.types().GT_PIN;
    // The null test on the symbol keeps has_resource from being asked about a type that was not
    // resolved; such a channel gets the 17.4 Gbps fallback.
    if (parent != nullptr && gt != FPP_SYMBOL::NULL_VALUE && parent->has_resource(gt)) {
        const std::string revision = enum_param_text<CDB_SILICON_REV_ENUM>(atom, HSSI_PARAM_SILICON_REVISION);
        return contains(revision, "mk2eb") ? GT_MK2EB_RECONFIG_GBPS : GT_RECONFIG_GBPS;
    }
    return RECONFIG_GBPS;
}

// Posts one indented line per connected interface, and nothing when listing is off. It posts at
// once, while the callers hold back the channel's own line, so the interface lines come before the
// line they belong to.
void DATARATE_RUN::list_connected_interfaces(const DIRECTION& dir, const std::string& pin, const FPP_CELL* cell,
                                             bool trace_each) {
    if (!m_print_ksmm) return;
    for (const FPP_CELL* interface_cell : interfaces_of(cell)) {
        if (trace_each) hssi_debug_trace("print_ksmm %s", interface_cell->name());
        if (hssi_ksmm_interface_connected(interface_cell))
            info(hssi_format_to_string("\t\t%s Channel %s connected to KSMM_IF %s", dir.name, pin,
                                       interface_cell->name()));
    }
}

// Each buffer ends in one of three ways: without an adapter it is not connected to the core and
// adds nothing; with a connected KSMM interface it adds the reconfigurable constant; otherwise it
// adds its atom's rate.
void DATARATE_RUN::report_buffers(const DIRECTION& dir) {
    double& total = dir.output_buffer ? m_tx : m_rx;
    std::vector<FPP_CELL*> buffers;
    m_model.collect_design_cells_of_type(dir.buffer_type, buffers);
    for (const FPP_CELL* buffer : buffers) {
        const CDB_ATOM_NODE* atom = hssi_atom_of_cell(buffer);
        const FPP_LOCATION* location = buffer->location();
        // A buffer without an atom or a location is left out entirely: it adds no rate and posts
        // no line.
        if (atom == nullptr || location == nullptr) continue;
        // The adapter is searched from the top-level cell because it is not below the buffer.
        // Finding one is what counts as being connected to the core.
        const FPP_CELL* adapter = hssi_find_descendant_cell_of_type(buffer->top_ancestor(), dir.adapter_type, true);
        std::vector<FPP_LOCATION*> pins;
        m_model.collect_pad_locations(location->parent(), pins, dir.output_buffer);
        const std::string pin = first_name(pins);
        std::string line;
        if (adapter == nullptr) {
            if (!pins.empty()) line = not_connected_line(dir, pin);
        } else if (hssi_any_ksmm_interface_connected(interfaces_of(buffer))) {
            const double rate = buffer_rate(location, atom, true);
            // Added before the pin test, so a core-connected buffer without pads still counts in
            // the total although its line is empty.
            total += rate;
            if (!pins.empty()) {
                list_connected_interfaces(dir, pin, buffer, false);
                line = reconfigurable_line(dir, pin, rate);
            }
        } else {
            const double rate = buffer_rate(location, atom, false);
            total += rate;
            if (!pins.empty()) line = fixed_rate_line(dir, pin, rate);
        }
        // A channel without pins still gets its (empty) line, so every buffer shows in the report.
        info(line);
    }
}

// Handles both directions of a block in one pass. They share the KSMM decision, since the
// interfaces belong to the common top-level cell, but each direction needs its own adapter to add
// to its total.
void DATARATE_RUN::report_xcvr_blocks() {
    std::vector<FPP_CELL*> blocks;
    m_model.collect_design_cells_of_type("HSSI_XCVR", blocks);
    for (const FPP_CELL* block : blocks) {
        const CDB_ATOM_NODE* atom = hssi_atom_of_cell(block);
        const FPP_LOCATION* location = block->location();
        const FPP_CELL* top = block->top_ancestor();
        // A block that is its own top-level cell is skipped as well and posts no lines, since the
        // adapters are looked for among the cells below the top.
        if (atom == nullptr || location == nullptr || top == block) continue;
        const FPP_CELL* rx_adapter = hssi_find_descendant_cell_of_type(top, RX.adapter_type, true);
        const FPP_CELL* tx_adapter = hssi_find_descendant_cell_of_type(top, TX.adapter_type, true);
        std::vector<FPP_LOCATION*> tx_pins;
        std::vector<FPP_LOCATION*> rx_pins;
        if (location->parent() != nullptr) {
            m_model.collect_pad_locations(location->parent(), tx_pins, true);
            m_model.collect_pad_locations(location->parent(), rx_pins, false);
        }
        const std::string tx_pin = first_name(tx_pins);
        const std::string rx_pin = first_name(rx_pins);
        std::string tx_line;
        std::string rx_line;
        // One connected interface makes both directions reconfigurable. With both adapters present
        // the block adds 32 Gbps to TX and 32 to RX, whatever rates its atom holds.
        if (hssi_any_ksmm_interface_connected(interfaces_of(block))) {
            if (!tx_pins.empty()) {
                if (tx_adapter != nullptr) {
                    tx_line = reconfigurable_line(TX, tx_pin, XCVR_RECONFIG_GBPS);
                    list_connected_interfaces(TX, tx_pin, block, true);
                } else {
                    tx_line = not_connected_line(TX, tx_pin);
                }
            }
            // The totals depend on the adapters alone. The pins only decide whether there is a
            // line to write.
            if (tx_adapter != nullptr) m_tx += XCVR_RECONFIG_GBPS;
            if (rx_adapter != nullptr) m_rx += XCVR_RECONFIG_GBPS;
            if (!rx_pins.empty()) {
                if (rx_adapter != nullptr) {
                    rx_line = reconfigurable_line(RX, rx_pin, XCVR_RECONFIG_GBPS);
                    list_connected_interfaces(RX, rx_pin, block, false);
                } else {
                    rx_line = not_connected_line(RX, rx_pin);
                }
            }
        } else {
            double tx_rate =
                static_cast<double>(hssi_get_atom_bit_vector_param(atom, HSSI_PARAM_XCVR_TX_RATE)) / BPS_PER_GBPS;
            double rx_rate =
                static_cast<double>(hssi_get_atom_bit_vector_param(atom, HSSI_PARAM_XCVR_RX_RATE)) / BPS_PER_GBPS;
            const std::string mode = enum_param_text<CDB_M3XCVR_FUNC_MODE_ENUM>(atom, HSSI_PARAM_XCVR_FUNC_MODE);
            // A dual-channel slave's traffic is its master's, already counted there.
            if (contains(mode, "_dc_slv")) tx_rate = rx_rate = 0.0;
            // The adapter test comes first, so an unconnected direction is reported as such even
            // when the mode names a dual-channel master or slave.
            auto fixed_line = [&](const DIRECTION& dir, const std::string& pin, const FPP_CELL* adapter, double rate) {
                if (adapter == nullptr) return not_connected_line(dir, pin);
                if (contains(mode, "_dc_mst")) return dual_channel_line(dir, pin, rate, "Dual Channel Master");
                if (contains(mode, "_dc_slv")) return dual_channel_line(dir, pin, rate, "Dual Channel Slave");
                return fixed_rate_line(dir, pin, rate);
            };
            if (!tx_pins.empty()) tx_line = fixed_line(TX, tx_pin, tx_adapter, tx_rate);
            if (!rx_pins.empty()) rx_line = fixed_line(RX, rx_pin, rx_adapter, rx_rate);
            // Runs after a slave's rates were set to zero, so a master at 50 Gbps and its slave
            // add 50 together, not 100.
            if (tx_adapter != nullptr) m_tx += tx_rate;
            if (rx_adapter != nullptr) m_rx += rx_rate;
        }
        // Both lines are posted here, even when empty. Interface lines listed above therefore come
        // first, TX before RX, followed by the TX line and the RX line.
        info(tx_line);
        info(rx_line);
    }
}

// Adds a whole block's rate at once, taken from the mode table instead of from single channels.
// KSMM interfaces play no part here.
void DATARATE_RUN::report_ntile_blocks() {
    struct NTILE_MODE {
        const char* text;  // null: any other mode
        double rate;
        const char* kind;
    };
    // The first row whose text the mode contains decides: a Gen4 mode counts as Gen4 whatever else it says.
    static constexpr NTILE_MODE MODES[] = {
        {"g4", 256.0, "PCIE Gen4"}, {"g3", 128.0, "PCIE Gen3"}, {"11p2g", 224.0, "RPX"},
        {"10p4g", 208.0, "RPX"},    {nullptr, 192.0, "RPX"},
    };
    std::vector<FPP_CELL*> blocks;
    m_model.collect_design_cells_of_type("HSSI_Y4410C", blocks);
    for (const FPP_CELL* block : blocks) {
        const CDB_ATOM_NODE* atom = hssi_atom_of_cell(block);
        if (atom == nullptr || block->location() == nullptr) continue;
        std::vector<FPP_CELL*> rx_links;
        std::vector<FPP_CELL*> tx_links;
        // Both kinds of link are looked for on the fan-in side of the block, TX included. An empty
        // list means that direction does not reach the core.
        hssi_collect_fanin_cells_of_type(rx_links, block, "HSSI_AIBZC_RX", "");
        hssi_collect_fanin_cells_of_type(tx_links, block, "HSSI_AIBZC_TX", "");
        const std::string mode = enum_param_text<CDB_Y4410C_FUNC_MODE_ENUM>(atom, HSSI_PARAM_Y4410C_FUNC_MODE);
        // Stops at the null row at the latest, so the pointer stays inside the table. A mode
        // containing both "g3" and "11p2g" gets 128, not 224, because the "g3" row is earlier.
        const NTILE_MODE* row = MODES;
        while (row->text != nullptr && !contains(mode, row->text)) ++row;
        const std::string path = hssi_atom_short_hpath(atom);
        // Each direction adds the full rate of the row. Two Gen4 blocks with TX links put 512 Gbps
        // in the TX total, already above the cap.
        if (!tx_links.empty()) m_tx += row->rate;
        if (!rx_links.empty()) m_rx += row->rate;
        // A block with one connected direction adds its rate there, so its line says so too.
        if (tx_links.empty() && rx_links.empty())
            info(hssi_format_to_string("N-Tile instance <%s> channels are not connected to core. The data-rate added "
                                       "to cumulative data-rate is 0 Gbps",
                                       path));
        else
            info(hssi_format_to_string("N-Tile instance <%s> channels (%s)are connected to core. The data-rate added "
                                       "to cumulative data-rate is %f Gbps",
                                       path, row->kind, row->rate));
    }
}

}  // namespace

// Does nothing on an unlimited part unless debug tracing is on, which saves walking the design.
// With tracing on, such a part gets the full report but can never get the error.
void HSSI_DATARATE_RULES::check_cumulative_datarate() {
    hssi_debug_trace("Entering_datarate_check");
    const CURRENT_PART part = current_part();
    const bool limited = part.has_trait(HSSI_PART_TRAIT_DATARATE_LIMITED);
    const bool debug = m_model.flags().debug_trace;
    if (!limited && !debug) return;
    hssi_debug_trace("Entering_post_place_datarate_check");

    DATARATE_RUN run(m_model, m_report);
    // Must run before the reports: with an empty map each channel would look fixed and be counted
    // at its atom's rate.
    run.map_interfaces();
    if (debug) run.trace_interfaces();
    const bool print_ksmm = HSSI_CHECKER_PROCESS_STATE::ksmm_instances_listed();
    run.list_ksmm_interfaces(print_ksmm);
    hssi_debug_trace("print_ksmm is %d", print_ksmm ? 1 : 0);

    // The order of these four calls sets the order of the notes. The totals only accumulate, so
    // they must not be read until all four are done.
    run.report_buffers(RX);
    run.report_buffers(TX);
    run.report_xcvr_blocks();
    run.report_ntile_blocks();
    m_report.post_note(msg_IHSSI_HSSI_VDX_CH_DATARATE_INFO(
        hssi_format_to_string("TX cumulative data-rate of the current design is <%f Gbps>", run.tx())));
    m_report.post_note(msg_IHSSI_HSSI_VDX_CH_DATARATE_INFO(
        hssi_format_to_string("RX cumulative data-rate of the current design is <%f Gbps>", run.rx())));

    // A run that got here only because of the debug option ends after the report.
    if (!limited) return;
    hssi_debug_trace("Device %s is a data_limited device with trait 3993N", part.name);
    // Either direction alone is enough for the error: TX 512 with RX 0 fails, while TX 300 with RX
    // 300 passes. One error carries both totals.
    if (run.tx() > LIMITED_PART_MAX_GBPS || run.rx() > LIMITED_PART_MAX_GBPS)
        m_report.post_error(
            msg_EHSSI_HSSI_CIV_OPN_DATAEXCEED_LIMIT_1(whole_gbps(run.tx()), whole_gbps(run.rx()), part.name));
}

// Returns at once on parts without the NO_SM4 trait. Otherwise it posts one error for each crypto
// core whose SM4_DISABLE parameter is itself disabled.
void HSSI_DATARATE_RULES::check_crypto_cipher_support() {
    hssi_debug_trace("Entering_crypto_encryption_check");
    const CURRENT_PART part = current_part();
    if (!part.has_trait(HSSI_PART_TRAIT_NO_SM4)) return;
    hssi_debug_trace("Entering_post_place_crypto_encryption_check");
    const VSYM sm4_disable = VSYM::use("SM4_DISABLE", VSYM_NAMESPACE_GENERAL);
    // The double negative is intended reading: the disable switch is off, so the core uses SM4.
    const VSYM sm4_in_use = VSYM::use("SM4_DISABLE_DISABLE", VSYM_NAMESPACE_GENERAL);
    std::vector<FPP_CELL*> cores;
    m_model.collect_design_cells_of_type("ZDICA_CORE", cores);
    for (const FPP_CELL* core : cores) {
        CDB_ATOM_NODE* atom = hssi_atom_of_cell(core);
        // A core without an atom is an internal error here, whereas the data-rate reports skip
        // such cells.
        if (atom == nullptr) HSSI_CHECKER_INTERNAL_ERROR("crypto_atom");
        if (CDB_ATOM_DYNAMIC(atom).get_enum_parameter_value(sm4_disable) == sm4_in_use)
            m_report.post_error(msg_EZIDE_DDICA_CORE_SM4_SUPPORTED(part.name));
    }
}
