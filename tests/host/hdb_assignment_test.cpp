// The assignment database stand-in: the reads the plug-in makes by variable number and instance.
#include "platform/cut/cut_acf_assignment_util.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the assignment database through its public reads: texts become typed options, options are
// stored per instance or globally, and the tests read them back by variable number, by name or by
// location. The manager is one object that ACF_MANAGER::get() hands out, so what a test stores is
// there for its later reads. Instances are found by hierarchical path, which ties a netlist atom
// to its assignments. Refused texts are checked on the parser alone, before anything is stored.
ACF_VARIABLE_TYPE_ENUM var(int value) { return static_cast<ACF_VARIABLE_TYPE_ENUM>(value); }

// The name must be in the variable table, as the lookup's result is dereferenced unchecked. The
// check is an EXPECT because an ASSERT does not compile in a function that returns a value; after
// a failed parse the caller still gets an option.
HDB_OPTION parsed(const char* name, const char* text) {
    HDB_OPTION option;
    std::string error;
    EXPECT_TRUE(hdb_parse_option(*acf_find_variable(name), text, option, error)) << error;
    return option;
}

TEST(HdbAssignment, VariablesAreOneTableOfNumbersAndNames) {
    // The lower-case spelling finds the variable that other tests name in capitals, so the lookup
    // by name ignores case.
    EXPECT_EQ(acf_find_variable("preserve_unused_xcvr_channel")->variable, var(827));
    EXPECT_EQ(acf_find_variable(var(968))->name, std::string("IO_STANDARD"));
    EXPECT_EQ(acf_get_variable_ui_name_string(var(1196)), "XCVR_USE_HQ_REFCLK");
    EXPECT_EQ(acf_find_variable("NO_SUCH_VARIABLE"), nullptr);
    for (const ACF_VARIABLE_INFO& info : acf_variable_table()) {
        // Comparing addresses proves more than equal contents: two entries sharing a number or a
        // name would fail here, as one lookup cannot return both.
        EXPECT_EQ(acf_find_variable(info.variable), &info);
        EXPECT_EQ(acf_find_variable(std::string(info.name)), &info);
    }
}

TEST(HdbAssignment, InstanceReadsFollowTheValueForm) {
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* pad = b.atom("rx_pad0", 649);
    CDB_NETLIST_BUILDER ip = b.blackbox("ip0");
    CDB_ATOM_NODE* inner = ip.atom("te0", 3537);
    const HDB_INSTANCE_NAME* pad_instance = hdb_instance_name_add_path(pad->get_string_hpath());
    const HDB_INSTANCE_NAME* inner_instance = hdb_instance_name_add_path(inner->get_string_hpath());
    ACF_MANAGER& acf = ACF_MANAGER::get();
    acf_manager_add_instance_assignment(acf, pad_instance, var(827), parsed("PRESERVE_UNUSED_XCVR_CHANNEL", "off"));
    acf_manager_add_instance_assignment(acf, pad_instance, var(827),
                                        parsed("PRESERVE_UNUSED_XCVR_CHANNEL", "ON"));  // replaces
    acf_manager_add_instance_assignment(acf, pad_instance, var(968),
                                        parsed("IO_STANDARD", "HIGH SPEED DIFFERENTIAL I/O"));
    acf_manager_add_instance_assignment(acf, pad_instance, ACF_LOCATION_VARIABLE, hdb_option_make_string("PIN_AB12"));
    acf_manager_add_instance_assignment(acf, inner_instance, var(1203), parsed("XCVR_FPLL_OUTPUT_CLOCK", "-1"));
    acf_manager_add_global_assignment(acf, var(831), parsed("OSC_OPTION", "INTERNAL"));

    bool on = false;
    EXPECT_TRUE(HDB_DERIVED_OPTION<bool>::get_single_option(pad_instance, var(827), &on));
    EXPECT_TRUE(on);
    // Six assignments were made and the second replaced the first, which leaves four on instances
    // and one global. The count covers the whole manager, so it needs a manager that held nothing
    // before.
    EXPECT_EQ(acf_manager_assignments(acf).size(), 5u);
    // A text is no boolean, and a missing assignment or instance reads as nothing.
    EXPECT_FALSE(HDB_DERIVED_OPTION<bool>::get_single_option(pad_instance, var(968), &on));
    EXPECT_FALSE(HDB_DERIVED_OPTION<bool>::get_single_option(pad_instance, var(826), &on));
    EXPECT_FALSE(HDB_DERIVED_OPTION<bool>::get_single_option(nullptr, var(827), &on));
    int index = 0;
    EXPECT_TRUE(HDB_DERIVED_OPTION<int>::get_single_option(inner_instance, var(1203), &index));
    EXPECT_EQ(index, -1);

    const HDB_OPTION* io_std = CUT_ACF_ASSIGNMENT_UTIL::get_option_from_acf(pad, var(968));
    // An ASSERT, since the next two checks dereference the pointer.
    ASSERT_NE(io_std, nullptr);
    EXPECT_EQ(io_std->get_value_type(), HDB_VALUE_STRING);
    EXPECT_EQ(io_std->get_string_value(), "HIGH SPEED DIFFERENTIAL I/O");
    EXPECT_EQ(CUT_ACF_ASSIGNMENT_UTIL::get_option_from_acf(inner, "XCVR_FPLL_OUTPUT_CLOCK")->get_integer_value(), -1);
    EXPECT_EQ(CUT_ACF_ASSIGNMENT_UTIL::get_option_from_acf(inner, var(968)), nullptr);
    EXPECT_EQ(HDB_LOCATION_OPTION::get_option(pad_instance)->get_string_value(), "PIN_AB12");
    EXPECT_EQ(HDB_LOCATION_OPTION::get_option(inner_instance), nullptr);
    EXPECT_EQ(CUT_ACF_ASSIGNMENT_UTIL::get_global_option(var(831))->get_string_value(), "INTERNAL");

    // Pins are found by leaf name anywhere below the root, or by full path.
    EXPECT_EQ(HDB_INSTANCE_NAME::root()->find_in_descendants("te0"), inner_instance);
    EXPECT_EQ(HDB_INSTANCE_NAME::root()->find_in_descendants("ip0|te0"), inner_instance);
    EXPECT_EQ(HDB_INSTANCE_NAME::root()->find_in_descendants("te1"), nullptr);
}

// A list variable keeps every different value, in order; another global variable keeps the last.
TEST(HdbAssignment, AListVariableCollectsItsValues) {
    ACF_MANAGER& acf = ACF_MANAGER::get();
    // The second a.json adds nothing and does not move the first, so the list ends as a, b, c.
    for (const char* file : {"a.json", "b.json", "a.json", "c.json"})
        acf_manager_add_global_assignment(acf, var(84), parsed("RECONFIG_SETTINGS_FILE", file));
    for (const char* option : {"INTERNAL", "EXTERNAL"})
        acf_manager_add_global_assignment(acf, var(831), parsed("OSC_OPTION", option));

    // Returns the stored texts of one variable in the manager's order; a variable without
    // assignments gives an empty list, as 211 does below.
    const auto values = [&acf](int variable) {
        ACF_MGR_INPUT_PARAMETERS parameters;
        parameters.set_variable_type(var(variable));
        std::vector<std::string> texts;
        for (const HDB_ASSIGNMENT* assignment : acf.get_global_assignment_coll(parameters))
            texts.push_back(assignment->get_value_str());
        return texts;
    };
    EXPECT_EQ(values(84), (std::vector<std::string>{"a.json", "b.json", "c.json"}));
    // A single read of a list variable gives its last value.
    EXPECT_EQ(acf.find_global(var(84))->get_string_value(), "c.json");
    EXPECT_EQ(values(831), std::vector<std::string>{"EXTERNAL"});
    EXPECT_TRUE(values(211).empty());
}

TEST(HdbAssignment, SettingsTextsOfTheWrongFormAreRefused) {
    HDB_OPTION option;
    std::string error;
    EXPECT_FALSE(hdb_parse_option(*acf_find_variable("XCVR_USE_HQ_REFCLK"), "yes please", option, error));
    EXPECT_EQ(error, "XCVR_USE_HQ_REFCLK takes ON or OFF, not \"yes please\"");
    // An integer is kept in an int: beyond its range a value would wrap into another.
    for (const char* text : {"", "12a", " 1", "99999999999999999999", "2147483648", "-2147483649"}) {
        // The empty text has no digits, 12a has a tail and the third a leading blank. The long
        // number exceeds 64 bits too, while the last two lie one past either end of an int; 113
        // and 114 take the ends themselves.
        EXPECT_FALSE(hdb_parse_option(*acf_find_variable("XCVR_FPLL_OUTPUT_CLOCK"), text, option, error)) << text;
    }
    EXPECT_EQ(parsed("XCVR_FPLL_OUTPUT_CLOCK", "2147483647").get_integer_value(), 2147483647);
    EXPECT_EQ(parsed("XCVR_FPLL_OUTPUT_CLOCK", "-2147483648").get_integer_value(), -2147483648LL);
    // A voltage is one the device database names, in any case, kept as written.
    for (const char* text : {"1_12V", "1_12v", "0V", "0_72V", "2_26V"})
        EXPECT_EQ(parsed("XCVR_VCCR_VOLTAGE", text).get_string_value(), text);
    for (const char* text : {"1120", "1.12V", "1_12", "", " 1_12V", "0_71V", "2_27V", "DEV_VOLTAGE_1_12V"}) {
        // The refused texts 0_71V and 2_27V are the neighbours of the accepted 0_72V and 2_26V, so
        // both ends of the range are pinned down.
        EXPECT_FALSE(hdb_parse_option(*acf_find_variable("XCVR_VCCT_VOLTAGE"), text, option, error)) << text;
    }
}

}  // namespace
