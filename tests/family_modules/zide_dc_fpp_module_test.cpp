// The ZC module: its transceiver-presence check, its feature list, the merge pass, the reference-clock
// route check before the solver, the debug files, and every phase on a generated ZC part.
#include "device_model/hssi_util.h"
#include "entry/hssi_module_factory.h"
#include "family_features/zide_dc_20bit_double_rate_legality.h"
#include "family_features/zide_dc_mk3xcvr_refclk_mux_irefclk_rotation.h"
#include "family_modules/zide_dc_fpp_module.h"
#include "features/hssi_feature_p2x_registration.h"
#include "host_ops/hssi_parameter_solver.h"
#include "modules/hssi_fpp_basic_model.h"
#include "netlist_ops/hssi_pad_lookup.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_bti_testing.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_pad_info_testing.h"
#include "platform/dev/dev_pad_testing.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_env.h"
#include "platform/fpp/pcc_env_testing.h"
#include "platform/fpp/pcc_merge_atom_groups.h"
#include "platform/fpp/pcc_merge_atom_groups_testing.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/fpp/pcc_translator_testing.h"
#include "platform/gen/gen_db_dir.h"
#include "platform/gen/gen_db_dir_testing.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "power/hssi_fpp_power_supply_zc.h"
#include "tests/support/case_names.h"
#include "tests/support/internal_error.h"
#include "tests/support/pcc_phase_driver.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <typeinfo>

namespace {

// Stores the assignment under the atom's hierarchical path in the global ACF manager. The location
// text is kept as given, including any "PIN_" prefix, so the code under test has to deal with the
// prefix itself.
void assign_location(const CDB_ATOM_NODE* atom, const std::string& location) {
    acf_manager_add_instance_assignment(ACF_MANAGER::get(), hdb_instance_name_add_path(atom->get_string_hpath()),
                                        ACF_LOCATION_VARIABLE, hdb_option_make_string(location));
}

void assign_io_standard(const CDB_ATOM_NODE* atom, const std::string& io_standard) {
    acf_manager_add_instance_assignment(ACF_MANAGER::get(), hdb_instance_name_add_path(atom->get_string_hpath()),
                                        static_cast<ACF_VARIABLE_TYPE_ENUM>(968), hdb_option_make_string(io_standard));
}

constexpr int IO_IBUF = 203;
constexpr int IO_PAD = 205;
// A periphery block of the generated part that the device data lists in section 5 only.
constexpr DEV_ELEMENT_ENUM SECTION5_ELEMENT = synth_xcvr::ZC_TABLE.lc_pll;

// The device's pads: a transceiver RX pad "AB12", a plain pad "AC13", and a transceiver pad named
// "N_AB12" (what a cut "XPIN_AB12" would have become).
void give_pads(SYNTH_XCVR_DEVICE& part) {
    auto pads = std::make_unique<DEV_PAD_INFO>();
    // Sets one boolean datum and leaves the others unset. An unset datum is not the same as false:
    // reading it yields the caller's default.
    auto add_pad = [&pads](const char* name, int flag) {
        DEV_PAD& pad = dev_pad_info_add_pad(*pads);
        dev_pad_set_string_data(pad, 0, name);
        dev_pad_set_bool_data(pad, flag, true);
    };
    add_pad("AB12", 74);
    add_pad("AC13", 0);
    add_pad("N_AB12", 74);
    // Ownership moves to the device here, so all pads must be added before this line.
    dev_device_set_pad_info(part.device.device(), std::move(pads));
}

// The fixture for a ZC part whose module is created late. The part is declared before the module
// and so outlives it.
struct ZC_MODULE_TEST : ::testing::Test {
    XCVR_PART_FIXTURE fx{SYNTH_XCVR_FAMILY::ZC, SECTION5_ELEMENT};
    std::unique_ptr<ZIDE_DC_FPP_MODULE> module;

    // Puts one core-logic atom into every netlist, so that a verdict of no transceivers comes from
    // looking at a design and not from an empty one.
    ZC_MODULE_TEST() {
        give_pads(*fx.part);
        fx.add_atom("core0", synth::DCM);
    }
    // Builds and attaches the module on request and not in the constructor, because a test first
    // has to set up the atoms, assignments and switches that the presence check reads.
    ZIDE_DC_FPP_MODULE& make_module() {
        module = std::make_unique<ZIDE_DC_FPP_MODULE>();
        fx.attach(*module);
        return *module;
    }
    // An I/O input buffer driven by a pad atom located at `location`.
    CDB_ATOM_NODE* add_input_pin(const std::string& name, const std::string& location) {
        CDB_ATOM_NODE* pad = fx.add_atom(name + "_pad", synth::IO_PAD, IO_PAD);
        CDB_ATOM_NODE* buffer = fx.add_atom(name + "_ibuf", synth::IO_INPUT_BUFFER, IO_IBUF);
        CDB_NETLIST_BUILDER::connect(pad, 9, buffer, 10);
        // The location is assigned to the pad and not to the buffer, so the check has to follow
        // the connection from the buffer back to its driver to learn the pin.
        assign_location(pad, location);
        return buffer;
    }
    // Counts with dynamic_cast, so a class derived from the ZC power supply would count as well.
    size_t power_supply_count() const {
        size_t count = 0;
        for (HSSI_FPP_FEATURE* feature : module->features())
            if (dynamic_cast<HSSI_FPP_POWER_SUPPLY_ZC*>(feature) != nullptr) ++count;
        return count;
    }
};

// One row of the presence table: how the design shows (or does not show) transceivers.
struct PRESENCE_CASE {
    const char* name;
    // Runs before the module is created and may change the netlist, the assignments or
    // process-wide settings.
    std::function<void(ZC_MODULE_TEST&)> arrange;
    bool present;
    bool all_elements;  // "hssi_enable_all_elements" turned on
};

// The assignment is made on the bare pin name, for example "AC13", and not on an atom's path or on
// a "PIN_" location.
void keep_unused_channels_of_pin(const std::string& pin) {
    acf_manager_add_instance_assignment(ACF_MANAGER::get(), hdb_instance_name_add_path(pin),
                                        static_cast<ACF_VARIABLE_TYPE_ENUM>(827), hdb_option_make_bool(true, "ON"));
}

// Rows come in contrasting groups: the same buffer or generic pin is shown once with the property
// that proves a transceiver and once without it. Three rows also switch on all elements: the two
// BTI rows and the plain pad whose pin keeps its unused channels. A transceiver atom by itself
// leaves that switch off.
const PRESENCE_CASE PRESENCE_CASES[] = {
    {"CoreLogicOnly", [](ZC_MODULE_TEST&) {}, false, false},
    {"TransceiverAtom", [](ZC_MODULE_TEST& t) { t.fx.add_atom("tx0", t.fx.part->table.tx_buf); }, true, false},
    {"Section5Atom", [](ZC_MODULE_TEST& t) { t.fx.add_atom("periph0", SECTION5_ELEMENT); }, true, false},
    {"BtiMitigationRxAndTx", [](ZC_MODULE_TEST&) { cut_set_bti_mitigation(false, true); }, true, true},
    {"BtiMitigationRx", [](ZC_MODULE_TEST&) { cut_set_bti_mitigation(true, true); }, true, true},
    {"IoBufferOnTransceiverPad", [](ZC_MODULE_TEST& t) { t.add_input_pin("rx_pin", "PIN_AB12"); }, true, false},
    {"IoBufferOnPlainPad", [](ZC_MODULE_TEST& t) { t.add_input_pin("gp_pin", "PIN_AC13"); }, false, false},
    {"PlainPadWhosePinKeepsUnusedChannels",
     [](ZC_MODULE_TEST& t) {
         // The same pin and pad as in the IoBufferOnPlainPad row, which counts as no transceiver;
         // the assignment on the next line is what turns the answer to true.
         t.add_input_pin("gp_pin", "PIN_AC13");
         keep_unused_channels_of_pin("AC13");
     },
     true, true},
    {"GenericPinWithHighSpeedDifferentialIo",
     [](ZC_MODULE_TEST& t) { assign_io_standard(t.fx.add_generic_atom("p"), "HIGH SPEED DIFFERENTIAL I/O"); }, true,
     false},
    {"GenericPinWithLvttl", [](ZC_MODULE_TEST& t) { assign_io_standard(t.fx.add_generic_atom("p"), "3.0-V LVTTL"); },
     true, false},
    {"GenericPinWithAnotherStandard",
     [](ZC_MODULE_TEST& t) { assign_io_standard(t.fx.add_generic_atom("p"), "1.8 V"); }, false, false},
    {"GenericPinOnTransceiverPad", [](ZC_MODULE_TEST& t) { assign_location(t.fx.add_generic_atom("p"), "PIN_AB12"); },
     true, false},
    {"GenericPinOnPlainPad", [](ZC_MODULE_TEST& t) { assign_location(t.fx.add_generic_atom("p"), "PIN_AC13"); }, false,
     false},
    // Only a leading "PIN_" is a pin location; cutting four characters off "XPIN_AB12" would name "N_AB12".
    {"PinPrefixInsideTheLocation", [](ZC_MODULE_TEST& t) { assign_location(t.fx.add_generic_atom("p"), "XPIN_AB12"); },
     false, false},
};

// Lets GoogleTest print the row's name in its messages instead of the raw bytes of the struct.
void PrintTo(const PRESENCE_CASE& c, std::ostream* os) { *os << c.name; }

// Adds the parameter through WithParamInterface because ZC_MODULE_TEST already derives from
// ::testing::Test; TestWithParam would bring in a second Test base.
struct ZC_PRESENCE : ZC_MODULE_TEST, ::testing::WithParamInterface<PRESENCE_CASE> {};

TEST_P(ZC_PRESENCE, DecidesFromTheDesign) {
    // The design has to be complete before the check, since its first answer is kept.
    GetParam().arrange(*this);
    make_module().check_hssi_present();
    EXPECT_EQ(module->hssi_present(), GetParam().present);
    EXPECT_TRUE(module->hssi_presence_known());
    EXPECT_EQ(cfg_is_on("hssi_enable_all_elements", false), GetParam().all_elements);
    // The answer is fixed for the module's life.
    fx.add_atom("tx_late", fx.part->table.tx_buf);
    module->check_hssi_present();
    EXPECT_EQ(module->hssi_present(), GetParam().present);
}

INSTANTIATE_TEST_SUITE_P(Table, ZC_PRESENCE, ::testing::ValuesIn(PRESENCE_CASES), CASE_NAME());

TEST_F(ZC_MODULE_TEST, QuickAnswersNeedNoNetlistWalk) {
    // The switch keeps the constructor's answer and leaves the check unrun.
    cfg_set_on("hssi_disable_hssi_exist_check");
    make_module().check_hssi_present();
    // The netlist holds just core logic, so a check that ran would have said false.
    EXPECT_TRUE(module->hssi_present());
    // Tells the assumed answer apart from a checked one: hssi_present alone does not show whether
    // the check has run.
    EXPECT_FALSE(module->hssi_presence_known());
    // The shortcut is taken before any device information is built.
    EXPECT_EQ(hssi_current_device_info_or_null(), nullptr);
}

TEST_F(ZC_MODULE_TEST, WholeDevicePlacementAlwaysHasTransceivers) {
    make_module().check_hssi_present();
    // This false is already a stored answer, as in the presence table, so the next step shows that
    // whole-device placement wins over it.
    EXPECT_FALSE(module->hssi_present());
    pcc_env_set_whole_device(*PCC_ENV::get(), true);
    module->check_hssi_present();
    EXPECT_TRUE(module->hssi_present());
}

TEST_F(ZC_MODULE_TEST, NoTransceiversSkipsTheTransceiverWork) {
    // Clearing the sink and raising the debug level come before the phases, so that the line
    // searched for below is written and stems from this run.
    MSG_SINK::get().clear();
    msg_set_debug_level(2);
    make_module();
    EXPECT_TRUE(module->create_device());
    EXPECT_FALSE(module->hssi_present());
    // Only the power-supply feature; no device information was built for the phases.
    ASSERT_EQ(module->features().size(), 1u);
    EXPECT_EQ(power_supply_count(), 1u);
    // Merge groups are made together with the transceiver features, so users of merge_groups have
    // to expect null on a design without transceivers.
    EXPECT_EQ(module->merge_groups(), nullptr);
    // A later phase still has to succeed for such a design, so the missing transceiver work is not
    // reported as a failure.
    EXPECT_TRUE(module->netlist_legalize_without_design());
    const auto& lines = MSG_SINK::get().debug_lines();
    // The 0 at the end of the line is the presence answer.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Will HSSI create features and create device? 0"), lines.end());
}

TEST_F(ZC_MODULE_TEST, FeatureListOnceAndAPowerSupplyForEveryCreateDevice) {
    fx.add_atom("tx0", fx.part->table.tx_buf);
    // The power-supply class follows this family and not the part's own: 52 gives the ZC supply
    // here, while 29 gives the ZD one in PowerSupplyVariantAndPartGatedFeatures.
    pflow_env_set_cmp_family(*PFLOW_ENV::get(), static_cast<DEV_FAMILY_ENUM>(52));
    make_module();
    ASSERT_TRUE(module->create_device());
    const size_t first = module->features().size();
    // Basic model (given the merge groups) first, the ZC power supply last, no optional feature on this part.
    ASSERT_EQ(first, 17u);
    auto* basic = dynamic_cast<HSSI_FPP_BASIC_MODEL*>(module->features().front());
    ASSERT_NE(basic, nullptr);
    // The basic model shares the module's merge groups and has no copy, so both see the same
    // collected atoms.
    EXPECT_EQ(basic->merge_groups(), module->merge_groups());
    EXPECT_EQ(typeid(*module->features().back()), typeid(HSSI_FPP_POWER_SUPPLY_ZC));
    EXPECT_EQ(hssi_current_power_supply(), module->features().back());
    // A second create_device keeps the list and appends a second power-supply feature, now the current one.
    ASSERT_TRUE(module->create_device());
    // The list grows from 17 to 18: the other features are built once, but each create_device adds
    // a power supply. Code that walks the features can therefore meet more than one.
    EXPECT_EQ(module->features().size(), first + 1);
    EXPECT_EQ(power_supply_count(), 2u);
    EXPECT_EQ(hssi_current_power_supply(), module->features().back());
    module.reset();
    // No pointer to either of the two supplies may remain once the module is gone.
    EXPECT_EQ(hssi_current_power_supply(), nullptr);
}

TEST_F(ZC_MODULE_TEST, PowerSupplyVariantAndPartGatedFeatures) {
    fx.add_atom("tx0", fx.part->table.tx_buf);
    // Base family 29 with device trait 64: the core-interface registration joins; SiP tile 1 adds the
    // 20-bit legality. The compiler facade's family other than 52 gives the ZD power supply.
    DEV_DEVICE_RECORD device =
        *dev_part_manager_find_device(fx.part->device.device().get_basic_info()->get_device_enum());
    device.family = static_cast<DEV_FAMILY_ENUM>(29);
    device.traits.insert(64);
    dev_part_manager_add_device(device);
    DEV_PART_RECORD part = *dev_part_manager_find_part(fx.part->device.device().get_basic_info()->get_part_enum());
    part.sip_tile = 1;
    dev_part_manager_add_part(part);
    pflow_env_set_cmp_family(*PFLOW_ENV::get(), static_cast<DEV_FAMILY_ENUM>(29));
    make_module();
    // Calls create_features directly. The presence answer is already there on the next line, so
    // this step runs the check itself and does not rely on create_device for it.
    ASSERT_TRUE(module->create_features());
    EXPECT_TRUE(module->hssi_present());
    std::vector<std::string> names;
    // Collects exact dynamic types, so a slot holding a derived class would not match.
    for (HSSI_FPP_FEATURE* feature : module->features()) names.push_back(typeid(*feature).name());
    // The 17 features of the plain part plus the two optional ones. The legality feature takes
    // slot 13 and moves those behind it by one; the registration comes in at 17, which leaves the
    // power supply last at 18.
    ASSERT_EQ(names.size(), 19u);
    EXPECT_EQ(names[13], typeid(ZIDE_DC_20BIT_DOUBLE_RATE_LEGALITY).name());
    EXPECT_EQ(names[17], typeid(HSSI_FEATURE_P2X_REGISTRATION).name());
    EXPECT_EQ(names[18], typeid(HSSI_FPP_POWER_SUPPLY_ZD).name());
}

}  // namespace

namespace {

// A ZC design that contains a transceiver atom, with one location on which the tests place their
// cells. The tests care whether a cell is placed, not where, so several cells may share this
// location.
struct ZC_PLACED : ZC_MODULE_TEST {
    FPP_LOCATION* some_location = nullptr;

    // The atom is added before the module is made, so that the module finds transceivers when it
    // checks.
    ZC_PLACED() {
        fx.add_atom("tx0", fx.part->table.tx_buf);
        make_module();
        some_location = module->create_location(FPP_SYMBOL::use("CLK_REGION"), "CLK_REGION_X0Y0");
    }
    // A clock region feeding a fractional PLL's reference-clock select through one link per select.
    FPP_CELL* clock_region_feeding(const std::vector<std::string>& selects) {
        FPP_CELL* region = module->create_cell(FPP_SYMBOL::use("CLK_REGION"), "clk_region0");
        for (const std::string& name : selects) {
            FPP_CELL* select = module->create_cell(FPP_SYMBOL::use("HSSI_CMU_FPLL_REFCLK_SELECT_PLD_ADAPT"), name);
            select->place(some_location);
            // The link runs from the region to the select; the direction matters, since the route
            // check looks at what drives the select.
            FPP_LINK::create(region, FPP_SYMBOL::use("CLK"), select, FPP_SYMBOL::use("REFCLK"), false);
        }
        return region;
    }
    // Picks out the errors in posting order and drops messages of other types, so that an
    // additional info message does not disturb the comparison.
    std::vector<std::string> error_texts() const {
        std::vector<std::string> texts;
        for (const MSG_RECORD& record : MSG_SINK::get().messages())
            if (record.post_type == MSG_POST_ERROR) texts.push_back(record.text);
        return texts;
    }
};

TEST_F(ZC_PLACED, UnroutedFpllReferenceClockFailsBeforeTheSolver) {
    clock_region_feeding({"fpll_sel_a", "fpll_sel_b"});
    MSG_SINK::get().clear();
    EXPECT_FALSE(module->post_placement_convergence_operations());
    // One unplaced region yields two errors, one for each select it feeds and in link order: the
    // check goes on after the first problem and reports them all before the phase fails.
    EXPECT_EQ(error_texts(),
              (std::vector<std::string>{
                  "FPLL REFCLK source < fpll_sel_a > is not routed./EHSSI_HSSI_ERR_MK_FPLL_NO_CLK_ROUTE",
                  "FPLL REFCLK source < fpll_sel_b > is not routed./EHSSI_HSSI_ERR_MK_FPLL_NO_CLK_ROUTE"}));
    // The solver instance has not even been created, so the failing check stands in front of it.
    EXPECT_FALSE(HSSI_PARAMETER_SOLVER::exists());
}

TEST_F(ZC_PLACED, PlacedClockRegionLetsTheSolverRun) {
    // Placing the region is the one change against the previous test, and it is enough to make the
    // route valid.
    clock_region_feeding({"fpll_sel_a"})->place(some_location);
    // Links into the clock region and to other cell types are not routes of a reference clock.
    FPP_CELL* unplaced = module->create_cell(FPP_SYMBOL::use("CLK_REGION"), "clk_region1");
    FPP_CELL* other = module->create_cell(FPP_SYMBOL::use("HSSI_PMA_RX"), "rx");
    // This second region is unplaced and feeds a cell that is not an fPLL select, so it must not
    // raise the error although its ports carry the same names.
    FPP_LINK::create(unplaced, FPP_SYMBOL::use("CLK"), other, FPP_SYMBOL::use("REFCLK"), false);
    MSG_SINK::get().clear();
    EXPECT_TRUE(module->post_placement_convergence_operations());
    EXPECT_TRUE(error_texts().empty());
    EXPECT_TRUE(HSSI_PARAMETER_SOLVER::exists());
    // The annotation phase neither calls features nor runs the solver.
    HSSI_PARAMETER_SOLVER::release_instance();
    EXPECT_TRUE(module->post_placement_annotation_op());
    EXPECT_FALSE(HSSI_PARAMETER_SOLVER::exists());
}

TEST_F(ZC_PLACED, DebugFilesGoToTheDatabaseDirectory) {
    const std::filesystem::path directory = std::filesystem::path(::testing::TempDir()) / "zc_debug_db";
    // Any directory from an earlier run is removed below and not created again by the test, so
    // files found afterwards were written in this run.
    std::filesystem::remove_all(directory);
    gen_set_db_dir_path(directory.string());
    // The three dump files depend on this switch, so it has to be on before the phase runs.
    cfg_set_on("hssi_debug_msg");
    ASSERT_TRUE(module->post_placement_convergence_operations());
    for (const char* file :
         {"after_hssi_solver.pcc.atom", "after_hssi_solver.place.txt", "after_hssi_solver.design.txt"}) {
        EXPECT_TRUE(std::filesystem::exists(directory / file)) << file;
        // Also looks in the working directory, because a file name used without the database path
        // would end up there.
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
    }
    std::filesystem::remove_all(directory);
}

TEST_F(ZC_PLACED, MergePassAfterALegalPlacement) {
    // The three phases have to run in this order: create_device makes the merge groups,
    // create_design fills them with atoms, and the phase after a legal placement uses them up.
    ASSERT_TRUE(module->create_device());
    ASSERT_NE(module->merge_groups(), nullptr);
    ASSERT_TRUE(module->create_design());
    // Fails only if the atom groups and the list of mergeable elements are both empty, in which
    // case the comparisons below would hold without testing anything.
    EXPECT_FALSE(pcc_merge_atom_groups_atoms(*module->merge_groups()).empty() &&
                 fx.part->device_data.m_mergeable_elements.empty());
    ASSERT_TRUE(module->post_process_legal_placement());
    const std::vector<DEV_ELEMENT_ENUM>& mergeable = fx.part->device_data.m_mergeable_elements;
    // One request for each mergeable element, in the order of the device data; the loop relies on
    // that order when it compares index by index.
    ASSERT_EQ(pcc_module_merge_requests(*module).size(), mergeable.size());
    for (size_t i = 0; i < mergeable.size(); ++i) {
        const PCC_MERGE_REQUEST& request = pcc_module_merge_requests(*module)[i];
        EXPECT_EQ(request.m_location_type, PCC_TRANSLATOR::get().element_to_symbol(mergeable[i]));
        // Compares addresses: each request has to point to the module's own legality object, which
        // must therefore live as long as the requests are used.
        EXPECT_EQ(request.m_legality, &module->merge_legality());
        EXPECT_NE(request.m_log, nullptr);
        // No location list and a cleared flag are passed with each request; the location type
        // alone narrows down what is merged.
        EXPECT_EQ(request.m_locations, nullptr);
        EXPECT_FALSE(request.m_flag);
    }
    // The groups are emptied after the pass, so atoms collected for this placement do not carry
    // over into a later one.
    EXPECT_TRUE(pcc_merge_atom_groups_atoms(*module->merge_groups()).empty());
}

TEST_F(ZC_PLACED, MergeableElementWithoutPlacerTypeIsAnInternalError) {
    ASSERT_TRUE(module->create_device());
    // Guards the front() call below, which is undefined on an empty vector.
    ASSERT_FALSE(fx.part->device_data.m_mergeable_elements.empty());
    // The mapping is removed after create_device, so the error is raised when the merge pass
    // translates the element and not during setup.
    pcc_translator_set_element_symbol(PCC_TRANSLATOR::get(), fx.part->device_data.m_mergeable_elements.front(),
                                      FPP_NULL);
    EXPECT_INTERNAL_ERROR(module->post_process_legal_placement(), "location_symbol != FPP_NULL");
}

// Every phase through the factory on a generated ZC part with a small transceiver design.
TEST(ZcModuleEndToEnd, EveryPhaseRunsOnAGeneratedPart) {
    XCVR_PART_FIXTURE fx(SYNTH_XCVR_FAMILY::ZC);
    fx.add_atom("tx0", fx.part->table.tx_buf);
    fx.add_atom("rx0", fx.part->table.rx_buf);
    fx.add_atom("ksmm0", fx.part->table.ksmm);
    std::unique_ptr<PCC_MODULE> module(hssi_fpp_create_module(static_cast<DEV_FAMILY_ENUM>(fx.part->table.family)));
    // Confirms the type once, which is what makes the static_casts further down valid.
    ASSERT_NE(dynamic_cast<ZIDE_DC_FPP_MODULE*>(module.get()), nullptr);
    PCC_PHASE_DRIVER run(module.get(), &fx.fpp_device, &fx.fpp_design, &fx.part->device.device(), &fx.chip_db_entry);
    // The part's channels give the checker model strips, so the optional constraints run a floorplan.
    for (const std::string& phase : PCC_PHASE_DRIVER::all_phases()) EXPECT_TRUE(run.run(phase)) << phase;
    EXPECT_TRUE(static_cast<ZIDE_DC_FPP_MODULE*>(module.get())->hssi_present());
    // A whole run makes one counted pass. As the count is process-wide, the value 1 also needs it
    // to be zero at the start.
    EXPECT_EQ(hssi_post_placement_pass_count, 1);
    // A second round of the device phases keeps the feature list and appends a power-supply feature.
    const size_t features = static_cast<ZIDE_DC_FPP_MODULE*>(module.get())->features().size();
    EXPECT_TRUE(run.run("create_device"));
    EXPECT_EQ(static_cast<ZIDE_DC_FPP_MODULE*>(module.get())->features().size(), features + 1);
}

}  // namespace

namespace {

TEST_F(ZC_MODULE_TEST, PadOfALocationAssignment) {
    CDB_ATOM_NODE* with_prefix = fx.add_atom("a", synth::IO_PAD, IO_PAD);
    CDB_ATOM_NODE* bare = fx.add_atom("b", synth::IO_PAD, IO_PAD);
    CDB_ATOM_NODE* unknown = fx.add_atom("c", synth::IO_PAD, IO_PAD);
    CDB_ATOM_NODE* unassigned = fx.add_atom("d", synth::IO_PAD, IO_PAD);
    // The pad is found with the prefix cut off ("PIN_AB12" leads to "AB12"), and the next
    // assignment shows that a bare pad name is accepted as well.
    assign_location(with_prefix, "PIN_AB12");
    assign_location(bare, "AC13");
    assign_location(unknown, "PIN_ZZ99");
    const DEV_PAD_INFO* pads = fx.part->device.device().get_pad_info();
    EXPECT_EQ(hssi_pad_of_location_assignment(with_prefix), pads->get_pad(0));
    EXPECT_EQ(hssi_pad_of_location_assignment(bare), pads->get_pad(1));
    // An assigned but unknown pin and a pad without any assignment give the same null, so a caller
    // cannot tell the two apart from the result.
    EXPECT_EQ(hssi_pad_of_location_assignment(unknown), nullptr);
    EXPECT_EQ(hssi_pad_of_location_assignment(unassigned), nullptr);
    // Turns plain numbers into the enum type, so that data without a named constant can be asked
    // for.
    const auto datum = [](int value) { return static_cast<DEV_PAD_BOOL_DATA_ENUM>(value); };
    EXPECT_TRUE(hssi_pad_bool_data_or_default(pads->get_pad(0), datum(74), false));
    // Pad 0 has datum 74 set and nothing stored for 75, so 75 follows the default: false here and
    // true on the next line.
    EXPECT_FALSE(hssi_pad_bool_data_or_default(pads->get_pad(0), datum(75), false));
    EXPECT_TRUE(hssi_pad_bool_data_or_default(pads->get_pad(0), datum(75), true));  // not valid: the default
    // A null pad also yields the default, so the result of a failed pad lookup can be passed
    // straight in.
    EXPECT_TRUE(hssi_pad_bool_data_or_default(nullptr, datum(74), true));
}

}  // namespace

namespace {

// Device data is kept per family: a ZC module reads its own part's tile name and mergeable elements,
// whatever module of another family ran before it in the process.
struct DEVICE_DATA_CASE {
    const char* name;
    // Runs a ZB module in the same process first, so that anything it leaves behind could affect
    // the ZC module.
    bool zb_module_first;
    const char* zc_tile_name;
    // The expected answer to whether the rotation feature is in the list, which follows from the
    // tile name.
    bool mk3_rotation;
};
void PrintTo(const DEVICE_DATA_CASE& c, std::ostream* os) { *os << c.name; }

class ZcDeviceDataOfItsFamily : public ::testing::TestWithParam<DEVICE_DATA_CASE> {};

TEST_P(ZcDeviceDataOfItsFamily, DecidesTheFeaturesFromItsOwnTileName) {
    const DEVICE_DATA_CASE& c = GetParam();
    // The ZB part and its module live just inside this block. They are destroyed before the ZC
    // part is built, so what could still leak is process-wide state.
    if (c.zb_module_first) {
        XCVR_PART_FIXTURE zb(SYNTH_XCVR_FAMILY::ZB);
        zb.part->device_data.m_default_tile_name = "zb_mk1";
        // Tile name and list are both made different from the ZC values: reading the ZB data by
        // mistake would lose the rotation feature in the mk3 rows and leave the merge groups
        // without atoms.
        zb.part->device_data.m_mergeable_elements.clear();
        zb.part->make_current();
        std::unique_ptr<PCC_MODULE> zb_module(
            hssi_fpp_create_module(static_cast<DEV_FAMILY_ENUM>(zb.part->table.family)));
        ASSERT_NE(zb_module, nullptr);
    }
    XCVR_PART_FIXTURE zc(SYNTH_XCVR_FAMILY::ZC);
    zc.part->device_data.m_default_tile_name = c.zc_tile_name;
    zc.part->device_data.m_mergeable_elements = {zc.part->table.tx_buf};
    // The data is filled in before the part becomes current and before the module is built, since
    // create_features reads it.
    zc.part->make_current();
    zc.add_atom("tx0", zc.part->table.tx_buf);
    // Declared after the part, so it is destroyed before the part it is attached to.
    ZIDE_DC_FPP_MODULE module;
    zc.attach(module);
    ASSERT_TRUE(module.create_features());

    bool mk3_rotation = false;
    for (HSSI_FPP_FEATURE* feature : module.features())
        mk3_rotation = mk3_rotation || dynamic_cast<ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION*>(feature) != nullptr;
    EXPECT_EQ(mk3_rotation, c.mk3_rotation);
    // The merge groups collect the atoms of the ZC list, not of the (empty) ZB one.
    ASSERT_NE(module.merge_groups(), nullptr);
    module.merge_groups()->add_atoms_from_design(&zc.builder.netlist());
    // The ZC list names the transmit-buffer element and the netlist has one such atom, tx0, hence
    // 1. With the empty ZB list it would be 0.
    EXPECT_EQ(pcc_merge_atom_groups_atoms(*module.merge_groups()).size(), 1u);
}

// Mk3Alone is the baseline without a ZB module, and Mk3AfterZb must give the same answer. The slca
// name also brings the rotation feature, while mk1 does not, so the last row shows that the
// feature is not simply always present.
INSTANTIATE_TEST_SUITE_P(Table, ZcDeviceDataOfItsFamily,
                         ::testing::Values(DEVICE_DATA_CASE{"Mk3Alone", false, "zc_mk3", true},
                                           DEVICE_DATA_CASE{"Mk3AfterZb", true, "zc_mk3", true},
                                           DEVICE_DATA_CASE{"SlcaAfterZb", true, "zc_slca", true},
                                           DEVICE_DATA_CASE{"Mk1AfterZb", true, "zc_mk1", false}),
                         CASE_NAME());

}  // namespace
