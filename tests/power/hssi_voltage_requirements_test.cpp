// The voltage requirements of transceiver cells: what the parameter helper allows a cell's atom
// becomes the cell's requirement on the supply's voltage resource, failures are reported, cluster
// cells inherit their children's requirements, and the placer keeps cells with disjoint voltages
// out of one power region.
#include "power/hssi_fpp_power_supply.h"
#include "power/hssi_fpp_power_supply_zc.h"

#include "entry/hssi_module_factory.h"
#include "modules/hssi_fpp_basic_model.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cut/cut_hssi_pma_util_testing.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_power_supply_info_testing.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform_fixtures/fpp/fpp_placer.h"
#include "platform_fixtures/synth/synth_design.h"
#include "tests/support/hssi_fpp_power_supply_test_access.h"
#include "tests/support/module_fixture.h"
#include "tests/support/pcc_phase_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hssi_voltage_requirements_test {

namespace {

using ACCESS = HSSI_FPP_POWER_SUPPLY_TEST_ACCESS;

// Supply numbers, as supply_symbol takes them and as they are cast to DEV_POWER_SUPPLY_ENUM.
constexpr int VCCT = 30;
constexpr int VCCR = 32;
constexpr int VCCH = 33;
constexpr int VCCEHT = 34;
// The setting names do not line up with the supply names. On a transmit buffer, VCCR_VOLTAGE is
// checked against supply VCCT, and VCCT_VOLTAGE against supply VCCH; the tests below depend on
// this pairing.
constexpr ACF_VARIABLE_TYPE_ENUM VCCR_VOLTAGE = static_cast<ACF_VARIABLE_TYPE_ENUM>(1198);
constexpr ACF_VARIABLE_TYPE_ENUM VCCT_VOLTAGE = static_cast<ACF_VARIABLE_TYPE_ENUM>(1199);
// A cell that no voltage suits gets an instance line below a shared header. A user value that is
// not allowed gets its own error, without a header.
constexpr unsigned NOT_FOUND_HEADER = 15249;
constexpr unsigned NOT_FOUND_INSTANCE = 15250;
constexpr unsigned INVALID_VSF_VALUE = 14498;

// Gives the names in the order of the argument. Tests compare them with a requirement's values as
// whole vectors, so list the voltages in ascending order.
std::vector<std::string> voltage_names(const std::vector<int>& voltages_mv) {
    std::vector<std::string> names;
    for (int mv : voltages_mv) names.push_back(dstr_get_debug_string(DEV_VOLTAGE_INFO::voltage_mv_to_enum(mv)));
    return names;
}

// The example design (three bonded duplex channels) on a generated ZB part whose module has built
// its device model; the tests then set data rates and assignments and run create_design.
struct VOLTAGE_REQUIREMENTS : ::testing::Test {
    // The declaration order matters: the design is generated from the part, and the chip database
    // entry points at the design's netlist.
    ZB_PART part{6};
    std::unique_ptr<SYNTH_XCVR_DESIGN> design = synth_make_xcvr_design(*part.part, {.channels = 3});
    CDB_CHIP_DB_ENTRY chip_db_entry{&design->netlist()};
    std::unique_ptr<PCC_MODULE> module;
    std::unique_ptr<PCC_PHASE_DRIVER> run;

    VOLTAGE_REQUIREMENTS() {
        // The flow environment is shared by the whole process, so the destructor must take this
        // netlist out again before the design is freed.
        pflow_env_set_netlist(*PFLOW_ENV::get(), &design->netlist());
        pflow_env_set_chip_db_entry(*PFLOW_ENV::get(), &chip_db_entry);
        module.reset(hssi_fpp_create_module(static_cast<DEV_FAMILY_ENUM>(part.part->table.family)));
        run = std::make_unique<PCC_PHASE_DRIVER>(module.get(), &part.fpp_device, &part.fpp_design,
                                                 &part.part->device.device(), &chip_db_entry);
        msg_set_debug_level(2);
    }
    ~VOLTAGE_REQUIREMENTS() override {
        // The module is destroyed while the environment still names the netlist it worked on.
        module.reset();
        pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
        // Data rates are kept per atom outside the fixture; left there, they would outlive the
        // atoms and could reach the next test.
        cut_hssi_pma_util_clear_data_rates();
    }
    // Runs both phases, so set rates and assignments before calling it. The sink is cleared in
    // between, which leaves only the messages of create_design to check.
    bool create_design() {
        EXPECT_TRUE(run->run("create_device"));
        MSG_SINK::get().clear();
        return run->run("create_design");
    }
    // An atom that never gets a rate counts as 0 Mbps, which the checks below show to allow every
    // voltage of a supply's choice.
    void set_rate(CDB_ATOM_NODE* atom, double mbps) {
        cut_hssi_pma_util_set_data_rate(atom, BIG_TIME(mbps, TIME_UNIT_MBPS));
    }
    static void assign(CDB_ATOM_NODE* atom, ACF_VARIABLE_TYPE_ENUM variable, const std::string& value) {
        // The assignment is stored under the atom's full path, so it applies to that one instance.
        acf_manager_add_instance_assignment(ACF_MANAGER::get(), hdb_instance_name_add_path(atom->get_string_hpath()),
                                            variable, hdb_option_make_string(value));
    }
    FPP_CELL* cell_of(const CDB_ATOM_NODE* atom) const {
        // A cell's payload is the id of its atom.
        return part.fpp_design.cell_with_payload(static_cast<FPP_PAYLOAD>(atom->get_id()));
    }
    // The voltage names a cell requires of the supply; {"none"} without a requirement.
    static std::vector<std::string> required(const FPP_CELL* cell, int supply) {
        const FPP_REQUIREMENT* requirement = cell->requirement(HSSI_FPP_POWER_SUPPLY::supply_symbol(supply));
        // A missing requirement reads as "none", which keeps it apart from a requirement with an
        // empty list of values.
        if (requirement == nullptr) return {"none"};
        // A cell asks for one unit of the supply, however many voltages it accepts; the values are
        // alternatives.
        EXPECT_EQ(requirement->count(), 1);
        std::vector<std::string> names;
        for (const FPP_VAL& value : requirement->values()) names.push_back(value.cname());
        return names;
    }
    std::vector<const MSG_RECORD*> errors_and_infos() const {
        // The pointers refer to the sink's own records, so use them before the sink is cleared or
        // takes another message. Warnings are left out so that they cannot disturb the expected
        // counts.
        std::vector<const MSG_RECORD*> out;
        for (const MSG_RECORD& record : MSG_SINK::get().messages())
            if (record.post_type != MSG_POST_WARNING) out.push_back(&record);
        return out;
    }
};

TEST_F(VOLTAGE_REQUIREMENTS, CellsRequireWhatTheirDataRateAllowsAndClustersInheritIt) {
    const SYNTH_XCVR_DESIGN_CHANNEL& fast = design->channels[1];
    // At 20000 Mbps only 1120 mV remains of the 1030 and 1120 mV that an atom without a rate may
    // use.
    set_rate(fast.tx_buf, 20000);
    set_rate(fast.tx_cgb, 20000);
    set_rate(fast.rx_buf, 20000);
    set_rate(fast.cdr_pll, 20000);
    // A user value for the supply with one valid voltage is never asked about.
    assign(design->channels[2].tx_buf, VCCT_VOLTAGE, "1_03V");
    ASSERT_TRUE(create_design());
    // 1_03V is no VCCH voltage and would be refused if it were checked, so the empty list shows
    // that the check was skipped.
    EXPECT_TRUE(errors_and_infos().empty());

    const FPP_CELL* slow_tx = cell_of(design->channels[0].tx_buf);
    ASSERT_NE(slow_tx, nullptr);
    EXPECT_EQ(required(slow_tx, VCCT), voltage_names({1030, 1120}));
    EXPECT_EQ(required(slow_tx, VCCEHT), voltage_names({1200, 1800}));
    // VCCH has a single valid voltage here. There is nothing to choose, so the cell gets no
    // requirement at all instead of a list of one.
    EXPECT_EQ(required(slow_tx, VCCH), std::vector<std::string>{"none"});
    EXPECT_EQ(required(cell_of(fast.tx_buf), VCCT), voltage_names({1120}));
    EXPECT_EQ(required(cell_of(fast.rx_buf), VCCR), voltage_names({1120}));
    EXPECT_EQ(required(cell_of(design->channels[0].rx_buf), VCCR), voltage_names({1030, 1120}));
    // The channel clusters above the buffers take their children's requirements.
    ASSERT_NE(cell_of(fast.tx_buf)->parent(), nullptr);
    ASSERT_NE(cell_of(fast.rx_buf)->parent(), nullptr);
    EXPECT_EQ(required(cell_of(fast.tx_buf)->parent(), VCCT), voltage_names({1120}));
    EXPECT_EQ(required(cell_of(fast.rx_buf)->parent(), VCCR), voltage_names({1120}));
    // The narrowing stays inside its cluster: channel 1's limit of 1120 mV does not reach channel
    // 0's parent.
    EXPECT_EQ(required(slow_tx->parent(), VCCT), voltage_names({1030, 1120}));
}

TEST_F(VOLTAGE_REQUIREMENTS, TwoCellsWithoutAVcctVoltageShareOneHeader) {
    // 30000 Mbps is above what any VCCT voltage supports, so both buffers end with an empty set.
    set_rate(design->channels[0].tx_buf, 30000);
    set_rate(design->channels[1].tx_buf, 30000);
    EXPECT_FALSE(create_design());
    std::vector<unsigned> ids;
    for (const MSG_RECORD* record : errors_and_infos()) ids.push_back(record->id);
    // Nothing else is reported between the two failures, so the second adds its instance line to
    // the open group.
    EXPECT_EQ(ids, (std::vector<unsigned>{NOT_FOUND_HEADER, NOT_FOUND_INSTANCE, NOT_FOUND_INSTANCE}));
}

TEST_F(VOLTAGE_REQUIREMENTS, CellsWithoutAVoltageAreReportedUnderOneHeaderPerGroup) {
    // Channels 0 and 2 run faster than any voltage allows; channel 1 asks for a voltage its rate does
    // not allow. The assigned value's error ends a header's group, so channel 2 gets a header again.
    set_rate(design->channels[0].tx_buf, 30000);
    // This rate leaves only 1120 mV, so the 1030 mV assigned on the next line contradicts it. The
    // value is written with a small v, yet the message is expected to show 1_03V.
    set_rate(design->channels[1].tx_buf, 20000);
    assign(design->channels[1].tx_buf, VCCR_VOLTAGE, "1_03v");
    set_rate(design->channels[2].tx_buf, 30000);
    set_rate(design->channels[2].rx_buf, 30000);  // supply 32 without a user value: counted, not reported
    EXPECT_FALSE(create_design());

    const std::vector<const MSG_RECORD*> messages = errors_and_infos();
    ASSERT_EQ(messages.size(), 5u);
    std::vector<unsigned> ids;
    for (const MSG_RECORD* record : messages) ids.push_back(record->id);
    // In order: a header and a line for channel 0, the refused value of channel 1, then a new
    // header and a line for channel 2. The receive buffer of channel 2 adds no message.
    EXPECT_EQ(ids, (std::vector<unsigned>{NOT_FOUND_HEADER, NOT_FOUND_INSTANCE, INVALID_VSF_VALUE, NOT_FOUND_HEADER,
                                          NOT_FOUND_INSTANCE}));
    EXPECT_NE(
        messages[1]->text.find("data-rate: 30000 Mbps  instance: " + design->channels[0].tx_buf->get_string_hpath()),
        std::string::npos);
    const MSG_RECORD& invalid = *messages[2];
    EXPECT_NE(
        invalid.text.find("illegal voltage assignment of 1_03V for the XCVR_VCCR_VOLTAGE pin for HSSI block instance " +
                          design->channels[1].tx_buf->get_string_hpath()),
        std::string::npos);
    ASSERT_EQ(invalid.sub_msgs.size(), 1u);
    // The standalone checker knows no GT channel, so the device kind always reads GX.
    EXPECT_NE(invalid.sub_msgs[0].text.find("value 1_03V is not allowed for GX devices. Valid voltage setting is 1_12V "
                                            "for data rate 20000 Mbps"),
              std::string::npos);
    // The failing cells get no requirement of that supply.
    EXPECT_EQ(required(cell_of(design->channels[0].tx_buf), VCCT), std::vector<std::string>{"none"});
}

TEST_F(VOLTAGE_REQUIREMENTS, AVcchUserValueNamesTheVcctSettingAndJoinsTheAllowedValuesWithOr) {
    // Give supply 33 a choice, so that its cells are asked about it.
    dev_power_supply_info_set_valid_voltages_mv(*part.part->device.device().get_power_supply_info(),
                                                static_cast<DEV_POWER_SUPPLY_ENUM>(VCCH), {1800, 1850});
    const auto code = [](int mv) { return DEV_VOLTAGE_INFO::voltage_mv_to_enum(mv); };
    // Two places must agree: the device's list makes the supply a choice, and the helper's bands
    // say which of its voltages a rate allows. Widening only the list would not make 1850 mV an
    // allowed value.
    cut_hssi_pma_util_set_voltage_bands(static_cast<DEV_POWER_SUPPLY_ENUM>(VCCH), {{28300, {code(1800), code(1850)}}});
    assign(design->channels[0].tx_buf, VCCT_VOLTAGE, "1_03V");
    EXPECT_FALSE(create_design());
    // The bands live outside the fixture and its destructor does not reset them. They are put back
    // before the first ASSERT, which could otherwise leave the test early and pass the change on.
    cut_hssi_pma_util_set_voltage_bands(static_cast<DEV_POWER_SUPPLY_ENUM>(VCCH), {{28300, {code(1800)}}});

    const std::vector<const MSG_RECORD*> messages = errors_and_infos();
    // Only channel 0 carries a user value, so only it is refused; the other buffers accept both
    // voltages silently.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->id, INVALID_VSF_VALUE);
    EXPECT_NE(messages[0]->text.find("1_03V for the XCVR_VCCT_VOLTAGE pin"), std::string::npos);
    ASSERT_EQ(messages[0]->sub_msgs.size(), 1u);
    // No rate was set, hence 0 Mbps. With two allowed values the text joins them by "or", where a
    // single value stands alone.
    EXPECT_NE(messages[0]->sub_msgs[0].text.find("Valid voltage setting is 1_80V or 1_85V for data rate 0 Mbps"),
              std::string::npos);
    // Without a user value the whole allowed set becomes the requirement.
    EXPECT_EQ(required(cell_of(design->channels[1].tx_buf), VCCH), voltage_names({1800, 1850}));
}

TEST_F(VOLTAGE_REQUIREMENTS, TheAllowAllSwitchLeavesEveryCellFree) {
    cfg_set_value("zide_db_allow_all_power", "on");
    // This rate fails create_design in the tests above, so success here shows that the switch
    // skips the voltage check.
    set_rate(design->channels[0].tx_buf, 30000);
    const bool result = create_design();
    // The switch is global. It is turned off before anything is checked, so a failed expectation
    // cannot leave it on for later tests.
    cfg_set_value("zide_db_allow_all_power", "off");
    EXPECT_TRUE(result);
    // The loop covers the clusters as well as the buffers, since a cluster could only inherit a
    // requirement from a child that has one.
    for (const FPP_CELL* cell : part.fpp_design.cells())
        for (int supply : {VCCT, VCCR, VCCEHT}) EXPECT_EQ(required(cell, supply), std::vector<std::string>{"none"});
}

TEST_F(VOLTAGE_REQUIREMENTS, ACellWithoutAnAtomGetsNoRequirementAndATrace) {
    // The phases are run one by one instead of through create_design(), because the extra cell has
    // to be added between them.
    ASSERT_TRUE(run->run("create_device"));
    // A cell of the TX buffer's type that stands for no atom of the netlist.
    FPP_CELL* orphan = FPP_CELL::create(&part.fpp_design, module.get());
    // With this type the cell would normally need VCCT; the missing atom is then the only reason
    // for it to get nothing.
    orphan->set_type(PCC_TRANSLATOR::get().element_to_symbol(part.part->table.tx_buf));
    MSG_SINK::get().clear();
    ASSERT_TRUE(run->run("create_design"));
    EXPECT_EQ(required(orphan, VCCT), std::vector<std::string>{"none"});
    bool traced = false;
    // Other traces may be printed at this debug level, so one matching line anywhere is enough.
    for (const std::string& line : MSG_SINK::get().debug_lines())
        traced = traced || line.find("has no atom: it gets no voltage requirement") != std::string::npos;
    EXPECT_TRUE(traced);
}

TEST_F(VOLTAGE_REQUIREMENTS, ThePlacerKeepsChannelsWithDisjointVoltagesOffOneRail) {
    // Channel 0 needs the higher VCCT, channel 1 is assigned the lower one. The strip's side has one
    // VCCT rail, so once channel 0 is placed there is no room left for channel 1.
    set_rate(design->channels[0].tx_buf, 20000);
    assign(design->channels[1].tx_buf, VCCR_VOLTAGE, "1_03V");
    // Each cell has a voltage of its own, so create_design succeeds; the conflict between cells
    // shows only in placement.
    ASSERT_TRUE(create_design());
    FPP_PLACER placer(&part.fpp_device, &part.fpp_design, {});
    placer.place();
    const FPP_CELL* high = cell_of(design->channels[0].tx_buf);
    ASSERT_NE(high->location(), nullptr);
    // Channel 1 stays unplaced, while channel 2 still fits because it also accepts 1120 mV.
    EXPECT_EQ(cell_of(design->channels[1].tx_buf)->location(), nullptr);
    EXPECT_NE(cell_of(design->channels[2].tx_buf)->location(), nullptr);
    // The rail is the VCCT resource found at the placed cell's location. After placement it must
    // still count 1120 mV as usable and no longer count 1030 mV.
    const FPP_RESOURCE* rail = high->location()->resource(HSSI_FPP_POWER_SUPPLY::supply_symbol(VCCT));
    ASSERT_NE(rail, nullptr);
    EXPECT_GT(
        rail->value_count(FPP_VAL(HSSI_FPP_POWER_SUPPLY::voltage_symbol(DEV_VOLTAGE_INFO::voltage_mv_to_enum(1120)))),
        0);
    EXPECT_LE(
        rail->value_count(FPP_VAL(HSSI_FPP_POWER_SUPPLY::voltage_symbol(DEV_VOLTAGE_INFO::voltage_mv_to_enum(1030)))),
        0);
}

TEST(HssiVoltageRequirementsZc, FitterInsertedCellsAndCellsWithoutAtomsGetNothingAndNoSwitchFreesTheRest) {
    // The ZC hook on the ZB part's power model: a ZB feature builds the model (and, with the allow-all
    // switch on, requires nothing), the ZC feature borrows it and runs its own create_design.
    ZB_PART part{6};
    std::unique_ptr<SYNTH_XCVR_DESIGN> design = synth_make_xcvr_design(*part.part, {.channels = 2});
    // The atom has the same type as the channels' transmit buffers, so the type cannot explain why
    // it gets no requirement.
    CDB_ATOM_NODE* inserted = design->builder.atom("FITTER_INSERTED_tx_buf", part.part->table.tx_buf).node();
    CDB_CHIP_DB_ENTRY chip_db_entry{&design->netlist()};
    pflow_env_set_netlist(*PFLOW_ENV::get(), &design->netlist());
    pflow_env_set_chip_db_entry(*PFLOW_ENV::get(), &chip_db_entry);
    auto* zb_power = new HSSI_FPP_POWER_SUPPLY();
    auto* zc_power = new HSSI_FPP_POWER_SUPPLY_ZC();
    TEST_ZB_MODULE module({new HSSI_FPP_BASIC_MODEL(nullptr), zb_power, zc_power});
    PCC_PHASE_DRIVER run(&module, &part.fpp_device, &part.fpp_design, &part.part->device.device(), &chip_db_entry);
    ASSERT_TRUE(run.run("create_device"));
    // create_device has filled these three tables in the ZB feature, so the copy must come after
    // it and before create_design. Without power nets the ZC feature would stop early and require
    // nothing, as the last test shows.
    ACCESS::element_supplies(*zc_power) = ACCESS::element_supplies(*zb_power);
    ACCESS::used_supplies(*zc_power) = ACCESS::used_supplies(*zb_power);
    ACCESS::power_net_map(*zc_power) = ACCESS::power_net_map(*zb_power);
    FPP_CELL* orphan = FPP_CELL::create(&part.fpp_design, &module);
    orphan->set_type(PCC_TRANSLATOR::get().element_to_symbol(part.part->table.tx_buf));

    // With the switch on, the ZB feature adds no requirements. Each VCCT requirement found below
    // therefore comes from the ZC feature, which ignores the switch.
    cfg_set_value("zide_db_allow_all_power", "on");
    const bool result = run.run("create_design");
    cfg_set_value("zide_db_allow_all_power", "off");
    EXPECT_TRUE(result);
    const auto requires_vcct = [&](const CDB_ATOM_NODE* atom) {
        const FPP_CELL* cell = part.fpp_design.cell_with_payload(static_cast<FPP_PAYLOAD>(atom->get_id()));
        // A missing cell fails here; otherwise it would look like a cell without a requirement and
        // satisfy the EXPECT_FALSE below.
        EXPECT_NE(cell, nullptr);
        return cell != nullptr && cell->requirement(HSSI_FPP_POWER_SUPPLY::supply_symbol(VCCT)) != nullptr;
    };
    EXPECT_TRUE(requires_vcct(design->channels[0].tx_buf));
    EXPECT_TRUE(requires_vcct(design->channels[1].tx_buf));
    EXPECT_FALSE(requires_vcct(inserted));
    EXPECT_EQ(orphan->requirement(HSSI_FPP_POWER_SUPPLY::supply_symbol(VCCT)), nullptr);
    // The netlist leaves the environment before the design that owns it is destroyed.
    pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
}

TEST(HssiVoltageRequirementsZc, ADeviceWithoutPowerNetsNeedsNothing) {
    // The trace appears only at a raised debug level, and the sink is cleared so that exactly one
    // line can be expected.
    msg_set_debug_level(2);
    MSG_SINK::get().clear();
    HSSI_FPP_POWER_SUPPLY_ZC power;
    // The feature never ran create_device, so it has no power nets. That counts as success and
    // disables the feature.
    EXPECT_TRUE(power.create_design());
    ASSERT_EQ(MSG_SINK::get().debug_lines().size(), 1u);
    EXPECT_NE(
        MSG_SINK::get().debug_lines()[0].find("No Power Region Found for this device, power supply feature disabled"),
        std::string::npos);
}

}  // namespace

}  // namespace hssi_voltage_requirements_test
