// The BTI mitigation feature: what its set-up makes of the project's requests and the device, and the
// unused-channel work-around on a generated ZB part whose channels the test places by hand: which
// channel locations count as unused, what is inserted for them, and what is posted once per process.
#include "family_features/zide_db_fpp_bti_mitigation.h"

#include "platform/branel/branel_solver_testing.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_bti_testing.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform/dev/dev_power_supply_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_location_constraints.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_pads.h"
#include "tests/support/clkusr_design.h"
#include "tests/support/feature_fixture.h"
#include "tests/support/workaround_flow.h"
#include "tests/support/zb_workaround_part.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace zide_db_fpp_bti_mitigation_test {

namespace {

constexpr auto CDR_PLL = static_cast<DEV_ELEMENT_ENUM>(3492);
constexpr auto TX_BUF = static_cast<DEV_ELEMENT_ENUM>(3376);
// Read back through enum_param: the tests expect MODE 1 with REFCLK 3 for a PLL that serves RX and
// TX, and 0 with 0 for one left unmoded.
constexpr CGA_PARAM_ID MODE = 16043;
constexpr CGA_PARAM_ID REFCLK = 16052;
constexpr auto SUPPLY = static_cast<DEV_POWER_SUPPLY_ENUM>(34);
constexpr auto LEFT = static_cast<DEV_POWER_REGION_ENUM>(17);
constexpr auto RIGHT = static_cast<DEV_POWER_REGION_ENUM>(18);

ACF_VARIABLE_TYPE_ENUM var(int n) { return static_cast<ACF_VARIABLE_TYPE_ENUM>(n); }

// Adds the boolean assignment to the current ACF_MANAGER, which outlives a single loop pass, so a
// test that loops over rows must clear the manager between them. Call it before the feature is
// constructed, because the set-up reads the per-pin requests there.
void request_on_pin(const std::string& pin, int variable) {
    acf_manager_add_instance_assignment(ACF_MANAGER::get(), hdb_instance_name_add_path(pin), var(variable),
                                        hdb_option_make_bool(true, "on"));
}

// Gives the ids in posting order and leaves out sub-messages, so comparing the whole list also
// catches an unexpected extra message.
std::vector<unsigned> posted_ids() {
    std::vector<unsigned> ids;
    for (const MSG_RECORD& m : MSG_SINK::get().messages()) ids.push_back(m.id);
    return ids;
}

// Returns the first record with this id, or null when none was posted. The pointer is meant to be
// read before the sink is cleared again.
const MSG_RECORD* posted(unsigned id) {
    for (const MSG_RECORD& m : MSG_SINK::get().messages())
        if (m.id == id) return &m;
    return nullptr;
}

// Tells a message posted once from one repeated by a second run, which posted() cannot do because
// it stops at the first match.
size_t count_posted(unsigned id) {
    const std::vector<unsigned> ids = posted_ids();
    return static_cast<size_t>(std::count(ids.begin(), ids.end(), id));
}

int enum_param(const CDB_ATOM_NODE* atom, CGA_PARAM_ID id) {
    // The start value -1 matches none of the expected settings (0, 1 and 3), so a read that stores
    // nothing cannot pass as a real value.
    int value = -1;
    cga_current_interface()->get_enum_data(atom, id, &value);
    return value;
}

}  // namespace

// --- set-up --------------------------------------------------------------------------------------

TEST(ZideDbFppBtiMitigation, SetUpWarnsOnlyForARequestTheDeviceCannotServe) {
    // The order matters: the three ZB devices come first, because the loop picks the family by
    // comparing with ZB_LISTED.
    enum class DEVICE { ZB_UNLISTED, ZB_LISTED_NO_CALIBRATION, ZB_LISTED, ZC_MYKON1, ZC_MYKON1_W_TILE_ES };
    struct ROW {
        DEVICE device;
        bool request;
        int message;  // 0: none
        // Separate from the message: an unlisted ZB part warns with 18142 yet keeps the requests,
        // while a listed one without calibration warns with 18584 and drops them.
        bool requests_kept;
    };
    const ROW rows[] = {
        {DEVICE::ZB_UNLISTED, true, 18142, true},
        {DEVICE::ZB_UNLISTED, false, 0, false},
        {DEVICE::ZB_LISTED_NO_CALIBRATION, true, 18584, false},
        {DEVICE::ZB_LISTED_NO_CALIBRATION, false, 0, false},
        {DEVICE::ZB_LISTED, true, 0, true},
        {DEVICE::ZC_MYKON1, true, 19738, true},
        {DEVICE::ZC_MYKON1, false, 0, false},
        {DEVICE::ZC_MYKON1_W_TILE_ES, true, 0, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(testing::Message() << "device " << static_cast<int>(row.device) << " request " << row.request);
        // The ids are compared as a complete list below, so messages of the previous row must be
        // gone before this row's set-up runs.
        MSG_SINK::get().clear();
        // ZB_LISTED has the value 2, so values 0 to 2 select ZB and ZC_MYKON1 (3) and its W-tile
        // ES variant (4) select ZC.
        const bool zb = row.device <= DEVICE::ZB_LISTED;
        WORKAROUND_FLOW flow(zb ? SYNTH_XCVR_FAMILY::ZB : SYNTH_XCVR_FAMILY::ZC);
        if (row.device == DEVICE::ZB_LISTED_NO_CALIBRATION || row.device == DEVICE::ZB_LISTED)
            flow.set_base_device(930);
        // This atom is what separates the two listed ZB rows: both use base device 930, and only
        // the one without it expects 18584.
        if (row.device != DEVICE::ZB_LISTED_NO_CALIBRATION)
            flow.fx.add_atom("rx_buf", static_cast<DEV_ELEMENT_ENUM>(3374));
        // Written in both directions on every pass, so that an "on" from one row cannot carry over
        // into the next.
        cfg_set_value("enable_unused_channel_preservarion_for_W_tile_ES",
                      row.device == DEVICE::ZC_MYKON1_W_TILE_ES ? "on" : "off");
        cut_set_bti_mitigation(true, row.request);
        cut_set_bti_mitigation(false, row.request);
        // The constructor does the whole set-up. Device, atoms, configuration and requests must
        // therefore be in place before this line, and the messages can be checked straight after
        // it.
        ZIDE_DB_FPP_BTI_MITIGATION bti;
        const std::vector<unsigned> ids = posted_ids();
        EXPECT_EQ(ids, row.message == 0 ? std::vector<unsigned>{} : std::vector<unsigned>{unsigned(row.message)});
        // Both sides receive the same request, so the conjunction is true only if neither was
        // dropped.
        EXPECT_EQ(bti.global_rx() && bti.global_tx(), row.requests_kept);
    }
}

TEST(ZideDbFppBtiMitigation, SwitchedOffItReadsNoRequestAndPostsNothing) {
    // Must be off before the feature is constructed, as that is when the requests are read. Both
    // global requests are set below, so the false flags come from this switch and not from missing
    // requests.
    cfg_set_value("hssi_enable_BTI_mitigation", "off");
    WORKAROUND_FLOW flow(SYNTH_XCVR_FAMILY::ZB);
    cut_set_bti_mitigation(true, true);
    cut_set_bti_mitigation(false, true);
    ZIDE_DB_FPP_BTI_MITIGATION bti;
    EXPECT_FALSE(bti.global_rx() || bti.global_tx());
    EXPECT_TRUE(MSG_SINK::get().messages().empty());
}

TEST(ZideDbFppBtiMitigation, PerPinRequestsMarkTheChipUnlessAGlobalRequestWins) {
    struct ROW {
        int variable;
        bool global;
        bool channel_rx, channel_tx, chip_rx, chip_tx;
    };
    // Variable 827 asks for RX and TX, 826 for RX alone. In the last row the global request makes
    // the feature ignore the pin altogether: no channel flag, no pad and no mark on the chip
    // entry.
    const ROW rows[] = {
        {827, false, true, true, true, true},
        {826, false, true, false, true, false},
        {827, true, false, false, false, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(testing::Message() << "variable " << row.variable << " global " << row.global);
        // Without this the 827 assignment of the first row would still sit on the same pin in the
        // second, which expects the TX flags to be false.
        acf_manager_clear(ACF_MANAGER::get());
        WORKAROUND_FLOW flow(SYNTH_XCVR_FAMILY::ZB);
        flow.set_base_device(930);
        flow.fx.add_atom("rx_buf", static_cast<DEV_ELEMENT_ENUM>(3374));
        request_on_pin("PIN_rx_serial_ch1", row.variable);
        cut_set_bti_mitigation(true, row.global);
        cut_set_bti_mitigation(false, row.global);
        ZIDE_DB_FPP_BTI_MITIGATION bti;
        EXPECT_EQ(bti.channel_rx(), row.channel_rx);
        EXPECT_EQ(bti.channel_tx(), row.channel_tx);
        // The pad is collected only when the per-pin request counts, so one assignment gives one
        // pad, and none under a global request.
        EXPECT_EQ(bti.channel_specific_pads().size(), row.global ? 0u : 1u);
        EXPECT_EQ(flow.fx.chip_db_entry.get_unused_rxclk_bti_mitigation(), row.chip_rx);
        EXPECT_EQ(flow.fx.chip_db_entry.get_unused_txclk_bti_mitigation(), row.chip_tx);
    }
}

// --- the work-around ---------------------------------------------------------------------------------

// Channel 0 fully used, 1 with only its CDR PLL, 2 with only its TX buffer, 3 to 5 unused.
TEST(ZideDbFppBtiMitigation, TheRxTxVariantFillsEveryEmptySubLocation) {
    ZB_WORKAROUND_PART p;
    // Requests are set before the feature is constructed in build(), since the constructor reads
    // them; setting them later would leave the work-around with nothing to do.
    cut_set_bti_mitigation(true, true);
    cut_set_bti_mitigation(false, true);
    ZIDE_DB_FPP_BTI_MITIGATION* bti = p.build(new ZIDE_DB_FPP_BTI_MITIGATION());
    for (DEV_ELEMENT_ENUM element : {CDR_PLL, TX_BUF}) p.place(0, element);
    p.place(1, CDR_PLL);
    p.place(2, TX_BUF);
    // Clears what building and placing may have recorded, so the solves and messages checked below
    // belong to the work-around alone.
    BRANEL::clear_solve_log();
    MSG_SINK::get().clear();
    ASSERT_TRUE(bti->post_process_legal_placement());

    const std::vector<CDB_ATOM_NODE*> plls = p.inserted_of(CDR_PLL);
    const std::vector<CDB_ATOM_NODE*> tx_bufs = p.inserted_of(TX_BUF);
    ASSERT_EQ(plls.size(), 4u) << "channels 2 to 5";
    ASSERT_EQ(tx_bufs.size(), 4u) << "channels 1, 3, 4 and 5";
    // Both-empty channels take an RX/TX PLL (1, 3); the TX-only channel's PLL stays unmoded (0, 0).
    int rxtx = 0;
    for (const CDB_ATOM_NODE* pll : plls) {
        const int mode = enum_param(pll, MODE), refclk = enum_param(pll, REFCLK);
        EXPECT_TRUE((mode == 1 && refclk == 3) || (mode == 0 && refclk == 0)) << pll->get_instance_name();
        rxtx += mode == 1;
        EXPECT_EQ(pll->get_location_index(), -1) << "unpinned after the solve";
        // With the location index back at -1, this constraint is what ties the inserted PLL to its
        // place, and it must name a single location rather than a wider region.
        const PFLOW_REGION_CONSTRAINT* constraint =
            PFLOW_ENV::get()->location_constraints()->get_region_constraint(pll);
        ASSERT_NE(constraint, nullptr);
        EXPECT_TRUE(constraint->is_location());
    }
    // Channels 3, 4 and 5 were empty on both sides and give the three moded PLLs; the fourth
    // inserted PLL is channel 2's, which already had a TX buffer.
    EXPECT_EQ(rxtx, 3);
    // Channel 1's PLL belongs to the design and is not inserted, yet it is switched to the same
    // RX/TX settings, as its channel receives only a TX buffer.
    const CDB_ATOM_NODE* used_pll = p.f.module().get_atom_from_fpp_cell(p.f.cells_of(CDR_PLL)[1]);
    EXPECT_EQ(enum_param(used_pll, MODE), 1);
    EXPECT_EQ(enum_param(used_pll, REFCLK), 3);
    for (const CDB_ATOM_NODE* tx_buf : tx_bufs) EXPECT_EQ(tx_buf->get_location_index(), -1);

    // Each solve saw its atoms pinned to the first usable location of their kind.
    ASSERT_FALSE(BRANEL::solve_log().empty());
    // Equality with the front entry shows that all atoms of one solve share a single location, and
    // the test against -1 shows they were really pinned while the solver ran.
    for (const BRANEL::SOLVE_RECORD& solve : BRANEL::solve_log()) {
        ASSERT_FALSE(solve.locations.empty());
        for (const auto& [element, gid] : solve.locations) {
            EXPECT_EQ(gid, solve.locations.front().second);
            EXPECT_NE(gid, -1);
        }
    }
    // A find result of 0 means the text starts with the phrase. Four RX channels lack a PLL (2 to
    // 5) and four TX channels lack a buffer (1, 3, 4 and 5).
    EXPECT_EQ(posted(17952)->text.find("Global preservation of unused RX channels is enabled. Preserving 4"), 0u);
    EXPECT_EQ(posted(18653)->text.find("Global preservation of unused TX channels is enabled. Preserving 4"), 0u);
    EXPECT_NE(posted(17953), nullptr);
    EXPECT_NE(posted(18654), nullptr);
    EXPECT_EQ(count_posted(18687), 0u) << "TX was requested";
}

TEST(ZideDbFppBtiMitigation, TheRxOnlyVariantInsertsUnmodedPllsAndWarnsOfTheDeprecationOnce) {
    ZB_WORKAROUND_PART p;
    cut_set_bti_mitigation(true, true);
    ZIDE_DB_FPP_BTI_MITIGATION* bti = p.build(new ZIDE_DB_FPP_BTI_MITIGATION());
    // Fills the PLL locations of channels 0 to 2, which leaves 3, 4 and 5, hence three insertions.
    // The TX buffers stay absent on all six channels, but without a TX request none is inserted.
    for (int channel = 0; channel < 3; ++channel) p.place(channel, CDR_PLL);
    ASSERT_TRUE(bti->post_process_legal_placement());
    const std::vector<CDB_ATOM_NODE*> plls = p.inserted_of(CDR_PLL);
    ASSERT_EQ(plls.size(), 3u);
    for (const CDB_ATOM_NODE* pll : plls) {
        EXPECT_EQ(enum_param(pll, MODE), 0);
        EXPECT_EQ(enum_param(pll, REFCLK), 0);
    }
    EXPECT_TRUE(p.inserted_of(TX_BUF).empty());
    // The second run exists for the count below: 18687 must not be posted again by a later
    // placement pass.
    ASSERT_TRUE(bti->post_process_legal_placement());
    EXPECT_EQ(count_posted(18687), 1u);
}

TEST(ZideDbFppBtiMitigation, OnlyTheTxSideGlobalRequestRunsNoVariant) {
    ZB_WORKAROUND_PART p;
    // Only the TX side is requested. Unlike the RX-only request this selects no variant, so all
    // channels stay empty and the call still succeeds.
    cut_set_bti_mitigation(false, true);
    ZIDE_DB_FPP_BTI_MITIGATION* bti = p.build(new ZIDE_DB_FPP_BTI_MITIGATION());
    ASSERT_TRUE(bti->post_process_legal_placement());
    EXPECT_TRUE(p.inserted("WORKAROUND_FITTER_INSERTED_").empty());
}

TEST(ZideDbFppBtiMitigation, WithoutARequestUnusedChannelsAreReportedOncePerProcess) {
    ZB_WORKAROUND_PART p;
    ZIDE_DB_FPP_BTI_MITIGATION* bti = p.build(new ZIDE_DB_FPP_BTI_MITIGATION());
    // A PLL alone uses only the RX side of channel 0. That is why the reports differ: 5 unused RX
    // channels but 6 unused TX channels.
    p.place(0, CDR_PLL);
    MSG_SINK::get().clear();
    ASSERT_TRUE(bti->post_process_legal_placement());
    // Repeats the pass so that the exact two-entry list below also proves that neither report is
    // posted twice.
    ASSERT_TRUE(bti->post_process_legal_placement());
    ASSERT_EQ(posted_ids(), (std::vector<unsigned>{17951, 18655}));
    EXPECT_EQ(posted(17951)->text.find("There are 5 unused RX channels"), 0u);
    EXPECT_EQ(posted(18655)->text.find("There are 6 unused TX channels"), 0u);
    for (const MSG_RECORD& m : MSG_SINK::get().messages()) {
        ASSERT_EQ(m.sub_msgs.size(), 2u);
        EXPECT_EQ(m.sub_msgs[0].id, 19540u);
        EXPECT_EQ(m.sub_msgs[1].id, 19541u);
    }
    EXPECT_TRUE(p.inserted("WORKAROUND_FITTER_INSERTED_").empty());
}

TEST(ZideDbFppBtiMitigation, StripsAtZeroVoltsAreSkippedUnlessBothAreDeclaredPowered) {
    for (bool both_powered : {false, true}) {
        SCOPED_TRACE(both_powered);
        ZB_WORKAROUND_PART p;
        // Both strips are put at zero volts, so no powered strip is left that could take
        // insertions on its own account.
        ZB_WORKAROUND_PART::power(LEFT, 0);
        ZB_WORKAROUND_PART::power(RIGHT, 0);
        // Drops any assignment of the other pass; variable 828 must be present only when
        // both_powered is set.
        acf_manager_clear(ACF_MANAGER::get());
        if (both_powered)
            acf_manager_add_global_assignment(ACF_MANAGER::get(), var(828), hdb_option_make_bool(true, "on"));
        cut_set_bti_mitigation(true, true);
        cut_set_bti_mitigation(false, true);
        ZIDE_DB_FPP_BTI_MITIGATION* bti = p.build(new ZIDE_DB_FPP_BTI_MITIGATION());
        ASSERT_TRUE(bti->post_process_legal_placement());
        // No channel is placed here, so all six are unused: each gets a PLL when the strips are
        // declared powered, and none does otherwise.
        EXPECT_EQ(p.inserted_of(CDR_PLL).size(), both_powered ? 6u : 0u);
    }
}

TEST(ZideDbFppBtiMitigation, ACLKUSRPinUsedAsAnOutputStopsTheWorkaroundForTheProcess) {
    ZB_WORKAROUND_PART p;
    CDB_NETLIST_BUILDER& builder = p.f.xcvr_design().builder;
    CDB_ATOM_NODE* output_pad = builder.atom("clkusr_out_pad", synth::IO_PAD).basic_type(205);
    // The output buffer driving the pad is what makes it an output. The connection is made before
    // build(), which is handed this pad as its second argument.
    CDB_NETLIST_BUILDER::connect(builder.atom("obuf", synth::IO_OUTPUT_BUFFER), 0, output_pad, 116);
    cut_set_bti_mitigation(true, true);
    cut_set_bti_mitigation(false, true);
    ZIDE_DB_FPP_BTI_MITIGATION* bti = p.build(new ZIDE_DB_FPP_BTI_MITIGATION(), output_pad);
    ASSERT_TRUE(bti->post_process_legal_placement());
    // The pass returns true both times, so placement goes on; the work-around is skipped with one
    // message although both global requests are set.
    ASSERT_TRUE(bti->post_process_legal_placement());
    EXPECT_EQ(count_posted(18933), 1u);
    EXPECT_TRUE(p.inserted("WORKAROUND_FITTER_INSERTED_").empty());
}

TEST(ZideDbFppBtiMitigation, APerPinRequestPreservesItsChannelAndNamesThePin) {
    ZB_WORKAROUND_PART p;
    request_on_pin("PIN_rx_serial_ch4", 827);
    request_on_pin("PIN_rx_serial_ch0", 827);
    ZIDE_DB_FPP_BTI_MITIGATION* bti = p.build(new ZIDE_DB_FPP_BTI_MITIGATION());
    // Occupies both sub-locations of channel 0, so the request on its pin cannot be met and is
    // reported in 18141, while channel 4 is still free.
    for (DEV_ELEMENT_ENUM element : {CDR_PLL, TX_BUF}) p.place(0, element);
    MSG_SINK::get().clear();
    ASSERT_TRUE(bti->post_process_legal_placement());
    // Channels 1, 2, 3 and 5 are unused as well but carry no request, so only channel 4 receives a
    // PLL and a TX buffer.
    EXPECT_EQ(p.inserted_of(CDR_PLL).size(), 1u);
    EXPECT_EQ(p.inserted_of(TX_BUF).size(), 1u);
    EXPECT_EQ(bti->preserved_pin_names(), (std::set<std::string>{"PIN_rx_serial_ch4"}));
    ASSERT_NE(posted(18141), nullptr) << "channel 0 is in use";
    EXPECT_NE(posted(18141)->text.find("< PIN_rx_serial_ch0 >"), std::string::npos);
    ASSERT_NE(posted(20240), nullptr);
    EXPECT_NE(posted(20240)->text.find(":  PIN_rx_serial_ch4 /"), std::string::npos);
    EXPECT_NE(posted(17952)->text.find("Channel-specific"), std::string::npos);
}

}  // namespace zide_db_fpp_bti_mitigation_test
