/*
 * Lets MK3 channels follow their reference clocks to wherever placement puts the dividers. Before
 * placement, create_device marks the routing nodes that drive the crossbars, and create_design
 * ranks the dividers of each multiplexer and ties skew-balanced clocks to the marked nodes. The
 * ranks live in the map behind hssi_mk3_refclk_divider_order, keyed by cell name.
 * post_process_legal_placement reads that map to program the channels, so create_design has to run
 * first for the same design, and a divider renamed in between would no longer be found.
 */
#include "family_features/zide_dc_mk3xcvr_refclk_mux_irefclk_rotation.h"

#include "checker/hssi_fpp_symbol_of_element.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_load_time.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_acf_assignment_util.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/gen/gen_profile.h"
#include "platform/gen/gen_string.h"
#include "platform/hdb/hdb_option.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string>

namespace {

// The channel parameters of logical slots 0 to 4.
constexpr std::array<CGA_PARAM_ID, 5> CGA_CHANNEL_SLOT = {HSSI_PARAM_REFCLK_SLOT_0, HSSI_PARAM_REFCLK_SLOT_1,
                                                          HSSI_PARAM_REFCLK_SLOT_2, HSSI_PARAM_REFCLK_SLOT_3,
                                                          HSSI_PARAM_REFCLK_SLOT_4};
// What the parameter interface's enumeration holder starts with.
constexpr int ENUM_HOLDER_DEFAULT = 0;
// Bounds both the value written to a channel and the search for a free input.
constexpr int MAX_MUX_INPUT = 8;
// Slots 0 to 3 are filled even when no divider holds them; slot 4 is written only for a divider of
// rank 4.
constexpr int FREE_SLOTS = 4;
// create_device attaches this symbol to routing nodes and create_design asks for it in port
// restrictions, so both have to use the same text.
constexpr const char* BALANCED_INPUT = "HSSI_USE_BALANCED_INPUT";
constexpr const char* REFCLK_INPUT = "I_REFCLK";

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The input number in a port name: the digits after "I_REFCLK" (0 when there are none).
int mux_input_number(const std::string& port) {
    // The port has to contain the text: npos plus its length would wrap round to a small index.
    // set_channel_refclk_select tests for it before calling.
    const size_t at = port.find(REFCLK_INPUT);
    int value = 0;
    // The bound on value stops long digit runs before they overflow. For "I_REFCLK999" the value
    // goes 9, then 99, and the loop ends because 99 is above 80; set_refclk_slot later turns such
    // a number into 0.
    for (size_t i = at + std::string(REFCLK_INPUT).size(); i < port.size() && value <= MAX_MUX_INPUT * 10; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(port[i]))) break;
        value = value * 10 + (port[i] - '0');
    }
    return value;
}

// The sort key is the first destination port that names a reference-clock input. Without one, the
// last link's port serves, and a divider without links gets an empty key.
std::string divider_key(const FPP_CELL* divider) {
    const std::vector<FPP_LINK*>& links = divider->links();
    for (const FPP_LINK* link : links)
        if (contains(link->dst_port().cname(), REFCLK_INPUT)) return link->dst_port().cname();
    return links.empty() ? std::string() : std::string(links.back()->dst_port().cname());
}

bool modifiable(const CDB_ATOM_NODE* atom) { return atom != nullptr && atom->is_modifiable(); }

}  // namespace

ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION::ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION() = default;
ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION::~ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION() = default;

bool ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION::create_device() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION::create_device");
    const FPP_SYMBOL balanced = FPP_SYMBOL::use(BALANCED_INPUT);
    static const char* const inputs[] = {"I_REFCLK1", "I_REFCLK2", "I_REFCLK3", "I_REFCLK4",
                                         "I_REFCLK5", "I_REFCLK6", "I_REFCLK7", "I_REFCLK8"};
    for (FPP_RR_NODE* node : fpp_device()->get_rr_nodes()) {
        if (!contains(node->name(), "crossbar")) continue;
        // The attribute goes on the drivers, one step back from the crossbar, because the input
        // names are looked for there.
        for (FPP_RR_NODE* driver : node->fanin()) {
            const bool refclk_input = std::any_of(std::begin(inputs), std::end(inputs),
                                                  [&](const char* input) { return contains(driver->name(), input); });
            if (refclk_input) driver->add_attribute(balanced);
        }
    }
    return true;
}

// Equal keys compare false both ways, which is what lets the stable sort keep their order.
bool ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION::refclk_divider_less(const FPP_CELL* a, const FPP_CELL* b) {
    return gen_ilexcmp(divider_key(a).c_str(), divider_key(b).c_str()) < 0;
}

bool ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION::create_design() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION::create_design");
    const FPP_SYMBOL balanced = FPP_SYMBOL::use(BALANCED_INPUT);
    FPP_SYMBOL mux_type;
    hssi_fpp_symbol_of_element(mux_type, DEV_ELEMENT_MK3_REFCLK_MUX);
    FPP_SYMBOL refclk_type;
    hssi_fpp_symbol_of_element(refclk_type, DEV_ELEMENT_MK3_REFCLK);

    // Each design records the order of its own dividers: a later design in the process must not be served
    // the names of an earlier one. Dividers with equal keys keep their design order.
    std::unordered_map<std::string, int>& order = hssi_mk3_refclk_divider_order();
    order.clear();
    // A null symbol means there is no multiplexer type to look up; the map then stays empty and no
    // divider gets a slot.
    if (!mux_type.is_null()) {
        for (const FPP_CELL* mux : fpp_design()->cells(mux_type)) {
            std::vector<FPP_CELL*> dividers;
            hssi_collect_fanin_cells_of_type(dividers, mux, "HSSI_MK3_REFCLK_DIVIDER", "");
            std::stable_sort(dividers.begin(), dividers.end(), refclk_divider_less);
            // Ranks restart at 0 for each multiplexer: dividers feeding I_REFCLK2, I_REFCLK5 and
            // I_REFCLK7 get slots 0, 1 and 2. emplace does not overwrite, so a divider met again
            // under a later multiplexer keeps its first rank.
            for (size_t i = 0; i < dividers.size(); ++i) order.emplace(dividers[i]->name(), static_cast<int>(i));
        }
    }
    for (const auto& [name, index] : order) hssi_debug_printf(2, "MK3Refclk_order %s ->%d", name.c_str(), index);

    if (refclk_type.is_null()) return true;
    for (FPP_CELL* refclk : fpp_design()->cells(refclk_type)) {
        std::vector<FPP_CELL*> clusters;
        hssi_collect_fanin_cells_of_type(clusters, refclk, "IO_CLUSTER", "");
        // A reference clock with no IO cluster in its fan-in has no pin to ask for balancing, so
        // it stays unrestricted. Where there are several clusters, just the first is searched.
        if (clusters.empty()) continue;
        // The last pin assignment met wins.
        bool skew = false;
        for (FPP_CELL* descendant : clusters.front()->get_descendants(FPP_SYMBOL::NULL_VALUE)) {
            const CDB_ATOM_NODE* atom = atom_of_cell(descendant);
            if (!modifiable(atom) || !atom->is_io_pad()) continue;
            const HDB_OPTION* option =
                CUT_ACF_ASSIGNMENT_UTIL::get_option_from_acf(atom, HSSI_VARIABLE_XCVR_USE_SKEW_BALANCED);
            // A missing or non-boolean option leaves the value from earlier pins in place.
            if (option != nullptr && option->get_value_type() == HDB_VALUE_BOOL) skew = option->get_bool_value();
            hssi_debug_printf(2,
                              skew ? "PIN FOUND: set_instance_assignment -name XCVR_USE_SKEW_BALANCED ON  -to %s"
                                   : "PIN FOUND: set_instance_assignment -name XCVR_USE_SKEW_BALANCED OFF -to %s",
                              atom->get_string_hpath().c_str());
        }
        if (!skew) continue;
        // The link list is filtered by source, so that the restriction lands on the ports this
        // clock drives and not on its own inputs.
        for (const FPP_LINK* link : refclk->links())
            if (link->src() == refclk) link->dst()->add_port_restriction(link->dst_port(), balanced, 0);
    }
    return true;
}

bool ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION::post_process_legal_placement() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION::post_process_legal_placement");
    FPP_SYMBOL mux_type;
    hssi_fpp_symbol_of_element(mux_type, DEV_ELEMENT_MK3_REFCLK_MUX);
    if (!mux_type.is_null()) {
        for (FPP_CELL* mux : fpp_design()->cells(mux_type)) {
            const CDB_ATOM_NODE* mux_atom = atom_of_cell(mux);
            if (mux_atom == nullptr) continue;
            // The result of get_enum_data is not tested, so the variable needs a defined value
            // beforehand.
            int select = ENUM_HOLDER_DEFAULT;
            cga_current_interface()->get_enum_data(mux_atom, HSSI_PARAM_REFCLK_MUX_SELECT, &select);
            std::vector<FPP_CELL*> channels;
            hssi_collect_fanout_cells_of_type(channels, mux, "HSSI_XCVR", "");
            for (FPP_CELL* channel : channels) {
                CDB_ATOM_NODE* atom = atom_of_cell(channel);
                if (!modifiable(atom)) continue;
                cga_current_interface()->set_enum_data(atom, HSSI_PARAM_CHANNEL_REFCLK_SELECT, select);
                hssi_debug_printf(2, "Setting XCVR channel id %s refclk select", atom->get_string_hpath().c_str());
            }
        }
    }
    // The loop above copies the multiplexer's select as it stands; the per-slot values come from
    // the divider ranks and are written separately.
    set_channel_refclk_select();
    return true;
}

bool ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION::set_channel_refclk_select() {
    FPP_SYMBOL mux_type;
    if (hssi_fpp_symbol_of_element(mux_type, DEV_ELEMENT_MK3_REFCLK_MUX).is_null()) return true;
    const std::unordered_map<std::string, int>& order = hssi_mk3_refclk_divider_order();
    for (FPP_CELL* mux : fpp_design()->cells(mux_type)) {
        std::vector<FPP_CELL*> channels;
        hssi_collect_fanout_cells_of_type(channels, mux, "HSSI_XCVR", "");
        // Both sets are per multiplexer, since input numbers and slots are counted anew for each
        // one.
        std::set<int> used_inputs;
        std::set<int> used_slots;
        for (const FPP_LINK* link : mux->links()) {
            const std::string port = link->dst_port().cname();
            if (!contains(port, REFCLK_INPUT)) continue;
            const auto found = order.find(link->src()->name());
            // A source that create_design did not rank is no known divider; its input is not
            // marked as used.
            if (found == order.end()) continue;
            const int input = mux_input_number(port);
            used_inputs.insert(input);
            used_slots.insert(found->second);
            set_refclk_slot(found->second, channels, input);
            hssi_debug_printf(2, "MK3Refclk %d  %s set to %d iport mux id %d", found->second, link->src()->cname(),
                              input, int{DEV_ELEMENT_MK3_REFCLK_MUX});
        }
        // The slots no divider took get the lowest inputs no divider of this multiplexer uses.
        for (int slot = 0; slot < FREE_SLOTS; ++slot) {
            // With dividers of slots 0 and 1 on inputs 3 and 1, slot 2 gets 0 and slot 3 gets 2.
            // This has to follow the link loop, which must first have recorded every input taken
            // by a divider.
            if (used_slots.count(slot) != 0) continue;
            int input = 0;
            while (input <= MAX_MUX_INPUT && used_inputs.count(input) != 0) ++input;
            // All of 0 to 8 are taken, so the slot keeps the value it had.
            if (input > MAX_MUX_INPUT) continue;
            used_inputs.insert(input);
            set_refclk_slot(slot, channels, input);
        }
    }
    return true;
}

bool ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION::set_refclk_slot(int slot, const std::vector<FPP_CELL*>& channels,
                                                                  int value) {
    // Guards the array access below. Ranks have no upper limit in create_design, so a sixth
    // divider, rank 5, ends here without a write, and true is still returned.
    if (slot < 0 || slot >= static_cast<int>(CGA_CHANNEL_SLOT.size())) return true;
    // Numbers outside 0 to 8 are stored as the default 0 rather than passed on to the parameter
    // interface.
    const int written = value >= 0 && value <= MAX_MUX_INPUT ? value : ENUM_HOLDER_DEFAULT;
    for (FPP_CELL* channel : channels) {
        CDB_ATOM_NODE* atom = atom_of_cell(channel);
        if (modifiable(atom)) cga_current_interface()->set_enum_data(atom, CGA_CHANNEL_SLOT[slot], written);
    }
    return true;
}
