// Points every transceiver atom's dynamic-reconfiguration settings file at the project's copy: an IP
// generated elsewhere carries the path of the file where it was generated, while the project assigns
// the files it uses (RECONFIG_SETTINGS_FILE). A stored path whose file name matches exactly one
// assigned file is rewritten to that file; a settings file that cannot be found is an error.
//
// Built by: ZIDE_DB_FPP_MODULE.
#pragma once

#include "modules/hssi_fpp_feature.h"

#include <vector>

class FIO_PATH;

class HSSI_MULTI_PROFILE_RECONFIG : public HSSI_FPP_FEATURE {
public:
    HSSI_MULTI_PROFILE_RECONFIG();
    ~HSSI_MULTI_PROFILE_RECONFIG() override;

    // Works on the flow's current netlist; false when some atom's settings file is missing.
    bool alter_design() override;

    // The project's assigned settings files that exist, flattened and relative to the working
    // directory, in assignment order; empty without an open project.
    static std::vector<FIO_PATH> collect_reconfig_settings_files();
};
