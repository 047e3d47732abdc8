// The ZE bond-group rule in a whole run: which quad of a bond group split over two quads takes the
// non-delayed PLL path shows only in the plug-in's traces, so the corpus line's run is made again here with
// them on.
#include "tests/host/host_process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const NON_DELAYED = "Debug (HSSI): Adding port restriction NON_DELAYED_PLL_PATH for atoms placed at: ";

TEST(HostZeBondGroups, NearerQuadOfASplitGroupTakesTheNonDelayedPath) {
    HOST_SCRATCH scratch;
    // The rule reads its trace switch when the library loads, before the command line's switches apply.
    const HOST_OUTPUT output = run_host(
        {"--examples-dir", (host_source_dir() / "corpus").string(), "--example", "ze_bond_groups"}, scratch.dir(),
        {{"GXLINK_DEBUG_LEVEL", "2"}, {"GXLINK_INI", scratch.write("debug.ini", "hssi_debug_msg=on\n")}});
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    EXPECT_TRUE(has_line(output.out, "Debug (HSSI): Adding port restriction NON_DELAYED_PLL_PATH for atoms placed at: "
                                     "shoreline 0, quad 2, channel 0"))
        << output.out;
    // The group of six stands in quads 2 and 3 of its PLL's quad 0: quad 2 is the nearer.
    for (int channel = 1; channel < 4; ++channel) {
        const std::string line = NON_DELAYED + std::string("shoreline 0, quad 2, channel ") + std::to_string(channel);
        EXPECT_TRUE(has_line(output.out, line)) << line << "\n" << output.out;
    }
    // The group of eight includes the PLL's own quad, and the farther quad of the six keeps the delayed path.
    for (const char* quad : {"quad 0,", "quad 1,", "quad 3,"})
        EXPECT_EQ(output.out.find(NON_DELAYED + std::string("shoreline 0, ") + quad), std::string::npos) << quad;
}

}  // namespace
