/*
 * Answers the parameter solver's questions from two sources. Pads, buffers and parameters set by
 * the functions at the end live in one process-wide state, keyed by the atom's instance name; user
 * assignments come from the assignment manager. For parameters the set answers are looked up
 * first, and the settings text is parsed only for an atom without an entry there. The helper
 * objects share the set answers, but each keeps its own copies of the options it returns.
 */
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cut/cut_atom_io.h"
#include "platform/cut/cut_zb_hssi_pma_util.h"
#include "platform/cut/cut_zb_hssi_pma_util_solver_testing.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/hdb/hdb_option.h"

#include <algorithm>
#include <cctype>

namespace {

// The tables hold plain pointers to atoms they do not own, so an entry must be cleared or replaced
// before its atom goes away.
struct SOLVER_ANSWERS {
    std::map<std::string, const CDB_ATOM_NODE*> pads;
    std::map<std::string, const CDB_ATOM_NODE*> buffers;
    std::map<std::string, std::map<std::string, std::string>> params;
    int propagation_calls = 0;
};

SOLVER_ANSWERS& answers() {
    static SOLVER_ANSWERS state;
    return state;
}

// A null atom and a name without an entry both give null, so a caller cannot tell them apart.
const CDB_ATOM_NODE* find_by_name(const std::map<std::string, const CDB_ATOM_NODE*>& table, const CDB_ATOM_NODE* atom) {
    if (atom == nullptr) return nullptr;
    const auto found = table.find(atom->get_instance_name());
    return found != table.end() ? found->second : nullptr;
}

constexpr auto HSSI_PARAMETER = static_cast<ACF_VARIABLE_TYPE_ENUM>(5002);

// The suite's assignment utility hands a parameter's boolean value to the plug-in in lower case,
// however the user wrote it.
std::string as_handed_over(const std::string& value) {
    // The lower-case copy is made for the comparison and returned only for a boolean: "TRUE"
    // becomes "true", while "Auto" keeps its capital.
    std::string lower = value;
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "true" || lower == "false" ? lower : value;
}

// The settings file's HSSI_PARAMETER of the atom or, for an I/O buffer, of its pad: "NAME=VALUE",
// several separated by ';'. A pair without '=' is a name with an empty value.
std::map<std::string, std::string> settings_params_of(const CDB_ATOM_NODE* atom) {
    std::map<std::string, std::string> params;
    const HDB_OPTION* option = nullptr;
    // The atom is tried before its pad, and the break below keeps an assignment on the pad from
    // overruling one on the atom.
    for (const CDB_ATOM_NODE* target :
         {atom, static_cast<const CDB_ATOM_NODE*>(CUT_ATOM_IO::get_pad_from_buffer(atom, true))}) {
        const HDB_INSTANCE_NAME* instance =
            target != nullptr ? HDB_INSTANCE_NAME::find_path(target->get_string_hpath()) : nullptr;
        option = instance != nullptr ? ACF_MANAGER::get().find_instance(instance, HSSI_PARAMETER) : nullptr;
        if (option != nullptr) break;
    }
    if (option == nullptr) return params;
    const std::string& text = option->get_string_value();
    size_t begin = 0;
    // For "A=1;B", of size 5, the pieces are "A=1" from 0 and "B" from 4; begin then becomes 6 and
    // the loop ends. An empty text or a trailing ';' gives one empty piece, which is skipped.
    while (begin <= text.size()) {
        size_t end = text.find(';', begin);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(begin, end - begin);
        if (!pair.empty()) {
            // Only the first '=' splits the pair, so "A=B=C" stores "B=C" under "A". When a name
            // occurs twice, the later value wins.
            const size_t equals = pair.find('=');
            if (equals == std::string::npos)
                params[pair] = "";
            else
                params[pair.substr(0, equals)] = as_handed_over(pair.substr(equals + 1));
        }
        begin = end + 1;
    }
    return params;
}

}  // namespace

const HDB_OPTION* CUT_ZB_HSSI_PMA_UTIL::get_xcvr_vsf_assignment(const CDB_ATOM_NODE* atom,
                                                                ACF_VARIABLE_TYPE_ENUM variable) {
    if (atom == nullptr) return nullptr;
    const HDB_INSTANCE_NAME* target = HDB_INSTANCE_NAME::find_path(atom->get_instance_name());
    const HDB_OPTION* option = target != nullptr ? ACF_MANAGER::get().find_instance(target, variable) : nullptr;
    // Leaving before the map is touched keeps a copy from an earlier call alive even if the
    // assignment has gone since.
    if (option == nullptr) return nullptr;
    // The slot belongs to this atom and variable. A repeated call puts a fresh copy in it and
    // destroys the old one, so a pointer from an earlier call with the same pair is then no longer
    // valid.
    std::unique_ptr<HDB_OPTION>& copy = m_vsf_copies[{atom, static_cast<int>(variable)}];
    copy = std::make_unique<HDB_OPTION>(*option);
    return copy.get();
}

const CDB_ATOM_NODE* CUT_ZB_HSSI_PMA_UTIL::get_pad_atom(const CDB_ATOM_NODE* atom) const {
    return find_by_name(answers().pads, atom);
}

const CDB_ATOM_NODE* CUT_ZB_HSSI_PMA_UTIL::get_hssi_buf_atom(const CDB_ATOM_NODE* atom) const {
    return find_by_name(answers().buffers, atom);
}

void CUT_ZB_HSSI_PMA_UTIL::get_xcvr_param_assignment(const CDB_ATOM_NODE* atom, BRANEL::XCVR_PARAM_MAP& params) const {
    if (atom == nullptr) return;
    const auto found = answers().params.find(atom->get_instance_name());
    // A set entry replaces the settings file's parameters as a whole; the two are not merged.
    // Without either, the atom still gets an empty entry.
    params[atom] = found != answers().params.end() ? found->second : settings_params_of(atom);
}

void CUT_ZB_HSSI_PMA_UTIL::pre_solver_parameter_propagation(CDB_ATOM_NETLIST*) { ++answers().propagation_calls; }

void cut_zb_hssi_pma_util_set_pad_atom(const std::string& atom, const CDB_ATOM_NODE* pad) {
    answers().pads[atom] = pad;
}

void cut_zb_hssi_pma_util_set_hssi_buf_atom(const std::string& atom, const CDB_ATOM_NODE* buffer) {
    answers().buffers[atom] = buffer;
}

void cut_zb_hssi_pma_util_set_xcvr_param(const std::string& atom, const std::string& name, const std::string& value) {
    // Parameters of one atom add up, and a later value for the same name replaces the earlier one.
    // After the first, the settings file is no longer consulted for that atom.
    answers().params[atom][name] = as_handed_over(value);
}

// A fresh object empties the three tables and sets the propagation count back to 0; the option
// copies inside helper objects stay.
void cut_zb_hssi_pma_util_clear_solver_answers() { answers() = SOLVER_ANSWERS{}; }

int cut_zb_hssi_pma_util_propagation_calls() { return answers().propagation_calls; }
