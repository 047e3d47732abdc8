// The framework's side of a placement module (pcc_module.h): the state it hands the module before
// the phases run, and what the module asked of it, read back by the framework's later passes, the
// stand-in fitter and the tests.
#pragma once

#include "platform/fpp/pcc_module.h"

#include <vector>

// --- framework state
void pcc_module_set_fpp_device(PCC_MODULE& module, FPP_DEVICE* device);
void pcc_module_set_fpp_design(PCC_MODULE& module, FPP_DESIGN* design);
void pcc_module_set_chip_db_entry(PCC_MODULE& module, CDB_CHIP_DB_ENTRY* entry);
void pcc_module_set_dev_device(PCC_MODULE& module, DEV_DEVICE* device);
void pcc_module_set_owner(PCC_MODULE& module, const PCC_MODULE_OWNER* owner);
// Providers (borrowed) in place of those over the framework state; null goes back to those.
void pcc_module_set_gid_info(PCC_MODULE& module, const PCC_GID_INFO* gid_info);
void pcc_module_set_atom_info(PCC_MODULE& module, const PCC_ATOM_INFO* atom_info);

// --- what the module asked, in call order
const std::vector<PCC_MERGE_REQUEST>& pcc_module_merge_requests(const PCC_MODULE& module);
const std::vector<PCC_CLUSTER_INFO>& pcc_module_cluster_requests(const PCC_MODULE& module);
const std::vector<PCC_CLUSTER_PAIR_REQUEST>& pcc_module_cluster_pair_requests(const PCC_MODULE& module);
// Open init_restrict brackets.
int pcc_module_restrict_depth(const PCC_MODULE& module);
