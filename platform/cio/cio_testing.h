// The answer of CIO::update_chip_voltage and how often it was asked. Process-wide, so defined beside
// it in the suite.
#pragma once

void cio_set_update_chip_voltage_result(bool result);
int cio_update_chip_voltage_calls();
