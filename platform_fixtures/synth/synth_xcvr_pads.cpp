#include "platform_fixtures/synth/synth_xcvr_pads.h"

#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_pad_info.h"
#include "platform_fixtures/synth/synth_pads.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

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
    for (const SYNTH_XCVR_STRIP& strip : part.strips) {
        for (size_t c = 0; c < strip.channels.size(); ++c) {
            const std::string ch = std::to_string(c);
            add_hssi_pad(*pads, PAD_KIND::RX, tile, "rx_serial_ch" + ch, serial, strip.channels[c].rx_pad);
            add_hssi_pad(*pads, PAD_KIND::TX, tile, "tx_serial_ch" + ch, serial, strip.channels[c].tx_pad);
        }
        add_hssi_pad(*pads, PAD_KIND::REFCLK, tile, "refclk_inp_" + std::to_string(strip.index),
                     {IO_STD_HCSL, IO_STD_LVPECL, IO_STD_1_8V_LVCMOS});
        if (part.shape.family != SYNTH_XCVR_FAMILY::ZB) {
            add_hssi_pad(*pads, PAD_KIND::PCIE, tile, "perst_n", {IO_STD_LVTTL_3_0, IO_STD_1_8V_LVCMOS});
            add_hssi_pad(*pads, PAD_KIND::GPIO, tile, "gpio_0", {IO_STD_1_8V_LVCMOS});
        }
    }
    dev_device_set_pad_info(part.device.device(), std::move(pads));
}
