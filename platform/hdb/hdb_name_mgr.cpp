/*
 * Derives a project option from a variable's global assignment whenever one is asked for, and
 * keeps the pointer to the current name manager. The option interface finds the assignment in
 * ACF_MANAGER, then turns its text into an enumeration value or keeps the text alone. The result
 * is held in the interface itself, so each lookup ends the life of the one before.
 */
#include "platform/hdb/hdb_name_mgr.h"

#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_name_mgr_testing.h"

#include <strings.h>

namespace {

struct DERIVED_VALUE {
    int variable;
    const char* text;
    int value;
};

// The enumeration values the suite derives from a global assignment's text (any letter case).
constexpr DERIVED_VALUE DERIVED_VALUES[] = {
    {831, "INTERNAL", 209},  // OSC_OPTION: the internal oscillator
    {831, "OSC_CLK_1_25MHZ", 210},
    {831, "OSC_CLK_1_100MHZ", 211},
    {831, "OSC_CLK_1_125MHZ", 212},
};

const HDB_PROJECT_OPTIONS process_options;
const HDB_NAME_MGR process_name_mgr(&process_options);
const HDB_NAME_MGR* current_name_mgr = &process_name_mgr;

}  // namespace

const HDB_PROJECT_OPTION* HDB_PROJECT_OPTIONS::get_single_option(ACF_VARIABLE_TYPE_ENUM variable, bool derived) const {
    (void)derived;
    // Done before the search, so a lookup that ends in null also invalidates the option returned
    // earlier.
    m_last.reset();
    const HDB_OPTION* assigned = ACF_MANAGER::get().find_global(variable);
    if (assigned == nullptr) return nullptr;
    for (const DERIVED_VALUE& entry : DERIVED_VALUES)
        if (entry.variable == static_cast<int>(variable) &&
            strcasecmp(entry.text, assigned->get_string_value().c_str()) == 0) {
            m_last = std::make_unique<HDB_PROJECT_OPTION>(variable, entry.value, assigned->get_string_value());
            break;
        }
    // A variable of text values has its text as the option.
    const ACF_VARIABLE_INFO* info = acf_find_variable(variable);
    // OSC_OPTION is a text variable too: without the null test, "INTERNAL" would lose its 209 to
    // the 0 given here.
    if (m_last == nullptr && info != nullptr && info->value_type == HDB_VALUE_STRING)
        m_last = std::make_unique<HDB_PROJECT_OPTION>(variable, 0, assigned->get_string_value());
    return m_last.get();
}

const HDB_NAME_MGR* hdb_get_current_name_mgr() { return current_name_mgr; }

// Only the pointer is stored, so the manager must outlive its time as the current one.
void hdb_set_current_name_mgr(const HDB_NAME_MGR* manager) { current_name_mgr = manager; }
const HDB_NAME_MGR* hdb_default_name_mgr() { return &process_name_mgr; }
