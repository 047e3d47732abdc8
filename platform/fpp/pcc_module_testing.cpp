/*
 * Plays the framework's part for a module under test: it sets the state the module reads and reads
 * back the requests the module recorded. All access to private members goes through one friend
 * struct, whose functions return references, so the same accessor form serves for assigning and
 * for reading. The setters store borrowed pointers, so the objects must outlive the module's use
 * of them.
 */
#include "platform/fpp/pcc_module_testing.h"

#include "platform/fpp/fpp_memento_manager.h"

struct PCC_MODULE_TESTING {
    static auto& fpp_device(PCC_MODULE& module) { return module.m_fpp_device; }
    static auto& fpp_design(PCC_MODULE& module) { return module.m_fpp_design; }
    static auto& chip_db_entry(PCC_MODULE& module) { return module.m_chip_db_entry; }
    static auto& dev_device(PCC_MODULE& module) { return module.m_dev_device; }
    static auto& owner(PCC_MODULE& module) { return module.m_owner; }
    static auto& gid_info(PCC_MODULE& module) { return module.m_gid_info; }
    static auto& atom_info(PCC_MODULE& module) { return module.m_atom_info; }
    // Taking the module as const makes the deduced reference const too, so tests can read the
    // recorded requests but not alter them.
    static auto& merge_requests(const PCC_MODULE& module) { return module.m_merge_requests; }
    static auto& cluster_requests(const PCC_MODULE& module) { return module.m_cluster_requests; }
    static auto& cluster_pair_requests(const PCC_MODULE& module) { return module.m_cluster_pair_requests; }
    static int restrict_depth(const PCC_MODULE& module) { return module.m_restrict_depth; }
};

namespace {
using ACCESS = PCC_MODULE_TESTING;
}

void pcc_module_set_fpp_device(PCC_MODULE& module, FPP_DEVICE* device) { ACCESS::fpp_device(module) = device; }

// Null clears the design without touching the check-point manager.
void pcc_module_set_fpp_design(PCC_MODULE& module, FPP_DESIGN* design) {
    ACCESS::fpp_design(module) = design;
    // The framework's check-points watch the design it places.
    if (design != nullptr) FPP_MEMENTO_MANAGER::get_instance()->attach(design);
}

void pcc_module_set_chip_db_entry(PCC_MODULE& module, CDB_CHIP_DB_ENTRY* entry) {
    ACCESS::chip_db_entry(module) = entry;
}

void pcc_module_set_dev_device(PCC_MODULE& module, DEV_DEVICE* device) { ACCESS::dev_device(module) = device; }

void pcc_module_set_owner(PCC_MODULE& module, const PCC_MODULE_OWNER* owner) { ACCESS::owner(module) = owner; }

// Setting null again sends the module back to the provider it builds from its device's die; the
// atom provider below falls back to the chip-database entry's netlist in the same way.
void pcc_module_set_gid_info(PCC_MODULE& module, const PCC_GID_INFO* gid_info) { ACCESS::gid_info(module) = gid_info; }

void pcc_module_set_atom_info(PCC_MODULE& module, const PCC_ATOM_INFO* atom_info) {
    ACCESS::atom_info(module) = atom_info;
}

const std::vector<PCC_MERGE_REQUEST>& pcc_module_merge_requests(const PCC_MODULE& module) {
    return ACCESS::merge_requests(module);
}

const std::vector<PCC_CLUSTER_INFO>& pcc_module_cluster_requests(const PCC_MODULE& module) {
    return ACCESS::cluster_requests(module);
}

const std::vector<PCC_CLUSTER_PAIR_REQUEST>& pcc_module_cluster_pair_requests(const PCC_MODULE& module) {
    return ACCESS::cluster_pair_requests(module);
}

// Zero means that each init_restrict so far has been closed by a remove_restrict.
int pcc_module_restrict_depth(const PCC_MODULE& module) { return ACCESS::restrict_depth(module); }
