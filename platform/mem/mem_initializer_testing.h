// The memory accounting's living tags (mem_initializer.h), read back by the tests.
#pragma once

#include "platform/mem/mem_initializer.h"

#include <string>
#include <vector>

// The tags of the living initialisers, oldest first.
std::vector<std::string> mem_initializer_active_tags();
