// Broken assumptions of the checker model are reported under the checker's own source name, whichever
// of its files finds them, so that reports of the same failure read alike.
#pragma once

#include "foundation/hssi_assert.h"

#define HSSI_CHECKER_ASSERT(condition)                                                                                 \
    do {                                                                                                               \
        if (!(condition)) MSG_INTERNAL_ERROR::report(#condition, HSSI_COMPONENT, "hssi_error_message.cpp", __LINE__);  \
    } while (false)

// A broken assumption whose report is a fixed text rather than a condition of the code.
#define HSSI_CHECKER_INTERNAL_ERROR(text)                                                                              \
    MSG_INTERNAL_ERROR::report((text), HSSI_COMPONENT, "hssi_error_message.cpp", __LINE__)
