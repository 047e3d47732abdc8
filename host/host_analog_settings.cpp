/*
 * Runs the plug-in's analog-settings operations on a placed netlist and logs what they yield. The
 * operations are first found by linker name; then the plug-in's getter is set up, the location
 * settings of placed atoms are logged, the parameters are solved, and the report table is created
 * and printed. The getter is torn down last. The outcome goes back through the return value and
 * the phase's note.
 */
#include "host/host_analog_settings.h"

#include "host/host_flow.h"
#include "host/host_log.h"
#include "host/host_plugin.h"
#include "platform/branel/branel_atom_param.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_option.h"
#include "platform/rdb/rdb_table.h"

#include <tuple>
#include <vector>

namespace {

using INIT_GETTER = void (*)(CDB_ATOM_NETLIST*);
using DESTROY_GETTER = void (*)();
using GET_VSF = const HDB_OPTION* (*)(const CDB_ATOM_NODE*, ACF_VARIABLE_TYPE_ENUM, CDB_ATOM_NETLIST*);
using SOLVE = bool (*)(CDB_ATOM_NETLIST*, BRANEL::ATOM_PARAM_INSTRUCTOR, bool);
using REPORT = std::tuple<bool, RDB_OBJECT*> (*)(const std::string&);
using ASSIGNMENT_STRINGS = std::vector<std::string> (*)();
using ASSIGNMENT_TYPES = std::vector<ACF_VARIABLE_TYPE_ENUM> (*)();

// The operations by their linker names (Itanium mangling of the declarations the plug-in exports).
struct ANALOG_OPS {
    // The pointers stay null until resolve fills them, and they may be called only after it has
    // returned true.
    INIT_GETTER init_getter = nullptr;
    DESTROY_GETTER destroy_getter = nullptr;
    GET_VSF get_vsf = nullptr;
    SOLVE solve = nullptr;
    REPORT report = nullptr;
    ASSIGNMENT_STRINGS assignment_strings = nullptr;
    ASSIGNMENT_TYPES assignment_types = nullptr;

    // False, with the error logged, when the plug-in lacks one of them.
    bool resolve(const HOST_PLUGIN& plugin) {
        std::string error;
        const auto find = [&](const char* symbol) { return plugin.find_symbol(symbol, error); };
        // The mangled name encodes the parameter types, so a changed parameter list in the plug-in
        // makes the look-up fail instead of producing a wrong call. The return type is not encoded
        // for these plain functions, so the aliases above must be kept in step with it by hand.
        init_getter = reinterpret_cast<INIT_GETTER>(find("_ZN4HSSI15init_vsf_getterEP16CDB_ATOM_NETLIST"));
        destroy_getter = reinterpret_cast<DESTROY_GETTER>(find("_ZN4HSSI18destroy_vsf_getterEv"));
        get_vsf = reinterpret_cast<GET_VSF>(
            find("_ZN4HSSI7get_vsfEPK13CDB_ATOM_NODE22ACF_VARIABLE_TYPE_ENUMP16CDB_ATOM_NETLIST"));
        solve = reinterpret_cast<SOLVE>(find("_ZN4HSSI25hssi_solve_atom_parameterEP16CDB_ATOM_NETLISTSt8functionIFN6"
                                             "BRANEL22ATOM_PARAM_PROCESS_CMDERKNS3_15ATOM_PARAM_VIEWEEEb"));
        report = reinterpret_cast<REPORT>(
            find("_Z27hssi_report_analog_settingsRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"));
        assignment_strings =
            reinterpret_cast<ASSIGNMENT_STRINGS>(find("_Z37hssi_create_analog_assignment_stringsB5cxx11v"));
        assignment_types = reinterpret_cast<ASSIGNMENT_TYPES>(find("_Z32hssi_get_analog_assignment_typesv"));
        // All the look-ups run before this test, and one missing operation is enough to refuse the
        // whole set, so the caller never works with a partial one.
        if (init_getter != nullptr && destroy_getter != nullptr && get_vsf != nullptr && solve != nullptr &&
            report != nullptr && assignment_strings != nullptr && assignment_types != nullptr)
            return true;
        host_error("analog settings: " + error);
        return false;
    }
};

std::string count_text(size_t count, const char* one, const char* many) {
    // Gives "1 row" for 1, but "0 rows" and "2 rows" for other counts.
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

bool host_report_analog_settings(const HOST_PLUGIN& plugin, CDB_ATOM_NETLIST& netlist, const FPP_DESIGN& placed,
                                 HOST_PHASE& phase) {
    ANALOG_OPS ops;
    // Leaves before init_getter has run, so no destroy_getter call is owed on this path.
    if (!ops.resolve(plugin)) {
        phase.note = "no analog-settings operations";
        return false;
    }
    // Paired with destroy_getter near the end; the settings queries, the solver and the report all
    // run between the two.
    ops.init_getter(&netlist);
    const size_t offered = ops.assignment_types().size() + ops.assignment_strings().size();
    host_info("analog settings: the plug-in offers " + count_text(offered, "analog assignment", "analog assignments"));

    // What the user's settings put where: the atoms the placer placed, in the netlist's order.
    for (const CDB_ATOM_NODE* atom : netlist.nodes(CDB_TRAVERSAL_HIERARCHY)) {
        // The atom's id doubles as the cell's payload, which is the link from the netlist to the
        // placement. Atoms without a cell, or whose cell has no location, are skipped.
        const FPP_CELL* cell = placed.cell_with_payload(static_cast<FPP_PAYLOAD>(atom->get_id()));
        if (cell == nullptr || cell->location() == nullptr) continue;
        if (const HDB_OPTION* location = ops.get_vsf(atom, ACF_LOCATION_VARIABLE, &netlist))
            host_info("analog settings: " + atom->get_instance_name() + " assigned to " + location->get_string_value());
    }

    // The report settles what the solver asks about at the report's stage, and no more.
    size_t questions = 0;
    // The counter is captured by reference, so the instructor may run only while this function is
    // active.
    const BRANEL::ATOM_PARAM_INSTRUCTOR instructor = [&questions](const BRANEL::ATOM_PARAM_VIEW& view) {
        ++questions;
        BRANEL::ATOM_PARAM_PROCESS_CMD answer;
        // Parameters of modifiable atoms are processed as belonging to the current stage; those of
        // other atoms, or without an atom, get false for both. The resolve_now field is left at
        // its initial value.
        answer.process = view.atom != nullptr && view.atom->is_modifiable();
        answer.is_current_stage = answer.process;
        return answer;
    };
    const bool solved = ops.solve(&netlist, instructor, true);
    host_info("analog settings: the solver asked about " + count_text(questions, "parameter", "parameters"));

    // The report is requested even when the solver failed, so that whatever rows it gives still
    // reach the log.
    const auto [reported, object] = ops.report(HOST_ANALOG_SETTINGS_TABLE);
    // The cast gives null both for a missing object and for one that is not a table; the row count
    // then stays 0 and the function returns false.
    const auto* table = dynamic_cast<const RDB_TABLE_OBJECT*>(object);
    size_t rows = 0;
    if (table != nullptr) {
        rows = table->row_count();
        for (size_t row = 0; row < rows; ++row) {
            std::string line;
            // The column count is asked for row by row, so rows may differ in length. Cells "a"
            // and "b" are logged as "a | b".
            for (size_t column = 0; column < table->column_count(row); ++column)
                line += (column == 0 ? "" : " | ") + table->cell(row, column);
            host_info("analog settings: " + table->name() + ": " + line);
        }
    }
    // Comes after the rows have been read and printed, and is reached whether or not solving and
    // reporting succeeded.
    ops.destroy_getter();
    // The note reflects the solver and the report flag alone, while the result also requires a
    // table. Without one the note can read "solved, 0 rows reported" although the function returns
    // false.
    phase.note = std::string(solved && reported ? "solved" : "solve failed") + ", " + count_text(rows, "row", "rows") +
                 " reported";
    return solved && reported && table != nullptr;
}
