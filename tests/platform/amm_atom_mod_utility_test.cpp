// The stand-in atom-modification utility: atoms created beside a reference atom or by instance name,
// connections made and undone through connection records and tie-offs, fan-outs moved whole or not at
// all, refusals on preserved atoms and netlists, and the record of what changed.
#include "platform/amm/amm_atom_mod_utility.h"

#include "platform/amm/amm_atom_mod_utility_testing.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/cdb/cdb_atom_node_testing.h"
#include "platform/dev/dsym.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"

#include <gtest/gtest.h>

namespace {

// The fixture declares its ports by the raw numbers 114 and 12, and the tests look terminals up
// through these constants, so both must change together.
constexpr auto OUT = static_cast<DB_OUTPUT_PORT_TYPE>(114);
constexpr auto IN = static_cast<DB_INPUT_PORT_TYPE>(12);

// Each test gets its own netlist, utility and three unconnected atoms, so the exact change counts
// and refusal lists below hold whatever order the tests run in.
struct AMM : ::testing::Test {
    // Members are initialised in declaration order: the utility takes the address of this
    // builder's netlist and the atoms are created through it, so the builder has to stay first.
    CDB_NETLIST_BUILDER b;
    AMM_ATOM_MOD_UTILITY utility{&b.netlist()};
    CDB_ATOM_NODE* src = b.atom("src", 646).out(114);
    CDB_ATOM_NODE* other = b.atom("other", 646).out(114);
    CDB_ATOM_NODE* dst = b.atom("dst", 3810).in(12);

    // Looks the terminal up afresh on each call, so an expectation after an edit reads the present
    // state of the atom. It needs dst to be still in the netlist.
    CDB_ATOM_ITERM* dst_in() const { return dst->get_input_term_by_type(IN); }
};

TEST_F(AMM, CreatedAtomsAreNamedAfterTheirReferenceAndHaveTheirBasicTypesElement) {
    // The port type can be given as a symbol, as here, or as a number, as in
    // create_atom_by_port_type below. The symbol is taken from a port that already exists, so the
    // new atom gets the same output type as src.
    const VSYM_SCOPED_SYMBOL out_symbol = src->get_output_term_by_type(OUT)->get_port_symbol();
    CDB_ATOM_NODE* rx = utility.create_atom(static_cast<CDB_ATOM_BASIC_TYPE>(121), out_symbol, src, "_PMA_RX_BUF");
    ASSERT_NE(rx, nullptr);
    EXPECT_EQ(rx->get_instance_name(), "src_PMA_RX_BUF");
    EXPECT_EQ(static_cast<int>(rx->get_element_enum()), 3457);
    EXPECT_EQ(static_cast<int>(rx->get_basic_atom_type()), 121);
    EXPECT_NE(rx->get_output_term_by_type(OUT, 0), nullptr);
    // The new name is also entered among the instance names, so it can be found by its path and
    // not just through the atom.
    EXPECT_NE(HDB_INSTANCE_NAME::find_path("src_PMA_RX_BUF"), nullptr);
    // The name is taken: the next one gets a number.
    CDB_ATOM_NODE* again =
        utility.create_atom_by_port_type(static_cast<CDB_ATOM_BASIC_TYPE>(999), OUT, src, "_PMA_RX_BUF");
    EXPECT_EQ(again->get_instance_name(), "src_PMA_RX_BUF_1");
    // Basic type 999 still yields an atom, but on the generic element, whereas type 121 above got
    // its own element, 3457.
    EXPECT_EQ(again->get_element_enum(), dsym_get_generic_dev_element_enum());

    HDB_INSTANCE_NAME* name = hdb_instance_name_add_path("DUMMY_MUX");
    CDB_ATOM_NODE* named = utility.create_named_atom(static_cast<CDB_ATOM_BASIC_TYPE>(164), out_symbol, name);
    EXPECT_EQ(named->get_parent_netlist(), &b.netlist());
    // An empty port symbol makes the creation fail with null. It must not leave a change behind,
    // which the count below checks.
    EXPECT_EQ(utility.create_atom(static_cast<CDB_ATOM_BASIC_TYPE>(121), VSYM_SCOPED_SYMBOL(), src, "_X"), nullptr);

    // The three entries are rx, again and named, in the order they were created. The last has an
    // empty reference because it was made from an instance name, with no reference atom.
    ASSERT_EQ(amm_atom_mod_utility_changes(utility).size(), 3u);
    EXPECT_EQ(amm_atom_mod_utility_changes(utility)[0].kind, AMM_CHANGE_KIND::INSERTED);
    EXPECT_EQ(amm_atom_mod_utility_changes(utility)[0].reference, "src");
    EXPECT_EQ(amm_atom_mod_utility_changes(utility)[2].reference, "");
}

TEST_F(AMM, ConnectionRecordsConnectTieOffAndComeBackFromADisconnect) {
    // This record names both ends by atom and port type and leaves m_src_oterm unset; the utility
    // finds the output terminal itself.
    AMM_CONNECTION connection;
    connection.m_src_atom = src;
    connection.m_src_port_type = OUT;
    connection.m_dst_atom = dst;
    connection.m_dst_port_type = IN;
    ASSERT_TRUE(utility.connect(connection));
    EXPECT_EQ(dst_in()->get_source(), src->get_output_term_by_type(OUT));

    AMM_CONNECTION removed;
    // The record is filled while the input is being disconnected, since the input no longer knows
    // its source afterwards. Unlike the one written by hand above, it also carries the source
    // terminal.
    ASSERT_TRUE(utility.disconnect(dst_in(), &removed));
    EXPECT_EQ(dst_in()->get_source(), nullptr);
    EXPECT_EQ(removed.m_src_atom, src);
    EXPECT_EQ(removed.m_src_oterm, src->get_output_term_by_type(OUT));
    EXPECT_EQ(removed.m_dst_atom, dst);
    EXPECT_EQ(removed.m_dst_port_type, IN);
    // The record the utility filled puts the connection back.
    ASSERT_TRUE(utility.connect(removed));
    EXPECT_EQ(dst_in()->get_source(), src->get_output_term_by_type(OUT));

    AMM_CONNECTION tie;
    tie.m_dst_atom = dst;
    tie.m_dst_port_type = IN;
    // A tie-off names no source atom: the destination and one flag are enough.
    tie.m_tie_to_gnd = 1;
    ASSERT_TRUE(utility.connect(tie));
    EXPECT_TRUE(dst_in()->is_gnd());
    // The ground flag is cleared so that just one tie is asked for. The input is still tied to
    // ground at this point, so the second connect replaces a tie directly, and the last change
    // shows GND before and VCC after.
    tie.m_tie_to_gnd = 0;
    tie.m_tie_to_vcc = 1;
    ASSERT_TRUE(utility.connect(tie));
    EXPECT_TRUE(dst_in()->is_vcc());
    const AMM_CHANGE& last = amm_atom_mod_utility_changes(utility).back();
    EXPECT_EQ(last.before.kind, AMM_DRIVER::GND);
    EXPECT_EQ(last.after.kind, AMM_DRIVER::VCC);
}

TEST_F(AMM, PreservedAtomsAndNetlistsRefuseEveryChange) {
    // The connection is made by the builder and not by the utility, so the change list stays empty
    // while there is a live connection that the refused edits must leave alone.
    CDB_NETLIST_BUILDER::connect(src, 114, dst, 12);
    cdb_atom_node_set_modifiable(*dst, false);
    EXPECT_FALSE(utility.disconnect(dst_in()));
    EXPECT_FALSE(utility.connect_iterm(dst_in(), other->get_output_term_by_type(OUT), 0));
    EXPECT_FALSE(utility.delete_atom(dst));
    EXPECT_FALSE(utility.create_output_term(dst, "_X", OUT, 0));
    // With the atom modifiable again, the two refusals that follow can come only from the netlist.
    cdb_atom_node_set_modifiable(*dst, true);
    cdb_atom_netlist_set_modifiable(b.netlist(), false);
    // The copy is refused in the words of a connect, as the fifth text below shows.
    EXPECT_FALSE(utility.copy_connection(dst, IN, 1, dst, IN, 0));
    EXPECT_EQ(utility.create_atom_by_port_type(static_cast<CDB_ATOM_BASIC_TYPE>(121), OUT, src, "_X"), nullptr);
    EXPECT_EQ(dst_in()->get_source()->get_atom(), src);
    EXPECT_TRUE(amm_atom_mod_utility_changes(utility).empty());
    // Each refusal is recorded with its reason, for the fitter to name when a phase fails unexplained.
    EXPECT_EQ(amm_atom_mod_utility_refusals(utility),
              (std::vector<std::string>{"disconnect an input of atom dst: the atom is not modifiable",
                                        "connect an input of atom dst: the atom is not modifiable",
                                        "delete atom dst: the atom is not modifiable",
                                        "add an output to atom dst: the atom is not modifiable",
                                        "connect an input of atom dst: its netlist is not modifiable",
                                        "create atom src_X: its netlist is not modifiable"}));
}

TEST_F(AMM, FanoutsMoveWholeOrNotAtAllAndADeletedSourceNamesItsReplacement) {
    CDB_ATOM_NODE* kept = b.atom("kept", 3810).in(12);
    CDB_NETLIST_BUILDER::connect(src, 114, dst, 12);
    CDB_NETLIST_BUILDER::connect(src, 114, kept, 12);
    CDB_ATOM_OTERM* from = src->get_output_term_by_type(OUT);
    CDB_ATOM_OTERM* to = other->get_output_term_by_type(OUT);
    // One preserved load out of two is enough to refuse the whole move: dst could be edited, yet
    // it stays on src as well, so the fan-out still counts 2.
    cdb_atom_node_set_modifiable(*kept, false);
    EXPECT_FALSE(utility.move_output_fanouts(from, to, 0));
    EXPECT_EQ(from->fanout().size(), 2u);
    cdb_atom_node_set_modifiable(*kept, true);
    ASSERT_TRUE(utility.move_output_fanouts(from, to, 0));
    EXPECT_TRUE(from->fanout().empty());
    EXPECT_EQ(to->fanout().size(), 2u);
    ASSERT_TRUE(utility.delete_atom(src));
    // Two moved loads and one deletion make three changes; the refused move added none.
    ASSERT_EQ(amm_atom_mod_utility_changes(utility).size(), 3u);
    EXPECT_EQ(amm_atom_mod_utility_changes(utility)[0].before.atom, "src");
    EXPECT_EQ(amm_atom_mod_utility_changes(utility)[0].after.atom, "other");
    EXPECT_EQ(amm_atom_mod_utility_changes(utility)[2].kind, AMM_CHANGE_KIND::DELETED);
    // src had no loads left when it was deleted, and they had gone to other, so other is named as
    // its replacement.
    EXPECT_EQ(amm_atom_mod_utility_changes(utility)[2].replaced_by, "other");
    // Loads that come back undo the replacement.
    CDB_ATOM_NODE* third = b.atom("third", 646).out(114);
    // Both loads go to third, which would make it the replacement of other. Moving the input of
    // dst back cancels that, so other is deleted with no replacement named.
    ASSERT_TRUE(utility.move_output_fanouts(to, third->get_output_term_by_type(OUT), 0));
    ASSERT_TRUE(utility.move_fanouts({dst_in()}, to, 0));
    ASSERT_TRUE(utility.delete_atom(other));
    EXPECT_EQ(amm_atom_mod_utility_changes(utility).back().replaced_by, "");
}

}  // namespace
