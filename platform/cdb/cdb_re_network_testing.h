// Builders of a routing-element network (cdb_re_network.h).
#pragma once

#include "platform/cdb/cdb_re_network.h"

// A new node of the RE; `parent` -1 makes it the last root. Returns its index.
int cdb_re_network_add_node(CDB_RE_NETWORK& network, DEV_GLOBAL_ID re_gid, int parent = -1);
