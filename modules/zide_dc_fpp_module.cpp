/*
 * Names the module and reports success without creating any features.
 */
#include "modules/zide_dc_fpp_module.h"

ZIDE_DC_FPP_MODULE::ZIDE_DC_FPP_MODULE() { m_name = "ZIDE_DC_FPP_MODULE"; }

ZIDE_DC_FPP_MODULE::~ZIDE_DC_FPP_MODULE() = default;

bool ZIDE_DC_FPP_MODULE::create_features() { return true; }
