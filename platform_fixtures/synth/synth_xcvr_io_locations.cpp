#include "platform_fixtures/synth/synth_xcvr_io_locations.h"

#include "platform/dev/dev_device.h"
#include "platform/dev/dev_pad.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_die_gid_info.h"
#include "platform/fpp/pcc_translator.h"
#include "platform_fixtures/synth/synth_pads.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

using namespace synth_xcvr;

namespace {

// The resource that marks an input buffer of a high-voltage (HVIO) bank, as the device's I/O module
// lists it under no value.
constexpr const char* HVIO_INPUT_BUFFER = "HVIO-IBUF";
// The resource of a pin that can be a general-purpose I/O, which the I/O module's clusters require.
constexpr const char* GPIO = "GPIO";

// A ZB or ZC pin's cluster takes the pin's name; a ZE pin's pad does, where the transceiver rules look
// a user's location assignment up and find the pad's I/O cluster above it.
enum PIN_NAMING { PIN_NAMES_CLUSTER, PIN_NAMES_PAD };

class IO_LAYOUT {
public:
    IO_LAYOUT(const SYNTH_XCVR_DEVICE& part, FPP_DEVICE& device)
        : m_part(part), m_device(device), m_gids(&part.device.die_info()) {}

    // A pad's own location, without a cluster.
    void pad(DEV_GLOBAL_ID pad) {
        if (pad != DEV_ILLEGAL_GLOBAL_ID) block(PCC_TRANSLATOR::get().element_to_symbol(synth::IO_PAD), pad);
    }

    // A pin: the cluster, its buffer and its pad (when the part has a pad block for it); returns the
    // buffer's location. The pin's name goes to the cluster or, with PIN_NAMES_PAD, to the pad.
    FPP_LOCATION* pin(DEV_GLOBAL_ID buffer, bool input, DEV_GLOBAL_ID pad, PIN_NAMING naming = PIN_NAMES_CLUSTER) {
        if (buffer == DEV_ILLEGAL_GLOBAL_ID) return nullptr;
        const PCC_TRANSLATOR& translator = PCC_TRANSLATOR::get();
        FPP_LOCATION* buffer_location =
            block(translator.element_to_symbol(input ? synth::IO_INPUT_BUFFER : synth::IO_OUTPUT_BUFFER), buffer);
        const bool pad_named = naming == PIN_NAMES_PAD && !pin_name(pad).empty();
        FPP_LOCATION* cluster =
            m_device.create_location(FPP_SYMBOL::use("IO_CLUSTER"),
                                     pad_named ? "IO_CLUSTER_" + m_gids.name_of(buffer) : cluster_name(buffer, pad));
        cluster->set_exact_coordinate(buffer_location->x(), buffer_location->y(), buffer_location->z());
        cluster->add_child(buffer_location);
        if (pad != DEV_ILLEGAL_GLOBAL_ID)
            cluster->add_child(block(translator.element_to_symbol(synth::IO_PAD), pad, pad_named ? pin_name(pad) : ""));

        if (input) {
            FPP_RR_NODE* data_out =
                node(buffer_location, m_part.device.oport_re(buffer, OPORT_IBUF_DATA_OUT),
                     translator.oport_to_symbol(static_cast<DB_OUTPUT_PORT_TYPE>(OPORT_IBUF_DATA_OUT), 0));
            FPP_RR_NODE* pin_node = FPP_RR_NODE::create(cluster, FPP_SYMBOL::NULL_VALUE, false, true);
            pin_node->set_name(cluster->name() + "_pin");
            pin_node->add_fanout(data_out);
        } else {
            node(buffer_location, m_part.device.iport_re(buffer, IPORT_OBUF_DATA_IN),
                 translator.iport_to_symbol(static_cast<DB_INPUT_PORT_TYPE>(IPORT_OBUF_DATA_IN), 0));
        }
        return buffer_location;
    }

    // An output pin whose cluster takes its buffer's output enable (a 3V I/O pin): the enable's node, named
    // by the periphery's bare port name, stands on the cluster, where a routing walk toward the enable ends.
    FPP_LOCATION* enabled_output_pin(DEV_GLOBAL_ID buffer, DEV_GLOBAL_ID pad) {
        FPP_LOCATION* buffer_location = pin(buffer, false, pad);
        FPP_LOCATION* cluster = buffer_location != nullptr ? buffer_location->parent() : nullptr;
        if (cluster == nullptr) return buffer_location;
        FPP_RR_NODE* enable = FPP_RR_NODE::create(cluster, FPP_SYMBOL::use("IPORT_OUTPUT_ENABLE"), false, true);
        enable->set_name(cluster->name() + "_oe");
        return buffer_location;
    }

private:
    // The pin name of the pad at a block; "" without one.
    std::string pin_name(DEV_GLOBAL_ID pad) const {
        const DEV_PAD_INFO* pads = m_part.device.device().get_pad_info();
        const DEV_PAD* found =
            pads != nullptr && pad != DEV_ILLEGAL_GLOBAL_ID ? pads->get_pad_by_global_id(pad) : nullptr;
        if (found != nullptr && found->is_valid_string_enum(synth::PAD_STRING_PIN_NAME))
            return found->get_string_data(synth::PAD_STRING_PIN_NAME);
        return "";
    }

    // A pin's cluster is named as the pin is, as the device's I/O clusters are (the rules show it as the pin
    // of a channel); without the part's pads, after its buffer.
    std::string cluster_name(DEV_GLOBAL_ID buffer, DEV_GLOBAL_ID pad) const {
        const std::string name = pin_name(pad);
        return name.empty() ? "IO_CLUSTER_" + m_gids.name_of(buffer) : name;
    }

    FPP_LOCATION* block(FPP_SYMBOL type, DEV_GLOBAL_ID gid, const std::string& name = "") {
        FPP_LOCATION* location = m_device.create_location(type, name.empty() ? m_gids.name_of(gid) : name);
        location->set_payload(gid);
        const PCC_GID_COORDINATES at = m_gids.coordinates_of(gid);
        location->set_exact_coordinate(at.x, at.y, at.z);
        return location;
    }

    FPP_RR_NODE* node(FPP_LOCATION* location, DEV_GLOBAL_ID re, FPP_SYMBOL port) {
        FPP_RR_NODE* made = FPP_RR_NODE::create(location, port, false, true);
        made->set_payload(re);
        made->set_name(m_gids.name_of(re));
        const PCC_GID_COORDINATES at = m_gids.coordinates_of(re);
        made->set_coordinates(at.x, at.y);
        return made;
    }

    const SYNTH_XCVR_DEVICE& m_part;
    FPP_DEVICE& m_device;
    PCC_DIE_GID_INFO m_gids;
};

// A pin that can be a general-purpose I/O (a hard IP's reset pin, a 3V I/O pin): its cluster offers what
// the I/O module's clusters require; the transceivers' channel and reference-clock pins do not.
void offer_gpio(FPP_LOCATION* buffer) {
    FPP_LOCATION* cluster = buffer != nullptr ? buffer->parent() : nullptr;
    if (cluster != nullptr)
        cluster->add_resource(FPP_RESOURCE::create_simple(FPP_SYMBOL::use(GPIO), FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0),
                              true);
}

}  // namespace

void synth_add_xcvr_io_locations(const SYNTH_XCVR_DEVICE& part, FPP_DEVICE& device) {
    IO_LAYOUT layout(part, device);
    if (part.shape.family == SYNTH_XCVR_FAMILY::ZE) {
        for (const SYNTH_XCVR_STRIP& strip : part.strips) {
            for (const SYNTH_XCVR_CHANNEL& channel : strip.channels) {
                layout.pad(channel.rx_pad);
                layout.pad(channel.tx_pad);
            }
        }
        for (const SYNTH_XCVR_STRIP& strip : part.strips) {
            layout.pin(strip.refclk_io_in, true, strip.refclk_pad, PIN_NAMES_PAD);
            FPP_LOCATION* hvio = layout.pin(strip.hvio_io_in, true, strip.hvio_pad, PIN_NAMES_PAD);
            if (hvio != nullptr)
                hvio->add_resource(FPP_RESOURCE::create_simple(FPP_SYMBOL::use(HVIO_INPUT_BUFFER),
                                                               FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0),
                                   true);
        }
        return;
    }
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        for (const SYNTH_XCVR_CHANNEL& channel : strip.channels) {
            layout.pin(channel.io_in, true, channel.rx_pad);
            layout.pin(channel.io_out, false, channel.tx_pad);
        }
        layout.pin(strip.refclk_io_in, true, strip.refclk_pad);
        for (const SYNTH_XCVR_GROUP_BLOCKS& blocks : strip.group_blocks)
            layout.pin(blocks.refclk_io_in, true, blocks.refclk_pad);
        offer_gpio(layout.pin(strip.perst_io_in, true, strip.perst_pad));
    }
    for (const SYNTH_XCVR_3VIO_PIN& pin : part.zc_3vio_pins) offer_gpio(layout.enabled_output_pin(pin.buffer, pin.pad));
    for (const SYNTH_XCVR_MTILE_CHANNEL& channel : part.mtile.channels) {
        layout.pin(channel.io_in, true, channel.rx_pad);
        layout.pin(channel.io_out, false, channel.tx_pad);
    }
}
