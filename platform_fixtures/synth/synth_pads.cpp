/*
 * Fills a pad table with transceiver pads and registers display names for their I/O standards.
 * add_hssi_tile_pads decides names, standards and gids and leaves each pad to add_hssi_pad, which
 * turns the kind into booleans and writes the common data. Neither of them registers the standard
 * names, so a caller that needs the strings has to call register_io_standard_names itself.
 */
#include "platform_fixtures/synth/synth_pads.h"

#include "platform/dev/dev_pad_info_testing.h"
#include "platform/dev/dev_pad_testing.h"
#include "platform/dev/dstr.h"
#include "platform/dev/dstr_testing.h"

namespace synth {

void register_io_standard_names() {
    dstr_set_user_string(IO_STD_HSSI_DIFF, "HIGH SPEED DIFFERENTIAL I/O");
    dstr_set_user_string(IO_STD_CML, "CURRENT MODE LOGIC (CML)");
    dstr_set_user_string(IO_STD_1_8V_CML, "1.8-V CML");
    dstr_set_user_string(IO_STD_HCSL, "HCSL");
    dstr_set_user_string(IO_STD_LVPECL, "LVPECL");
    dstr_set_user_string(IO_STD_1_8V_LVCMOS, "1_8V LVCMOS");
    dstr_set_user_string(IO_STD_LVTTL_3_0, "3.0-V LVTTL");
}

DEV_PAD& add_hssi_pad(DEV_PAD_INFO& pads, PAD_KIND kind, const std::string& tile, const std::string& function_name,
                      std::initializer_list<DEV_IO_STANDARD_ENUM> standards, DEV_GLOBAL_ID gid) {
    DEV_PAD& pad = dev_pad_info_add_pad(pads, gid);
    switch (kind) {
    case PAD_KIND::RX:
        dev_pad_set_bool_data(pad, PAD_BOOL_HSSI_INPUT, true);
        // RX and REFCLK both set the input boolean; the reference-clock boolean tells them apart,
        // and is written here even though it is false.
        dev_pad_set_bool_data(pad, PAD_BOOL_REFCLK, false);
        break;
    case PAD_KIND::TX:
        dev_pad_set_bool_data(pad, PAD_BOOL_HSSI_OUTPUT, true);
        break;
    case PAD_KIND::REFCLK:
        dev_pad_set_bool_data(pad, PAD_BOOL_HSSI_INPUT, true);
        dev_pad_set_bool_data(pad, PAD_BOOL_REFCLK, true);
        break;
    case PAD_KIND::REFCLK_CDR_BIDIR:
        // Unlike a plain REFCLK pad, this kind is marked as an output, not an input.
        dev_pad_set_bool_data(pad, PAD_BOOL_HSSI_OUTPUT, true);
        dev_pad_set_bool_data(pad, PAD_BOOL_REFCLK, true);
        dev_pad_set_bool_data(pad, PAD_BOOL_CDR_REFCLK_BIDIR, true);
        break;
    case PAD_KIND::PCIE:
        dev_pad_set_bool_data(pad, PAD_BOOL_PCIE, true);
        break;
    case PAD_KIND::GPIO:
        dev_pad_set_bool_data(pad, PAD_BOOL_HSSI_GPIO, true);
        break;
    }
    dev_pad_set_bool_data(pad, PAD_BOOL_BONDED, true);
    dev_pad_set_string_data(pad, PAD_STRING_PIN_NAME, "PIN_" + function_name);
    // The suffix is the pad's own id, so a pad with id 7 gets "hssi_0_0_7".
    dev_pad_set_string_data(pad, PAD_STRING_HSSI_LOCATION, "hssi_0_0_" + std::to_string(pad.get_pad_id()));
    if (!tile.empty()) dev_pad_set_string_data(pad, PAD_STRING_TILE, tile);
    dev_pad_set_string_data(pad, PAD_STRING_FUNCTION, function_name);
    // Without a gid the datum stays unwritten, so the illegal id is never stored as a block
    // number.
    if (gid != DEV_ILLEGAL_GLOBAL_ID) dev_pad_set_int_data(pad, PAD_INT_BLOCK_GID, static_cast<int>(gid));
    for (DEV_IO_STANDARD_ENUM standard : standards) dev_pad_add_io_standard(pad, standard);
    return pad;
}

void add_hssi_tile_pads(DEV_PAD_INFO& pads, const std::string& tile, int channel_count, int refclk_count,
                        bool with_pcie_and_gpio, const std::vector<DEV_GLOBAL_ID>& gids) {
    size_t next_gid = 0;
    // Each pad takes one gid, so the order of the calls below fixes the pairing. With two channels
    // and three gids, channel 0 RX, channel 0 TX and channel 1 RX get one; later pads get the
    // illegal id. Surplus gids are ignored.
    auto take_gid = [&] { return next_gid < gids.size() ? gids[next_gid++] : DEV_ILLEGAL_GLOBAL_ID; };
    for (int c = 0; c < channel_count; ++c) {
        const std::string ch = std::to_string(c);
        add_hssi_pad(pads, PAD_KIND::RX, tile, "rx_serial_ch" + ch, {IO_STD_HSSI_DIFF, IO_STD_1_8V_CML, IO_STD_CML},
                     take_gid());
        add_hssi_pad(pads, PAD_KIND::TX, tile, "tx_serial_ch" + ch, {IO_STD_HSSI_DIFF, IO_STD_1_8V_CML, IO_STD_CML},
                     take_gid());
    }
    for (int k = 0; k < refclk_count; ++k) {
        add_hssi_pad(pads, PAD_KIND::REFCLK, tile, "refclk_inp_" + std::to_string(k),
                     {IO_STD_HCSL, IO_STD_LVPECL, IO_STD_1_8V_LVCMOS}, take_gid());
    }
    if (with_pcie_and_gpio) {
        add_hssi_pad(pads, PAD_KIND::PCIE, tile, "perst_n", {IO_STD_LVTTL_3_0, IO_STD_1_8V_LVCMOS}, take_gid());
        add_hssi_pad(pads, PAD_KIND::GPIO, tile, "gpio_0", {IO_STD_1_8V_LVCMOS}, take_gid());
    }
}

}  // namespace synth
