// The TX-deskew framework: which channel clusters form bonded interfaces, the input a rotation
// parameter selects, and the write of a setting, preserved atoms included.
#include "host_ops/hssi_tx_deskew_op_impl.h"

#include "platform/cfg/cfg_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_hssi_cluster.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "tests/host_ops/hssi_tx_deskew_fixture.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

namespace {

using namespace deskew_fixture;

using TX_DESKEW = TX_DESKEW_FIXTURE;

// The bonding atoms of each interface's channels, in the interface's order.
std::vector<std::vector<CDB_ATOM_NODE*>> interfaces_of(const HSSI_TX_DESKEW_OP_IMPL& op) {
    std::vector<std::vector<CDB_ATOM_NODE*>> result;
    for (const HSSI_BONDED_INTERFACE& group : op.bonded_interfaces()) {
        // emplace_back returns the new inner vector, so an interface without channels would still
        // show up as an empty list.
        std::vector<CDB_ATOM_NODE*>& atoms = result.emplace_back();
        for (const CUT_HSSI_CLUSTER* channel : group) atoms.push_back(channel->find_atom(CDB_ATOM_TYPE{BOND}));
    }
    return result;
}

// Both stages must end in the same state: init() returns false and device_data() stays null. The
// second adds a clock atom with no connections, so no cluster rule can join it to a bonding atom.
TEST_F(TX_DESKEW, WithoutPeripheryAtomsOrChannelClustersThereIsNothingToDeskew) {
    b.atom("logic", 0);
    set_up_part();
    HSSI_TX_DESKEW_OP_IMPL no_periphery(&b.netlist());
    EXPECT_FALSE(no_periphery.init());
    EXPECT_EQ(no_periphery.device_data(), nullptr);

    // Periphery atoms that form no channel cluster.
    b.atom("lonely_clock", CLK, CLK);
    HSSI_TX_DESKEW_OP_IMPL no_channels(&b.netlist());
    EXPECT_FALSE(no_channels.init());
    EXPECT_EQ(no_channels.device_data(), nullptr);
}

// The second expected interface follows from the links: from ch1, port B reaches ch0 and then ch3,
// port A reaches ch2, and the start is appended last, giving ch0, ch3, ch2, ch1.
TEST_F(TX_DESKEW, ChainsAlongTheSecondBondingPortThenTheFirstFormAnInterfaceWithTheStartLast) {
    const CHANNEL ch0 = channel("ch0"), ch1 = channel("ch1"), ch2 = channel("ch2"), ch3 = channel("ch3");
    const CHANNEL ch4 = channel("ch4"), ch5 = channel("ch5"), ch6 = channel("ch6");
    // ch1 chains to ch0 (then on to ch3) along port B and to ch2 along port A.
    bond(ch1, BOND_B, ch0);
    bond(ch0, BOND_B, ch3);
    bond(ch1, BOND_A, ch2);
    // A bonding output with two loads chains nothing.
    bond(ch4, BOND_B, ch5);
    bond(ch4, BOND_B, ch6);
    set_up_part();
    HSSI_TX_DESKEW_OP_IMPL op(&b.netlist());
    ASSERT_TRUE(op.init());
    EXPECT_NE(op.device_data(), nullptr);
    // ch0 starts first but its chain (to ch3) makes the first interface; ch1's chain then passes the
    // visited ch0 and ch3 again.
    EXPECT_EQ(interfaces_of(op), (std::vector<std::vector<CDB_ATOM_NODE*>>{{ch3.bond, ch0.bond},
                                                                           {ch0.bond, ch3.bond, ch2.bond, ch1.bond}}));
    // The first init() filled these members, so repeating it on the same object trips the check; a
    // new run needs a new object.
    EXPECT_INTERNAL_ERROR(op.init(),
                          "m_netlist_util == nullptr && m_device_data == nullptr && m_bonded_interfaces.empty()");
}

TEST_F(TX_DESKEW, ACyclicBondingChainEnds) {
    const CHANNEL ch0 = channel("ch0"), ch1 = channel("ch1"), ch2 = channel("ch2");
    bond(ch0, BOND_B, ch1);
    bond(ch1, BOND_B, ch2);
    // ch1's BOND_IN input already has ch0 as its driver, so the link that closes the circle uses
    // the next input. Starting at ch0, the walk collects ch1 and ch2, meets ch1 again and stops;
    // ch0 comes last.
    bond(ch2, BOND_B, ch1, BOND_IN + 1);
    set_up_part();
    HSSI_TX_DESKEW_OP_IMPL op(&b.netlist());
    ASSERT_TRUE(op.init());
    EXPECT_EQ(interfaces_of(op), (std::vector<std::vector<CDB_ATOM_NODE*>>{{ch1.bond, ch2.bond, ch0.bond}}));
}

TEST_F(TX_DESKEW, WithoutThreeBondingPortTypesNoInterfaceIsFound) {
    const CHANNEL ch0 = channel("ch0"), ch1 = channel("ch1");
    bond(ch0, BOND_A, ch1);
    // This drops BOND_B and leaves two types. The link above uses BOND_A, which is still listed,
    // so the result depends on the number of types and not on an absent link. The change has to
    // precede set_up_part(), which registers `desc`.
    desc.m_bonding_oport_types.pop_back();
    set_up_part();
    HSSI_TX_DESKEW_OP_IMPL op(&b.netlist());
    EXPECT_FALSE(op.init());
    EXPECT_TRUE(op.bonded_interfaces().empty());
}

TEST_F(TX_DESKEW, TheRotationParameterSelectsTheClockInput) {
    const CHANNEL ch0 = channel("ch0", 1), ch1 = channel("ch1");
    // The bond lets init() succeed, which loads the device data that rotated_input_term()
    // requires.
    bond(ch0, BOND_A, ch1);
    CDB_ATOM_NODE* unselected = b.atom("unselected", CLK, CLK).enum_param(CLOCK_SELECT, 5);
    CDB_ATOM_NODE* unread = b.atom("unread", CLK, CLK);
    set_up_part();
    HSSI_TX_DESKEW_OP_IMPL op(&b.netlist());
    ASSERT_TRUE(op.init());
    EXPECT_EQ(op.rotated_input_term(ch0.clk, CLOCK_SELECT),
              ch0.clk->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(CLOCK_IN), 1));
    EXPECT_EQ(op.rotated_input_term(ch1.clk, CLOCK_SELECT),
              ch1.clk->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(CLOCK_IN), 0));
    EXPECT_EQ(op.rotated_input_term(unselected, CLOCK_SELECT), nullptr);  // no entry has the value
    EXPECT_EQ(op.rotated_input_term(unread, CLOCK_SELECT), nullptr);      // the parameter is not set
    EXPECT_EQ(op.rotated_input_term(ch0.set, CLOCK_SELECT), nullptr);     // no rotation is described
    EXPECT_INTERNAL_ERROR(op.rotated_input_term(nullptr, CLOCK_SELECT), "m_device_data != nullptr && atom != nullptr");
    EXPECT_INTERNAL_ERROR(HSSI_TX_DESKEW_OP_IMPL::next_bonded_atom(nullptr, DB_OUTPUT_PORT_TYPE{BOND_A}),
                          "atom != nullptr");
}

// `op` is constructed before the constructor body adds atoms and makes the part current, so
// creating it must depend on neither. init() is not called: set_deskew_parameter() is used without
// any interfaces. `plain` is added first because a test fetches it as the first node.
struct PRESERVED : TX_DESKEW {
    PRESERVED() {
        b.atom("plain", SET, SET);
        preserved = b.atom("preserved", SET, SET).enum_param(DESKEW_SETTING, 4).modifiable(false);
        set_up_part();
        msg_set_debug_level(2);
    }
    CDB_ATOM_NODE* preserved = nullptr;
    HSSI_TX_DESKEW_OP_IMPL op{&b.netlist()};
};

int value_of(const CDB_ATOM_NODE* atom) {
    int value = -1;
    cga_current_interface()->get_enum_data(atom, DESKEW_SETTING, &value);
    return value;
}

TEST_F(PRESERVED, AModifiableAtomIsWrittenAndAPreservedOneMustAlreadyHoldTheValue) {
    CDB_ATOM_NODE* plain = b.netlist().nodes().front();
    op.set_deskew_parameter(plain, DESKEW_SETTING, 6);
    EXPECT_EQ(value_of(plain), 6);
    // A null atom is accepted without an error.
    op.set_deskew_parameter(nullptr, DESKEW_SETTING, 6);

    // The preserved atom holds 4, so asking for 4 passes without a message, while 5 fails and
    // leaves 4 in place.
    op.set_deskew_parameter(preserved, DESKEW_SETTING, 4);
    EXPECT_INTERNAL_ERROR(op.set_deskew_parameter(preserved, DESKEW_SETTING, 5), "old_value == value");
    EXPECT_EQ(value_of(preserved), 4);
    EXPECT_TRUE(MSG_SINK::get().debug_lines().empty());
}

TEST_F(PRESERVED, WithTheSwitchOnAPreservedMismatchIsLeftAndAnnouncedOnce) {
    cfg_set_value("hssi_ignore_skew_mismatches_in_preserved_blocks", "on");
    // Both requests differ from the stored 4, yet the log ends with a single block of four lines:
    // the second mismatch adds nothing.
    op.set_deskew_parameter(preserved, DESKEW_SETTING, 5);
    op.set_deskew_parameter(preserved, DESKEW_SETTING, 7);
    EXPECT_EQ(value_of(preserved), 4);
    const std::vector<std::string>& lines = MSG_SINK::get().debug_lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "****** HACK WARNING ******");
    // The expected text includes a source position, so moving that statement in
    // hssi_tx_deskew_op_impl.cpp means updating the number here. find() allows other text around
    // it.
    EXPECT_NE(
        lines[1].find("hssi_tx_deskew_op_impl.cpp(337) contains a hack by tervalin and is tracked by case 238582"),
        std::string::npos)
        << lines[1];
    EXPECT_EQ(lines[2], "\tDescription: Resolve hssi bonding mismatch in preserved netlists.");
    EXPECT_EQ(lines[3], "**** END HACK WARNING ****");
}

}  // namespace
