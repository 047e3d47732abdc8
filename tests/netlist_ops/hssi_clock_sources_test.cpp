// The clock-source look-ups of the atom insertion: the atom on the CLKUSR pad, the first usable block of
// an element, the oscillators, the current device and its tests, the type-1 clock buffer, and the
// once-per-call-site hack-warning banner.
#include "netlist_ops/hssi_clock_sources.h"

#include "device_model/hssi_device_data_access.h"
#include "device_model/hssi_device_info.h"
#include "netlist_ops/hssi_hack_warning.h"
#include "platform/cdb/cdb_atom_blackbox.h"
#include "platform/cdb/cdb_atom_blackbox_testing.h"
#include "platform/cdb/cdb_atom_node_testing.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cdb/cdb_pcc_atom_info.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_die_info_testing.h"
#include "platform/dev/dev_family_manager_testing.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_pad_info_testing.h"
#include "platform/dev/dev_pad_testing.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform/dev/dev_power_supply_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/synth/synth_clkusr_pin.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "tests/support/case_names.h"
#include "tests/support/internal_error.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

// Tests look-ups that start from a device or netlist and return one atom, terminal, block id or
// device number, and how each reports finding nothing: a null or -1 result, an untouched output
// argument, a posted message or an internal error. Most tests share a synthetic part and the
// device information built on it; netlists are made by hand with raw type numbers. Oscillators are
// recognised by hierarchical name as well as type, so the helper here must register the paths of a
// netlist's atoms before such a look-up. Tests that set the current device or the flow's chip
// entry clear it again at their end.
void name_all(const CDB_ATOM_NETLIST& netlist) {
    for (const CDB_ATOM_NODE* atom : netlist.nodes(CDB_TRAVERSAL_HIERARCHY))
        hdb_instance_name_add_path(atom->get_string_hpath());
}

// Member order matters: device_info is initialised with the address of the device inside fx, so fx
// has to be constructed first and destroyed last.
struct CLOCK_SOURCES : ::testing::Test {
    XCVR_PART_FIXTURE fx{SYNTH_XCVR_FAMILY::ZC};
    HSSI_DEVICE_INFO device_info{&fx.part->device.device(), hssi_get_device_data(), 1, true};
};

// --- the CLKUSR pin ---------------------------------------------------------------------------------

struct CLKUSR_PIN : CLOCK_SOURCES {
    // An I/O pad location for a plain pad block first, then one for the CLKUSR pad block.
    FPP_LOCATION* add_pad_locations() {
        const DEV_GLOBAL_ID plain = fx.part->strips[0].channels[0].rx_pad;
        // Integer field 1 is the one the illegal-id test sets to -1; the value 7 gives the plain
        // pad an acceptable id, so it cannot set off that error itself.
        dev_pad_set_int_data(dev_pad_info_add_pad(*fx.part->device.device().get_pad_info(), plain), 1, 7);
        const FPP_SYMBOL type = PCC_TRANSLATOR::get().element_to_symbol(synth::IO_PAD);
        // The payload is the pad's global id, which ties a location to its pad.
        fx.fpp_device.create_location(type, "plain")->set_payload(plain);
        // Created second, so a look-up that walks the locations in order has to pass over the
        // plain pad before it gets here.
        FPP_LOCATION* location = fx.fpp_device.create_location(type, "clkusr");
        location->set_payload(clkusr_gid);
        return location;
    }
    // This initialiser runs after the base fixture is complete, so the part exists, and before the
    // test body, so each CLKUSR_PIN test starts with the pad already in the device.
    DEV_GLOBAL_ID clkusr_gid = synth_add_clkusr_pin(*fx.part);
};

TEST_F(CLOCK_SOURCES, WithoutACLKUSRPadThereIsNoPinAtomAndNothingIsPosted) {
    // Replaces the pad information with an empty one. The location created below still carries a
    // pad id, so the null result comes from there being no CLKUSR pad and not from a lack of
    // locations.
    dev_device_set_pad_info(fx.part->device.device(), std::make_unique<DEV_PAD_INFO>());
    const FPP_SYMBOL type = PCC_TRANSLATOR::get().element_to_symbol(synth::IO_PAD);
    fx.fpp_device.create_location(type, "pad")->set_payload(fx.part->strips[0].channels[0].rx_pad);
    EXPECT_EQ(hssi_find_clkusr_pin_atom(&device_info, &fx.fpp_device, true), nullptr);
    EXPECT_TRUE(MSG_SINK::get().messages().empty());
}

TEST_F(CLKUSR_PIN, AnEmptyCLKUSRPadPostsTheErrorAndGivesNoAtom) {
    add_pad_locations();
    // With the last argument true the pin name goes to standard output; the placed-cell test
    // passes false and expects no output.
    CaptureStdout();
    EXPECT_EQ(hssi_find_clkusr_pin_atom(&device_info, &fx.fpp_device, true), nullptr);
    EXPECT_EQ(GetCapturedStdout(), "CLKUSR Pin-name = PIN_CLKUSR\n");
    // Fatal on a wrong count, since the next two lines index the first message.
    ASSERT_EQ(MSG_SINK::get().messages().size(), 1u);
    EXPECT_EQ(MSG_SINK::get().messages()[0].id, 17950u);
    EXPECT_EQ(MSG_SINK::get().messages()[0].post_type, MSG_POST_ERROR);
}

TEST_F(CLKUSR_PIN, ThePlacedCellGivesItsAtom) {
    FPP_LOCATION* location = add_pad_locations();
    CDB_ATOM_NODE* pin = fx.add_atom("clkusr_pin", synth::IO_PAD);
    CDB_PCC_ATOM_INFO atoms(&fx.builder.netlist());
    // The module has to know the design and the atom information before it creates a cell. The
    // cell then links the two ends of the look-up: it is placed on the CLKUSR location and stands
    // for the pin atom, which is what must come back.
    PCC_MODULE module;
    pcc_module_set_fpp_design(module, &fx.fpp_design);
    pcc_module_set_atom_info(module, &atoms);
    module.create_cell(PCC_TRANSLATOR::get().element_to_symbol(synth::IO_PAD), pin)->place(location);
    CaptureStdout();
    EXPECT_EQ(hssi_find_clkusr_pin_atom(&device_info, &fx.fpp_device, false), pin);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_TRUE(MSG_SINK::get().messages().empty());
}

TEST_F(CLKUSR_PIN, AnIllegalPinIdIsAnInternalError) {
    add_pad_locations();
    // Overwrites the id of the CLKUSR pad after its location has been made, so the look-up still
    // finds the location and fails only on the id.
    dev_pad_set_int_data(*fx.part->device.device().get_pad_info()->get_pad_by_global_id(clkusr_gid), 1, -1);
    EXPECT_INTERNAL_ERROR(hssi_find_clkusr_pin_atom(&device_info, &fx.fpp_device, false),
                          "Illegal Pin-ID for CLKUSR pin");
}

// --- first usable blocks ------------------------------------------------------------------------------

TEST_F(CLOCK_SOURCES, FirstEnabledGidReportsEveryGidItExaminesWhateverTheVerboseFlag) {
    DEV_DIE_INFO& die = fx.part->device.die_info();
    const std::vector<DEV_GLOBAL_ID>& gids =
        die.get_global_ids(fx.part->device.basic_info().get_element_by_enum(synth::CDR_PLL));
    // Two blocks are needed: the first is disabled below, and the second must then be the answer.
    ASSERT_GE(gids.size(), 2u);
    dev_die_info_set_global_id_enabled(die, gids[0], false);
    CaptureStdout();
    EXPECT_EQ(hssi_first_enabled_gid_of_element(&device_info, synth::CDR_PLL, false), static_cast<int>(gids[1]));
    // Passing false does not silence the report. Both examined blocks are printed in order, the
    // first with 0 because it was just disabled and the second with 1, where the search stops.
    EXPECT_EQ(GetCapturedStdout(), "Available gid: " + std::to_string(gids[0]) + "\nIs id enabled? 0\nAvailable gid: " +
                                       std::to_string(gids[1]) + "\nIs id enabled? 1\n");
    // The CDR PLL's first gid, enabled or not.
    CaptureStdout();
    EXPECT_EQ(hssi_first_valid_cdr_pll_gid(&device_info, true), static_cast<int>(gids[0]));
    EXPECT_EQ(GetCapturedStdout(), "First valid CDR PLL location (block-gid) = " + std::to_string(gids[0]) + "\n");
    // An element the part does not describe.
    EXPECT_EQ(hssi_first_enabled_gid_of_element(&device_info, static_cast<DEV_ELEMENT_ENUM>(3462), true), -1);
}

// --- oscillators and clock buffers ------------------------------------------------------------------

TEST_F(CLOCK_SOURCES, OscillatorsAreKnownByAtomTypeAndName) {
    CDB_NETLIST_BUILDER& b = fx.builder;
    // Has the oscillator's atom type, 283, but not the name, so type alone must not be enough.
    CDB_ATOM_NODE* unnamed_sdm = b.atom("sdm_osc", 1, 283);
    // Atoms made through this second builder sit inside the blackbox, so their hierarchical paths
    // are longer than the names given here; recognition has to cope with that.
    CDB_NETLIST_BUILDER ip = b.blackbox("ip");
    CDB_ATOM_NODE* sdm = ip.atom("u_oscillator_dut", 1, 283);
    CDB_ATOM_NODE* trs = ip.atom("TESSIK_INSERTED_INTOSC_FOR_TRS", 1, 30);
    // The counterpart for type 30: right type, wrong name.
    CDB_ATOM_NODE* trs_type_only = b.atom("osc", 1, 30);
    // Has to follow the creation of the atoms and precede the checks, because an atom whose path
    // is not registered is not recognised.
    name_all(b.netlist());
    EXPECT_TRUE(hssi_is_trs_internal_oscillator(trs));
    EXPECT_FALSE(hssi_is_trs_internal_oscillator(trs_type_only));
    EXPECT_FALSE(hssi_is_trs_internal_oscillator(sdm));
    EXPECT_TRUE(hssi_is_known_sdm_oscillator(sdm));
    EXPECT_FALSE(hssi_is_known_sdm_oscillator(unnamed_sdm));

    CDB_ATOM_NODE* found = nullptr;
    // The result goes through the pointer argument, which is written only on a match; callers must
    // therefore set it to null beforehand to tell the outcomes apart.
    hssi_find_sdm_oscillator_atom(&b.netlist(), &found);
    EXPECT_EQ(found, sdm);
    // A netlist without a recognised SDM oscillator leaves the answer as it was.
    CDB_NETLIST_BUILDER other;
    other.atom("sdm_osc", 1, 283);
    name_all(other.netlist());
    hssi_find_sdm_oscillator_atom(&other.netlist(), &found);
    EXPECT_EQ(found, sdm);
}

TEST_F(CLOCK_SOURCES, AnAtomWithoutInstanceNameIsNoOscillator) {
    // Same name and type as the atom recognised in the previous test. The one thing left out is
    // the call to name_all, and that is enough for the answer to be false.
    CDB_ATOM_NODE* trs = fx.builder.atom("TESSIK_INSERTED_INTOSC_FOR_TRS", 1, 30);
    EXPECT_FALSE(hssi_is_trs_internal_oscillator(trs));
}

TEST_F(CLOCK_SOURCES, TheSdmClockIsTheFirstTopLevelBlackboxOutputItReaches) {
    CDB_NETLIST_BUILDER& b = fx.builder;
    CDB_NETLIST_BUILDER outer = b.blackbox("outer");
    CDB_NETLIST_BUILDER inner = outer.blackbox("inner");
    // The oscillator sits two blackboxes deep, inside inner, which is inside outer.
    CDB_ATOM_NODE* sdm = inner.atom("oscillator_dut", 1, 283).out(4522);
    CDB_ATOM_BLACKBOX* inner_box = inner.netlist().get_parent_blackbox();
    CDB_ATOM_BLACKBOX* outer_box = outer.netlist().get_parent_blackbox();
    // First an output port of the nested blackbox, then one of the top-level blackbox.
    const CDB_ATOM_BLACKBOX_PORT& nested = cdb_atom_blackbox_add_port(*inner_box, "clk_out", false);
    // The nested port is connected first on purpose: a look-up that took the first blackbox port
    // it met would stop here and return the wrong terminal.
    CDB_NETLIST_BUILDER::connect(sdm, 4522, nested.get_port_atom(), 3);
    const CDB_ATOM_BLACKBOX_PORT& top = cdb_atom_blackbox_add_port(*outer_box, "clk_out", false);
    CDB_NETLIST_BUILDER::connect(sdm, 4522, top.get_port_atom(), 3);
    CDB_ATOM_OTERM* clock = nullptr;
    EXPECT_TRUE(hssi_sdm_oscillator_clock_oterm(sdm, &clock));
    // The answer is the terminal on the outside of the top-level port, not the oscillator's own
    // output 4522.
    EXPECT_EQ(clock, top.get_outer_oterm());

    // An oscillator whose output leads to no blackbox port has no clock to give, which is an
    // internal error rather than a false return.
    CDB_ATOM_NODE* lonely = b.atom("lonely_osc", 1, 283).out(4522);
    EXPECT_INTERNAL_ERROR(hssi_sdm_oscillator_clock_oterm(lonely, &clock), "bbox_oterm");
}

TEST_F(CLOCK_SOURCES, TheType1ClockBufferBehindAnInputBuffer) {
    CDB_NETLIST_BUILDER& b = fx.builder;
    CDB_ATOM_NODE* ibuf = b.atom("ibuf", 646, 203).out(114);
    CDB_ATOM_NODE* logic = b.atom("logic", 3810);
    CDB_ATOM_NODE* type2 = b.atom("gclk", 559, 12).enum_param(42, 2);
    CDB_ATOM_NODE* type1 = b.atom("rclk", 559, 12).enum_param(42, 1);
    // The match is connected last. The search has to step over a load of another element (3810),
    // then over a clock buffer whose parameter 42 is 2, before it reaches the one where it is 1.
    for (CDB_ATOM_NODE* load : {logic, type2, type1}) CDB_NETLIST_BUILDER::connect(ibuf, 114, load, 12);
    const CDB_ATOM_OTERM* out = ibuf->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(114));
    EXPECT_EQ(hssi_find_type1_clock_buffer(out), type1);
    // A freshly added output has no loads, so the search ends with null; a null terminal, by
    // contrast, is an internal error.
    EXPECT_EQ(hssi_find_type1_clock_buffer(cdb_atom_node_add_output_term(*type1, static_cast<DB_OUTPUT_PORT_TYPE>(22))),
              nullptr);
    EXPECT_INTERNAL_ERROR(hssi_find_type1_clock_buffer(nullptr), "ibuf_oterm");
}

// --- the current device -------------------------------------------------------------------------------

struct DEVICE_CASE {
    const char* name;
    int part;
    bool power_info;
    // 0 stands for no device reported.
    int expected;
};

// Lets googletest print a case by its name in failure messages.
void PrintTo(const DEVICE_CASE& c, std::ostream* os) { *os << c.name; }

class HssiCurrentDevice : public ::testing::TestWithParam<DEVICE_CASE> {};

TEST_P(HssiCurrentDevice, IsThePartsDeviceOnlyForARealPartWithPowerInformation) {
    const DEVICE_CASE& c = GetParam();
    DEV_PART_RECORD part;
    part.part = static_cast<DEV_PART_ENUM>(c.part);
    // The number expected back when the part qualifies.
    part.device = static_cast<DEV_DEVICE_ENUM>(944);
    dev_part_manager_add_part(part);
    DEV_DEVICE device;
    dev_device_set_basic_info(
        device, std::make_unique<DEV_BASIC_INFO>(part.part, static_cast<DEV_FAMILY_ENUM>(54), part.device));
    // Left unset in one case, to show that a real part number alone does not qualify.
    if (c.power_info) dev_device_set_power_supply_info(device, std::make_unique<DEV_POWER_SUPPLY_INFO>());
    dmgr_utility_set_current_device(&device);
    EXPECT_EQ(static_cast<int>(hssi_current_device_enum()), c.expected);
    // The device is a local, so the global pointer is cleared before it is destroyed.
    dmgr_utility_set_current_device(nullptr);
}

// Part 77 with power information gives 944. Taking away the power information, or using part 1 or
// 0 with it present, gives 0, so both conditions have to hold.
INSTANTIATE_TEST_SUITE_P(Parts, HssiCurrentDevice,
                         ::testing::Values(DEVICE_CASE{"RealPart", 77, true, 944},
                                           DEVICE_CASE{"WithoutPowerInformation", 77, false, 0},
                                           DEVICE_CASE{"GenericPart", 1, true, 0},
                                           DEVICE_CASE{"InvalidPart", 0, true, 0}),
                         CASE_NAME());

TEST(HssiCurrentDevice, ListedZbBaseDevicesAndTrait34) {
    // Has to come before the loop below, which makes devices current.
    EXPECT_EQ(static_cast<int>(hssi_current_device_enum()), 0);  // no current device
    // A listed base device counts on a ZB base family, whichever family of it the device has.
    dev_family_manager_add_family(static_cast<DEV_FAMILY_ENUM>(58), static_cast<DEV_FAMILY_ENUM>(54), "ZB variant");
    dev_family_manager_add_family(static_cast<DEV_FAMILY_ENUM>(67), static_cast<DEV_FAMILY_ENUM>(52), "ZE");
    DEV_DEVICE_RECORD record;
    record.device = static_cast<DEV_DEVICE_ENUM>(5001);
    // The device's own number, 5001, is not the one being looked up; the base device 959 is.
    record.base_device = static_cast<DEV_DEVICE_ENUM>(959);
    record.traits = {34};
    DEV_PART_RECORD part;
    part.part = static_cast<DEV_PART_ENUM>(5002);
    part.device = record.device;
    dev_part_manager_add_part(part);
    const struct {
        // The base device stays 959 in all rounds. Families 54 and 15 count directly and 58
        // through its base 54, while 52 and 67, whose base is 52, do not.
        int family;
        bool listed;
    } cases[] = {{54, true}, {15, true}, {58, true}, {52, false}, {67, false}};
    for (const auto& c : cases) {
        record.family = static_cast<DEV_FAMILY_ENUM>(c.family);
        // Device 5001 is registered again in each round with just the family changed, so the
        // manager's record and the basic information built below agree.
        dev_part_manager_add_device(record);
        DEV_DEVICE device;
        dev_device_set_basic_info(device, std::make_unique<DEV_BASIC_INFO>(part.part, record.family, record.device));
        dev_device_set_power_supply_info(device, std::make_unique<DEV_POWER_SUPPLY_INFO>());
        dmgr_utility_set_current_device(&device);
        EXPECT_EQ(hssi_is_listed_zb_base_device(), c.listed) << c.family;
        // The trait must be seen in all five rounds, including the two where the listed-device
        // test says no.
        EXPECT_TRUE(hssi_current_device_has_trait_34());
        dmgr_utility_set_current_device(nullptr);
    }
}

TEST(HssiChipDbEntry, TheFlowsEntryAndWithoutOneAnInternalError) {
    // Checked before an entry is set, while the flow has none.
    EXPECT_INTERNAL_ERROR(hssi_chip_db_entry(), "db_entries != 0");
    CDB_CHIP_DB_ENTRY entry;
    pflow_env_set_chip_db_entry(*PFLOW_ENV::get(), &entry);
    EXPECT_EQ(hssi_chip_db_entry(), &entry);
    // The entry is a local, so the flow's pointer to it is dropped before the test ends.
    pflow_env_set_chip_db_entry(*PFLOW_ENV::get(), nullptr);
}

// --- the hack-warning banner ----------------------------------------------------------------------------

// Two call sites, each with its own once-flag, as the work-around insertions have.
bool first_site_announced = false;
// A separate flag, so announcing the first site does not use up the second site's turn.
bool second_site_announced = false;
int first_site_line = 0;

void first_site() {
    // Records where the macro below stands, because the banner prints its own source position. The
    // macro must stay directly beneath this statement; anything put between the two, even a
    // comment, makes the expected text wrong.
    first_site_line = __LINE__ + 1;
    if (!first_site_announced) HSSI_PRINT_HACK_WARNING(first_site_announced, "dorvik", 129983, "shared config bits");
}
void second_site() {
    if (!second_site_announced) HSSI_PRINT_HACK_WARNING(second_site_announced, "dorvik", 129983, "shared config bits");
}

TEST(HssiHackWarning, FourLinesOncePerCallSiteAndOnlyAtDebugLevel2) {
    msg_set_debug_level(2);
    first_site();
    // The flag was set by the first call, so this one adds nothing and the comparison below still
    // sees one banner.
    first_site();
    // The expected position is put together from the file name and the recorded value, so moving
    // first_site() as a whole does not break the test.
    const std::vector<std::string> expected = {"****** HACK WARNING ******",
                                               "\t" + std::string(__FILE__) + "(" + std::to_string(first_site_line) +
                                                   ") contains a hack by dorvik and is tracked by case 129983",
                                               "\tDescription: shared config bits.", "**** END HACK WARNING ****"};
    EXPECT_EQ(MSG_SINK::get().debug_lines(), expected);

    // Below level 2 nothing is shown, and the site counts as announced all the same.
    msg_set_debug_level(1);
    second_site();
    EXPECT_TRUE(second_site_announced);
    msg_set_debug_level(2);
    second_site();
    // The first site gave four lines and the second none: its first call came at level 1, and its
    // flag was already set when the level went back to 2.
    EXPECT_EQ(MSG_SINK::get().debug_lines().size(), 4u);
}

}  // namespace
