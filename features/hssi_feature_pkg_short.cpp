#include "features/hssi_feature_pkg_short.h"

HSSI_FEATURE_PKG_SHORT::~HSSI_FEATURE_PKG_SHORT() = default;
