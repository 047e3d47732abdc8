// An RS-FEC group whose reference clock ties it to a strip of other channels: the fixed placements offer its
// block that strip's channel 36, a location of another type than the block, and the floorplan stops on that
// broken assumption. Its report reads the same as every other report of that assumption.
#include "tests/host/host_process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HostFloorplanBlockSites, AnRsFecGroupOfferedAChannelLocationStopsOnTheBlockType) {
    HOST_SCRATCH scratch;
    // The reference clock on the first strip's pin files the M3 channel's group with that strip, whose
    // channel 36 exists on a part of 42 channels.
    scratch.write("settings.vsf", "set_location_assignment PIN_refclk_inp_0 -to refclk_pad\n"
                                  "set_instance_assignment -name IO_STANDARD \"HIGH SPEED DIFFERENTIAL I/O\" -to "
                                  "refclk_pad\n");
    const HOST_OUTPUT output =
        run_host_in_child({"--examples-dir", (host_source_dir() / "corpus").string(), "--example", "zc_m3_rsfec",
                           "--settings", "settings.vsf", "--channels", "42"},
                          scratch.dir());
    EXPECT_EQ(output.exit_code, 3) << output.out << output.err;
    EXPECT_NE(output.err.find("Internal Error: Sub-system: HSSI"), std::string::npos) << output.err;
    EXPECT_TRUE(has_line(output.err, "cluster->type() == loc->type()")) << output.err;
}

}  // namespace
