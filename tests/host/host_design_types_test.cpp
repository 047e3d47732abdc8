// The README's tables of the atom types a design file may use on each family, with the basic types and
// the ports of each, are those of the generated parts (their block types' ports, by the names a design
// file gives them on the type) and of the suite's fit table.
#include "host/host_ports.h"
#include "platform/cdb/cdb_element_basic_types.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dsym.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "tests/host/host_process.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace {

// One type's cells: its basic types, inputs and outputs, each as the README writes it.
struct TYPE_CELLS {
    std::vector<std::string> basic_types;
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
};
using TYPES = std::map<std::string, TYPE_CELLS>;

std::vector<std::string> port_cells(const std::vector<HOST_PORT>& ports, const std::string& type, bool input) {
    std::vector<std::pair<std::string, int>> named;
    for (const HOST_PORT& port : ports)
        named.emplace_back(input ? host_input_port_name(port.type, type) : host_output_port_name(port.type, type),
                           port.width);
    std::sort(named.begin(), named.end(),
              [](const auto& a, const auto& b) { return host_port_name_less(a.first, b.first); });
    std::vector<std::string> cells;
    for (const auto& [name, width] : named)
        cells.push_back("`" + name + (width > 1 ? "[0.." + std::to_string(width - 1) + "]" : "") + "`");
    return cells;
}

// The types of a generated part that have ports or basic types.
TYPES types_of(SYNTH_XCVR_FAMILY family, bool tx_deskew) {
    SYNTH_XCVR_PART_SHAPE shape;
    shape.family = family;
    shape.channels_per_strip = 3;
    shape.tx_deskew = tx_deskew;
    const std::unique_ptr<SYNTH_XCVR_DEVICE> part = synth_make_xcvr_device(shape);
    const DEV_DEVICE& device = part->device.device();
    TYPES types;
    for (DEV_ELEMENT_ENUM element : dsym_get_dev_element_enums()) {
        if (device.get_basic_info()->get_element_by_enum(element) == nullptr) continue;
        const std::string type = dsym_enum_to_string(element, DSYM_STRING_NAME);
        const HOST_ELEMENT_PORTS ports = host_element_ports(device, element);
        TYPE_CELLS cells{{}, port_cells(ports.inputs, type, true), port_cells(ports.outputs, type, false)};
        for (CDB_ATOM_BASIC_TYPE basic : cdb_basic_types_of_element(element))
            cells.basic_types.push_back(std::to_string(static_cast<unsigned>(basic)));
        if (!cells.basic_types.empty() || !cells.inputs.empty() || !cells.outputs.empty()) types[type] = cells;
    }
    return types;
}

// The cells, each that `base` lacks marked as the option's.
std::vector<std::string> marked(const std::vector<std::string>& cells, const std::vector<std::string>& base,
                                const std::string& option) {
    std::vector<std::string> result;
    for (const std::string& cell : cells)
        result.push_back(std::find(base.begin(), base.end(), cell) == base.end() ? cell + " (" + option + ")" : cell);
    return result;
}

std::string joined(const std::vector<std::string>& cells) {
    if (cells.empty()) return "—";
    std::string text = cells.front();
    for (size_t i = 1; i < cells.size(); ++i) text += ", " + cells[i];
    return text;
}

// The README's rows for a family: its types, and (on ZB and ZC) what the part adds with `--tx-deskew`.
std::vector<std::string> expected_rows(SYNTH_XCVR_FAMILY family) {
    const TYPES types = types_of(family, false);
    const TYPES more = family != SYNTH_XCVR_FAMILY::ZE ? types_of(family, true) : types;
    const std::string option = "`--tx-deskew`";
    std::vector<std::string> rows;
    for (const auto& [type, cells] : more) {
        const auto base = types.find(type);
        const TYPE_CELLS none;
        const TYPE_CELLS& known = base != types.end() ? base->second : none;
        rows.push_back("| `" + type + "`" + (base == types.end() ? " (" + option + ")" : "") + " | " +
                       joined(cells.basic_types) + " | " + joined(marked(cells.inputs, known.inputs, option)) + " | " +
                       joined(marked(cells.outputs, known.outputs, option)) + " |");
    }
    return rows;
}

// The type rows of the README's table under "#### <family>".
std::vector<std::string> readme_rows(const std::string& family) {
    std::vector<std::string> rows;
    bool inside = false;
    std::istringstream in(read_text(host_source_dir() / "examples/README.md"));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("#", 0) == 0) inside = line == "#### " + family;
        if (inside && line.rfind("| `", 0) == 0) rows.push_back(line);
    }
    return rows;
}

class HostDesignTypes : public ::testing::TestWithParam<SYNTH_XCVR_FAMILY> {};

TEST_P(HostDesignTypes, AreTheReadmesTableOfTheFamily) {
    std::ostringstream family;
    PrintTo(GetParam(), &family);
    const std::vector<std::string> expected = expected_rows(GetParam());
    std::string text;
    for (const std::string& row : expected) text += row + "\n";
    EXPECT_EQ(readme_rows(family.str()), expected) << "the README's rows under #### " << family.str() << ":\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Families, HostDesignTypes,
                         ::testing::Values(SYNTH_XCVR_FAMILY::ZB, SYNTH_XCVR_FAMILY::ZC, SYNTH_XCVR_FAMILY::ZE),
                         CASE_NAME());

}  // namespace
