/*
 * Handles reference clock pins that the package shorts to several pads. create_device gives
 * HSSI_Y4420C_CLUSTER locations a resource for each shorted side found; create_design adds the
 * matching requirement to the parent cells of blocks that share an I/O cluster, and cuts links
 * that cross between parents. The two meet only through the symbol from short_symbol.
 * check_refclk_shorts stands apart: on a device where is_package_short_present finds the short, it
 * compares the pads used at the banks U20_VQT and U22_VQT.
 */
#include "features/hssi_feature_pkg_short.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_load_time.h"
#include "messages/hssi_messages.h"
#include "netlist_ops/hssi_ksmm_util.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cut/cut_atom_io.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_pad.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_pkg_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/gen/gen_profile.h"

#include <memory>
#include <span>
#include <unordered_set>

namespace {

// The pad count is_package_short_present must reach: for example a P and an N pin with two
// matching pads each, 2 x 2 = 4.
constexpr int SHORTED_PAD_COUNT = 4;
// "I_REFCLK_INP_4" and "I_REFCLK_INN_4" are this long; a shorter name is no shorted port.
constexpr size_t SHORTED_PORT_NAME_MIN = 14;
constexpr const char* RESOURCE_PREFIX = "pkg_short_";

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Gives for instance "pkg_short_I_REFCLK_INP_4". The device side passes a routing node's type name
// and the design side a port name, so a requirement finds its resource only where both names are
// the same text.
FPP_SYMBOL short_symbol(const std::string& port_name) { return FPP_SYMBOL::use((RESOURCE_PREFIX + port_name).c_str()); }

// Walks fan-outs first; `on_path` holds the nodes of the current walk, so a cycle ends the walk instead
// of the process.
void walk_port_names(std::span<FPP_RR_NODE* const> rr_nodes, std::string& result,
                     std::unordered_set<const FPP_RR_NODE*>& on_path) {
    // A node with fan-out gives no name itself; only a leaf does. A leaf ends just its own level,
    // and the callers go on with their next nodes, so a leaf reached later replaces an earlier
    // name.
    for (const FPP_RR_NODE* node : rr_nodes) {
        if (!node->fanout().empty()) {
            if (!on_path.insert(node).second) continue;
            walk_port_names(node->fanout(), result, on_path);
            // Taken off again after its subtree, so the node can be walked once more over another
            // path; the set stops cycles, not repeated visits.
            on_path.erase(node);
            continue;
        }
        result = node->type().cname();
        return;
    }
}

int location_assignment_index(HSSI_DEVICE_INFO* device_info, CDB_ATOM_NODE* atom, std::string* text) {
    int index = -1;
    *text = HSSI_KSMM_UTIL::get_instance()->get_location_assignment(device_info, atom, &index);
    return index;
}

}  // namespace

HSSI_FEATURE_PKG_SHORT::~HSSI_FEATURE_PKG_SHORT() = default;

bool HSSI_FEATURE_PKG_SHORT::is_shorted_port(const std::string& port_name) {
    for (const HSSI_REFCLK_PIN_RENAME& record : hssi_refclk_pin_rename_table())
        if (contains(port_name, record.device_refclk_pin.c_str())) return true;
    return false;
}

// True only for exactly four matching pads; three or five both give false. The pin must have one
// of the two U22_VQT names, the shorted-refclk flag and at least two pads; the pad must have both
// flags and a refclk_inp_4 or refclk_inn_4 function. Absent device information or a package
// without pins also gives false.
bool HSSI_FEATURE_PKG_SHORT::is_package_short_present(const HSSI_DEVICE_INFO* device_info) {
    // The package and the pads of one device: the device information's.
    const DEV_DEVICE* device = device_info != nullptr ? device_info->get_device() : nullptr;
    const DEV_PKG_INFO* pkg_info = device != nullptr ? device->get_pkg_info() : nullptr;
    const DEV_PAD_INFO* pad_info = device != nullptr ? device->get_pad_info() : nullptr;
    if (pkg_info == nullptr || pad_info == nullptr || pkg_info->get_number_of_pins() == 0) return false;
    int count = 0;
    for (int pin = 0; pin < pkg_info->get_number_of_pins(); ++pin) {
        const std::string& name = pkg_info->get_pin_string_data(pin, HSSI_PIN_STRING_SHORT_NAME);
        if (!contains(name, "U22_VQT_REFCLK_4_P") && !contains(name, "U22_VQT_REFCLK_4_N")) continue;
        if (!pkg_info->is_valid_pin_bool_enum(pin, HSSI_PIN_BOOL_SHORTED_REFCLK)) continue;
        const std::vector<int>& pad_ids = pkg_info->get_list_of_pad_ids(pin);
        if (pad_ids.size() < 2) continue;
        for (int pad_id : pad_ids) {
            const DEV_PAD* pad = pad_info->get_pad(pad_id);
            if (pad == nullptr || !pad->is_valid_bool_enum(HSSI_PAD_BOOL_HSSI_INPUT) ||
                !pad->is_valid_bool_enum(HSSI_PAD_BOOL_CDR_REFCLK_BIDIR))
                continue;
            const std::string& function = pad->get_string_data(HSSI_PAD_STRING_FUNCTION);
            if (contains(function, "refclk_inp_4") || contains(function, "refclk_inn_4")) ++count;
        }
    }
    return count == SHORTED_PAD_COUNT;
}

// Returns the positions that create_device compares with those of its I/O clusters. Unlike
// is_package_short_present, it selects pins by the rename table and not by fixed names and flags.
HSSI_FEATURE_PKG_SHORT::PAD_XY_SET HSSI_FEATURE_PKG_SHORT::collect_shorted_pad_coordinates() {
    const HSSI_DEVICE_INFO* info = device_info();
    const DEV_DEVICE* device = info != nullptr ? info->get_device() : nullptr;
    const DEV_PKG_INFO* pkg_info = device != nullptr ? device->get_pkg_info() : nullptr;
    HSSI_ASSERT(pkg_info);
    const DEV_PAD_INFO* pad_info = device->get_pad_info();
    HSSI_ASSERT(pad_info);
    HSSI_ASSERT(device);
    const DEV_BASIC_INFO* dev_basic_info = device->get_basic_info();
    HSSI_ASSERT(dev_basic_info);

    PAD_XY_SET pads;
    for (int pin = 0; pin < pkg_info->get_number_of_pins(); ++pin) {
        const std::vector<int>& pad_ids = pkg_info->get_list_of_pad_ids(pin);
        if (pad_ids.size() < 2) continue;
        const std::string name = pkg_info->is_valid_pin_string_enum(pin, HSSI_PIN_STRING_SHORT_NAME)
                                     ? pkg_info->get_pin_string_data(pin, HSSI_PIN_STRING_SHORT_NAME)
                                     : std::string();
        const HSSI_REFCLK_PIN_RENAME* record = nullptr;
        // The first record whose package pin name occurs in the pin's name wins, so the order of
        // the table matters where one entry's name contains another's.
        for (const HSSI_REFCLK_PIN_RENAME& candidate : hssi_refclk_pin_rename_table()) {
            if (contains(name, candidate.package_pin.c_str())) {
                record = &candidate;
                break;
            }
        }
        if (record == nullptr) continue;
        for (int pad_id : pad_ids) {
            const DEV_PAD* pad = pad_info->get_pad(pad_id);
            if (pad == nullptr) continue;
            // A pad on another tile than the record's is dropped; a pad without a tile entry is
            // kept, since there is nothing to compare.
            if (pad->is_valid_string_enum(HSSI_PAD_STRING_TILE) &&
                pad->get_string_data(HSSI_PAD_STRING_TILE) != record->tile)
                continue;
            pads.emplace(pad->get_int_data(HSSI_PAD_INT_X), pad->get_int_data(HSSI_PAD_INT_Y));
        }
    }
    return pads;
}

std::string HSSI_FEATURE_PKG_SHORT::shorted_port_node_name(const std::vector<FPP_RR_NODE*>& rr_nodes) {
    std::string result;
    std::unordered_set<const FPP_RR_NODE*> on_path;
    walk_port_names(rr_nodes, result, on_path);
    return result;
}

bool HSSI_FEATURE_PKG_SHORT::create_device() {
    GEN_PROFILER profiler("HSSI", "HSSI_FEATURE_PKG_SHORT::create_device");
    const FPP_SYMBOL cluster_type = FPP_SYMBOL::use("HSSI_Y4420C_CLUSTER");
    const FPP_SYMBOL io_cluster_type = FPP_SYMBOL::use("IO_CLUSTER");
    const PAD_XY_SET shorted_pads = collect_shorted_pad_coordinates();

    for (FPP_LOCATION* cluster : fpp_device()->get_locations(cluster_type)) {
        // One resource per side: the P and the N pin are each shorted once.
        bool inp_done = false;
        bool inn_done = false;
        for (const FPP_LOCATION* io_cluster : cluster->get_children(io_cluster_type)) {
            // The match is by position: an I/O cluster belongs to the short when its x and y are
            // those of a collected pad.
            if (shorted_pads.count({io_cluster->x(), io_cluster->y()}) == 0) continue;
            const std::string name = shorted_port_node_name(io_cluster->rr_nodes());
            if (name.size() < SHORTED_PORT_NAME_MIN) continue;
            bool add = false;
            if (!inp_done && contains(name, "I_REFCLK_INP_4")) {
                inp_done = true;
                add = true;
            } else if (!inn_done && contains(name, "I_REFCLK_INN_4")) {
                inn_done = true;
                add = true;
            }
            if (add)
                cluster->add_resource(
                    FPP_RESOURCE::create_simple(short_symbol(name), FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 1), true);
        }
    }
    return true;
}

bool HSSI_FEATURE_PKG_SHORT::create_design() {
    GEN_PROFILER profiler("HSSI", "HSSI_FEATURE_PKG_SHORT::create_design");
    const FPP_SYMBOL HSSI_Y4420C = FPP_SYMBOL::lookup("HSSI_Y4420C");
    HSSI_ASSERT(HSSI_Y4420C != FPP_NULL);
    const FPP_SYMBOL IO_CLUSTER = FPP_SYMBOL::lookup("IO_CLUSTER");
    HSSI_ASSERT(IO_CLUSTER != FPP_NULL);
    const FPP_SYMBOL OPORT_BUFFEROUT = FPP_SYMBOL::lookup("OPORT_BUFFEROUT");
    HSSI_ASSERT(OPORT_BUFFEROUT != FPP_NULL);

    // Links are only noted in the loops and removed afterwards, because removing one at once would
    // change the link lists being walked. The set also keeps a link from being removed twice.
    std::unordered_set<FPP_LINK*> links_to_remove;
    const std::vector<FPP_CELL*> cells = fpp_design()->cells(HSSI_Y4420C);
    for (FPP_CELL* cell : cells) {
        for (FPP_LINK* link : cell->links()) {
            FPP_CELL* source = link->src();
            if (link->dst() != cell || source == nullptr || source->type() != IO_CLUSTER) continue;
            const FPP_SYMBOL port = link->dst_port();
            if (!is_shorted_port(port.cname())) continue;
            // Only an I/O cluster that feeds this port on more than one cell shares the short.
            int fed = 0;
            // Example: an I/O cluster whose buffer output goes to I_REFCLK_INP_4 on two blocks
            // gives fed = 2 and is treated as shared; with one such link fed is 1 and the port is
            // left alone.
            for (const FPP_LINK* out : source->links())
                if (out->src() == source && out->src_port() == OPORT_BUFFEROUT && out->dst_port() == port) ++fed;
            if (fed <= 1) continue;
            FPP_CELL* hssi_cluster_cell = cell->parent();
            HSSI_ASSERT(hssi_cluster_cell);
            // The requirement goes on the parent and not on the block, to match the resource,
            // which sits on the cluster location.
            hssi_cluster_cell->add_requirement(
                FPP_REQUIREMENT(short_symbol(port.cname()), FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0));
            // A link to a block under another parent is cut, while one within the source's own
            // parent stays.
            if (source->parent() != hssi_cluster_cell) links_to_remove.insert(link);
        }
    }
    for (FPP_LINK* link : links_to_remove) {
        FPP_CELL* src = link->src();
        HSSI_ASSERT(src);
        FPP_CELL* dst = link->dst();
        HSSI_ASSERT(dst);
        // Both ends list the link, so it has to be taken out of each.
        src->remove_link(link);
        dst->remove_link(link);
    }
    return true;
}

// Maps each shorted port of the block to the pad behind the input buffers of its source. The port
// name is the key, so the maps of two blocks can be compared as a whole.
HSSI_FEATURE_PKG_SHORT::PORT_PAD_MAP HSSI_FEATURE_PKG_SHORT::collect_shorted_port_pads(const FPP_CELL* cell) {
    const FPP_SYMBOL input_buffer_type = FPP_SYMBOL::use("IO_INPUT_BUFFER");
    PORT_PAD_MAP pads;
    for (const FPP_LINK* link : cell->links()) {
        const std::string port = link->dst_port().cname();
        if (!is_shorted_port(port)) continue;
        for (FPP_CELL* buffer : link->src()->get_children(input_buffer_type))
            pads.emplace(port, CUT_ATOM_IO::get_pad_from_buffer(atom_of_cell(buffer), true));
    }
    return pads;
}

// Searches the children of the cell at the source end of each link. The break leaves only the
// child loop, so at most one assignment is logged per link and the remaining links are still
// searched.
bool HSSI_FEATURE_PKG_SHORT::has_location_assignment(const FPP_CELL* cell) {
    bool found = false;
    for (const FPP_LINK* link : cell->links()) {
        for (FPP_CELL* child : link->src()->children()) {
            CDB_ATOM_NODE* atom = atom_of_cell(child);
            if (atom == nullptr) continue;
            std::string assignment;
            if (location_assignment_index(device_info(), atom, &assignment) == -1) continue;
            hssi_debug_printf(2, "INFO: Found location assignment %s for instance %s.", assignment.c_str(),
                              atom->get_string_hpath().c_str());
            found = true;
            break;
        }
    }
    return found;
}

bool HSSI_FEATURE_PKG_SHORT::pre_placement_legality_checks() {
    return check_refclk_shorts(fpp_design(), fpp_device(), device_info());
}

bool HSSI_FEATURE_PKG_SHORT::check_refclk_shorts(FPP_DESIGN* design, FPP_DEVICE* device,
                                                 HSSI_DEVICE_INFO* device_info) {
    const FPP_SYMBOL io_bank_type = FPP_SYMBOL::use("IO_BANK");
    const FPP_SYMBOL block_type = FPP_SYMBOL::use("HSSI_Y4420C");
    // Without the package short there is nothing to compare, and the check passes before it reads
    // a location or cell.
    if (!is_package_short_present(device_info)) return true;

    const FPP_LOCATION* bank_u20 = nullptr;
    const FPP_LOCATION* bank_u22 = nullptr;
    for (const FPP_LOCATION* location : device->get_locations()) {
        if (!location->has_type(io_bank_type)) continue;
        if (location->name() == "U20_VQT")
            bank_u20 = location;
        else if (location->name() == "U22_VQT")
            bank_u22 = location;
    }
    // A block is matched to a bank by position, not by name; a bank that was not found matches
    // nothing.
    const auto at_bank = [](const FPP_LOCATION* location, const FPP_LOCATION* bank) {
        return bank != nullptr && location->x() == bank->x() && location->y() == bank->y();
    };

    bool u20_used = false;
    bool u22_used = false;
    PORT_PAD_MAP m20;
    PORT_PAD_MAP m22;
    for (const FPP_CELL* cell : design->get_cells(block_type)) {
        const FPP_LOCATION* location = cell->location();
        if (location == nullptr) continue;
        if (at_bank(location, bank_u20)) {
            CDB_ATOM_NODE* atom = atom_of_cell(const_cast<FPP_CELL*>(cell));
            if (atom == nullptr) continue;
            std::string assignment;
            // At U20_VQT an assignment on the block's own atom is enough, and the cells that feed
            // it are asked only if there is none.
            u20_used = location_assignment_index(device_info, atom, &assignment) != -1 || has_location_assignment(cell);
            m20 = collect_shorted_port_pads(cell);
        } else if (at_bank(location, bank_u22)) {
            u22_used = has_location_assignment(cell);
            m22 = collect_shorted_port_pads(cell);
        }
    }

    if (u22_used && u20_used && !m20.empty() && !m22.empty()) {
        // Equal maps mean that the same ports take the same pads at both banks, as the short
        // demands. If I_REFCLK_INP_4 comes from one pad at U20_VQT and from a different one at
        // U22_VQT, the maps differ and the phase fails with an error.
        if (m20 == m22) return true;
        std::unique_ptr<MSG_BASE>(msg_EHSSI_U20_VQTC_REFCLK2_NOT_SHORTED())->post();
        return false;
    }
    // Reached when a bank is unused or has no shorted port pads, so there are no two sides to
    // compare.
    std::unique_ptr<MSG_BASE>(msg_IHSSI_U20_VQTC_REFCLK2_IS_SHORTED_INFO())->post();
    return true;
}
