// The open project's name manager and its option interface: the options the suite derives from the
// settings file's global assignments. A derived option holds the enumeration value the assignment's
// text stands for; a variable whose text has no such value, or that is not assigned, has none.
//
//   const HDB_NAME_MGR* names = hdb_get_current_name_mgr();
//   const HDB_PROJECT_OPTIONS* options = names->get_option_interface();
//   // "set_global_assignment -name OSC_OPTION INTERNAL"
//   const HDB_PROJECT_OPTION* osc = options->get_single_option(var831, true);  // osc->get_value() == 209
#pragma once

#include "platform/hdb/hdb_option.h"

#include <memory>
#include <string>

// One derived option: its variable, its enumeration value and the assignment's text (a variable of
// text values, such as PARTITION_POWER_OPTION, derives no enumeration value: 0).
class HDB_PROJECT_OPTION {
public:
    HDB_PROJECT_OPTION(ACF_VARIABLE_TYPE_ENUM variable, int value, std::string text = "")
        : m_variable(variable), m_value(value), m_text(std::move(text)) {}
    ACF_VARIABLE_TYPE_ENUM get_variable() const { return m_variable; }
    int get_value() const { return m_value; }
    const std::string& get_value_str() const { return m_text; }

private:
    ACF_VARIABLE_TYPE_ENUM m_variable;
    int m_value;
    std::string m_text;
};

// The derived options of the project, read from the global assignments at call time.
class HDB_PROJECT_OPTIONS {
public:
    // The derived option of the variable, or null. `derived` asks for the derived value, the only one
    // the stand-in keeps. The option stays valid until the next call on this interface.
    const HDB_PROJECT_OPTION* get_single_option(ACF_VARIABLE_TYPE_ENUM variable, bool derived) const;

private:
    mutable std::unique_ptr<HDB_PROJECT_OPTION> m_last;
};

class HDB_NAME_MGR {
public:
    explicit HDB_NAME_MGR(const HDB_PROJECT_OPTIONS* options) : m_options(options) {}
    // Null when the manager has no option interface.
    const HDB_PROJECT_OPTIONS* get_option_interface() const { return m_options; }

private:
    const HDB_PROJECT_OPTIONS* m_options;
};

// The name manager of the open project; the stand-in always has one (hdb_name_mgr_testing.h replaces it).
const HDB_NAME_MGR* hdb_get_current_name_mgr();
