/*
 * Builds the list of a generated part's pins from the pads of its device, and answers lookups in
 * it by pin name and by transceiver block. host_pins_of first maps pads to the blocks behind them,
 * then walks the pads once to classify each pin, and last records where the transceiver blocks
 * stand and which edges the part has. HOST_PINS keeps the pins in one vector, and its two indexes
 * hold positions in that vector. The block places are a separate table of texts, filled strip by
 * strip, which no pin refers to.
 */
#include "host/host_pins.h"

#include "platform/dev/dev_device.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform_fixtures/synth/synth_clkusr_pin.h"
#include "platform_fixtures/synth/synth_pads.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <algorithm>

// Both indexes take the position the pin is about to get, so they must be filled before the push,
// which also moves the name away. emplace keeps an existing entry: of two pins with one name or
// one site, the lookups return the one added first. A push may reallocate the vector, so pointers
// from find and at_site hold only until the next add.
void HOST_PINS::add(HOST_PIN pin) {
    m_by_name.emplace(pin.name, m_pins.size());
    if (pin.site != DEV_ILLEGAL_GLOBAL_ID) m_by_site.emplace(pin.site, m_pins.size());
    m_pins.push_back(std::move(pin));
}

const HOST_PIN* HOST_PINS::find(const std::string& name) const {
    const auto found = m_by_name.find(name);
    return found == m_by_name.end() ? nullptr : &m_pins[found->second];
}

namespace {

// A name without the decimal number it ends in, and the number (-1 when there is none).
std::pair<std::string, long> stem_and_number(const std::string& name) {
    // For a name of digits alone or an empty one, find_last_not_of gives npos, and adding 1 wraps
    // to 0, so the stem is empty. "PIN_rx_serial_ch12" gives the stem "PIN_rx_serial_ch" and 12.
    const size_t digits = name.find_last_not_of("0123456789") + 1;
    // More than nine digits count as no number, which keeps std::stol from throwing on a value too
    // large for a long.
    if (digits == name.size() || name.size() - digits > 9) return {name, -1};
    return {name.substr(0, digits), std::stol(name.substr(digits))};
}

// "X0 to X3, X5" for the numbers of one stem.
std::string ranges(const std::string& stem, std::vector<long> numbers) {
    std::sort(numbers.begin(), numbers.end());
    std::string text;
    // i starts a run and j moves to its last consecutive number. For 0, 1, 2, 3, 5 the first run
    // ends at j = 3 and prints as a range; the next starts at 5 and prints alone.
    for (size_t i = 0; i < numbers.size();) {
        size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
        text += (text.empty() ? "" : ", ") + stem + std::to_string(numbers[i]);
        if (j > i) text += " to " + stem + std::to_string(numbers[j]);
        i = j + 1;
    }
    return text;
}

}  // namespace

std::string HOST_PINS::pins_like(const std::string& name) const {
    std::vector<std::string> stems;  // in the order of the pins
    std::map<std::string, std::vector<long>> numbers;
    for (const HOST_PIN& pin : m_pins) {
        const auto [stem, number] = stem_and_number(pin.name);
        // The stem must be tested before its entry is made below. A pin without a number still
        // makes an empty entry, so its stem is listed once and render prints it bare.
        if (numbers.count(stem) == 0) stems.push_back(stem);
        if (number >= 0)
            numbers[stem].push_back(number);
        else
            numbers[stem];
    }
    const auto render = [&](const std::string& stem) {
        return numbers[stem].empty() ? stem : ranges(stem, numbers[stem]);
    };
    const std::string own = stem_and_number(name).first;
    // count comes first because operator[] would add an entry for a stem that no pin has.
    if (numbers.count(own) != 0 && !numbers[own].empty()) return "its " + own + " pins are " + render(own);
    std::string text = "its pins are ";
    for (size_t i = 0; i < stems.size(); ++i) text += (i == 0 ? "" : ", ") + render(stems[i]);
    return text;
}

const HOST_PIN* HOST_PINS::at_site(DEV_GLOBAL_ID gid) const {
    const auto found = m_by_site.find(gid);
    return found == m_by_site.end() ? nullptr : &m_pins[found->second];
}

std::string HOST_PINS::place_of_block(DEV_GLOBAL_ID gid) const {
    const auto found = m_block_places.find(gid);
    return found == m_block_places.end() ? std::string() : found->second;
}

namespace {

// The places of the part's transceiver blocks, its channels numbered across the strips as its pins are.
void add_block_places(const SYNTH_XCVR_DEVICE& part, HOST_PINS& pins) {
    const auto channels = [](size_t first, size_t last) {
        return first == last ? "channel " + std::to_string(first)
                             : "channels " + std::to_string(first) + " to " + std::to_string(last);
    };
    const auto place = [&pins](DEV_GLOBAL_ID gid, const std::string& where) {
        if (gid != DEV_ILLEGAL_GLOBAL_ID) pins.set_place_of_block(gid, where);
    };
    // Runs on across strips: with six channels in the first strip, the second strip's channel 0 is
    // called channel 6.
    size_t first = 0;  // the strip's first channel
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        const size_t count = strip.channels.size();
        for (size_t c = 0; c < count; ++c) {
            const SYNTH_XCVR_CHANNEL& channel = strip.channels[c];
            for (DEV_GLOBAL_ID block : {channel.tx_buf, channel.rx_buf, channel.cdr_pll, channel.tx_cgb,
                                        channel.pld_adapt_tx, channel.pld_adapt_rx})
                place(block, channels(first + c, first + c));
        }
        // A group's blocks serve its three channels; the blocks beside group g >= 1 their bank's.
        const auto group = [&](size_t g) { return channels(first + 3 * g, first + std::min(3 * g + 2, count - 1)); };
        // A ZE PLL stands in a quad and serves quads (synth_ze_pll_paths.h): its place is its quad's channels.
        const bool ze = std::string(part.table.tag) == "ZE";
        // The PLL's row above the strip's y0 is its quad number. With four channels to a tile,
        // eight in the strip and first at 0, quad 1 gives channels 4 to 7.
        const auto quad_of_pll = [&](DEV_GLOBAL_ID pll) {
            const size_t per_quad = static_cast<size_t>(part.table.channels_per_tile);
            const size_t quad = static_cast<size_t>(part.device.place_info().get_place_block(pll)->get_y() - strip.y0);
            return "in the quad of " +
                   channels(first + quad * per_quad, first + std::min(quad * per_quad + per_quad, count) - 1);
        };
        for (size_t g = 0; g < strip.lc_plls.size(); ++g)
            place(strip.lc_plls[g], ze ? quad_of_pll(strip.lc_plls[g]) : group(g));
        for (size_t g = 0; g < strip.fplls.size(); ++g) place(strip.fplls[g], group(g));
        for (size_t g = 0; g < strip.master_cgbs.size(); ++g) place(strip.master_cgbs[g], group(g));
        // Entry k belongs to group k + 1, since these blocks start beside the second group; the
        // strip's own divider and ksmm are placed with the whole strip below.
        for (size_t k = 0; k < strip.group_blocks.size(); ++k) {
            place(strip.group_blocks[k].refclk_divider, "beside " + group(k + 1));
            place(strip.group_blocks[k].ksmm, "beside " + group(k + 1));
        }
        const std::string whole = "strip " + std::to_string(strip.index);
        for (DEV_GLOBAL_ID block : {strip.refclk_divider, strip.hard_ip, strip.ksmm, strip.pma_aux, strip.pm_uc})
            place(block, whole);
        first += count;
    }
}

}  // namespace

HOST_PINS host_pins_of(SYNTH_XCVR_DEVICE& part) {
    using namespace synth;
    // The blocks behind the serial pads, by the pad's block.
    std::map<DEV_GLOBAL_ID, std::pair<DEV_GLOBAL_ID, DEV_ELEMENT_ENUM>> behind_pad;
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        for (const SYNTH_XCVR_CHANNEL& channel : strip.channels) {
            behind_pad[channel.rx_pad] = {channel.rx_buf, part.table.rx_buf};
            behind_pad[channel.tx_pad] = {channel.tx_buf, part.table.tx_buf};
        }
    }
    // The dividers behind the reference-clock pads, in the order of the pads: each strip's first, then
    // the further ones strip by strip (synth_xcvr_pads.h).
    std::vector<DEV_GLOBAL_ID> refclk_dividers;
    // Two loops, not one, give the pads' order: with two strips of two group blocks each,
    // positions 0 and 1 are the strips' own dividers, 2 and 3 the first strip's further ones, 4
    // and 5 the second's.
    for (const SYNTH_XCVR_STRIP& strip : part.strips) refclk_dividers.push_back(strip.refclk_divider);
    for (const SYNTH_XCVR_STRIP& strip : part.strips)
        for (const SYNTH_XCVR_GROUP_BLOCKS& blocks : strip.group_blocks)
            refclk_dividers.push_back(blocks.refclk_divider);
    // A ZE strip's HVIO pin reaches the strip's divider as its reference-clock pin does.
    std::map<DEV_GLOBAL_ID, DEV_GLOBAL_ID> divider_of_hvio_pad;
    for (const SYNTH_XCVR_STRIP& strip : part.strips)
        if (strip.hvio_pad != DEV_ILLEGAL_GLOBAL_ID) divider_of_hvio_pad[strip.hvio_pad] = strip.refclk_divider;
    size_t refclk_pin = 0;
    HOST_PINS pins;
    const DEV_PAD_INFO* pads = part.device.device().get_pad_info();
    // A device without pad information yields no pins, but the block places and edges are still
    // set.
    for (int i = 0; pads != nullptr && i < pads->get_number_of_pads(); ++i) {
        const DEV_PAD* pad = pads->get_pad(i);
        HOST_PIN pin;
        pin.name = pad->get_string_data(PAD_STRING_PIN_NAME);
        pin.pad_block = pad->get_global_id();
        // A ZE part lays out the pads of its reference-clock pins alone.
        const bool ze = part.shape.family == SYNTH_XCVR_FAMILY::ZE;
        const auto hvio = divider_of_hvio_pad.find(pin.pad_block);
        pin.placer_location = pin.pad_block != DEV_ILLEGAL_GLOBAL_ID &&
                              (!ze || pad->get_bool_data(PAD_BOOL_REFCLK) || hvio != divider_of_hvio_pad.end());
        // Tested before the reference-clock flag, so an HVIO pad never advances refclk_pin. It
        // shares its site with the strip's reference-clock pin, and at_site returns whichever was
        // added first. refclk stays false, so HOST_PIN_ASSIGNMENTS::assign refuses a pad that
        // leads to two dividers here.
        if (hvio != divider_of_hvio_pad.end()) {
            pin.role = "an HVIO pin";
            pin.direction = HOST_PIN_DIRECTION::INPUT;
            pin.site = hvio->second;
            pin.site_element = part.table.refclk_divider;
        } else if (pad->get_bool_data(PAD_BOOL_REFCLK)) {
            pin.role = "a reference-clock pin";
            pin.refclk = true;
            pin.direction = HOST_PIN_DIRECTION::INPUT;
            if (refclk_pin < refclk_dividers.size() && part.table.refclk_divider != DEV_ELEMENT_ENUM{}) {
                pin.site = refclk_dividers[refclk_pin];
                pin.site_element = part.table.refclk_divider;
            }
            // Counts the pad even when it got no divider, to keep later pads in step with
            // refclk_dividers.
            ++refclk_pin;
        } else if (pad->get_bool_data(PAD_BOOL_HSSI_INPUT) || pad->get_bool_data(PAD_BOOL_HSSI_OUTPUT)) {
            const bool input = pad->get_bool_data(PAD_BOOL_HSSI_INPUT);
            pin.role = input ? "an RX pin" : "a TX pin";
            pin.direction = input ? HOST_PIN_DIRECTION::INPUT : HOST_PIN_DIRECTION::OUTPUT;
            pin.channel = true;
            const auto behind = behind_pad.find(pad->get_global_id());
            // A serial pad that no channel lists keeps its role and direction but has no site, so
            // an assignment to it fixes no cell.
            if (behind != behind_pad.end()) {
                pin.site = behind->second.first;
                pin.site_element = behind->second.second;
            }
        } else if (pad->get_bool_data(SYNTH_PAD_BOOL_CLKUSR)) {
            // The direction stays ANY, so assign takes a pad of either direction and marks it
            // off_pin when it is neither an input nor an output pin's pad.
            pin.role = "the user clock pin";
            pin.io_pin_pads_only = true;
        } else {
            pin.role = pad->get_bool_data(PAD_BOOL_PCIE) ? "a PCI Express pin" : "a GPIO pin";
        }
        pins.add(std::move(pin));
    }
    add_block_places(part, pins);
    pins.set_edges(host_edges_of(part));
    return pins;
}
