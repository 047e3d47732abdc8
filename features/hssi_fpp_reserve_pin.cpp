/*
 * Decides for each I/O cluster of the design whether it belongs under a transceiver cluster cell.
 * The walk over its pads can find a transceiver pin, which only costs the cluster its GPIO
 * requirements, a constrained pad, whose location gives the cluster type, or a differential pad,
 * where the input buffer decides the type. A typed cluster without a parent is then put under an
 * existing or new cell of that type. A map from location to cell lets clusters constrained into
 * one transceiver cluster share a cell made during the walk.
 */
#include "features/hssi_fpp_reserve_pin.h"

#include "foundation/hssi_format.h"
#include "modules/hssi_module_base.h"
#include "netlist_ops/hssi_high_speed_differential_io.h"
#include "platform/cut/cut_atom_io.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_location_constraints.h"

#include <map>

namespace {

// The one location a pad is constrained to; the walk over a cluster's pads stops at the first pad
// with any constraint, so `constrained` tells that apart from a region, which names no location.
FPP_LOCATION* constrained_location(FPP_DEVICE* device, const FPP_CELL* pad, const CDB_ATOM_NODE* atom,
                                   bool* constrained) {
    *constrained = false;
    if (atom == nullptr) {
        // Without an atom the flow has no constraint for the pad; the placer's own one still counts.
        *constrained = pad->region_constraint().constrained();
        return pad->region_constraint().location();
    }
    const PFLOW_LOCATION_CONSTRAINTS* constraints = PFLOW_ENV::get()->location_constraints();
    const PFLOW_REGION_CONSTRAINT* region = constraints != nullptr ? constraints->get_region_constraint(atom) : nullptr;
    // The flag stays false here, so the caller goes on to test the pad for differential I/O.
    if (region == nullptr) return nullptr;
    *constrained = true;
    // A region gives null with the flag set: the caller ends its walk but has no location from
    // which to read a cluster type.
    return region->is_location() ? device->get_location_by_payload(static_cast<FPP_PAYLOAD>(region->location_gid()))
                                 : nullptr;
}

}  // namespace

// The order matters twice: create_design reads entries 0, 1 and 2 as receive, transmit and duplex,
// and tries all four in turn against a constrained location. Reordering the list would change the
// type given to differential pins.
HSSI_FPP_RESERVE_PIN::HSSI_FPP_RESERVE_PIN()
    : m_cluster_types{FPP_SYMBOL::use("HSSI_RX_CHANNEL_CLUSTER"), FPP_SYMBOL::use("HSSI_TX_CHANNEL_CLUSTER"),
                      FPP_SYMBOL::use("HSSI_M3_DUPLEX_CHANNEL_CLUSTER"), FPP_SYMBOL::use("HSSI_REFCLK_CLUSTER")} {}

HSSI_FPP_RESERVE_PIN::~HSSI_FPP_RESERVE_PIN() = default;

bool HSSI_FPP_RESERVE_PIN::create_design() {
    const FPP_SYMBOL io_pad = FPP_SYMBOL::use("IO_PAD");
    const FPP_SYMBOL io_input_buffer = FPP_SYMBOL::use("IO_INPUT_BUFFER");
    const FPP_SYMBOL io_cluster = FPP_SYMBOL::use("IO_CLUSTER");
    const FPP_SYMBOL iostd = FPP_SYMBOL::use("IOSTD");
    const FPP_SYMBOL diffio = FPP_SYMBOL::use("HSSI_DIFFIO");
    const FPP_SYMBOL io_function = module()->common_symbols().IO_FUNCTION;
    const FPP_SYMBOL gpio = module()->common_symbols().GPIO;
    const FPP_SYMBOL rx_channel = m_cluster_types[0];
    const FPP_SYMBOL tx_channel = m_cluster_types[1];
    const FPP_SYMBOL duplex_channel = m_cluster_types[2];

    // The IO_FUNCTION requirement goes only when its value is GPIO, so a cluster that requires
    // another function keeps it.
    const auto drop_gpio_requirements = [&](FPP_CELL* cell) {
        cell->remove_requirement(FPP_REQUIREMENT(gpio, FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0));
        if (cell->has_requirement(io_function, FPP_VAL(gpio)))
            cell->remove_requirement(FPP_REQUIREMENT(io_function, FPP_VAL(gpio), 1, 0));
    };

    FPP_DEVICE* device = fpp_device();
    // Without receive-channel locations on the device, differential clusters take the duplex type
    // instead of separate receive and transmit ones.
    const bool device_has_rx_channels = !device->get_locations(rx_channel).empty();
    // Cells made during this walk, keyed by the cluster location they stand for. create_cell is
    // given no location, so this map is how a later cluster constrained to the same place finds
    // the cell.
    std::map<FPP_LOCATION*, FPP_CELL*> cell_of_cluster_location;
    // A copy: the cluster cells made below join the design while the walk goes on.
    const std::vector<FPP_CELL*> io_clusters = fpp_design()->get_cells(io_cluster);
    for (FPP_CELL* cluster : io_clusters) {
        const std::vector<FPP_CELL*> pads = cluster->get_descendants(io_pad);
        const bool has_input_buffer = !cluster->get_descendants(io_input_buffer).empty();
        FPP_SYMBOL type = FPP_SYMBOL::NULL_VALUE;
        FPP_LOCATION* constrained_to = nullptr;
        bool transceiver_pin = false;
        // A differential pad sets the type but does not stop the walk, so a later pad can override
        // it. If pad 0 is differential and pad 1 is constrained under a reference-clock cluster, a
        // cluster without a parent ends up with the reference-clock type.
        for (FPP_CELL* pad : pads) {
            const CDB_ATOM_NODE* atom = atom_of_cell(pad);
            if (atom != nullptr && CUT_ATOM_IO::is_hssi_pin_no_comp(atom) == CUT_HSSI_PIN_TRANSCEIVER) {
                transceiver_pin = true;
                break;
            }
            bool constrained = false;
            FPP_LOCATION* location = constrained_location(device, pad, atom, &constrained);
            if (constrained) {
                constrained_to = location;
                break;
            }
            if (hssi_is_high_speed_differential_io(atom) || cluster->has_requirement(iostd, FPP_VAL(diffio))) {
                if (!device_has_rx_channels)
                    type = duplex_channel;
                else
                    type = has_input_buffer ? rx_channel : tx_channel;
            }
        }
        if (transceiver_pin) {
            drop_gpio_requirements(cluster);
            continue;
        }

        FPP_LOCATION* cluster_location = nullptr;
        FPP_CELL* cluster_cell = nullptr;
        // A cluster that already has a parent keeps it, and its constrained location is not looked
        // up. A type set by a differential pad still makes it lose its GPIO requirements further
        // down.
        if (constrained_to != nullptr && cluster->parent() == nullptr) {
            for (FPP_SYMBOL cluster_type : m_cluster_types) {
                if (!constrained_to->has_ancestor(cluster_type)) continue;
                cluster_location = constrained_to->ancestor(cluster_type);
                break;
            }
            if (cluster_location != nullptr) {
                type = cluster_location->type();
                // A cell already at the location is preferred to one made earlier in this walk. If
                // neither exists, cluster_cell stays null and a new cell is made below.
                if (!cluster_location->get_cells().empty()) {
                    cluster_cell = cluster_location->get_cells().front();
                } else {
                    const auto made = cell_of_cluster_location.find(cluster_location);
                    if (made != cell_of_cluster_location.end()) cluster_cell = made->second;
                }
            }
        }
        // Ordinary I/O leaves here with its GPIO requirements intact.
        if (type.is_null()) continue;

        if (cluster->parent() == nullptr) {
            // A cell is made only for a type the device has; otherwise the cluster stays at top
            // level but still loses its GPIO requirements. A differential cluster with no cluster
            // location gets a cell of its own, which is not entered in the map.
            if (cluster_cell == nullptr && !device->get_locations(type).empty()) {
                cluster_cell = module()->create_cell(type, cluster->cname());
                if (cluster_location != nullptr) cell_of_cluster_location[cluster_location] = cluster_cell;
            }
            hssi_debug_trace("Top level ports not connected %s", cluster->cname());
            if (cluster_cell != nullptr) cluster_cell->add_child(cluster);
        }
        drop_gpio_requirements(cluster);
    }
    return true;
}
