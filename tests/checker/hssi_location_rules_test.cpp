// The design location rules of the first check run and the clock-network rules they start: the
// calibration clock, I/O pins, bonding order, 3V I/O sets, the x1 network, PLL banks, connection to the
// top, DCM clock sharing and the PLL cascade rules.
#include "checker/hssi_3v_io_set_rules.h"
#include "checker/hssi_channel_set.h"
#include "checker/hssi_clock_network_rules.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_location_rules.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_node_testing.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cdb/cdb_atom_term_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_module.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_name_mgr_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/pflow/pflow_location_constraints.h"
#include "tests/support/checker_fixture.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/hssi_checker_process_state_test_access.h"
#include "tests/support/internal_error.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds small designs cell by cell, runs one rule check on each and compares the posted message
// ids, and often the message text and the report status, with what is expected. The numbers here
// are the ids of those messages. Channel and group records are mostly put straight into the
// checker through the access helpers, so a test controls exactly what a check sees. The message
// sink, run count, project options and name manager are process state shared by all tests, so the
// fixture resets them around each one.
constexpr unsigned INTERNAL_OSC = 21955;
constexpr unsigned PIN_IO_GPIO_ERR = 20732;
constexpr unsigned SLC_PSRST_PINCANT_SHARE = 20969;
constexpr unsigned SLC_REF_PINCANT_SHARE = 21966;
constexpr unsigned NHIP_PSRST_PINCANT_SHARE = 21833;
constexpr unsigned NHIP_PSRST_PINCANT_SHARE_ERR = 24120;
constexpr unsigned ILLEGAL_ORDER_PCS_BONDING = 13118;
constexpr unsigned CONTINUOUS_PMA_BONDING = 20625;
constexpr unsigned CONTINUOUS_PCS_BONDING = 20626;
constexpr unsigned EXCEED_3VIO_CAP = 20620;
constexpr unsigned LOC_CONFLICT_3VIO = 20621;
constexpr unsigned EQU_LOC_3VIO = 20622;
constexpr unsigned X1_GROUP_ILLEGAL_CONN = 12759;
constexpr unsigned X1_GROUP_ILLEGAL_LOCATION = 12760;
constexpr unsigned LC_16G_PLL_CONN = 12850;
constexpr unsigned X1_PLL_DIFFERENT_PACK = 16058;
constexpr unsigned CHANNEL_NOT_CONN_TO_TOP = 16398;
constexpr unsigned DCM_CLK_USAGE = 20587;
constexpr unsigned CASCADE_ATX_PLL_IN_TANK0 = 18711;
constexpr unsigned MK_FPLL_NO_REFCLK = 20280;

// The project option that steers the calibration clock check; the tests set it to INTERNAL or to
// the name of an external clock.
constexpr ACF_VARIABLE_TYPE_ENUM OSC_OPTION = static_cast<ACF_VARIABLE_TYPE_ENUM>(831);

// Common base of the tests: one checker model on a fresh design, plus helpers that add groups,
// channel records, constraints and links to it. Tests that loop over cases either call fresh() for
// a new model or keep the model and give every cell a name unique to the round.
struct LOCATION_RULES : ::testing::Test {
    LOCATION_RULES() {
        // The member initialisers below have already run when this body starts, so clearing here
        // also drops anything that was posted while the holder was acquired.
        MSG_SINK::get().set_echo(false);
        MSG_SINK::get().clear();
        CHECKER_STATE_ACCESS::run_count() = 0;
    }
    ~LOCATION_RULES() override {
        CHECKER_STATE_ACCESS::run_count() = 0;
        CHECKER_STATE_ACCESS::location_constraint_found() = false;
        acf_manager_clear(ACF_MANAGER::get());
        // One test makes a local name manager, or none, the current one. Without this line the
        // process would keep a pointer to an object that died with that test.
        hdb_set_current_name_mgr(hdb_default_name_mgr());
    }

    // The declaration order matters: f is read from fixture and checker is read through f, and
    // each initialiser runs in the order in which the members stand here.
    std::unique_ptr<CHECKER_FIXTURE> fixture = std::make_unique<CHECKER_FIXTURE>();
    CHECKER_FIXTURE* f = fixture.get();
    HSSI_ERROR_MESSAGE_CHECKER* checker = f->acquire()->checker();

    // A new model on a new design, for the next case of a table; nothing posted so far is kept.
    void fresh() {
        // Destroys the old fixture before the next one is constructed. Assigning the new one
        // directly would construct it while the old one is still alive. Afterwards f and checker
        // must be read again, since both pointed into the old model.
        fixture.reset();
        fixture = std::make_unique<CHECKER_FIXTURE>();
        f = fixture.get();
        checker = f->acquire()->checker();
        MSG_SINK::get().clear();
    }
    // The groups made so far leave the group list; the model still owns them.
    void retire_groups() {
        // Moving the pointers keeps the groups alive while checks that walk the group list no
        // longer see them. The channel records stay in design_channels and cell_channels, so later
        // rounds need new cell names.
        for (HSSI_XCVR_GROUP* g : CHECKER_ACCESS::groups(checker)) CHECKER_ACCESS::dropped_groups(checker).push_back(g);
        CHECKER_ACCESS::groups(checker).clear();
    }

    // Each call builds a new rule object on the current checker, so between two calls results
    // persist only in the checker, its report and the message sink. This also keeps the helpers
    // valid after fresh() has replaced the checker.
    HSSI_LOCATION_RULES location_rules() { return HSSI_LOCATION_RULES(*checker, checker->report()); }
    HSSI_CLOCK_NETWORK_RULES clock_network_rules() { return HSSI_CLOCK_NETWORK_RULES(*checker, checker->report()); }
    HSSI_3V_IO_SET_RULES io_set_rules() { return HSSI_3V_IO_SET_RULES(*checker, checker->report()); }
    HSSI_XCVR_GROUP* group() { return new_model_group(checker); }
    // A design channel record of a new channel cell of the type, owned by the model, in the group.
    HSSI_XCVR_CHANNEL* record(HSSI_XCVR_GROUP* in, const std::string& name, std::vector<FPP_CELL*> plls = {},
                              HSSI_CHANNEL_KIND kind = HSSI_CHANNEL_KIND::TX,
                              const std::string& type = "HSSI_TX_CHANNEL_CLUSTER") {
        FPP_CELL* cell = f->cell(type, name);
        HSSI_XCVR_CHANNEL::CELL_FACTS facts;
        facts.pll_cells = std::move(plls);
        HSSI_XCVR_CHANNEL* made = HSSI_XCVR_CHANNEL::construct_from_cell(HSSI_CHECKER_CHANNEL_MODEL(*checker), cell,
                                                                         HSSI_CLUSTER_CLASS::CHANNEL, kind, facts);
        // A record has to be known in four places that agree: the set of design channels, the
        // lookup by cell, the record's own group pointer and the group's member list. A rule may
        // reach a channel by any of these ways.
        CHECKER_ACCESS::design_channels(checker).insert(made);
        CHECKER_ACCESS::cell_channels(checker)[cell] = made;
        CHANNEL_ACCESS::group(made) = in;
        GROUP_ACCESS::xcvr_channels(in).push_back(made);
        return made;
    }
    // Makes the cell located at `at` (which must have the cell's type) through a constrained sub-cell.
    void constrain(FPP_CELL* cell, FPP_LOCATION* at) {
        // The constraint is not set on the cell itself. A child cell is tied by its atom to the id
        // of a new leaf location, and that leaf is a child of the wanted location, so the cell's
        // place follows from the parents on both sides. The leaf takes over the x and y of the
        // wanted location.
        FPP_CELL* sub = f->cell("SUB", cell->name() + "_sub", true);
        cell->add_child(sub);
        FPP_LOCATION* leaf = f->location("SUB_LOC", cell->name() + "_at", at->x(), at->y());
        // Each constraint uses up one id, so no two leaf locations made here share a payload.
        const DEV_GLOBAL_ID gid = f->next_gid++;
        leaf->set_payload(gid);
        at->add_child(leaf);
        f->location_constraints.add(f->framework.get_atom_from_fpp_cell(sub), gid);
    }
    FPP_LINK* link(FPP_CELL* src, const char* src_port, FPP_CELL* dst, const char* dst_port) {
        return FPP_LINK::create(src, sym(src_port), dst, sym(dst_port), false);
    }
};

// --- calibration clock

TEST_F(LOCATION_RULES, TheInternalOscillatorWarnsOnEveryRunOfADesignWithMkBuffers) {
    // A group and an MK buffer are both needed before the check looks at the option; the next test
    // takes away one at a time.
    group();
    f->cell("HSSI_MK2_PMA_TX_BUF", "buf");
    acf_manager_add_global_assignment(ACF_MANAGER::get(), OSC_OPTION, hdb_option_make_string("INTERNAL"));
    location_rules().check_location_constraints();
    // Pretends that the first run is over. The warning is expected again, so the list below holds
    // the same id twice, while the status stays CLEAR.
    CHECKER_STATE_ACCESS::run_count() = 1;
    location_rules().check_location_constraints();
    EXPECT_EQ(posted_message_ids(), (std::vector<unsigned>{INTERNAL_OSC, INTERNAL_OSC}));
    EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::CLEAR);

    MSG_SINK::get().clear();
    acf_manager_add_global_assignment(ACF_MANAGER::get(), OSC_OPTION, hdb_option_make_string("OSC_CLK_1_100MHZ"));
    location_rules().check_calibration_clock_source();
    EXPECT_TRUE(posted_message_ids().empty());
}

TEST_F(LOCATION_RULES, WithoutMkBuffersOrGroupsTheCalibrationClockIsNotAsked) {
    acf_manager_add_global_assignment(ACF_MANAGER::get(), OSC_OPTION, hdb_option_make_string("INTERNAL"));
    // First half: there is a group, but the only buffer is not of an MK type. Second half: the MK
    // buffer exists, but the group list is empty. One look at the sink at the end covers both, as
    // neither call may post.
    f->cell("HSSI_PMA_TX_BUF", "plain_buf");
    group();
    location_rules().check_calibration_clock_source();
    retire_groups();
    f->cell("HSSI_MK_PMA_RX_BUF", "mk_buf");
    location_rules().check_calibration_clock_source();
    EXPECT_TRUE(posted_message_ids().empty());
}

TEST_F(LOCATION_RULES, AProjectWithoutNameManagerOrOptionsIsAnInternalError) {
    hdb_set_current_name_mgr(nullptr);
    EXPECT_INTERNAL_ERROR(location_rules().check_calibration_clock_source(), "name_manager!=nullptr");
    // The second stage has a name manager but no options behind it, which must stop at a different
    // assertion than having no name manager at all. The object is local; the fixture's destructor
    // puts the default back.
    const HDB_NAME_MGR without_options(nullptr);
    hdb_set_current_name_mgr(&without_options);
    EXPECT_INTERNAL_ERROR(location_rules().check_calibration_clock_source(), "cap!=nullptr");
}

// --- I/O pins

TEST_F(LOCATION_RULES, APinThatServesAHardIpAndDrivesTheCoreIsReported) {
    // One pin with its links into a hard IP block: ports lists the block's inputs that the pin
    // drives, core_load tells whether the pin also reaches the core, and ids holds the expected
    // messages in posting order.
    struct CASE {
        const char* name;
        const char* dst_type;
        std::vector<const char*> ports;
        bool core_load;
        std::vector<unsigned> ids;
        HSSI_CHECKER_STATUS status;
    };
    // The same reset port gives a different outcome for each block type: an error for HSSI_Y4410C,
    // a message that leaves the status CLEAR for NHIP2_CORE, and an error with another id for
    // HSSI_Y4420D. In "both" the reference clock is linked first, yet the reset message is
    // expected first, so the order of messages does not follow the order of links.
    const std::vector<CASE> cases = {
        {"rst", "HSSI_Y4410C", {"I_PIN_PERST_N"}, true, {SLC_PSRST_PINCANT_SHARE}, HSSI_CHECKER_STATUS::ERROR},
        {"both",
         "HSSI_Y4410C",
         {"I_REFCLK_INP", "I_PIN_PERST_N"},
         true,
         {SLC_PSRST_PINCANT_SHARE, SLC_REF_PINCANT_SHARE},
         HSSI_CHECKER_STATUS::ERROR},
        {"no_core", "HSSI_Y4410C", {"I_PIN_PERST_N"}, false, {}, HSSI_CHECKER_STATUS::CLEAR},
        {"nhip", "NHIP2_CORE", {"I_PIN_PERST_N"}, true, {NHIP_PSRST_PINCANT_SHARE}, HSSI_CHECKER_STATUS::CLEAR},
        {"hip", "HSSI_Y4420D", {"I_PIN_PERST_N"}, true, {NHIP_PSRST_PINCANT_SHARE_ERR}, HSSI_CHECKER_STATUS::ERROR},
        {"other_port", "HSSI_Y4416C", {"I_OTHER"}, true, {}, HSSI_CHECKER_STATUS::CLEAR},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The status belongs to the checker's report, so a case that expects CLEAR needs a new
        // model after one that ended in ERROR.
        fresh();
        FPP_CELL* pin = f->cell("IO_CLUSTER", std::string(c.name) + "_pin");
        FPP_CELL* buffer = f->cell("IO_INPUT_BUFFER", std::string(c.name) + "_ibuf", true);
        pin->add_child(buffer);
        // The pin's two uses are modelled on different levels. The path to the core is a fanout
        // between atom terms, starting at the input buffer inside the pin cluster, while the path
        // to the hard IP is a link between cells.
        CDB_ATOM_NODE* buffer_atom = f->framework.get_atom_from_fpp_cell(buffer);
        CDB_ATOM_OTERM* out = cdb_atom_node_add_output_term(*buffer_atom, static_cast<DB_OUTPUT_PORT_TYPE>(114));
        CDB_ATOM_NODE* load = f->framework.get_atom_from_fpp_cell(f->cell("LOAD", "load", true));
        // The load is connected in every case, and only this element value makes it count as a
        // core atom. The "no_core" case therefore tests the kind of load, not the absence of one.
        if (c.core_load) cdb_atom_node_set_element_enum(*load, static_cast<DEV_ELEMENT_ENUM>(3810));
        cdb_atom_oterm_insert_fanout(*out, cdb_atom_node_add_input_term(*load, static_cast<DB_INPUT_PORT_TYPE>(7)));
        FPP_CELL* hip = f->cell(c.dst_type, "hip_block");
        for (const char* port : c.ports) FPP_LINK::create(pin, sym("O_PAD"), hip, sym(port), false);
        location_rules().check_io_pins();
        EXPECT_EQ(posted_message_ids(), c.ids);
        EXPECT_EQ(checker->report().status(), c.status);
        if (c.ids == std::vector<unsigned>{NHIP_PSRST_PINCANT_SHARE_ERR}) {
            EXPECT_NE(posted_message_text(0).find("I_PIN_PERST_N port on a periphery atom: HSSI_Y4420D (hip_block)"),
                      std::string::npos)
                << posted_message_text(0);
            EXPECT_NE(posted_message_text(0).find("port on a core atom: "), std::string::npos)
                << posted_message_text(0);
            EXPECT_NE(posted_message_text(0).find(" (load)"), std::string::npos) << posted_message_text(0);
        }
    }
}

TEST_F(LOCATION_RULES, AGpioPinMustBeLockedWhereTheLocationOffersGpio) {
    FPP_LOCATION* without = f->location("IO_CLUSTER", "PIN_A");
    FPP_LOCATION* with = f->location("IO_CLUSTER", "PIN_B");
    with->add_resource(FPP_RESOURCE::create_simple(sym("GPIO"), FPP_VAL(), 1, 0), false);
    // Three pins with the same GPIO requirement: gpio_a is locked where no GPIO resource exists
    // and is reported, gpio_b is locked where one exists, and gpio_free has no location to judge.
    // Exactly one message must come out.
    for (const auto& [name, at] : std::vector<std::pair<std::string, FPP_LOCATION*>>{
             {"gpio_a", without}, {"gpio_b", with}, {"gpio_free", nullptr}}) {
        FPP_CELL* pin = f->cell("IO_CLUSTER", name);
        pin->add_requirement(FPP_REQUIREMENT(sym("GPIO"), FPP_VAL(), 1, 0));
        if (at != nullptr) constrain(pin, at);
    }
    location_rules().check_io_pins();
    ASSERT_EQ(posted_message_ids(), (std::vector<unsigned>{PIN_IO_GPIO_ERR}));
    EXPECT_NE(posted_message_text(0).find("\"gpio_a\" is a GPIO, but \"PIN_A\""), std::string::npos)
        << posted_message_text(0);
}

// --- bonding order

TEST_F(LOCATION_RULES, BondedChannelsMustAscendWithoutGaps) {
    // indexes gives the channel index of each bonded member in bonding order, with -1 for a
    // location that has no index. pcs sets the bonding flag on the second member, and named is a
    // piece of the expected text.
    struct CASE {
        std::vector<int32_t> indexes;
        bool pcs;
        HSSI_CHANNEL_KIND kind;
        std::vector<unsigned> ids;
        const char* named;
    };
    // With the flag set, 3, 4 is rejected and 2, 3 accepted although both ascend without a gap, so
    // the position of the pair matters too. Without it, 0, 1, 3 has a gap and 1, 0 descends. A gap
    // between M3_DUPLEX channels is posted under the PMA id instead of the PCS one. In 0, -1, 2
    // the middle member has no index, and nothing is reported.
    const std::vector<CASE> cases = {
        {{3, 4}, true, HSSI_CHANNEL_KIND::TX, {ILLEGAL_ORDER_PCS_BONDING}, "channels b0 use"},
        {{2, 3}, true, HSSI_CHANNEL_KIND::TX, {}, ""},
        {{0, 1, 3}, false, HSSI_CHANNEL_KIND::TX, {CONTINUOUS_PCS_BONDING}, "Channels b0 b1 b2  are"},
        {{1, 0}, false, HSSI_CHANNEL_KIND::TX, {ILLEGAL_ORDER_PCS_BONDING}, "channels b0 b1  use"},
        {{0, 2}, false, HSSI_CHANNEL_KIND::M3_DUPLEX, {CONTINUOUS_PMA_BONDING}, "Channels b0 b1  are"},
        {{0, -1, 2}, false, HSSI_CHANNEL_KIND::TX, {}, ""},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.indexes));
        fresh();
        auto* g = new HSSI_XCVR_GROUP(GROUP_ACCESS::family_mode());
        CHECKER_ACCESS::groups(checker).push_back(g);
        HSSI_CELL_GROUP bonded;
        for (size_t i = 0; i < c.indexes.size(); ++i) {
            FPP_CELL* cell = f->cell("HSSI_TX_CHANNEL_CLUSTER", "b" + std::to_string(i));
            HSSI_XCVR_CHANNEL::CELL_FACTS facts;
            HSSI_XCVR_CHANNEL* member = HSSI_XCVR_CHANNEL::construct_from_cell(
                HSSI_CHECKER_CHANNEL_MODEL(*checker), cell, HSSI_CLUSTER_CLASS::CHANNEL, c.kind, facts);
            CHECKER_ACCESS::design_channels(checker).insert(member);
            CHECKER_ACCESS::cell_channels(checker)[cell] = member;
            CHANNEL_ACCESS::group(member) = g;
            // All members point at the same list, which is still being filled here. The check runs
            // after the loop and so sees the complete list.
            CHANNEL_ACCESS::bonding_cells(member) = &bonded;
            CHANNEL_ACCESS::bonding_flag(member) = c.pcs && i == 1 ? 1 : 0;
            GROUP_ACCESS::xcvr_channels(g).push_back(member);
            bonded.push_back(cell);
            FPP_LOCATION* at = f->location("HSSI_TX_CHANNEL_CLUSTER", "tx" + std::to_string(i));
            // A negative index adds no entry, so the location is constrained but unknown to the
            // index map.
            if (c.indexes[i] >= 0) CHECKER_ACCESS::channel_location_index(checker)[at] = c.indexes[i];
            CHECKER_ACCESS::constrained_locations(checker)[member] = at;
        }
        location_rules().check_bonding_order();
        EXPECT_EQ(posted_message_ids(), c.ids);
        if (!c.ids.empty()) {
            EXPECT_NE(posted_message_text(0).find(c.named), std::string::npos) << posted_message_text(0);
        }
        // The list is local to this iteration while the members live until the next fresh() or the
        // end of the test, so their pointers to it must be cleared first.
        for (HSSI_XCVR_CHANNEL* member : g->xcvr_channels()) CHANNEL_ACCESS::bonding_cells(member) = nullptr;
    }
}

// --- 3V I/O sets

struct THREE_VOLT_IO : LOCATION_RULES {
    // An output-enable block whose routing branches once to I/O clusters named after `names`.
    std::vector<FPP_LOCATION*> enable_block(const std::string& block, const std::vector<std::string>& names) {
        // Builds the route from the block's output node through one shared wire node to the
        // output-enable input of each cluster. Clusters reached from the same block form one set,
        // and they are returned in the order of names.
        FPP_LOCATION* oe = f->location("AIB_3VIO_OE", block);
        FPP_RR_NODE* out = FPP_RR_NODE::create(oe, sym("AIB_3VIO_OE_OUT"), false, false);
        FPP_RR_NODE* wire = FPP_RR_NODE::create(&f->fpp_device, false);
        out->add_fanout(wire);
        std::vector<FPP_LOCATION*> clusters;
        for (const std::string& name : names) {
            FPP_LOCATION* cluster = f->location("IO_CLUSTER", name);
            wire->add_fanout(FPP_RR_NODE::create(cluster, sym("IPORT_OUTPUT_ENABLE"), false, false));
            clusters.push_back(cluster);
        }
        return clusters;
    }
    // An I/O cell locked at the cluster whose output enable the enable cell drives.
    void enabled_pin(const std::string& name, FPP_LOCATION* at, FPP_CELL* enable) {
        // The lock gives the pin its place in a set, and the link tells which enable signal it
        // uses; the check needs both to count the signals per set.
        FPP_CELL* pin = f->cell("IO_CLUSTER", name);
        constrain(pin, at);
        link(enable, "OE_OUT", pin, "IPORT_OUTPUT_ENABLE");
    }
};

TEST_F(THREE_VOLT_IO, ASetTakesTwoEnableSignalsAndAThirdConflicts) {
    for (const int enables : {2, 3}) {
        SCOPED_TRACE(enables);
        MSG_SINK::get().clear();
        const std::string tag = std::to_string(enables);
        const std::vector<FPP_LOCATION*> set = enable_block("oe" + tag, {"P0_" + tag, "P1_" + tag, "P2_" + tag});
        // These blocks have no routing and so add no set, but they raise the number of enable
        // blocks. By the second round there are five enable cells and six blocks; with only the
        // two routed blocks the capacity message would be posted as well.
        f->location("AIB_3VIO_OE", "spare_a" + tag);
        f->location("AIB_3VIO_OE", "spare_b" + tag);
        for (int i = 0; i < enables; ++i)
            enabled_pin("io" + tag + std::to_string(i), set[i], f->cell("AIB_3VIO_OE", "en" + tag + std::to_string(i)));
        // The locations of the first round stay; only this round's cells and sets differ.
        io_set_rules().check_3v_io_sets();
        if (enables == 2) {
            EXPECT_TRUE(posted_message_ids().empty());
            continue;
        }
        // The set of the first round is still in the device, so the conflict is followed by one
        // message for each of the two sets. The set of this round is the last one, at position 2.
        ASSERT_EQ(posted_message_ids(), (std::vector<unsigned>{LOC_CONFLICT_3VIO, EQU_LOC_3VIO, EQU_LOC_3VIO}));
        EXPECT_NE(
            posted_message_text(0).find("io30 io31 io32  has 3 enable signals and is locked at pins P0_3 P1_3 P2_3 "),
            std::string::npos)
            << posted_message_text(0);
        EXPECT_NE(posted_message_text(2).find("P0_3 P1_3 P2_3  are a set"), std::string::npos)
            << posted_message_text(2);
        EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::CLEAR);
    }
}

TEST_F(THREE_VOLT_IO, EveryEnableBlockDefinesItsSetsAndTooManyEnableCellsExceedTheDevice) {
    enable_block("oe_first", {"A0", "A1"});
    const std::vector<FPP_LOCATION*> second = enable_block("oe_second", {"B0", "B1", "B2"});
    // All three pins sit in the second set, each with its own enable cell. That is one signal too
    // many for the set, and three cells for a device with two enable blocks, so both the capacity
    // and the conflict are reported. The set list still names the first, unused set.
    for (int i = 0; i < 3; ++i)
        enabled_pin("pin" + std::to_string(i), second[i], f->cell("AIB_3VIO_OE", "en" + std::to_string(i)));
    io_set_rules().check_3v_io_sets();
    ASSERT_EQ(posted_message_ids(),
              (std::vector<unsigned>{EXCEED_3VIO_CAP, LOC_CONFLICT_3VIO, EQU_LOC_3VIO, EQU_LOC_3VIO}));
    EXPECT_NE(posted_message_text(0).find("There are 3 set of 3V I/Os. The device can have only 2 sets"),
              std::string::npos)
        << posted_message_text(0);
    EXPECT_NE(posted_message_text(2).find("A0 A1  are"), std::string::npos) << posted_message_text(2);
    EXPECT_NE(posted_message_text(3).find("B0 B1 B2  are"), std::string::npos) << posted_message_text(3);
}

// --- x1 clock network

TEST_F(LOCATION_RULES, OnePllDrivesAtMostTheX1CapacityCountingItsCdrPlls) {
    struct CASE {
        const char* name;
        int members;
        bool cdr;
        int marked;
        bool paired;  // TX and RX counts equal
        std::vector<unsigned> ids;
        int drives;
    };
    // Six channels pass without a CDR PLL, but six with one are reported and five pass, so the CDR
    // PLL takes up one place. Of the cases with six channels and a CDR PLL, only the one with a
    // marked channel and no paired RX cells passes; with equal TX and RX counts the mark does not
    // help.
    const std::vector<CASE> cases = {
        {"six_cdr_equal", 6, true, 1, true, {X1_GROUP_ILLEGAL_CONN}, 6},
        {"six_cdr_unequal", 6, true, 1, false, {}, 0},
        {"six_cdr_unmarked", 6, true, 0, false, {X1_GROUP_ILLEGAL_CONN}, 6},
        {"five_cdr", 5, true, 0, true, {}, 0},
        {"seven", 7, false, 0, false, {X1_GROUP_ILLEGAL_CONN}, 7},
        {"six", 6, false, 0, true, {}, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        auto* g = new HSSI_XCVR_GROUP(GROUP_ACCESS::family_mode());
        CHECKER_ACCESS::groups(checker).push_back(g);
        FPP_CELL* pll = f->cell("HSSI_LC_PLL", "lc_pll");
        FPP_CELL* cdr = f->cell("HSSI_CDR_PLL", "cdr_pll");
        for (int i = 0; i < c.members; ++i) {
            FPP_CELL* cell = f->cell("HSSI_TX_CHANNEL_CLUSTER", "ch" + std::to_string(i));
            HSSI_XCVR_CHANNEL::CELL_FACTS facts;
            facts.pll_cells = {pll};
            // Every member lists the same CDR PLL next to the LC PLL. The message is still
            // expected to name lc_pll as the driver.
            if (c.cdr) facts.pll_cells.push_back(cdr);
            if (c.paired) facts.paired_cell = f->cell("HSSI_RX_CHANNEL_CLUSTER", "rx" + std::to_string(i));
            HSSI_XCVR_CHANNEL* member = HSSI_XCVR_CHANNEL::construct_from_cell(
                HSSI_CHECKER_CHANNEL_MODEL(*checker), cell, HSSI_CLUSTER_CLASS::CHANNEL, HSSI_CHANNEL_KIND::TX, facts);
            CHECKER_ACCESS::design_channels(checker).insert(member);
            // Marks the first c.marked members; the table uses none or one.
            if (i < c.marked) CHANNEL_ACCESS::flags(member).ksmm_drives_tx_buf = true;
            CHANNEL_ACCESS::group(member) = g;
            GROUP_ACCESS::xcvr_channels(g).push_back(member);
        }
        clock_network_rules().check_x1_pll_fanout();
        EXPECT_EQ(posted_message_ids(), c.ids);
        if (!c.ids.empty()) {
            EXPECT_NE(posted_message_text(0).find("PLL lc_pll drives " + std::to_string(c.drives)), std::string::npos)
                << posted_message_text(0);
        }
    }
}

TEST_F(LOCATION_RULES, ChannelsOfOneX1PllMustShareTheReferenceMembersSixPack) {
    HSSI_XCVR_GROUP* g = group();
    FPP_CELL* pll = f->cell("HSSI_LC_PLL", "pll");
    FPP_LOCATION* pack_a = f->location("HSSI_SIX_PACK_CLUSTER", "pack_a");
    FPP_LOCATION* pack_b = f->location("HSSI_SIX_PACK_CLUSTER", "pack_b");
    // m0 has no location and cannot serve as the reference, so m1 in pack_b becomes it. m2 in
    // pack_a differs and is reported against m1, while m3 is in pack_b again and adds nothing.
    const std::vector<FPP_LOCATION*> packs = {nullptr, pack_b, pack_a, pack_b};
    for (size_t i = 0; i < packs.size(); ++i) {
        HSSI_XCVR_CHANNEL* member = record(g, "m" + std::to_string(i), {pll});
        if (packs[i] == nullptr) continue;  // unconstrained: not judged
        FPP_LOCATION* at = f->location("HSSI_TX_CHANNEL_CLUSTER", "tx" + std::to_string(i));
        // The six-pack of a channel is found through the location's parent, so the channel
        // location must hang below its pack.
        packs[i]->add_child(at);
        CHECKER_ACCESS::constrained_locations(checker)[member] = at;
    }
    clock_network_rules().check_x1_pll_fanout();
    ASSERT_EQ(posted_message_ids(), (std::vector<unsigned>{X1_GROUP_ILLEGAL_LOCATION}));
    EXPECT_NE(posted_message_text(0).find("Channel m1 and channel m2 must"), std::string::npos)
        << posted_message_text(0);
}

TEST_F(LOCATION_RULES, AGtPllDrivesAtMostSixGtChannels) {
    // Six is the last accepted number; the seventh channel brings two messages, the general fanout
    // one and the one for GT channels. The model is kept between the rounds, so the member count
    // is part of every name.
    for (const int members : {6, 7}) {
        SCOPED_TRACE(members);
        MSG_SINK::get().clear();
        retire_groups();
        HSSI_XCVR_GROUP* g = group();
        GROUP_ACCESS::master_cgbs(g).push_back(
            f->cell("HSSI_MASTER_CGB", "mcgb"));  // GT groups are judged all the same
        FPP_CELL* pll = f->cell("HSSI_LC_PLL", "gt_pll" + std::to_string(members));
        for (int i = 0; i < members; ++i)
            CHANNEL_ACCESS::flags(record(g, "gt" + std::to_string(members) + "_" + std::to_string(i), {pll}))
                .gt_channel = true;
        clock_network_rules().check_x1_pll_fanout();
        if (members == 6)
            EXPECT_TRUE(posted_message_ids().empty());
        else
            EXPECT_EQ(posted_message_ids(), (std::vector<unsigned>{X1_GROUP_ILLEGAL_CONN, LC_16G_PLL_CONN}));
    }
}

TEST_F(LOCATION_RULES, ThePllsOfAChannelMustShareABank) {
    // Strip 0 of family mode 1 with TX channel clusters at channel indexes 0 .. 7, 10 apart in y.
    HSSI_CHANNEL_SET* strip = checker->strip_or_create(0);
    std::vector<FPP_LOCATION*> channels;
    HSSI_XCVR_GROUP* holder = group();
    for (int32_t i = 0; i < 8; ++i) {
        FPP_LOCATION* at = f->location("HSSI_TX_CHANNEL_CLUSTER", "txc" + std::to_string(i), 1, 10 * i);
        CHECKER_ACCESS::channel_location_index(checker)[at] = i;
        // The strip needs channel records that stand for device positions, and record() only makes
        // them inside a group. The holder group exists for that alone and is retired before the
        // cases, so that its records are not judged as design channels.
        HSSI_XCVR_CHANNEL* device_record = record(holder, "dev" + std::to_string(i));
        CHANNEL_ACCESS::location(device_record) = at;
        SET_ACCESS::channels(strip).push_back(device_record);
        channels.push_back(at);
    }
    retire_groups();
    struct CASE {
        int32_t constrained;
        int32_t placed;
        bool reported;
    };
    // A PLL takes the index of the nearest strip channel, and y is ten times the index. Indexes 5
    // and 6 fall into different banks while 0 and 5 share one, which agrees with banks of six: 5 /
    // 6 = 0 and 6 / 6 = 1. The value 11 only selects the far-away place.
    for (const CASE c : {CASE{5, 6, true}, CASE{0, 5, false}, CASE{0, 11, false}}) {
        SCOPED_TRACE(c.constrained);
        MSG_SINK::get().clear();
        retire_groups();
        HSSI_XCVR_GROUP* g = group();
        const std::string tag = std::to_string(c.constrained) + "_" + std::to_string(c.placed);
        FPP_CELL* first = f->cell("HSSI_CDR_PLL", "pll_a" + tag);
        FPP_CELL* second = f->cell("HSSI_CDR_PLL", "pll_b" + tag);
        record(g, "user" + tag, {first, second});
        // The first PLL gets its place from a location constraint and the second from being
        // placed, so the check has to combine both sources for one channel.
        constrain(first, f->location("HSSI_CDR_PLL", "PLL_" + tag, 1, 10 * c.constrained));
        // A place far beyond the strip's channels has no nearest channel: index -1, bank 0.
        second->place(f->location("HSSI_CDR_PLL", "placed_" + tag, 1, c.placed > 7 ? 5000 : 10 * c.placed));
        clock_network_rules().check_x1_pll_banks();
        EXPECT_EQ(posted_message_ids(),
                  c.reported ? std::vector<unsigned>{X1_PLL_DIFFERENT_PACK} : std::vector<unsigned>{});
        if (c.reported) {
            EXPECT_NE(posted_message_text(0).find("to location \"PLL_5_6\""), std::string::npos)
                << posted_message_text(0);
        }
    }
}

// --- groups: connection to the top, DCM clocks

TEST_F(LOCATION_RULES, AMasterCgbDrivingChannelsWithoutPadsWarnsOfUnconnectedChannels) {
    for (const bool one_padless : {true, false}) {
        SCOPED_TRACE(one_padless);
        MSG_SINK::get().clear();
        retire_groups();
        HSSI_XCVR_GROUP* g = group();
        const std::string tag = one_padless ? "a" : "b";
        // The group holds four records while the master CGB below drives six other clusters, so
        // the two numbers in the message can be told apart.
        for (int i = 0; i < 4; ++i) record(g, tag + "member" + std::to_string(i));
        FPP_CELL* master = f->cell("HSSI_MASTER_CGB", tag + "mcgb");
        GROUP_ACCESS::master_cgbs(g).push_back(master);
        for (int i = 0; i < 6; ++i) {
            FPP_CELL* cluster = f->cell("HSSI_TX_CHANNEL_CLUSTER", tag + "cluster" + std::to_string(i));
            FPP_CELL* cgb = f->cell("HSSI_TX_CGB", tag + "cgb" + std::to_string(i));
            cluster->add_child(cgb);
            // Only cluster 4 of the first round goes without a pad, and that alone triggers the
            // message. The text then gives 6 for the driven clusters and 4, which matches the
            // group's records and not the five clusters that do have pads. With all pads in place
            // nothing is posted, although 4 and 6 still differ.
            if (!(one_padless && i == 4)) f->add_pad_cell(cluster, tag + "pad" + std::to_string(i), true);
            link(master, "O_CLK", cgb, "I_CLK");
        }
        g->check_channels_connected_to_top(HSSI_CHECKER_GROUP_MODEL(*checker), checker->report());
        if (!one_padless) {
            EXPECT_TRUE(posted_message_ids().empty());
            continue;
        }
        ASSERT_EQ(posted_message_ids(), (std::vector<unsigned>{CHANNEL_NOT_CONN_TO_TOP}));
        EXPECT_NE(posted_message_text(0).find("< amember0 > has 6 channels, but only  4 channels"), std::string::npos)
            << posted_message_text(0);
    }
}

TEST_F(LOCATION_RULES, PldAdaptersSharingADcmClockPortAreNamedOnce) {
    HSSI_XCVR_GROUP* g = group();
    for (int i = 0; i < 2; ++i) {
        HSSI_XCVR_CHANNEL* member = record(g, "ch" + std::to_string(i));
        FPP_CELL* adapter = f->cell("HSSI_PLDADAPT_TX", "adapter" + std::to_string(i));
        member->cell()->add_child(adapter);
        // Each adapter drives a core cell of its own, so the two have only the name of the output
        // port in common. That is enough for one message that lists both adapters.
        link(adapter, "O_PLD_PCS_TX_CLK_OUT1_DCM[0]", f->cell("CORE", "core" + std::to_string(i)), "I_CLK");
    }
    // The result is true when sharing was found and reported.
    EXPECT_TRUE(g->report_dcm_clock_sharing(checker->report()));
    ASSERT_EQ(posted_message_ids(), (std::vector<unsigned>{DCM_CLK_USAGE}));
    EXPECT_NE(posted_message_text(0).find("\"O_PLD_PCS_TX_CLK_OUT1_DCM[0]\" of these nodes  \"adapter0, adapter1, \""),
              std::string::npos)
        << posted_message_text(0);
}

// --- PLL cascades

TEST_F(LOCATION_RULES, ACascadeSourceAtxPllMustNotUseTankZero) {
    for (const int tank : {0, 1}) {
        SCOPED_TRACE(tank);
        MSG_SINK::get().clear();
        FPP_CELL* pll = f->cell("HSSI_LC_PLL", "atx" + std::to_string(tank), true);
        // The tank choice is stored as enum data on the PLL's atom, so the cell has to be created
        // with an atom. Value 0 is reported and 1 is not.
        cga_current_interface()->set_enum_data(f->framework.get_atom_from_fpp_cell(pll), 57095, tank);
        clock_network_rules().check_cascade_atx_pll_tank(pll);
        EXPECT_EQ(posted_message_ids(),
                  tank == 0 ? std::vector<unsigned>{CASCADE_ATX_PLL_IN_TANK0} : std::vector<unsigned>{});
    }
}

TEST_F(LOCATION_RULES, AnFpllRefclkSelectNeedsAClockThatIsNotAKsmmInterface) {
    struct CASE {
        const char* name;
        const char* source_type;
        const char* port;
        const char* fpll_port;
        bool reported;
    };
    // The first case is the only one reported: a KSMM interface is the sole source and the fPLL is
    // fed through its ordinary input. An input buffer as source clears it on either select port,
    // and so does feeding the fPLL through I_LC_TO_FPLL_REFCLK[0], even with a KSMM source.
    const std::vector<CASE> cases = {
        {"ksmm_only", "HSSI_KSMM1_IF", "I_REFCLK", "I_REFCLK", true},
        {"pin", "IO_INPUT_BUFFER", "I_REFCLK", "I_REFCLK", false},
        {"lvpecl", "IO_INPUT_BUFFER", "I_LVPECL_IN[0]", "I_REFCLK", false},
        {"lc_fed_fpll", "HSSI_KSMM1_IF", "I_DATA", "I_LC_TO_FPLL_REFCLK[0]", false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        FPP_CELL* select = f->cell("HSSI_CMU_FPLL_REFCLK_SELECT", "select");
        FPP_LINK::create(f->cell(c.source_type, "source"), sym("O_CLK"), select, sym(c.port), false);
        FPP_LINK::create(select, sym("O_REFCLK"), f->cell("HSSI_CMU_FPLL", "fpll"), sym(c.fpll_port), false);
        clock_network_rules().check_fpll_refclk_source();
        EXPECT_EQ(posted_message_ids(),
                  c.reported ? std::vector<unsigned>{MK_FPLL_NO_REFCLK} : std::vector<unsigned>{});
        // The message leaves the status CLEAR in the reported case as well, so it does not fail
        // the check run.
        EXPECT_EQ(checker->report().status(), HSSI_CHECKER_STATUS::CLEAR);
    }
}

TEST_F(LOCATION_RULES, PllToPllCascadePatternsStayInertWhileTheirTypesAreOpen) {
    // The first pattern's fixed part: a refclk select fed by a clock mux and feeding an fPLL, whose
    // upstream PLL could only be found through the open types.
    FPP_CELL* select = f->cell("HSSI_CMU_FPLL_REFCLK_SELECT", "select", true);
    FPP_CELL* mux = f->cell("CLKMUX_GROUP", "mux", true);
    FPP_CELL* upstream = f->cell("HSSI_LC_PLL", "upstream", true);
    // The chain is complete from the upstream PLL through mux and select to the fPLL, so the
    // silence expected below comes from the pattern not matching and not from a gap in the design.
    link(upstream, "O_CLK", mux, "I_CLK");
    link(mux, "O_CLK", select, "I_CLK");
    link(select, "O_REFCLK", f->cell("HSSI_CMU_FPLL", "fpll", true), "I_REFCLK");
    clock_network_rules().check_pll_to_pll_cascade();
    EXPECT_TRUE(posted_message_ids().empty());
}

}  // namespace
