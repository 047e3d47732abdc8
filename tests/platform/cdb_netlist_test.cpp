/*
 * Builds small netlists and checks what can be read back from them: the order in which nodes are
 * walked, the links between outputs and inputs as they are edited, and the parameters of atoms. An
 * input knows its one source and an output knows its list of loads, so the connection tests look
 * at both sides after an edit. The fan-out test counts the list entries touched instead of
 * measuring time, which makes its limits independent of the machine.
 */
#include "platform/cdb/cdb_atom_blackbox.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/cdb/cdb_atom_term_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns nodes into their hierarchical paths, keeping the order, so one comparison checks both
// which nodes were visited and when.
std::vector<std::string> names(const std::vector<CDB_ATOM_NODE*>& nodes) {
    std::vector<std::string> out;
    for (const CDB_ATOM_NODE* node : nodes) out.push_back(node->get_string_hpath());
    return out;
}

}  // namespace

TEST(CdbAtomNetlist, HierarchyTraversalDescendsIntoBlackboxes) {
    CDB_NETLIST_BUILDER b;
    b.atom("a", 646);
    CDB_NETLIST_BUILDER ip = b.blackbox("ip");
    ip.atom("x", 3537);
    ip.blackbox("inner").atom("y", 3537);
    b.atom("c", 647);

    // The local walk lists the blackbox itself but nothing inside it.
    EXPECT_EQ(names(b.netlist().nodes(CDB_TRAVERSAL_LOCAL)), (std::vector<std::string>{"a", "ip", "c"}));
    // A blackbox comes before its contents, and its contents before its next sibling, so c is last
    // although ip holds three more nodes.
    EXPECT_EQ(names(b.netlist().nodes(CDB_TRAVERSAL_HIERARCHY)),
              (std::vector<std::string>{"a", "ip", "ip|x", "ip|inner", "ip|inner|y", "c"}));
    // Index 4 is ip|inner|y in the list above. The top netlist finds it by id through two levels
    // of blackbox, and its instance name is just the last part of the path.
    const CDB_ATOM_NODE* y = b.netlist().nodes(CDB_TRAVERSAL_HIERARCHY)[4];
    EXPECT_EQ(b.netlist().find_node(y->get_id()), y);
    EXPECT_EQ(y->get_instance_name(), "y");
}

TEST(CdbAtomNetlist, ConnectionsFollowEditsAndDeletions) {
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* src = b.atom("src", 3492).out(16747);
    CDB_ATOM_NODE* other = b.atom("other", 3492);
    CDB_ATOM_NODE* dst = b.atom("dst", 3457).in(17117);
    CDB_ATOM_ITERM* in = b.connect(src, 16747, dst, 17117);
    CDB_ATOM_OTERM* out = src->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(16747));
    ASSERT_EQ(in, dst->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(17117)));
    EXPECT_EQ(in->get_source(), out);
    EXPECT_TRUE(cdb_is_connected(out, CDB_TRAVERSAL_HIERARCHY));

    // Reconnecting moves the terminal; a tie to ground counts unless constants are ignored.
    b.connect(other, 5, dst, 17117);
    EXPECT_FALSE(cdb_is_connected(out, CDB_TRAVERSAL_HIERARCHY));
    cdb_atom_iterm_tie_to_gnd(*in);
    EXPECT_TRUE(in->is_connected(false));
    EXPECT_FALSE(in->is_connected(true));

    // Deleting an atom unhooks the terminals it drove and those that drove it.
    b.connect(src, 16747, dst, 17117);
    // This link runs the other way, so dst is both a load of src and a driver of it when it is
    // deleted, and both sides have to be unhooked.
    CDB_ATOM_ITERM* back = b.connect(dst, 16772, src, 3164);
    EXPECT_TRUE(cdb_atom_netlist_delete_node(b.netlist(), dst));
    EXPECT_FALSE(out->has_fanout());
    EXPECT_EQ(back->get_source(), nullptr);
    // A second deletion finds no such node in the netlist and reports false.
    EXPECT_FALSE(cdb_atom_netlist_delete_node(b.netlist(), dst));
}

// A core atom may drive 10^5 loads: walking its fan-out, moving its loads to another driver and tearing
// the netlist down cost a few steps a load, not the fan-out's length each, and keep the connection order.
TEST(CdbAtomNetlist, LargeFanOutCostsAFewStepsALoad) {
    constexpr int LOADS = 20000;
    // The limit is 4 * 20000 = 80000 entries for each phase. Going through the whole list for each
    // load would touch up to 20000 * 20000 = 400 million.
    constexpr uint64_t PER_LOAD = 4;
    // Declared outside the block because the teardown is measured after the builder has been
    // destroyed.
    uint64_t before = 0;
    {
        CDB_NETLIST_BUILDER b;
        // The loads come first in the netlist, as their names may put them, so they are destroyed first.
        std::vector<CDB_ATOM_NODE*> loads;
        for (int i = 0; i < LOADS; ++i) loads.push_back(b.atom("load" + std::to_string(i), 3457).in(17117));
        CDB_ATOM_NODE* src = b.atom("src", 3492).out(16747);
        CDB_ATOM_NODE* other = b.atom("other", 3492).out(16747);
        std::vector<CDB_ATOM_ITERM*> inputs;
        for (CDB_ATOM_NODE* load : loads) inputs.push_back(b.connect(src, 16747, load, 17117));
        const CDB_ATOM_OTERM* out = src->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(16747));
        CDB_ATOM_OTERM* moved_to = other->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(16747));

        // The counter keeps running, so each phase takes a reading first and checks the
        // difference.
        before = cdb_atom_fanout_entries_touched();
        int walked = 0;
        for (const CDB_ATOM_ITERM* in = out->begin_iterm_fanout(1); in != nullptr; in = in->get_next_fanout(1))
            ++walked;
        EXPECT_EQ(walked, LOADS);
        EXPECT_LE(cdb_atom_fanout_entries_touched() - before, PER_LOAD * LOADS) << "walk";

        // Every other load moves, in connection order; a walk steps over the gaps they leave, and both lists
        // keep the connection order.
        before = cdb_atom_fanout_entries_touched();
        std::vector<CDB_ATOM_ITERM*> kept;
        std::vector<CDB_ATOM_ITERM*> moved;
        for (int i = 0; i < LOADS; ++i) {
            if (i % 2 == 0) {
                cdb_atom_oterm_insert_fanout(*moved_to, inputs[i]);
                moved.push_back(inputs[i]);
            } else {
                kept.push_back(inputs[i]);
            }
        }
        // inputs[2] has moved away, so the load after inputs[1] is now inputs[3]. The last index,
        // 19999, is odd and therefore kept, and ends the list.
        EXPECT_EQ(inputs[1]->get_next_fanout(1), inputs[3]);
        EXPECT_EQ(inputs[LOADS - 1]->get_next_fanout(1), nullptr);
        EXPECT_EQ(out->fanout(), kept);
        EXPECT_EQ(moved_to->fanout(), moved);
        // inputs[0] was the first to move, so the list must now begin at inputs[1].
        EXPECT_EQ(out->begin_iterm_fanout(1), inputs[1]);
        EXPECT_LE(cdb_atom_fanout_entries_touched() - before, PER_LOAD * LOADS) << "move";
        // Read as the last statement of the block, so the difference taken below covers the
        // destruction of the netlist and nothing else.
        before = cdb_atom_fanout_entries_touched();
    }
    EXPECT_LE(cdb_atom_fanout_entries_touched() - before, PER_LOAD * LOADS) << "teardown";
}

TEST(CgaInterface, ReadsAndWritesParametersOfModifiableAtoms) {
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* open = b.atom("open", 3537).string_param(CGA_STRING_TE_TEST_ATOM_IP_TYPE, "IO_PAD");
    CDB_ATOM_NODE* kept = b.atom("kept", 3537).enum_param(4378, 2).modifiable(false);
    CGA_INTERFACE* cga = cga_current_interface();

    std::string text;
    EXPECT_TRUE(cga->get_string_data(open, CGA_STRING_TE_TEST_ATOM_IP_TYPE, &text));
    EXPECT_EQ(text, "IO_PAD");
    int value = 0;
    // The atom has no such parameter yet, so the read fails. The write that follows adds it, and
    // the same read then succeeds.
    EXPECT_FALSE(cga->get_enum_data(open, 4378, &value));
    EXPECT_TRUE(cga->set_enum_data(open, 4378, 3));
    EXPECT_TRUE(cga->get_enum_data(open, 4378, &value));
    EXPECT_EQ(value, 3);

    // The refused write must leave the old value, so the read below still gives 2 and not 5.
    // Reading is allowed on an atom that can't be modified.
    EXPECT_FALSE(cga->set_enum_data(kept, 4378, 5));
    EXPECT_TRUE(cga->get_enum_data(kept, 4378, &value));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(cga->get_string_data(nullptr, CGA_STRING_TE_TEST_ATOM_IP_TYPE, &text));
}
