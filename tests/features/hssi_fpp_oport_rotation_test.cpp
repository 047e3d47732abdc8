// Output-port rotation on a hand-made fractional PLL block with two interchangeable outputs: the rotators
// built per location, the restrictions of cells that must keep their ports, the parameter updates after a
// rotation, and a failing rotator stopping the rest.
#include "features/hssi_fpp_oport_rotation.h"

#include "family_modules/zide_db_fpp_module.h"
#include "foundation/hssi_module_symbol_table.h"
#include "modules/hssi_feature_context.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_node_testing.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cdb/cdb_atom_term_testing.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/dev/dsym_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_port_rotation_util_testing.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "tests/support/internal_error.h"
#include "tests/support/payload_atom_mapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hssi_fpp_oport_rotation_test {

namespace {

// Exercises the feature through a small device, design and netlist in which one PLL drives one
// load from output [0] while output [1] is free. Create_design puts port restrictions on the cell,
// alter_device builds the rotators, and post_process_legal_placement carries out the moves queued
// on them, reporting parameter changes through a callback. The tests queue moves by hand between
// the last two steps, then inspect the netlist and the recorded updates. Configuration,
// assignments, the update list and the atom utility live outside the fixture, so tests set or
// clear them around it.
constexpr uint16_t FPLL = 3492;
constexpr uint32_t OUT = 15237, LOAD_IN = 4845;

// Routing nodes are created and restrictions looked up with this same symbol, so both sides agree
// on the port.
FPP_SYMBOL out_symbol(uint16_t index) {
    return PCC_TRANSLATOR::get().oport_to_symbol(static_cast<DB_OUTPUT_PORT_TYPE>(OUT), index);
}

// Describes one rotation group, outputs [0] and [1] of the PLL, and one parameter list to go with
// it. The element and port names are registered first.
HINF_DEVICE_DATA_DESC fpll_data(std::vector<HINF_OPORT_ROTATION_PARAMETER> parameters) {
    dsym_register_element(FPLL, "CMU_FPLL");
    dsym_register_output_port_type(OUT, "OUTCLK");
    HINF_DEVICE_DATA_DESC desc;
    const auto fpll = static_cast<DEV_ELEMENT_ENUM>(FPLL);
    desc.m_oport_rotations = {{HINF_CLUSTER_TYPE_NONE,
                               {HINF_ELEMENT_OPORT_INFO(fpll, static_cast<DB_OUTPUT_PORT_TYPE>(OUT), 0),
                                HINF_ELEMENT_OPORT_INFO(fpll, static_cast<DB_OUTPUT_PORT_TYPE>(OUT), 1)}}};
    desc.m_oport_rotation_parameters = {std::move(parameters)};
    desc.m_fpll_output_clock_oport = static_cast<DB_OUTPUT_PORT_TYPE>(OUT);
    return desc;
}

// Two PLL locations with both outputs as rr-nodes and one without; a PLL atom whose output [0] drives a load.
struct OPORT_ROTATION {
    // Members are destroyed in reverse order, so the feature goes before the context, module,
    // design and device it works on. Keep it declared after them.
    FPP_DEVICE device;
    std::unique_ptr<FPP_DESIGN> design = std::make_unique<FPP_DESIGN>();
    CDB_NETLIST_BUILDER netlist;
    CDB_ATOM_NODE* pll = netlist.atom("pll", FPLL).out(OUT, 0).out(OUT, 1);
    CDB_ATOM_NODE* load = netlist.atom("load", 3377);
    AMM_ATOM_MOD_UTILITY utility{&netlist.netlist()};
    std::unique_ptr<HINF_DEVICE_DATA> device_data;
    std::unique_ptr<ZIDE_DB_FPP_MODULE> module = std::make_unique<ZIDE_DB_FPP_MODULE>();
    HSSI_FEATURE_CONTEXT context;
    PAYLOAD_ATOM_MAPPER mapper;
    std::unique_ptr<HSSI_FPP_OPORT_ROTATION> feature = std::make_unique<HSSI_FPP_OPORT_ROTATION>();
    FPP_SYMBOL type = PCC_TRANSLATOR::get().element_to_symbol(static_cast<DEV_ELEMENT_ENUM>(FPLL));
    FPP_CELL* cell = nullptr;

    explicit OPORT_ROTATION(std::vector<HINF_OPORT_ROTATION_PARAMETER> parameters = {{2, "SEL", "VALUES"}}) {
        device_data = std::make_unique<HINF_DEVICE_DATA>(fpll_data(std::move(parameters)));
        // Looked up again because the member initializer ran before fpll_data registered the
        // element's name.
        type = PCC_TRANSLATOR::get().element_to_symbol(static_cast<DEV_ELEMENT_ENUM>(FPLL));
        for (const char* name : {"pll_a", "pll_b"}) {
            FPP_LOCATION* location = device.create_location(type, name);
            FPP_RR_NODE::create(location, out_symbol(0), false, false);
            FPP_RR_NODE::create(location, out_symbol(1), false, false);
        }
        // A location of the right type but without routing nodes, which alter_device has to pass
        // over.
        device.create_location(type, "pll_without_nodes");
        // Only output [0] gets a load. Output [1] stays free as the target of a rotation and as
        // the clock that drives nothing.
        CDB_NETLIST_BUILDER::connect(pll, OUT, 0, load, LOAD_IN, 0);
        cell = FPP_CELL::create(design.get(), module.get());
        cell->set_type(type);
        cell->set_name("pll_cell");
        // The payload is the atom's id, which the mapper resolves in the netlist given to it
        // below.
        cell->set_payload(pll->get_id());
        pflow_env_set_atom_mod_utility(*PFLOW_ENV::get(), &utility);
        context.m_fpp_device = &device;
        context.m_fpp_design = design.get();
        context.m_module = module.get();
        context.m_device_data = device_data.get();
        context.m_symbol_table = HSSI_MODULE_SYMBOL_TABLE::instance();
        mapper.netlist = &netlist.netlist();
        feature->set_context(&context);
        feature->m_cell_atom_mapper = &mapper;
        // The recorded updates outlive a fixture, and the rotation test counts them exactly.
        pcc_clear_port_rotation_parameter_updates();
    }
    // The environment holds a pointer to a member of this fixture, so it must be reset before that
    // member is gone.
    ~OPORT_ROTATION() { pflow_env_set_atom_mod_utility(*PFLOW_ENV::get(), nullptr); }
    // Describes the connection as it was built, from output [0] to the load. It is not read from
    // the netlist and still says index 0 after a rotation.
    AMM_CONNECTION load_connection() const {
        AMM_CONNECTION c;
        c.m_src_atom = pll;
        c.m_src_port_type = static_cast<DB_OUTPUT_PORT_TYPE>(OUT);
        c.m_src_index = 0;
        c.m_dst_atom = load;
        c.m_dst_port_type = static_cast<DB_INPUT_PORT_TYPE>(LOAD_IN);
        c.m_dst_index = 0;
        return c;
    }
    // Returns -1 when the load has no such input or the input has no source, so a lost connection
    // cannot pass for index 0.
    int load_driver_index() const {
        const CDB_ATOM_ITERM* iterm = load->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(LOAD_IN), 0);
        return iterm != nullptr && iterm->get_source() != nullptr ? iterm->get_source()->get_literal_index() : -1;
    }
};

}  // namespace

TEST(OportRotation, DeviceDataKindsTranslateToTheFrameworksKinds) {
    // A result of -1 marks a kind with no counterpart, here 3 and 5. Kind 5 is used further down
    // to provoke the internal errors.
    const std::vector<std::pair<int, int>> kinds = {{0, 4}, {1, 2}, {2, 3}, {7, 1}, {22, 0}, {3, -1}, {5, -1}};
    for (const auto& [device_data_kind, framework_kind] : kinds)
        EXPECT_EQ(HSSI_FPP_OPORT_ROTATION::framework_kind(device_data_kind), framework_kind) << device_data_kind;
}

TEST(OportRotation, ARotatorPerLocationWithRoutingNodesReleasedAtCleanup) {
    OPORT_ROTATION r;
    ASSERT_TRUE(r.feature->alter_device());
    ASSERT_EQ(r.feature->rotators().size(), 2u) << "the location without nodes gets none";
    const PCC_OUTPUT_PORTS_ROTATOR* rotator = r.feature->rotators().front();
    EXPECT_EQ(rotator->nodes().size(), 2u);
    EXPECT_EQ(rotator->ports().size(), 2u);
    ASSERT_EQ(rotator->parameter_count(), 1);
    // The default parameter has kind 2 in the device data, which the translation turns into 3.
    EXPECT_EQ(rotator->parameters()[0].m_kind, 3);
    EXPECT_EQ(rotator->parameters()[0].m_first, "SEL");
    // Alter_device does not drop earlier rotators, so two locations give 2 and then 4. Only
    // cleanup_device empties the list.
    ASSERT_TRUE(r.feature->alter_device());
    EXPECT_EQ(r.feature->rotators().size(), 4u) << "a second alter_device appends";
    ASSERT_TRUE(r.feature->cleanup_device());
    EXPECT_TRUE(r.feature->rotators().empty());
    ASSERT_TRUE(r.feature->alter_device());  // left for the destructor to free
}

TEST(OportRotation, AnUnknownParameterKindIsAnInternalError) {
    // Kind 5 translates to -1, so building the first rotator has to fail.
    OPORT_ROTATION r({{5, "SEL", "VALUES"}});
    EXPECT_INTERNAL_ERROR(r.feature->alter_device(),
                          "Unsupported parameter type in HSSI_FPP_OPORT_ROTATION::create_port_rotators()");
}

TEST(OportRotation, ARotationMovesTheConnectionAndAsksForTheParameterUpdates) {
    OPORT_ROTATION r({{2, "SEL", "VALUES"}, {7, "DIV", "COUNTS"}});
    ASSERT_TRUE(r.feature->alter_device());
    // Only queues the move of the load from output [0] to [1]. The netlist changes when
    // post_process_legal_placement runs the rotators.
    pcc_output_ports_rotator_add_move(*r.feature->rotators().front(), r.load_connection(),
                                      {static_cast<DB_OUTPUT_PORT_TYPE>(OUT), 1});
    ASSERT_TRUE(r.feature->post_process_legal_placement());
    EXPECT_EQ(r.load_driver_index(), 1);
    const std::vector<PCC_PORT_ROTATION_PARAMETER_UPDATE>& updates = pcc_port_rotation_parameter_updates();
    // One moved connection with two parameters gives two updates, in the order of the parameter
    // list: kind 2 becomes 3 and kind 7 becomes 1.
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].m_kind, 3);
    EXPECT_EQ(updates[1].m_kind, 1);
    EXPECT_EQ(updates[0].m_atom, r.pll);
    EXPECT_EQ(updates[0].m_old_index, 0);
    EXPECT_EQ(updates[0].m_new_index, 1);
}

TEST(OportRotation, TheFirstFailingRotatorStopsTheOthers) {
    OPORT_ROTATION r;
    CDB_ATOM_NODE* other_load = r.netlist.atom("other_load", 3377);
    // Both loads hang on output [0], so each rotator can be given a move of its own.
    CDB_NETLIST_BUILDER::connect(r.pll, OUT, 0, other_load, LOAD_IN, 0);
    ASSERT_TRUE(r.feature->alter_device());
    // Makes the first rotator's move fail, since its load may no longer be changed. The other load
    // stays modifiable, so its move could succeed if it were reached.
    cdb_atom_node_set_modifiable(*r.load, false);
    pcc_output_ports_rotator_add_move(*r.feature->rotators()[0], r.load_connection(),
                                      {static_cast<DB_OUTPUT_PORT_TYPE>(OUT), 1});
    AMM_CONNECTION other = r.load_connection();
    other.m_dst_atom = other_load;
    pcc_output_ports_rotator_add_move(*r.feature->rotators()[1], other, {static_cast<DB_OUTPUT_PORT_TYPE>(OUT), 1});
    EXPECT_FALSE(r.feature->post_process_legal_placement());
    // Still on output [0]. Had the second rotator run, its move would have put this load on output
    // [1].
    EXPECT_EQ(other_load->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(LOAD_IN), 0)
                  ->get_source()
                  ->get_literal_index(),
              0)
        << "the second rotator did not run";
}

TEST(OportRotation, ACallbackWithoutASourceAtomOrWithAnUnknownKindIsAnInternalError) {
    // A default connection has no source atom, and that is reported although no parameters are
    // passed.
    AMM_CONNECTION old_connection;
    EXPECT_INTERNAL_ERROR(HSSI_FPP_OPORT_ROTATION::on_output_port_rotated(old_connection, old_connection, nullptr, 0),
                          "old_connection.src_atom != NULL");
    OPORT_ROTATION r;
    // The connection passed with it has a source atom, so the call gets past the first check and
    // fails on kind 5.
    const PCC_OUTPUT_PORT_ROTATION_PARAMETER_INFO unknown{5, "SEL", "VALUES"};
    EXPECT_INTERNAL_ERROR(
        HSSI_FPP_OPORT_ROTATION::on_output_port_rotated(r.load_connection(), r.load_connection(), &unknown, 1),
        "Unsupported parameter type for output port rotation");
}

TEST(OportRotation, WithRotationOffEveryGroupPortIsKeptFromTheRotator) {
    cfg_set_value("hssi_disable_oport_rotation", "on");
    OPORT_ROTATION r;
    ASSERT_TRUE(r.feature->create_design());
    for (uint16_t index : {0, 1}) {
        // Each port is looked up under two sources. The entry under the block's own type is also
        // there for a rotatable cell; the one from source_rotator is what holds the port in place.
        EXPECT_TRUE(r.cell->has_port_restriction(out_symbol(index), r.type, 1));
        EXPECT_TRUE(r.cell->has_port_restriction(out_symbol(index), PCC_PORT_ROTATION_UTIL::source_rotator(), 0));
    }
    // The switch acts through the restrictions on the cells, not through the number of rotators.
    ASSERT_TRUE(r.feature->alter_device());
    EXPECT_EQ(r.feature->rotators().size(), 2u) << "the rotators are still built";
}

TEST(OportRotation, ARotatablePllOnlyMarksItsPortsAsTheBlocks) {
    OPORT_ROTATION r;
    EXPECT_TRUE(r.feature->is_rotation_enabled(r.cell));
    ASSERT_TRUE(r.feature->create_design());
    EXPECT_TRUE(r.cell->has_port_restriction(out_symbol(0), r.type, 1));
    EXPECT_FALSE(r.cell->has_port_restriction(out_symbol(0), PCC_PORT_ROTATION_UTIL::source_rotator(), 0));
}

TEST(OportRotation, AfterAPostPlacementPassRotationIsOff) {
    OPORT_ROTATION r;
    // The counter is global, so it has to be put back to 0 for later tests. EXPECT does not leave
    // the test on failure, which lets the reset below run in either case.
    hssi_post_placement_pass_count = 1;
    EXPECT_FALSE(r.feature->is_rotation_enabled(r.cell));
    hssi_post_placement_pass_count = 0;
}

TEST(OportRotation, FanOutIntoAnotherNetlistKeepsThePortsInPlace) {
    OPORT_ROTATION r;
    CDB_NETLIST_BUILDER partition = r.netlist.blackbox("partition");
    CDB_ATOM_NODE* far_load = partition.atom("far_load", 3377);
    // Output [0] still drives a load in the PLL's own netlist, so a single foreign load on [1] is
    // enough to make the check fail.
    CDB_NETLIST_BUILDER::connect(r.pll, OUT, 1, far_load, LOAD_IN, 0);
    EXPECT_FALSE(HSSI_FPP_OPORT_ROTATION::fanout_stays_in_netlist(r.pll));
    // The load atom was given no outputs, so it has no fan-out that could leave the netlist.
    EXPECT_TRUE(HSSI_FPP_OPORT_ROTATION::fanout_stays_in_netlist(r.load));
}

// --- the output clocks an assignment pins, and the reconfigured fractional PLL

namespace {

// The choices (0 to 3) of output-port type 4550 forbidden on the output clock [index].
std::vector<int> forbidden_choices(const FPP_CELL* cell, uint16_t index) {
    // Choices come out in ascending order, so the result can be compared directly with a sorted
    // list.
    std::vector<int> choices;
    for (uint16_t j = 0; j < 4; ++j)
        if (cell->has_port_restriction(
                out_symbol(index), PCC_TRANSLATOR::get().oport_to_symbol(static_cast<DB_OUTPUT_PORT_TYPE>(4550), j), 0))
            choices.push_back(j);
    return choices;
}

bool has_debug_line_with(const std::string& text) {
    for (const std::string& line : MSG_SINK::get().debug_lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(OportRotation, AnOutputClockAssignmentForbidsTheOtherThreeChoicesOnTheConnectedClocks) {
    struct CASE {
        const char* what;
        long long value;  // -2: no assignment
        std::vector<int> forbidden;
    };
    const std::vector<CASE> cases = {
        {"choice 2", 2, {0, 1, 3}}, {"choice 0", 0, {1, 2, 3}}, {"-1 pins nothing", -1, {}}, {"no assignment", -2, {}}};
    for (const CASE& c : cases) {
        // Assignments are kept in a singleton, so without this the choice pinned by one case would
        // still apply in the next.
        acf_manager_clear(ACF_MANAGER::get());
        OPORT_ROTATION r;
        // The value -2 exists only in this table and skips the assignment, whereas -1 is really
        // assigned and must have no effect.
        if (c.value != -2)
            acf_manager_add_instance_assignment(
                ACF_MANAGER::get(), hdb_instance_name_add_path(r.pll->get_string_hpath()),
                static_cast<ACF_VARIABLE_TYPE_ENUM>(1203), hdb_option_make_integer(c.value, std::to_string(c.value)));
        ASSERT_TRUE(r.feature->create_design());
        // Value 2 leaves only choice 2 open on clock [0] by forbidding 0, 1 and 3. Value 0 forbids
        // 1, 2 and 3.
        EXPECT_EQ(forbidden_choices(r.cell, 0), c.forbidden) << c.what;
        EXPECT_TRUE(forbidden_choices(r.cell, 1).empty()) << c.what << ": the clock [1] drives nothing";
    }
}

namespace {

// The PLL cell reconfigured through its KSMM clock input by an interface atom with a reconfiguration input.
struct KSMM_RECONFIGURED : OPORT_ROTATION {
    // Input 3369 is the reconfiguration input. Whether the atom counts as a reconfiguring source
    // depends on it, as the detached case below shows.
    CDB_ATOM_NODE* ksmm = netlist.atom("ksmm", 1111).in(3369, 0);
    // The base constructor has already run, so the PLL cell and the feature's context exist when
    // the link is added.
    KSMM_RECONFIGURED() {
        FPP_CELL* ksmm_cell = FPP_CELL::create(design.get(), module.get());
        ksmm_cell->set_type(FPP_SYMBOL::use("KSMM"));
        ksmm_cell->set_name("ksmm_cell");
        ksmm_cell->set_payload(ksmm->get_id());
        FPP_LINK::create(ksmm_cell, FPP_SYMBOL::use("KSMM_OUT"), cell, FPP_SYMBOL::use("I_KSMMCLK[0]"), false);
        // The tests look for a debug line, so the level is raised and lines from the setup are
        // dropped.
        msg_set_debug_level(2);
        MSG_SINK::get().clear();
    }
};

}  // namespace

TEST(OportRotation, AFractionalPllReconfiguredThroughItsKsmmClockKeepsItsPorts) {
    KSMM_RECONFIGURED r;
    EXPECT_TRUE(r.feature->uses_ksmm_reconfiguration(r.cell));
    ASSERT_TRUE(r.feature->create_design());
    EXPECT_TRUE(has_debug_line_with("Output port rotation is not enabled for pll_cell"));
    // Both outputs are held, although only output [0] drives a load.
    for (uint16_t index : {0, 1})
        EXPECT_TRUE(r.cell->has_port_restriction(out_symbol(index), PCC_PORT_ROTATION_UTIL::source_rotator(), 0));
}

TEST(OportRotation, TheForceSwitchKeepsAReconfiguredFractionalPllRotatable) {
    cfg_set_value("hssi_force_oport_rotation", "on");
    // The PLL is wired for reconfiguration exactly as in the test above, so only the switch
    // explains the different result. The message about disabled rotation must be absent too.
    KSMM_RECONFIGURED r;
    EXPECT_TRUE(r.feature->is_rotation_enabled(r.cell));
    EXPECT_FALSE(has_debug_line_with("Output port rotation is not enabled"));
}

TEST(OportRotation, AKsmmSourceWhoseReconfigurationInputIsDetachedDoesNotCount) {
    KSMM_RECONFIGURED r;
    // The link between the two cells stays in place. Only the atom's input loses its source, so
    // the link alone is not enough.
    cdb_atom_iterm_mark_detached_without_source(
        *r.ksmm->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(3369), 0));
    EXPECT_FALSE(r.feature->uses_ksmm_reconfiguration(r.cell));
}

}  // namespace hssi_fpp_oport_rotation_test
