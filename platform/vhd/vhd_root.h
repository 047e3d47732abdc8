// The hierarchy database: one entry per instance of the design's hierarchy, under a process-wide root.
// The root's entry for the empty name is the top of the design; blackbox instances are found below it
// by instance name. The root also holds the design's partitions, each with the name space of its
// settings. Entries and partitions are added through vhd_root_testing.h.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class HDB_NAMESPACE;

class VHD_ENTRY {
public:
    explicit VHD_ENTRY(std::string name) : m_name(std::move(name)) {}
    VHD_ENTRY(const VHD_ENTRY&) = delete;
    VHD_ENTRY& operator=(const VHD_ENTRY&) = delete;

    const std::string& name() const { return m_name; }
    // The child entry of that name; null when none.
    VHD_ENTRY* get_entry(const std::string& name) const;
    // Whether the instance takes part in the current compilation (an instance of a partition that is
    // kept from an earlier compilation, for example, does not).
    bool is_in_design() const { return m_in_design; }

private:
    friend struct VHD_ENTRY_TESTING;  // its builders (vhd_root_testing.h)
    std::string m_name;
    bool m_in_design = true;
    std::map<std::string, std::unique_ptr<VHD_ENTRY>> m_children;
};

// One partition of the design: its name and the name space its settings are generated in (not
// owned; null when it has none).
class VHD_PARTITION {
public:
    VHD_PARTITION(std::string name, HDB_NAMESPACE* hdb) : m_name(std::move(name)), m_hdb(hdb) {}
    const std::string& name() const { return m_name; }
    HDB_NAMESPACE* get_hdb() const { return m_hdb; }

private:
    std::string m_name;
    HDB_NAMESPACE* m_hdb;
};

class VHD_ROOT {
public:
    static VHD_ROOT* get();

    // The top entry for the empty name; other names have none.
    VHD_ENTRY* get_entry(const std::string& name) const { return name.empty() ? m_top.get() : nullptr; }
    // The design's partitions, in the order they were made.
    const std::vector<VHD_PARTITION*>& partitions() const { return m_partition_list; }
    // Whether the instance of that name is the design's dynamic-reconfiguration model: a netlist the
    // suite builds to model reconfiguration, not part of the user's design (vhd_root_testing.h marks it).
    bool is_hssi_dynamic_reconfig_model(const std::string& instance_name) const {
        return m_dynamic_reconfig_models.count(instance_name) != 0;
    }

private:
    friend struct VHD_ROOT_TESTING;  // its partitions (vhd_root_testing.h)
    VHD_ROOT() : m_top(std::make_unique<VHD_ENTRY>("")) {}
    std::unique_ptr<VHD_ENTRY> m_top;
    std::vector<std::unique_ptr<VHD_PARTITION>> m_partitions;
    std::vector<VHD_PARTITION*> m_partition_list;
    std::set<std::string> m_dynamic_reconfig_models;
};
