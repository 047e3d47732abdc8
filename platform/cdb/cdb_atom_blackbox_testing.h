// Declaring the ports of a blackbox (cdb_atom_blackbox.h): how the tests and the stand-in fitter
// build IP partitions with ports.
#pragma once

#include "platform/cdb/cdb_atom_blackbox.h"

#include <string>

// A port with its port atom inside and its outer terminal; the port's position is its rank among
// the blackbox's inputs (or outputs).
const CDB_ATOM_BLACKBOX_PORT& cdb_atom_blackbox_add_port(CDB_ATOM_BLACKBOX& blackbox, const std::string& name,
                                                         bool input);
