// The fitter utility library's parameter helper of ZC, ZD and ZE transceiver atoms.
#pragma once

#include "platform/cut/cut_hssi_pma_util.h"

class CUT_ZC_HSSI_PMA_UTIL : public CUT_HSSI_PMA_UTIL {
public:
    using CUT_HSSI_PMA_UTIL::CUT_HSSI_PMA_UTIL;
};
