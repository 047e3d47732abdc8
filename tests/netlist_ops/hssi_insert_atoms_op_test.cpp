// The atom insertion on a generated ZC part: the clock-source step (the CLKUSR pin in place of an IP's
// TRS oscillator, at top level and through a blackbox port), the collector posted whatever the result,
// the solve of inserted buffers on temporary netlists, and the netlist look-ups the steps share.
#include "netlist_ops/hssi_insert_atoms_op.h"

#include "device_model/hssi_device_data_access.h"
#include "device_model/hssi_device_info.h"
#include "platform/amm/amm_atom_mod_utility_testing.h"
#include "platform/branel/branel_solver.h"
#include "platform/branel/branel_solver_testing.h"
#include "platform/cdb/cdb_atom_blackbox.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/cdb/cdb_atom_node_testing.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform/constra/constra_cat_table.h"
#include "platform/constra/constra_cat_table_testing.h"
#include "platform/cut/cut_msgr.h"
#include "platform/cut/cut_msgr_testing.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_die_info_testing.h"
#include "platform/dev/dev_power_supply_info.h"
#include "platform/dev/dsym.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_if_json.h"
#include "platform/hdb/hdb_if_json_testing.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_namespace.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "tests/support/clkusr_design.h"
#include "tests/support/hssi_device_info_test_access.h"
#include "tests/support/internal_error.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Exposes the list the RX-pin and reserved-TX-pin steps fill.
class TEST_INSERT_ATOMS_OP : public HSSI_INSERT_ATOMS_OP {
public:
    using HSSI_INSERT_ATOMS_OP::HSSI_INSERT_ATOMS_OP;
    // Writes straight to the list, so a solve test can choose its atoms without running the steps
    // that insert them. The netlist is not touched; the atom has to be in it already.
    void add_inserted(uint16_t element, CDB_ATOM_NODE* atom) {
        m_inserted_atoms.push_back({static_cast<DEV_ELEMENT_ENUM>(element), atom});
    }
    // Tells the two outcomes of a solve apart: 0 when the listed buffers were handled, the old
    // count when they were left alone.
    size_t inserted_count() const { return m_inserted_atoms.size(); }
};

struct INSERT_ATOMS : ::testing::Test {
    XCVR_PART_FIXTURE fx{SYNTH_XCVR_FAMILY::ZC};
    // Built from the part inside fx, so fx has to stay declared above it.
    HSSI_DEVICE_INFO device_info{&fx.part->device.device(), hssi_get_device_data(), 1, true};
    std::unique_ptr<CLKUSR_DESIGN> design;

    // Call this before op(), which takes the address of the design's atom_mod. A second call would
    // replace the design and leave earlier operations with a pointer to the old one.
    CLKUSR_DESIGN& build(bool in_blackbox = false) {
        design = std::make_unique<CLKUSR_DESIGN>(*fx.part, fx.builder, in_blackbox);
        return *design;
    }
    // Returns a new operation with an empty list of inserted atoms. Without a design it gets a
    // null change utility, which suits the tests that rewire nothing.
    TEST_INSERT_ATOMS_OP op() {
        return TEST_INSERT_ATOMS_OP(hssi_get_device_data(), &device_info, &fx.builder.netlist(),
                                    design != nullptr ? &design->atom_mod : nullptr);
    }
    bool present(const CDB_ATOM_NODE* atom) const {
        // The hierarchy traversal also reaches atoms inside blackboxes, where the oscillator sits
        // in some tests. Only pointers are compared, so the question may be asked about a deleted
        // atom.
        const std::vector<CDB_ATOM_NODE*> atoms = fx.builder.netlist().nodes(CDB_TRAVERSAL_HIERARCHY);
        return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
    }
};

// Gives null both when the load has no such input term and when the term is unconnected, so a
// comparison with an expected driver fails in either case instead of crashing.
const CDB_ATOM_NODE* driver_of(const CDB_ATOM_NODE* load) {
    const CDB_ATOM_ITERM* iterm = load->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(CLKUSR_DESIGN::LOAD_IN));
    return iterm != nullptr && iterm->get_source() != nullptr ? iterm->get_source()->get_atom() : nullptr;
}

// --- the clock-source step ---------------------------------------------------------------------------

TEST_F(INSERT_ATOMS, TheClkusrPinTakesOverTheOscillatorLoadsInTheSameNetlist) {
    CLKUSR_DESIGN& d = build();
    const long posted = cut_msgr_posted_count();
    EXPECT_TRUE(op().work());
    for (const CDB_ATOM_NODE* load : d.loads) EXPECT_EQ(driver_of(load), d.ibuf);
    // Three inputs: the two loads just moved and one more that the buffer drives besides them.
    EXPECT_EQ(
        d.ibuf->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(CLKUSR_DESIGN::IBUF_OUT))->fanout().size(),
        3u);
    EXPECT_FALSE(present(d.oscillator));
    EXPECT_EQ(cut_msgr_posted_count(), posted + 1);
    // What the fitter reports: two loads rewired, then the oscillator deleted in favour of the pin.
    ASSERT_EQ(amm_atom_mod_utility_changes(d.atom_mod).size(), 3u);
    // The loads are moved first and the oscillator is deleted last, so it no longer drives them
    // when it goes.
    EXPECT_EQ(amm_atom_mod_utility_changes(d.atom_mod)[0].atom, "trs_ctrl");
    EXPECT_EQ(amm_atom_mod_utility_changes(d.atom_mod)[1].atom, "trs_status");
    EXPECT_EQ(amm_atom_mod_utility_changes(d.atom_mod)[2].kind, AMM_CHANGE_KIND::DELETED);
    EXPECT_EQ(amm_atom_mod_utility_changes(d.atom_mod)[2].replaced_by, "clkusr_ibuf");
}

TEST_F(INSERT_ATOMS, ARefusedMoveFailsTheStepLeavesTheLoadsAndStillPostsTheCollector) {
    CLKUSR_DESIGN& d = build();
    // Only the second load refuses the change. The first could be moved by itself, so finding both
    // still on the oscillator below shows that the step is all or nothing.
    cdb_atom_node_set_modifiable(*d.loads[1], false);
    const long posted = cut_msgr_posted_count();
    EXPECT_FALSE(op().work());
    // The collector is posted on failure too, once per run, just as in the successful case.
    EXPECT_EQ(cut_msgr_posted_count(), posted + 1);
    for (const CDB_ATOM_NODE* load : d.loads) EXPECT_EQ(driver_of(load), d.oscillator);
    EXPECT_TRUE(present(d.oscillator));
    // The refused attempt leaves no trace in the change list, so nothing is reported as rewired or
    // deleted.
    EXPECT_TRUE(amm_atom_mod_utility_changes(d.atom_mod).empty());
}

TEST_F(INSERT_ATOMS, InABlackboxTheClkusrPinEntersThroughThePortOfTheClkusrRole) {
    CLKUSR_DESIGN& d = build(true);
    TEST_INSERT_ATOMS_OP insert_atoms = op();
    CDB_ATOM_NODE* ibuf = nullptr;
    CDB_ATOM_NODE* oscillator = nullptr;
    // Both arguments are outputs. They start as null, so the assertions below show that the search
    // itself found the two atoms, one outside the blackbox and one inside.
    insert_atoms.find_clkusr_ibuf_and_trs_oscillator(ibuf, oscillator);
    ASSERT_EQ(ibuf, d.ibuf);
    ASSERT_EQ(oscillator, d.oscillator);

    EXPECT_TRUE(insert_atoms.replace_trs_oscillator_with_clkusr(oscillator, ibuf));
    // The connection has two halves. Inside the blackbox the loads hang on the port atom; outside,
    // the buffer drives the outer input of the same port. Both have to be made for the clock to
    // reach the loads.
    for (const CDB_ATOM_NODE* load : d.loads) EXPECT_EQ(driver_of(load), d.clk_user_port);
    const CDB_ATOM_BLACKBOX_PORT* clk_user = d.ip->get_port_by_name("clk_user");
    ASSERT_NE(clk_user->get_outer_iterm()->get_source(), nullptr);
    EXPECT_EQ(clk_user->get_outer_iterm()->get_source()->get_atom(), d.ibuf);
    // The other clock port stays unconnected, which shows that the port is picked by its role and
    // not just because it is a port of the blackbox.
    EXPECT_EQ(d.ip->get_port_by_name("ref_clk")->get_outer_iterm()->get_source(), nullptr);
    EXPECT_FALSE(present(d.oscillator));
}

TEST_F(INSERT_ATOMS, ARefusedBlackboxConnectionPutsEveryLoadBackOnTheOscillator) {
    CLKUSR_DESIGN& d = build(true);
    // Locking the blackbox itself refuses the outer connection, while the loads inside can still
    // be changed. This exercises the way back after a partial change.
    cdb_atom_node_set_modifiable(*d.ip, false);
    EXPECT_FALSE(op().replace_trs_oscillator_with_clkusr(d.oscillator, d.ibuf));
    const CDB_ATOM_OTERM* clock =
        d.oscillator->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(CLKUSR_DESIGN::OSCILLATOR_CLOCK));
    // Has to be an assertion, because the loop below indexes the fanout by load number.
    ASSERT_EQ(clock->fanout().size(), 2u);
    // Compares position by position: the loads must return in their old fanout order, not merely
    // to the old driver.
    for (size_t i = 0; i < d.loads.size(); ++i) EXPECT_EQ(clock->fanout()[i]->get_atom(), d.loads[i]);
    // Neither half of the new connection may remain: the port drives nothing inside, and the check
    // after this one finds no source outside.
    EXPECT_TRUE(d.clk_user_port->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(3))->fanout().empty());
    EXPECT_EQ(d.ip->get_port_by_name("clk_user")->get_outer_iterm()->get_source(), nullptr);
    EXPECT_TRUE(present(d.oscillator));
}

TEST_F(INSERT_ATOMS, WithoutInterfaceDescriptionsTheReservedRoleAssignmentMarksTheClkusrPort) {
    // With this setting off, the port role comes from the assignment database instead of the
    // interface descriptions.
    cfg_set_value("hdb_enable_interfaces_assignment", "off");
    CLKUSR_DESIGN& d = build(true);
    const auto role = static_cast<ACF_VARIABLE_TYPE_ENUM>(649);
    // Assignments are attached to instance names, so each port atom is looked up by its
    // hierarchical path.
    const auto instance = [](const CDB_ATOM_NODE* atom) {
        return HDB_INSTANCE_NAME::find_path(atom->get_string_hpath());
    };
    // The first port has the role without the reserved mark; the second has both.
    acf_manager_add_instance_assignment(ACF_MANAGER::get(), instance(d.ref_clk_port), role,
                                        hdb_option_make_string("tessik_clk_user"), "user");
    acf_manager_add_instance_assignment(ACF_MANAGER::get(), instance(d.clk_user_port), role,
                                        hdb_option_make_string("tessik_clk_user"), "-entity ***reserved_b10_xcvr***");
    EXPECT_TRUE(op().replace_trs_oscillator_with_clkusr(d.oscillator, d.ibuf));
    // Both ports carry the same role value, so a match on the value alone would have stopped at
    // the first one, ref_clk_port. The loads on clk_user_port show that the reserved mark is
    // required as well.
    for (const CDB_ATOM_NODE* load : d.loads) EXPECT_EQ(driver_of(load), d.clk_user_port);
}

TEST_F(INSERT_ATOMS, BrokenClockSourceAssumptionsAreInternalErrors) {
    CLKUSR_DESIGN& d = build(true);
    // This buffer sits in the blackbox's own netlist, which breaks the rule that the CLKUSR buffer
    // is at top level.
    CDB_ATOM_NODE* inner_ibuf = CDB_NETLIST_BUILDER(*d.ip->get_child_netlist()).atom("inner_ibuf", 646).out(114);
    EXPECT_INTERNAL_ERROR(op().replace_trs_oscillator_with_clkusr(d.oscillator, inner_ibuf),
                          "clkusr_ibuf->get_parent_netlist()->get_parent_blackbox() == nullptr");
    // From here on the proper top-level buffer is passed, so the first check holds and the locked
    // netlist around the oscillator is what stops the call.
    cdb_atom_netlist_set_modifiable(*d.ip->get_child_netlist(), false);
    EXPECT_INTERNAL_ERROR(op().replace_trs_oscillator_with_clkusr(d.oscillator, d.ibuf),
                          "int_osc_parent_netlist->is_modifiable()");
    // Unlocked again so that the third call gets past the previous check. With the descriptions
    // cleared, no port has the CLKUSR role and the port pointer stays null.
    cdb_atom_netlist_set_modifiable(*d.ip->get_child_netlist(), true);
    hdb_if_json_clear_descriptions();
    EXPECT_INTERNAL_ERROR(op().replace_trs_oscillator_with_clkusr(d.oscillator, d.ibuf), "clk_user_bp != nullptr");
    // Nothing was changed on the way to any of them.
    EXPECT_TRUE(amm_atom_mod_utility_changes(d.atom_mod).empty());
}

// --- the solve of inserted buffers ------------------------------------------------------------------

struct INSERTED_BUFFERS : INSERT_ATOMS {
    INSERTED_BUFFERS() {
        auto table = std::make_shared<CONSTRA::CAT_TABLE>();
        // Gives the RX data-rate parameter a resolution stage, so the fitter's instructor has
        // something to answer. The solve test expects exactly one question in the RX group.
        CONSTRA::cat_table_set_atom_param_rsltn_stage(*table, "hssi_mk_pma_rx_buf", "pm_mk_rx_datarate", 2);
        CONSTRA::set_categorization_table_for_device(&fx.part->device.device(), table);
        rx = fx.add_atom("rx_pin_PMA_RX_BUF_RARP_FITTER_INSERTED", fx.part->table.rx_buf);
        tx = fx.add_atom("tx_pin_PMA_TX_BUF_FITTER_INSERTED", fx.part->table.tx_buf);
        // An atom that was not inserted. It must not show up among the solved atoms, which the
        // solve log lists by name.
        fx.add_atom("user_atom", synth::CORE_LAB);
    }
    // Gives the nth block of an element kind; n has to be below the number of blocks, since it is
    // not checked. Disabled blocks keep their place in the list: with block 0 switched off, index
    // 1 is the first enabled one.
    DEV_GLOBAL_ID gid(DEV_ELEMENT_ENUM element, size_t n) const {
        const DEV_DIE_INFO& die = fx.part->device.die_info();
        return die.get_global_ids(fx.part->device.basic_info().get_element_by_enum(element))[n];
    }
    CDB_ATOM_NODE* rx;
    CDB_ATOM_NODE* tx;
};

TEST_F(INSERTED_BUFFERS, EachGroupIsSolvedOnATemporaryNetlistAtItsFirstEnabledBlock) {
    const DEV_ELEMENT_ENUM rx_element = fx.part->table.rx_buf;
    const DEV_ELEMENT_ENUM tx_element = fx.part->table.tx_buf;
    // Only RX block 0 is switched off, so the two groups should land on different indexes: RX on
    // block 1, TX still on block 0.
    dev_die_info_set_global_id_enabled(fx.part->device.die_info(), gid(rx_element, 0), false);
    TEST_INSERT_ATOMS_OP insert_atoms = op();
    // RX is listed before TX on purpose, while the log below has TX first. The solving order is
    // therefore fixed by group and does not follow the list.
    insert_atoms.add_inserted(static_cast<uint16_t>(rx_element), rx);
    insert_atoms.add_inserted(static_cast<uint16_t>(tx_element), tx);
    insert_atoms.solve_inserted_atom_parameters();

    // The TX group first, with the library's instructor; then the RX group, with the fitter's.
    const std::vector<BRANEL::SOLVE_RECORD>& log = BRANEL::solve_log();
    // One log record per group. Stopping here on a wrong size keeps the indexes below valid.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].atoms, std::vector<std::string>{tx->get_instance_name()});
    EXPECT_EQ(log[0].locations.front(),
              std::make_pair(static_cast<int>(tx_element), static_cast<int>(gid(tx_element, 0))));
    EXPECT_TRUE(log[0].flag);
    EXPECT_FALSE(log[0].with_vsf_getter);
    EXPECT_EQ(log[1].atoms, std::vector<std::string>{rx->get_instance_name()});
    EXPECT_EQ(log[1].locations.front(),
              std::make_pair(static_cast<int>(rx_element), static_cast<int>(gid(rx_element, 1))));
    ASSERT_EQ(log[1].questions.size(), 1u);
    // The parameter belongs to the current stage but is not to be resolved at once, so the solver
    // is left to choose its value.
    EXPECT_TRUE(log[1].questions[0].answer.is_current_stage);
    EXPECT_FALSE(log[1].questions[0].answer.resolve_now);

    // Starts at 0, so reading 1 afterwards can only come from the solve. The results are read from
    // the original atoms, which shows that they outlive the temporary netlists.
    int solve_mark = 0;
    EXPECT_TRUE(cga_current_interface()->get_enum_data(tx, 4760, &solve_mark));
    EXPECT_EQ(solve_mark, 1);
    VTL_BIT_VECTOR data_rate;
    ASSERT_TRUE(cga_current_interface()->get_bit_vector(rx, 4607, &data_rate));
    EXPECT_EQ(data_rate.to_u64(), BRANEL::STAND_IN_DATA_RATE_BPS);
    // Solving moves the buffers to a temporary netlist and gives them a block. Afterwards both
    // must be back in the design's netlist with index -1, so the trial location does not count as
    // a placement.
    for (const CDB_ATOM_NODE* atom : {rx, tx}) {
        EXPECT_EQ(atom->get_parent_netlist(), &fx.builder.netlist());
        EXPECT_EQ(atom->get_location_index(), -1);
    }
    // Only the index is reset; the element kind of the location stays.
    EXPECT_EQ(rx->get_location_element(), rx_element);
    // The list is emptied after a solve, so a second call would not solve the same buffers again.
    EXPECT_EQ(insert_atoms.inserted_count(), 0u);
}

TEST_F(INSERTED_BUFFERS, WithoutAnEnabledTxBlockNothingIsSolvedAndTheBuffersStayListed) {
    msg_set_debug_level(2);
    // Every TX block is switched off while the RX blocks stay enabled. The RX buffer alone could
    // be solved, but the test expects neither: the groups are solved together or not at all.
    for (DEV_GLOBAL_ID g : fx.part->device.die_info().get_global_ids(
             fx.part->device.basic_info().get_element_by_enum(fx.part->table.tx_buf)))
        dev_die_info_set_global_id_enabled(fx.part->device.die_info(), g, false);
    // Taking the buffers out and putting them back could change the node order, so an equal list
    // shows that they were never moved.
    const std::vector<CDB_ATOM_NODE*> order = fx.builder.netlist().nodes();
    TEST_INSERT_ATOMS_OP insert_atoms = op();
    insert_atoms.add_inserted(static_cast<uint16_t>(fx.part->table.rx_buf), rx);
    insert_atoms.add_inserted(static_cast<uint16_t>(fx.part->table.tx_buf), tx);
    insert_atoms.solve_inserted_atom_parameters();

    EXPECT_TRUE(BRANEL::solve_log().empty());
    EXPECT_EQ(insert_atoms.inserted_count(), 2u);
    EXPECT_EQ(fx.builder.netlist().nodes(), order);
    // A developer sees which buffers were left unsolved.
    const std::vector<std::string>& lines = MSG_SINK::get().debug_lines();
    // Both names have to be in the same line as the text; two separate lines with one name each
    // would not pass.
    const bool named = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find("left unsolved") != std::string::npos &&
               line.find(rx->get_instance_name()) != std::string::npos &&
               line.find(tx->get_instance_name()) != std::string::npos;
    });
    EXPECT_TRUE(named);
}

TEST_F(INSERTED_BUFFERS, WorkSolvesThemOnlyForTheBaseFamiliesOfZcAndZe) {
    dev_device_set_power_supply_info(fx.part->device.device(), nullptr);
    TEST_INSERT_ATOMS_OP without_device = op();
    // The buffer is listed so that there is something to solve. An empty list would leave a count
    // of 0 whether or not the family check let the solve run.
    without_device.add_inserted(static_cast<uint16_t>(fx.part->table.rx_buf), rx);
    EXPECT_TRUE(without_device.work());  // no power-supply information: no current device, so no family
    EXPECT_EQ(without_device.inserted_count(), 1u);

    // The device takes ownership of the new object. A default one is enough, since its presence is
    // what makes the device current again.
    dev_device_set_power_supply_info(fx.part->device.device(), std::make_unique<DEV_POWER_SUPPLY_INFO>());
    // A new operation starts with an empty list, so the same buffer is listed again. The first run
    // left it unsolved and still usable.
    TEST_INSERT_ATOMS_OP on_zc = op();
    on_zc.add_inserted(static_cast<uint16_t>(fx.part->table.rx_buf), rx);
    EXPECT_TRUE(on_zc.work());
    EXPECT_EQ(on_zc.inserted_count(), 0u);
}

// --- look-ups the steps share --------------------------------------------------------------------------

TEST_F(INSERT_ATOMS, DestinationInputsLeaveOutTheTestElementAndAddRotatedVariants) {
    using IPORT = HINF_ELEMENT_IPORT_INFO;
    const auto tx = static_cast<DEV_ELEMENT_ENUM>(3475);
    const auto rx = static_cast<DEV_ELEMENT_ENUM>(3472);
    const auto te = static_cast<DEV_ELEMENT_ENUM>(3537);
    const auto out = static_cast<DB_OUTPUT_PORT_TYPE>(16803);
    const auto in = static_cast<DB_INPUT_PORT_TYPE>(2905);
    const auto clock = static_cast<DB_INPUT_PORT_TYPE>(17197);
    // Output 0 of the TX element reaches three inputs: one on the test element and two on the RX
    // element. Output 1 gets no entry, for the empty case further down.
    HSSI_DEVICE_INFO_TEST_ACCESS::oport_dst_iport_set_map(device_info)[HINF_ELEMENT_OPORT_INFO(tx, out, 0)] = {
        IPORT(te, in, 0), IPORT(rx, in, 0), IPORT(rx, clock, 0)};
    HINF_DEVICE_DATA_DESC desc;
    // One rotation rule: on the RX element, input 0 of this port type may stand for input 0 or
    // input 1. The clock input has no rule.
    desc.m_iport_rotations = {{rx, {{in, 0}, {in, 1}}, {in, 0}}};
    const HINF_DEVICE_DATA device_data(desc);
    // No change utility is passed, because the look-ups only read.
    const HSSI_INSERT_ATOMS_OP insert_atoms(&device_data, &device_info, &fx.builder.netlist(), nullptr);

    // Starts with an entry that is not a destination, so the result also shows that old content is
    // dropped.
    HINF_DEVICE_DATA::IPORT_SET dsts = {IPORT(te, in, 9)};
    insert_atoms.collect_destination_iports(&dsts, *dsym_enum_to_symbol(out), 0, tx);
    // Traced: the test element's input is left out, RX input 0 becomes inputs 0 and 1 through the
    // rotation, and the clock stays as it is, which makes three entries.
    EXPECT_EQ(dsts, (HINF_DEVICE_DATA::IPORT_SET{IPORT(rx, in, 0), IPORT(rx, in, 1), IPORT(rx, clock, 0)}));
    insert_atoms.collect_destination_iports(&dsts, *dsym_enum_to_symbol(out), 1, tx);
    EXPECT_TRUE(dsts.empty());  // an output without destinations

    // Both preconditions are checked: the result set must not be null, and the symbol must be
    // initialized, which a default-constructed one is not.
    EXPECT_INTERNAL_ERROR(insert_atoms.collect_destination_iports(nullptr, *dsym_enum_to_symbol(out), 0, tx),
                          "dst_iport_set != NULL");
    EXPECT_INTERNAL_ERROR(insert_atoms.collect_destination_iports(&dsts, VSYM_SCOPED_SYMBOL(), 0, tx),
                          "this->is_initialized()");
}

TEST_F(INSERT_ATOMS, AtomsOfAKindInNodeOrderBlackboxesIncluded) {
    CDB_NETLIST_BUILDER& b = fx.builder;
    CDB_ATOM_NODE* obuf0 = b.atom("obuf0", 647).basic_type(204);
    CDB_ATOM_NODE* ibuf0 = b.atom("ibuf0", 646).basic_type(203);
    // The blackbox is created between ibuf0 and pld_tx, and its atoms take that place in the
    // order. Hence pld_rx comes before pld_tx in the adapter result, although it lies one level
    // deeper.
    CDB_NETLIST_BUILDER ip = b.blackbox("ip");
    CDB_ATOM_NODE* adapter_rx = ip.atom("pld_rx", 3489);
    CDB_ATOM_NODE* ibuf1 = ip.atom("ibuf1", 646).basic_type(203);
    CDB_ATOM_NODE* adapter_tx = b.atom("pld_tx", 3490);
    const HSSI_INSERT_ATOMS_OP insert_atoms(hssi_get_device_data(), &device_info, &b.netlist(), nullptr);

    std::vector<CDB_ATOM_NODE*> atoms = {obuf0};  // cleared first
    insert_atoms.collect_input_buffers(atoms);
    // ibuf1 is found inside the blackbox and follows ibuf0. The previous content, obuf0, is gone.
    EXPECT_EQ(atoms, (std::vector<CDB_ATOM_NODE*>{ibuf0, ibuf1}));
    insert_atoms.collect_output_buffers(atoms);
    EXPECT_EQ(atoms, std::vector<CDB_ATOM_NODE*>{obuf0});
    // Two different elements, 3489 and 3490, count as adapters and share one list in node order,
    // not grouped by element.
    insert_atoms.collect_pld_adapters(atoms);
    EXPECT_EQ(atoms, (std::vector<CDB_ATOM_NODE*>{adapter_rx, adapter_tx}));
}

TEST_F(INSERT_ATOMS, NewInstanceNamesHangUnderTheRootOfTheNetlistsNameSpace) {
    // Run before a name space is set, since the call needs one to find the root.
    EXPECT_INTERNAL_ERROR(hssi_create_root_instance_name(&fx.builder.netlist(), "DUMMY"), "name_space != 0");
    HDB_INSTANCE_NAME* root = hdb_instance_name_add_path("top_ip");
    // The name space ties a root instance to its source files; a name created in it takes over
    // both, as the checks at the end show.
    HDB_NAMESPACE name_space(root, {"top_ip.sv"});
    fx.builder.netlist().set_name_space(&name_space);
    // A blackbox's netlist makes its names in the name space of the netlist that holds it.
    CDB_ATOM_NETLIST& inner = fx.builder.blackbox("ip").netlist();
    HDB_INSTANCE_NAME* name = hssi_create_root_instance_name(&inner, "DUMMY_BTI_PMA_CDR_REFCLK_SELECT_MUX_PLD_ADAPT");
    // The new name sits directly under top_ip. The blackbox "ip" is not part of the path, although
    // its netlist was the one passed in.
    EXPECT_EQ(name, HDB_INSTANCE_NAME::find_path("top_ip|DUMMY_BTI_PMA_CDR_REFCLK_SELECT_MUX_PLD_ADAPT"));
    EXPECT_EQ(name->get_flags(), 0x4000u);
    EXPECT_EQ(name->get_source_components(), std::vector<std::string>{"top_ip.sv"});
}

}  // namespace
