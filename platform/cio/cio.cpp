/*
 * Stands in for the voltage update: a call ignores its arguments, is counted, and returns the
 * preset result.
 */
#include "platform/cio/cio.h"

#include "platform/cio/cio_testing.h"

namespace {
bool s_result = true;
int s_calls = 0;
}  // namespace

bool CIO::update_chip_voltage(CDB_CHIP_DB_ENTRY* /*chip_db_entry*/, FPP_DESIGN* /*design*/, FPP_DEVICE* /*device*/) {
    ++s_calls;
    return s_result;
}

void cio_set_update_chip_voltage_result(bool result) { s_result = result; }
int cio_update_chip_voltage_calls() { return s_calls; }
