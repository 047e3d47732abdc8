// The ZB core-clock feature on a generated ZB part: after placement, the LVPECL core-clock parameter of
// each clock block's atom tells whether its core-clock output has a load that is not a transceiver
// input the device routes it to; the parameter's id follows the element's name, and an atom that may
// not change keeps its saved value.
#include "family_features/zide_db_fpp_core_clock.h"

#include "device_model/hssi_device_info.h"
#include "modules/hssi_feature_context.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dsym_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "tests/support/hssi_device_info_test_access.h"
#include "tests/support/internal_error.h"
#include "tests/support/module_fixture.h"
#include "tests/support/payload_atom_mapper.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Allows plain numbers to serve as element ids in constants. A number means nothing to the feature
// until the fixture registers a name for it.
constexpr auto element(int value) { return static_cast<DEV_ELEMENT_ENUM>(value); }
constexpr DEV_ELEMENT_ENUM CLOCK_MK2 = element(3379);
constexpr DEV_ELEMENT_ENUM CLOCK_MK = element(3477);
constexpr DEV_ELEMENT_ENUM CLOCK_OTHER = element(3465);
constexpr DEV_ELEMENT_ENUM CORE = synth::CORE_LAB;
// Port types chosen for the test: the clock blocks' core-clock output, and the inputs it may reach.
constexpr uint32_t CLOCK_OUT = 31990;
constexpr uint32_t XCVR_CLOCK_IN = 31991;
constexpr uint32_t CORE_CLOCK_IN = 31992;
constexpr uint32_t CORE_DATA_IN = 31993;
// The expected ids are written out as literals, so the name test compares lvpecl_parameter_id
// against fixed numbers instead of against itself.
constexpr uint32_t LVPECL_MK2 = 4868;
constexpr uint32_t LVPECL_MK = 5156;
constexpr uint32_t LVPECL_OTHER = 57312;

// One input that a clock output drives. The index matters as much as the port, since the device
// map lists single bits of a port.
struct LOAD {
    DEV_ELEMENT_ENUM element;
    uint32_t port;
    uint16_t index;
};

// Returns nullopt when the atom has no such parameter, which keeps "never written" apart from a
// stored 0. Several tests depend on that difference.
std::optional<int> enum_value(const CDB_ATOM_NODE* atom, uint32_t parameter) {
    int value = 0;
    if (!cga_current_interface()->get_enum_data(atom, parameter, &value)) return std::nullopt;
    return value;
}

// The clock blocks named by their tile generation; the device routes their core-clock output to bit 0
// of the TX buffer's clock input and to the core's clock input (CLOCK_OTHER's output goes nowhere the
// device knows of). The device data names the output.
struct CORE_CLOCK : ::testing::Test {
    // Must stay ahead of the members below: the initializer of xcvr reads fx.part. Members are
    // destroyed in reverse order, so the feature goes before the mapper, device data and context
    // it points to.
    ZB_PART fx;
    CDB_NETLIST_BUILDER builder;
    HSSI_FEATURE_CONTEXT context;
    PAYLOAD_ATOM_MAPPER mapper;
    // Owns the device data that the context reaches through a raw pointer, so it has to live as
    // long as the context is in use.
    std::unique_ptr<HINF_DEVICE_DATA> device_data;
    ZIDE_DB_FPP_CORE_CLOCK feature;
    DEV_ELEMENT_ENUM xcvr = fx.part->table.tx_buf;

    CORE_CLOCK() {
        // The parameter id is chosen by element name, so the names must be registered before
        // clock() or lvpecl() asks for an id.
        dsym_register_element(CLOCK_MK2, "HSSI_PM_MK2_CORE_CLK");
        dsym_register_element(CLOCK_MK, "HSSI_PM_MK_CORE_CLK");
        dsym_register_element(CLOCK_OTHER, "HSSI_REFCLK_IN");
        init_feature_context(context, *fx.part, builder.netlist(), fx.fpp_device, fx.fpp_design);
        // Works on a copy of the part's description, so everything but the core-clock output list
        // stays as the part defines it.
        HINF_DEVICE_DATA_DESC desc = context.m_device_data->get_desc();
        desc.m_core_clock.m_core_clock_oports = {{static_cast<DB_OUTPUT_PORT_TYPE>(CLOCK_OUT), 0}};
        set_device_data(desc);
        HSSI_DEVICE_INFO& info = *context.device_info();
        // CLOCK_OTHER is left out on purpose: it has no entry in the route map, which gives the
        // tests a block whose routes are unknown.
        for (DEV_ELEMENT_ENUM clock : {CLOCK_MK2, CLOCK_MK})
            HSSI_DEVICE_INFO_TEST_ACCESS::oport_dst_iport_set_map(info)[oport(clock)] = {iport(xcvr, XCVR_CLOCK_IN, 0),
                                                                                         iport(CORE, CORE_CLOCK_IN, 0)};
        mapper.netlist = &builder.netlist();
        feature.m_cell_atom_mapper = &mapper;
        feature.set_context(&context);
    }
    // Replaces the owned data and repoints the context in one step. Changing device_data alone
    // would leave the context with a pointer to the destroyed object.
    void set_device_data(const HINF_DEVICE_DATA_DESC& desc) {
        device_data = std::make_unique<HINF_DEVICE_DATA>(desc);
        context.m_device_data = device_data.get();
    }
    static HINF_ELEMENT_OPORT_INFO oport(DEV_ELEMENT_ENUM clock) {
        return HINF_ELEMENT_OPORT_INFO(clock, static_cast<DB_OUTPUT_PORT_TYPE>(CLOCK_OUT), 0);
    }
    static HINF_ELEMENT_IPORT_INFO iport(DEV_ELEMENT_ENUM load, uint32_t port, uint16_t index) {
        return HINF_ELEMENT_IPORT_INFO(load, static_cast<DB_INPUT_PORT_TYPE>(port), index);
    }
    // A clock block's atom with its core-clock output, the loads given and a placer cell; the parameter
    // of its element is stored when given.
    CDB_ATOM_NODE* clock(const std::string& name, DEV_ELEMENT_ENUM element, const std::vector<LOAD>& loads,
                         std::optional<int> stored, bool modifiable = true) {
        // The output port exists even when there are no loads, so "no fanout" is a different case
        // from an atom without the port.
        CDB_ATOM_BUILD atom = builder.atom(name, static_cast<uint16_t>(element)).out(CLOCK_OUT);
        // The id comes from the element's currently registered name, so a test that renames an
        // element must do so before calling this.
        if (stored) atom.enum_param(ZIDE_DB_FPP_CORE_CLOCK::lvpecl_parameter_id(element), *stored);
        // Numbers the load atoms, so two equal loads still become two separate atoms, such as
        // transceiver_input_load0 and transceiver_input_load1.
        int n = 0;
        for (const LOAD& load : loads) {
            CDB_ATOM_NODE* dst =
                builder.atom(name + "_load" + std::to_string(n++), static_cast<uint16_t>(load.element));
            CDB_NETLIST_BUILDER::connect(atom, CLOCK_OUT, 0, dst, load.port, load.index);
        }
        // Locked last, after the stored value and the connections are in place, so the setup's own
        // changes come before the lock.
        atom.modifiable(modifiable);
        cell(name, element, atom);
        return atom;
    }
    // The payload carries the atom's id and is the link from cell to atom. With a null atom the
    // payload stays unset, which the skipping test uses.
    FPP_CELL* cell(const std::string& name, DEV_ELEMENT_ENUM element, const CDB_ATOM_NODE* atom) {
        FPP_CELL* cell = FPP_CELL::create(&fx.fpp_design, nullptr);
        cell->set_type(PCC_TRANSLATOR::get().element_to_symbol(element));
        cell->set_name(name);
        if (atom != nullptr) cell->set_payload(atom->get_id());
        return cell;
    }
    static std::optional<int> lvpecl(const CDB_ATOM_NODE* atom) {
        return enum_value(atom, ZIDE_DB_FPP_CORE_CLOCK::lvpecl_parameter_id(atom->get_element_enum()));
    }
};

}  // namespace

TEST_F(CORE_CLOCK, TheValueIsOneOnlyWhenALoadLeavesTheReachableTransceiverInputs) {
    // The expected values rest on the two elements differing in section membership. If the
    // generated part changed, these checks would fail first and explain the wrong values further
    // down.
    ASSERT_TRUE(context.device_info()->is_element_in_section(xcvr, 2));
    ASSERT_FALSE(context.device_info()->is_element_in_section(CORE, 2));
    const LOAD xcvr_clock{xcvr, XCVR_CLOCK_IN, 0};
    // A load keeps the value at 0 when it is in the route map and on the transceiver side. Bit 1
    // of the transceiver clock input is not in the map, which has bit 0, so it gives 1. The mapped
    // core input gives 1 because it is outside the section. With no map entry even the transceiver
    // input gives 1, but without loads the value stays 0.
    const struct {
        const char* name;
        DEV_ELEMENT_ENUM element;
        std::vector<LOAD> loads;
        int expected;
    } cases[] = {
        {"no_fanout", CLOCK_MK2, {}, 0},
        {"transceiver_input", CLOCK_MK2, {xcvr_clock, xcvr_clock}, 0},
        {"and_a_core_input", CLOCK_MK, {xcvr_clock, {CORE, CORE_DATA_IN, 0}}, 1},
        {"another_bit", CLOCK_MK2, {{xcvr, XCVR_CLOCK_IN, 1}}, 1},
        {"reachable_core_input", CLOCK_MK, {{CORE, CORE_CLOCK_IN, 0}}, 1},
        {"unknown_route_no_fanout", CLOCK_OTHER, {}, 0},
        {"unknown_route", CLOCK_OTHER, {xcvr_clock}, 1},
    };
    std::vector<CDB_ATOM_NODE*> atoms;
    // Stores the opposite of the expected value, for example 1 for no_fanout, so a cell that the
    // feature passes over fails the check.
    for (const auto& c : cases) atoms.push_back(clock(c.name, c.element, c.loads, 1 - c.expected));

    EXPECT_TRUE(feature.post_process_legal_placement());
    for (size_t i = 0; i < atoms.size(); ++i) EXPECT_EQ(lvpecl(atoms[i]), cases[i].expected) << cases[i].name;
}

TEST_F(CORE_CLOCK, TheParameterIdFollowsTheElementName) {
    // A name holding both markers, MK2_MK_CLK, takes the MK2 id, so MK2 has precedence.
    // HSSI_MK2CLK lacks the underscore after the marker and falls to the default. All-upper and
    // all-lower spellings match, but the mixed Hssi_Mk_Clk does not.
    const struct {
        const char* name;
        uint32_t parameter;
    } cases[] = {
        {"HSSI_PM_MK2_CORE_CLK", LVPECL_MK2}, {"hssi_pm_mk2_core_clk", LVPECL_MK2}, {"MK2_MK_CLK", LVPECL_MK2},
        {"HSSI_PM_MK_CORE_CLK", LVPECL_MK},   {"hssi_pm_mk_core_clk", LVPECL_MK},   {"HSSI_MK2CLK", LVPECL_OTHER},
        {"Hssi_Mk_Clk", LVPECL_OTHER},        {"HSSI_REFCLK_IN", LVPECL_OTHER},
    };
    for (const auto& c : cases) {
        // Renames the same element id on each pass, which shows that the id follows the name
        // registered at the time of the call.
        dsym_register_element(CLOCK_OTHER, c.name);
        EXPECT_EQ(ZIDE_DB_FPP_CORE_CLOCK::lvpecl_parameter_id(CLOCK_OTHER), c.parameter) << c.name;
    }

    // The feature writes the element's own parameter and no other.
    dsym_register_element(CLOCK_OTHER, "HSSI_REFCLK_IN");
    // Nothing is stored beforehand, so a parameter found afterwards was written by the feature.
    // The core data load makes the computed value 1.
    const CDB_ATOM_NODE* mk2 = clock("mk2", CLOCK_MK2, {{CORE, CORE_DATA_IN, 0}}, std::nullopt);
    const CDB_ATOM_NODE* mk = clock("mk", CLOCK_MK, {{CORE, CORE_DATA_IN, 0}}, std::nullopt);
    const CDB_ATOM_NODE* other = clock("other", CLOCK_OTHER, {{CORE, CORE_DATA_IN, 0}}, std::nullopt);
    ASSERT_TRUE(feature.post_process_legal_placement());
    // Each row expects 1 in the element's own parameter and absence, not 0, in the other two.
    const struct {
        const CDB_ATOM_NODE* atom;
        std::optional<int> mk2, mk, other;
    } written[] = {
        {mk2, 1, std::nullopt, std::nullopt},
        {mk, std::nullopt, 1, std::nullopt},
        {other, std::nullopt, std::nullopt, 1},
    };
    for (const auto& w : written) {
        EXPECT_EQ(enum_value(w.atom, LVPECL_MK2), w.mk2) << w.atom->get_string_hpath();
        EXPECT_EQ(enum_value(w.atom, LVPECL_MK), w.mk) << w.atom->get_string_hpath();
        EXPECT_EQ(enum_value(w.atom, LVPECL_OTHER), w.other) << w.atom->get_string_hpath();
    }
}

TEST_F(CORE_CLOCK, AnAtomThatMayNotChangeKeepsItsSavedValueAndTheRunGoesOn) {
    // The sink is shared by the whole process. Without clearing it, lines from an earlier test
    // could be taken for this test's warnings.
    MSG_SINK::get().clear();
    msg_set_debug_level(2);
    // No load: the computed value is 0 for each.
    const struct {
        const char* name;
        std::optional<int> stored;
        bool modifiable;
        std::optional<int> after;
        // A warning is due when the atom is locked and its stored value is not already 0. A locked
        // atom holding 0 needs no change and stays silent; a missing value counts as different.
        bool warned;
    } cases[] = {
        {"saved_differs_preserved", 1, false, 1, true},
        {"saved_matches_preserved", 0, false, 0, false},
        {"missing_preserved", std::nullopt, false, std::nullopt, true},
        {"saved_differs", 1, true, 0, false},
        {"missing", std::nullopt, true, 0, false},
    };
    std::vector<CDB_ATOM_NODE*> atoms;
    for (const auto& c : cases) atoms.push_back(clock(c.name, CLOCK_MK2, {}, c.stored, c.modifiable));

    // A refused write does not make the step fail: it still returns true and handles the remaining
    // atoms.
    EXPECT_TRUE(feature.post_process_legal_placement());
    const std::vector<std::string>& lines = MSG_SINK::get().debug_lines();
    for (size_t i = 0; i < atoms.size(); ++i) {
        EXPECT_EQ(lvpecl(atoms[i]), cases[i].after) << cases[i].name;
        // The atom's path is part of the searched text, so a warning about one case cannot satisfy
        // another.
        const std::string warning =
            "Unable to set CGA_ENUM_PM_LVPECL_CORE_CLK_LVPECL parameter of " + atoms[i]->get_string_hpath() + " to 0";
        bool warned = false;
        for (const std::string& line : lines) warned = warned || line.find(warning) != std::string::npos;
        EXPECT_EQ(warned, cases[i].warned) << cases[i].name;
    }
}

TEST_F(CORE_CLOCK, CellsWithoutAtomOrClockOutputAreSkippedAndNoOutputPortIsAnInternalError) {
    cell("no_atom", CLOCK_MK2, nullptr);
    // Without loads the computed value would be 0, so the stored 1 surviving shows that this atom
    // was skipped.
    CDB_ATOM_NODE* no_output = builder.atom("no_output", static_cast<uint16_t>(CLOCK_MK2)).enum_param(LVPECL_MK2, 1);
    cell("no_output", CLOCK_MK2, no_output);
    // Has the clock output and a core load, which would give 1 on a clock block. The kept 0 shows
    // that carrying the port is not enough to be treated as one.
    CDB_ATOM_NODE* not_a_clock_block = clock("not_a_clock_block", xcvr, {{CORE, CORE_DATA_IN, 0}}, 0);
    EXPECT_TRUE(feature.post_process_legal_placement());
    EXPECT_EQ(lvpecl(no_output), 1);
    EXPECT_EQ(lvpecl(not_a_clock_block), 0);

    // With the list of core-clock outputs empty, there is no first entry to take, and the range
    // check of the array raises the expected error.
    HINF_DEVICE_DATA_DESC desc = device_data->get_desc();
    desc.m_core_clock.m_core_clock_oports.clear();
    set_device_data(desc);
    EXPECT_INTERNAL_ERROR(feature.post_process_legal_placement(), "i >= 0 && i < m_size");
}
