// Stand-ins of the core-clock periphery module (rules, registrations, autopromotion candidates), of the
// I/O periphery module's standard changer, and the device data's core-clock records.
#include "platform/cclk/cclk.h"
#include "platform/cclk/cclk_promotion_rule.h"
#include "platform/cclk/cclk_promotion_rule_testing.h"
#include "platform/cclk/cclk_testing.h"
#include "platform/cdb/cdb_atom_node_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform/cio/cio_io_standard_changer.h"
#include "platform/cio/cio_io_standard_changer_testing.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_pad_info_testing.h"
#include "platform/dev/dev_pad_testing.h"
#include "platform/dev/dstr.h"
#include "platform/dev/dstr_testing.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/dev/dev_part_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

// Both callbacks return an empty list. What counts is that they are two functions with different
// addresses: the lookup below is compared with &other_atoms, and the first recorded entry with
// &no_atoms.
std::vector<CDB_ATOM_NODE*> no_atoms(const CDB_ATOM_OTERM*) { return {}; }
std::vector<CDB_ATOM_NODE*> other_atoms(const CDB_ATOM_OTERM*) { return {}; }

// Rules, requirements and callbacks live in module-wide lists that are read through free
// functions. The sizes checked here are absolute (3 rules, 1 requirement, 2 callbacks), so the
// lists have to be empty when this test starts.
TEST(CclkPromotionRule, TheModuleKeepsRulesAndRegistrationsUntilANewCompilation) {
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* source = b.atom("src", 3400).out(1);
    CDB_ATOM_NODE* load = b.atom("load", 3401).in(2).in(3);
    CDB_NETLIST_BUILDER::connect(source, 1, load, 2);

    // create() also enters the rule in the module's list, in order of creation, which is why
    // rules()[0] is this one. The test holds plain pointers, does not delete them and does not use
    // them after the clearing call at the end.
    CCLK_PROMOTION_RULE* rule = CCLK_PROMOTION_RULE::create();
    rule->add_src_oterm(source->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(1)));
    rule->set_debug_str("HSSI");
    CCLK_PROMOTION_RULE* prioritised = CCLK_PROMOTION_RULE::create();
    prioritised->set_priority(7);
    prioritised->set_low_fanout(true);
    prioritised->set_preferred_clock_types(CCLK_PROMOTION_RULE::get_ordered_clock_type_vector(false));
    CCLK_PROMOTION_RULE* destination = CCLK_PROMOTION_RULE::create();
    // The second input goes in alone, then the first one twice in a vector. The expected list {1,
    // 0, 0} shows that both calls append to one list, which keeps the order of the calls and does
    // not drop duplicates.
    destination->add_dst_iterm(load->iterms()[1]);
    destination->add_dst_iterm_vec({load->iterms()[0], load->iterms()[0]});
    destination->add_dst_atom_type(static_cast<DEV_ELEMENT_ENUM>(3373));
    const auto port = static_cast<DB_OUTPUT_PORT_TYPE>(30127);
    const auto element = static_cast<DEV_ELEMENT_ENUM>(3489);
    CCLK_PROMOTION_RULE::register_ccpr_atoms_discovery_callback(port, element, &no_atoms, "first");
    CCLK_PROMOTION_RULE::register_ccpr_atoms_discovery_callback(port, element, &other_atoms, "second");
    CCLK_PROMOTION_RULE::register_c2p_requirement(static_cast<DB_INPUT_PORT_TYPE>(14510), element, "HSSI");

    ASSERT_EQ(cclk_promotion_rule_rules().size(), 3u);
    EXPECT_EQ(cclk_promotion_rule_rules()[0], rule);
    EXPECT_EQ(cclk_promotion_rule_debug_str(*rule), "HSSI");
    // These settings are optionals: a rule whose setter was not called has no value, which differs
    // from false or 0. The second rule sets its priority and reads back 7.
    EXPECT_FALSE(cclk_promotion_rule_allow_user_override(*rule).has_value());
    EXPECT_FALSE(cclk_promotion_rule_priority(*rule).has_value());
    EXPECT_EQ(cclk_promotion_rule_priority(*prioritised), 7);
    EXPECT_EQ(cclk_promotion_rule_low_fanout(*prioritised), true);
    EXPECT_EQ(cclk_promotion_rule_preferred_clock_types(*prioritised),
              std::optional<CCLK_CLOCK_TYPE_VECTOR>(CCLK_PROMOTION_RULE::get_ordered_clock_type_vector(false)));
    EXPECT_EQ(cclk_promotion_rule_dst_iterms(*destination),
              (std::vector<CDB_ATOM_ITERM*>{load->iterms()[1], load->iterms()[0], load->iterms()[0]}));
    EXPECT_EQ(cclk_promotion_rule_dst_atom_types(*destination),
              std::vector<DEV_ELEMENT_ENUM>{static_cast<DEV_ELEMENT_ENUM>(3373)});
    ASSERT_EQ(cclk_promotion_rule_c2p_requirements().size(), 1u);
    EXPECT_EQ(cclk_promotion_rule_c2p_requirements()[0].m_port_type, static_cast<DB_INPUT_PORT_TYPE>(14510));
    EXPECT_EQ(cclk_promotion_rule_c2p_requirements()[0].m_element, element);
    // The later registration of an output wins; both stay recorded.
    EXPECT_EQ(cclk_promotion_rule_find_ccpr_atoms_discovery_callback(port, element), &other_atoms);
    // The port is the registered one but the element is 3490 instead of 3489. Both keys have to
    // match, and a miss gives null instead of falling back on the port alone.
    EXPECT_EQ(cclk_promotion_rule_find_ccpr_atoms_discovery_callback(port, static_cast<DEV_ELEMENT_ENUM>(3490)),
              nullptr);
    ASSERT_EQ(cclk_promotion_rule_ccpr_atoms_discovery_callbacks().size(), 2u);
    EXPECT_EQ(cclk_promotion_rule_ccpr_atoms_discovery_callbacks()[0].m_callback, &no_atoms);

    // Clearing has to reach the lookup as well as the three lists, so the pair that was found
    // above must now give null.
    cclk_promotion_rule_clear_all();
    EXPECT_TRUE(cclk_promotion_rule_rules().empty());
    EXPECT_TRUE(cclk_promotion_rule_c2p_requirements().empty());
    EXPECT_TRUE(cclk_promotion_rule_ccpr_atoms_discovery_callbacks().empty());
    EXPECT_EQ(cclk_promotion_rule_find_ccpr_atoms_discovery_callback(port, element), nullptr);
}

// The two orderings mirror each other, and the candidate answer comes from the netlist until a
// test sets it for one input.
TEST(CclkPromotionRule, OrderedClockTypesAndAutopromotionCandidates) {
    const CCLK_CLOCK_TYPE_VECTOR widest_first = CCLK_PROMOTION_RULE::get_ordered_clock_type_vector(true);
    const CCLK_CLOCK_TYPE_VECTOR narrowest_first = CCLK_PROMOTION_RULE::get_ordered_clock_type_vector(false);
    // Two empty vectors would also be mirror images of each other, so the comparison below means
    // something only once this holds.
    ASSERT_FALSE(widest_first.empty());
    EXPECT_EQ(CCLK_CLOCK_TYPE_VECTOR(widest_first.rbegin(), widest_first.rend()), narrowest_first);

    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* load = b.atom("load", 3401).in(2).in(3);
    CDB_NETLIST_BUILDER::connect(b.atom("src", 3400).out(1), 1, load, 2);
    EXPECT_TRUE(CCLK::is_iterm_valid_clock_autopromotion_candidate(load->iterms()[0]));
    EXPECT_FALSE(CCLK::is_iterm_valid_clock_autopromotion_candidate(load->iterms()[1]));  // undriven
    EXPECT_FALSE(CCLK::is_iterm_valid_clock_autopromotion_candidate(nullptr));
    // A set value beats the netlist in both directions: the driven input turns into a
    // non-candidate here, and the undriven one becomes a candidate below.
    cclk_set_clock_autopromotion_candidate(load->iterms()[0], false);
    EXPECT_FALSE(CCLK::is_iterm_valid_clock_autopromotion_candidate(load->iterms()[0]));
    cclk_set_clock_autopromotion_candidate(load->iterms()[1], true);
    EXPECT_TRUE(CCLK::is_iterm_valid_clock_autopromotion_candidate(load->iterms()[1]));
}

// --- the I/O standard changer -----------------------------------------------------------------------

struct IO_STANDARD_CHANGER : ::testing::Test {
    // The fixture owns the device, while the current-device setting is given only its raw address.
    // The device therefore has to live until that setting is reset in the destructor.
    std::unique_ptr<DEV_DEVICE> device = DEV_PART_BUILDER(5401, "CIO_PART").family(52).build();
    CDB_NETLIST_BUILDER b;
    // The three standards cover the cases of the changer: hcsl has a user string but is not in the
    // list of pad 100, lvttl has a string and is in the list, and unnamed has no string at all.
    const DEV_IO_STANDARD_ENUM hcsl = static_cast<DEV_IO_STANDARD_ENUM>(43);
    const DEV_IO_STANDARD_ENUM lvttl = static_cast<DEV_IO_STANDARD_ENUM>(46);
    const DEV_IO_STANDARD_ENUM unnamed = static_cast<DEV_IO_STANDARD_ENUM>(47);

    IO_STANDARD_CHANGER() {
        // The pad table is filled first because std::move then hands it to the device and leaves
        // the local pointer null.
        auto pads = std::make_unique<DEV_PAD_INFO>();
        dev_pad_add_io_standard(dev_pad_info_add_pad(*pads, 100), lvttl);
        dev_device_set_pad_info(*device, std::move(pads));
        dmgr_utility_set_current_device(device.get());
        dstr_set_user_string(hcsl, "HCSL");
        dstr_set_user_string(lvttl, "3.0-V LVTTL");
    }
    // The destructor body runs before the members are destroyed, so the current device is reset
    // while the device still exists. Otherwise the next test would start with a dangling pointer.
    ~IO_STANDARD_CHANGER() override { dmgr_utility_set_current_device(nullptr); }
    // The changer accepts atoms built with this element and basic type. The test's not_a_pad
    // differs in both (646 and 203) and is refused.
    CDB_ATOM_NODE* pad(const char* name) { return b.atom(name, 645).basic_type(205); }
    static int standard_of(const CDB_ATOM_NODE* atom) {
        // get_enum_data reports success by its return value and writes the result through the
        // pointer. A failed read becomes 0 here, so 0 cannot be told from a stored 0; the tests
        // compare with 43 and 46 only.
        int value = 0;
        return cga_current_interface()->get_enum_data(atom, 15, &value) ? value : 0;
    }
};

// A change needs a modifiable pad atom and a standard with a user string. If the atom has a
// location, the device pad there must also list the standard.
TEST_F(IO_STANDARD_CHANGER, APadTakesANamedStandardItsDevicePadAllows) {
    CDB_ATOM_NODE* unplaced = pad("unplaced");
    CDB_ATOM_NODE* placed = pad("placed");
    cdb_atom_node_set_location(*placed, 100);
    CDB_ATOM_NODE* preserved = pad("preserved");
    cdb_atom_node_set_modifiable(*preserved, false);
    CDB_ATOM_NODE* not_a_pad = b.atom("ibuf", 646).basic_type(203);
    CIO_IO_STANDARD_CHANGER changer;

    EXPECT_TRUE(changer.change_io_standard_and_legalize(unplaced, 1, nullptr, hcsl));
    EXPECT_EQ(standard_of(unplaced), 43);
    // Location 100 is the pad whose list holds only lvttl, so hcsl is refused here although the
    // unplaced atom just took it. An atom without a location has no pad list to be checked
    // against.
    EXPECT_FALSE(changer.change_io_standard_and_legalize(placed, 1, nullptr, hcsl));
    EXPECT_TRUE(changer.change_io_standard_and_legalize(placed, 1, nullptr, lvttl));
    EXPECT_EQ(standard_of(placed), 46);
    EXPECT_FALSE(changer.change_io_standard_and_legalize(unplaced, 1, nullptr, unnamed));
    EXPECT_FALSE(changer.change_io_standard_and_legalize(unplaced, 1, nullptr, DEV_IO_STANDARD_ENUM{}));
    // Still 43: the two refused calls before this left the earlier standard in place.
    EXPECT_EQ(standard_of(unplaced), 43);
    EXPECT_FALSE(changer.change_io_standard_and_legalize(preserved, 1, nullptr, hcsl));
    EXPECT_FALSE(changer.change_io_standard_and_legalize(not_a_pad, 1, nullptr, hcsl));
    EXPECT_FALSE(changer.change_io_standard_and_legalize(nullptr, 1, nullptr, hcsl));

    const std::vector<CIO_IO_STANDARD_CHANGER::CHANGE>& changes = cio_io_standard_changer_changes();
    // Refused calls are recorded too, even the one with a null atom, so eight calls give eight
    // entries. Entry 1 is the refused hcsl on the placed pad and entry 2 the accepted lvttl. The
    // count holds only if nothing was recorded before.
    ASSERT_EQ(changes.size(), 8u);
    EXPECT_EQ(changes[1].m_pad_atom, placed);
    EXPECT_EQ(changes[1].m_io_standard, hcsl);
    EXPECT_FALSE(changes[1].m_changed);
    EXPECT_TRUE(changes[2].m_changed);
}

// --- core-clock records of the device data ------------------------------------------------------------

TEST(HinfCoreClockData, RecordsPointIntoTheDescriptionOfEachCopy) {
    HINF_DEVICE_DATA_DESC desc;
    const auto element = static_cast<DEV_ELEMENT_ENUM>(3400);
    const auto port = static_cast<DB_OUTPUT_PORT_TYPE>(500);
    // The two records share element and port and differ in the third field, 0 and 1, so the
    // lookups below must use all three keys. The second record has an empty clock type list.
    desc.m_core_clock.m_auto_promoted_clock_oports = {
        {element, port, 0, 70, {static_cast<CDB_CLKBUF_CLOCK_TYPE_ENUM>(2)}}, {element, port, 1, -1, {}}};
    desc.m_core_clock.m_local_clock_iport_types = {static_cast<DB_INPUT_PORT_TYPE>(600)};
    auto original = std::make_unique<HINF_DEVICE_DATA>(desc);
    const HINF_DEVICE_DATA copy(*original);
    // The original is destroyed before anything is read. If the copy's records still pointed into
    // the original's description, the clock types read below would be freed memory.
    original.reset();

    ASSERT_EQ(copy.get_auto_promoted_clock_oports().size(), 2);
    const HINF_AUTO_PROMOTED_CLOCK_OPORT_INFO* first = copy.find_auto_promoted_clock_oport_info(element, port, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_priority, 70);
    ASSERT_EQ(first->m_preferred_clock_types.size(), 1);
    EXPECT_EQ(first->m_preferred_clock_types[0], static_cast<CDB_CLKBUF_CLOCK_TYPE_ENUM>(2));
    // The result is dereferenced without a null check; it relies on the record with index 1 given
    // in the description. Index 2 was not given and yields null.
    EXPECT_TRUE(copy.find_auto_promoted_clock_oport_info(element, port, 1)->m_preferred_clock_types.empty());
    EXPECT_EQ(copy.find_auto_promoted_clock_oport_info(element, port, 2), nullptr);
    EXPECT_TRUE(copy.is_local_clock_iport_type(static_cast<DB_INPUT_PORT_TYPE>(600)));
    EXPECT_FALSE(copy.uses_port_type_promotion());
}

}  // namespace
