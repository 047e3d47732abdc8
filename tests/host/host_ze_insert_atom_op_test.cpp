// The ZE inserted-atom rule in a whole run: where the inserted PLD interfaces stand shows only in the
// plug-in's traces, so the corpus's mixed-FEC run is made again here, on a quad of four channels, with them on.
#include "tests/host/host_process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HostZeInsertAtomOp, EveryChannelWithoutFecGetsAPldInterfaceOnTheFirstOnesResetClock) {
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_host({"--examples-dir", (host_source_dir() / "corpus").string(), "--example",
                                         "ze_insert_atom_op_mixed", "--channels", "4", "--ini", "hssi_debug_msg=on"},
                                        scratch.dir(), {{"GXLINK_DEBUG_LEVEL", "2"}});
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    // Channel 0 uses its FEC block beside its own PLD interface, at z 1 of the interfaces' grid; the
    // channels after it get theirs at z 2, 3 and 4.
    for (int z = 2; z <= 4; ++z) {
        const std::string line = "Debug (HSSI): Adding a dummy ZE_HSSI_PLD_CHNL_DP atom and place it onto shoreline: "
                                 "0, quad: 0, channel: " +
                                 std::to_string(z) + " (starting from 0)";
        EXPECT_TRUE(has_line(output.out, line)) << line << "\n" << output.out;
    }
    EXPECT_EQ(output.out.find("onto shoreline: 0, quad: 0, channel: 1 "), std::string::npos) << output.out;
    EXPECT_NE(output.out.find("Info:   inserted 3 atoms: pld_tx0_DUMMY_PLDIF_TO_RELEASE_FEC_RESET "), std::string::npos)
        << output.out;
    EXPECT_NE(output.out.find("pld_tx0_DUMMY_PLDIF_TO_RELEASE_FEC_RESET_2.DB_IPORT_HIO_PLD_RESET_CLK_ROW from "
                              "reset_clk.CORE_OUT"),
              std::string::npos)
        << output.out;
}

}  // namespace
