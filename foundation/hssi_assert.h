// How the plug-in reports a broken internal assumption: the failed condition's text,
// the component tag "HSSI", the source file and the line go to the message system's
// internal-error report, which ends the process.
// The condition texts reach the user's report and the support desk matches them: they are fixed
// texts, so write the condition exactly as it must read ("feature != NULL", not "feature").
#pragma once

#include "platform/msg/msg.h"

inline constexpr const char* HSSI_COMPONENT = "HSSI";

#define HSSI_ASSERT(condition)                                                                                         \
    do {                                                                                                               \
        if (!(condition)) MSG_INTERNAL_ERROR::report(#condition, HSSI_COMPONENT, __FILE__, __LINE__);                  \
    } while (false)

// For internal errors whose text is not a condition of the code ("Invalid element %d").
#define HSSI_INTERNAL_ERROR(text) MSG_INTERNAL_ERROR::report((text), HSSI_COMPONENT, __FILE__, __LINE__)
