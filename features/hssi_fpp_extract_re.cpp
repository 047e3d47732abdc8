#include "features/hssi_fpp_extract_re.h"

HSSI_FPP_EXTRACT_RE::HSSI_FPP_EXTRACT_RE() = default;
HSSI_FPP_EXTRACT_RE::~HSSI_FPP_EXTRACT_RE() = default;
