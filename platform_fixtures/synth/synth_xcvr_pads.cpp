#include "platform_fixtures/synth/synth_xcvr_pads.h"

#include "platform/cut/cut_quad_down_testing.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_pad_info_testing.h"
#include "platform/dev/dev_pad_testing.h"
#include "platform/dev/dev_pkg_info.h"
#include "platform/dev/dev_pkg_info_testing.h"
#include "platform_fixtures/synth/synth_pads.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_rails.h"
#include "platform_fixtures/synth/synth_ze_banks.h"
#include "platform_fixtures/synth/synth_ze_clkrx.h"

#include <memory>
#include <string>

const char* synth_xcvr_pad_tile(const SYNTH_XCVR_DEVICE& part) {
    switch (part.shape.family) {
    case SYNTH_XCVR_FAMILY::ZB:
        return "y4430c";
    case SYNTH_XCVR_FAMILY::ZC:
        return "y4420d";
    case SYNTH_XCVR_FAMILY::ZE:
        return "zdq_hssi_top";
    }
    return "NO";
}

void synth_add_xcvr_pads(SYNTH_XCVR_DEVICE& part) {
    using namespace synth;
    register_io_standard_names();
    auto pads = std::make_unique<DEV_PAD_INFO>();
    const std::string tile = synth_xcvr_pad_tile(part);
    const std::initializer_list<DEV_IO_STANDARD_ENUM> serial = {IO_STD_HSSI_DIFF, IO_STD_1_8V_CML, IO_STD_CML};
    cut_ze_clear_bank_pins();
    // Pin names are unique on the part: channels are numbered across the strips.
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        const std::string s = std::to_string(strip.index);
        // Strips 2k and 2k+1 stand on the left and right side of band k.
        const std::string side = strip.index % 2 == 0 ? "L" : "R";
        const std::string bank = "GXB" + side + std::to_string(strip.index / 2);
        // "hssi_<band>_<side>_...": the checker's strip override band + 3 x side names the pad's strip, so
        // a real part has three strips a side at most. The bands of a larger part share their side's three,
        // in order, as a ZB side holds all the strips of its side.
        const int side_bands = strip.index % 2 == 0 ? (part.shape.strips + 1) / 2 : part.shape.strips / 2;
        const int band = side_bands <= 3 ? strip.index / 2 : strip.index / 2 * 3 / side_bands;
        const std::string location = "hssi_" + std::to_string(band) + "_" + std::to_string(strip.index % 2);
        // A ZC pin names the I/O bank its strip powers from, which the ZD pin-voltage rule reads of a pin
        // kept toggling.
        const auto name_bank = [&](DEV_PAD& pad) {
            if (part.shape.family == SYNTH_XCVR_FAMILY::ZC)
                dev_pad_set_string_data(pad, PAD_STRING_IO_BANK, synth_xcvr_io_bank_name(strip.index));
        };
        for (size_t c = 0; c < strip.channels.size(); ++c) {
            // Pin names number the channels across the strips, pad texts within the strip.
            const std::string n = std::to_string(static_cast<size_t>(strip.index) * strip.channels.size() + c);
            const std::string ch = std::to_string(c);
            DEV_PAD& rx = add_hssi_pad(*pads, PAD_KIND::RX, tile, "rx_serial_ch" + n, serial, strip.channels[c].rx_pad);
            dev_pad_set_string_data(rx, PAD_STRING_PAD_TEXT, bank + "_RX_CH" + ch + "p");
            dev_pad_set_string_data(rx, PAD_STRING_HSSI_LOCATION, location + "_" + ch);
            DEV_PAD& tx = add_hssi_pad(*pads, PAD_KIND::TX, tile, "tx_serial_ch" + n, serial, strip.channels[c].tx_pad);
            dev_pad_set_string_data(tx, PAD_STRING_PAD_TEXT, bank + "_TX_CH" + ch + "p");
            dev_pad_set_string_data(tx, PAD_STRING_HSSI_LOCATION, location + "_" + ch);
            name_bank(rx);
            name_bank(tx);
        }
        DEV_PAD& refclk = add_hssi_pad(*pads, PAD_KIND::REFCLK, tile, "refclk_inp_" + s,
                                       {IO_STD_HCSL, IO_STD_LVPECL, IO_STD_1_8V_LVCMOS}, strip.refclk_pad);
        dev_pad_set_string_data(refclk, PAD_STRING_PAD_TEXT, "REFCLK" + s + side);
        name_bank(refclk);
        // A ZE pin's transceiver location names its quad and shoreline, which the receive-clock distance rule
        // reads.
        if (part.shape.family == SYNTH_XCVR_FAMILY::ZE)
            dev_pad_set_string_data(refclk, PAD_STRING_HSSI_LOCATION, synth_ze_refclk_pad_location(strip));
        // On ZB and ZC the reset pad is the pad of the hard IP's reset pin.
        DEV_PAD& perst =
            add_hssi_pad(*pads, PAD_KIND::PCIE, tile, "perst_n_" + s, {IO_STD_LVTTL_3_0, IO_STD_1_8V_LVCMOS},
                         part.shape.family != SYNTH_XCVR_FAMILY::ZE ? strip.perst_pad : DEV_ILLEGAL_GLOBAL_ID);
        dev_pad_set_string_data(perst, PAD_STRING_PAD_TEXT, "PERST" + s + side);
        if (part.shape.family != SYNTH_XCVR_FAMILY::ZB) {
            DEV_PAD& gpio = add_hssi_pad(*pads, PAD_KIND::GPIO, tile, "gpio_" + s, {IO_STD_1_8V_LVCMOS});
            dev_pad_set_string_data(gpio, PAD_STRING_PAD_TEXT, "GPIO" + s + side);
        }
    }
    // The further reference-clock pads of each strip, after all others: "refclk_inp_<s>_<g>" beside PLL
    // group g of strip s.
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        const std::string s = std::to_string(strip.index);
        const std::string side = strip.index % 2 == 0 ? "L" : "R";
        for (size_t k = 0; k < strip.group_blocks.size(); ++k) {
            const std::string g = std::to_string(k + 1);
            DEV_PAD& refclk =
                add_hssi_pad(*pads, PAD_KIND::REFCLK, tile, "refclk_inp_" + s + "_" + g,
                             {IO_STD_HCSL, IO_STD_LVPECL, IO_STD_1_8V_LVCMOS}, strip.group_blocks[k].refclk_pad);
            dev_pad_set_string_data(refclk, PAD_STRING_PAD_TEXT, "REFCLK" + s + side + g);
        }
    }
    // A ZE strip's pin of a high-voltage (HVIO) bank, after all others: a general-purpose pin of the core's
    // I/O, no transceiver pin, though its input buffer reaches the strip's reference-clock divider.
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        if (strip.hvio_pad == DEV_ILLEGAL_GLOBAL_ID) continue;
        const std::string s = std::to_string(strip.index);
        DEV_PAD& hvio = dev_pad_info_add_pad(*pads, strip.hvio_pad);
        dev_pad_set_bool_data(hvio, PAD_BOOL_BONDED, true);
        dev_pad_set_string_data(hvio, PAD_STRING_PIN_NAME, "PIN_hvio_" + s);
        dev_pad_set_string_data(hvio, PAD_STRING_FUNCTION, "hvio_" + s);
        dev_pad_set_string_data(hvio, PAD_STRING_PAD_TEXT, "HVIO" + s + (strip.index % 2 == 0 ? "L" : "R"));
        dev_pad_set_int_data(hvio, PAD_INT_BLOCK_GID, static_cast<int>(strip.hvio_pad));
        for (DEV_IO_STANDARD_ENUM standard : {IO_STD_1_8V_LVCMOS, IO_STD_LVTTL_3_0})
            dev_pad_add_io_standard(hvio, standard);
    }
    dev_device_set_pad_info(part.device.device(), std::move(pads));
    if (part.shape.family == SYNTH_XCVR_FAMILY::ZE) synth_add_ze_banks(part);
}

void synth_add_xcvr_gt_pins(SYNTH_XCVR_DEVICE& part) {
    using namespace synth;
    // Package pin data the GT rule reads: bool 46 marks a GT-capable pin; string 11 must have three
    // characters at least.
    constexpr int PIN_STRING_NAME = 0;
    constexpr int PIN_STRING_GT_TEXT = 11;
    DEV_DEVICE& device = part.device.device();
    if (dev_device_pkg_info(device) == nullptr) dev_device_set_pkg_info(device, std::make_unique<DEV_PKG_INFO>());
    DEV_PKG_INFO& pkg = *dev_device_pkg_info(device);
    const DEV_PAD_INFO* pads = device.get_pad_info();
    if (pads == nullptr) return;
    for (int id = 0; id < pads->get_number_of_pads(); ++id) {
        const DEV_PAD* pad = pads->get_pad(id);
        const std::string& name = pad->get_string_data(PAD_STRING_PIN_NAME);
        if (name.find("rx_serial_ch") == std::string::npos && name.find("tx_serial_ch") == std::string::npos) continue;
        const int pin = dev_pkg_info_add_pin(pkg, name);
        dev_pkg_info_set_pin_string_data(pkg, pin, PIN_STRING_NAME, name);
        // GT channels stand on one side of a real part, here the left one (the even strips, "GXBL..."):
        // a GT channel on a pin of the other side, or clocked from a reference clock there, is illegal.
        const bool gt_side = pad->get_string_data(PAD_STRING_PAD_TEXT).rfind("GXBL", 0) == 0;
        dev_pkg_info_set_pin_bool_data(pkg, pin, PIN_BOOL_GT_CAPABLE, gt_side);
        dev_pkg_info_set_pin_string_data(pkg, pin, PIN_STRING_GT_TEXT, pad->get_string_data(PAD_STRING_PAD_TEXT));
        dev_pkg_info_add_pin_pad_id(pkg, pin, id);
    }
}
