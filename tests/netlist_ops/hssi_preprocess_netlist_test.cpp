// The netlist preprocessing on generated ZB parts: its switch, the reconfiguration-group records and
// their errors, the merge of a group's two interfaces (target, ground ties, failures, the simplex
// channel rewire), the PMA_AUX and PMA_UC insertion and the test-atom ground sweep.
#include "netlist_ops/hssi_preprocess_netlist.h"

#include "device_model/hssi_device_data_access.h"
#include "device_model/hssi_util.h"
#include "netlist_ops/hssi_netlist_util.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/amm/amm_atom_mod_utility_testing.h"
#include "platform/cdb/cdb_atom_node_testing.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cdb/cdb_atom_term_testing.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_zb_hssi_merge_legality.h"
#include "platform/cut/cut_zb_hssi_pma_util.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_namespace.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/hinf/hinf_device_data_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform_fixtures/synth/synth_xcvr_pads.h"
#include "tests/support/case_names.h"
#include "tests/support/internal_error.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace hssi_preprocess_netlist_test {

namespace {

using KIND = HSSI_KSMM_IF_TYPE;

// An interface drives its blocks from this output into this input. The blocks reached that way
// decide whether it counts as RX, TX, PLL or master CGB.
constexpr uint32_t KSMM_OUT = 4653, KSMM_IN = 3369;
// Inputs of the interface itself. The merge tests leave them out, drive them or tie them to ground
// to steer the outcome.
constexpr uint32_t KSMM_CLOCK = 3360, KSMM_READ = 3362, KSMM_WRITE = 3368;
// ZB elements.
constexpr uint16_t TX = 3376, RX = 3374, CDR = 3492, LC = 3540, MCGB = 3495, KSMM_IF = 1111;
constexpr uint16_t PMA_AUX = 3372, PMA_UC = 3542, TE_TEST = 3537;

DB_INPUT_PORT_TYPE in(uint32_t port) { return static_cast<DB_INPUT_PORT_TYPE>(port); }

// A generated ZB part with `strips` strips, current, with its pads, the flow's atom-modification utility
// and the device information of the netlist.
struct ZB_PART {
    // Makes the part current and hands the flow pointers to this object's netlist and modification
    // utility. This is state of the whole process, so two of these objects must not be alive
    // together.
    explicit ZB_PART(int strips = 1) {
        SYNTH_XCVR_PART_SHAPE shape;
        shape.family = SYNTH_XCVR_FAMILY::ZB;
        shape.strips = strips;
        shape.channels_per_strip = 3;
        part = synth_make_xcvr_device(shape);
        synth_add_xcvr_pads(*part);
        part->make_current();
        netlist().set_name_space(&name_space);
        pflow_env_set_netlist(*PFLOW_ENV::get(), &netlist());
        pflow_env_set_atom_mod_utility(*PFLOW_ENV::get(), &atom_mod);
        hssi_register_netlist_util_factory();
        msg_initialize();
        msg_set_debug_level(2);
    }
    // The flow must not keep pointers to members that are about to go. The two utilities live as
    // long as the process, so they are released here and the next test builds its own on its own
    // part.
    ~ZB_PART() {
        pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
        pflow_env_set_atom_mod_utility(*PFLOW_ENV::get(), nullptr);
        HSSI_KSMM_UTIL::release_instance();
        hssi_destroy_util();
    }

    CDB_ATOM_NETLIST& netlist() { return builder.netlist(); }
    // A basic type of 0 means that the builder's own value is kept. The path is registered as an
    // instance name because assign() looks its target up by path.
    CDB_ATOM_NODE* atom(const std::string& name, uint16_t element, int basic_type = 0) {
        CDB_ATOM_BUILD build = builder.atom(name, element);
        if (basic_type != 0) build.basic_type(static_cast<uint16_t>(basic_type));
        hdb_instance_name_add_path(build.node()->get_string_hpath());
        return build;
    }
    // The output is created at once, so an interface has it even when a test gives it no block.
    CDB_ATOM_NODE* interface(const std::string& name) { return builder.edit(atom(name, KSMM_IF, 101)).out(KSMM_OUT); }
    // Adds a block of the given element and drives it from the interface, which is how the block
    // comes to belong to it.
    CDB_ATOM_NODE* load(CDB_ATOM_NODE* ksmm, uint16_t element, const std::string& name, int basic_type = 0) {
        CDB_ATOM_NODE* block = atom(name, element, basic_type);
        CDB_NETLIST_BUILDER::connect(ksmm, KSMM_OUT, block, KSMM_IN);
        return block;
    }
    // An RX-only interface with its buffer and the route to the pin; returns the pin.
    CDB_ATOM_NODE* rx_channel(CDB_ATOM_NODE* ksmm, const std::string& n) {
        // The names are built from n, so two channels of the same direction in one netlist need
        // different values. Tests fetch the buffers again as "rx_buf0" or "tx_buf0".
        CDB_ATOM_NODE* rx = load(ksmm, RX, "rx_buf" + n, 170);
        CDB_ATOM_NODE* ibuf = atom("rx_ibuf" + n, 646, 203);
        CDB_ATOM_NODE* pad = atom("rx_pad" + n, 649, 205);
        // The connections run from the pin through the input buffer to the RX block; the TX route
        // below runs the other way, from the block out to the pin.
        CDB_NETLIST_BUILDER::connect(ibuf, 114, rx, 2905);
        CDB_NETLIST_BUILDER::connect(pad, 10, ibuf, 10);
        return pad;
    }
    // A TX-only interface's buffer and the route to its pin; returns the pin.
    CDB_ATOM_NODE* tx_channel(CDB_ATOM_NODE* ksmm, const std::string& n) {
        CDB_ATOM_NODE* tx = load(ksmm, TX, "tx_buf" + n, 175);
        CDB_ATOM_NODE* obuf = atom("tx_obuf" + n, 647, 204);
        CDB_ATOM_NODE* pad = atom("tx_pad" + n, 649, 205);
        CDB_NETLIST_BUILDER::connect(tx, 16811, obuf, 9);
        CDB_NETLIST_BUILDER::connect(obuf, 114, pad, 10);
        return pad;
    }
    // The target has to come from atom(), which registered its path; the assignment hangs on the
    // instance name and not on the node.
    void assign(CDB_ATOM_NODE* target, const char* variable, const HDB_OPTION& value) {
        acf_manager_add_instance_assignment(ACF_MANAGER::get(),
                                            HDB_INSTANCE_NAME::find_path(target->get_string_hpath()),
                                            acf_find_variable(variable)->variable, value);
    }
    // The target may be an interface or one of its pins, as the preprocessing reads the group from
    // both.
    void group(CDB_ATOM_NODE* target, const std::string& name) {
        assign(target, "XCVR_RECONFIG_GROUP", hdb_option_make_string(name));
    }

    // Called when the atoms, assignments and device data of a test are in place, since it
    // initialises the utility from them. Clearing the sink keeps messages of the setup out of the
    // lists that tests compare.
    HSSI_PREPROCESS_NETLIST op() {
        hssi_get_util()->init(&part->device.device(), &netlist(), 1, true, false);
        MSG_SINK::get().clear();
        return HSSI_PREPROCESS_NETLIST(hssi_get_device_data(), hssi_get_util()->get_device_info(), &netlist(),
                                       &atom_mod);
    }
    // Compares pointers and never follows the one passed in, so it can be asked about an atom that
    // a merge has removed.
    bool present(const CDB_ATOM_NODE* node) {
        const std::vector<CDB_ATOM_NODE*> nodes = netlist().nodes(CDB_TRAVERSAL_HIERARCHY);
        return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
    }
    // Finds atoms that a helper or the preprocessing created, and gives null when no atom has the
    // name.
    CDB_ATOM_NODE* named(const std::string& name) {
        for (CDB_ATOM_NODE* node : netlist().nodes(CDB_TRAVERSAL_HIERARCHY))
            if (node->get_instance_name() == name) return node;
        return nullptr;
    }

    std::unique_ptr<SYNTH_XCVR_DEVICE> part;
    CDB_NETLIST_BUILDER builder;
    HDB_NAMESPACE name_space{HDB_INSTANCE_NAME::root()};
    // Declared after the builder because it takes the address of the builder's netlist; members
    // are destroyed in reverse, so it also goes first.
    AMM_ATOM_MOD_UTILITY atom_mod{&builder.netlist()};
};

// The helpers are inherited so that tests can call them directly. The part has the default single
// strip.
struct PREPROCESS : ::testing::Test, ZB_PART {};

// Ids in the order of posting. Tests compare the whole list, so an extra message fails them as
// much as a missing one.
std::vector<unsigned> posted_ids() {
    std::vector<unsigned> ids;
    for (const MSG_RECORD& record : MSG_SINK::get().messages()) ids.push_back(record.id);
    return ids;
}

// Gives the first message with this id, or null, which the tests also use to check that a message
// was not posted.
const MSG_RECORD* posted(unsigned id) {
    for (const MSG_RECORD& record : MSG_SINK::get().messages())
        if (record.id == id) return &record;
    return nullptr;
}

// The substitute text turns a missing message into a readable mismatch instead of a null access.
std::string text_of(unsigned id) {
    const MSG_RECORD* record = posted(id);
    return record != nullptr ? MSG_SINK::display_text(record->text) : "(not posted)";
}

// --- the switch ------------------------------------------------------------------------------------

TEST_F(PREPROCESS, WithItsSwitchOffTheRunFailsAndTheNetlistStaysAsItWas) {
    cfg_set_value("zide_db_fpp_module_enable_netlist_preprocessor", "off");
    // An RX and a TX interface in one group would merge if the preprocessing ran, so an unchanged
    // atom count and an empty change list show that it did not.
    CDB_ATOM_NODE* rx_if = interface("rx_if");
    group(rx_channel(rx_if, "0"), "grp");
    CDB_ATOM_NODE* tx_if = interface("tx_if");
    group(tx_channel(tx_if, "0"), "grp");
    const size_t atoms = netlist().nodes(CDB_TRAVERSAL_HIERARCHY).size();
    HSSI_PREPROCESS_NETLIST preprocess = op();
    // The switch is tested through work(). The other tests call preprocess() directly and leave
    // this switch alone.
    EXPECT_FALSE(preprocess.work());
    EXPECT_EQ(netlist().nodes(CDB_TRAVERSAL_HIERARCHY).size(), atoms);
    EXPECT_TRUE(amm_atom_mod_utility_changes(atom_mod).empty());
    EXPECT_TRUE(preprocess.records().empty());
    // Read once per process.
    cfg_set_value("zide_db_fpp_module_enable_netlist_preprocessor", "on");
    EXPECT_FALSE(op().work());
}

// --- group records ------------------------------------------------------------------------------------

TEST_F(PREPROCESS, RecordsComeFromTheInterfaceOrItsPinsWithThePinsLocation) {
    CDB_ATOM_NODE* rx_if = interface("rx_if");
    CDB_ATOM_NODE* rx_pad = rx_channel(rx_if, "0");
    // Here the group sits on the interface and the location on its pin; the record has to bring
    // the two together.
    group(rx_if, "grp_a");
    assign(rx_pad, "LOCATION", hdb_option_make_string("PIN_rx_serial_ch0"));
    CDB_ATOM_NODE* tx_if = interface("tx_if");
    CDB_ATOM_NODE* tx_pad = tx_channel(tx_if, "0");
    // The TX group is set on the pin and not on the interface, and the pin has no location.
    group(tx_pad, "grp_b");
    // A duplex interface and a master CGB with its LC PLL are never recorded.
    CDB_ATOM_NODE* duplex = interface("duplex");
    rx_channel(duplex, "1");
    // The group is set on the pin and on the interface, so the duplex kind is the one thing that
    // keeps this interface out of the records.
    group(tx_channel(duplex, "1"), "grp_c");
    group(duplex, "grp_c");
    CDB_ATOM_NODE* plls = interface("plls");
    load(plls, MCGB, "cgb");
    load(plls, LC, "pll");
    group(plls, "grp_c");
    // A preserved interface is not read.
    CDB_ATOM_NODE* preserved = interface("preserved");
    group(rx_channel(preserved, "2"), "grp_d");
    cdb_atom_node_set_modifiable(*preserved, false);

    HSSI_PREPROCESS_NETLIST preprocess = op();
    // With merging off, a group of one interface can be checked as it was read, without the merge
    // touching the records.
    cfg_set_value("zide_db_enable_merge_ksmm_if_op", "off");
    EXPECT_TRUE(preprocess.preprocess());
    ASSERT_EQ(preprocess.records().size(), 2u);
    const HSSI_RECONFIG_GROUP_RECORD& rx = *preprocess.records().begin();
    EXPECT_EQ(rx.m_ksmm_if_atom, rx_if);
    EXPECT_EQ(rx.m_group_name, "grp_a");
    EXPECT_EQ(rx.m_kind, KIND::RX_ONLY);
    // The assigning atom is where the group was set: the interface itself for "grp_a", the pin for
    // "grp_b" below.
    EXPECT_EQ(rx.m_assigning_atom, rx_if);
    EXPECT_EQ(rx.m_location, "PIN_rx_serial_ch0");
    // The index is 0 for a location ending in "ch0"; the TX record, which has no location, carries
    // -1.
    EXPECT_EQ(rx.m_location_index, 0);
    const HSSI_RECONFIG_GROUP_RECORD& tx = *std::next(preprocess.records().begin());
    EXPECT_EQ(tx.m_ksmm_if_atom, tx_if);
    EXPECT_EQ(tx.m_kind, KIND::TX_ONLY);
    EXPECT_EQ(tx.m_assigning_atom, tx_pad);
    EXPECT_EQ(tx.m_location_index, -1);
    EXPECT_EQ(preprocess.groups().size(), 2u);
    // Both the duplex interface and the one with the PLL carried "grp_c", so the group would exist
    // if either had been recorded.
    EXPECT_EQ(preprocess.groups().count("grp_c"), 0u);
}

// The interface and its pin name different groups, once as "a" and "b" and once swapped. A check
// that relied on the order of the names would miss one of the two.
TEST_F(PREPROCESS, APinGroupThatDiffersFromItsInterfacesIsAConflictWhicheverNameSortsFirst) {
    CDB_ATOM_NODE* first = interface("first");
    group(first, "a");
    group(rx_channel(first, "0"), "b");
    CDB_ATOM_NODE* second = interface("second");
    group(second, "b");
    group(tx_channel(second, "0"), "a");
    HSSI_PREPROCESS_NETLIST preprocess = op();
    EXPECT_FALSE(preprocess.preprocess());
    // A conflict leaves no record for the interface, neither under its own group nor under the
    // pin's.
    EXPECT_TRUE(preprocess.records().empty());
    std::vector<const MSG_RECORD*> conflicts;
    for (const MSG_RECORD& record : MSG_SINK::get().messages())
        if (record.id == 15130) conflicts.push_back(&record);
    ASSERT_EQ(conflicts.size(), 2u);
    EXPECT_EQ(MSG_SINK::display_text(conflicts[0]->text),
              "User specified different group names for the same Transceiver Kestin Memory-Mapped interface "
              "\"first\".");
    // One line for each assignment that disagrees, the interface's first and then the pin's.
    ASSERT_EQ(conflicts[0]->sub_msgs.size(), 2u);
    EXPECT_EQ(MSG_SINK::display_text(conflicts[0]->sub_msgs[0].text),
              "Assignment \"a\" is set to Transceiver Kestin Memory-Mapped interface group \"first\".");
    EXPECT_EQ(MSG_SINK::display_text(conflicts[0]->sub_msgs[1].text),
              "Assignment \"b\" is set to Transceiver I/O Pin \"rx_pad0\".");
    EXPECT_EQ(conflicts[1]->sub_msgs.size(), 2u);
}

TEST_F(PREPROCESS, APinGroupThatIsNoNameIsReportedAndGivesNoRecord) {
    CDB_ATOM_NODE* rx_if = interface("rx_if");
    // The option is an integer with the text "7". It cannot serve as a group name, and the message
    // quotes that text.
    assign(rx_channel(rx_if, "0"), "XCVR_RECONFIG_GROUP", hdb_option_make_integer(7, "7"));
    HSSI_PREPROCESS_NETLIST preprocess = op();
    EXPECT_FALSE(preprocess.preprocess());
    EXPECT_TRUE(preprocess.records().empty());
    EXPECT_EQ(text_of(11940),
              "Kestin Memory-Mapped interface for XCVR_RECONFIG_GROUP .vsf setting \"7\" to instance \"rx_pad0\" is "
              "invalid.");
}

// --- invalid groups ---------------------------------------------------------------------------------------

struct GROUP_CASE {
    // Shown by PrintTo() when a case fails.
    const char* name;
    std::vector<uint16_t> kinds;  // the block each interface of the group reaches
    // Ids expected in posting order, without the merge message 12269. An empty list means that the
    // group merges.
    std::vector<unsigned> errors;
};
// gtest finds this by the type of its argument, so it has to stay in the namespace of GROUP_CASE.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const GROUP_CASE& c, std::ostream* os) { *os << c.name; }

class PreprocessGroups : public ::testing::TestWithParam<GROUP_CASE>, public ZB_PART {};

TEST_P(PreprocessGroups, OnlyAPairOfMatchingSimplexInterfacesMerges) {
    for (size_t i = 0; i < GetParam().kinds.size(); ++i) {
        CDB_ATOM_NODE* ksmm = interface("if" + std::to_string(i));
        group(ksmm, "grp");
        const uint16_t element = GetParam().kinds[i];
        if (element == RX) {
            rx_channel(ksmm, std::to_string(i));
        } else if (element == TX) {
            tx_channel(ksmm, std::to_string(i));
        } else {
            // PLLs and the master CGB need no route to a pin, so the block hangs on the interface
            // alone.
            load(ksmm, element, "block" + std::to_string(i));
        }
    }
    HSSI_PREPROCESS_NETLIST preprocess = op();
    const bool merges = GetParam().errors.empty();
    // A group with a single member is reported with 11947, yet the run still succeeds. The other
    // errors in the table make it fail.
    EXPECT_EQ(preprocess.preprocess(), merges || GetParam().errors == std::vector<unsigned>{11947});
    std::vector<unsigned> errors;
    // The merge message is left out here and checked by itself below, so the list holds errors
    // alone.
    for (unsigned id : posted_ids())
        if (id != 12269) errors.push_back(id);
    EXPECT_EQ(errors, GetParam().errors);
    EXPECT_EQ(posted(12269) != nullptr, merges);
}

// Pairs that complete each other merge. Two of one kind get an id for that kind, from 11933 for RX
// to 11937 for CDR PLLs, and an LC PLL with a CDR PLL gets 11938. Three interfaces give 11940
// three times, once for each member.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PreprocessGroups,
    ::testing::Values(GROUP_CASE{"TxAndRx", {TX, RX}, {}}, GROUP_CASE{"MasterCgbAndLcPll", {MCGB, LC}, {}},
                      GROUP_CASE{"CdrPllAndTx", {CDR, TX}, {}}, GROUP_CASE{"One", {RX}, {11947}},
                      GROUP_CASE{"TwoRx", {RX, RX}, {11933}}, GROUP_CASE{"TwoTx", {TX, TX}, {11934}},
                      GROUP_CASE{"TwoMasterCgbs", {MCGB, MCGB}, {11935}}, GROUP_CASE{"TwoLcPlls", {LC, LC}, {11936}},
                      GROUP_CASE{"TwoCdrPlls", {CDR, CDR}, {11937}}, GROUP_CASE{"LcPllAndCdrPll", {LC, CDR}, {11938}},
                      GROUP_CASE{"Three", {TX, RX, RX}, {11940, 11940, 11940}}),
    CASE_NAME());

TEST_F(PREPROCESS, TheInvalidGroupsMessagesNameTheAssigningAtoms) {
    CDB_ATOM_NODE* lc = interface("lc_if");
    load(lc, LC, "pll");
    group(lc, "pair");
    CDB_ATOM_NODE* cdr = interface("cdr_if");
    load(cdr, CDR, "cdr");
    group(cdr, "pair");
    CDB_ATOM_NODE* single = interface("single");
    // The group is set on the pin, so the message about it names "rx_pad0" and not the interface
    // "single".
    group(rx_channel(single, "0"), "alone");
    // The run fails because of the pair of PLLs; a lone group member by itself would let it
    // succeed.
    EXPECT_FALSE(op().preprocess());
    EXPECT_EQ(text_of(11938), "Invalid XCVR_RECONFIG_GROUP .vsf setting \"pair\" for Kestin Memory-Mapped interface "
                              "merging of \"lc_if\" and \"cdr_if\".");
    EXPECT_EQ(text_of(11947), "Only one XCVR_RECONFIG_GROUP \"alone\" .vsf setting for interface instance "
                              "\"rx_pad0\". Check .vsf setting's validity.");
}

// --- merges ------------------------------------------------------------------------------------------------

TEST_F(PREPROCESS, TheMergeKeepsTheInterfaceWhosePathSortsFirstAndNamesBothInRecordOrder) {
    // The interface created first has the path that sorts last, so keeping "a_tx" shows that the
    // path decides and not the order of creation.
    CDB_ATOM_NODE* rx_if = interface("z_rx");
    group(rx_channel(rx_if, "0"), "grp");
    CDB_ATOM_NODE* tx_if = interface("a_tx");
    group(tx_if, "grp");
    tx_channel(tx_if, "0");
    // Fetched before the merge, so that the same buffer can be followed afterwards to the
    // interface that drives it.
    CDB_ATOM_NODE* rx_buf = named("rx_buf0");
    HSSI_PREPROCESS_NETLIST preprocess = op();
    EXPECT_TRUE(preprocess.preprocess());
    EXPECT_FALSE(present(rx_if));
    ASSERT_TRUE(present(tx_if));
    // The records name the interface that is left, never the one that is gone.
    ASSERT_EQ(preprocess.records().size(), 2u);
    for (const HSSI_RECONFIG_GROUP_RECORD& record : preprocess.records()) EXPECT_EQ(record.m_ksmm_if_atom, tx_if);
    // The group keeps both of its records after the merge, although they now point at one
    // interface.
    ASSERT_EQ(preprocess.groups().at("grp").size(), 2u);
    // The load of the removed interface has to move to the one that stays, or the buffer would
    // lose its driver.
    EXPECT_EQ(rx_buf->get_input_term_by_type(in(KSMM_IN))->get_source()->get_atom(), tx_if);
    EXPECT_EQ(text_of(12269), "Merged HSSI Kestin Memory-Mapped interface instances \"z_rx\" and \"a_tx\" into single "
                              "Kestin Memory-Mapped Interface.");
    EXPECT_NE(std::find(MSG_SINK::get().debug_lines().begin(), MSG_SINK::get().debug_lines().end(),
                        "KSMM_IF atoms WERE MERGED SUCCESSFULLY."),
              MSG_SINK::get().debug_lines().end());
}

TEST_F(PREPROCESS, AGroundTieOneInterfaceLacksIsCopiedWhenTheMergeGoesAhead) {
    // The path "a_tx" sorts first, so this interface stays and the ties of "b_rx" have to be
    // copied to it.
    CDB_ATOM_NODE* tx_if = interface("a_tx");
    group(tx_if, "grp");
    tx_channel(tx_if, "0");
    CDB_ATOM_NODE* rx_if = interface("b_rx");
    group(rx_if, "grp");
    rx_channel(rx_if, "0");
    // The input is added without a driver and then tied to ground. "a_tx" has no read input at all
    // at this point.
    builder.edit(rx_if).in(KSMM_READ);
    cdb_atom_iterm_tie_to_gnd(*rx_if->get_input_term_by_type(in(KSMM_READ)));
    CDB_ATOM_NODE* core = atom("core_write", 3810);
    // The write input is driven on the interface that stays and grounded on the other one, which
    // lets "b_rx" merge into "a_tx".
    CDB_NETLIST_BUILDER::connect(core, 9, tx_if, KSMM_WRITE);
    builder.edit(rx_if).in(KSMM_WRITE);
    cdb_atom_iterm_tie_to_gnd(*rx_if->get_input_term_by_type(in(KSMM_WRITE)));

    EXPECT_TRUE(op().preprocess());
    ASSERT_FALSE(present(rx_if));
    // The merge created this input on "a_tx" along with its ground tie; before the run the lookup
    // would have given null.
    const CDB_ATOM_ITERM* read = tx_if->get_input_term_by_type(in(KSMM_READ));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->is_gnd());
    // A ground tie fills in an input that is missing; it must not replace a driver that is already
    // there.
    EXPECT_EQ(tx_if->get_input_term_by_type(in(KSMM_WRITE))->get_source()->get_atom(), core);
}

TEST_F(PREPROCESS, APairThatCannotBeAlignedGetsNoGroundTiesAndReportsItsDifferentDrivers) {
    CDB_ATOM_NODE* tx_if = interface("a_tx");
    group(tx_if, "grp");
    tx_channel(tx_if, "0");
    CDB_ATOM_NODE* rx_if = interface("b_rx");
    group(rx_if, "grp");
    rx_channel(rx_if, "0");
    // This tie would be copied to "a_tx" if the pair could merge. The check further down shows
    // that a refused pair leaves no trace of it.
    builder.edit(rx_if).in(KSMM_READ);
    cdb_atom_iterm_tie_to_gnd(*rx_if->get_input_term_by_type(in(KSMM_READ)));
    // Two clocks, and two writers: no direction of the merge holds.
    CDB_NETLIST_BUILDER::connect(atom("clock_a", 3810), 9, tx_if, KSMM_CLOCK);
    CDB_NETLIST_BUILDER::connect(atom("clock_b", 3810), 9, rx_if, KSMM_CLOCK);
    // A write input with a real driver on both sides leaves neither interface as the one that
    // gives way, and the drivers differ too.
    CDB_NETLIST_BUILDER::connect(atom("writer_a", 3810), 9, tx_if, KSMM_WRITE);
    CDB_NETLIST_BUILDER::connect(atom("writer_b", 3810), 9, rx_if, KSMM_WRITE);

    EXPECT_FALSE(op().preprocess());
    EXPECT_TRUE(present(rx_if));
    // The input is still missing on "a_tx", so the ties found by the check are put in place after
    // the pair has been accepted and not during the check.
    EXPECT_EQ(tx_if->get_input_term_by_type(in(KSMM_READ)), nullptr);
    EXPECT_EQ(text_of(12829), "Failed to merge HSSI Kestin Memory-Mapped interface instances \"a_tx\" and \"b_rx\" "
                              "into single Kestin Memory-Mapped Interface.");
    // The drivers' information is posted at once, ahead of the run's collected messages.
    const std::vector<unsigned> ids = posted_ids();
    const auto info = std::find(ids.begin(), ids.end(), 20624u);
    ASSERT_NE(info, ids.end());
    // Both sides are positions in the list of ids, so this compares the order of posting. The
    // 12829 message was found by its text above, so its search succeeds.
    EXPECT_LT(info - ids.begin(), std::find(ids.begin(), ids.end(), 12829u) - ids.begin());
    EXPECT_EQ(text_of(20624), "KSMMWRITE inputs are driven by two different nodes writer_a, writer_b.");
}

TEST_F(PREPROCESS, InterfacesDrivenAlikeMergeAsEquivalents) {
    CDB_ATOM_NODE* tx_if = interface("a_tx");
    group(tx_if, "grp");
    tx_channel(tx_if, "0");
    CDB_ATOM_NODE* rx_if = interface("b_rx");
    group(rx_if, "grp");
    rx_channel(rx_if, "0");
    // Neither write input is tied to ground, so neither interface merges into the other; one writer
    // drives both, so they are the same interface.
    CDB_ATOM_NODE* writer = atom("writer", 3810);
    // The same atom and the same output port drive both inputs; two different writers make the
    // pair fail, as in the test before.
    CDB_NETLIST_BUILDER::connect(writer, 9, tx_if, KSMM_WRITE);
    CDB_NETLIST_BUILDER::connect(writer, 9, rx_if, KSMM_WRITE);
    EXPECT_TRUE(op().preprocess());
    EXPECT_FALSE(present(rx_if));
    EXPECT_EQ(tx_if->get_input_term_by_type(in(KSMM_WRITE))->get_source()->get_atom(), writer);
    EXPECT_NE(posted(12269), nullptr);
}

TEST_F(PREPROCESS, AnInputOnlyOneInterfaceHasAndDrivesIsAMergeFailure) {
    CDB_ATOM_NODE* tx_if = interface("a_tx");
    group(tx_if, "grp");
    tx_channel(tx_if, "0");
    CDB_ATOM_NODE* rx_if = interface("b_rx");
    group(rx_if, "grp");
    rx_channel(rx_if, "0");
    // The read input exists on "b_rx" alone and has a real driver. A ground tie in the same place
    // would be copied to the other interface, but a driver makes the pair unmergeable.
    CDB_NETLIST_BUILDER::connect(atom("reader", 3810), 9, rx_if, KSMM_READ);
    EXPECT_FALSE(op().preprocess());
    EXPECT_TRUE(present(rx_if));
    EXPECT_NE(posted(12829), nullptr);
}

TEST_F(PREPROCESS, InterfacesOfTwoKindsCannotBeMerged) {
    CDB_ATOM_NODE* tx_if = interface("a_tx");
    group(tx_if, "grp");
    tx_channel(tx_if, "0");
    // The same element with basic type 102, where interface() uses 101. The group and the RX and
    // TX sides fit, so the basic type is what stands in the way.
    CDB_ATOM_NODE* rx_if = builder.edit(atom("b_rx", KSMM_IF, 102)).out(KSMM_OUT);
    group(rx_if, "grp");
    rx_channel(rx_if, "0");
    HSSI_PREPROCESS_NETLIST preprocess = op();
    EXPECT_FALSE(preprocess.preprocess());
    EXPECT_TRUE(present(rx_if));
    // The failure is the one message posted; no comparison of drivers is reported for interfaces
    // of different kinds.
    EXPECT_EQ(posted_ids(), std::vector<unsigned>{12829});

    const CUT_ZB_HSSI_MERGE_LEGALITY legality;
    std::vector<HSSI_GROUND_TIE> ties;
    CDB_ATOM_NODE* lab = atom("lab", 3810);
    // Called directly because the run shows that the merge failed but not which result the check
    // gave. The ties argument collects the ground ties that a successful merge would copy.
    EXPECT_EQ(preprocess.can_merge_interfaces(legality, rx_if, tx_if, &ties), HSSI_MERGE_CHECK::UNALIGNABLE);
    // An atom that is no interface is a mistake of the caller and stops with an internal error,
    // not with a result. The same goes for a null atom below.
    EXPECT_INTERNAL_ERROR(preprocess.can_merge_interfaces(legality, lab, tx_if, &ties),
                          "basic_type1 == CDB_ATOM_HSSI_KSMM_IF_ENUM || basic_type1 == CDB_ATOM_HSSI_KSMM1_IF_ENUM || "
                          "basic_type1 == CDB_ATOM_HSSI_KSMM2_IF_ENUM");
    EXPECT_INTERNAL_ERROR(preprocess.can_merge_interfaces(legality, nullptr, tx_if, &ties), "atom1 && atom2");
}

TEST_F(PREPROCESS, OnceAGroupFailedNoLaterPairIsMerged) {
    // Two RX interfaces make group "a" invalid. Its name sorts before "b", and the messages
    // expected below come in that order.
    for (const char* n : {"0", "1"}) {
        CDB_ATOM_NODE* ksmm = interface(std::string("a_rx") + n);
        group(ksmm, "a");
        rx_channel(ksmm, n);
    }
    CDB_ATOM_NODE* tx_if = interface("b_tx");
    group(tx_if, "b");
    tx_channel(tx_if, "2");
    CDB_ATOM_NODE* rx_if = interface("b_rx");
    group(rx_if, "b");
    rx_channel(rx_if, "2");
    EXPECT_FALSE(op().preprocess());
    EXPECT_TRUE(present(tx_if));
    EXPECT_TRUE(present(rx_if));
    // The first id belongs to the two RX interfaces. Group "b" is a pair that would merge by
    // itself, yet after the failure of "a" it is left alone and reported with 12829.
    EXPECT_EQ(posted_ids(), (std::vector<unsigned>{11933, 12829}));
}

// The RX channel cluster of the device data grows by a CDR PLL (basic type 108) and a clock block (107).
struct SIMPLEX_PAIR : PREPROCESS, ::testing::WithParamInterface<bool> {};

// The parameter says whether the CDR PLL's input 17066 is tied to ground. The TX buffer's input
// 690 is tied in both runs, so the clock is taken over in the run where both sides wait on ground.
TEST_P(SIMPLEX_PAIR, TheTxSideTakesTheRxChannelsClockWhereBothWaitOnGround) {
    const auto rule = [](uint16_t src, uint32_t oport, uint16_t dst, uint32_t iport) {
        return HINF_CLUSTER_INFO{
            static_cast<DEV_ELEMENT_ENUM>(src), static_cast<DB_OUTPUT_PORT_TYPE>(oport), HINF_CLUSTER_TYPE_NONE,
            static_cast<DEV_ELEMENT_ENUM>(dst), static_cast<DB_INPUT_PORT_TYPE>(iport),  HINF_CLUSTER_TYPE_NONE};
    };
    // A copy of the part's own data, extended and registered again before op() runs, so the
    // cluster rules already present stay in force.
    HINF_DEVICE_DATA_DESC desc = part->device_data;
    // The two rules chain the RX buffer to the CDR PLL and the PLL to the clock block, which puts
    // all three into one RX channel cluster.
    desc.m_clusters[0].m_connections.push_back(rule(RX, 16772, CDR, 17117));
    desc.m_clusters[0].m_connections.push_back(rule(CDR, 16747, 3379, 17118));
    hinf_device_data_register(static_cast<DEV_FAMILY_ENUM>(54), desc);

    CDB_ATOM_NODE* rx_if = interface("b_rx");
    group(rx_if, "grp");
    rx_channel(rx_if, "0");
    CDB_ATOM_NODE* cdr = atom("cdr0", CDR, 108);
    // The output gives the clock block something to drive the TX buffer with; nothing is connected
    // to it before the run.
    CDB_ATOM_NODE* clock = builder.edit(atom("clock0", 3379, 107)).out(16632);
    // These two connections use the ports of the rules added above. With other ports the PLL and
    // the clock block would not join the RX channel.
    CDB_NETLIST_BUILDER::connect(named("rx_buf0"), 16772, cdr, 17117);
    CDB_NETLIST_BUILDER::connect(cdr, 16747, clock, 17118);
    builder.edit(cdr).in(17066);
    // When the parameter is false the input exists but has no ground tie, and the TX side has to
    // stay as it was.
    if (GetParam()) cdb_atom_iterm_tie_to_gnd(*cdr->get_input_term_by_type(in(17066)));
    CDB_ATOM_NODE* tx_if = interface("a_tx");
    group(tx_if, "grp");
    tx_channel(tx_if, "0");
    CDB_ATOM_NODE* tx_buf = builder.edit(named("tx_buf0")).in(690);
    CDB_ATOM_ITERM* tx_input = tx_buf->get_input_term_by_type(in(690));
    cdb_atom_iterm_tie_to_gnd(*tx_input);
    // The inversion is set so that the rewire has something to clear: a clock taken over must
    // arrive uninverted.
    cdb_atom_iterm_set_inverted(*tx_input, true);

    EXPECT_TRUE(op().preprocess());
    if (GetParam()) {
        ASSERT_NE(tx_input->get_source(), nullptr);
        EXPECT_EQ(tx_input->get_source()->get_atom(), clock);
        EXPECT_FALSE(tx_input->is_inverted());
    } else {
        // Neither the ground tie nor the inversion may change when the RX side does not wait on
        // ground.
        EXPECT_TRUE(tx_input->is_gnd());
        EXPECT_TRUE(tx_input->is_inverted());
    }
}

INSTANTIATE_TEST_SUITE_P(RxGround, SIMPLEX_PAIR, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("Tied") : std::string("Driven");
});

TEST_F(PREPROCESS, LocatedPairsAreReportedWithBothLocations) {
    CDB_ATOM_NODE* rx_if = interface("a_rx");
    group(rx_if, "grp");
    // The location is on the pin while the group is on the interface; for the TX side both are on
    // the pin.
    assign(rx_channel(rx_if, "0"), "LOCATION", hdb_option_make_string("PIN_rx_serial_ch0"));
    CDB_ATOM_NODE* tx_if = interface("b_tx");
    CDB_ATOM_NODE* tx_pad = tx_channel(tx_if, "0");
    group(tx_pad, "grp");
    assign(tx_pad, "LOCATION", hdb_option_make_string("PIN_tx_serial_ch1"));
    EXPECT_TRUE(op().preprocess());
    const MSG_RECORD* info = posted(15134);
    ASSERT_NE(info, nullptr);
    // One line for each interface, naming the atom that carried the group: the interface "a_rx"
    // for the first and the pin "tx_pad0" for the second.
    ASSERT_EQ(info->sub_msgs.size(), 2u);
    EXPECT_EQ(MSG_SINK::display_text(info->sub_msgs[0].text),
              "Transceiver Kestin Memory-Mapped interface group \"PIN_rx_serial_ch0\" specified for the first "
              "transceiver Kestin Memory-Mapped interface \"a_rx\".");
    EXPECT_EQ(MSG_SINK::display_text(info->sub_msgs[1].text),
              "Transceiver Kestin Memory-Mapped interface group \"PIN_tx_serial_ch1\" specified for the second "
              "transceiver Kestin Memory-Mapped interface tx_pad0.");
}

// --- PMA blocks --------------------------------------------------------------------------------------------

struct FOUR_STRIPS : ::testing::Test, ZB_PART {
    // With four strips, several PMA blocks are missing at once, so their number and their running
    // names can be checked.
    FOUR_STRIPS() : ZB_PART(4) {}
    // Names of the inserted atoms in the order of insertion, taken from the modification utility's
    // list of changes. Changes of other kinds are left out.
    std::vector<std::string> inserted() const {
        std::vector<std::string> names;
        for (const AMM_CHANGE& change : amm_atom_mod_utility_changes(atom_mod))
            if (change.kind == AMM_CHANGE_KIND::INSERTED) names.push_back(change.atom);
        return names;
    }
};

TEST_F(FOUR_STRIPS, TheMissingPmaBlocksAreInsertedAtTheTopWithRunningNumbers) {
    CDB_ATOM_NODE* user_aux = atom("user_aux", PMA_AUX, 160);
    CDB_ATOM_NODE* test_atom = atom("aux_test", TE_TEST);
    // A test atom of this type stands for a PMA_AUX just as a real one does. Four strips less the
    // user's block and this atom leave two PMA_AUX to insert, while all four PMA_UC are missing.
    cga_current_interface()->set_string_data(test_atom, CGA_STRING_TE_TEST_ATOM_IP_TYPE, "HSSI_AUX_TOP");
    EXPECT_TRUE(op().preprocess());
    EXPECT_EQ(inserted(), (std::vector<std::string>{
                              "TESSIK_RESERVED_FITTER_INSERTED_PMA_AUX0", "TESSIK_RESERVED_FITTER_INSERTED_PMA_AUX1",
                              "TESSIK_RESERVED_FITTER_INSERTED_PMA_UC0", "TESSIK_RESERVED_FITTER_INSERTED_PMA_UC1",
                              "TESSIK_RESERVED_FITTER_INSERTED_PMA_UC2", "TESSIK_RESERVED_FITTER_INSERTED_PMA_UC3"}));
    CDB_ATOM_NODE* aux = named("TESSIK_RESERVED_FITTER_INSERTED_PMA_AUX1");
    ASSERT_NE(aux, nullptr);
    EXPECT_TRUE(aux->is_hssi_pma_aux());
    EXPECT_EQ(static_cast<int>(aux->get_element_enum()), PMA_AUX);
    // The inserted blocks carry a parameter with their kind: 1 for a PMA_AUX and 2 for a PMA_UC.
    EXPECT_EQ(aux->parameters().enums.at(CUT_ZB_HSSI_PMA_UTIL_BLOCK_PARAM), 1);
    EXPECT_EQ(named("TESSIK_RESERVED_FITTER_INSERTED_PMA_UC0")->parameters().enums.at(CUT_ZB_HSSI_PMA_UTIL_BLOCK_PARAM),
              2);
    // An inserted block has to come with its output, not just with an element and parameters.
    EXPECT_NE(aux->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(15229)), nullptr);
    EXPECT_NE(user_aux, nullptr);
}

TEST_F(FOUR_STRIPS, InTheIpsPartitionTheBlocksTakeTheAnchorsName) {
    cfg_set_value("zide_db_create_pma_aux_in_ip_partition", "on");
    // The one transceiver atom in the netlist, so it is the anchor whose name goes in front of the
    // inserted ones. It also covers one of the four PMA_AUX.
    atom("user_aux", PMA_AUX, 160);
    EXPECT_TRUE(op().preprocess());
    const std::vector<std::string> names = inserted();
    ASSERT_EQ(names.size(), 7u);  // three PMA_AUX, four PMA_UC
    // The anchor's name runs straight into the rest without a separator. The first PMA_UC is at
    // index 3 because the three PMA_AUX come before it.
    EXPECT_EQ(names[0], "user_auxFITTER_INSERTED_PMA_AUX");
    EXPECT_EQ(names[3], "user_auxFITTER_INSERTED_PMA_UC");
}

TEST_F(FOUR_STRIPS, WithoutATransceiverAtomNothingIsAnchoredAndNothingInserted) {
    // An atom that is no transceiver block cannot serve as an anchor. The run still succeeds, as
    // there is nothing to supply.
    atom("lab", 3810);
    EXPECT_TRUE(op().preprocess());
    EXPECT_TRUE(inserted().empty());
}

TEST_F(FOUR_STRIPS, ADesignWithTransceiversMustBringItsPmaUcWhenTheCheckIsOn) {
    cfg_set_value("zide_db_check_user_instantiated_pm_uc", "on");
    // Switched off so that neither a message nor an insertion for PMA_AUX can mix with the PMA_UC
    // result.
    cfg_set_value("zide_db_enable_insert_pma_aux_op", "off");
    // The interface with its channel makes this a design with transceivers. It has no group, so
    // the merge has nothing to report.
    rx_channel(interface("rx_if"), "0");
    EXPECT_FALSE(op().preprocess());
    // The missing PMA_UC is reported as an error and the run fails; nothing is inserted in its
    // place.
    EXPECT_EQ(posted_ids(), (std::vector<unsigned>{18091}));
    EXPECT_TRUE(inserted().empty());
}

TEST_F(FOUR_STRIPS, TwoUserPmaUcBlocksGetNoCompanyWhenTheCheckIsOn) {
    cfg_set_value("zide_db_check_user_instantiated_pm_uc", "on");
    cfg_set_value("zide_db_enable_insert_pma_aux_op", "off");
    rx_channel(interface("rx_if"), "0");
    // Two PMA_UC on a part with four strips satisfy the check, and the other two strips stay
    // without one.
    atom("uc0", PMA_UC, 178);
    atom("uc1", PMA_UC, 178);
    EXPECT_TRUE(op().preprocess());
    EXPECT_TRUE(inserted().empty());
}

// Builds its own surroundings because ZB_PART makes parts of the ZB family alone.
TEST(PreprocessZc, APartWithoutAPmaAuxElementGetsOnlyItsPmaUc) {
    XCVR_PART_FIXTURE fx(SYNTH_XCVR_FAMILY::ZC);
    HDB_NAMESPACE name_space(HDB_INSTANCE_NAME::root());
    fx.builder.netlist().set_name_space(&name_space);
    AMM_ATOM_MOD_UTILITY atom_mod(&fx.builder.netlist());
    // An interface with basic type 102 is the transceiver atom that the inserted block needs as
    // its anchor.
    fx.add_atom("ksmm", static_cast<DEV_ELEMENT_ENUM>(3441), 102);
    hssi_get_util()->init(&fx.part->device.device(), &fx.builder.netlist(), 1, true, false);
    HSSI_PREPROCESS_NETLIST preprocess(hssi_get_device_data(), hssi_get_util()->get_device_info(),
                                       &fx.builder.netlist(), &atom_mod);
    EXPECT_TRUE(preprocess.preprocess());
    // Counting the whole change list, and not just the PMA_UC, shows that no PMA_AUX was tried.
    ASSERT_EQ(amm_atom_mod_utility_changes(atom_mod).size(), 1u);
    EXPECT_EQ(amm_atom_mod_utility_changes(atom_mod)[0].atom, "TESSIK_RESERVED_FITTER_INSERTED_PMA_UC0");
    // ZB_PART's destructor does not run for this test, so the interface utility has to be released
    // by hand before the next one.
    HSSI_KSMM_UTIL::release_instance();
}

TEST_F(PREPROCESS, TheGroundSweepDisconnectsTheTestAtomsTiedInputs) {
    cfg_set_value("zide_db_enable_sweep_te_test_atom_iterm_gnd_op", "on");
    // Two inputs, one tied to ground and one to VCC, so a sweep that cut constants of both kinds
    // would be noticed.
    CDB_ATOM_NODE* test_atom = builder.edit(atom("te", TE_TEST)).in(12).in(13);
    // Needed even though the sweep is the subject: a test atom without this string stops the
    // preprocessing with an internal error.
    cga_current_interface()->set_string_data(test_atom, CGA_STRING_TE_TEST_ATOM_IP_TYPE, "HSSI_AUX_BOT");
    cdb_atom_iterm_tie_to_gnd(*test_atom->get_input_term_by_type(in(12)));
    cdb_atom_iterm_tie_to_vcc(*test_atom->get_input_term_by_type(in(13)));
    EXPECT_TRUE(op().preprocess());
    // The input itself is still there after the sweep and can be looked up; only its tie is gone.
    EXPECT_FALSE(test_atom->get_input_term_by_type(in(12))->is_connected(false));
    EXPECT_TRUE(test_atom->get_input_term_by_type(in(13))->is_vcc());
}

TEST_F(PREPROCESS, ATestAtomWithoutItsIpTypeIsAnInternalError) {
    // The string is left unset on purpose. The lookup of the type is asserted, so its absence ends
    // the run instead of passing as an unknown type.
    atom("te", TE_TEST);
    HSSI_PREPROCESS_NETLIST preprocess = op();
    EXPECT_INTERNAL_ERROR(
        preprocess.preprocess(),
        "::cga_current_interface()->get_string_data(atom, CGA_STRING_TE_TEST_ATOM_IP_TYPE, &str_val)");
}

}  // namespace

}  // namespace hssi_preprocess_netlist_test
