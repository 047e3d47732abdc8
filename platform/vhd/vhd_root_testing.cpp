/*
 * Opens private members of entries and roots to builders: each free function takes a reference
 * from an access struct's static method and changes the member in place. A partition sits in two
 * containers, an owning one and a list of plain pointers, which the functions here keep in step.
 */
#include "platform/vhd/vhd_root_testing.h"

struct VHD_ENTRY_TESTING {
    static auto& children(VHD_ENTRY& entry) { return entry.m_children; }
    static auto& in_design(VHD_ENTRY& entry) { return entry.m_in_design; }
};

VHD_ENTRY* vhd_entry_add_entry(VHD_ENTRY& entry, const std::string& name) {
    // Indexing inserts an empty pointer for a new name, so null means the child was missing; a
    // repeated name returns the existing child.
    std::unique_ptr<VHD_ENTRY>& child = VHD_ENTRY_TESTING::children(entry)[name];
    if (child == nullptr) child = std::make_unique<VHD_ENTRY>(name);
    return child.get();
}

void vhd_entry_set_in_design(VHD_ENTRY& entry, bool in_design) { VHD_ENTRY_TESTING::in_design(entry) = in_design; }

struct VHD_ROOT_TESTING {
    static auto& partitions(VHD_ROOT& root) { return root.m_partitions; }
    static auto& partition_list(VHD_ROOT& root) { return root.m_partition_list; }
    static auto& dynamic_reconfig_models(VHD_ROOT& root) { return root.m_dynamic_reconfig_models; }
};

VHD_PARTITION* vhd_root_add_partition(VHD_ROOT& root, const std::string& name, HDB_NAMESPACE* hdb) {
    auto& owned = VHD_ROOT_TESTING::partitions(root);
    owned.push_back(std::make_unique<VHD_PARTITION>(name, hdb));
    VHD_ROOT_TESTING::partition_list(root).push_back(owned.back().get());
    return owned.back().get();
}

void vhd_root_clear_partitions(VHD_ROOT& root) {
    // The plain pointers go first, so the list never refers to destroyed partitions.
    VHD_ROOT_TESTING::partition_list(root).clear();
    VHD_ROOT_TESTING::partitions(root).clear();
}

void vhd_root_add_dynamic_reconfig_model(VHD_ROOT& root, const std::string& instance_name) {
    VHD_ROOT_TESTING::dynamic_reconfig_models(root).insert(instance_name);
}
