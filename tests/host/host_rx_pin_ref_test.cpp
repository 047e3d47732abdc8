// An RX pin whose channel uses only its RX buffer is a reference: the I/O module's link from the pin reaches
// the channel's RX cluster cell, where the ZB RX pin reference follows it, and after placement the feature
// puts a CDR PLL behind the buffer (and a TX buffer into the channel's empty TX side). A buffer that already
// drives its own channel's CDR PLL is left as it is.
#include "tests/host/host_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

HOST_OUTPUT run_rx_pin_ref(const std::vector<std::string>& more_args) {
    HOST_SCRATCH scratch;
    std::vector<std::string> args = {"--examples-dir", (host_source_dir() / "corpus").string(), "--example",
                                     "zb_rx_pin_ref"};
    args.insert(args.end(), more_args.begin(), more_args.end());
    return run_host_in_child(args, scratch.dir());
}

TEST(HostRxPinReference, AReferencePinsBufferGetsACdrPllAndItsEmptyTxSideATxBuffer) {
    const HOST_OUTPUT output = run_rx_pin_ref({});
    ASSERT_EQ(output.exit_code, 0) << output.out << output.err;
    EXPECT_TRUE(has_line(output.out,
                         "Info: work-around atom RARP_FITTER_INSERTED_PMA_CDR_PLL0 (HSSI_PMA_CDR_PLL); 16043 = 3, "
                         "16052 = 3; DB_IPORT_REFCLK from RARP_FITTER_INSERTED_PMA_CDR_REFCLK_SELECT_MUX0."
                         "REFCLK_SELECT_MUX_OUT; CDR_LOOPBACK from rx_buf0.RX_LOOPBACK"))
        << output.out;
    EXPECT_TRUE(has_line(output.out, "Info: work-around atom RARP_FITTER_INSERTED_PMA_TX_BUF0 (HSSI_PMA_TX_BUF); "
                                     "TX_DATA_IN from RARP_FITTER_INSERTED_PMA_CDR_PLL0.RX_REVERSE_LOOPBACK"))
        << output.out;
}

TEST(HostRxPinReference, ABufferThatDrivesItsOwnChannelsCdrPllIsLeftAlone) {
    const HOST_OUTPUT output =
        run_rx_pin_ref({"--design", (host_source_dir() / "corpus/zb_rx_pin_ref/cdr_fed.json").string()});
    ASSERT_EQ(output.exit_code, 0) << output.out << output.err;
    EXPECT_EQ(output.out.find("RARP_FITTER_INSERTED"), std::string::npos) << output.out;
}

}  // namespace
