// The memory-mapped interface utility: the variant per base family, what an interface reconfigures,
// the pin routes by tile string, reference atoms, location assignments and the conflicts of merged
// interfaces, on generated ZB and ZC parts.
#include "netlist_ops/hssi_ksmm_util.h"

#include "device_model/hssi_util.h"
#include "netlist_ops/hssi_ksmm_util_za.h"
#include "netlist_ops/hssi_ksmm_util_zb_zc.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cdb/cdb_atom_term_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_family_manager.h"
#include "platform/dev/dev_family_manager_testing.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_option_testing.h"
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

namespace hssi_ksmm_util_test {

namespace {

using KIND = HSSI_KSMM_IF_TYPE;

// Port types that join an interface to the blocks it reconfigures: load() connects output 4653 of
// the interface to input 3369 of the block. The pin routes start from the same output.
constexpr uint32_t KSMM_OUT = 4653;
constexpr uint32_t KSMM_IN = 3369;
// ZB elements.
constexpr uint16_t TX = 3376, RX = 3374, CDR = 3492, LC = 3540, MCGB = 3495, KSMM_IF = 1111;

// A ZB part of one strip, current, with its pads.
struct KSMM_PART : ::testing::Test {
    explicit KSMM_PART(SYNTH_XCVR_FAMILY family = SYNTH_XCVR_FAMILY::ZB) : fx(family) { synth_add_xcvr_pads(*fx.part); }
    // The utility is a single shared instance whose variant is fixed by the first get_instance()
    // call, so one left behind would carry its variant into the next test. The destructor body
    // runs before fx is destroyed, so the release happens while the part still exists.
    ~KSMM_PART() override { HSSI_KSMM_UTIL::release_instance(); }

    // The output port is created along with the atom, since load() connects from it. An interface
    // without that output classifies as NONE, which the "bare" atom shows.
    CDB_ATOM_NODE* interface(const std::string& name) {
        return fx.builder.atom(name, KSMM_IF).basic_type(101).out(KSMM_OUT);
    }
    // The element decides how an interface is classified, so those tests leave basic_type at 0.
    // The pin route tests pass 170 for an RX buffer and 175 for a TX buffer, as a route step also
    // carries an atom basic type.
    CDB_ATOM_NODE* load(CDB_ATOM_NODE* ksmm, uint16_t element, const std::string& name, int basic_type = 0) {
        CDB_ATOM_NODE* atom = fx.add_atom(name, static_cast<DEV_ELEMENT_ENUM>(element), basic_type);
        CDB_NETLIST_BUILDER::connect(ksmm, KSMM_OUT, atom, KSMM_IN);
        return atom;
    }
    // Registers the atom's path as an instance name and returns the atom, so the call can wrap the
    // expression that creates it.
    CDB_ATOM_NODE* named(CDB_ATOM_NODE* atom) {
        hdb_instance_name_add_path(atom->get_string_hpath());
        return atom;
    }
    // Assignments are keyed by instance name, not by atom pointer. The path is added here as well,
    // so an atom that never went through named() can still be given an assignment.
    void assign(CDB_ATOM_NODE* atom, ACF_VARIABLE_TYPE_ENUM variable, const HDB_OPTION& value) {
        acf_manager_add_instance_assignment(ACF_MANAGER::get(), hdb_instance_name_add_path(atom->get_string_hpath()),
                                            variable, value);
    }
    void assign_group(CDB_ATOM_NODE* atom, const std::string& group) {
        assign(atom, acf_find_variable("XCVR_RECONFIG_GROUP")->variable, hdb_option_make_string(group));
    }
    void assign_location(CDB_ATOM_NODE* atom, const std::string& location) {
        assign(atom, ACF_LOCATION_VARIABLE, hdb_option_make_string(location));
    }

    XCVR_PART_FIXTURE fx;
};

// --- the variant per family ---------------------------------------------------------------------------

struct FAMILY_CASE {
    int base_family;
    const char* variant;
};
void PrintTo(const FAMILY_CASE& c, std::ostream* os) { *os << "Family" << c.base_family; }

class HssiKsmmUtilFamily : public ::testing::TestWithParam<FAMILY_CASE> {};

TEST_P(HssiKsmmUtilFamily, TheFirstCallChoosesTheVariantAndReleaseStartsAgain) {
    const auto family = static_cast<DEV_FAMILY_ENUM>(GetParam().base_family);
    // The base family comes before the user family in this call; the error test below passes 3 and
    // 4 and gets 3 named as the base. Here both are the same.
    pflow_env_set_families(*PFLOW_ENV::get(), family, family);
    HSSI_KSMM_UTIL* util = HSSI_KSMM_UTIL::get_instance();
    // The casts are tried in the order ZA, ZB, ZC and the first match wins. A null pointer or an
    // unrelated class ends as "?", which matches no row.
    const std::string variant = dynamic_cast<HSSI_KSMM_UTIL_ZA*>(util) != nullptr   ? "ZA"
                                : dynamic_cast<HSSI_KSMM_UTIL_ZB*>(util) != nullptr ? "ZB"
                                : dynamic_cast<HSSI_KSMM_UTIL_ZC*>(util) != nullptr ? "ZC"
                                                                                    : "?";
    EXPECT_EQ(variant, GetParam().variant);
    // Later calls keep the first variant whatever the family.
    pflow_env_set_families(*PFLOW_ENV::get(), static_cast<DEV_FAMILY_ENUM>(54), static_cast<DEV_FAMILY_ENUM>(54));
    // Comparing pointers shows that the instance was kept and not rebuilt as an equal one. For
    // family 29 the ZC object stays in use although the environment now says 54.
    EXPECT_EQ(HSSI_KSMM_UTIL::get_instance(), util);
    HSSI_KSMM_UTIL::release_instance();
    EXPECT_FALSE(HSSI_KSMM_UTIL::exists());
    // The family is still 54 from above, so a new choice must give ZB. The rows for 8, 66, 29 and
    // 52 change variant at this point; those for 15 and 54 were ZB already.
    EXPECT_NE(dynamic_cast<HSSI_KSMM_UTIL_ZB*>(HSSI_KSMM_UTIL::get_instance()), nullptr);
    // This suite does not derive from KSMM_PART, so no destructor releases the instance created on
    // the line before.
    HSSI_KSMM_UTIL::release_instance();
}

INSTANTIATE_TEST_SUITE_P(BaseFamilies, HssiKsmmUtilFamily,
                         ::testing::Values(FAMILY_CASE{8, "ZA"}, FAMILY_CASE{66, "ZA"}, FAMILY_CASE{15, "ZB"},
                                           FAMILY_CASE{54, "ZB"}, FAMILY_CASE{29, "ZC"}, FAMILY_CASE{52, "ZC"}),
                         CASE_NAME());

TEST(HssiKsmmUtil, AnotherBaseFamilyIsAnInternalErrorNamingBothFamilies) {
    dev_family_manager_add_family(static_cast<DEV_FAMILY_ENUM>(3), static_cast<DEV_FAMILY_ENUM>(3), "OLD_BASE");
    // The second argument is the base: family 4 is a user family built on 3. Giving the two
    // different names lets the message check tell whether base and user were swapped.
    dev_family_manager_add_family(static_cast<DEV_FAMILY_ENUM>(4), static_cast<DEV_FAMILY_ENUM>(3), "OLD_USER");
    pflow_env_set_families(*PFLOW_ENV::get(), static_cast<DEV_FAMILY_ENUM>(3), static_cast<DEV_FAMILY_ENUM>(4));
    try {
        HSSI_KSMM_UTIL::get_instance();
        // Reached only if get_instance() returns normally; without it the test would pass when
        // nothing is thrown.
        ADD_FAILURE() << "no internal error";
    } catch (const INTERNAL_ERROR_EXCEPTION& e) {
        EXPECT_STREQ(e.what(), "Unsupported base family OLD_BASE for user family OLD_USER");
        EXPECT_NE(e.file().find("hssi_ksmm_util"), std::string::npos);
    }
    // A failed choice must leave no half-made instance behind, which is also why no release is
    // needed here.
    EXPECT_FALSE(HSSI_KSMM_UTIL::exists());
}

TEST(HssiKsmmUtil, TheZaVariantGivesNeutralAnswers) {
    // Built directly and not through get_instance(), so the shared instance is not touched and
    // nothing has to be released.
    HSSI_KSMM_UTIL_ZA util;
    CDB_NETLIST_BUILDER b;
    // Basic type 199 is one that the ZB variant returns as its own reference atom, so the null
    // expected below is specific to ZA.
    CDB_ATOM_NODE* atom = b.atom("io", 646).basic_type(199);
    bool flag = false;
    int index = 7;
    std::vector<CDB_ATOM_NODE*> atoms;
    EXPECT_EQ(util.get_reference_atom(atom, &flag), nullptr);
    EXPECT_EQ(util.classify_interface(atom), KIND::NONE);
    EXPECT_FALSE(util.check_merged_interface_locations(atom));
    EXPECT_TRUE(util.collect_route_atoms(atom, nullptr, 0, atoms));
    EXPECT_EQ(util.get_location_assignment(nullptr, atom, &index), "");
    // The index keeps its starting value 7 because ZA does not write to it. The ZB variant
    // differs: it stores -1 when there is no location.
    EXPECT_EQ(index, 7);
    EXPECT_EQ(util.rx_pin_route().m_count, 0);
    EXPECT_FALSE(flag);
}

// --- classification ---------------------------------------------------------------------------------

struct CLASSIFY_CASE {
    const char* name;
    // Element numbers of the blocks to connect, in this order. An element may appear twice, as in
    // TwoTx.
    std::vector<uint16_t> loads;
    KIND expected;
};
void PrintTo(const CLASSIFY_CASE& c, std::ostream* os) { *os << c.name; }

// KSMM_PART already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base and make the class
// ambiguous.
class HssiKsmmClassify : public KSMM_PART, public ::testing::WithParamInterface<CLASSIFY_CASE> {};

TEST_P(HssiKsmmClassify, TheBlocksTheOutputReachesGiveTheKind) {
    CDB_ATOM_NODE* ksmm = interface("ksmm");
    // The running number gives each load its own name, so a case with the same element twice still
    // builds two distinct atoms.
    for (size_t i = 0; i < GetParam().loads.size(); ++i) load(ksmm, GetParam().loads[i], "load" + std::to_string(i));
    msg_initialize();
    // The level has to be raised before classify_interface() runs, because the kind is also
    // checked through the debug lines it writes.
    msg_set_debug_level(2);
    EXPECT_EQ(HSSI_KSMM_UTIL::get_instance()->classify_interface(ksmm), GetParam().expected);
    const std::vector<std::string>& lines = MSG_SINK::get().debug_lines();
    // Stops the test before size() - 2 can wrap around on a shorter list. Only the last two lines
    // are looked at, so debug output written earlier does no harm.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], std::string("ksmmif_type is ") + hssi_ksmm_if_type_name(GetParam().expected) +
                                           ", atom_id = " + std::to_string(ksmm->get_id()));
    EXPECT_EQ(lines.back(), "KSMM_IF id name: " + std::to_string(ksmm->get_id()) + ", " + ksmm->get_string_hpath());
}

// A CDR PLL counts for the kind only when no RX is present: {CDR, RX} is RX_ONLY and {CDR, RX, TX}
// is TX_AND_RX, while {CDR} is CDRPLL_ONLY and {TX, CDR} is CDRPLL_AND_TX. Several rows list the
// loads in a different order from the name, so the result must not depend on which load comes
// first.
INSTANTIATE_TEST_SUITE_P(Kinds, HssiKsmmClassify,
                         ::testing::Values(CLASSIFY_CASE{"Nothing", {}, KIND::NONE},
                                           CLASSIFY_CASE{"Tx", {TX}, KIND::TX_ONLY},
                                           CLASSIFY_CASE{"TwoTx", {TX, TX}, KIND::TX_ONLY},
                                           CLASSIFY_CASE{"Rx", {RX}, KIND::RX_ONLY},
                                           CLASSIFY_CASE{"RxWithItsCdrPll", {CDR, RX}, KIND::RX_ONLY},
                                           CLASSIFY_CASE{"TxRxAndCdrPll", {CDR, RX, TX}, KIND::TX_AND_RX},
                                           CLASSIFY_CASE{"TxAndRx", {RX, TX}, KIND::TX_AND_RX},
                                           CLASSIFY_CASE{"CdrPll", {CDR}, KIND::CDRPLL_ONLY},
                                           CLASSIFY_CASE{"CdrPllAndTx", {TX, CDR}, KIND::CDRPLL_AND_TX},
                                           CLASSIFY_CASE{"LcPll", {LC}, KIND::LCPLL_ONLY},
                                           CLASSIFY_CASE{"MasterCgb", {MCGB}, KIND::MCGB_ONLY},
                                           CLASSIFY_CASE{"MasterCgbAndLcPll", {LC, MCGB}, KIND::MCGB_AND_LCPLL}),
                         CASE_NAME());

TEST_F(KSMM_PART, WithoutItsOutputOrWithOnlyDetachedLoadsAnInterfaceReachesNothing) {
    CDB_ATOM_NODE* bare = fx.builder.atom("bare", KSMM_IF).basic_type(102);
    EXPECT_EQ(HSSI_KSMM_UTIL::get_instance()->classify_interface(bare), KIND::NONE);
    CDB_ATOM_NODE* ksmm = interface("ksmm");
    CDB_ATOM_NODE* tx = load(ksmm, TX, "tx");
    // The load is connected first and then its input term is marked detached. A TX block that
    // would otherwise give TX_ONLY must be passed over.
    cdb_atom_iterm_mark_detached_without_source(*tx->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(KSMM_IN)));
    EXPECT_EQ(HSSI_KSMM_UTIL::get_instance()->classify_interface(ksmm), KIND::NONE);
}

TEST_F(KSMM_PART, APllInterfaceThatAlsoReachesAChannelIsAnInternalError) {
    CDB_ATOM_NODE* with_cgb = interface("with_cgb");
    load(with_cgb, MCGB, "cgb");
    load(with_cgb, TX, "tx");
    // The expected text is the failed condition itself, so rewording that condition in the utility
    // means changing it here too. The two interfaces cover a master CGB with a TX and an LC PLL
    // with a CDR PLL.
    EXPECT_INTERNAL_ERROR(HSSI_KSMM_UTIL::get_instance()->classify_interface(with_cgb),
                          "!ksmmif_has_rxchnl && !ksmmif_has_txchnl && !ksmmif_has_cdrpll");
    CDB_ATOM_NODE* with_pll = interface("with_pll");
    load(with_pll, LC, "pll");
    load(with_pll, CDR, "cdr");
    EXPECT_INTERNAL_ERROR(HSSI_KSMM_UTIL::get_instance()->classify_interface(with_pll),
                          "!ksmmif_has_rxchnl && !ksmmif_has_txchnl && !ksmmif_has_cdrpll");
    // Element 3810 is none of the three interface kinds, so the call must fail on its precondition
    // before it looks at the loads.
    CDB_ATOM_NODE* not_an_interface = fx.builder.atom("lab", 3810);
    EXPECT_INTERNAL_ERROR(HSSI_KSMM_UTIL::get_instance()->classify_interface(not_an_interface),
                          "hssi_ksmm_if_atom->is_hssi_ksmm_if() || hssi_ksmm_if_atom->is_hssi_ksmm1_if() || "
                          "hssi_ksmm_if_atom->is_hssi_ksmm2_if()");
}

// --- pin routes ---------------------------------------------------------------------------------------

struct ROUTE_CASE {
    const char* name;
    const char* tiles;
    int rx_first_type;  // 0: the empty route
    // Compared only when rx_first_type is not 0; for the empty route both counts are expected to
    // be 0.
    int tx_first_type;
};
void PrintTo(const ROUTE_CASE& c, std::ostream* os) { *os << c.name; }

// Does not use KSMM_PART, whose constructor leaves no room to set the tile string before the part
// is put to use.
class HssiKsmmZcRoutes : public ::testing::TestWithParam<ROUTE_CASE> {};

TEST_P(HssiKsmmZcRoutes, TheTileStringChoosesTheTables) {
    XCVR_PART_FIXTURE fx(SYNTH_XCVR_FAMILY::ZC);
    // The device data is read once per process: the tile string is set before the first read.
    fx.part->device_data.m_default_tile_name = GetParam().tiles;
    // Must follow the change of the tile name, since what is read from the current part afterwards
    // is kept.
    fx.part->make_current();
    HSSI_KSMM_UTIL* util = HSSI_KSMM_UTIL::get_instance();
    const HSSI_KSMM_ROUTE rx = util->rx_pin_route();
    const HSSI_KSMM_ROUTE tx = util->tx_pin_route();
    if (GetParam().rx_first_type == 0) {
        EXPECT_EQ(rx.m_count, 0);
        EXPECT_EQ(rx.m_steps, nullptr);
        EXPECT_EQ(tx.m_count, 0);
    } else {
        // These two are assertions because the lines below index m_steps up to entry 2, which
        // would run past a shorter table.
        ASSERT_EQ(rx.m_count, 3);
        ASSERT_EQ(tx.m_count, 3);
        EXPECT_EQ(static_cast<int>(rx.m_steps[0].atom_basic_type), GetParam().rx_first_type);
        EXPECT_EQ(static_cast<int>(tx.m_steps[0].atom_basic_type), GetParam().tx_first_type);
        // The remaining checks are the same for both pairs of tables: the route leaves the
        // interface by output 4653, goes through input 2905 on the RX side or output 16811 on the
        // TX side, and the TX route ends at an atom of basic type 205. Only the first basic types
        // tell the tables apart.
        EXPECT_EQ(static_cast<int>(rx.m_steps[0].output_port_type), 4653);
        EXPECT_EQ(static_cast<int>(rx.m_steps[1].input_port_type), 2905);
        EXPECT_EQ(static_cast<int>(tx.m_steps[1].output_port_type), 16811);
        EXPECT_EQ(static_cast<int>(tx.m_steps[2].atom_basic_type), 205);
    }
    HSSI_KSMM_UTIL::release_instance();
}

// In a combined string the position of a name does not decide. mk1_mk2 gives the 121 and 126 of
// mk2, so mk2 goes before mk1; mk3_mk1 gives the 136 and 139 of mk1, so mk1 goes before mk3. A
// string with none of these names gives the empty route and no error.
INSTANTIATE_TEST_SUITE_P(TileStrings, HssiKsmmZcRoutes,
                         ::testing::Values(ROUTE_CASE{"Mk1", "mk1", 136, 139}, ROUTE_CASE{"Mk2", "mk2", 121, 126},
                                           ROUTE_CASE{"Mk3", "mk3", 121, 126},
                                           ROUTE_CASE{"Mk1AndMk2", "mk1_mk2", 121, 126},
                                           ROUTE_CASE{"Mk3AndMk1", "mk3_mk1", 136, 139},
                                           ROUTE_CASE{"NoKnownTile", "ze", 0, 0}),
                         CASE_NAME());

TEST_F(KSMM_PART, TheZbRoutesLeadFromAnInterfaceToItsPins) {
    CDB_ATOM_NODE* ksmm = interface("ksmm");
    CDB_ATOM_NODE* rx = load(ksmm, RX, "rx", 170);
    CDB_ATOM_NODE* ibuf = fx.add_atom("ibuf", synth::IO_INPUT_BUFFER, 203);
    CDB_ATOM_NODE* rx_pad = fx.add_atom("rx_pad", synth::IO_PAD, 205);
    // connect() takes the driving atom first. The signal runs from pad to input buffer to RX
    // block, so the RX route follows the interface's output forward to the block and then goes
    // back through inputs to the pad. The TX route goes forward all the way.
    CDB_NETLIST_BUILDER::connect(ibuf, 114, rx, 2905);
    CDB_NETLIST_BUILDER::connect(rx_pad, 10, ibuf, 10);
    CDB_ATOM_NODE* tx = load(ksmm, TX, "tx", 175);
    CDB_ATOM_NODE* obuf = fx.add_atom("obuf", synth::IO_OUTPUT_BUFFER, 204);
    CDB_ATOM_NODE* tx_pad = fx.add_atom("tx_pad", synth::IO_PAD, 205);
    CDB_NETLIST_BUILDER::connect(tx, 16811, obuf, 9);
    CDB_NETLIST_BUILDER::connect(obuf, 114, tx_pad, 10);
    // A pad of another atom type is not reached.
    CDB_NETLIST_BUILDER::connect(obuf, 114, fx.add_atom("other", synth::IO_PAD), 10);

    HSSI_KSMM_UTIL* util = HSSI_KSMM_UTIL::get_instance();
    const auto family = static_cast<DEV_FAMILY_ENUM>(54);
    // The utility's route is first turned into a list of steps for family 54, and that list is
    // what collect_route_atoms() walks. The 3 passed below is its number of steps and must not
    // exceed the size of the vector.
    const std::vector<HSSI_KSMM_ROUTE_STEP> rx_route = hssi_ksmm_family_route(util->rx_pin_route(), family);
    const std::vector<HSSI_KSMM_ROUTE_STEP> tx_route = hssi_ksmm_family_route(util->tx_pin_route(), family);
    std::vector<CDB_ATOM_NODE*> pins;
    EXPECT_TRUE(util->collect_route_atoms(ksmm, rx_route.data(), 3, pins));
    // The same vector is passed again and the second call appends to it, so the RX pad stays in
    // front of the TX pad.
    EXPECT_TRUE(util->collect_route_atoms(ksmm, tx_route.data(), 3, pins));
    // An exact comparison also shows what is left out: the buffers passed on the way and the pad
    // "other", which hangs on the same output as tx_pad but lacks basic type 205.
    EXPECT_EQ(pins, (std::vector<CDB_ATOM_NODE*>{rx_pad, tx_pad}));
}

// --- reference atoms and locations ---------------------------------------------------------------------

TEST_F(KSMM_PART, ZbReferenceAtomsAndTheInputBufferThatForcesInsertion) {
    HSSI_KSMM_UTIL* util = HSSI_KSMM_UTIL::get_instance();
    bool flag = false;
    // For these three basic types the ZB variant returns the atom itself.
    for (int basic_type : {199, 201, 259}) {
        CDB_ATOM_NODE* atom = fx.add_atom("ref" + std::to_string(basic_type), synth::CORE_LAB, basic_type);
        EXPECT_EQ(util->get_reference_atom(atom, &flag), atom);
    }
    CDB_ATOM_NODE* ibuf = fx.add_atom("ibuf", synth::IO_INPUT_BUFFER, 203);
    // An input buffer never serves as a reference atom here, whatever the value. Value 5 leaves
    // the flag alone and value 6 raises it, so the flag is a second result that callers must read
    // even when the pointer is null.
    cga_current_interface()->set_enum_data(ibuf, 41, 5);
    EXPECT_EQ(util->get_reference_atom(ibuf, &flag), nullptr);
    EXPECT_FALSE(flag);
    cga_current_interface()->set_enum_data(ibuf, 41, 6);
    EXPECT_EQ(util->get_reference_atom(ibuf, &flag), nullptr);
    EXPECT_TRUE(flag);
    cga_current_interface()->set_enum_data(ibuf, 41, 5);
    EXPECT_EQ(util->get_reference_atom(ibuf, &flag), nullptr);
    EXPECT_TRUE(flag);  // raised, never cleared
    EXPECT_INTERNAL_ERROR(util->get_reference_atom(nullptr, &flag), "atom");
    // Type 199 was its own reference atom for ZB just above, yet the ZC variant returns null for
    // it.
    EXPECT_EQ(HSSI_KSMM_UTIL_ZC().get_reference_atom(fx.add_atom("zc", synth::CORE_LAB, 199), &flag), nullptr);
}

TEST_F(KSMM_PART, ALocationIsReadAndItsPlaceIndexedAmongTheElementsPlaces) {
    // The device info used below comes from this shared utility, so init() has to run before
    // get_device_info().
    hssi_get_util()->init(&fx.part->device.device(), &fx.builder.netlist(), 1, true, false);
    HSSI_DEVICE_INFO* device_info = hssi_get_util()->get_device_info();
    HSSI_KSMM_UTIL* util = HSSI_KSMM_UTIL::get_instance();
    CDB_ATOM_NODE* pin = named(fx.add_atom("pin", synth::IO_PAD, 205));
    // Starts at a value that is neither -1 nor a likely place, so the -1 below proves that the
    // call wrote it.
    int index = 5;
    EXPECT_EQ(util->get_location_assignment(device_info, pin, &index), "");
    EXPECT_EQ(index, -1);
    // A null atom is accepted and gives an empty location, unlike get_reference_atom(), which
    // raises an internal error.
    EXPECT_EQ(util->get_location_assignment(device_info, nullptr, &index), "");

    assign_location(pin, "PIN_rx_serial_ch1");
    EXPECT_EQ(util->get_location_assignment(device_info, pin, &index), "PIN_rx_serial_ch1");
    const DEV_DIE_INFO* die = fx.part->device.device().get_die_info();
    const std::vector<DEV_GLOBAL_ID>& pads =
        die->get_global_ids(fx.part->device.device().get_basic_info()->get_element_by_enum(synth::IO_PAD));
    // The index is a position in the die's list of pad ids, not the id itself. If the pad were
    // missing, find() would return end() and the position would equal the size of the list, which
    // is no valid place.
    const auto position = std::find(pads.begin(), pads.end(), fx.part->strips[0].channels[1].rx_pad) - pads.begin();
    EXPECT_EQ(index, static_cast<int>(position));
    // Rules out a test that passes only because the index was left at 0.
    EXPECT_GT(index, 0);

    // A location the translator cannot read still comes back, without a place.
    assign_location(pin, "PIN_nowhere");
    EXPECT_EQ(util->get_location_assignment(device_info, pin, &index), "PIN_nowhere");
    // The index held a valid place from the call before, so -1 shows that it is reset for each
    // call. Callers have to check the index and not just whether the string is empty.
    EXPECT_EQ(index, -1);
}

// --- merged interfaces -------------------------------------------------------------------------------------

// A duplex interface with one channel's RX and TX buffers and the route to their pads.
struct DUPLEX : KSMM_PART {
    DUPLEX() {
        // Named because the group is assigned to this atom and its name appears in the message.
        ksmm = named(interface("ksmm"));
        CDB_ATOM_NODE* rx = load(ksmm, RX, "rx", 170);
        CDB_ATOM_NODE* ibuf = fx.add_atom("ibuf", synth::IO_INPUT_BUFFER, 203);
        rx_pad = named(fx.add_atom("rx_pad", synth::IO_PAD, 205));
        CDB_NETLIST_BUILDER::connect(ibuf, 114, rx, 2905);
        CDB_NETLIST_BUILDER::connect(rx_pad, 10, ibuf, 10);
        // Kept as a member, unlike the RX block, which is needed only to build the route to its
        // pad.
        tx = load(ksmm, TX, "tx", 175);
        CDB_ATOM_NODE* obuf = fx.add_atom("obuf", synth::IO_OUTPUT_BUFFER, 204);
        tx_pad = named(fx.add_atom("tx_pad", synth::IO_PAD, 205));
        CDB_NETLIST_BUILDER::connect(tx, 16811, obuf, 9);
        CDB_NETLIST_BUILDER::connect(obuf, 114, tx_pad, 10);
        hssi_get_util()->init(&fx.part->device.device(), &fx.builder.netlist(), 1, true, false);
        // Comes last so that posted() returns only what the check under test sends, not messages
        // from building the netlist or from init().
        MSG_SINK::get().clear();
    }
    // Returns the display text of each message in the order posted. A heading and the location
    // lines under it are separate entries, so one reported conflict can give three strings.
    std::vector<std::string> posted() const {
        std::vector<std::string> texts;
        for (const MSG_RECORD& record : MSG_SINK::get().messages())
            texts.push_back(MSG_SINK::display_text(record.text));
        return texts;
    }

    CDB_ATOM_NODE* ksmm = nullptr;
    CDB_ATOM_NODE* tx = nullptr;
    CDB_ATOM_NODE* rx_pad = nullptr;
    CDB_ATOM_NODE* tx_pad = nullptr;
};

TEST_F(DUPLEX, AGroupOnTheInterfaceIsReportedWithTheConflictingPinLocations) {
    assign_group(ksmm, "grp");
    // The two locations name different channels, 0 and 2, which is the conflict. Neither pad has a
    // group of its own; the group on the interface is enough for both to be listed.
    assign_location(rx_pad, "PIN_rx_serial_ch0");
    assign_location(tx_pad, "PIN_tx_serial_ch2");
    EXPECT_TRUE(HSSI_KSMM_UTIL::get_instance()->check_merged_interface_locations(ksmm));
    EXPECT_EQ(posted(), (std::vector<std::string>{
                            "The Fitter merged transceiver Kestin Memory-Mapped interface group assignments with "
                            "same group name \"grp\" for simplex TX and simplex RX channel into instance \"ksmm\". "
                            "Correct the following conflicting TX channel and RX channel location assignments by "
                            "ensuring the assignments are in the same channel:",
                            "Conflicting location assignment PIN_rx_serial_ch0 is specified for instance rx_pad.",
                            "Conflicting location assignment PIN_tx_serial_ch2 is specified for instance tx_pad."}));
}

// Each grouped pad gives a message of its own, with its own group and its own instance name. No
// locations are assigned, so no location lines follow and the count stays at 2.
TEST_F(DUPLEX, WithoutAnInterfaceGroupEveryGroupedPinIsReported) {
    assign_group(rx_pad, "grp_rx");
    assign_group(tx_pad, "grp_tx");
    EXPECT_TRUE(HSSI_KSMM_UTIL::get_instance()->check_merged_interface_locations(ksmm));
    const std::vector<std::string> texts = posted();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("group name \"grp_rx\""), std::string::npos);
    EXPECT_NE(texts[0].find("into instance \"rx_pad\""), std::string::npos);
    EXPECT_NE(texts[1].find("into instance \"tx_pad\""), std::string::npos);
}

// Goes through three silent cases in one netlist: no group, a group whose value is an integer, and
// a simplex interface. The message sink is checked once after them, so a message from any of the
// three fails the test.
TEST_F(DUPLEX, NothingIsReportedWithoutGroupsOrForAnotherKind) {
    EXPECT_FALSE(HSSI_KSMM_UTIL::get_instance()->check_merged_interface_locations(ksmm));
    // A group that is no name says nothing.
    assign(ksmm, acf_find_variable("XCVR_RECONFIG_GROUP")->variable, hdb_option_make_integer(4, "4"));
    assign_location(rx_pad, "PIN_rx_serial_ch0");
    EXPECT_FALSE(HSSI_KSMM_UTIL::get_instance()->check_merged_interface_locations(ksmm));
    CDB_ATOM_NODE* simplex = named(interface("simplex"));
    load(simplex, RX, "rx_only", 170);
    // This group is a proper name, so only the kind, RX_ONLY, keeps the interface from being
    // reported.
    assign_group(simplex, "grp");
    EXPECT_FALSE(HSSI_KSMM_UTIL::get_instance()->check_merged_interface_locations(simplex));
    EXPECT_TRUE(posted().empty());
    EXPECT_INTERNAL_ERROR(HSSI_KSMM_UTIL::get_instance()->check_merged_interface_locations(nullptr),
                          "hssi_ksmm_if_atom != 0");
}

TEST_F(DUPLEX, ACdrPllAndTxInterfaceNamesItselfInTheError) {
    CDB_ATOM_NODE* pll_tx = named(interface("pll_tx"));
    CDB_ATOM_NODE* cdr = named(load(pll_tx, CDR, "cdr"));
    // Completes the CDRPLL_AND_TX kind; with the CDR PLL alone the interface would be CDRPLL_ONLY.
    // The name differs from the fixture's own "tx" to keep the paths apart.
    load(pll_tx, TX, "tx2", 175);
    // The group and the location both sit on the PLL and the interface has none. Even so, the
    // message names the interface pll_tx, whereas a grouped pad in the duplex case names itself.
    assign_group(cdr, "grp_cdr");
    // The location is written as the element number 3492, the value of CDR, followed by the id of
    // that PLL in the part. It must be a PLL of this part, so the id is read from the fixture.
    assign_location(cdr, "E3492_" + std::to_string(fx.part->strips[0].channels[0].cdr_pll));
    EXPECT_TRUE(HSSI_KSMM_UTIL::get_instance()->check_merged_interface_locations(pll_tx));
    const std::vector<std::string> texts = posted();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("for simplex TX channel and CDR PLL into instance \"pll_tx\""), std::string::npos);
    EXPECT_NE(texts[0].find("\"grp_cdr\""), std::string::npos);
    EXPECT_EQ(texts[1], "Conflicting location assignment E3492_" +
                            std::to_string(fx.part->strips[0].channels[0].cdr_pll) + " is specified for instance cdr.");
}

}  // namespace

}  // namespace hssi_ksmm_util_test
