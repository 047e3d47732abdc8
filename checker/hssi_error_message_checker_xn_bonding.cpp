/*
 * Supplies two checker steps whose bodies are empty, so calling them changes nothing.
 */
#include "checker/hssi_error_message_checker.h"

void HSSI_ERROR_MESSAGE_CHECKER::annotate_xn_bonding_offsets() {}

void HSSI_ERROR_MESSAGE_CHECKER::check_xn_bonding_datarates() {}
