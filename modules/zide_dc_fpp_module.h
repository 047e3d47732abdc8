// The placement module of the ZC base families: the ZB module's phases with no features of its own
// until its presence check, features and merge pass exist.
#pragma once

#include "modules/zide_db_fpp_module.h"

class ZIDE_DC_FPP_MODULE : public ZIDE_DB_FPP_MODULE {
public:
    ZIDE_DC_FPP_MODULE();
    ~ZIDE_DC_FPP_MODULE() override;

    bool create_features() override;
};
