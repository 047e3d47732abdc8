// The location, clock-network, capacity and reference-clock set rules on a generated ZB part, through
// the pre-placement check where the driver runs them.
#include "checker/hssi_channel_set.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_face.h"
#include "checker/hssi_fpp_symbol_of_element.h"
#include "checker/hssi_refclk_set_rules.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "tests/support/checker_fixture.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/generated_placer_part.h"
#include "tests/support/hssi_checker_process_state_test_access.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hssi_rules_generated_test {

namespace {

// Sets up a two-strip device, hangs TX channels on a single LC PLL and reads the outcome of the
// rules from the message sink by message number. A test fills the design first and calls acquire
// afterwards, since the checker model looked at from then on is built from that design. One test
// runs the whole pre-placement check twice and compares what is posted; the other plants
// constrained locations in the model and calls a single rule on a face it puts together itself.
// Sink, run count, assignments and legality provider are shared by the process, so the fixture
// resets them around each test.
constexpr unsigned INTERNAL_OSC = 21955;
constexpr unsigned BTI_INFO_EEE = 21636;
constexpr unsigned X1_GROUP_ILLEGAL_CONN = 12759;
constexpr unsigned CONSTRAINT_CHECK_REFCLK = 11698;

// The legality checker's PLL rules find nothing here.
QUIET_LEGALITY_CHECKER quiet_legality;

// The generated part is a base class, so make, cell, device and framework used below come from
// there, while the design, netlist and module belong to this fixture.
struct GENERATED_RULES : ::testing::Test, GENERATED_PLACER_PART {
    void SetUp() override {
        MSG_SINK::get().set_echo(false);
        MSG_SINK::get().clear();
        // Some rules speak only on the first run, as the first test shows, so a count left over
        // from an earlier test would silence them.
        CHECKER_STATE_ACCESS::run_count() = 0;
        // The former provider is kept for TearDown. The lambda needs no capture because
        // quiet_legality is a namespace-scope object.
        previous = hssi_set_legality_checker_provider([]() -> HSSI_LEGALITY_CHECKER_IF* { return &quiet_legality; });
        make({.family = SYNTH_XCVR_FAMILY::ZB, .strips = 2, .channels_per_strip = 6}, true);
        pcc_module_set_fpp_design(framework, &design);
        pcc_module_set_chip_db_entry(framework, &chip_db_entry);
        // The design and the chip database entry are registered with the framework before the
        // device is built. A failed assertion in SetUp makes the test framework skip the test
        // body.
        ASSERT_TRUE(build_device());
    }
    // Releases until nothing is left, whatever number of acquires the test made. The singleton was
    // given pointers to module, design and device, all of which die with the fixture. Clearing the
    // assignments keeps the INTERNAL clock setting of one test out of the next.
    void TearDown() override {
        while (HSSI_ERROR_MESSAGE_SINGLETON::get() != nullptr) HSSI_ERROR_MESSAGE_SINGLETON::release();
        hssi_set_legality_checker_provider(previous);
        acf_manager_clear(ACF_MANAGER::get());
        CHECKER_STATE_ACCESS::run_count() = 0;
        CHECKER_STATE_ACCESS::location_constraint_found() = false;
    }

    // An I/O cluster under the parent with a pin (an atom of the name) and, when asked, an output buffer.
    FPP_CELL* pin(const std::string& name, FPP_CELL* parent, bool output_buffer) {
        // The qualified name is needed because this pin hides the one of the base class.
        return GENERATED_PLACER_PART::pin(netlist, name, parent, output_buffer);
    }
    // `count` TX channels with pins, clocked by one LC PLL whose reference clock comes from one pin.
    void tx_channels_on_one_pll(int count) {
        FPP_CELL* pll_group = cell("LC_PLL_GROUP", "pll_group");
        FPP_CELL* pll = cell("HSSI_LC_PLL", "pll", pll_group);
        // The reference clock enters through the select cell, which shares a group cell with the
        // PLL, and not through the PLL itself. The pin has no parent and so stands outside all
        // channels.
        FPP_LINK::create(pin("refclk", nullptr, false), sym("O"), cell("LC_REFCLK_SELECT", "pll_select", pll_group),
                         sym("IN"), false);
        for (int i = 0; i < count; ++i) {
            const std::string name = "tx" + std::to_string(i);
            FPP_CELL* channel = cell("HSSI_TX_CHANNEL_CLUSTER", name);
            pin(name + "_pin", channel, true);
            cell("HSSI_PMA_TX_SER", "top|phy|" + name + "_ser", channel);
            // Each channel has a clock generation buffer of its own, but all are driven by the
            // same PLL output, and that makes the checker see a single group.
            FPP_LINK::create(pll, sym("CLK"), cell("HSSI_PMA_TX_CGB", name + "_cgb", channel), sym("CLK_IN[0]"), false);
        }
    }
    // The holder is kept because the pre-placement check is called on it and not on the checker.
    HSSI_ERROR_MESSAGE_CHECKER* acquire() {
        holder = HSSI_ERROR_MESSAGE_SINGLETON::acquire(&module, &design, &device);
        return holder->checker();
    }
    // Looks through everything since the last clear, so a test that compares two runs has to empty
    // the sink between them.
    static bool posted(unsigned id) {
        for (const MSG_RECORD& record : MSG_SINK::get().messages())
            if (record.id == id) return true;
        return false;
    }

    HSSI_LEGALITY_CHECKER_PROVIDER previous = nullptr;
    HSSI_ERROR_MESSAGE_SINGLETON* holder = nullptr;
    FPP_DESIGN design;
    CDB_ATOM_NETLIST netlist;
    // Keeps a pointer to netlist, which is declared above it and therefore destroyed after it.
    CDB_CHIP_DB_ENTRY chip_db_entry{&netlist};
    NO_PAIRING_MODULE module;
};

TEST_F(GENERATED_RULES, ThePrePlacementCheckRunsTheLocationClockAndCapacityRules) {
    // One channel more than the part has TX channel clusters, all on one PLL, with an MK2 buffer while the
    // project takes the calibration clock from the internal oscillator.
    const int channels = static_cast<int>(device.get_locations(sym("HSSI_TX_CHANNEL_CLUSTER")).size()) + 1;
    tx_channels_on_one_pll(channels);
    cell("HSSI_MK2_PMA_TX_BUF", "tx0_buf", design.get_cells(sym("HSSI_TX_CHANNEL_CLUSTER")).front());
    acf_manager_add_global_assignment(ACF_MANAGER::get(), static_cast<ACF_VARIABLE_TYPE_ENUM>(831),
                                      hdb_option_make_string("INTERNAL"));
    HSSI_ERROR_MESSAGE_CHECKER* checker = acquire();
    // These checks guard the set-up. Without strips, with several groups, or with a channel count
    // within the limit of one LC PLL, the message checks further down would fail for reasons that
    // have nothing to do with the rules.
    ASSERT_FALSE(checker->strips().empty());
    ASSERT_EQ(CHECKER_ACCESS::groups(checker).size(), 1u);
    ASSERT_GT(channels, CHECKER_ACCESS::max_lc_pll_channels(checker));

    EXPECT_FALSE(holder->pre_placement_legality_checks());
    EXPECT_TRUE(posted(INTERNAL_OSC));
    EXPECT_TRUE(posted(X1_GROUP_ILLEGAL_CONN));
    EXPECT_TRUE(posted(BTI_INFO_EEE));

    // The second run repeats only the calibration clock warning of these rules.
    MSG_SINK::get().clear();
    // The result is not looked at; what counts is which messages come back. The design is
    // unchanged, so the missing two are due to the run being the second.
    holder->pre_placement_legality_checks();
    EXPECT_TRUE(posted(INTERNAL_OSC));
    EXPECT_FALSE(posted(X1_GROUP_ILLEGAL_CONN));
    EXPECT_FALSE(posted(BTI_INFO_EEE));
}

TEST_F(GENERATED_RULES, AFaceConstrainedAcrossStripsNamesThePinsOfTheGeneratedPart) {
    tx_channels_on_one_pll(2);
    HSSI_ERROR_MESSAGE_CHECKER* checker = acquire();
    ASSERT_EQ(CHECKER_ACCESS::groups(checker).size(), 1u);
    HSSI_XCVR_GROUP* group = CHECKER_ACCESS::groups(checker).front();
    ASSERT_EQ(group->xcvr_channels().size(), 2u);
    // The first TX channel cluster of each strip.
    FPP_LOCATION* on_strip[2] = {nullptr, nullptr};
    // The strip index is tested against both ends before it is used, since a negative value would
    // index outside the array. The null test keeps the first location found on each strip.
    for (FPP_LOCATION* location : device.get_locations(sym("HSSI_TX_CHANNEL_CLUSTER"))) {
        const int32_t strip = checker->get_strip_index(location);
        if (strip >= 0 && strip < 2 && on_strip[strip] == nullptr) on_strip[strip] = location;
    }
    ASSERT_NE(on_strip[0], nullptr);
    ASSERT_NE(on_strip[1], nullptr);
    // Written straight into the checker's map, so no location assignment is needed. One member on
    // strip 0 and the other on strip 1 make the face span both.
    CHECKER_ACCESS::constrained_locations(checker)[group->xcvr_channels()[0]] = on_strip[0];
    CHECKER_ACCESS::constrained_locations(checker)[group->xcvr_channels()[1]] = on_strip[1];

    // The face holds a bare pointer to a group that stays in the checker's own list.
    HSSI_FACE face;
    FACE_ACCESS::groups(face).push_back(group);
    HSSI_REFCLK_SET_RULES(*checker, checker->report()).check_refclk_divider_strips(face);
    ASSERT_TRUE(posted(CONSTRAINT_CHECK_REFCLK));
    // Taking the front record relies on this message being the first one posted since SetUp
    // cleared the sink.
    const std::string text = MSG_SINK::get().messages().front().text;
    EXPECT_NE(text.find(HSSI_REFCLK_SET_RULES(*checker, checker->report()).get_io_pin_name(on_strip[1])),
              std::string::npos)
        << text;
    // Without this check the search above would also succeed if the rule had merely printed the
    // name of the location.
    EXPECT_NE(HSSI_REFCLK_SET_RULES(*checker, checker->report()).get_io_pin_name(on_strip[1]), on_strip[1]->name())
        << "the generated pin names the channel";
}

}  // namespace

}  // namespace hssi_rules_generated_test
