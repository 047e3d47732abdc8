// The tests' setting of the scripting layer's loading mode (ktcl.h).
#pragma once

#include "platform/ktcl/ktcl.h"

void ktcl_set_dynamically_loading(bool dynamically);
