// A routing-element network of the chip database: a forest of the routing elements of one clock
// network, each node holding its RE's gid and the indexes of its parent, first child and next
// sibling (-1 for none); the roots are chained as siblings from the first root. Built through
// cdb_re_network_testing.h.
#pragma once

#include "platform/dev/dev_enums.h"

#include <vector>

struct CDB_RE_NETWORK_NODE {
    DEV_GLOBAL_ID m_re_gid = DEV_ILLEGAL_GLOBAL_ID;
    int m_parent = -1;
    int m_first_child = -1;
    int m_next_sibling = -1;
};

class CDB_RE_NETWORK {
public:
    int get_node_count() const { return static_cast<int>(m_nodes.size()); }
    const CDB_RE_NETWORK_NODE& get_node(int index) const { return m_nodes.at(index); }
    // -1 for an empty network.
    int get_first_root() const { return m_first_root; }

private:
    friend struct CDB_RE_NETWORK_TESTING;  // its builders (cdb_re_network_testing.h)
    std::vector<CDB_RE_NETWORK_NODE> m_nodes;
    int m_first_root = -1;
};
