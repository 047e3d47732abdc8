// The tests' setting of the process kind (gen_process.h).
#pragma once

#include "platform/gen/gen_process.h"

void gen_set_is_qt(bool is_qt);
