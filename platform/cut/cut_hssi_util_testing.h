// Builder of the registry behind CUT_HSSI_UTIL::is_hssi_io (cut_hssi_util.h), for the tests and
// netlist builders.
#pragma once

#include "platform/cut/cut_hssi_util.h"

void cut_hssi_util_set_hssi_io(const CDB_ATOM_NODE* atom, bool hssi_io);
