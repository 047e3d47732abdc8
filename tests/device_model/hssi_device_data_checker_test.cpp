/*
 * Tests HSSI_DEVICE_DATA_CHECKER on a tiny synthetic device: whether elements and ports named in
 * the device data exist in the device model, how those that do not are reported, how blocks are
 * ranked into a grid, and how cluster connections are dumped as a Tcl script. A test fills the
 * fixture's description, calls make_checker, and then runs the checker or one of its queries.
 * Results are read from return values and from the debug lines gathered by MSG_SINK. That sink is
 * shared and not part of the fixture, so tests that compare lines call show_debug first.
 */
#include "device_model/hssi_device_data_checker.h"

#include "device_model/hssi_device_info.h"
#include "tests/support/internal_error.h"

#include "platform/cfg/cfg.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_die_info_testing.h"
#include "platform/dev/dsym.h"
#include "platform/dev/dsym_testing.h"
#include "platform/hinf/hinf_port_info_testing.h"
#include "platform/msg/msg.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "tests/support/hssi_device_info_test_access.h"

#include <gtest/gtest.h>
#include <tcl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using ACCESS = HSSI_DEVICE_INFO_TEST_ACCESS;

namespace {

const auto TX = synth::TX_BUF_ZC;
const auto RX = synth::RX_BUF_ZC;
const auto MISSING = static_cast<DEV_ELEMENT_ENUM>(3540);  // named, but no block type here
const auto DATA_IN = static_cast<DB_INPUT_PORT_TYPE>(synth::IPORT_DATA_IN);
const auto BUS_IN = static_cast<DB_INPUT_PORT_TYPE>(2906);
const auto CTRL_IN = static_cast<DB_INPUT_PORT_TYPE>(2907);
const auto DATA_OUT = static_cast<DB_OUTPUT_PORT_TYPE>(synth::OPORT_DATA_OUT);
// Neither this port type nor UNKNOWN_OUT is registered with a name or defined on a block type
// here, so the expected messages get their text from dsym_enum_to_string.
const auto UNKNOWN_IN = static_cast<DB_INPUT_PORT_TYPE>(2999);
const auto UNKNOWN_OUT = static_cast<DB_OUTPUT_PORT_TYPE>(16999);
const auto NO_RE = static_cast<DEV_ELEMENT_ENUM>(0);  // ports without routing elements
const auto RX_CLUSTER = static_cast<HINF_CLUSTER_TYPE_ENUM>(7);
const auto TX_CLUSTER = static_cast<HINF_CLUSTER_TYPE_ENUM>(8);

// The cluster types of the two ends may stay at HINF_CLUSTER_TYPE_NONE in most tests: reports
// about undefined ports name the type of the enclosing cluster record. The script dump does write
// them for each end.
HINF_CLUSTER_INFO connection(DEV_ELEMENT_ENUM src, DB_OUTPUT_PORT_TYPE oport, DEV_ELEMENT_ENUM dst,
                             DB_INPUT_PORT_TYPE iport, HINF_CLUSTER_TYPE_ENUM src_type = HINF_CLUSTER_TYPE_NONE,
                             HINF_CLUSTER_TYPE_ENUM dst_type = HINF_CLUSTER_TYPE_NONE) {
    HINF_CLUSTER_INFO c;
    c.m_src_element = src;
    c.m_src_oport = oport;
    c.m_src_cluster_type = src_type;
    c.m_dst_element = dst;
    c.m_dst_iport = iport;
    c.m_dst_cluster_type = dst_type;
    return c;
}

// A TX block type with a data output and an RX block type with a data input and a 4-bit bus input,
// three RX blocks at x = 10, 30, 50 and one TX block.
struct CHECKER_FIXTURE {
    CHECKER_FIXTURE() {
        dsym_register_element(RX, "RX_BUF_ZC");
        dsym_register_element(TX, "TX_BUF_ZC");
        dsym_register_element(MISSING, "LC_PLL");
        dsym_register_input_port_type(DATA_IN, "DATA_IN");
        dsym_register_input_port_type(BUS_IN, "BUS_IN");
        dsym_register_output_port_type(DATA_OUT, "DATA_OUT");
        // The control input is there for the port pair of the consistent-data test, which names an
        // output and an input of the same element.
        dev.define_block_type(TX).output(DATA_OUT, 1, NO_RE).input(CTRL_IN, 1, NO_RE);
        dev.define_block_type(RX).input(DATA_IN, 1, NO_RE).input(BUS_IN, 4, NO_RE);
        tx = dev.add_block(TX, 1, 1);
        // Deliberately not in x order: rx[0] is at 50, rx[1] at 10 and rx[2] at 30, so a rank
        // taken from the order of creation would differ from one taken from the coordinates.
        for (int x : {50, 10, 30}) rx.push_back(dev.add_block(RX, x, 7, 2));
        dev.make_current();
    }

    // Fill desc before calling this, since the device data is constructed from it here. Each
    // object receives pointers to the ones made before it, which fixes the order of the three
    // steps.
    HSSI_DEVICE_DATA_CHECKER& make_checker() {
        data = std::make_unique<HINF_DEVICE_DATA>(desc);
        info = std::make_unique<HSSI_DEVICE_INFO>(&dev.device(), data.get(), 0, false);
        checker = std::make_unique<HSSI_DEVICE_DATA_CHECKER>(data.get(), info.get());
        return *checker;
    }

    SYNTH_DEVICE dev;
    DEV_GLOBAL_ID tx = DEV_ILLEGAL_GLOBAL_ID;
    std::vector<DEV_GLOBAL_ID> rx;
    HINF_DEVICE_DATA_DESC desc;
    // Declared in order of dependence. Members are destroyed in reverse, so the checker goes
    // first, then the information, then the data they were given pointers to.
    std::unique_ptr<HINF_DEVICE_DATA> data;
    std::unique_ptr<HSSI_DEVICE_INFO> info;
    std::unique_ptr<HSSI_DEVICE_DATA_CHECKER> checker;
};

const std::vector<std::string>& debug_lines() { return MSG_SINK::get().debug_lines(); }

// Raises the debug level and empties the sink, so later comparisons see only new lines. It leaves
// "hssi_debug_msg" alone, which run() needs for its report; tests of that report set it
// themselves.
void show_debug() {
    msg_set_debug_level(2);
    MSG_SINK::get().set_echo(false);
    MSG_SINK::get().clear();
}

}  // namespace

TEST(HssiDeviceDataChecker, ConsistentDataPassesSilently) {
    CHECKER_FIXTURE f;
    f.desc.m_clusters = {{RX_CLUSTER, {connection(TX, DATA_OUT, RX, DATA_IN)}}};
    f.desc.m_iport_rotations = {{RX, {{DATA_IN, 0}, {BUS_IN, 0}}, {}}};
    f.desc.m_port_pairs = {{TX, DATA_OUT, 0, CTRL_IN, 0}};
    // Printing is switched on so that the empty list below means there was nothing to report, not
    // that reporting was off.
    cfg_set_on("hssi_debug_msg");
    show_debug();
    EXPECT_TRUE(f.make_checker().run());
    EXPECT_TRUE(debug_lines().empty());
}

TEST(HssiDeviceDataChecker, MissingElementIsReportedOnceAndNeverByItsPorts) {
    CHECKER_FIXTURE f;
    // The missing element is named four times: three times as an end of a connection and once in
    // the rotations. UNKNOWN_IN is undefined too, but a port of a missing element must not add a
    // line of its own, so one element line and the closing line remain.
    f.desc.m_clusters = {
        {RX_CLUSTER, {connection(MISSING, DATA_OUT, MISSING, DATA_IN), connection(TX, DATA_OUT, MISSING, UNKNOWN_IN)}}};
    f.desc.m_iport_rotations = {{MISSING, {{UNKNOWN_IN, 0}}, {}}};
    cfg_set_on("hssi_debug_msg");
    show_debug();
    EXPECT_FALSE(f.make_checker().run());
    EXPECT_EQ(
        debug_lines(),
        (std::vector<std::string>{
            "  Element LC_PLL is not defined in the device model or there are no elements of this type on the device",
            "HSSI device data checks failed, either the device model needs to be updated or the HSSI pre-fitter "
            "device data needs to be updated"}));
}

TEST(HssiDeviceDataChecker, UndefinedPortsFailWithTheirOwnLines) {
    CHECKER_FIXTURE f;
    // All elements here exist, so the ports themselves are judged. The defined DATA_IN appears
    // beside the unknown ports in the rotation and in the port pair and must produce no line.
    f.desc.m_clusters = {{TX_CLUSTER, {connection(TX, UNKNOWN_OUT, RX, UNKNOWN_IN)}}};
    f.desc.m_iport_rotations = {{RX, {{DATA_IN, 0}, {UNKNOWN_IN, 1}}, {}}};
    f.desc.m_port_pairs = {{RX, UNKNOWN_OUT, 0, DATA_IN, 0}};
    show_debug();

    // Without "hssi_debug_msg" the verdict is the same and nothing is printed.
    EXPECT_FALSE(f.make_checker().run());
    EXPECT_TRUE(debug_lines().empty());

    cfg_set_on("hssi_debug_msg");
    // The same checker runs again and must report in full, so the silent first run may not leave
    // anything behind that suppresses lines.
    EXPECT_FALSE(f.checker->run());
    const std::string in = dsym_enum_to_string(UNKNOWN_IN, DSYM_STRING_NAME);
    const std::string out = dsym_enum_to_string(UNKNOWN_OUT, DSYM_STRING_NAME);
    // The order is part of the expectation: the cluster connection first, with its input port
    // before its output port, then the rotation, then the port pair, then the closing line.
    EXPECT_EQ(debug_lines(),
              (std::vector<std::string>{
                  "  Input port " + in +
                      " on element RX_BUF_ZC found in cluster info HSSI_TX_CHANNEL_CLUSTER is not defined in the "
                      "device model",
                  "  Output port " + out +
                      " on element TX_BUF_ZC found in cluster info HSSI_TX_CHANNEL_CLUSTER is not defined in the "
                      "device model",
                  "  Rotated input port " + in + " on element RX_BUF_ZC is not defined in the device model",
                  "  Output port " + out + " on element RX_BUF_ZC is not defined in the device model",
                  "HSSI device data checks failed, either the device model needs to be updated or the HSSI pre-fitter "
                  "device data needs to be updated"}));
}

TEST(HssiDeviceDataChecker, PortQueriesAndBusWidths) {
    CHECKER_FIXTURE f;
    HSSI_DEVICE_DATA_CHECKER& checker = f.make_checker();
    EXPECT_TRUE(checker.is_element_defined(RX));
    EXPECT_FALSE(checker.is_element_defined(MISSING));
    EXPECT_TRUE(checker.is_iport_defined(RX, DATA_IN));
    EXPECT_FALSE(checker.is_iport_defined(TX, DATA_IN));
    EXPECT_FALSE(checker.is_iport_defined(MISSING, DATA_IN));
    EXPECT_TRUE(checker.is_oport_defined(TX, DATA_OUT));
    EXPECT_FALSE(checker.is_oport_defined(RX, DATA_OUT));
    EXPECT_EQ(checker.iport_bus_width(RX, BUS_IN), 4);
    EXPECT_EQ(checker.iport_bus_width(RX, DATA_IN), 1);
    // A port the element does not have and an element that does not exist give the same answer,
    // width 0, without an error.
    EXPECT_EQ(checker.oport_bus_width(RX, DATA_OUT), 0);
    EXPECT_EQ(checker.oport_bus_width(MISSING, DATA_OUT), 0);
}

TEST(HssiDeviceDataChecker, ClusterConnectionsMissingFromThePortMapAreListed) {
    CHECKER_FIXTURE f;
    f.desc.m_clusters = {{RX_CLUSTER, {connection(TX, DATA_OUT, RX, DATA_IN), connection(TX, DATA_OUT, RX, BUS_IN)}}};
    HSSI_DEVICE_DATA_CHECKER& checker = f.make_checker();
    // Only the connection to DATA_IN is put into the port map, so of the two in the cluster record
    // the one to BUS_IN is left to be listed.
    ACCESS::oport_dst_iport_set_map(*f.info)[{TX, DATA_OUT, 0}] = {{RX, DATA_IN, 0}};
    show_debug();
    checker.test_cluster_connections();
    EXPECT_EQ(debug_lines(), (std::vector<std::string>{
                                 "Cluster type: HSSI_RX_CHANNEL_CLUSTER",
                                 "\tMissing cluster connection from (TX_BUF_ZC, DATA_OUT) to (RX_BUF_ZC, BUS_IN)"}));
}

TEST(HssiDeviceDataChecker, BlockGridHashValues) {
    EXPECT_EQ(hssi_fnv1a_32bit_value(0), 0x4d25767f9dce13f5ull);
    EXPECT_EQ(hssi_hash_block_grid_key(HSSI_BLOCK_GRID_KEY(0, 0, 0)), 0x244961a7447a1e8cull);
    // With three equal fields the order of hashing cannot show. The distinct values 1, 2, 3 make
    // the result depend on it, so this line also pins the field order.
    EXPECT_EQ(hssi_hash_block_grid_key(HSSI_BLOCK_GRID_KEY(1, 2, 3)), 0x0b50fa9333f352dbull);
    // z index first in memory.
    const HSSI_BLOCK_GRID_KEY key(1, 2, 3);
    const int32_t* fields = &key.m_z_index;
    EXPECT_EQ((std::vector<int32_t>{fields[0], fields[1], fields[2]}), (std::vector<int32_t>{3, 2, 1}));
}

TEST(HssiDeviceDataChecker, BlockGridIndexRanksCoordinatesAndLeavesHolesForDisabledBlocks) {
    CHECKER_FIXTURE f;
    // Disabled before the checker is made. The block stays on the device, so its coordinate still
    // takes part in the ranking.
    dev_die_info_set_global_id_enabled(f.dev.die_info(), f.rx[2], false);  // the block at x = 30
    HSSI_DEVICE_DATA_CHECKER& checker = f.make_checker();
    // A leftover entry for an unrelated gid. The size of 2 expected below holds only if the maps
    // are emptied before they are filled.
    HSSI_GID_TO_BLOCK_GRID_KEY_MAP gid_to_key{{12345u, HSSI_BLOCK_GRID_KEY(9, 9, 9)}};
    HSSI_BLOCK_GRID_KEY_TO_GID_MAP key_to_gid;
    EXPECT_TRUE(checker.build_block_grid_index(RX, gid_to_key, key_to_gid));

    EXPECT_EQ(gid_to_key.size(), 2u);
    EXPECT_EQ(gid_to_key.at(f.rx[1]), HSSI_BLOCK_GRID_KEY(0, 0, 0));  // x = 10
    // Ranks are positions among the distinct coordinates: x of 10, 30, 50 becomes 0, 1, 2, while
    // the single y of 7 and the single z of 2 both become 0. The disabled block keeps rank 1
    // occupied, so key (1, 0, 0) has no gid.
    EXPECT_EQ(gid_to_key.at(f.rx[0]), HSSI_BLOCK_GRID_KEY(2, 0, 0));  // x = 50: 30 still counts
    EXPECT_EQ(key_to_gid.count(HSSI_BLOCK_GRID_KEY(1, 0, 0)), 0u);
    EXPECT_EQ(key_to_gid.at(HSSI_BLOCK_GRID_KEY(2, 0, 0)), f.rx[0]);

    std::set<int> xs, ys, zs{99};
    checker.collect_block_coordinates(RX, xs, ys, zs);
    EXPECT_EQ(xs, (std::set<int>{10, 30, 50}));
    EXPECT_EQ(zs, (std::set<int>{2, 99}));  // not cleared first
}

// The dump is a script: source it in a real interpreter and read the dictionary back. Names with
// brackets, a dollar sign, braces, quotes or blanks must come back as they are and run nothing.
TEST(HssiDeviceDataChecker, DumpedScriptRebuildsTheDictionaryWhateverTheNames) {
    CHECKER_FIXTURE f;
    const auto hostile_type = static_cast<HINF_CLUSTER_TYPE_ENUM>(41);
    hinf_set_debug_string(hostile_type, "odd [set pwned 1] $env {x} \"q\"");
    // Replaces the name the fixture registered, so that an element name, not just a cluster name,
    // contains a Tcl command.
    dsym_register_element(TX, "TX [set pwned 2]");
    // The additional clusters are dumped before the regular ones, so this entry becomes key 0 of
    // the dictionary and the hostile type key 1. The lookups below rely on that.
    f.desc.m_additional_clusters = {{TX_CLUSTER, {connection(TX, DATA_OUT, RX, DATA_IN, TX_CLUSTER, RX_CLUSTER)}}};
    f.desc.m_clusters = {{hostile_type, {connection(TX, DATA_OUT, RX, BUS_IN, hostile_type)}}};
    HSSI_DEVICE_DATA_CHECKER& checker = f.make_checker();
    show_debug();
    checker.dump_cluster_connections_tcl_script();

    // Plain names keep the plain form; a bus port is written as its bit 0.
    EXPECT_EQ(debug_lines().front(), "set clustering_connections_dict [dict create]");
    EXPECT_EQ(debug_lines()[1], "dict set clustering_connections_dict \"HSSI_TX_CHANNEL_CLUSTER\" { \\");
    EXPECT_NE(std::find(debug_lines().begin(), debug_lines().end(),
                        "\t{ { \"TX \\[set pwned 2\\]\" \"DATA_OUT\" \"HSSI_TX_CHANNEL_CLUSTER\" } { \"RX_BUF_ZC\" "
                        "\"DATA_IN\" \"HSSI_RX_CHANNEL_CLUSTER\" } } \\"),
              debug_lines().end());
    EXPECT_EQ(debug_lines().back(), "}");

    std::string script;
    // The line breaks matter: a trailing backslash joins a line to the next one only if a newline
    // follows directly.
    for (const std::string& line : debug_lines()) script += line + "\n";
    Tcl_Interp* interp = Tcl_CreateInterp();
    // Runs one command and returns its result as text. A Tcl error fails the test and shows the
    // command with the interpreter's message.
    auto eval = [&](const std::string& command) {
        EXPECT_EQ(Tcl_Eval(interp, command.c_str()), TCL_OK) << command << ": " << Tcl_GetStringResult(interp);
        return std::string(Tcl_GetStringResult(interp));
    };
    eval(script);
    // The variable would exist if one of the bracketed "set" commands in the names had been run.
    // It is checked after sourcing and again after all the lookups.
    EXPECT_EQ(Tcl_GetVar(interp, "pwned", 0), nullptr);
    EXPECT_EQ(eval("dict size $clustering_connections_dict"), "2");
    const std::string hostile = "odd [set pwned 1] $env {x} \"q\"";
    EXPECT_EQ(eval("lindex [dict keys $clustering_connections_dict] 1"), hostile);
    // The first half of a command. The indices 0 0 select the first connection and its source end;
    // the callers append 0 for the element, 1 for the port or 2 for the cluster type.
    const std::string source_end =
        "lindex [dict get $clustering_connections_dict [lindex [dict keys $clustering_connections_dict] 1]] 0 0";
    EXPECT_EQ(eval(source_end + " 0"), "TX [set pwned 2]");
    EXPECT_EQ(eval(source_end + " 1"), "DATA_OUT");
    EXPECT_EQ(eval(source_end + " 2"), hostile);
    // The same path with 1 as the second index, the destination end. BUS_IN is four bits wide and
    // comes back as "BUS_IN[0]", whereas the one-bit DATA_OUT above has no index.
    const std::string destination_end =
        "lindex [dict get $clustering_connections_dict [lindex [dict keys $clustering_connections_dict] 1]] 0 1";
    EXPECT_EQ(eval(destination_end + " 1"), "BUS_IN[0]");
    EXPECT_EQ(eval("lindex [dict get $clustering_connections_dict HSSI_TX_CHANNEL_CLUSTER] 0 1 2"),
              "HSSI_RX_CHANNEL_CLUSTER");
    EXPECT_EQ(Tcl_GetVar(interp, "pwned", 0), nullptr);
    Tcl_DeleteInterp(interp);
}
