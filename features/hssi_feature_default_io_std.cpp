#include "features/hssi_feature_default_io_std.h"

HSSI_FEATURE_DEFAULT_IO_STD::HSSI_FEATURE_DEFAULT_IO_STD() = default;
HSSI_FEATURE_DEFAULT_IO_STD::~HSSI_FEATURE_DEFAULT_IO_STD() = default;
