/*
 * Stores assignments in a vector in the order made, with a map from target and variable to a
 * position in it; a null target marks a global assignment. Writes go through put and the single
 * lookups through the map, so both containers must change together. Lookups return pointers into
 * the vector, which a later append may invalidate.
 */
#include "platform/hdb/hdb_assignment.h"

#include <type_traits>

ACF_MANAGER& ACF_MANAGER::get() {
    static ACF_MANAGER manager;
    return manager;
}

void ACF_MANAGER::put(const HDB_INSTANCE_NAME* target, ACF_VARIABLE_TYPE_ENUM variable, HDB_OPTION value,
                      std::string section_id) {
    const auto key = std::make_pair(target, variable);
    auto it = m_index.find(key);
    const ACF_VARIABLE_INFO* info = acf_find_variable(variable);
    // Only global assignments can hold several values; on an instance the same variable is still
    // replaced.
    if (it != m_index.end() && target == nullptr && info != nullptr && info->several_values) {
        // The same value again is the same assignment; a new value is one more.
        for (const HDB_ASSIGNMENT& assignment : m_assignments) {
            if (assignment.is_global() && assignment.get_variable() == variable &&
                assignment.get_value_str() == value.get_string_value())
                return;
        }
        // The index moves to the newest value, the one find_global returns. After A, B and A again
        // the vector holds A and B, and the index stays on B.
        it->second = m_assignments.size();
        m_assignments.emplace_back(variable, std::move(value), target, std::move(section_id));
        return;
    }
    if (it != m_index.end()) {
        // Overwriting in place keeps the position, so the index entry stays right and the order is
        // that of first making.
        m_assignments[it->second] = HDB_ASSIGNMENT(variable, std::move(value), target, std::move(section_id));
        return;
    }
    // The size is taken before the append, when it equals the position the new element will get.
    m_index.emplace(key, m_assignments.size());
    m_assignments.emplace_back(variable, std::move(value), target, std::move(section_id));
}

bool ACF_MANAGER::read_lock(bool /*wait*/) {
    if (!m_project_open) return false;
    // Locks are counted, so the lock stays held until each successful read_lock has been given
    // back.
    ++m_read_locks;
    return true;
}

void ACF_MANAGER::read_unlock() {
    // An unlock without a lock is ignored, which keeps the count from going negative.
    if (m_read_locks > 0) --m_read_locks;
}

std::vector<const HDB_ASSIGNMENT*>
ACF_MANAGER::get_global_assignment_coll(const ACF_MGR_INPUT_PARAMETERS& parameters) const {
    std::vector<const HDB_ASSIGNMENT*> collection;
    // Scans the vector because the index knows only one position per variable, while a variable
    // may have several values.
    for (const HDB_ASSIGNMENT& assignment : m_assignments) {
        if (assignment.is_global() && assignment.get_variable() == parameters.get_variable_type())
            collection.push_back(&assignment);
    }
    return collection;
}

const HDB_ASSIGNMENT* ACF_MANAGER::find_instance_assignment(const HDB_INSTANCE_NAME* target,
                                                            ACF_VARIABLE_TYPE_ENUM variable) const {
    // Null is the key of global assignments; without this test a missing instance would be
    // answered with a global one.
    if (target == nullptr) return nullptr;
    auto it = m_index.find(std::make_pair(target, variable));
    return it == m_index.end() ? nullptr : &m_assignments[it->second];
}

const HDB_OPTION* ACF_MANAGER::find_instance(const HDB_INSTANCE_NAME* target, ACF_VARIABLE_TYPE_ENUM variable) const {
    if (target == nullptr) return nullptr;
    auto it = m_index.find(std::make_pair(target, variable));
    return it == m_index.end() ? nullptr : &m_assignments[it->second].get_value();
}

const HDB_OPTION* ACF_MANAGER::find_global(ACF_VARIABLE_TYPE_ENUM variable) const {
    auto it = m_index.find(std::make_pair(static_cast<const HDB_INSTANCE_NAME*>(nullptr), variable));
    return it == m_index.end() ? nullptr : &m_assignments[it->second].get_value();
}

const HDB_OPTION* HDB_LOCATION_OPTION::get_option(const HDB_INSTANCE_NAME* instance) {
    return ACF_MANAGER::get().find_instance(instance, ACF_LOCATION_VARIABLE);
}

template <typename T>
bool HDB_DERIVED_OPTION<T>::get_single_option(const HDB_INSTANCE_NAME* instance, ACF_VARIABLE_TYPE_ENUM variable,
                                              T* value) {
    // Looks at the instance alone; a global assignment of the variable is not used as a fallback.
    const HDB_OPTION* option = ACF_MANAGER::get().find_instance(instance, variable);
    if (option == nullptr || value == nullptr) return false;
    if constexpr (std::is_same_v<T, bool>) {
        // The value type must match for a boolean or an integer, while a string takes the text of
        // any value.
        if (option->get_value_type() != HDB_VALUE_BOOL) return false;
        *value = option->get_bool_value();
    } else if constexpr (std::is_same_v<T, std::string>) {
        *value = option->get_string_value();
    } else {
        if (option->get_value_type() != HDB_VALUE_INTEGER) return false;
        *value = static_cast<T>(option->get_integer_value());
    }
    return true;
}

// The template's body is visible only in this file, so a further T needs its own instantiation
// here and an extern declaration in the header.
template class HDB_DERIVED_OPTION<bool>;
template class HDB_DERIVED_OPTION<int>;
template class HDB_DERIVED_OPTION<long long>;
template class HDB_DERIVED_OPTION<std::string>;
