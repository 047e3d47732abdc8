/*
 * Inspects the fan-out of the core-clock output of each clock block and stores the verdict as a
 * parameter on the block's netlist atom. post_process_legal_placement gathers the cells, finds
 * atom and output term, and takes the value from lvpecl_value and the parameter id from
 * lvpecl_parameter_id. It writes when the stored value is missing or different and the atom may be
 * modified. Cells without an atom or without the output are passed over, and the step reports
 * success in every case.
 */
#include "family_features/zide_db_fpp_core_clock.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hinf/hinf_device_data.h"

#include <set>
#include <string>
#include <vector>

namespace {

// The clock blocks whose core-clock output may run in LVPECL mode, in the order they are visited.
constexpr DEV_ELEMENT_ENUM CLOCK_ELEMENTS[] = {DEV_ELEMENT_LVPECL_CORE_CLOCK_A, DEV_ELEMENT_LVPECL_CORE_CLOCK_B,
                                               DEV_ELEMENT_REFCLK_INPUT};
// Fan-out walks: the first step enters through hierarchy-equivalent outputs, the next ones go on
// along the same list.
constexpr int FANOUT_BEGIN_TRAVERSAL = 1;
constexpr int FANOUT_NEXT_TRAVERSAL = 3;

// Case-sensitive, which is why callers test upper and lower case separately.
bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

ZIDE_DB_FPP_CORE_CLOCK::ZIDE_DB_FPP_CORE_CLOCK() = default;
ZIDE_DB_FPP_CORE_CLOCK::~ZIDE_DB_FPP_CORE_CLOCK() = default;

CGA_PARAM_ID ZIDE_DB_FPP_CORE_CLOCK::lvpecl_parameter_id(DEV_ELEMENT_ENUM element) {
    // CGA_ENUM_PM_LVPECL_CORE_CLK_LVPECL of the second tile generation, of the first, and of the later ones.
    const auto symbol = dsym_enum_to_symbol(element);
    const std::string name = symbol ? symbol->cname() : "";
    // "MK2_" does not contain "MK_", as the 2 stands between, so a name with just one of the
    // prefixes matches one test.
    if (contains(name, "MK2_") || contains(name, "mk2_")) return HSSI_PARAM_MK2_LVPECL_CORE_CLOCK;
    if (contains(name, "MK_") || contains(name, "mk_")) return HSSI_PARAM_MK_LVPECL_CORE_CLOCK;
    return HSSI_PARAM_LVPECL_CORE_CLOCK;
}

// One outside load is enough: with a reachable transceiver input first and a core register second,
// the first passes and the second returns 1. An output without loads gives 0.
int ZIDE_DB_FPP_CORE_CLOCK::lvpecl_value(const CDB_ATOM_NODE* atom, const CDB_ATOM_OTERM* clock_output) const {
    const HSSI_DEVICE_INFO* info = device_info();
    HSSI_ASSERT(info != NULL);
    // Keyed by element type and port, not by the placed block. A null set means no known
    // destinations, so the first load already returns 1.
    const std::set<HINF_ELEMENT_IPORT_INFO>* reachable = info->find_oport_dst_iport_set(HINF_ELEMENT_OPORT_INFO(
        atom->get_element_enum(), clock_output->get_port_type(), clock_output->get_literal_index()));
    for (const CDB_ATOM_ITERM* load = clock_output->begin_iterm_fanout(FANOUT_BEGIN_TRAVERSAL); load != nullptr;
         load = load->get_next_fanout(FANOUT_NEXT_TRAVERSAL)) {
        const DEV_ELEMENT_ENUM load_element = load->get_atom()->get_element_enum();
        const HINF_ELEMENT_IPORT_INFO iport(load_element, load->get_port_type(), load->get_literal_index());
        if (reachable == nullptr || reachable->count(iport) == 0 ||
            !info->is_element_in_section(load_element, HSSI_SECTION_TRANSCEIVER))
            return 1;
    }
    return 0;
}

bool ZIDE_DB_FPP_CORE_CLOCK::post_process_legal_placement() {
    std::vector<FPP_CELL*> cells;
    for (const DEV_ELEMENT_ENUM element : CLOCK_ELEMENTS) {
        const std::vector<FPP_CELL*>& of_element =
            fpp_design()->cells(PCC_TRANSLATOR::get().element_to_symbol(element));
        cells.insert(cells.end(), of_element.begin(), of_element.end());
    }

    for (FPP_CELL* cell : cells) {
        CDB_ATOM_NODE* atom = atom_of_cell(cell);
        if (atom == nullptr) continue;
        // The first listed core-clock output serves all the clock elements, so the device data
        // must list at least one.
        const HINF_OPORT_TYPE_INDEX& port = device_data()->get_core_clock_oports()[0];
        const CDB_ATOM_OTERM* clock_output = atom->get_output_term_by_type(port.m_port_type, port.m_port_index);
        if (clock_output == nullptr) continue;
        const int value = lvpecl_value(atom, clock_output);

        const CGA_PARAM_ID parameter = lvpecl_parameter_id(atom->get_element_enum());
        // Neither 0 nor 1, so the trace below has a recognisable number if the look-up fills in
        // nothing.
        int current = -1;
        // A parameter the atom lacks is set like one that differs.
        const bool has_value = cga_current_interface()->get_enum_data(atom, parameter, &current);
        // Tested before is_modifiable, so a preserved atom that already holds the right value
        // causes no trace.
        if (has_value && current == value) continue;
        if (!atom->is_modifiable()) {
            // A preserved partition keeps its atoms as they were compiled: its saved setting stays.
            hssi_debug_trace("Unable to set CGA_ENUM_PM_LVPECL_CORE_CLK_LVPECL parameter of %s to %d in VHD mode; "
                             "keeping the saved setting %d.",
                             atom->get_string_hpath().c_str(), value, current);
            continue;
        }
        cga_current_interface()->set_enum_data(atom, parameter, value);
    }
    return true;
}
