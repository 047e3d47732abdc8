// The unfolded design model of the part: the IP root instances of the device's
// netlist, each with its unfolded module and its block column and row. The device
// information reads it to find the valid core-interface locations of some parts. Filled
// through udm_db_testing.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

class UDM_MODULE {
public:
    explicit UDM_MODULE(std::string name) : m_name(std::move(name)) {}
    const std::string& get_name() const { return m_name; }

private:
    std::string m_name;
};

class UDM_UNFOLDED_INSTANCE_ATTRIBUTES {
public:
    UDM_UNFOLDED_INSTANCE_ATTRIBUTES(int bcol, int brow) : m_bcol(bcol), m_brow(brow) {}
    int get_bcol() const { return m_bcol; }
    int get_brow() const { return m_brow; }

private:
    int m_bcol;
    int m_brow;
};

class UDM_UNFOLDED_INSTANCE {
public:
    UDM_UNFOLDED_INSTANCE(const UDM_MODULE* module, int view_type, int bcol, int brow)
        : m_module(module), m_view_type(view_type), m_bcol(bcol), m_brow(brow) {}

    // The module this instance unfolds to in a view; null when the instance has no
    // module in that view.
    const UDM_MODULE* get_unfolded_module(int view_type) const { return view_type == m_view_type ? m_module : nullptr; }

private:
    friend class UDM_LEGACY_API;
    const UDM_MODULE* m_module;
    int m_view_type;
    int m_bcol;
    int m_brow;
};

// The older attribute interface of the model (block placement of an instance).
class UDM_LEGACY_API {
public:
    UDM_UNFOLDED_INSTANCE_ATTRIBUTES get_attributes(const UDM_UNFOLDED_INSTANCE* instance) const {
        return UDM_UNFOLDED_INSTANCE_ATTRIBUTES(instance->m_bcol, instance->m_brow);
    }
};

class UDM_DB {
public:
    // The view in which the core-interface modules are named.
    static constexpr int DEFAULT_VIEW_TYPE = 5;

    UDM_DB() = default;
    virtual ~UDM_DB() = default;
    UDM_DB(const UDM_DB&) = delete;
    UDM_DB& operator=(const UDM_DB&) = delete;

    UDM_LEGACY_API* get_legacy_api() { return &m_legacy_api; }

    // The IP root instances in the order they were added. The flag asks for nested
    // instances as well; the stand-in has only roots.
    const std::vector<const UDM_UNFOLDED_INSTANCE*>& iter_ip_root_unf_instances(bool include_nested) const {
        (void)include_nested;
        return m_instance_list;
    }

private:
    friend struct UDM_DB_TESTING;  // its builder (udm_db_testing.h)

    UDM_LEGACY_API m_legacy_api;
    std::vector<std::unique_ptr<UDM_MODULE>> m_modules;
    std::vector<std::unique_ptr<UDM_UNFOLDED_INSTANCE>> m_instances;
    std::vector<const UDM_UNFOLDED_INSTANCE*> m_instance_list;
};
