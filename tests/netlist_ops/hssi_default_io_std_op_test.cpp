// The default I/O standard operation on a small part with two named pads: which pads change, the pad
// rule before the port rule, the port a buffer takes its standard from, refused changes, and the
// I/O-cluster pass.
#include "netlist_ops/hssi_default_io_std_op.h"

#include "device_model/hssi_device_info.h"
#include "platform/cdb/cdb_atom_node_testing.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform/cio/cio_io_standard_changer.h"
#include "platform/cio/cio_io_standard_changer_testing.h"
#include "platform/cut/cut_atom_io.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_pad_info_testing.h"
#include "platform/dev/dev_pad_testing.h"
#include "platform/dev/dstr.h"
#include "platform/dev/dstr_testing.h"
#include "platform/dev/dsym.h"
#include "platform/dev/dsym_testing.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/dev/dev_part_builder.h"
#include "tests/support/case_names.h"
#include "tests/support/hssi_device_info_test_access.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The tests build small netlists of pads, buffers and transceiver atoms, run the whole operation
// or a single query on them, and then check the pads' I/O standard parameter, the list of recorded
// changes and the debug lines. The fixture sets up the device, the port tables and the netlist
// builder; make_op() then turns the device data description into the object the operation reads,
// so a test has to finish editing that description first. The current device, the configuration
// switch, the change list and the message sink are reached through free functions or global
// accessors rather than through the fixture.
constexpr uint16_t XCVR = 3410;
constexpr uint16_t PAD = 645;
constexpr uint16_t IBUF = 646;
constexpr uint16_t OBUF = 647;
constexpr uint32_t RX_SERIAL = 7001;   // standards listed
constexpr uint32_t RX_DETECT = 7002;   // none listed
constexpr uint32_t RX_REFCLK = 7004;   // standards listed
constexpr uint32_t RX_CLUSTER = 7003;  // none listed; the I/O cluster's input
constexpr uint32_t TX_SERIAL = 7101;   // standards listed
constexpr uint32_t TX_CLUSTER = 7102;  // none listed; the I/O cluster's output
constexpr uint32_t PAD_OUT = 1;
constexpr uint32_t PAD_IN = 2;
constexpr uint32_t IBUF_IN = 10;
constexpr uint32_t IBUF_OUT = 114;
constexpr uint32_t OBUF_IN = 9;
constexpr uint32_t OBUF_OUT = 3;
constexpr uint32_t IO_STANDARD_PARAM = 15;

DEV_IO_STANDARD_ENUM io_std(int value) { return static_cast<DEV_IO_STANDARD_ENUM>(value); }
// The case tables below write these values as plain integers, so a number changed here must be
// changed there too: 40, 43, 46 and 50 all appear in them.
const DEV_IO_STANDARD_ENUM HSSI_DIFF = io_std(40);
const DEV_IO_STANDARD_ENUM CML = io_std(41);
const DEV_IO_STANDARD_ENUM HCSL = io_std(43);
const DEV_IO_STANDARD_ENUM LVPECL = io_std(44);
const DEV_IO_STANDARD_ENUM LVTTL = io_std(46);
const DEV_IO_STANDARD_ENUM CHIP_DEFAULT = io_std(50);

// The pad's id in the device pad table. A test can place a pad atom on one of these pads by
// setting the atom's location to the id.
constexpr DEV_GLOBAL_ID HSSI_PAD_GID = 100;
constexpr DEV_GLOBAL_ID GPIO_PAD_GID = 101;

struct IO_STD : ::testing::Test {
    // Declaration order matters: info is built from the raw device pointer and chip from the
    // netlist inside b, so device must come before info and b before chip. Destruction then runs
    // in the reverse order.
    std::unique_ptr<DEV_DEVICE> device = DEV_PART_BUILDER(5301, "IO_STD_PART").family(52).build();
    HSSI_DEVICE_INFO info{device.get(), nullptr, 1, true};
    // Starts out default-constructed. A test that needs cluster data fills it before make_op(),
    // which builds data from it.
    HINF_DEVICE_DATA_DESC desc;
    std::unique_ptr<HINF_DEVICE_DATA> data;
    CDB_NETLIST_BUILDER b;
    CDB_CHIP_DB_ENTRY chip{&b.netlist(), CHIP_DEFAULT};

    IO_STD() {
        // "AB12" is a transceiver pad; "AC13" a general-purpose pad that takes only LVTTL.
        auto pads = std::make_unique<DEV_PAD_INFO>();
        DEV_PAD& hssi_pad = dev_pad_info_add_pad(*pads, HSSI_PAD_GID);
        // The setters return the pad, so the nested calls run from the inside out: name, then
        // flag, then accepted standard.
        dev_pad_add_io_standard(dev_pad_set_bool_data(dev_pad_set_string_data(hssi_pad, 0, "AB12"), 75, true), HCSL);
        DEV_PAD& gpio_pad = dev_pad_info_add_pad(*pads, GPIO_PAD_GID);
        dev_pad_add_io_standard(dev_pad_set_bool_data(dev_pad_set_string_data(gpio_pad, 0, "AC13"), 74, false), LVTTL);
        dev_device_set_pad_info(*device, std::move(pads));
        // Registered as a raw pointer in global state; the fixture keeps ownership, and the
        // destructor has to clear it again.
        dmgr_utility_set_current_device(device.get());
        // These texts appear word for word in the expected debug lines. A value with no entry
        // here, such as 1, is expected to print as empty text.
        const std::pair<DEV_IO_STANDARD_ENUM, const char*> names[] = {{HSSI_DIFF, "HIGH SPEED DIFFERENTIAL I/O"},
                                                                      {CML, "CML"},
                                                                      {HCSL, "HCSL"},
                                                                      {LVPECL, "LVPECL"},
                                                                      {LVTTL, "3.0-V LVTTL"},
                                                                      {CHIP_DEFAULT, "2.5 V"}};
        for (const auto& [standard, name] : names) dstr_set_user_string(standard, name);
        // The standards table further down is keyed by these names, while the netlist connections
        // use port numbers, so both spellings must agree. RX_DETECT gets a name but no standards
        // entry; the two cluster ports get neither.
        dsym_register_input_port_type(RX_SERIAL, "RX_SERIAL_DATA");
        dsym_register_input_port_type(RX_DETECT, "RX_DETECT");
        dsym_register_input_port_type(RX_REFCLK, "RX_REFCLK");
        dsym_register_output_port_type(TX_SERIAL, "TX_SERIAL_DATA");
        // Two standards are listed here, and the tests expect 40 (HSSI_DIFF), the one written
        // first, whenever this port decides.
        HSSI_DEVICE_INFO_TEST_ACCESS::port_io_standards(info)["RX_SERIAL_DATA"] = {HSSI_DIFF, CML};
        HSSI_DEVICE_INFO_TEST_ACCESS::port_io_standards(info)["RX_REFCLK"] = {HCSL};
        HSSI_DEVICE_INFO_TEST_ACCESS::port_io_standards(info)["TX_SERIAL_DATA"] = {CML};
        msg_set_debug_level(2);
    }
    // The body runs before the members are destroyed, so the global pointer is cleared while the
    // device still exists.
    ~IO_STD() override { dmgr_utility_set_current_device(nullptr); }

    // The operation receives raw pointers to fixture members, so it must not outlive the fixture.
    // A second call replaces data and destroys the object an earlier operation was given, so use
    // one operation at a time.
    HSSI_DEFAULT_IO_STD_OP make_op(bool set_parameter_directly = false) {
        data = std::make_unique<HINF_DEVICE_DATA>(desc);
        return HSSI_DEFAULT_IO_STD_OP(&info, data.get(), &chip, &b.netlist(), nullptr, set_parameter_directly);
    }
    CDB_ATOM_NODE* xcvr(const std::string& name) { return b.atom(name, XCVR); }
    CDB_ATOM_NODE* pad(const std::string& name) { return b.atom(name, PAD).basic_type(205); }
    // A pad driving an input buffer whose data output feeds the (atom, input port) loads in order.
    CDB_ATOM_NODE* input_pin(const std::string& name,
                             std::initializer_list<std::pair<CDB_ATOM_NODE*, uint32_t>> loads) {
        CDB_ATOM_NODE* ibuf = b.atom(name, IBUF).basic_type(203);
        // The pad is named after the buffer, so "rx0" gives "rx0_pad", the name the expected debug
        // lines contain.
        CDB_NETLIST_BUILDER::connect(pad(name + "_pad"), PAD_OUT, ibuf, IBUF_IN);
        // Connections are made in list order, which sets the fan-out order that the
        // first-listed-port test relies on.
        for (const auto& [atom, port] : loads) CDB_NETLIST_BUILDER::connect(ibuf, IBUF_OUT, atom, port);
        return ibuf;
    }
    // An output buffer driven by (atom, output port), driving `pad_count` pads.
    CDB_ATOM_NODE* output_pin(const std::string& name, CDB_ATOM_NODE* driver, uint32_t port, int pad_count = 1) {
        CDB_ATOM_NODE* obuf = b.atom(name, OBUF).basic_type(204);
        CDB_NETLIST_BUILDER::connect(driver, port, obuf, OBUF_IN);
        // Pads get an index suffix, such as "tx0_pad0" and "tx0_pad1". Two pads on one buffer form
        // the differential pin, whose second pad is reached with pad_of(obuf, false).
        for (int i = 0; i < pad_count; ++i)
            CDB_NETLIST_BUILDER::connect(obuf, OBUF_OUT, pad(name + "_pad" + std::to_string(i)), PAD_IN);
        return obuf;
    }
    static CDB_ATOM_NODE* pad_of(const CDB_ATOM_NODE* buffer, bool positive = true) {
        return CUT_ATOM_IO::get_pad_from_buffer(buffer, positive);
    }
    // Gives 0 when the pad has no such parameter, so a result of 0 stands for "no standard set" in
    // the checks below.
    static int standard_of(const CDB_ATOM_NODE* pad_atom) {
        int value = 0;
        return cga_current_interface()->get_enum_data(pad_atom, IO_STANDARD_PARAM, &value) ? value : 0;
    }
    // Stores the location as an assignment on the atom's hierarchical path and leaves the atom's
    // own placement alone. The text carries a "PIN_" prefix that the pad name lacks: "PIN_AB12"
    // refers to pad "AB12".
    static void assign_location(const CDB_ATOM_NODE* atom, const std::string& location) {
        acf_manager_add_instance_assignment(ACF_MANAGER::get(), hdb_instance_name_add_path(atom->get_string_hpath()),
                                            ACF_LOCATION_VARIABLE, hdb_option_make_string(location));
    }
};

// --- which pads change ----------------------------------------------------------------------------

struct CURRENT_CASE {
    const char* name;
    int current;  // the pad's standard before the run; 0 for none set
    // True also means exactly one recorded change and one debug line; false means no recorded
    // change.
    bool changed;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the struct's raw bytes.
void PrintTo(const CURRENT_CASE& c, std::ostream* os) { *os << c.name; }

class DefaultIoStdCurrent : public IO_STD, public ::testing::WithParamInterface<CURRENT_CASE> {};

// The buffer feeds RX_SERIAL, so the required standard is 40. A pad at 50 (the chip default), at 1
// or with nothing set moves to 40; a pad at 46 keeps it, and a pad already at 40 produces no
// change record.
TEST_P(DefaultIoStdCurrent, OnlyAPadAtTheChipDefaultOrUnsetChanges) {
    const CURRENT_CASE& c = GetParam();
    CDB_ATOM_NODE* ibuf = input_pin("rx0", {{xcvr("xcvr0"), RX_SERIAL}});
    CDB_ATOM_NODE* pad_atom = pad_of(ibuf);
    // For 0 the parameter is left absent instead of being written as 0, so the unset case really
    // tests a missing parameter.
    if (c.current != 0) CDB_NETLIST_BUILDER::edit(pad_atom).enum_param(IO_STANDARD_PARAM, c.current);

    EXPECT_TRUE(make_op().work());
    EXPECT_EQ(standard_of(pad_atom), c.changed ? static_cast<int>(HSSI_DIFF) : c.current);
    const std::vector<CIO_IO_STANDARD_CHANGER::CHANGE>& changes = cio_io_standard_changer_changes();
    // A fatal assertion, because changes[0] is read below and must exist.
    ASSERT_EQ(changes.size(), c.changed ? 1u : 0u);
    if (c.changed) {
        EXPECT_EQ(changes[0].m_pad_atom, pad_atom);
        EXPECT_EQ(changes[0].m_reason, 1);
        EXPECT_FALSE(changes[0].m_with_msgr);
        // Only the chip default has a display name among the cases that change. For the unset pad
        // and for value 1 the line ends right after "from ", with the trailing space kept.
        const std::string from = c.current == static_cast<int>(CHIP_DEFAULT) ? "2.5 V" : "";
        EXPECT_EQ(
            MSG_SINK::get().debug_lines(),
            std::vector<std::string>{"    Change HSSI rx0_pad to io std HIGH SPEED DIFFERENTIAL I/O from " + from});
    }
}

INSTANTIATE_TEST_SUITE_P(Standards, DefaultIoStdCurrent,
                         ::testing::Values(CURRENT_CASE{"Unset", 0, true}, CURRENT_CASE{"One", 1, true},
                                           CURRENT_CASE{"ChipDefault", 50, true},
                                           CURRENT_CASE{"ChosenByTheUser", 46, false},
                                           CURRENT_CASE{"AlreadyRequired", 40, false}),
                         CASE_NAME());

// --- the required standard -------------------------------------------------------------------------

struct PAD_RULE_CASE {
    const char* name;
    const char* location;  // location assignment of the pin's pad; null for none
    int expected;
};
void PrintTo(const PAD_RULE_CASE& c, std::ostream* os) { *os << c.name; }

class DefaultIoStdPadRule : public IO_STD, public ::testing::WithParamInterface<PAD_RULE_CASE> {};

// Only the query runs here, so no pad is altered. "PIN_AB12" names the transceiver pad and yields
// its 43, although RX_SERIAL_DATA does not list that standard. "PIN_AC13" exists but is not a
// transceiver pad, and "PIN_ZZ99" is not in the pad table, so both fall back to the port's 40, as
// does a pin with no assignment.
TEST_P(DefaultIoStdPadRule, ATransceiverPadOfTheLocationAssignmentWinsOverThePort) {
    const PAD_RULE_CASE& c = GetParam();
    CDB_ATOM_NODE* ibuf = input_pin("rx0", {{xcvr("xcvr0"), RX_SERIAL}});
    if (c.location != nullptr) assign_location(pad_of(ibuf), c.location);
    EXPECT_EQ(make_op().required_io_standard(ibuf), io_std(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Locations, DefaultIoStdPadRule,
                         ::testing::Values(PAD_RULE_CASE{"TransceiverPad", "PIN_AB12", 43},
                                           PAD_RULE_CASE{"GeneralPurposePad", "PIN_AC13", 40},
                                           PAD_RULE_CASE{"UnknownPad", "PIN_ZZ99", 40},
                                           PAD_RULE_CASE{"NoAssignment", nullptr, 40}),
                         CASE_NAME());

// For rx0 the walk passes RX_DETECT, which lists nothing, and stops at RX_REFCLK with 43.
// RX_SERIAL would give 40 but comes later. Reordering the loads changes the answer.
TEST_F(IO_STD, AnInputBufferTakesTheFirstPortInFanOutOrderThatListsStandards) {
    CDB_ATOM_NODE* target = xcvr("xcvr0");
    CDB_ATOM_NODE* ibuf = input_pin("rx0", {{target, RX_DETECT}, {target, RX_REFCLK}, {target, RX_SERIAL}});
    CDB_ATOM_NODE* unlisted = input_pin("rx1", {{target, RX_CLUSTER}});
    // This buffer has neither a pad nor a load, so the query must cope with both being absent.
    CDB_ATOM_NODE* unconnected = b.atom("rx2", IBUF).basic_type(203);
    HSSI_DEFAULT_IO_STD_OP op = make_op();
    EXPECT_EQ(op.required_io_standard(ibuf), HCSL);
    // Zero means that no standard is required. It is the answer for a port without listed
    // standards, for a buffer without loads and for a null buffer alike.
    EXPECT_EQ(op.required_io_standard(unlisted), io_std(0));
    EXPECT_EQ(op.required_io_standard(unconnected), io_std(0));
    EXPECT_EQ(op.required_io_standard(nullptr), io_std(0));
}

TEST_F(IO_STD, AnOutputBufferTakesItsDriversPortAndBothPadsOfADifferentialPinChange) {
    CDB_ATOM_NODE* obuf = output_pin("tx0", xcvr("xcvr0"), TX_SERIAL, 2);
    EXPECT_TRUE(make_op().work());
    // Makes sure the second pad exists before its parameter is read below.
    ASSERT_NE(pad_of(obuf, false), nullptr);
    EXPECT_EQ(standard_of(pad_of(obuf, true)), static_cast<int>(CML));
    EXPECT_EQ(standard_of(pad_of(obuf, false)), static_cast<int>(CML));
}

TEST_F(IO_STD, DebugLinesOfTheQueryFollowTheSwitch) {
    // Turns on the query trace. The exact debug-line comparisons in the other tests run without
    // this switch and contain no "Query" lines.
    cfg_set_value("hssi_debug_msg", "on");
    CDB_ATOM_NODE* target = b.atom("xcvr0", XCVR).type_name("XCVR_RX");
    CDB_ATOM_NODE* ibuf = input_pin("rx0", {{target, RX_SERIAL}});
    CDB_ATOM_NODE* obuf = output_pin("tx0", b.atom("xcvr1", XCVR).type_name("XCVR_TX"), TX_SERIAL);
    HSSI_DEFAULT_IO_STD_OP op = make_op();
    // The returned standard is ignored; the call is made for its trace. Each query writes two
    // lines, one naming the port and the atom type and one giving the standard as a number rather
    // than a display name.
    op.required_io_standard(ibuf);
    op.required_io_standard(obuf);
    const std::vector<std::string> expected = {
        "Query IO_STD for rx0 (iport: RX_SERIAL_DATA on atom of type: XCVR_RX)", "    The IO_STD for rx0 is: 40",
        "Query IO_STD for tx0 (oport: TX_SERIAL_DATA on atom of type: XCVR_TX)", "    The IO_STD for tx0 is: 41"};
    EXPECT_EQ(MSG_SINK::get().debug_lines(), expected);
}

// --- applying a standard ----------------------------------------------------------------------------

TEST_F(IO_STD, ARefusedChangeIsTracedAndTheRunStillSucceeds) {
    CDB_ATOM_NODE* ibuf = input_pin("rx0", {{xcvr("xcvr0"), RX_SERIAL}});
    // Placed on the pad that takes LVTTL only.
    cdb_atom_node_set_location(*pad_of(ibuf), static_cast<int>(GPIO_PAD_GID));
    // The placement is on the atom itself and no location assignment exists, so the port still
    // asks for 40. The pad accepts only 46, so the change is refused, yet work() returns true.
    EXPECT_TRUE(make_op().work());
    EXPECT_EQ(standard_of(pad_of(ibuf)), 0);
    // A refused attempt is recorded as well, so the list size alone does not show that a pad
    // changed; m_changed does.
    ASSERT_EQ(cio_io_standard_changer_changes().size(), 1u);
    EXPECT_FALSE(cio_io_standard_changer_changes()[0].m_changed);
    // Both lines end in a space because the pad had no standard before the run, so there is no
    // name to print as the old or the kept one.
    const std::vector<std::string> expected = {
        "    Change HSSI rx0_pad to io std HIGH SPEED DIFFERENTIAL I/O from ",
        "    HSSI rx0_pad cannot take io std HIGH SPEED DIFFERENTIAL I/O; it keeps "};
    EXPECT_EQ(MSG_SINK::get().debug_lines(), expected);
}

// The netlist and the resulting 40 match the ordinary run. The empty change list is what proves
// that the parameter was written by the other route.
TEST_F(IO_STD, TheDirectFlagWritesTheParameterWithoutTheChanger) {
    CDB_ATOM_NODE* ibuf = input_pin("rx0", {{xcvr("xcvr0"), RX_SERIAL}});
    EXPECT_TRUE(make_op(true).work());
    EXPECT_EQ(standard_of(pad_of(ibuf)), static_cast<int>(HSSI_DIFF));
    EXPECT_TRUE(cio_io_standard_changer_changes().empty());
}

TEST_F(IO_STD, OnlyPadsAndBuffersTakeStandards) {
    CDB_ATOM_NODE* not_a_pad = xcvr("xcvr0");
    HSSI_DEFAULT_IO_STD_OP op = make_op();
    // A null pad is accepted and ignored, unlike an atom of the wrong kind, which raises an
    // internal error.
    op.apply_io_standard(nullptr, HSSI_DIFF);
    // The expected text is the checked condition itself, so rewording that condition in the
    // operation means updating the string here.
    EXPECT_INTERNAL_ERROR(op.apply_io_standard(not_a_pad, HSSI_DIFF), "pad_atom->is_io_pad()");
    EXPECT_INTERNAL_ERROR(op.apply_to_buffer_pads(not_a_pad, HSSI_DIFF),
                          "buffer_atom != nullptr && (buffer_atom->is_io_ibuf() || buffer_atom->is_io_obuf())");
}

// The pad drives RX_SERIAL directly, a port that does list standards, yet the pad stays unset
// because no buffer sits between them.
TEST_F(IO_STD, ANetlistWithoutBuffersIsLeftAsItIs) {
    CDB_ATOM_NODE* lone_pad = pad("pad0");
    CDB_NETLIST_BUILDER::connect(lone_pad, PAD_OUT, xcvr("xcvr0"), RX_SERIAL);
    EXPECT_TRUE(make_op().work());
    EXPECT_EQ(standard_of(lone_pad), 0);
    EXPECT_TRUE(cio_io_standard_changer_changes().empty());
}

// --- the I/O-cluster pass -----------------------------------------------------------------------------

TEST_F(IO_STD, IoClusterBuffersTakeTheDeviceDataStandardUnlessThePortPassChoseOne) {
    const auto element = [](uint16_t value) { return static_cast<DEV_ELEMENT_ENUM>(value); };
    HINF_CLUSTER_DESC cluster;
    cluster.m_cluster_type = static_cast<HINF_CLUSTER_TYPE_ENUM>(24);
    // Each row reads as source element, output port and cluster type, then destination element,
    // input port and cluster type. The first row links an input buffer to RX_CLUSTER, the second
    // TX_CLUSTER to an output buffer.
    cluster.m_connections = {{element(IBUF), static_cast<DB_OUTPUT_PORT_TYPE>(IBUF_OUT), HINF_CLUSTER_TYPE_NONE,
                              element(XCVR), static_cast<DB_INPUT_PORT_TYPE>(RX_CLUSTER), HINF_CLUSTER_TYPE_NONE},
                             {element(XCVR), static_cast<DB_OUTPUT_PORT_TYPE>(TX_CLUSTER), HINF_CLUSTER_TYPE_NONE,
                              element(OBUF), static_cast<DB_INPUT_PORT_TYPE>(OBUF_IN), HINF_CLUSTER_TYPE_NONE}};
    // Both fields must be set before make_op() below, which builds the device data from desc.
    desc.m_additional_clusters = {cluster};
    desc.m_io_cluster_io_standard = LVPECL;

    CDB_ATOM_NODE* cluster_only = input_pin("rx0", {{xcvr("xcvr0"), RX_CLUSTER}});
    CDB_ATOM_NODE* serial = xcvr("xcvr1");
    // This buffer matches both passes. RX_SERIAL gives it 40 first, and the cluster pass must not
    // replace that with 44.
    CDB_ATOM_NODE* port_chosen = input_pin("rx1", {{serial, RX_SERIAL}, {serial, RX_CLUSTER}});
    CDB_ATOM_NODE* output = output_pin("tx0", xcvr("xcvr2"), TX_CLUSTER);
    // TX_SERIAL is not in the cluster's connections, so this pin gets 41 from its port and shows
    // that the cluster standard does not spread to other output buffers.
    CDB_ATOM_NODE* other_output = output_pin("tx1", xcvr("xcvr3"), TX_SERIAL);

    EXPECT_TRUE(make_op().work());
    EXPECT_EQ(standard_of(pad_of(cluster_only)), static_cast<int>(LVPECL));
    EXPECT_EQ(standard_of(pad_of(port_chosen)), static_cast<int>(HSSI_DIFF));
    EXPECT_EQ(standard_of(pad_of(output)), static_cast<int>(LVPECL));
    EXPECT_EQ(standard_of(pad_of(other_output)), static_cast<int>(CML));
}

}  // namespace
