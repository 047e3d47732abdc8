// The host's and the tests' settings of the fatal-error guard (main_eh.h).
#pragma once

#include "platform/main/main_eh.h"

void main_set_eh_enabled(bool enabled);
void main_set_seh_callback(MAIN_SEH_CALLBACK callback);
void main_set_terminator_callback(MAIN_TERMINATOR_CALLBACK callback);
