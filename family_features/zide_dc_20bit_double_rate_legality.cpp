#include "family_features/zide_dc_20bit_double_rate_legality.h"

ZIDE_DC_20BIT_DOUBLE_RATE_LEGALITY::~ZIDE_DC_20BIT_DOUBLE_RATE_LEGALITY() = default;
