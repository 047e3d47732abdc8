// Builders of the hierarchy database's entries and partitions (vhd_root.h), for the tests and the stand-in fitter.
#pragma once

#include "platform/vhd/vhd_root.h"

#include <string>

// The child entry of that name, created when missing.
VHD_ENTRY* vhd_entry_add_entry(VHD_ENTRY& entry, const std::string& name);
void vhd_entry_set_in_design(VHD_ENTRY& entry, bool in_design);

// A new partition of the design whose settings are generated in `hdb` (not owned).
VHD_PARTITION* vhd_root_add_partition(VHD_ROOT& root, const std::string& name, HDB_NAMESPACE* hdb);
// Removes every partition.
void vhd_root_clear_partitions(VHD_ROOT& root);
// Marks the instance of that name as the dynamic-reconfiguration model.
void vhd_root_add_dynamic_reconfig_model(VHD_ROOT& root, const std::string& instance_name);
