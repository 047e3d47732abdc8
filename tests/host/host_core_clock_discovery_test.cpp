// The host's share of the core-clock module's promotion pass: it asks the plug-in's discovery callbacks about
// the outputs they were registered for, and names what they return.
#include "tests/host/host_process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

HOST_OUTPUT run_core_clock_buffer(const HOST_SCRATCH& scratch, const std::string& design) {
    const std::string folder = (host_source_dir() / "corpus").string();
    return run_host_in_child({"--examples-dir", folder, "--example", "zc_core_clock_buffer", "--design",
                              folder + "/zc_core_clock_buffer/" + design},
                             scratch.dir());
}

TEST(HostCoreClockDiscovery, NamesTheAdaptersACallbackReturnsAndNothingElse) {
    HOST_SCRATCH scratch;
    // The first receiver's DCM clock also clocks the second receiver's adapter, of an "mk2" revision.
    const HOST_OUTPUT shared = run_core_clock_buffer(scratch, "dcm_shared.json");
    EXPECT_EQ(shared.exit_code, 0) << shared.out << shared.err;
    EXPECT_TRUE(has_line(shared.out, "Info: core clock: pld_rx0.O_PLD_PCS_RX_CLK_OUT1_DCM (HSSI) clocks pld_rx1, "
                                     "whose core clock the module promotes itself"))
        << shared.out;
    // Without that adapter the callback returns nothing for the same output.
    const HOST_OUTPUT alone = run_core_clock_buffer(scratch, "design.json");
    EXPECT_EQ(alone.exit_code, 0) << alone.out << alone.err;
    EXPECT_EQ(alone.out.find("core clock:"), std::string::npos) << alone.out;
}

}  // namespace
