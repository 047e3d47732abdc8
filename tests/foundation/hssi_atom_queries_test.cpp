/*
 * Checks the lookups that turn names and atoms into device element types, and those that walk
 * between an atom and the atoms at the other end of its connections. The element tests work on
 * names in the process-wide symbol table and on a few loose atoms. The fan-out tests share one
 * small netlist that is rebuilt for each test, and read it forward from an output and backward
 * from an input. The forward list keeps repeated and detached sinks, while the destination set
 * drops both.
 */
#include "foundation/hssi_atom_queries.h"

#include "platform/cdb/cdb_atom_term_testing.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dsym.h"
#include "platform/dev/dsym_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The answer for a name that matches no element, used in the tables below next to plain element
// numbers.
const DEV_ELEMENT_ENUM GENERIC = dsym_get_generic_dev_element_enum();
DEV_ELEMENT_ENUM element(int value) { return static_cast<DEV_ELEMENT_ENUM>(value); }

}  // namespace

TEST(HssiElementEnum, FromNames) {
    // "C" is also the tail of "HSSI_B_C", so "a_hssi_b_c" has two matching suffixes; removing the
    // front piece by piece reaches "hssi_b_c" (3901) before "c" (3902).
    dsym_register_element(3901, "HSSI_B_C");
    dsym_register_element(3902, "C");
    VSYM::use("ORPHAN_NAME", VSYM_NAMESPACE_DEV_ELEMENT);  // interned, but no element's name
    const struct {
        const char* name;
        int exact;
        int lenient;
    } cases[] = {
        {"IO_PAD", 649, 649},
        {"io_pad", 649, 649},
        {"U0_io_pad", GENERIC, 649},
        {"top_u0_IO_INPUT_BUFFER", GENERIC, 646},
        {"a_hssi_b_c", GENERIC, 3901},  // the longest suffix wins over "C"
        {"x_c", GENERIC, 3902},
        {"NOUNDERSCORE", GENERIC, GENERIC},
        {"IO_PAD_", GENERIC, GENERIC},  // a name ending in an underscore stops there
        {"_", GENERIC, GENERIC},
        {"", GENERIC, GENERIC},
        {"ORPHAN_NAME", GENERIC, GENERIC},
        {"X_ORPHAN_NAME", GENERIC, GENERIC},
    };
    for (const auto& c : cases) {
        // Both lookups ignore case, but only the lenient one drops leading parts at underscores:
        // "U0_io_pad" is generic for the exact lookup and 649 for the other.
        EXPECT_EQ(hssi_element_enum_from_exact_name(c.name), element(c.exact)) << c.name;
        EXPECT_EQ(hssi_element_enum_from_name(c.name), element(c.lenient)) << c.name;
    }
    EXPECT_EQ(hssi_element_enum_from_exact_name(nullptr), GENERIC);
}

TEST(HssiElementEnum, OfAtoms) {
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* pad = b.atom("pad", 649);
    // For this atom type the string parameter names the real element, through the lenient lookup:
    // "u0_io_output_buffer" gives 647. Without the parameter the atom keeps its own type, 3537,
    // but a name that matches nothing gives the generic element.
    CDB_ATOM_NODE* te_named = b.atom("te0", 3537).string_param(CGA_STRING_TE_TEST_ATOM_IP_TYPE, "u0_io_output_buffer");
    CDB_ATOM_NODE* te_unnamed = b.atom("te1", 3537);
    CDB_ATOM_NODE* te_unknown = b.atom("te2", 3537).string_param(CGA_STRING_TE_TEST_ATOM_IP_TYPE, "NOTHING");
    EXPECT_EQ(hssi_get_atom_element_enum(pad), element(649));
    EXPECT_EQ(hssi_get_atom_element_enum(te_named), element(647));
    EXPECT_EQ(hssi_get_atom_element_enum(te_unnamed), element(3537));
    EXPECT_EQ(hssi_get_atom_element_enum(te_unknown), GENERIC);
}

namespace {

// The largest enum value serves as a wildcard that matches every port type.
const auto ANY_OPORT = dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>();
const auto ANY_IPORT = dsym_get_max_enum<DB_INPUT_PORT_TYPE>();
DB_OUTPUT_PORT_TYPE oport(uint32_t value) { return static_cast<DB_OUTPUT_PORT_TYPE>(value); }
DB_INPUT_PORT_TYPE iport(uint32_t value) { return static_cast<DB_INPUT_PORT_TYPE>(value); }

// src drives a1 (twice, inputs 10[0] and 10[1]) and a2 (input 20) from output 100, and a3 (inside a
// blackbox) from output 101; a4 hangs on output 100 detached without its source link.
class HssiFanout : public testing::Test {
protected:
    void SetUp() override {
        src = b.atom("src", 3492).out(100).out(101).out(102);
        a1 = b.atom("a1", 3457);
        a2 = b.atom("a2", 3462);
        a3 = b.blackbox("ip").atom("a3", 3372);
        a4 = b.atom("a4", 3372);
        b.connect(src, 100, a1, 10);
        b.connect(src, 100, a2, 20);
        b.connect(src, 100, 0, a1, 10, 1);
        b.connect(src, 101, a3, 10);
        // Leaves a one-sided link: the output still lists a4 as a sink, but a4's input no longer
        // leads back to src.
        cdb_atom_iterm_mark_detached_without_source(*b.connect(src, 100, a4, 10));
    }

    std::vector<std::string> names(const HSSI_ATOM_SET& atoms) {
        std::vector<std::string> out;
        for (const CDB_ATOM_NODE* atom : atoms) out.push_back(atom->get_instance_name());
        return out;
    }

    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE *src = nullptr, *a1 = nullptr, *a2 = nullptr, *a3 = nullptr, *a4 = nullptr;
};

}  // namespace

TEST_F(HssiFanout, FanoutAtomsKeepOrderAndDuplicates) {
    // The vector starts with a3 to show that the function appends; the three calls further down
    // add nothing, so the size stays at 1 + 4 = 5.
    std::vector<CDB_ATOM_NODE*> atoms = {a3};
    hssi_collect_fanout_atoms(atoms, src, oport(100), 0);
    EXPECT_EQ(atoms, (std::vector<CDB_ATOM_NODE*>{a3, a1, a2, a1, a4}));

    hssi_collect_fanout_atoms(atoms, src, oport(100), 1);  // no such output bit
    hssi_collect_fanout_atoms(atoms, src, oport(102), 0);  // no fan-out
    hssi_collect_fanout_atoms(atoms, nullptr, oport(100), 0);
    EXPECT_EQ(atoms.size(), 5u);
}

TEST_F(HssiFanout, DestinationAtoms) {
    const struct {
        uint32_t oport_type;
        uint32_t iport_type;
        std::vector<std::string> expected;
    } cases[] = {
        {ANY_OPORT, ANY_IPORT, {"a1", "a2", "a3"}},  // by atom id; a4 is detached, a1 collapses
        {100, ANY_IPORT, {"a1", "a2"}},
        {101, ANY_IPORT, {"a3"}},
        {ANY_OPORT, 10, {"a1", "a3"}},
        {100, 20, {"a2"}},
        {102, ANY_IPORT, {}},
        {999, ANY_IPORT, {}},
    };
    for (const auto& c : cases) {
        // A fresh set for each case, because a set that already holds atoms is an internal error.
        HSSI_ATOM_SET atoms;
        hssi_collect_destination_atoms(src, atoms, oport(c.oport_type), iport(c.iport_type));
        EXPECT_EQ(names(atoms), c.expected) << c.oport_type << " -> " << c.iport_type;
    }

    HSSI_ATOM_SET filtered;
    hssi_collect_destination_atoms(src, filtered, ANY_OPORT, ANY_IPORT,
                                   [this](const CDB_ATOM_NODE* atom) { return atom != a2; });
    EXPECT_EQ(names(filtered), (std::vector<std::string>{"a1", "a3"}));

    // An output also used as another port type answers for that type.
    cdb_atom_oterm_add_usage(*src->get_output_term_by_type(oport(101)), oport(105));
    HSSI_ATOM_SET used_as;
    hssi_collect_destination_atoms(src, used_as, oport(105), ANY_IPORT);
    EXPECT_EQ(names(used_as), (std::vector<std::string>{"a3"}));
}

TEST_F(HssiFanout, DestinationAtomsFailures) {
    HSSI_ATOM_SET atoms;
    EXPECT_INTERNAL_ERROR(hssi_collect_destination_atoms(nullptr, atoms, ANY_OPORT, ANY_IPORT), "current_atom");
    // The set was still empty for the null case above, so each call breaks just one precondition.
    atoms.insert(a1);
    EXPECT_INTERNAL_ERROR(hssi_collect_destination_atoms(src, atoms, ANY_OPORT, ANY_IPORT), "atom_dsts.empty()");
}

TEST_F(HssiFanout, AtomLookups) {
    EXPECT_EQ(hssi_get_atom_via_iterm(a1, iport(10), false, 1), src);
    // a1 is connected on bits 0 and 1 of input 10, so bit 2 finds no driver and gives null.
    EXPECT_EQ(hssi_get_atom_via_iterm(a1, iport(10), false, 2), nullptr);
    EXPECT_EQ(hssi_get_atom_via_iterm(a4, iport(10), false, 0), nullptr);  // detached
    EXPECT_EQ(hssi_get_atom_via_iterm_oterm(a3, iport(10), oport(101), false, 0), src);
    EXPECT_EQ(hssi_get_atom_via_iterm_oterm(a3, iport(10), oport(100), false, 0), nullptr);
    EXPECT_EQ(hssi_get_atom_via_oterm(src, oport(101)), a3);
    EXPECT_EQ(hssi_get_atom_via_oterm(src, oport(102)), nullptr);
    EXPECT_EQ(hssi_get_atom_via_driver_iterm(src, oport(100), element(3462), iport(20)), a2);
    // Element and input must match on the same sink: a1 is on input 10 but has type 3457, and a2
    // has type 3462 but is on input 20.
    EXPECT_EQ(hssi_get_atom_via_driver_iterm(src, oport(100), element(3462), iport(10)), nullptr);
}
