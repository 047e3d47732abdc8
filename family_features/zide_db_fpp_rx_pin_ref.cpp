#include "family_features/zide_db_fpp_rx_pin_ref.h"

ZIDE_DB_FPP_RX_PIN_REF::ZIDE_DB_FPP_RX_PIN_REF() = default;
ZIDE_DB_FPP_RX_PIN_REF::~ZIDE_DB_FPP_RX_PIN_REF() = default;
