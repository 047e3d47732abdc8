// The RX pin reference feature on a listed ZB part: an RX buffer used only as a reference clock gets a
// CDR PLL (and, with an empty TX side, a TX buffer) solved while pinned and returned unpinned, or is
// linked to the CDR PLL already placed in its channel; a loop-back load placed outside the channel
// stops the phase without leaving an atom outside the design netlist.
#include "family_features/zide_db_fpp_rx_pin_ref.h"

#include "foundation/hssi_module_symbol_table.h"
#include "platform/branel/branel_solver_testing.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"
#include "tests/support/workaround_flow.h"
#include "tests/support/zb_workaround_part.h"

#include <gtest/gtest.h>

#include <string>

namespace zide_db_fpp_rx_pin_ref_test {

namespace {

// Places RX buffers by hand on channels of a part, runs the feature's post-placement phase and
// reads the outcome from the design netlist, the log of pinned solves and the message sink. A test
// first builds the part with its feature, then calls add_reference_pin for a channel, adds
// whatever else the case needs and at last calls post_process_legal_placement. The solve log and
// the sink are reached through static accessors and are not tied to one part, so a test that
// counts their entries clears them shortly before the phase.
constexpr auto CDR_PLL = static_cast<DEV_ELEMENT_ENUM>(3492);
constexpr auto TX_BUF = static_cast<DEV_ELEMENT_ENUM>(3376);
constexpr auto RX_BUF = static_cast<DEV_ELEMENT_ENUM>(3374);
constexpr uint32_t LOOPBACK_OUT = synth_xcvr::OPORT_RX_LOOPBACK;  // 16772
constexpr uint32_t LOOPBACK_IN = synth_xcvr::IPORT_CDR_LOOPBACK;  // 17117

// Turns the raw number of a cluster type into its symbol. The cases use 7 for the cluster that
// holds the RX buffer and 3 for the one inside it that holds a CDR PLL; cells and locations get
// their symbols from the same numbers, so that their types agree.
FPP_SYMBOL cluster(int type) {
    return HSSI_MODULE_SYMBOL_TABLE::instance()->cluster_type_symbol(static_cast<HINF_CLUSTER_TYPE_ENUM>(type));
}

// An RX buffer used only as a reference clock on a channel: its cell in an RX cluster cell placed on
// the channel's RX cluster location, driven from the pin.
CDB_ATOM_NODE* add_reference_pin(ZB_WORKAROUND_PART& p, int channel) {
    // The channel number goes into each name made here, which keeps the atoms and cells apart when
    // a test calls this for two channels of one design.
    const std::string n = std::to_string(channel);
    CDB_ATOM_NODE* rx_buf = p.f.xcvr_design().builder.atom("refclk_rx_buf" + n, RX_BUF).basic_type(170);
    PCC_MODULE& module = p.f.module();
    FPP_CELL* rx_cluster = module.create_cell(cluster(7), "rx_cluster" + n);
    FPP_CELL* buf = module.create_cell(FEATURE_FIXTURE::type_of(RX_BUF), rx_buf);
    rx_cluster->add_child(buf);
    FPP_CELL* pin = module.create_cell(FPP_SYMBOL::use("IO_CLUSTER"), "pin" + n);
    FPP_LINK::create(pin, FPP_SYMBOL::use("O"), rx_cluster, FPP_SYMBOL::use("I"), false);
    // The RX cluster location is reached by climbing from the channel's CDR PLL location to its
    // ancestor of type 7, so the cluster cell lands on the location that also encloses the PLL of
    // that channel.
    rx_cluster->place(p.location(channel, CDR_PLL)->ancestor(cluster(7)));
    buf->place(p.f.device().get_location_by_payload(p.f.part().strips[0].channels[channel].rx_buf));
    return rx_buf;
}

}  // namespace

TEST(ZideDbFppRxPinRef, AReferenceOnlyRxBufferGetsAPllAndATxBufferSolvedPinnedAndReturnedUnpinned) {
    ZB_WORKAROUND_PART p;
    ZIDE_DB_FPP_RX_PIN_REF* feature = p.build(new ZIDE_DB_FPP_RX_PIN_REF());
    ASSERT_TRUE(feature->rarp_enabled());
    CDB_ATOM_NODE* rx_buf = add_reference_pin(p, 4);
    // Without this, solves logged earlier would count towards the two entries expected below.
    BRANEL::clear_solve_log();
    ASSERT_TRUE(feature->post_process_legal_placement());

    const std::vector<CDB_ATOM_NODE*> plls = p.inserted_of(CDR_PLL, "RARP_FITTER_INSERTED_");
    const std::vector<CDB_ATOM_NODE*> tx_bufs = p.inserted_of(TX_BUF, "RARP_FITTER_INSERTED_");
    ASSERT_EQ(plls.size(), 1u);
    ASSERT_EQ(tx_bufs.size(), 1u);
    // The new PLL must hang on the buffer's loop-back path, not just exist: its loop-back input
    // has to be driven by this very RX buffer.
    EXPECT_EQ(driver_of(plls[0], LOOPBACK_IN), rx_buf);
    for (const CDB_ATOM_NODE* atom : {plls[0], tx_bufs[0]}) {
        // After the solve the atoms must be back in the design netlist, and a location index of -1
        // shows that the pin used for solving was taken off again.
        EXPECT_EQ(atom->get_parent_netlist(), PFLOW_ENV::get()->netlist());
        EXPECT_EQ(atom->get_location_index(), -1);
    }
    ASSERT_EQ(BRANEL::solve_log().size(), 2u) << "one solve of the PLLs, one of the TX buffers";
    // The order of the entries matters: the PLL solve comes first, the TX buffer solve second,
    // each with a single pinned atom given as an element type and a location.
    const auto& pll_solve = BRANEL::solve_log()[0].locations;
    const auto& tx_solve = BRANEL::solve_log()[1].locations;
    ASSERT_EQ(pll_solve.size(), 1u);
    ASSERT_EQ(tx_solve.size(), 1u);
    EXPECT_EQ(pll_solve[0].first, 3492);
    // The reference pin sits on channel 4, yet the location expected in the solve is that of
    // channel 0; the same holds for the TX buffer below.
    EXPECT_EQ(pll_solve[0].second, static_cast<int>(p.f.part().strips[0].channels[0].cdr_pll));
    EXPECT_EQ(tx_solve[0].first, 3376);
    EXPECT_EQ(tx_solve[0].second, static_cast<int>(p.f.part().strips[0].channels[0].tx_buf));
}

TEST(ZideDbFppRxPinRef, WithThePowerDownSwitchOnlyAnUnsolvedPllIsInserted) {
    // Set before the part and the feature are built, because rarp_enabled() is already expected to
    // be false right after the build.
    cfg_set_value("hssi_enable_rarp_cdrpll_in_powerdown_mode", "on");
    ZB_WORKAROUND_PART p;
    ZIDE_DB_FPP_RX_PIN_REF* feature = p.build(new ZIDE_DB_FPP_RX_PIN_REF());
    EXPECT_FALSE(feature->rarp_enabled());
    add_reference_pin(p, 4);
    BRANEL::clear_solve_log();
    ASSERT_TRUE(feature->post_process_legal_placement());
    // The shorter name RARP also takes in the longer prefix of the first test, so the empty TX
    // buffer list below covers that prefix too.
    EXPECT_EQ(p.inserted_of(CDR_PLL, "RARP").size(), 1u);
    EXPECT_TRUE(p.inserted_of(TX_BUF, "RARP").empty());
    EXPECT_TRUE(BRANEL::solve_log().empty()) << "no mk2 tile: nothing to solve";
}

TEST(ZideDbFppRxPinRef, APlacedCdrPllOfTheChannelIsFedFromTheLoopBackOnce) {
    // Both runs must end in the same state: one link from the buffer to the PLL, whether the phase
    // makes it or finds it there.
    for (bool already_fed : {false, true}) {
        SCOPED_TRACE(already_fed);
        ZB_WORKAROUND_PART p;
        ZIDE_DB_FPP_RX_PIN_REF* feature = p.build(new ZIDE_DB_FPP_RX_PIN_REF());
        CDB_ATOM_NODE* rx_buf = add_reference_pin(p, 4);
        FPP_LOCATION* rx_location = p.location(4, CDR_PLL)->ancestor(cluster(7));
        FPP_LOCATION* mux_location = p.f.device().create_location(cluster(3), "cdr_pll_mux");
        // Hanging the multiplexer location under the channel's RX cluster location is what makes
        // the PLL placed on it a PLL of channel 4.
        rx_location->add_child(mux_location);
        CDB_ATOM_NODE* pll = p.f.xcvr_design().builder.atom("user_cdr_pll", CDR_PLL);
        if (already_fed) CDB_NETLIST_BUILDER::connect(rx_buf, LOOPBACK_OUT, pll, LOOPBACK_IN);
        FPP_CELL* mux_cell = p.f.module().create_cell(cluster(3), "mux_cell");
        mux_cell->add_child(p.f.module().create_cell(FEATURE_FIXTURE::type_of(CDR_PLL), pll));
        mux_cell->place(mux_location);
        ASSERT_TRUE(feature->post_process_legal_placement());
        EXPECT_EQ(driver_of(pll, LOOPBACK_IN), rx_buf);
        // With already_fed set, a second connection to the same input would show up here as a
        // fanout of 2.
        EXPECT_EQ(rx_buf->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(LOOPBACK_OUT))->fanout().size(), 1u);
        EXPECT_TRUE(p.inserted("RARP").empty());
    }
}

TEST(ZideDbFppRxPinRef, ALoopBackLoadOutsideTheChannelStopsThePhaseLeavingNothingInATemporaryNetlist) {
    // The reason for the stop is given as a debug line alone, so the debug level is raised for the
    // last check to find it.
    msg_set_debug_level(2);
    ZB_WORKAROUND_PART p;
    ZIDE_DB_FPP_RX_PIN_REF* feature = p.build(new ZIDE_DB_FPP_RX_PIN_REF());
    add_reference_pin(p, 3);
    CDB_ATOM_NODE* misfed = add_reference_pin(p, 4);
    CDB_ATOM_NODE* load = p.f.xcvr_design().builder.atom("far_load", CDR_PLL);
    CDB_NETLIST_BUILDER::connect(misfed, LOOPBACK_OUT, load, LOOPBACK_IN);
    // The load stands on channel 5 while its driver is on channel 4, which is what makes the phase
    // fail.
    p.f.module().create_cell(FEATURE_FIXTURE::type_of(CDR_PLL), load)->place(p.location(5, CDR_PLL));
    MSG_SINK::get().clear();
    EXPECT_FALSE(feature->post_process_legal_placement());
    EXPECT_TRUE(MSG_SINK::get().messages().empty()) << "no user message";
    // Channel 3's PLL and TX buffer were inserted before channel 4 failed: back in the design, unpinned.
    std::vector<CDB_ATOM_NODE*> inserted = p.inserted_of(CDR_PLL, "RARP_FITTER_INSERTED_");
    ASSERT_EQ(inserted.size(), 1u);
    // at(0) throws when the list is empty, so a missing TX buffer fails the test instead of
    // reading past the end.
    inserted.push_back(p.inserted_of(TX_BUF, "RARP_FITTER_INSERTED_").at(0));
    for (const CDB_ATOM_NODE* atom : inserted) {
        EXPECT_EQ(atom->get_parent_netlist(), PFLOW_ENV::get()->netlist());
        EXPECT_EQ(atom->get_location_index(), -1);
    }
    EXPECT_EQ(debug_lines_with("lies outside channel").size(), 1u);
}

TEST(ZideDbFppRxPinRef, AFullyUsedRxChannelIsLeftAlone) {
    ZB_WORKAROUND_PART p;
    ZIDE_DB_FPP_RX_PIN_REF* feature = p.build(new ZIDE_DB_FPP_RX_PIN_REF());
    CDB_ATOM_NODE* rx_buf = add_reference_pin(p, 4);
    FPP_CELL* rx_cluster = p.f.design().cell_with_payload(rx_buf->get_id())->parent();
    CDB_ATOM_NODE* adapter = p.f.xcvr_design().builder.atom("user_pld_adapt_rx", p.f.part().table.pld_adapt_rx);
    // The adapter beside the buffer in the same RX cluster is the sole difference from the first
    // test, and it is enough to keep the phase from inserting atoms.
    rx_cluster->add_child(p.f.module().create_cell(FEATURE_FIXTURE::type_of(p.f.part().table.pld_adapt_rx), adapter));
    ASSERT_TRUE(feature->post_process_legal_placement());
    EXPECT_TRUE(p.inserted("RARP").empty());
}

}  // namespace zide_db_fpp_rx_pin_ref_test
