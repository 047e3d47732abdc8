// A part beyond the device database's 156 tile regions runs like any other: 8 strips of 117 channels
// make 160 ZB tiles, two neighbouring tiles of a strip share a region (named after the first), and the
// strips' auxiliary blocks find the rails they require. (The corners of the limits themselves, every
// family's, are generated and checked whole by tests/platform; a host run of a 32-strip part takes
// tens of seconds under the sanitizers.)
#include "tests/host/host_process.h"

#include <gtest/gtest.h>

namespace {

TEST(HostPartLimits, AZbPartOfMoreTilesThanRegionsPowersTheChannelsOfItsLastTile) {
    // The example's two duplex channels in the last tile of the last strip (channels 114 to 116 of
    // strip 7, the right side's tile y4430c_R79, whose region it shares with y4430c_R78).
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output =
        run_example_with_more_settings("zb",
                                       "set_location_assignment PIN_rx_serial_ch934 -to rx_pad0\n"
                                       "set_location_assignment PIN_tx_serial_ch934 -to tx_pad0\n"
                                       "set_location_assignment PIN_rx_serial_ch935 -to rx_pad1\n"
                                       "set_location_assignment PIN_tx_serial_ch935 -to tx_pad1\n",
                                       scratch, {"--strips", "8", "--channels", "117"});
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    // The master CGB stands by the channels in the strip's last bank: no span warning.
    EXPECT_NE(output.out.find("\nMessages: 0 errors, 0 warnings,"), std::string::npos) << output.out;
    for (const char* line :
         {"Info: pad rx_pad1 on pin rx_serial_ch935 (location assignment, cell rx_buf1)",
          "  y4430c_R78       VCCT_GXB   1030 mV", "  y4430c_R78       VCCR_GXB   1030 mV",
          "  y4430c_R78       VCCH_GXB   1800 mV", "  XCVR_STRIP_R     VCCEHT     1200 mV", "Result: PASSED"})
        EXPECT_TRUE(has_line(output.out, line)) << line << "\n" << output.out;
}

}  // namespace
