// Builders of the hierarchy database's entries (vhd_root.h), for the tests and the stand-in fitter.
#pragma once

#include "platform/vhd/vhd_root.h"

#include <string>

// The child entry of that name, created when missing.
VHD_ENTRY* vhd_entry_add_entry(VHD_ENTRY& entry, const std::string& name);
void vhd_entry_set_in_design(VHD_ENTRY& entry, bool in_design);
