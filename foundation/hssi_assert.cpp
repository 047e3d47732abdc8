#include "foundation/hssi_assert.h"

#include "platform/hinf/hinf_port_info.h"

// Failed checks of the device-data records are the plug-in's internal errors, like failed
// Boost assertions.
void hinf_assertion_failed(const char* expression, const char* file, long line) {
    MSG_INTERNAL_ERROR::report(expression, HSSI_COMPONENT, file, static_cast<int>(line));
}
