// The device-number tables: within a number space every number has one row, and every name is
// given once across all the tables, so that two files can never name one device number
// differently again; the rows stay in number order so that a new row finds its place and a
// duplicate shows next to its twin.
#include "foundation/hssi_foundation_vocabulary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// One table row as the checks see it. The name is kept as text for comparison and for failure
// messages, and the number is widened to one common type, so that a single comparison serves
// whatever integer or enumerator type a table uses.
struct ROW {
    std::string name;
    int64_t number;
};

using SPACES = std::map<std::string, std::vector<ROW>>;

// Builds the collection by expanding the .def tables inside the function body, where each row
// becomes a push_back statement. Rows stay in the order in which the includes deliver them, and
// the order test relies on this. A space comes into being with its first row, so a table without
// rows has no entry in the map and neither test visits it.
SPACES rows_by_number_space() {
    SPACES spaces;
// The # operator records the name as it arrives here. It arrives through another macro, so a name
// that is itself a defined macro is expanded first and its replacement is recorded. A row (FOO, 5)
// of the element table becomes spaces["element"].push_back({"FOO", 5}); with the semicolon
// supplied by the macro.
#define HSSI_ROW_OF(space, name, number) spaces[space].push_back({#name, static_cast<int64_t>(number)});
// Each wrapper below ties one table macro to one label, and the label decides which rows are
// compared by number. Giving two wrappers the same label would join their rows into one sequence,
// and a number used in both tables would then fail the order test.
#define HSSI_ELEMENT(name, number) HSSI_ROW_OF("element", name, number)
#define HSSI_INPUT_PORT(name, number) HSSI_ROW_OF("input port", name, number)
#define HSSI_OUTPUT_PORT(name, number) HSSI_ROW_OF("output port", name, number)
#define HSSI_PARAMETER(name, number) HSSI_ROW_OF("parameter", name, number)
#define HSSI_ASSIGNMENT_VARIABLE(name, number) HSSI_ROW_OF("assignment variable", name, number)
#define HSSI_CLUSTER_TYPE(name, number) HSSI_ROW_OF("cluster type", name, number)
#define HSSI_ATOM_TYPE(name, number) HSSI_ROW_OF("atom type", name, number)
#define HSSI_BASIC_ATOM_TYPE(name, number) HSSI_ROW_OF("basic atom type", name, number)
#define HSSI_GLOBAL_TYPE(name, number) HSSI_ROW_OF("global type", name, number)
#define HSSI_FAMILY(name, number) HSSI_ROW_OF("family", name, number)
#define HSSI_DEVICE_TRAIT(name, number) HSSI_ROW_OF("device trait", name, number)
#define HSSI_PART_TRAIT(name, number) HSSI_ROW_OF("part trait", name, number)
#define HSSI_DEVICE_RESOURCE(name, number) HSSI_ROW_OF("device resource", name, number)
#define HSSI_SIP_TILE(name, number) HSSI_ROW_OF("SiP tile", name, number)
#define HSSI_DEVICE(name, number) HSSI_ROW_OF("device", name, number)
#define HSSI_FAMILY_VARIANT(name, number) HSSI_ROW_OF("family variant", name, number)
#define HSSI_SPEED(name, number) HSSI_ROW_OF("speed", name, number)
#define HSSI_PAD_BOOL(name, number) HSSI_ROW_OF("pad bool", name, number)
#define HSSI_PAD_INT(name, number) HSSI_ROW_OF("pad int", name, number)
#define HSSI_PAD_STRING(name, number) HSSI_ROW_OF("pad string", name, number)
#define HSSI_PIN_BOOL(name, number) HSSI_ROW_OF("pin bool", name, number)
#define HSSI_PIN_INT(name, number) HSSI_ROW_OF("pin int", name, number)
#define HSSI_PIN_STRING(name, number) HSSI_ROW_OF("pin string", name, number)
#define HSSI_PKG_NET_STRING(name, number) HSSI_ROW_OF("package net string", name, number)
#define HSSI_PKG_NET_VEC_STRING(name, number) HSSI_ROW_OF("package net string list", name, number)
#define HSSI_PKG_NET_2D_STRING(name, number) HSSI_ROW_OF("package net string rows", name, number)
#define HSSI_ELEMENT_BOOL(name, number) HSSI_ROW_OF("element bool", name, number)
#define HSSI_ELEMENT_INT(name, number) HSSI_ROW_OF("element int", name, number)
#define HSSI_ELEMENT_2D_INT(name, number) HSSI_ROW_OF("element int rows", name, number)
#define HSSI_DIE_STRING(name, number) HSSI_ROW_OF("die string", name, number)
#define HSSI_DIE_BLOCK_BOOL(name, number) HSSI_ROW_OF("die block bool", name, number)
#define HSSI_DIE_INFO_KIND(name, number) HSSI_ROW_OF("die information kind", name, number)
#define HSSI_TIMING_NODE(name, number) HSSI_ROW_OF("timing node", name, number)
#define HSSI_SUPPLY(name, number) HSSI_ROW_OF("supply", name, number)
#define HSSI_POWER_REGION(name, number) HSSI_ROW_OF("power region", name, number)
#define HSSI_VOLTAGE(name, number) HSSI_ROW_OF("voltage", name, number)
#define HSSI_IO_STANDARD(name, number) HSSI_ROW_OF("I/O standard", name, number)
#define HSSI_SECTION(name, number) HSSI_ROW_OF("section", name, number)
#define HSSI_RE_TYPE(name, number) HSSI_ROW_OF("RE type", name, number)
#define HSSI_PORT_ROUTE_TYPE(name, number) HSSI_ROW_OF("port route type", name, number)
#define HSSI_PORT_KIND(name, number) HSSI_ROW_OF("port kind", name, number)
#define HSSI_VIEW_TYPE(name, number) HSSI_ROW_OF("view type", name, number)
#define HSSI_INTERFACE_TYPE(name, number) HSSI_ROW_OF("interface type", name, number)
#include "foundation/hssi_assignment_variables.def"
#include "foundation/hssi_atom_types.def"
#include "foundation/hssi_cluster_types.def"
#include "foundation/hssi_device_data.def"
#include "foundation/hssi_device_graph.def"
#include "foundation/hssi_elements.def"
#include "foundation/hssi_families.def"
#include "foundation/hssi_input_ports.def"
#include "foundation/hssi_output_ports.def"
#include "foundation/hssi_parameters.def"
#include "foundation/hssi_supplies.def"
#include "foundation/hssi_traits.def"
#undef HSSI_INTERFACE_TYPE
#undef HSSI_VIEW_TYPE
#undef HSSI_PORT_KIND
#undef HSSI_PORT_ROUTE_TYPE
#undef HSSI_RE_TYPE
#undef HSSI_SECTION
#undef HSSI_IO_STANDARD
#undef HSSI_VOLTAGE
#undef HSSI_POWER_REGION
#undef HSSI_SUPPLY
#undef HSSI_TIMING_NODE
#undef HSSI_DIE_INFO_KIND
#undef HSSI_DIE_BLOCK_BOOL
#undef HSSI_DIE_STRING
#undef HSSI_ELEMENT_2D_INT
#undef HSSI_ELEMENT_INT
#undef HSSI_ELEMENT_BOOL
#undef HSSI_PKG_NET_2D_STRING
#undef HSSI_PKG_NET_VEC_STRING
#undef HSSI_PKG_NET_STRING
#undef HSSI_PIN_STRING
#undef HSSI_PIN_INT
#undef HSSI_PIN_BOOL
#undef HSSI_PAD_STRING
#undef HSSI_PAD_INT
#undef HSSI_PAD_BOOL
#undef HSSI_SPEED
#undef HSSI_FAMILY_VARIANT
#undef HSSI_DEVICE
#undef HSSI_SIP_TILE
#undef HSSI_DEVICE_RESOURCE
#undef HSSI_PART_TRAIT
#undef HSSI_DEVICE_TRAIT
#undef HSSI_FAMILY
#undef HSSI_GLOBAL_TYPE
#undef HSSI_BASIC_ATOM_TYPE
#undef HSSI_ATOM_TYPE
#undef HSSI_CLUSTER_TYPE
#undef HSSI_ASSIGNMENT_VARIABLE
#undef HSSI_PARAMETER
#undef HSSI_OUTPUT_PORT
#undef HSSI_INPUT_PORT
#undef HSSI_ELEMENT
#undef HSSI_ROW_OF
    return spaces;
}

}  // namespace

// Each space is checked on its own, so element 5 and parameter 5 may both exist. Comparing
// neighbours is enough, because a strictly rising sequence cannot hold the same number twice.
TEST(HssiDeviceNumberTables, EveryNumberHasOneRowInNumberOrder) {
    const SPACES spaces = rows_by_number_space();
    for (const auto& [space, rows] : spaces) {
        // Starts at 1 so that rows[i - 1] exists; a space with a single row passes without a
        // comparison.
        for (size_t i = 1; i < rows.size(); ++i) {
            // Strictly less, not less or equal: numbers 4, 7, 7 fail at i = 2 on 7 < 7, and 4, 9,
            // 7 fail at the same i on 9 < 7.
            EXPECT_LT(rows[i - 1].number, rows[i].number)
                << space << ": " << rows[i - 1].name << " before " << rows[i].name;
        }
    }
}

TEST(HssiDeviceNumberTables, EveryNameIsGivenOnce) {
    // Declared outside both loops, so it spans the spaces: a name used for an element and again
    // for a parameter is caught even if the numbers differ.
    std::set<std::string> names;
    for (const auto& [space, rows] : rows_by_number_space()) {
        // insert gives false in second when the name is already held. The message names the space
        // where the repeat was met, which is the later one in the map's key order if the two rows
        // lie in different spaces.
        for (const ROW& row : rows) EXPECT_TRUE(names.insert(row.name).second) << space << ": " << row.name;
    }
}
