// The user's assignments from the settings file, as the assignment database holds them, and the
// read operations the plug-in uses:
//
//   // instance assignment "set_instance_assignment -name PRESERVE_UNUSED_XCVR_CHANNEL ON -to rx_pad0"
//   bool on = false;
//   HDB_DERIVED_OPTION<bool>::get_single_option(HDB_INSTANCE_NAME::find_path("rx_pad0"), var827, &on);
//   // location assignment "set_location_assignment PIN_AB12 -to rx_pad0"
//   const HDB_OPTION* pin = HDB_LOCATION_OPTION::get_option(HDB_INSTANCE_NAME::find_path("rx_pad0"));
//   // global assignment "set_global_assignment -name OSC_OPTION INTERNAL"
//   const HDB_OPTION* osc = ACF_MANAGER::get().find_global(var831);
//
// One assignment per (target, variable): a later assignment replaces an earlier one, as in a
// settings file read top to bottom (hdb_assignment_testing.h makes them); a global variable that
// takes several values (acf_variable_table) keeps each different value as one more assignment. Location assignments
// are the variable LOCATION (211).
#pragma once

#include "platform/hdb/hdb_instance_name.h"
#include "platform/hdb/hdb_option.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

inline constexpr ACF_VARIABLE_TYPE_ENUM ACF_LOCATION_VARIABLE = static_cast<ACF_VARIABLE_TYPE_ENUM>(211);

// One assignment: the variable, its value, its target (null for a global assignment) and its section
// id, the assignment's second text ("" when the settings file gave none).
class HDB_ASSIGNMENT {
public:
    HDB_ASSIGNMENT(ACF_VARIABLE_TYPE_ENUM variable, HDB_OPTION value, const HDB_INSTANCE_NAME* target,
                   std::string section_id = "")
        : m_variable(variable), m_value(std::move(value)), m_target(target), m_section_id(std::move(section_id)) {}

    ACF_VARIABLE_TYPE_ENUM get_variable() const { return m_variable; }
    const HDB_OPTION& get_value() const { return m_value; }
    const HDB_OPTION* get_option() const { return &m_value; }
    const std::string& get_value_str() const { return m_value.get_string_value(); }
    const std::string& get_section_id() const { return m_section_id; }
    const HDB_INSTANCE_NAME* get_target() const { return m_target; }  // null: global
    bool is_global() const { return m_target == nullptr; }

private:
    ACF_VARIABLE_TYPE_ENUM m_variable;
    HDB_OPTION m_value;
    const HDB_INSTANCE_NAME* m_target;
    std::string m_section_id;
};

// What a collection of assignments is asked for: the assignment variable.
class ACF_MGR_INPUT_PARAMETERS {
public:
    void set_variable_type(ACF_VARIABLE_TYPE_ENUM variable) { m_variable = variable; }
    ACF_VARIABLE_TYPE_ENUM get_variable_type() const { return m_variable; }

private:
    ACF_VARIABLE_TYPE_ENUM m_variable = ACF_VARIABLE_NONE;
};

// The process-wide store of the settings file's assignments.
class ACF_MANAGER {
public:
    static ACF_MANAGER& get();
    // The manager of the open compilation; the stand-in always has one.
    static ACF_MANAGER* get_acf_manager() { return &get(); }

    // Whether a project is open; a compilation always has one (a test may close it,
    // hdb_assignment_testing.h).
    bool is_project_open() const { return m_project_open; }
    // The revision's read lock: whether it is held; take it (false when no project is open; the
    // stand-in never waits, whatever `wait` says); give back one taken.
    bool is_read_locked() const { return m_read_locks > 0; }
    bool read_lock(bool wait);
    void read_unlock();

    // Every global assignment of the parameters' variable, in the order made (several for a variable
    // that takes several values, else at most one).
    std::vector<const HDB_ASSIGNMENT*> get_global_assignment_coll(const ACF_MGR_INPUT_PARAMETERS& parameters) const;

    // Reads: the option or null when none was made.
    const HDB_OPTION* find_instance(const HDB_INSTANCE_NAME* target, ACF_VARIABLE_TYPE_ENUM variable) const;
    const HDB_OPTION* find_global(ACF_VARIABLE_TYPE_ENUM variable) const;
    // The whole assignment of the variable on the instance; null when none was made.
    const HDB_ASSIGNMENT* find_instance_assignment(const HDB_INSTANCE_NAME* target,
                                                   ACF_VARIABLE_TYPE_ENUM variable) const;

private:
    friend struct ACF_MANAGER_TESTING;  // the settings reader's side (hdb_assignment_testing.h)
    friend class HDB_SECTION;           // the global section holds the global assignments
    ACF_MANAGER() = default;
    void put(const HDB_INSTANCE_NAME* target, ACF_VARIABLE_TYPE_ENUM variable, HDB_OPTION value,
             std::string section_id = "");

    std::vector<HDB_ASSIGNMENT> m_assignments;
    std::map<std::pair<const HDB_INSTANCE_NAME*, ACF_VARIABLE_TYPE_ENUM>, size_t> m_index;
    bool m_project_open = true;
    int m_read_locks = 0;
};

// Location assignments ("set_location_assignment PIN_x -to name"): the value is the location text.
class HDB_LOCATION_OPTION {
public:
    // Null when the instance is null or has no location assignment.
    static const HDB_OPTION* get_option(const HDB_INSTANCE_NAME* instance);
};

// A variable's single value on an instance, converted to T (bool, long long, int or std::string).
// False when the instance is null, has no assignment of the variable, or its value is not of the
// form T asks for (a text is not a boolean); `value` is then left as it is.
template <typename T> class HDB_DERIVED_OPTION {
public:
    static bool get_single_option(const HDB_INSTANCE_NAME* instance, ACF_VARIABLE_TYPE_ENUM variable, T* value);
};

extern template class HDB_DERIVED_OPTION<bool>;
extern template class HDB_DERIVED_OPTION<int>;
extern template class HDB_DERIVED_OPTION<long long>;
extern template class HDB_DERIVED_OPTION<std::string>;
