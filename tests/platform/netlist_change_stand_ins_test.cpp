// Stand-ins the netlist operations edit and read through: bit-vector parameters, moving atoms between
// netlists, blackbox ports and the terminals across them, the resolution solve, the message collector,
// location constraints, interface descriptions and fitter-made instance names.
#include "platform/branel/branel_solver.h"
#include "platform/branel/branel_solver_testing.h"
#include "platform/cdb/cdb_atom_blackbox.h"
#include "platform/cdb/cdb_atom_blackbox_testing.h"
#include "platform/cdb/cdb_hier.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_msgr.h"
#include "platform/cut/cut_msgr_testing.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_if_json.h"
#include "platform/hdb/hdb_if_json_testing.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/pflow/pflow_location_constraints.h"
#include "platform/pflow/pflow_location_constraints_testing.h"
#include "platform/vtl/vtl_bit_vector.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"

#include <gtest/gtest.h>

namespace {

TEST(VtlBitVector, TextGivesTheSizeAndItsLastCharacterIsBitZero) {
    // Counted from the right, the single 1 is bit 2, which gives the value 4; the leading zeros
    // still count towards the size of 5.
    const VTL_BIT_VECTOR v = VTL_BIT_VECTOR::from_text("00100");
    EXPECT_EQ(v.size(), 5u);
    EXPECT_TRUE(v.get(2));
    EXPECT_FALSE(v.get(0));
    EXPECT_EQ(v.to_u64(), 4u);
    EXPECT_EQ(v.to_text(), "00100");
    // The value 8 sets bit 3, and the text is padded with zeros to the full width of 32: 28 zeros
    // and then 1000.
    EXPECT_EQ(VTL_BIT_VECTOR::from_value(8, 32).to_text(), std::string(28, '0') + "1000");
    VTL_BIT_VECTOR kept = v;
    // The text is refused at its third character, and the vector keeps its old size and bits
    // although the first two were valid.
    EXPECT_FALSE(kept.assign_from_text("01x"));
    EXPECT_EQ(kept, v);

    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* atom = b.atom("rx", 3472);
    EXPECT_TRUE(cga_current_interface()->set_bit_vector(atom, 4609, v));
    VTL_BIT_VECTOR read;
    EXPECT_TRUE(cga_current_interface()->get_bit_vector(atom, 4609, &read));
    EXPECT_EQ(read, v);
    // Parameters are kept by number for each atom; reading one that was never set reports failure.
    EXPECT_FALSE(cga_current_interface()->get_bit_vector(atom, 4608, &read));
}

TEST(CdbAtomNetlist, AnAtomMovesWithItsConnectionsToTheEndOfAnotherNetlist) {
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* a = b.atom("a", 646).out(114);
    CDB_ATOM_NODE* moved = b.atom("moved", 3472).in(12);
    CDB_ATOM_NODE* c = b.atom("c", 3810);
    CDB_NETLIST_BUILDER::connect(a, 114, moved, 12);
    // The moved atom goes back to the builder's netlist before this one is destroyed at the end of
    // the test.
    CDB_ATOM_NETLIST temporary;
    ASSERT_TRUE(temporary.move_node(moved, false));
    EXPECT_EQ(moved->get_parent_netlist(), &temporary);
    EXPECT_EQ(b.netlist().nodes(), (std::vector<CDB_ATOM_NODE*>{a, c}));
    EXPECT_FALSE(temporary.move_node(moved, false));  // already there
    ASSERT_TRUE(b.netlist().move_node(moved, false));
    // The atom returns to the end of the list and not to its old place between a and c, so a move
    // there and back changes the order.
    EXPECT_EQ(b.netlist().nodes(), (std::vector<CDB_ATOM_NODE*>{a, c, moved}));
    // The connection from a survives both moves, including the time when its two ends were in
    // different netlists.
    EXPECT_EQ(moved->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(12))->get_source()->get_atom(), a);
    moved->set_location(static_cast<DEV_ELEMENT_ENUM>(3472), 70);
    EXPECT_EQ(moved->get_location_index(), 70);
    EXPECT_EQ(static_cast<int>(moved->get_location_element()), 3472);
}

TEST(CdbAtomBlackbox, PortsCrossTheBoundaryInBothDirections) {
    CDB_NETLIST_BUILDER b;
    // The builder returns the inside of the box, so the box itself is reached through that
    // netlist's parent.
    CDB_ATOM_BLACKBOX* box = b.blackbox("ip").netlist().get_parent_blackbox();
    const CDB_ATOM_BLACKBOX_PORT& in0 = cdb_atom_blackbox_add_port(*box, "clk_a", true);
    const CDB_ATOM_BLACKBOX_PORT& out0 = cdb_atom_blackbox_add_port(*box, "clk_out", false);
    const CDB_ATOM_BLACKBOX_PORT& in1 = cdb_atom_blackbox_add_port(*box, "clk_b", true);
    EXPECT_EQ(box->get_port_by_name("clk_a"), &in0);  // still valid after later ports
    EXPECT_EQ(box->get_port_by_name("nope"), nullptr);
    // Indices count separately for inputs and outputs: clk_b is the third port added but the
    // second input, so it has index 1, and clk_out is output 0.
    EXPECT_EQ(in1.get_outer_iterm()->get_literal_index(), 1);
    EXPECT_EQ(out0.get_outer_oterm()->get_literal_index(), 0);
    EXPECT_TRUE(in1.get_port_atom()->is_port_atom());
    EXPECT_EQ(in1.get_port_atom()->get_parent_netlist(), box->get_child_netlist());

    // Inside the box an input port appears as an output of its port atom, since it drives the
    // logic there. From that terminal the way back leads to the input on the outside.
    CDB_ATOM_OTERM* inside = cdb_hier_get_equivalent_oterm(&in1);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->get_atom(), in1.get_port_atom());
    EXPECT_EQ(cdb_hier_get_equivalent_iterm(inside), in1.get_outer_iterm());
    // For an output port the driving terminal is the outer one, so asking with the port or with
    // the input of its port atom gives the same result.
    EXPECT_EQ(cdb_hier_get_equivalent_oterm(&out0), out0.get_outer_oterm());
    const CDB_ATOM_ITERM* out_inside = out0.get_port_atom()->iterms().front();
    EXPECT_EQ(cdb_hier_get_equivalent_oterm(out_inside), out0.get_outer_oterm());
    // Terminals of ordinary atoms have nothing across.
    CDB_ATOM_NODE* plain = b.atom("plain", 3810).in(3).out(3);
    EXPECT_EQ(cdb_hier_get_equivalent_oterm(plain->iterms().front()), nullptr);
    EXPECT_EQ(cdb_hier_get_equivalent_iterm(plain->oterms().front()), nullptr);
}

TEST(BranelSolver, AsksTheInstructorAndSettlesWhatItIsHandedAndRecordsTheSolve) {
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* rx = b.atom("rx", 3457);
    // This atom has the same type as rx but may not be changed, so the solver must leave its
    // parameter unset while it settles that of rx.
    CDB_ATOM_NODE* preserved = b.atom("rx_kept", 3457).modifiable(false);
    b.atom("logic", 3810);
    ASSERT_TRUE(BRANEL::solve_logical_netlist(&b.netlist(), nullptr, BRANEL::get_standard_instructor(2), true));
    VTL_BIT_VECTOR rate;
    ASSERT_TRUE(cga_current_interface()->get_bit_vector(rx, 4496, &rate));
    EXPECT_EQ(rate.to_u64(), BRANEL::STAND_IN_DATA_RATE_BPS);
    EXPECT_FALSE(cga_current_interface()->get_bit_vector(preserved, 4496, &rate));

    // An instructor that hands nothing over settles nothing.
    CDB_NETLIST_BUILDER other;
    CDB_ATOM_NODE* untouched = other.atom("rx", 3472);
    // The returned command is default-constructed, so the solver gets no value for the parameter
    // it asks about.
    BRANEL::solve_logical_netlist(
        &other.netlist(), nullptr, [](const BRANEL::ATOM_PARAM_VIEW&) { return BRANEL::ATOM_PARAM_PROCESS_CMD{}; },
        false);
    EXPECT_FALSE(cga_current_interface()->get_bit_vector(untouched, 4608, &rate));

    const std::vector<BRANEL::SOLVE_RECORD>& log = BRANEL::solve_log();
    ASSERT_EQ(log.size(), 2u);
    // Every atom of the netlist is recorded by name, also the logic atom, which brings no
    // questions.
    EXPECT_EQ(log[0].atoms, (std::vector<std::string>{"rx", "rx_kept", "logic"}));
    // Two buffers with three parameters each make 6, so the preserved atom is asked about even
    // though nothing is written to it.
    EXPECT_EQ(log[0].questions.size(), 6u);  // three parameters of each mk2 RX buffer
    EXPECT_EQ(log[0].questions[0].param, "refclk_en");
    EXPECT_TRUE(log[0].flag);
    EXPECT_FALSE(log[1].flag);
    EXPECT_EQ(log[1].questions.size(), 1u);
}

TEST(CutMsgr, PostsWhatItCollectedInOrderOnce) {
    MSG_SINK::get().clear();
    // The count runs on across tests, so it is read first and only the rise is checked.
    const long posted = cut_msgr_posted_count();
    {
        CUT_MSGR collector(0);
        for (unsigned id : {11u, 12u}) {
            auto* msg = new MSG_E();
            msg->set_id(id);
            collector.add_msg(msg);
        }
        collector.add_msg(nullptr);
        // The null message is ignored, so the size is 2 and not 3.
        EXPECT_EQ(cut_msgr_size(collector), 2u);
        collector.post_msgs();
        // Posting empties the collector, so another post could not send the same messages again.
        EXPECT_EQ(cut_msgr_size(collector), 0u);
        auto* unposted = new MSG_W();
        unposted->set_id(13);
        collector.add_msg(unposted);  // deleted with the collector, never posted
    }
    ASSERT_EQ(MSG_SINK::get().messages().size(), 2u);
    EXPECT_EQ(MSG_SINK::get().messages()[0].id, 11u);
    EXPECT_EQ(MSG_SINK::get().messages()[1].id, 12u);
    // Two messages were posted in one call and the count rises by one, so it counts postings and
    // not messages.
    EXPECT_EQ(cut_msgr_posted_count(), posted + 1);
}

TEST(FlowServices, LocationConstraintsInterfaceDescriptionsAndFitterInstances) {
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* pad = b.atom("pad", 649);
    PFLOW_LOCATION_CONSTRAINTS constraints;
    EXPECT_EQ(constraints.get_region_constraint(pad), nullptr);
    pflow_location_constraints_set_region_constraint(constraints, pad, PFLOW_REGION_CONSTRAINT::region());
    // The second call for the same pad replaces the first constraint, so what is read back is the
    // location 42 and not the region.
    pflow_location_constraints_set_region_constraint(constraints, pad, PFLOW_REGION_CONSTRAINT::location(42));
    ASSERT_NE(constraints.get_region_constraint(pad), nullptr);
    EXPECT_TRUE(constraints.get_region_constraint(pad)->is_location());
    EXPECT_EQ(constraints.get_region_constraint(pad)->location_gid(), 42u);

    HDB_INSTANCE_NAME* ip = hdb_instance_name_add_path("ip");
    // Without a description for the instance, init reports failure. The description is set
    // afterwards and read by a new object.
    EXPECT_FALSE(HDB_IF_JSON(ip).init());
    hdb_if_json_set_description(ip, {{{"clk_user", "tessik_clk_user", "input"}}});
    HDB_IF_JSON description(ip);
    ASSERT_TRUE(description.init());
    EXPECT_EQ(description.get_num_interfaces(), 1);
    EXPECT_EQ(description.get_ports_at_interface(0).front().role, "tessik_clk_user");
    // Interface 1 is past the only one there is, and the answer is an empty list and not an error.
    EXPECT_TRUE(description.get_ports_at_interface(1).empty());

    const auto role = static_cast<ACF_VARIABLE_TYPE_ENUM>(649);
    acf_manager_add_instance_assignment(ACF_MANAGER::get(), ip, role, hdb_option_make_string("tessik_clk_user"),
                                        "***reserved_b10_xcvr***");
    // The look-up needs the same instance and the same variable as the call that added the
    // assignment; the section id is not part of the key but comes back with the value.
    const HDB_ASSIGNMENT* assignment = ACF_MANAGER::get().find_instance_assignment(ip, role);
    ASSERT_NE(assignment, nullptr);
    EXPECT_EQ(assignment->get_value_str(), "tessik_clk_user");
    EXPECT_EQ(assignment->get_section_id(), "***reserved_b10_xcvr***");

    HDB_INSTANCE_NAME* made = HDB_INSTANCE_NAME::root()->create_child("DUMMY", 0x4000, true, {"ip.v"});
    // A child made directly below the root is found by its bare name, and the look-up gives the
    // same object that was created.
    EXPECT_EQ(HDB_INSTANCE_NAME::find_path("DUMMY"), made);
    EXPECT_EQ(made->get_flags(), 0x4000u);
    EXPECT_EQ(made->get_source_components(), std::vector<std::string>{"ip.v"});
}

}  // namespace
