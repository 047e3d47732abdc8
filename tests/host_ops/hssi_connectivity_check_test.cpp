// The connectivity checks on a hand-made port model: illegal connections with their hints, routes the
// device does not describe, the atoms whose ports are not checked, the I/O-buffer, pin_perst and
// reconfiguration-interface rules, test-element atoms and the enable switches.
#include "host_ops/hssi_connectivity_check_zb.h"
#include "host_ops/hssi_connectivity_check_zc.h"
#include "host_ops/hssi_connectivity_check_ze.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_port_names.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_xcvr_kinds.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cut/cut_msgr.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dsym_testing.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/dev/dev_part_builder.h"
#include "tests/support/case_names.h"
#include "tests/support/hssi_device_info_test_access.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hssi_connectivity_check_test {

namespace {

using ACCESS = HSSI_DEVICE_INFO_TEST_ACCESS;

// Two transceiver blocks, the receive channel an I/O input buffer feeds, the hard IP, and core logic.
constexpr uint16_t TX = 3400;
constexpr uint16_t PLL = 3401;
constexpr uint16_t RX_CHANNEL = 3374;
constexpr uint16_t HIP = 3539;
constexpr uint16_t CORE = 3810;
constexpr uint16_t IBUF = 646;
constexpr uint16_t PAD = 649;
constexpr uint16_t TEST_ATOM = 3537;
// TX outputs: DATA to the core, CLK to the PLL's input; inputs of TX, PLL and the hard IP.
constexpr uint32_t TX_DATA = 500;
constexpr uint32_t TX_CLK = 501;
constexpr uint32_t TX_IN = 600;
constexpr uint32_t PLL_IN = 610;
constexpr uint32_t PLL_IN2 = 611;
constexpr uint32_t HIP_IN = 620;
constexpr uint32_t PIN_PERST = 17076;
constexpr uint32_t RX_FROM_IBUF = 2905;
constexpr uint32_t IBUF_OUT = 114;
constexpr uint32_t PAD_OUT = 10;
constexpr uint32_t IBUF_PAD_IN = 10;
constexpr uint32_t CORE_OUT = 9;
constexpr uint32_t CORE_IN = 12;

// The cast takes the number as it stands, so el(0) is a usable key; the route sets below hold an
// entry for element 0 on purpose.
DEV_ELEMENT_ENUM el(uint16_t value) { return static_cast<DEV_ELEMENT_ENUM>(value); }
// A port is keyed by element, port type and bit. Leaving the index out means bit 0, so PLL_IN2 and
// PLL_IN2 with index 1 are two different ports in the maps.
HINF_ELEMENT_OPORT_INFO oport(uint16_t element, uint32_t port_type, uint16_t index = 0) {
    return HINF_ELEMENT_OPORT_INFO(el(element), static_cast<DB_OUTPUT_PORT_TYPE>(port_type), index);
}
HINF_ELEMENT_IPORT_INFO iport(uint16_t element, uint32_t port_type, uint16_t index = 0) {
    return HINF_ELEMENT_IPORT_INFO(el(element), static_cast<DB_INPUT_PORT_TYPE>(port_type), index);
}

// The tags of a posted message and of its sub-messages, in order.
std::string tag_of(const std::string& text) { return text.substr(text.rfind('/') + 1); }
// The message's own tag is entry 0, so sub-message n is found at entry n + 1. tag_of keeps what
// follows the last slash; with no slash, npos + 1 wraps to 0 and the whole text is the tag.
std::vector<std::string> tags(const MSG_RECORD& record) {
    std::vector<std::string> result{tag_of(record.text)};
    for (const MSG_RECORD& sub : record.sub_msgs) result.push_back(tag_of(sub.text));
    return result;
}
// Only the top-level messages count here, without their hints. Comparing with this list fixes the
// number and order of the messages in one step.
std::vector<std::string> posted_tags() {
    std::vector<std::string> result;
    for (const MSG_RECORD& record : MSG_SINK::get().messages()) result.push_back(tag_of(record.text));
    return result;
}

// Fixture holding one device model and one netlist. The constructor writes the routes straight
// into info; a test then adds atoms through b, may change desc, info or switches, and calls run,
// which judges the state reached at that moment.
struct CONNECTIVITY : ::testing::Test {
    HINF_DEVICE_DATA_DESC desc;
    // The checks take a raw pointer to this object, so the fixture owns it and keeps it alive
    // after run returns.
    std::unique_ptr<HINF_DEVICE_DATA> data;
    HSSI_DEVICE_INFO info{nullptr, nullptr, 1, true};
    CDB_NETLIST_BUILDER b;

    // The message sink is shared by the whole process. It is emptied before each test so that the
    // exact message counts below cover this test alone.
    CONNECTIVITY() {
        MSG_SINK::get().set_echo(false);
        MSG_SINK::get().clear();
        dsym_register_element(TX, "HSSI_TEST_TX");
        dsym_register_element(PLL, "HSSI_TEST_PLL");
        dsym_register_element(CORE, "CORE_LAB");
        // These elements count as transceiver blocks. CORE, IBUF and PAD stay out of the set, so a
        // connection between TX and CORE falls under the core rules and not under the
        // block-to-block routes.
        ACCESS::section_block_types(info)[2] = {el(TX), el(PLL), el(RX_CHANNEL), el(HIP), el(TEST_ATOM)};
        // TX_DATA reaches the core and two ports of the PLL; TX_CLK reaches PLL_IN; every transceiver
        // port has route information.
        ACCESS::oports_driving_core(info)[el(TX)] = {{hssi_oport_type_to_symbol(op(TX_DATA)), 0}};
        // TX_CLK reaches PLL_IN bit 0 and nothing else. It has no entry under oports_driving_core
        // either, so TX_CLK to PLL_IN2 and TX_CLK to the core are the illegal connections the
        // tests use.
        ACCESS::oport_dst_iport_set_map(info)[oport(TX, TX_CLK)] = {iport(PLL, PLL_IN)};
        // The entries are written out of order, and one has element 0. The hints come out as
        // PLL_IN[0] and then PLL_IN2[1], which shows that they follow the set's order and that the
        // element 0 entry gives no line.
        ACCESS::oport_dst_iport_set_map(info)[oport(TX, TX_DATA)] = {iport(0, PLL_IN), iport(PLL, PLL_IN2, 1),
                                                                     iport(PLL, PLL_IN)};
        ACCESS::iport_src_oport_set_map(info)[iport(PLL, PLL_IN)] = {oport(TX, TX_CLK)};
        ACCESS::iport_src_oport_set_map(info)[iport(RX_CHANNEL, RX_FROM_IBUF)] = {oport(IBUF, IBUF_OUT)};
        // An input buffer is the one source listed for HIP_IN, and HIP_IN is not among the ports
        // the core drives. That makes it an input only a pin can drive.
        ACCESS::iport_src_oport_set_map(info)[iport(HIP, HIP_IN)] = {oport(IBUF, IBUF_OUT)};
        // PIN_PERST is listed as driven by the core so that core logic on it breaks no route. An
        // error on this port then comes from the pin_perst rule alone.
        ACCESS::iports_driven_by_core(info)[el(HIP)] = {{PIN_PERST, 0}};
        ACCESS::oports_with_route_info(info) = {oport(TX, TX_DATA), oport(TX, TX_CLK)};
        // Both bits of PLL_IN2 are described here but have no entry in the source map, so a wrong
        // connection to them is an error and not a missing route. RX_FROM_IBUF is left out, and
        // the missing-route tests depend on that.
        ACCESS::iports_with_route_info(info) = {iport(PLL, PLL_IN), iport(PLL, PLL_IN2), iport(PLL, PLL_IN2, 1)};
    }
    // Some tests make a device of their own the current one, and it dies with the test body.
    // Resetting the process-wide pointer keeps the next test from finding a destroyed device.
    ~CONNECTIVITY() override { dmgr_utility_set_current_device(nullptr); }

    static DB_OUTPUT_PORT_TYPE op(uint32_t value) { return static_cast<DB_OUTPUT_PORT_TYPE>(value); }

    // Device data and check are built anew on each call, so a test can add connections, edit a map
    // or flip an atom's setting and run again. The result is true when no error was found; a
    // warning does not make it false.
    template <typename CHECK> bool run() {
        data = std::make_unique<HINF_DEVICE_DATA>(desc);
        return CHECK(data.get(), &info, &b.netlist()).run();
    }
    bool run_zb() { return run<HSSI_CONNECTIVITY_CHECK_ZB>(); }
    // This is the sink's own list and not a snapshot, so its contents change with each clear and
    // each run.
    static const std::vector<MSG_RECORD>& posted() { return MSG_SINK::get().messages(); }
};

TEST_F(CONNECTIVITY, AnIllegalConnectionIsOneErrorWithItsHintsInSetOrder) {
    CDB_ATOM_NODE* tx = b.atom("tx", TX).out(TX_DATA).out(TX_CLK);
    // PLL_IN2 exists on this atom only as bit 1, matching the index used in the connection below.
    CDB_ATOM_NODE* pll = b.atom("pll", PLL).in(PLL_IN).in(PLL_IN2, 1);
    CDB_ATOM_NODE* core = b.atom("core", CORE).in(CORE_IN);
    CDB_NETLIST_BUILDER::connect(tx, TX_DATA, core, CORE_IN);  // legal: TX_DATA drives the core
    CDB_NETLIST_BUILDER::connect(tx, TX_CLK, pll, PLL_IN);     // legal: the device's route
    // The one illegal connection of the three: TX_CLK's destination set holds PLL_IN[0] only, so
    // bit 1 of PLL_IN2 is not in it.
    CDB_NETLIST_BUILDER::connect(tx, TX_CLK, 0, pll, PLL_IN2, 1);
    EXPECT_FALSE(run_zb());

    ASSERT_EQ(posted().size(), 1u);
    const MSG_RECORD& error = posted()[0];
    // TX has one bit of TX_CLK, so the output is named without index; the hint lines follow the sets.
    EXPECT_EQ(tags(error),
              (std::vector<std::string>{"EHSSI_HSSI_OUTPUT_PIN_NOT_CONNECTED_TO_HSSI_MSG", "IHSSI_HSSI_OPORT_HDL_NAME",
                                        "IHSSI_HSSI_IPORT_HDL_NAME", "IHSSI_HSSI_OUTPUT_NOT_CONNECTED_PORT_INFO",
                                        "IHSSI_HSSI_VALID_INPUT_CONNECTION_INFO"}));
    EXPECT_NE(error.text.find("\"DB_OPORT_501\" of \"HSSI_TEST_TX\" cannot connect to HSSI port \"DB_IPORT_611\" of "
                              "\"HSSI_TEST_PLL\" for node \"pll\""),
              std::string::npos)
        << error.text;
    // The hints write the bit even where the error text leaves it out: \"DB_IPORT_611\" above,
    // \"DB_IPORT_611[1]\" here.
    EXPECT_NE(error.sub_msgs[1].text.find("\"DB_IPORT_611[1]\" node name is \"pll\""), std::string::npos);
    // The last hint gives the only place TX_CLK may go, PLL_IN bit 0, taken from the destination
    // set in info.
    EXPECT_NE(error.sub_msgs[3].text.find("Port \"DB_IPORT_610[0]\" of \"HSSI_TEST_PLL\""), std::string::npos);
}

// An atom names a port its own way where its kind does (a port type several kinds share): the error and the
// node-name hints take the atoms' names, the list of valid destinations the port types' names.
TEST_F(CONNECTIVITY, AnAtomsPortsAreNamedAsTheAtomNamesThem) {
    dsym_register_element_output_port(TX, TX_CLK, "TX_CLOCK_OUT");
    dsym_register_element_input_port(PLL, PLL_IN2, "PLL_SECOND_IN");
    // PLL_FIRST_IN is registered although it must not show up. PLL_IN is only a possible
    // destination here, with no atom behind it in the message, so the last hint still calls it
    // DB_IPORT_610[0].
    dsym_register_element_input_port(PLL, PLL_IN, "PLL_FIRST_IN");
    CDB_ATOM_NODE* tx = b.atom("tx", TX).out(TX_CLK);
    CDB_ATOM_NODE* pll = b.atom("pll", PLL).in(PLL_IN2, 1);
    CDB_NETLIST_BUILDER::connect(tx, TX_CLK, 0, pll, PLL_IN2, 1);
    EXPECT_FALSE(run_zb());

    ASSERT_EQ(posted().size(), 1u);
    const MSG_RECORD& error = posted()[0];
    EXPECT_NE(error.text.find("\"TX_CLOCK_OUT\" of \"HSSI_TEST_TX\" cannot connect to HSSI port \"PLL_SECOND_IN\" of "
                              "\"HSSI_TEST_PLL\" for node \"pll\""),
              std::string::npos)
        << error.text;
    // Four hints: the output's node, the input's node, the heading of the destination list, and
    // one destination, because TX_CLK has just one.
    ASSERT_EQ(error.sub_msgs.size(), 4u);
    EXPECT_NE(error.sub_msgs[0].text.find("\"TX_CLOCK_OUT[0]\" node name is \"tx\""), std::string::npos);
    EXPECT_NE(error.sub_msgs[1].text.find("\"PLL_SECOND_IN[1]\" node name is \"pll\""), std::string::npos);
    EXPECT_NE(error.sub_msgs[2].text.find("Output port \"TX_CLOCK_OUT[0]\" of \"HSSI_TEST_TX\" can connect to"),
              std::string::npos);
    EXPECT_NE(error.sub_msgs[3].text.find("Port \"DB_IPORT_610[0]\" of \"HSSI_TEST_PLL\""), std::string::npos);
}

TEST_F(CONNECTIVITY, ACoreConnectionTheDeviceCannotMakeNamesWhereTheOutputCanGo) {
    // With two bits of TX_CLK on the atom the error must say which one is meant, so it reads
    // \"DB_OPORT_501[1]\", whereas a one-bit output is named without an index.
    CDB_ATOM_NODE* tx = b.atom("tx", TX).out(TX_DATA).out(TX_CLK).out(TX_CLK, 1);
    CDB_ATOM_NODE* core = b.atom("core", CORE).in(CORE_IN);
    CDB_ATOM_NODE* core_src = b.atom("core_src", CORE).out(CORE_OUT);
    CDB_NETLIST_BUILDER::connect(tx, TX_CLK, 1, core, CORE_IN, 0);  // TX_CLK does not reach the core
    CDB_NETLIST_BUILDER::connect(core_src, CORE_OUT, tx, TX_IN);    // TX_IN is not driven by core
    EXPECT_FALSE(run_zb());

    ASSERT_EQ(posted().size(), 2u);
    // The message ends after the two node names. The destination map has an entry for TX_CLK bit 0
    // but none for bit 1, so there are no valid destinations to list.
    EXPECT_EQ(tags(posted()[0]), (std::vector<std::string>{"EHSSI_HSSI_OUTPUT_NOT_CONNECTED_TO_PLDCORE_MSG",
                                                           "IHSSI_HSSI_OPORT_HDL_NAME", "IHSSI_HSSI_IPORT_HDL_NAME"}));
    EXPECT_NE(posted()[0].text.find("Output port \"DB_OPORT_501[1]\""), std::string::npos) << posted()[0].text;
    EXPECT_EQ(tags(posted()[1]), (std::vector<std::string>{"EHSSI_HSSI_INPUT_PIN_NOT_CONNECTED_TO_PLDCORE_MSG",
                                                           "IHSSI_HSSI_OPORT_HDL_NAME", "IHSSI_HSSI_IPORT_HDL_NAME"}));

    // The valid destinations of an output the device describes follow in set order, element 0 left out.
    MSG_SINK::get().clear();
    // Replacing b with an empty builder drops the atoms of the first half; otherwise their two
    // errors would be posted again by the second run. The routes in info stay.
    CDB_NETLIST_BUILDER other;
    b = other;
    CDB_ATOM_NODE* tx2 = b.atom("tx2", TX).out(TX_DATA);
    CDB_ATOM_NODE* pll = b.atom("pll", PLL).in(PLL_IN2);
    CDB_NETLIST_BUILDER::connect(tx2, TX_DATA, pll, PLL_IN2);  // the route reaches PLL_IN2[1], not [0]
    EXPECT_FALSE(run_zb());
    ASSERT_EQ(posted().size(), 1u);
    const std::vector<std::string> hints = tags(posted()[0]);
    // Six tags: the error, two node names, the list heading, and two destinations. The route set
    // of TX_DATA has three entries, and the one with element 0 is skipped.
    ASSERT_EQ(hints.size(), 6u);
    EXPECT_EQ(hints[3], "IHSSI_HSSI_OUTPUT_NOT_CONNECTED_PORT_INFO");
    EXPECT_NE(posted()[0].sub_msgs[3].text.find("\"DB_IPORT_610[0]\" of \"HSSI_TEST_PLL\""), std::string::npos);
    EXPECT_NE(posted()[0].sub_msgs[4].text.find("\"DB_IPORT_611[1]\" of \"HSSI_TEST_PLL\""), std::string::npos);
}

TEST_F(CONNECTIVITY, AMissingRouteIsNoErrorAndAWarningOnlyUnderItsSwitch) {
    // The switch adds a message but does not change the verdict: the run below still returns true,
    // as it does in the next test without the switch.
    cfg_set_value("hssi_to_hssi_connectivity_warning_no_route", "on");
    CDB_ATOM_NODE* tx = b.atom("tx", TX).out(TX_CLK);
    CDB_ATOM_NODE* rx = b.atom("rx", RX_CHANNEL).in(RX_FROM_IBUF);
    CDB_NETLIST_BUILDER::connect(tx, TX_CLK, rx, RX_FROM_IBUF);  // the RX input has no route information
    // TX_CLK does have route information, so a gap on the input side alone is enough to make the
    // route unknown. The source-map entry for RX_FROM_IBUF does not count as route information.
    EXPECT_TRUE(run_zb());
    EXPECT_EQ(posted_tags(), std::vector<std::string>{"WHSSI_HSSI_TO_HSSI_CONNECTION_HAS_NO_ROUTE_MSG"});
}

TEST_F(CONNECTIVITY, AMissingRouteIsSilentWithoutTheSwitch) {
    CDB_ATOM_NODE* tx = b.atom("tx", TX).out(TX_CLK);
    CDB_ATOM_NODE* rx = b.atom("rx", RX_CHANNEL).in(RX_FROM_IBUF);
    CDB_NETLIST_BUILDER::connect(tx, TX_CLK, rx, RX_FROM_IBUF);
    EXPECT_TRUE(run_zb());
    EXPECT_TRUE(posted().empty());
}

TEST_F(CONNECTIVITY, ProcessorMemoryAndZdicaBlocksKeepTheirKindRulesButSkipPortChecks) {
    // The element number stays the same in each round and only its registered name changes, so it
    // is the name that turns the port checks off.
    for (const char* name : {"HSSI_HPS_IF", "HSSI_SOC_MPFE", "HSSI_ZDICA_CORE"}) {
        MSG_SINK::get().clear();
        dsym_register_element(HIP, name);
        CDB_NETLIST_BUILDER netlist;
        // A fresh netlist for each name, so that atoms of the previous round are not judged again
        // and the single expected message belongs to this name.
        b = netlist;
        CDB_ATOM_NODE* core = b.atom("core", CORE).out(CORE_OUT).in(CORE_IN);
        CDB_ATOM_NODE* hip = b.atom("hip", HIP).out(TX_DATA).in(HIP_IN).in(PIN_PERST);
        CDB_NETLIST_BUILDER::connect(hip, TX_DATA, core, CORE_IN);  // no route, but not checked
        // Under its default name this element gets an error for core logic on HIP_IN, because only
        // an input buffer is listed as its source. With these names the connection passes.
        CDB_NETLIST_BUILDER::connect(core, CORE_OUT, hip, HIP_IN);
        // The rule about where pin_perst comes from belongs to the kind of block and still
        // applies, so core logic on this port gives the one error expected.
        CDB_NETLIST_BUILDER::connect(core, CORE_OUT, hip, PIN_PERST);
        EXPECT_FALSE(run_zb()) << name;
        EXPECT_EQ(posted_tags(), std::vector<std::string>{"EHSSI_HSSI_HIP_PIN_PERST_N_NOT_CONNECTED_TO_PIN"}) << name;
    }
}

TEST_F(CONNECTIVITY, AnInputBufferFeedingAReceiveChannelMustNotFeedTheCore) {
    // The pad is part of the netlist because the error names it: the text says I/O Pin \"pad\",
    // found upstream of the buffer, and not \"ibuf\".
    CDB_ATOM_NODE* pad = b.atom("pad", PAD).basic_type(205).out(PAD_OUT);
    CDB_ATOM_NODE* ibuf = b.atom("ibuf", IBUF).basic_type(203).in(IBUF_PAD_IN).out(IBUF_OUT);
    CDB_ATOM_NODE* rx = b.atom("rx", RX_CHANNEL).in(RX_FROM_IBUF);
    CDB_NETLIST_BUILDER::connect(pad, PAD_OUT, ibuf, IBUF_PAD_IN);
    CDB_NETLIST_BUILDER::connect(ibuf, IBUF_OUT, rx, RX_FROM_IBUF);
    // Feeding the receive channel alone is legal. This first run also shows that the errors
    // further down come from the core loads added after it.
    EXPECT_TRUE(run_zb());
    EXPECT_TRUE(posted().empty());

    // Two core loads on one buffer output give two errors, one for each load, in the order in
    // which they were connected.
    for (const char* name : {"reg0", "reg1"}) {
        CDB_ATOM_NODE* reg = b.atom(name, CORE).in(CORE_IN);
        CDB_NETLIST_BUILDER::connect(ibuf, IBUF_OUT, reg, CORE_IN);
    }
    EXPECT_FALSE(run_zb());
    ASSERT_EQ(posted().size(), 2u);
    EXPECT_NE(posted()[0].text.find("I/O Pin \"pad\" cannot connect to core logic input port \"DB_IPORT_12[0]\" of "
                                    "\"CORE_LAB\" for node \"reg0\""),
              std::string::npos)
        << posted()[0].text;
    EXPECT_NE(posted()[1].text.find("for node \"reg1\""), std::string::npos);
}

TEST_F(CONNECTIVITY, PinPerstComesFromATopLevelPinUnlessTheZbParameterExemptsIt) {
    // Rows two and three differ only in the check used: the parameter set to 1 lifts the rule for
    // ZB but not for ZC. Row four shows that a value of 0 acts like a parameter that is not set.
    // With a pin as driver neither check objects.
    const struct {
        bool from_pin;
        int exempt;  // parameter 56913; -1: not set
        bool zb;
        bool error;
    } cases[] = {
        {false, -1, true, true}, {false, 1, true, false}, {false, 1, false, true},
        {false, 0, true, true},  {true, -1, true, false}, {true, -1, false, false},
    };
    for (const auto& c : cases) {
        MSG_SINK::get().clear();
        CDB_NETLIST_BUILDER netlist;
        b = netlist;
        CDB_ATOM_NODE* driver = c.from_pin ? b.atom("perst_ibuf", IBUF).out(IBUF_OUT).node()
                                           : b.atom("perst_logic", CORE).out(CORE_OUT).node();
        CDB_ATOM_NODE* hip = b.atom("hip", HIP).in(PIN_PERST);
        // At -1 the parameter is not written at all, so the atom lacks it, which is a different
        // case from holding 0.
        if (c.exempt >= 0) CDB_NETLIST_BUILDER::edit(hip).enum_param(56913, c.exempt);
        CDB_NETLIST_BUILDER::connect(driver, c.from_pin ? IBUF_OUT : CORE_OUT, hip, PIN_PERST);
        const bool result = c.zb ? run_zb() : run<HSSI_CONNECTIVITY_CHECK_ZC>();
        EXPECT_EQ(result, !c.error) << c.from_pin << c.exempt << c.zb;
        EXPECT_EQ(posted_tags(), c.error ? std::vector<std::string>{"EHSSI_HSSI_HIP_PIN_PERST_N_NOT_CONNECTED_TO_PIN"}
                                         : std::vector<std::string>{})
            << c.from_pin << c.exempt << c.zb;
    }
}

// HIP_IN lists an input buffer as its source, so core logic on it is reported with the pin rule's
// message and not the general core-connection one. PIN_PERST is driven by a buffer to keep its own
// rule quiet.
TEST_F(CONNECTIVITY, AHardIpInputOnlyAPinCanDriveNamesThePinRule) {
    CDB_ATOM_NODE* core = b.atom("core", CORE).out(CORE_OUT);
    CDB_ATOM_NODE* hip = b.atom("hip", HIP).in(HIP_IN).in(PIN_PERST);
    CDB_ATOM_NODE* ibuf = b.atom("perst_ibuf", IBUF).out(IBUF_OUT);
    CDB_NETLIST_BUILDER::connect(core, CORE_OUT, hip, HIP_IN);
    CDB_NETLIST_BUILDER::connect(ibuf, IBUF_OUT, hip, PIN_PERST);
    EXPECT_FALSE(run_zb());
    EXPECT_EQ(posted_tags(), std::vector<std::string>{"EHSSI_HSSI_HIP_AND_PIN_CONNECTIVITY"});
}

// Reconfiguration interfaces: the clock channel must drive each PLL with its reference-clock select.
struct KSMM : CONNECTIVITY {
    static constexpr uint16_t KSMM_IF = 1111;
    static constexpr uint16_t FPLL = 3402;
    static constexpr uint16_t FPLL_SELECT = 3403;
    // The clock channel leaves the interface on CHANNEL and enters both PLL and select on
    // CHANNEL_IN. SELECT_OUT to FPLL_FROM_SELECT joins the select to its PLL, so a complete setup
    // has three connections.
    static constexpr uint32_t CHANNEL = 4653;
    static constexpr uint32_t CHANNEL_IN = 3360;
    static constexpr uint32_t SELECT_OUT = 700;
    static constexpr uint32_t FPLL_FROM_SELECT = 710;

    KSMM() {
        dsym_register_element(FPLL, "HSSI_CMU_FPLL");
        dsym_register_element(FPLL_SELECT, "HSSI_FPLL_REFCLK_SELECT");
        // The base constructor has already filled this set, so the new elements are inserted; an
        // assignment would lose TX, PLL and the others.
        ACCESS::section_block_types(info)[2].insert({el(KSMM_IF), el(FPLL), el(FPLL_SELECT)});
        // The clock description is written into desc, so it must be complete before run builds the
        // device data from it.
        HINF_KSMM_CLOCK_DESC& clock = desc.m_ksmm_clock;
        clock.m_cmu_fpll = el(FPLL);
        clock.m_fpll_refclk_select = el(FPLL_SELECT);
        clock.m_clock_channel_oport = static_cast<DB_OUTPUT_PORT_TYPE>(CHANNEL);
        clock.m_clock_channel_iport = static_cast<DB_INPUT_PORT_TYPE>(CHANNEL_IN);
        // The two maps meet at one connection: the output is looked up by the select's element,
        // the input by the PLL's element.
        clock.m_mux_to_pll_oports[el(FPLL_SELECT)] = static_cast<DB_OUTPUT_PORT_TYPE>(SELECT_OUT);
        clock.m_pll_from_mux_iports[el(FPLL)] = static_cast<DB_INPUT_PORT_TYPE>(FPLL_FROM_SELECT);
        // The interface's and the selects' connections are the device's; only the pairing is judged.
        desc.m_route_exempt_iports = {iport(FPLL, CHANNEL_IN), iport(FPLL_SELECT, CHANNEL_IN),
                                      iport(FPLL, FPLL_FROM_SELECT)};
    }
    // The basic type is what makes the atom an interface. The element number alone is not enough,
    // as the test of an atom without it shows.
    CDB_ATOM_NODE* ksmm(const std::string& name) {
        return b.atom(name, KSMM_IF).basic_type(CDB_BASIC_TYPE_HSSI_KSMM_IF).out(CHANNEL);
    }
};

TEST_F(KSMM, APllAndItsSelectGoTogether) {
    // The clock channel must reach both partners or the pair is incomplete. If it reaches only one
    // and the select feeds the PLL, the pairing is illegal; if the two are not joined either, the
    // message names the missing link, seen from the side that is driven.
    const struct {
        bool drives_pll, drives_select, select_feeds_pll;
        const char* error;  // null: legal
    } cases[] = {
        {true, true, true, nullptr},
        {true, false, true, "EHSSI_HSSI_KSMM_IF_ILLEGAL_PLL_REFCLK_MUX_CONN"},
        {true, false, false, "EHSSI_HSSI_KSMM_IF_MISSING_PLL_TO_REFCLK_MUX_CONN"},
        {false, true, true, "EHSSI_HSSI_KSMM_IF_ILLEGAL_PLL_REFCLK_MUX_CONN"},
        {false, true, false, "EHSSI_HSSI_KSMM_IF_MISSING_REFCLK_MUX_TO_PLL_CONN"},
    };
    for (const auto& c : cases) {
        MSG_SINK::get().clear();
        CDB_NETLIST_BUILDER netlist;
        b = netlist;
        CDB_ATOM_NODE* interface = ksmm("ksmm");
        CDB_ATOM_NODE* fpll = b.atom("fpll", FPLL).in(CHANNEL_IN).in(FPLL_FROM_SELECT);
        CDB_ATOM_NODE* select = b.atom("select", FPLL_SELECT).in(CHANNEL_IN).out(SELECT_OUT);
        if (c.drives_pll) CDB_NETLIST_BUILDER::connect(interface, CHANNEL, fpll, CHANNEL_IN);
        if (c.drives_select) CDB_NETLIST_BUILDER::connect(interface, CHANNEL, select, CHANNEL_IN);
        if (c.select_feeds_pll) CDB_NETLIST_BUILDER::connect(select, SELECT_OUT, fpll, FPLL_FROM_SELECT);
        // Each illegal row must give exactly one message, so a broken pair is not reported a
        // second time from its other end.
        EXPECT_EQ(run_zb(), c.error == nullptr) << c.drives_pll << c.drives_select << c.select_feeds_pll;
        EXPECT_EQ(posted_tags(), c.error != nullptr ? std::vector<std::string>{c.error} : std::vector<std::string>{})
            << c.drives_pll << c.drives_select << c.select_feeds_pll;
    }
}

TEST_F(KSMM, AnIdleClockChannelIsAnErrorOnZbDevicesOnly) {
    // The interface has its channel output but no load on it, which is all the idle case needs.
    ksmm("ksmm");
    EXPECT_FALSE(run_zb());
    EXPECT_EQ(posted_tags(), std::vector<std::string>{"EHSSI_HSSI_KSMM_IF_MISSING_CLKCHNL_CONNECTION"});

    MSG_SINK::get().clear();
    // The same netlist is judged again, now by the ZC check with a family 52 part as the current
    // device, and the idle channel is accepted.
    std::unique_ptr<DEV_DEVICE> zc = DEV_PART_BUILDER(9152, "CONNECTIVITY_ZC").family(52).build();
    dmgr_utility_set_current_device(zc.get());
    EXPECT_TRUE(run<HSSI_CONNECTIVITY_CHECK_ZC>());
    EXPECT_TRUE(posted().empty());
}

TEST_F(KSMM, AnInterfaceElementThatIsNoInterfaceGetsNoInterfaceRule) {
    // No basic type is set, so the run passes over this atom although its element is listed as a
    // transceiver block and its channel is idle.
    b.atom("not_an_interface", KSMM_IF).out(CHANNEL);
    EXPECT_TRUE(run_zb());
    EXPECT_TRUE(posted().empty());

    CUT_MSGR msgr;
    data = std::make_unique<HINF_DEVICE_DATA>(desc);
    HSSI_CONNECTIVITY_CHECK_ZB check(data.get(), &info, &b.netlist());
    // Called directly, the rule does not skip such an atom but stops with an internal error. Its
    // precondition is that the caller has already picked out interface atoms.
    EXPECT_INTERNAL_ERROR(check.check_ksmm_if(msgr, b.netlist().nodes()[0]),
                          "atom->is_hssi_ksmm_if() || atom->is_hssi_ksmm1_if() || atom->is_hssi_ksmm2_if()");
}

TEST_F(KSMM, ASecondGenerationInterfaceDrivingAHardIpCoreNeedsNoClockChannel) {
    std::unique_ptr<DEV_DEVICE> zb = DEV_PART_BUILDER(9154, "CONNECTIVITY_ZB").family(54).build();
    dmgr_utility_set_current_device(zb.get());
    CDB_ATOM_NODE* ksmm2 = b.atom("ksmm2", 3442).basic_type(CDB_BASIC_TYPE_HSSI_KSMM2_IF).out(25832);
    CDB_ATOM_NODE* core = b.atom("hip_core", 3504).in(HIP_IN);
    CUT_MSGR msgr;
    data = std::make_unique<HINF_DEVICE_DATA>(desc);
    // The rule is called by itself, so no other check plays a part. This is a ZC check with a
    // family 54 part current, and the idle channel fails, unlike in the ZC run with family 52
    // above.
    HSSI_CONNECTIVITY_CHECK_ZC check(data.get(), &info, &b.netlist());
    EXPECT_FALSE(check.check_ksmm2_if(msgr, ksmm2));  // falls back to the clock-channel rule
    CDB_NETLIST_BUILDER::connect(ksmm2, 25832, core, HIP_IN);
    // One connection to the hard IP core is enough; the clock channel is still missing and no
    // longer matters.
    EXPECT_TRUE(check.check_ksmm2_if(msgr, ksmm2));
}

TEST_F(CONNECTIVITY, TestElementAtomsAreJudgedByTheTestAtomMaps) {
    // The string parameter holds the registered name of the element the atom stands for. Routes
    // are therefore looked up under TX, and the map entries added below use TX as key and not
    // TEST_ATOM.
    CDB_ATOM_NODE* te = b.atom("te", TEST_ATOM).string_param(60, "HSSI_TEST_TX").out(TX_CLK).in(TX_IN);
    CDB_ATOM_NODE* pll = b.atom("pll", PLL).in(PLL_IN).in(PLL_IN2);
    CDB_ATOM_NODE* core = b.atom("core", CORE).out(CORE_OUT);
    CDB_NETLIST_BUILDER::connect(te, TX_CLK, pll, PLL_IN2);
    CDB_NETLIST_BUILDER::connect(core, CORE_OUT, te, TX_IN);
    // The test atom stands for TX; its maps know neither connection.
    EXPECT_FALSE(run_zb());
    EXPECT_EQ(posted_tags(), (std::vector<std::string>{"EHSSI_TE_TEST_ATOM_OUTPUT_UNCONNECTED_MSG",
                                                       "EHSSI_TE_TEST_ATOM_INPUT_UNCONNECTED_MSG"}));
    EXPECT_NE(posted()[0].text.find("of \"te\" in \"HSSI_TEST_TX\""), std::string::npos) << posted()[0].text;

    MSG_SINK::get().clear();
    // Each direction has its own map: the atom's output is looked up by destination, its input by
    // source. Both entries are needed before the netlist passes.
    ACCESS::te_test_atom_oport_dst_iport_set_map(info)[oport(TX, TX_CLK)] = {iport(PLL, PLL_IN2)};
    ACCESS::te_test_atom_iport_src_oport_set_map(info)[iport(TX, TX_IN)] = {oport(CORE, CORE_OUT)};
    EXPECT_TRUE(run_zb());
    EXPECT_TRUE(posted().empty());
}

TEST_F(CONNECTIVITY, WithItsSwitchOffATestElementAtomIsExempt) {
    // The connection below is illegal for the ordinary routes too, since TX_CLK does not reach
    // PLL_IN2. A passing run shows that the atom is left out altogether and not handed over to the
    // ordinary check.
    cfg_set_value("hssi_enable_te_test_atom_connectivity_check_zb", "off");
    CDB_ATOM_NODE* te = b.atom("te", TEST_ATOM).string_param(60, "HSSI_TEST_TX").out(TX_CLK);
    CDB_ATOM_NODE* pll = b.atom("pll", PLL).in(PLL_IN2);
    CDB_NETLIST_BUILDER::connect(te, TX_CLK, pll, PLL_IN2);
    EXPECT_TRUE(run_zb());
    EXPECT_TRUE(posted().empty());
}

// Each family's check has a switch of its own, read once: one family's switch a process.
class CONNECTIVITY_SWITCH : public CONNECTIVITY, public ::testing::WithParamInterface<const char*> {};

TEST_P(CONNECTIVITY_SWITCH, TheEnableSwitchAndANetlistGateTheCheck) {
    const std::string family = GetParam();
    CDB_ATOM_NODE* tx = b.atom("tx", TX).out(TX_CLK);
    CDB_ATOM_NODE* core = b.atom("core", CORE).in(CORE_IN);
    // TX_CLK does not reach the core, so a check that runs must report this. Silence then proves
    // that the switch stopped the check.
    CDB_NETLIST_BUILDER::connect(tx, TX_CLK, core, CORE_IN);
    // The switch has to be set before the first check runs, because its value is read once and
    // later changes would have no effect.
    cfg_set_value("hssi_enable_connectivity_check_" + family, "off");
    const std::vector<std::pair<std::string, bool (CONNECTIVITY::*)()>> checks = {
        {"zb", &CONNECTIVITY::run<HSSI_CONNECTIVITY_CHECK_ZB>},
        {"zc", &CONNECTIVITY::run<HSSI_CONNECTIVITY_CHECK_ZC>},
        {"ze", &CONNECTIVITY::run<HSSI_CONNECTIVITY_CHECK_ZE>}};
    for (const auto& [name, check] : checks) {
        MSG_SINK::get().clear();
        // The other families' switches are their own: their checks still find the connection.
        EXPECT_EQ((this->*check)(), name == family) << name;
        EXPECT_EQ(posted().empty(), name == family) << name;
    }
    // Without a netlist there is nothing to check.
    EXPECT_TRUE(HSSI_CONNECTIVITY_CHECK_ZC(data.get(), &info, nullptr).run());
}

INSTANTIATE_TEST_SUITE_P(EachFamily, CONNECTIVITY_SWITCH, ::testing::Values("zb", "zc", "ze"), CASE_NAME());

TEST_F(CONNECTIVITY, TheFamiliesDifferInExemptionsAndTheForbiddenPair) {
    data = std::make_unique<HINF_DEVICE_DATA>(desc);
    // These checks get no netlist because only their rule queries are called and run is not.
    HSSI_CONNECTIVITY_CHECK_ZB zb(data.get(), &info, nullptr);
    HSSI_CONNECTIVITY_CHECK_ZC zc(data.get(), &info, nullptr);
    HSSI_CONNECTIVITY_CHECK_ZE ze(data.get(), &info, nullptr);
    EXPECT_FALSE(zb.allows_element_pair(el(3337), el(3495)));
    EXPECT_FALSE(zc.allows_element_pair(el(3337), el(3495)));
    EXPECT_TRUE(ze.allows_element_pair(el(3337), el(3495)));
    // The forbidden pair has a direction: 3337 driving 3495 is refused, while 3495 driving 3337 is
    // allowed.
    EXPECT_TRUE(zb.allows_element_pair(el(3495), el(3337)));
    // Only the ZC check exempts these two drivers; ZB and ZE judge their connections like others.
    for (uint16_t driver : {1078, 1381}) {
        EXPECT_FALSE(zb.is_exempt_driver_element(el(driver)));
        EXPECT_TRUE(zc.is_exempt_driver_element(el(driver)));
        EXPECT_FALSE(ze.is_exempt_driver_element(el(driver)));
    }

    desc.m_secondary_route_exempt_iports = {iport(PLL, PLL_IN2)};
    // Assigning data destroys the object the first three checks were given, so new checks are made
    // for the changed description. The secondary list counts for ZE and is ignored by ZB.
    data = std::make_unique<HINF_DEVICE_DATA>(desc);
    HSSI_CONNECTIVITY_CHECK_ZB zb2(data.get(), &info, nullptr);
    HSSI_CONNECTIVITY_CHECK_ZE ze2(data.get(), &info, nullptr);
    EXPECT_FALSE(zb2.is_iport_route_exempt(el(PLL), static_cast<DB_INPUT_PORT_TYPE>(PLL_IN2), 0));
    EXPECT_TRUE(ze2.is_iport_route_exempt(el(PLL), static_cast<DB_INPUT_PORT_TYPE>(PLL_IN2), 0));
}

TEST_F(CONNECTIVITY, AnIoInputOnAGlobalNetworkNeedsNoRoute) {
    CDB_ATOM_NODE* ibuf = b.atom("ibuf", IBUF).out(IBUF_OUT);
    CDB_ATOM_NODE* tx = b.atom("tx", TX).in(TX_IN);
    // The returned input terminal is kept because the global setting sits on the input and is
    // changed between runs without rebuilding the netlist.
    CDB_ATOM_ITERM* input = CDB_NETLIST_BUILDER::connect(ibuf, IBUF_OUT, tx, TX_IN);
    // With no global setting the connection fails, since TX_IN has no route from the buffer. The
    // passes below are thus due to the setting alone.
    EXPECT_FALSE(run_zb());
    for (int global : {1, 2, 4}) {
        MSG_SINK::get().clear();
        input->set_global(global);
        EXPECT_TRUE(run_zb()) << global;
    }
    // A value of 3 is refused although 1, 2 and 4 pass, so the rule accepts particular values and
    // not just anything other than zero.
    input->set_global(3);
    EXPECT_FALSE(run_zb());
}

}  // namespace

}  // namespace hssi_connectivity_check_test
