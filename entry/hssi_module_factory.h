// The plug-in's entry for the periphery placer framework: one placement module per placement run.
#pragma once

#include "foundation/hssi_export.h"
#include "platform/dev/dev_enums.h"

class PCC_MODULE;

// The placement module of the family's base family; null without a current device or for a base
// family the plug-in does not place. The framework owns the result.
GXLINK_EXPORT PCC_MODULE* hssi_fpp_create_module(DEV_FAMILY_ENUM family);
