/*
 * Pairs a placer resource with a requirement so that the cells feeding a PLL reference clock land
 * on suitable I/O. create_device goes from the reference-clock input of each PLL block back
 * through the routing graph and marks the parents of the driving locations, passing over HVIO
 * input buffers. create_design puts the matching requirement on the parent of each source cell.
 * alter_design walks the same links and takes the requirement back where a pad's assignment names
 * an HVIO location, so it has to come after create_design.
 */
#include "features/hssi_fpp_pll_refclk_src_precedence.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "features/hssi_fixed_device_names.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cut/cut_hssi_netlist_util.h"
#include "platform/cut/cut_zb_hssi_pma_util.h"
#include "platform/dev/dsym.h"
#include "platform/dygr/dygr_blk_physical_implementation.h"
#include "platform/dygr/dygr_blk_port_info.h"
#include "platform/dygr/dygr_place_block.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_route.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_dygr_cache.h"
#include "platform/fpp/pcc_fpp_util.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/gen/gen_profile.h"
#include "platform/hdb/hdb_option.h"
#include "platform/msg/msg.h"
#include "platform/pflow/pflow_env.h"

#include <climits>
#include <memory>
#include <set>
#include <vector>

namespace {

FPP_SYMBOL xcvr_refclk() { return FPP_SYMBOL::use("XCVR_REFCLK"); }
// Adding and removing both go through this builder, so what alter_design removes is equal to what
// create_design added. The null value also matches the null-valued resource that create_device
// puts on locations.
FPP_REQUIREMENT xcvr_refclk_requirement() {
    return FPP_REQUIREMENT(xcvr_refclk(), FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0);
}

// Searches for the text anywhere in the resource name, so a longer name that contains it counts
// too. Resources that carry a value are passed over, and a location without resources gives false.
bool is_hvio_input_buffer(const FPP_LOCATION* location) {
    for (const FPP_RESOURCE* resource : location->resources()) {
        if (!resource->value().is_null()) continue;
        if (std::string(resource->name().cname()).find("HVIO-IBUF") != std::string::npos) return true;
    }
    return false;
}

// Orders routing nodes as the placer does (by creation).
struct RR_NODE_ORDER {
    // Ids give a repeatable order, which pointer values would not, so the resources are added in
    // the same order on each run.
    bool operator()(const FPP_RR_NODE* a, const FPP_RR_NODE* b) const { return a->id() < b->id(); }
};

// Calls on_link(parent cell) for each link at the reference-clock input of every PLL cell whose far
// side (the cell the link records first, its source) has a parent.
template <typename ON_LINK> void for_each_refclk_source_parent(FPP_DESIGN* design, ON_LINK on_link) {
    CDB_ATOM_NETLIST* netlist = PFLOW_ENV::get()->netlist();
    if (design == nullptr || netlist == nullptr) return;
    const DEV_ELEMENT_ENUM pll = hssi_fixed_element("ZE_HSSI_PLL_WRAP");
    const FPP_SYMBOL refclk_port = PCC_TRANSLATOR::get().iport_to_symbol(HSSI_IPORT_PLL_REFCLK, 0);
    for (CDB_ATOM_NODE* atom : netlist->nodes(CDB_TRAVERSAL_HIERARCHY)) {
        if (atom->get_element_enum() != pll) continue;
        // The atom's id is the payload of its placer cell. An atom that has no cell in the design
        // is skipped.
        FPP_CELL* cell = design->cell_with_payload(atom->get_id());
        if (cell == nullptr) continue;
        // A copy: the caller may change the cells.
        const std::vector<FPP_LINK*> links = cell->get_links(refclk_port);
        for (const FPP_LINK* link : links) {
            FPP_CELL* source = link->src();
            // The requirement belongs on the parent, so a source at the top of its cell tree is
            // skipped. A parent that feeds two PLLs is handed over twice, once per link, so
            // on_link must cope with repeats.
            if (source == nullptr || source->parent() == nullptr) continue;
            on_link(source->parent());
        }
    }
}

}  // namespace

HSSI_FPP_PLL_REFCLK_SRC_PRECEDENCE::HSSI_FPP_PLL_REFCLK_SRC_PRECEDENCE() = default;
HSSI_FPP_PLL_REFCLK_SRC_PRECEDENCE::~HSSI_FPP_PLL_REFCLK_SRC_PRECEDENCE() = default;

bool HSSI_FPP_PLL_REFCLK_SRC_PRECEDENCE::create_device() {
    GEN_PROFILER profiler("HSSI", "HSSI_FPP_PLL_REFCLK_SRC_PRECEDENCE::create_device");
    const DEV_ELEMENT_ENUM pll = hssi_fixed_element("ZE_HSSI_PLL_WRAP");
    HSSI_DEVICE_INFO* info = device_info();
    FPP_DEVICE* device = fpp_device();
    // A missing device model or placer device is no error: no location is marked and the step
    // still succeeds.
    if (info == nullptr || device == nullptr) return true;
    const DYGR_PLACE_INFO* place_info = info->get_place_info();
    const DYGR_ROUTE_INFO* route_info = info->get_route_info();
    if (place_info == nullptr || route_info == nullptr) return true;

    std::vector<DEV_GLOBAL_ID> refclk_gids;
    for (DEV_GLOBAL_ID block_gid : place_info->get_place_block_gids(pll)) {
        const DYGR_PLACE_BLOCK* block = place_info->get_place_block(block_gid);
        const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation =
            block != nullptr ? block->get_physical_implementation() : nullptr;
        if (implementation == nullptr) continue;
        for (const DYGR_BLK_PORT_INFO& port : implementation->iter_port_info()) {
            if (port.get_type() != DYGR_BLK_PORT_INFO::INPUT_PORT) continue;
            // The port type is compared by its symbolic name. The break below ends the search at
            // the first reference-clock input, so a block contributes the whole valid range of
            // that one port.
            if (dsym_enum_to_string(static_cast<DB_INPUT_PORT_TYPE>(port.get_port_type_index()), DSYM_STRING_NAME) !=
                "DB_IPORT_REFCLK")
                continue;
            for (const auto& gid_and_bit : port.get_valid_gid_range(block_gid, route_info))
                refclk_gids.push_back(gid_and_bit.first);
            break;
        }
    }

    const FPP_SYMBOL resource_name = xcvr_refclk();
    PCC_DYGR_CACHE cache;
    // The set lives across all reference-clock ids, so ports found for an earlier id are visited
    // again for later ones. The has_resource test makes those repeat visits do nothing.
    std::set<FPP_RR_NODE*, RR_NODE_ORDER> source_ports;
    for (DEV_GLOBAL_ID gid : refclk_gids) {
        FPP_RR_NODE* node = PCC_FPP_UTIL::create_or_get_rr_node(&cache, device, gid, nullptr, FPP_SYMBOL::NULL_VALUE);
        if (node == nullptr) continue;
        // The ports that drive the node: the nearest nodes of locations on its fan-in.
        for (FPP_RR_NODE* source : fpp_get_sources(node, INT_MAX, INT_MAX, true))
            if (source->location() != nullptr) source_ports.insert(source);
        for (FPP_RR_NODE* source : source_ports) {
            const FPP_LOCATION* location = source->location();
            if (location == nullptr) continue;
            // An HVIO input buffer passes no resource on to its parents. Source locations of other
            // types skip the name test and go on to mark their parents.
            if (location->has_type(FPP_SYMBOL::use("IO_INPUT_BUFFER")) && is_hvio_input_buffer(location)) continue;
            for (FPP_LOCATION* parent : location->parents()) {
                // Several sources can share a parent, and this test keeps it from getting the
                // resource a second time.
                if (parent->has_resource(resource_name)) continue;
                parent->add_resource(FPP_RESOURCE::create_simple(resource_name, FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0),
                                     true);
            }
        }
    }
    return true;
}

bool HSSI_FPP_PLL_REFCLK_SRC_PRECEDENCE::create_design() {
    GEN_PROFILER profiler("HSSI", "HSSI_FPP_PLL_REFCLK_SRC_PRECEDENCE::create_design");
    for_each_refclk_source_parent(fpp_design(),
                                  [](FPP_CELL* parent) { parent->add_requirement(xcvr_refclk_requirement()); });
    return true;
}

bool HSSI_FPP_PLL_REFCLK_SRC_PRECEDENCE::alter_design() {
    GEN_PROFILER profiler("HSSI", "HSSI_FPP_PLL_REFCLK_SRC_PRECEDENCE::alter_design");
    PFLOW_ENV* env = PFLOW_ENV::get();
    CUT_HSSI_NETLIST_UTIL* netlist_util =
        CUT_HSSI_NETLIST_UTIL::create(env->netlist(), env->base_family(), env->user_family());
    {
        // The inner scope destroys pma_util before netlist_util, which it was built on, is handed
        // to destroy.
        CUT_ZB_HSSI_PMA_UTIL pma_util(netlist_util);
        const FPP_SYMBOL io_pad = FPP_SYMBOL::use("IO_PAD");
        const FPP_DEVICE* device = fpp_device();
        for_each_refclk_source_parent(fpp_design(), [&](FPP_CELL* parent) {
            // Assignments sit on pads but the requirement sits on their parent, so one pad
            // assigned to an HVIO location releases the whole parent. With two such pads the
            // requirement may already be gone at the second, hence the has_requirement test; each
            // pad still posts its own message.
            for (FPP_CELL* pad : parent->get_descendants(io_pad)) {
                const CDB_ATOM_NODE* atom = atom_of_cell(pad);
                if (atom == nullptr) continue;
                const HDB_OPTION* assignment = pma_util.get_xcvr_vsf_assignment(atom, HSSI_VARIABLE_PIN_LOCATION);
                if (assignment == nullptr) continue;
                const std::string location_name = assignment->get_string_value();
                if (!is_hvio_location(device, location_name)) continue;
                if (parent->has_requirement(xcvr_refclk(), FPP_VAL(FPP_SYMBOL::NULL_VALUE)))
                    parent->remove_requirement(xcvr_refclk_requirement());
                std::unique_ptr<MSG_BASE>(msg_WHSSI_HSSI_XCVR_REFCLK_ASSIGNMENT(pad->name(), location_name))->post();
            }
        });
    }
    CUT_HSSI_NETLIST_UTIL::destroy(netlist_util);
    return true;
}

bool HSSI_FPP_PLL_REFCLK_SRC_PRECEDENCE::is_hvio_location(const FPP_DEVICE* device, const std::string& location_name) {
    // A null device or a name the device does not know counts as not HVIO, so alter_design leaves
    // the requirement in place.
    const FPP_LOCATION* location = device != nullptr ? device->get_location(location_name) : nullptr;
    if (location == nullptr) return false;
    const FPP_SYMBOL io_cluster = FPP_SYMBOL::use("IO_CLUSTER");
    const FPP_SYMBOL io_input_buffer = FPP_SYMBOL::use("IO_INPUT_BUFFER");
    for (const FPP_LOCATION* parent : location->parents()) {
        // The mark is on the input buffer and not on the named location, so the search goes up to
        // the I/O cluster and down again to its buffers.
        if (parent->type() != io_cluster) continue;
        for (const FPP_LOCATION* buffer : parent->get_descendants(io_input_buffer))
            if (is_hvio_input_buffer(buffer)) return true;
    }
    return false;
}
