// The core-clock operation on a hand-made port model: the rules each strategy registers, the choice of
// strategy, what is registered whatever the operation switch says, the low-fan-out flag, local clock
// paths, test atoms, inputs no clock reaches, and the discovery callback.
#include "netlist_ops/hssi_core_clock_op.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_port_names.h"
#include "netlist_ops/hssi_core_clock_promote_if.h"
#include "platform/cclk/cclk.h"
#include "platform/cclk/cclk_promotion_rule.h"
#include "platform/cclk/cclk_promotion_rule_testing.h"
#include "platform/cdb/cdb_silicon_rev.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_lcell_util.h"
#include "platform/cut/cut_lcell_util_testing.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dsym.h"
#include "platform/dev/dsym_testing.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform/vtl/vtl_enum_translator_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/dev/dev_part_builder.h"
#include "tests/support/case_names.h"
#include "tests/support/hssi_device_info_test_access.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A transceiver element with two clock outputs (the second also drives core routing), a transceiver
// element with a clock and a data input, and a core element.
constexpr uint16_t TX = 3400;
constexpr uint16_t RX = 3401;
constexpr uint16_t CORE = 3300;
constexpr uint32_t CLK_OUT = 500;
constexpr uint32_t CLK_OUT_CORE = 502;
constexpr uint32_t CLK_IN = 600;
constexpr uint32_t DATA_IN = 601;

DEV_ELEMENT_ENUM el(uint16_t value) { return static_cast<DEV_ELEMENT_ENUM>(value); }
DB_OUTPUT_PORT_TYPE op(uint32_t value) { return static_cast<DB_OUTPUT_PORT_TYPE>(value); }
DB_INPUT_PORT_TYPE ip(uint32_t value) { return static_cast<DB_INPUT_PORT_TYPE>(value); }
CDB_CLKBUF_CLOCK_TYPE_ENUM ct(int value) { return static_cast<CDB_CLKBUF_CLOCK_TYPE_ENUM>(value); }
// The index tells apart ports of the same type on one element; most of the model uses index 0.
HINF_ELEMENT_OPORT_INFO oport(uint16_t element, uint32_t port_type, uint16_t index = 0) {
    return HINF_ELEMENT_OPORT_INFO(el(element), op(port_type), index);
}
HINF_ELEMENT_IPORT_INFO iport(uint16_t element, uint32_t port_type, uint16_t index = 0) {
    return HINF_ELEMENT_IPORT_INFO(el(element), ip(port_type), index);
}

// What a strategy falls back on when the device data gives no clock types of its own.
const CCLK_CLOCK_TYPE_VECTOR DEFAULT_TYPES = CCLK_PROMOTION_RULE::get_ordered_clock_type_vector(true);
const CCLK_CLOCK_TYPE_VECTOR NO_GLOBAL = {CDB_CLKBUF_NO_GLOBAL_CLOCK};

// Takes the list by value, so the shared default list is not changed. The extra type goes last,
// and the tests compare whole vectors, so its position matters as much as its presence.
CCLK_CLOCK_TYPE_VECTOR with_no_global(CCLK_CLOCK_TYPE_VECTOR types) {
    types.push_back(CDB_CLKBUF_NO_GLOBAL_CLOCK);
    return types;
}

// Rules of the module that name the terminal as a source (or destination).
std::vector<const CCLK_PROMOTION_RULE*> rules_from(const CDB_ATOM_OTERM* oterm) {
    // A rule that names the terminal twice would appear twice here, so the size checks in the
    // tests also catch duplicate registrations. Rules that match by element and port type name no
    // terminal and are not found this way.
    std::vector<const CCLK_PROMOTION_RULE*> found;
    for (const CCLK_PROMOTION_RULE* rule : cclk_promotion_rule_rules())
        for (const CDB_ATOM_OTERM* source : cclk_promotion_rule_src_oterms(*rule))
            if (source == oterm) found.push_back(rule);
    return found;
}
std::vector<const CCLK_PROMOTION_RULE*> rules_to(const CDB_ATOM_ITERM* iterm) {
    // Same walk for destinations: rules stated for a whole element type are left out, so an empty
    // result means no rule for this particular input.
    std::vector<const CCLK_PROMOTION_RULE*> found;
    for (const CCLK_PROMOTION_RULE* rule : cclk_promotion_rule_rules())
        for (const CDB_ATOM_ITERM* destination : cclk_promotion_rule_dst_iterms(*rule))
            if (destination == iterm) found.push_back(rule);
    return found;
}

// A current part of the given family (29 and 52 are the newer generations; 29 lets dedicated clock
// inputs be promoted).
std::unique_ptr<DEV_DEVICE> make_current_part(int family) {
    // The part number is derived from the family (7029 for 29, 7052 for 52), so parts of different
    // families do not collide.
    std::unique_ptr<DEV_DEVICE> device =
        DEV_PART_BUILDER(7000 + family, "CORE_CLOCK_PART_" + std::to_string(family)).family(family).build();
    // Only the address is handed over; the returned pointer owns the device, so the test has to
    // keep it while strategies or operations that read the family are running.
    dmgr_utility_set_current_device(device.get());
    return device;
}

// Fixture for a port model without a real device. A test first changes the lookup tables of info
// and the fields of desc, then builds atoms and connections through b, and last calls make_op,
// which creates the device data from desc. It then runs either the whole operation with work() or
// a single pass, and looks at two kinds of result: rules registered in the clock module, and the
// global type written on an input.
struct CORE_CLOCK : ::testing::Test {
    HINF_DEVICE_DATA_DESC desc;
    // Kept by the fixture because the operation is given only a raw pointer to it, so it has to
    // outlive the operation.
    std::unique_ptr<HINF_DEVICE_DATA> data;
    // The operation reads only the port model, so the device information needs no device.
    HSSI_DEVICE_INFO info{nullptr, nullptr, 1, true};
    CDB_NETLIST_BUILDER b;

    CORE_CLOCK() {
        // CORE is left out of this section, which lets the tests use its atoms as loads and
        // sources outside the transceiver.
        HSSI_DEVICE_INFO_TEST_ACCESS::section_block_types(info)[2] = {el(TX), el(RX), el(647)};
        // Both TX clock outputs and a core output reach the core clock network; CLK_OUT_CORE also drives
        // core routing. CLK_OUT is routed to RX's clock input on a dedicated path.
        HSSI_DEVICE_INFO_TEST_ACCESS::iport_src_oport_set_map(info)[iport(559, 71)] = {
            oport(TX, CLK_OUT), oport(TX, CLK_OUT_CORE), oport(CORE, CLK_OUT)};
        // This entry is what separates the two TX outputs: CLK_OUT_CORE drives core routing and
        // CLK_OUT does not. The port is held as a symbol with index 0, not as the plain port
        // number.
        HSSI_DEVICE_INFO_TEST_ACCESS::oports_driving_core(info)[el(TX)] = {
            {hssi_oport_type_to_symbol(op(CLK_OUT_CORE)), 0}};
        HSSI_DEVICE_INFO_TEST_ACCESS::oport_dst_iport_set_map(info)[oport(TX, CLK_OUT)] = {iport(RX, CLK_IN)};
    }

    std::unique_ptr<HSSI_CORE_CLOCK_OP> make_op(bool use_rule) {
        // Each call builds new data and destroys the previous one. An operation from an earlier
        // call was given a pointer to that old data, so it must not be run after this.
        data = std::make_unique<HINF_DEVICE_DATA>(desc);
        return std::make_unique<HSSI_CORE_CLOCK_OP>(data.get(), &info, &b.netlist(), use_rule);
    }
    CDB_ATOM_NODE* tx(const std::string& name) { return b.atom(name, TX).out(CLK_OUT).out(CLK_OUT_CORE); }
    CDB_ATOM_NODE* rx(const std::string& name) { return b.atom(name, RX).in(CLK_IN).in(DATA_IN); }
    static CDB_ATOM_OTERM* out(const CDB_ATOM_NODE* atom, uint32_t port_type) {
        return atom->get_output_term_by_type(op(port_type));
    }
    static CDB_ATOM_ITERM* in(const CDB_ATOM_NODE* atom, uint32_t port_type) {
        return atom->get_input_term_by_type(ip(port_type));
    }
};

// --- source rules of the strategies ---------------------------------------------------------------

struct SOURCE_RULE_CASE {
    const char* name;
    // Chooses the strategy: true for the one that works through module rules, false for the one
    // that works on atoms.
    bool rules;
    // Reaches the rule strategy only; the atom strategy has no such setting.
    bool use_priority;
    // Also the expected user override: the user may overrule the rule exactly where the output
    // drives core routing.
    bool drives_core;
    bool clock_buffer_load;
    bool record_types;  // the device data gives {2}; else none and the module's order
    // -1 means the device data sets none, and 50 is then expected wherever the strategy gives a
    // priority.
    int priority;
    CCLK_CLOCK_TYPE_VECTOR types;
    // Empty when the rule must carry no priority at all, which is not the same as carrying the
    // default 50.
    std::optional<int> rule_priority;
};
void PrintTo(const SOURCE_RULE_CASE& c, std::ostream* os) { *os << c.name; }

class CoreClockSourceRule : public CORE_CLOCK, public ::testing::WithParamInterface<SOURCE_RULE_CASE> {};

TEST_P(CoreClockSourceRule, TypesOverridePriorityAndFanOutAsTheStrategySays) {
    const SOURCE_RULE_CASE& c = GetParam();
    CDB_ATOM_NODE* source = tx("tx0");
    CDB_ATOM_NODE* load = b.atom("load", CORE).in(1);
    // Basic type 12 turns the core load into a clock buffer, the condition under which the rule
    // strategy with priority lets a core-routed output stay off the global networks.
    if (c.clock_buffer_load) CDB_NETLIST_BUILDER::edit(load).basic_type(12);
    CDB_NETLIST_BUILDER::connect(source, CLK_OUT, load, 1);
    const std::vector<CDB_CLKBUF_CLOCK_TYPE_ENUM> record = {ct(2)};
    const HSSI_CLOCK_TYPE_LIST record_list(1, record.data());

    std::unique_ptr<HSSI_CORE_CLOCK_PROMOTE_IF> strategy;
    if (c.rules) {
        strategy = std::make_unique<HSSI_CORE_CLOCK_PROMOTE_IF_CCLK>(c.use_priority);
    } else {
        strategy = std::make_unique<HSSI_CORE_CLOCK_PROMOTE_IF_ATOM>();
    }
    // The final true is the low-fan-out flag, which must reach the rule unchanged. A null list
    // stands for no clock types in the device data.
    strategy->promote_oterm(out(source, CLK_OUT), c.drives_core, c.record_types ? &record_list : nullptr, c.priority,
                            true);

    // One call must give one rule; the check is fatal because the rule is fetched from the front
    // right after.
    ASSERT_EQ(cclk_promotion_rule_rules().size(), 1u);
    const CCLK_PROMOTION_RULE* rule = cclk_promotion_rule_rules().front();
    EXPECT_EQ(cclk_promotion_rule_src_oterms(*rule), std::vector<CDB_ATOM_OTERM*>{out(source, CLK_OUT)});
    EXPECT_EQ(cclk_promotion_rule_debug_str(*rule), "HSSI");
    EXPECT_EQ(cclk_promotion_rule_allow_user_override(*rule), std::optional<bool>(c.drives_core));
    EXPECT_EQ(cclk_promotion_rule_preferred_clock_types(*rule), std::optional<CCLK_CLOCK_TYPE_VECTOR>(c.types));
    EXPECT_EQ(cclk_promotion_rule_priority(*rule), c.rule_priority);
    EXPECT_EQ(cclk_promotion_rule_low_fanout(*rule), std::optional<bool>(true));
}

// In the first case the atom strategy gets no types and priority -1, so it uses the default order,
// adds the non-global type because the output drives core routing, and sets 50. The rule strategy
// with priority adds that type only when a clock buffer is among the loads: without one the
// default order stays as it is, with one {2} becomes {2, non-global}. Without priority it adds
// nothing, and the given 70 is dropped.
INSTANTIATE_TEST_SUITE_P(
    Strategies, CoreClockSourceRule,
    ::testing::Values(
        SOURCE_RULE_CASE{"AtomCoreRoutedMayStayOffGlobal", false, false, true, false, false, -1,
                         with_no_global(DEFAULT_TYPES), 50},
        SOURCE_RULE_CASE{"AtomRecordTypesAndPriority", false, false, false, false, true, 70, {ct(2)}, 70},
        SOURCE_RULE_CASE{"RulesWithPriorityNeedAClockBufferToStayOffGlobal", true, true, true, false, false, -1,
                         DEFAULT_TYPES, 50},
        SOURCE_RULE_CASE{"RulesWithPriorityAndAClockBufferLoad", true, true, true, true, true, 5,
                         with_no_global({ct(2)}), 5},
        SOURCE_RULE_CASE{
            "RulesWithoutPriorityNeverStayOffGlobal", true, false, true, true, true, 70, {ct(2)}, std::nullopt}),
    CASE_NAME());

TEST_F(CORE_CLOCK, PortTypeRulesComeFromTheRuleStrategyOnly) {
    const std::vector<CDB_CLKBUF_CLOCK_TYPE_ENUM> record = {ct(3)};
    const HSSI_CLOCK_TYPE_LIST record_list(1, record.data());
    // Calling this on the atom strategy is allowed but registers nothing, so callers need not ask
    // which strategy they hold.
    HSSI_CORE_CLOCK_PROMOTE_IF_ATOM().promote_port_type(el(TX), op(CLK_OUT), &record_list, -1);
    EXPECT_TRUE(cclk_promotion_rule_rules().empty());

    // Two variants in a row: the first has a type list but no use of priority, the second the
    // reverse. The checks on rules[0] and rules[1] below rely on this order of registration.
    HSSI_CORE_CLOCK_PROMOTE_IF_CCLK(false).promote_port_type(el(TX), op(CLK_OUT), &record_list, -1);
    HSSI_CORE_CLOCK_PROMOTE_IF_CCLK(true).promote_port_type(el(TX), op(CLK_OUT), nullptr, -1);
    const std::vector<const CCLK_PROMOTION_RULE*> rules = cclk_promotion_rule_rules();
    ASSERT_EQ(rules.size(), 2u);
    for (const CCLK_PROMOTION_RULE* rule : rules) {
        EXPECT_EQ(cclk_promotion_rule_src_atom_types(*rule), std::vector<DEV_ELEMENT_ENUM>{el(TX)});
        EXPECT_EQ(cclk_promotion_rule_src_port_types(*rule), std::vector<DB_OUTPUT_PORT_TYPE>{op(CLK_OUT)});
        EXPECT_EQ(cclk_promotion_rule_debug_str(*rule), "HSSI");
        // Unlike a rule for a single terminal, a rule for a port type leaves the user override
        // unset, which is different from setting it to false.
        EXPECT_FALSE(cclk_promotion_rule_allow_user_override(*rule).has_value());
    }
    EXPECT_EQ(cclk_promotion_rule_preferred_clock_types(*rules[0]), std::optional<CCLK_CLOCK_TYPE_VECTOR>(record));
    EXPECT_FALSE(cclk_promotion_rule_priority(*rules[0]).has_value());
    EXPECT_EQ(cclk_promotion_rule_preferred_clock_types(*rules[1]),
              std::optional<CCLK_CLOCK_TYPE_VECTOR>(DEFAULT_TYPES));
    // The -1 passed in has turned into 50, while the variant without priority left the field
    // empty.
    EXPECT_EQ(cclk_promotion_rule_priority(*rules[1]), std::optional<int>(50));
}

// --- classification of the loads of a promoted output --------------------------------------------

struct CLASSIFY_CASE {
    const char* name;
    bool rules;
    int family;
    // Lets a dedicated load be promoted on family 29, and an off-path load be promoted although
    // the output drives core routing.
    bool candidate;
    // The load sits on the dedicated path from the output.
    bool dedicated;
    bool drives_core;
    int global_type;      // the load's global type afterwards
    bool no_global_rule;  // a rule keeps the load off the global networks
    // True when the load may take the clock from a global network. Under the rule strategy this
    // goes with no rule being registered.
    bool result;
};
void PrintTo(const CLASSIFY_CASE& c, std::ostream* os) { *os << c.name; }

class CoreClockClassify : public CORE_CLOCK, public ::testing::WithParamInterface<CLASSIFY_CASE> {};

TEST_P(CoreClockClassify, GlobalTypeOrRule) {
    const CLASSIFY_CASE& c = GetParam();
    std::unique_ptr<DEV_DEVICE> device = make_current_part(c.family);
    CDB_ATOM_NODE* load = rx("rx0");
    std::unique_ptr<HSSI_CORE_CLOCK_PROMOTE_IF> strategy;
    if (c.rules) {
        strategy = std::make_unique<HSSI_CORE_CLOCK_PROMOTE_IF_CCLK>(false);
    } else {
        strategy = std::make_unique<HSSI_CORE_CLOCK_PROMOTE_IF_ATOM>();
    }
    EXPECT_EQ(strategy->classify_iterm(in(load, CLK_IN), c.candidate, c.dedicated, c.drives_core), c.result);
    // Under the rule strategy this stays 0 in all cases; that strategy reports its decision
    // through the return value and the rule, and does not write on the input.
    EXPECT_EQ(in(load, CLK_IN)->get_global(), c.global_type);
    const std::vector<const CCLK_PROMOTION_RULE*> rules = rules_to(in(load, CLK_IN));
    // Fatal, because rules[0] is read below when a rule is expected.
    ASSERT_EQ(rules.size(), c.no_global_rule ? 1u : 0u);
    if (c.no_global_rule) {
        EXPECT_EQ(cclk_promotion_rule_allow_user_override(*rules[0]), std::optional<bool>(true));
        EXPECT_EQ(cclk_promotion_rule_preferred_clock_types(*rules[0]),
                  std::optional<CCLK_CLOCK_TYPE_VECTOR>(NO_GLOBAL));
        EXPECT_EQ(cclk_promotion_rule_debug_str(*rules[0]), "HSSI");
    }
}

// With the atom strategy a dedicated load gets type 3, except a candidate on family 29, which gets
// 2. Off the dedicated path the load gets 2, unless the output drives core routing and the load is
// no candidate; then it is left at 0. The rule strategy answers the off-path cases alike but keeps
// a refused load off the global networks by a rule, and it refuses a dedicated candidate even on
// family 29.
INSTANTIATE_TEST_SUITE_P(
    Strategies, CoreClockClassify,
    ::testing::Values(
        CLASSIFY_CASE{"AtomDedicatedStaysLocal", false, 52, true, true, false, 3, false, false},
        CLASSIFY_CASE{"AtomDedicatedCandidateOnFamily29IsPromoted", false, 29, true, true, false, 2, false, true},
        CLASSIFY_CASE{"AtomDedicatedNonCandidateOnFamily29StaysLocal", false, 29, false, true, true, 3, false, false},
        CLASSIFY_CASE{"AtomOffPathWithoutCoreRouteIsPromoted", false, 52, false, false, false, 2, false, true},
        CLASSIFY_CASE{"AtomOffPathCoreRoutedCandidateIsPromoted", false, 52, true, false, true, 2, false, true},
        CLASSIFY_CASE{"AtomOffPathCoreRoutedNonCandidateIsLeft", false, 52, false, false, true, 0, false, false},
        CLASSIFY_CASE{"RulesOffPathWithoutCoreRoute", true, 52, false, false, false, 0, false, true},
        CLASSIFY_CASE{"RulesOffPathCoreRoutedCandidate", true, 52, true, false, true, 0, false, true},
        CLASSIFY_CASE{"RulesOffPathCoreRoutedNonCandidate", true, 52, false, false, true, 0, true, false},
        CLASSIFY_CASE{"RulesDedicated", true, 29, true, true, false, 0, true, false}),
    CASE_NAME());

TEST_F(CORE_CLOCK, TheAtomStrategyLeavesDecidedAndPreservedInputsAlone) {
    std::unique_ptr<DEV_DEVICE> device = make_current_part(52);
    CDB_ATOM_NODE* decided = rx("rx0");
    CDB_ATOM_NODE* preserved = rx("rx1");
    CDB_NETLIST_BUILDER::edit(preserved).modifiable(false);
    // A type set beforehand counts as a decision. Both inputs are then offered as off-path
    // candidates without a core route, so what holds the strategy back is the earlier type in one
    // case and the unmodifiable atom in the other.
    in(decided, CLK_IN)->set_global(3);
    HSSI_CORE_CLOCK_PROMOTE_IF_ATOM strategy;
    EXPECT_FALSE(strategy.classify_iterm(in(decided, CLK_IN), true, false, false));
    EXPECT_EQ(in(decided, CLK_IN)->get_global(), 3);
    EXPECT_FALSE(strategy.classify_iterm(in(preserved, CLK_IN), true, false, false));
    EXPECT_EQ(in(preserved, CLK_IN)->get_global(), 0);
}

// --- the strategy and the operation switch ---------------------------------------------------------

TEST_F(CORE_CLOCK, TheStrategyFollowsTheUseRuleFlagAndItsSwitch) {
    // The flag alone selects the strategy as long as the switch has not been turned off. The
    // temporary operation lives to the end of the full expression, so its strategy can still be
    // inspected here.
    EXPECT_NE(dynamic_cast<const HSSI_CORE_CLOCK_PROMOTE_IF_CCLK*>(make_op(true)->strategy()), nullptr);
    EXPECT_NE(dynamic_cast<const HSSI_CORE_CLOCK_PROMOTE_IF_ATOM*>(make_op(false)->strategy()), nullptr);
    cfg_set_value("hssi_core_clock_promote_if_cclk_use_priority", "on");
    const std::unique_ptr<HSSI_CORE_CLOCK_OP> with_priority = make_op(true);
    EXPECT_TRUE(with_priority->uses_priority());
    // The cast relies on the operation having been made with the flag on and the strategy switch
    // not yet off. It checks that the setting reached the strategy as well as the operation.
    EXPECT_TRUE(static_cast<const HSSI_CORE_CLOCK_PROMOTE_IF_CCLK*>(with_priority->strategy())->uses_priority());
    // The switch is read at each construction; without the flag (the ZC module) it has no say.
    cfg_set_value("hssi_enable_core_clock_promote_if_cclk", "off");
    // The flag asks for rules but the switch is off, so the atom strategy is chosen; flag and
    // switch both have to agree to rules.
    EXPECT_FALSE(make_op(true)->promotes_through_rules());
    cfg_set_value("hssi_enable_core_clock_promote_if_cclk", "on");
    EXPECT_TRUE(make_op(true)->promotes_through_rules());
    // With the switch on again the missing flag still decides, which shows that the switch cannot
    // force the rule strategy.
    EXPECT_FALSE(make_op(false)->promotes_through_rules());
}

// What the operation registers whatever its switch says: the core-to-periphery requirements of the DCM's
// inputs, the port-type rules (rule strategy, device data asking for them) and the discovery callbacks.
void expect_registrations_of_every_run(const std::vector<HINF_ELEMENT_IPORT_INFO>& dcm_iports) {
    const std::vector<CCLK_C2P_REQUIREMENT>& c2p = cclk_promotion_rule_c2p_requirements();
    // Fatal on a size mismatch, since the loop indexes both lists together. The comparison goes by
    // position, so the requirements have to follow the order of the inputs given.
    ASSERT_EQ(c2p.size(), dcm_iports.size());
    for (size_t i = 0; i < c2p.size(); ++i) {
        EXPECT_EQ(c2p[i].m_port_type, dcm_iports[i].m_port_type);
        EXPECT_EQ(c2p[i].m_element, dcm_iports[i].m_element);
        EXPECT_EQ(c2p[i].m_text, "HSSI");
    }
    const std::vector<CCLK_CCPR_ATOMS_DISCOVERY>& callbacks = cclk_promotion_rule_ccpr_atoms_discovery_callbacks();
    // Pairs of port type and element, in the order of registration: two outputs of element 3489,
    // then two of 3490. The same discovery function must stand behind all four.
    const std::vector<std::pair<uint32_t, uint16_t>> expected = {
        {30127, 3489}, {30125, 3489}, {30177, 3490}, {30175, 3490}};
    ASSERT_EQ(callbacks.size(), expected.size());
    for (size_t i = 0; i < callbacks.size(); ++i) {
        EXPECT_EQ(callbacks[i].m_port_type, op(expected[i].first));
        EXPECT_EQ(callbacks[i].m_element, el(expected[i].second));
        EXPECT_EQ(callbacks[i].m_callback, &hssi_ccpr_atoms_discovery);
        EXPECT_EQ(callbacks[i].m_text, "HSSI");
    }
}

TEST_F(CORE_CLOCK, WithTheOperationSwitchOffOnlyTheRegistrationsOfEveryRunAreMade) {
    cfg_set_value("hssi_enable_core_clock_op", "off");
    desc.m_core_clock.m_uses_port_type_promotion = true;
    // The record holds the element, the port type, index 0, priority 60 and the clock types {2}.
    // Together with the flag above, it is what asks for a port-type rule.
    desc.m_core_clock.m_auto_promoted_clock_oports = {{el(TX), op(CLK_OUT), 0, 60, {ct(2)}}};
    HSSI_DEVICE_INFO_TEST_ACCESS::iports_from_dcm(info) = {iport(RX, CLK_IN), iport(RX, DATA_IN, 1)};
    CDB_ATOM_NODE* source = tx("tx0");
    CDB_ATOM_NODE* load = rx("rx0");
    // Connected on the dedicated path, so a full run would have something to decide about this
    // load; the checks below show that it was not visited.
    CDB_NETLIST_BUILDER::connect(source, CLK_OUT, load, CLK_IN);

    EXPECT_TRUE(make_op(true)->work());
    const std::vector<const CCLK_PROMOTION_RULE*> rules = cclk_promotion_rule_rules();
    // The single rule names the element type and no terminal. A rule with a source terminal would
    // mean that the netlist had been walked despite the switch.
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(cclk_promotion_rule_src_atom_types(*rules[0]), std::vector<DEV_ELEMENT_ENUM>{el(TX)});
    EXPECT_TRUE(cclk_promotion_rule_src_oterms(*rules[0]).empty());
    EXPECT_EQ(in(load, CLK_IN)->get_global(), 0);
    // Both iterators come from the fixture's own table, so the expected order is that table's
    // iteration order and not the order written above.
    expect_registrations_of_every_run({HSSI_DEVICE_INFO_TEST_ACCESS::iports_from_dcm(info).begin(),
                                       HSSI_DEVICE_INFO_TEST_ACCESS::iports_from_dcm(info).end()});
}

TEST_F(CORE_CLOCK, WithoutTheRuleFlagSourceRulesStayAndPortTypeRulesGo) {
    desc.m_core_clock.m_uses_port_type_promotion = true;
    desc.m_core_clock.m_auto_promoted_clock_oports = {{el(TX), op(CLK_OUT), 0, 60, {ct(2)}}};
    // Port 510 exists in the port model only; no atom here has it. It makes RX's data input
    // reachable from a listed clock output, so the pass over unreachable inputs does not force
    // that input to the local type.
    desc.m_core_clock.m_clock_output_list_a = {oport(TX, 510)};
    HSSI_DEVICE_INFO_TEST_ACCESS::oport_dst_iport_set_map(info)[oport(TX, 510)] = {iport(RX, DATA_IN)};
    CDB_ATOM_NODE* source = tx("tx0");
    CDB_ATOM_NODE* load = rx("rx0");
    // The data input is not on the dedicated path of CLK_OUT, so the atom strategy promotes it and
    // writes type 2.
    CDB_NETLIST_BUILDER::connect(source, CLK_OUT, load, DATA_IN);

    EXPECT_TRUE(make_op(false)->work());
    // The device data asks for port-type promotion here too, yet no rule may name a source element
    // type, because the atom strategy ignores the request.
    for (const CCLK_PROMOTION_RULE* rule : cclk_promotion_rule_rules())
        EXPECT_TRUE(cclk_promotion_rule_src_atom_types(*rule).empty());
    // Promotable and auto-promoted: a source rule from each pass.
    EXPECT_EQ(rules_from(out(source, CLK_OUT)).size(), 2u);
    EXPECT_EQ(in(load, DATA_IN)->get_global(), 2);
    // No input comes from the DCM in this model, so the list of requirements must be empty, while
    // the four discovery callbacks are still expected.
    expect_registrations_of_every_run({});
}

TEST_F(CORE_CLOCK, ARunRegistersDestinationTypesSourcesAndTheInputsNoClockReaches) {
    CDB_ATOM_NODE* source = tx("tx0");
    CDB_ATOM_NODE* dedicated = rx("rx0");
    CDB_ATOM_NODE* core = b.atom("core0", CORE).in(1);
    // Its output is listed in the model as reaching the core clock network, but the atom is a core
    // element, and no source rule may result for it.
    CDB_ATOM_NODE* core_source = b.atom("core_clk", CORE).out(CLK_OUT);
    CDB_NETLIST_BUILDER::connect(source, CLK_OUT, dedicated, CLK_IN);
    CDB_NETLIST_BUILDER::connect(source, CLK_OUT, core, 1);
    // The second TX output drives core routing, so it has to be left out of the promotable outputs
    // even though it is connected and reaches the clock network.
    CDB_NETLIST_BUILDER::connect(source, CLK_OUT_CORE, core, 2);
    CDB_NETLIST_BUILDER::connect(core_source, CLK_OUT, core, 3);
    // Only the data input is reachable from a listed clock output.
    desc.m_core_clock.m_clock_output_list_a = {oport(TX, 510)};
    HSSI_DEVICE_INFO_TEST_ACCESS::oport_dst_iport_set_map(info)[oport(TX, 510)] = {iport(RX, DATA_IN)};

    EXPECT_TRUE(make_op(true)->work());
    const std::vector<const CCLK_PROMOTION_RULE*> rules = cclk_promotion_rule_rules();
    ASSERT_GE(rules.size(), 3u);
    // The destination-type rules are registered first and in this order, which is why the loop can
    // address them by position.
    const uint16_t no_global_elements[] = {3373, 3494, 3497};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(cclk_promotion_rule_dst_atom_types(*rules[i]),
                  std::vector<DEV_ELEMENT_ENUM>{el(no_global_elements[i])});
        EXPECT_EQ(cclk_promotion_rule_allow_user_override(*rules[i]), std::optional<bool>(true));
        EXPECT_EQ(cclk_promotion_rule_preferred_clock_types(*rules[i]),
                  std::optional<CCLK_CLOCK_TYPE_VECTOR>(NO_GLOBAL));
        EXPECT_EQ(cclk_promotion_rule_debug_str(*rules[i]), "HSSI");
    }
    // A promotable output never drives core routing: no override, no non-global type.
    const std::vector<const CCLK_PROMOTION_RULE*> sources = rules_from(out(source, CLK_OUT));
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(cclk_promotion_rule_allow_user_override(*sources[0]), std::optional<bool>(false));
    EXPECT_EQ(cclk_promotion_rule_preferred_clock_types(*sources[0]),
              std::optional<CCLK_CLOCK_TYPE_VECTOR>(DEFAULT_TYPES));
    EXPECT_TRUE(rules_from(out(source, CLK_OUT_CORE)).empty());
    EXPECT_TRUE(rules_from(out(core_source, CLK_OUT)).empty());
    // The load on the dedicated path stays off the global networks; the core load is left to the module.
    ASSERT_EQ(rules_to(in(dedicated, CLK_IN)).size(), 2u);
    EXPECT_TRUE(rules_to(in(core, 1)).empty());
    // The inputs no clock output reaches, in one rule the user may not override.
    const CCLK_PROMOTION_RULE* illegal = rules.back();
    // The rule is the last one registered. It names the clock input alone: the data input of the
    // same atom is reachable, and the inputs of core atoms are not collected.
    EXPECT_EQ(cclk_promotion_rule_dst_iterms(*illegal), std::vector<CDB_ATOM_ITERM*>{in(dedicated, CLK_IN)});
    // Stricter than the rule from the classification, which lets the user overrule it.
    EXPECT_EQ(cclk_promotion_rule_allow_user_override(*illegal), std::optional<bool>(false));
    EXPECT_EQ(cclk_promotion_rule_preferred_clock_types(*illegal), std::optional<CCLK_CLOCK_TYPE_VECTOR>(NO_GLOBAL));
}

// --- the low-fan-out flag ---------------------------------------------------------------------------

struct FANOUT_CASE {
    const char* name;
    int hssi_loads;
    int core_loads;
    // Marks the source's element type as a subblock, which rules out the low-fan-out flag whatever
    // the number of loads.
    bool subblock;
    bool low_fanout;
};
void PrintTo(const FANOUT_CASE& c, std::ostream* os) { *os << c.name; }

class CoreClockFanout : public CORE_CLOCK, public ::testing::WithParamInterface<FANOUT_CASE> {};

TEST_P(CoreClockFanout, LowBelowEightTransceiverLoadsOfANonSubblockElement) {
    const FANOUT_CASE& c = GetParam();
    if (c.subblock) HSSI_DEVICE_INFO_TEST_ACCESS::hssi_subblock_types(info).insert(el(TX));
    CDB_ATOM_NODE* source = tx("tx0");
    for (int i = 0; i < c.hssi_loads; ++i)
        CDB_NETLIST_BUILDER::connect(source, CLK_OUT, rx("rx" + std::to_string(i)), DATA_IN);
    // Loads outside the transceiver must not count. With seven transceiver and three core loads
    // the output has ten in all and is still low.
    for (int i = 0; i < c.core_loads; ++i)
        CDB_NETLIST_BUILDER::connect(source, CLK_OUT, b.atom("core" + std::to_string(i), CORE), 1);
    std::unique_ptr<HSSI_CORE_CLOCK_OP> core_clock = make_op(true);
    HSSI_CORE_CLOCK_OP::PROMOTABLE_OUTPUT_TABLE table;
    // The table is built first and then given to the pass for one atom. Running this pass alone,
    // and not work(), keeps rules from the other passes out of the count.
    core_clock->build_promotable_output_table(table);
    core_clock->promote_node_outputs(source, table);
    const std::vector<const CCLK_PROMOTION_RULE*> rules = rules_from(out(source, CLK_OUT));
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(cclk_promotion_rule_low_fanout(*rules[0]), std::optional<bool>(c.low_fanout));
}

// Seven is the last number that counts as low and eight the first that does not. The third case
// has a single load but a subblock source, so its flag is false.
INSTANTIATE_TEST_SUITE_P(Loads, CoreClockFanout,
                         ::testing::Values(FANOUT_CASE{"SevenTransceiverLoads", 7, 3, false, true},
                                           FANOUT_CASE{"EightTransceiverLoads", 8, 0, false, false},
                                           FANOUT_CASE{"SubblockElement", 1, 0, true, false}),
                         CASE_NAME());

// --- auto-promoted outputs ----------------------------------------------------------------------------

TEST_F(CORE_CLOCK, ADcmReachingOutputMeetsNoDestinationsLeftByAnEarlierOutput) {
    // No priority and no types in either record. The order is deliberate: CLK_OUT has a dedicated
    // destination in the model and comes before the output that reaches the DCM.
    desc.m_core_clock.m_auto_promoted_clock_oports = {{el(TX), op(CLK_OUT), 0, -1, {}},
                                                      {el(TX), op(CLK_OUT_CORE), 0, -1, {}}};
    HSSI_DEVICE_INFO_TEST_ACCESS::oports_to_dcm(info) = {oport(TX, CLK_OUT_CORE)};
    CDB_ATOM_NODE* source = tx("tx0");
    CDB_ATOM_NODE* first = rx("rx0");
    CDB_ATOM_NODE* second = rx("rx1");
    CDB_NETLIST_BUILDER::connect(source, CLK_OUT, first, CLK_IN);
    // Goes to the same kind of input as above. If the destinations gathered for CLK_OUT were still
    // in the set when this output is handled, this load would look dedicated and receive a rule.
    CDB_NETLIST_BUILDER::connect(source, CLK_OUT_CORE, second, CLK_IN);
    std::unique_ptr<HSSI_CORE_CLOCK_OP> core_clock = make_op(true);
    HSSI_CORE_CLOCK_OP::AUTO_PROMOTED_OUTPUT_TABLE table;
    core_clock->build_auto_promoted_output_table(table);
    core_clock->promote_auto_promoted_outputs(source, table);

    // CLK_OUT's load is on its dedicated path, so it gets the rule that keeps it off the global
    // networks.
    EXPECT_EQ(rules_to(in(first, CLK_IN)).size(), 1u);
    EXPECT_TRUE(rules_to(in(second, CLK_IN)).empty());
    // An auto-promoted output keeps its core route, and so the user may override its rule.
    const std::vector<const CCLK_PROMOTION_RULE*> sources = rules_from(out(source, CLK_OUT_CORE));
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(cclk_promotion_rule_allow_user_override(*sources[0]), std::optional<bool>(true));
}

TEST_F(CORE_CLOCK, AnAutoPromotedOutputWithoutItsRecordIsAnInternalError) {
    CDB_ATOM_NODE* source = tx("tx0");
    CDB_NETLIST_BUILDER::connect(source, CLK_OUT, rx("rx0"), CLK_IN);
    std::unique_ptr<HSSI_CORE_CLOCK_OP> core_clock = make_op(true);
    HSSI_CORE_CLOCK_OP::AUTO_PROMOTED_OUTPUT_TABLE table;
    // The table is filled by hand with an output for which desc has no record. The pass looks the
    // record up again for each entry and relies on finding it, hence the assertion.
    table[el(TX)].push_back({dsym_enum_to_symbol(op(CLK_OUT)).get(), 0});
    EXPECT_INTERNAL_ERROR(core_clock->promote_auto_promoted_outputs(source, table), "clock_oport_info != NULL");
}

// --- local clock paths ---------------------------------------------------------------------------------

struct INPUT_PATH_CASE {
    const char* name;
    // Compared exactly, including letter case.
    const char* assignment;  // value of variable 931 on the atom; null for none
    bool local_port;         // the device data accepts the port type for local routing
    bool local;
};
void PrintTo(const INPUT_PATH_CASE& c, std::ostream* os) { *os << c.name; }

class CoreClockInputPath : public CORE_CLOCK, public ::testing::WithParamInterface<INPUT_PATH_CASE> {};

TEST_P(CoreClockInputPath, LocalOnlyWithAnExactOffAssignmentOnALocalPortType) {
    const INPUT_PATH_CASE& c = GetParam();
    // Both the message switch and debug level 2 are set so that the chosen path is reported; the
    // text is then compared in full.
    cfg_set_value("hssi_debug_msg", "on");
    msg_set_debug_level(2);
    // Gives port type 600 the name that the message prints.
    dsym_register_input_port_type(CLK_IN, "SCLK_IN");
    // Puts the input among those the pass looks at. The list of port types filled below is a
    // second, separate condition for local routing.
    desc.m_core_clock.m_local_clock_iports = {iport(RX, CLK_IN)};
    if (c.local_port) desc.m_core_clock.m_local_clock_iport_types = {ip(CLK_IN)};
    CDB_ATOM_NODE* load = rx("rx0");
    // The input needs a driver, because an unconnected one gets neither a type nor a rule.
    CDB_NETLIST_BUILDER::connect(b.atom("core_clk", CORE).out(1), 1, load, CLK_IN);
    if (c.assignment != nullptr) {
        // The assignment is attached to the instance name, so the atom's path is registered first
        // and the result used as the key.
        acf_manager_add_instance_assignment(ACF_MANAGER::get(), hdb_instance_name_add_path(load->get_string_hpath()),
                                            static_cast<ACF_VARIABLE_TYPE_ENUM>(931),
                                            hdb_option_make_string(c.assignment));
    }
    std::unique_ptr<HSSI_CORE_CLOCK_OP> core_clock = make_op(true);
    HSSI_CORE_CLOCK_OP::LOCAL_PATH_INPUT_TABLE table;
    core_clock->build_local_path_input_table(table);
    core_clock->choose_input_paths(load, table);

    // The two outcomes exclude each other: a local input is marked with 3 and gets no rule, while
    // a clock-path input stays at 0 and is named by one rule.
    EXPECT_EQ(in(load, CLK_IN)->get_global(), c.local ? 3 : 0);
    const std::vector<const CCLK_PROMOTION_RULE*> rules = rules_to(in(load, CLK_IN));
    ASSERT_EQ(rules.size(), c.local ? 0u : 1u);
    if (!c.local) {
        EXPECT_EQ(cclk_promotion_rule_debug_str(*rules[0]), "HSSI CLK INPUT");
        // The rule only declares the input as a clock destination: it sets neither an override nor
        // preferred types.
        EXPECT_FALSE(cclk_promotion_rule_allow_user_override(*rules[0]).has_value());
        EXPECT_FALSE(cclk_promotion_rule_preferred_clock_types(*rules[0]).has_value());
    }
    const std::string path = c.local ? "Use local path" : "Use clock path";
    EXPECT_EQ(MSG_SINK::get().debug_lines(),
              std::vector<std::string>{path + " for iterm SCLK_IN atom " + load->get_string_hpath()});
}

// Only the exact value OFF on an accepted port type gives the local path. Lower-case off, an
// unaccepted port type and a missing assignment each lead to the clock path.
INSTANTIATE_TEST_SUITE_P(Assignments, CoreClockInputPath,
                         ::testing::Values(INPUT_PATH_CASE{"OffOnALocalPort", "OFF", true, true},
                                           INPUT_PATH_CASE{"LowerCaseOff", "off", true, false},
                                           INPUT_PATH_CASE{"OffOnAPortWithoutLocalRouting", "OFF", false, false},
                                           INPUT_PATH_CASE{"NoAssignment", nullptr, true, false}),
                         CASE_NAME());

TEST_F(CORE_CLOCK, TheLocalPathSwitchHoldsASpaceAndAGroundOfTheNewerGenerationsIsLocal) {
    // The space is part of the switch's name, so the text has to be kept exactly as it is.
    cfg_set_value("hssi_use_local_path_for sclk", "on");
    std::unique_ptr<DEV_DEVICE> device = make_current_part(52);
    desc.m_core_clock.m_local_clock_iports = {iport(RX, CLK_IN), iport(RX, DATA_IN)};
    // The data input's type is left out on purpose. It still has to become local below, which can
    // then only be due to the ground that drives it.
    desc.m_core_clock.m_local_clock_iport_types = {ip(CLK_IN)};
    CDB_ATOM_NODE* load = rx("rx0");
    CDB_NETLIST_BUILDER::connect(b.atom("core_clk", CORE).out(1), 1, load, CLK_IN);
    CDB_ATOM_NODE* ground = b.atom("gnd", 557).out(1);
    // Marks this output as a constant ground; the element number alone is not relied on here.
    cut_lcell_util_set_comb_gnd(out(ground, 1), true);
    CDB_NETLIST_BUILDER::connect(ground, 1, load, DATA_IN);
    CDB_ATOM_NODE* unconnected = rx("rx1");
    CDB_ATOM_NODE* preserved = rx("rx2");
    // Driven like the first atom and on an accepted port type, but not modifiable, so its input
    // must keep type 0 even with the switch on.
    CDB_NETLIST_BUILDER::edit(preserved).modifiable(false);
    CDB_NETLIST_BUILDER::connect(b.atom("core_clk2", CORE).out(1), 1, preserved, CLK_IN);

    std::unique_ptr<HSSI_CORE_CLOCK_OP> core_clock = make_op(true);
    HSSI_CORE_CLOCK_OP::LOCAL_PATH_INPUT_TABLE table;
    core_clock->build_local_path_input_table(table);
    for (CDB_ATOM_NODE* atom : {load, unconnected, preserved}) core_clock->choose_input_paths(atom, table);
    EXPECT_EQ(in(load, CLK_IN)->get_global(), 3);
    EXPECT_EQ(in(load, DATA_IN)->get_global(), 3);
    // Covers the unconnected atom as well: no input here may be given a clock-path rule.
    EXPECT_TRUE(cclk_promotion_rule_rules().empty());
    EXPECT_EQ(in(preserved, CLK_IN)->get_global(), 0);
}

// --- test atoms -----------------------------------------------------------------------------------------

TEST_F(CORE_CLOCK, ATestAtomClocksOnlyItsDrivenDcmInputsAndCountsThem) {
    // The test atom names its IP type as a string. Registering that string for RX lets the look-up
    // lead from the atom to the RX entries of the tables below.
    dsym_register_element(RX, "CORE_CLOCK_TEST_RX");
    constexpr uint32_t TEST_CLK_OUT = 700;
    HSSI_DEVICE_INFO_TEST_ACCESS::te_test_atom_oports_to_dcm(info) = {oport(RX, TEST_CLK_OUT)};
    // Three entries, of which one applies: the data input has no driver on the atom, and the TX
    // entry belongs to another IP type.
    HSSI_DEVICE_INFO_TEST_ACCESS::te_test_atom_iports_from_dcm(info) = {iport(RX, CLK_IN), iport(RX, DATA_IN),
                                                                        iport(TX, CLK_IN)};
    CDB_ATOM_NODE* test_atom = b.atom("te0", 3537)
                                   .string_param(CGA_STRING_TE_TEST_ATOM_IP_TYPE, "CORE_CLOCK_TEST_RX")
                                   .in(CLK_IN)
                                   .in(DATA_IN)
                                   .out(TEST_CLK_OUT);
    CDB_NETLIST_BUILDER::connect(b.atom("core_clk", CORE).out(1), 1, test_atom, CLK_IN);
    CDB_NETLIST_BUILDER::connect(test_atom, TEST_CLK_OUT, b.atom("core0", CORE), 1);

    EXPECT_TRUE(make_op(true)->work());
    const std::vector<const CCLK_PROMOTION_RULE*> clock_inputs = rules_to(in(test_atom, CLK_IN));
    // Asks for at least one rule and not exactly one, then checks the first, so further rules on
    // this input do not matter here.
    ASSERT_FALSE(clock_inputs.empty());
    EXPECT_EQ(cclk_promotion_rule_debug_str(*clock_inputs[0]), "TE_TEST_ATOM CLK INPUT");
    EXPECT_FALSE(cclk_promotion_rule_allow_user_override(*clock_inputs[0]).has_value());
    EXPECT_FALSE(cclk_promotion_rule_preferred_clock_types(*clock_inputs[0]).has_value());
    // The input without a source gets no rule of its own (only the test atom's illegal-input rule, which
    // leaves test atoms out, could name it).
    EXPECT_TRUE(rules_to(in(test_atom, DATA_IN)).empty());
    // The output that reaches the DCM gets one source rule, found through RX's entry although the
    // atom itself is of element 3537.
    EXPECT_EQ(rules_from(out(test_atom, TEST_CLK_OUT)).size(), 1u);
    const std::vector<CCLK_C2P_REQUIREMENT>& c2p = cclk_promotion_rule_c2p_requirements();
    ASSERT_EQ(c2p.size(), 1u);
    // The requirement is stated for the test atom's own port type and element, 14510 and 3537, and
    // not for the RX input (600) that led to it.
    EXPECT_EQ(c2p[0].m_port_type, ip(14510));
    EXPECT_EQ(c2p[0].m_element, el(3537));
}

TEST_F(CORE_CLOCK, ATestAtomInputWithoutSourceDoesNotCountForTheRequirement) {
    dsym_register_element(RX, "CORE_CLOCK_TEST_RX");
    HSSI_DEVICE_INFO_TEST_ACCESS::te_test_atom_iports_from_dcm(info) = {iport(RX, CLK_IN)};
    // Set up like the atom in the previous test but with nothing driving the clock input, so the
    // count of driven inputs stays at zero and no requirement is registered.
    b.atom("te0", 3537).string_param(CGA_STRING_TE_TEST_ATOM_IP_TYPE, "CORE_CLOCK_TEST_RX").in(CLK_IN);
    EXPECT_TRUE(make_op(true)->work());
    EXPECT_TRUE(cclk_promotion_rule_c2p_requirements().empty());
}

// --- inputs no transceiver clock reaches -----------------------------------------------------------------

TEST_F(CORE_CLOCK, TheAtomStrategyKeepsUnreachableTransceiverInputsLocal) {
    // Reachable: RX's clock input directly, RX's data input as a rotated variant through list b.
    desc.m_core_clock.m_clock_output_list_b = {oport(TX, 510)};
    // Groups the clock and data inputs of RX as variants of one another, with the clock input as
    // their common form. Since the clock input is reachable through the map below, the data input
    // has to count as reachable too.
    desc.m_iport_rotations = {{el(RX), {{ip(CLK_IN), 0}, {ip(DATA_IN), 0}}, {ip(CLK_IN), 0}}};
    HSSI_DEVICE_INFO_TEST_ACCESS::oport_dst_iport_set_map(info)[oport(TX, 510)] = {iport(RX, CLK_IN)};
    // Input 602 appears in no table, so it is the one input of this atom that no clock reaches.
    CDB_ATOM_NODE* reached = b.atom("rx0", RX).in(CLK_IN).in(DATA_IN).in(602);
    CDB_ATOM_NODE* preserved = b.atom("rx1", RX).in(602).modifiable(false);
    CDB_ATOM_NODE* test_atom = b.atom("te0", 3537).in(602);
    // Lists the test atom's element as a transceiver block, so its input can be left alone only
    // because it is a test atom and not because its element is unknown.
    HSSI_DEVICE_INFO_TEST_ACCESS::section_block_types(info)[2].insert(el(3537));
    CDB_ATOM_NODE* core = b.atom("core0", CORE).in(602);

    std::unique_ptr<HSSI_CORE_CLOCK_OP> core_clock = make_op(false);
    core_clock->collect_illegal_iterms();
    EXPECT_EQ(in(reached, CLK_IN)->get_global(), 0);
    EXPECT_EQ(in(reached, DATA_IN)->get_global(), 0);
    // The atom strategy writes the local type straight on the input, where the rule strategy would
    // collect such inputs into one rule; hence no rules at the end.
    EXPECT_EQ(in(reached, 602)->get_global(), 3);
    for (const CDB_ATOM_NODE* atom : {preserved, test_atom, core}) EXPECT_EQ(in(atom, 602)->get_global(), 0);
    EXPECT_TRUE(cclk_promotion_rule_rules().empty());
}

TEST_F(CORE_CLOCK, DestinationsMergeTheRotatedOutputsAndNeedASet) {
    // Makes outputs 0 and 1 of the same type interchangeable. The fixture leads index 0 to RX's
    // clock input, and the next statement leads index 1 to its data input.
    desc.m_oport_rotations = {{HINF_CLUSTER_TYPE_NONE, {oport(TX, CLK_OUT), oport(TX, CLK_OUT, 1)}}};
    HSSI_DEVICE_INFO_TEST_ACCESS::oport_dst_iport_set_map(info)[oport(TX, CLK_OUT, 1)] = {iport(RX, DATA_IN)};
    std::unique_ptr<HSSI_CORE_CLOCK_OP> core_clock = make_op(true);
    // Starts with an unrelated entry, to show that the call replaces the old content and does not
    // add to it.
    HINF_DEVICE_DATA::IPORT_SET destinations = {iport(CORE, 1)};
    core_clock->collect_destinations(&destinations, el(TX), op(CLK_OUT), 1, true);
    // Asked for index 1 only, the call returns the destinations of both indexes, because they
    // belong to one rotation group.
    EXPECT_EQ(destinations, (HINF_DEVICE_DATA::IPORT_SET{iport(RX, CLK_IN), iport(RX, DATA_IN)}));
    EXPECT_INTERNAL_ERROR(core_clock->collect_destinations(nullptr, el(TX), op(CLK_OUT), 0, true),
                          "destinations != NULL");
}

TEST(HssiOutputPortTypeOfSymbol, ASymbolOfAnotherNameSpaceIsAnInternalAssertion) {
    EXPECT_EQ(hssi_output_port_type_of_symbol(dsym_enum_to_symbol(op(CLK_OUT)).get()), op(CLK_OUT));
    // The symbol was made from an input port type, so it has no counterpart among the output port
    // types, and the conversion stops instead of returning a wrong number.
    EXPECT_INTERNAL_ERROR(hssi_output_port_type_of_symbol(dsym_enum_to_symbol(ip(CLK_IN)).get()),
                          "this->is_initialized()");
}

// --- the discovery callback --------------------------------------------------------------------------------

TEST(HssiCcprAtomsDiscovery, MkAdaptersClockedThroughTheirClockInputsOnceEachByAtomId) {
    // Parameter 628 of the adapters holds one of these two revisions. The choice is made on its
    // text: the one starting with mk qualifies and es2 does not.
    vtl_enum_translator_set_string(static_cast<CDB_SILICON_REV_ENUM>(1), "mk2_rev_a");
    vtl_enum_translator_set_string(static_cast<CDB_SILICON_REV_ENUM>(2), "es2");
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* source = b.atom("pld_tx_clk", CORE).out(1);
    // Created first, so the smaller id, but reached last.
    CDB_ATOM_NODE* rx_adapter = b.atom("rx_adapter", 3489).enum_param(628, 1);
    CDB_ATOM_NODE* tx_adapter = b.atom("tx_adapter", 3490).enum_param(628, 1);
    CDB_ATOM_NODE* early_silicon = b.atom("es_adapter", 3489).enum_param(628, 2);
    // Has the accepted revision and is reached through an accepted input number, but its element
    // is neither 3489 nor 3490.
    CDB_ATOM_NODE* other_element = b.atom("rx0", RX).enum_param(628, 1);
    CDB_NETLIST_BUILDER::connect(source, 1, tx_adapter, 26889);
    // A second clock input of the same adapter, which must not put it in the result twice.
    CDB_NETLIST_BUILDER::connect(source, 1, tx_adapter, 26941);
    CDB_NETLIST_BUILDER::connect(source, 1, early_silicon, 26889);
    CDB_NETLIST_BUILDER::connect(source, 1, other_element, 26889);
    // Input 999 is not among the clock inputs; the connection after it, to 26939, is the one that
    // makes this adapter qualify.
    CDB_NETLIST_BUILDER::connect(source, 1, rx_adapter, 999);
    CDB_NETLIST_BUILDER::connect(source, 1, rx_adapter, 26939);

    // The loads are met with tx_adapter first, yet rx_adapter leads the result because its id is
    // smaller, so the order does not depend on how the net was connected.
    EXPECT_EQ(hssi_ccpr_atoms_discovery(source->get_output_term_by_type(op(1))),
              (std::vector<CDB_ATOM_NODE*>{rx_adapter, tx_adapter}));
    // A null terminal is accepted and gives an empty list, in contrast to the look-ups that assert
    // on null.
    EXPECT_TRUE(hssi_ccpr_atoms_discovery(nullptr).empty());
}

}  // namespace
