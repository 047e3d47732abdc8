// The pins of the generated device as a settings file names them ("PIN_rx_serial_ch0"): the
// direction of the pad each takes, and the transceiver block behind it (the RX buffer of an RX pin,
// the TX buffer of a TX pin, the strip's reference-clock divider of a reference-clock pin), where a
// pin assignment fixes the cell of the pad; and where the part's transceiver blocks stand, by the channels
// those pins are of, for the errors of block assignments.
#pragma once

#include "host/host_edge_assignments.h"
#include "platform/dev/dev_enums.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class SYNTH_XCVR_DEVICE;

enum class HOST_PIN_DIRECTION { INPUT, OUTPUT, ANY };

struct HOST_PIN {
    std::string name;  // "PIN_rx_serial_ch0"
    std::string role;  // "an RX pin", "a TX pin", ...
    HOST_PIN_DIRECTION direction = HOST_PIN_DIRECTION::ANY;
    DEV_GLOBAL_ID site = DEV_ILLEGAL_GLOBAL_ID;  // none for a pin whose pad is not the module's
    DEV_ELEMENT_ENUM site_element{};
    DEV_GLOBAL_ID pad_block = DEV_ILLEGAL_GLOBAL_ID;  // the pad's own block, where the pad's cell stands
    bool refclk = false;
    // An RX or TX pin of a transceiver channel.
    bool channel = false;
    // The placer's device has a location for the pin's pad (the I/O periphery of ZB and ZC parts lays
    // out every pin with a pad block; ZE parts have none).
    bool placer_location = false;
    // The I/O module puts only the pad of an input or an output pin on the pin (the CLKUSR pin, a user
    // I/O pin too: synth_is_input_pin_pad, synth_is_output_pin_pad).
    bool io_pin_pads_only = false;
};

class HOST_PINS {
public:
    void add(HOST_PIN pin);
    const HOST_PIN* find(const std::string& name) const;
    // The pins a name that is none of them may have meant, for its error: "its PIN_rx_serial_ch pins are
    // PIN_rx_serial_ch0 to PIN_rx_serial_ch5" when pins share its stem (the name without the number it
    // ends in), else "its pins are ..." with every pin, numbered pins as ranges.
    std::string pins_like(const std::string& name) const;
    // The pin whose block is `gid`; null when none.
    const HOST_PIN* at_site(DEV_GLOBAL_ID gid) const;
    // Where a transceiver block of the part stands, as a user finds it by the pins: "channel 4",
    // "channels 3 to 5" (a PLL or master CGB of a group of three channels, numbered as the pins are), "strip
    // 1" (a block that serves its whole strip); "" for a block the part does not place so.
    std::string place_of_block(DEV_GLOBAL_ID gid) const;
    void set_place_of_block(DEV_GLOBAL_ID gid, std::string place) { m_block_places[gid] = std::move(place); }
    const std::vector<HOST_PIN>& pins() const { return m_pins; }
    // The sides a pad may be assigned to instead of a pin.
    const std::vector<HOST_EDGE>& edges() const { return m_edges; }
    void set_edges(std::vector<HOST_EDGE> edges) { m_edges = std::move(edges); }

private:
    std::vector<HOST_EDGE> m_edges;
    std::vector<HOST_PIN> m_pins;
    std::map<std::string, size_t> m_by_name;
    std::map<DEV_GLOBAL_ID, size_t> m_by_site;
    std::map<DEV_GLOBAL_ID, std::string> m_block_places;
};

// The pins of a generated part with its pads (synth_xcvr_pads.h), and the places of its transceiver blocks.
HOST_PINS host_pins_of(SYNTH_XCVR_DEVICE& part);
