/*
 * Appends nodes to a routing-element network, linking each one at the end of its parent's child
 * list or of the root list.
 */
#include "platform/cdb/cdb_re_network_testing.h"

struct CDB_RE_NETWORK_TESTING {
    static int add(CDB_RE_NETWORK& network, DEV_GLOBAL_ID re_gid, int parent) {
        std::vector<CDB_RE_NETWORK_NODE>& nodes = network.m_nodes;
        const int index = static_cast<int>(nodes.size());
        nodes.push_back(CDB_RE_NETWORK_NODE{re_gid, parent, -1, -1});
        // Taken only after push_back, which may move the nodes and leave an earlier pointer
        // dangling. A parent of 0 or more must be the index of an existing node.
        int* link = parent < 0 ? &network.m_first_root : &nodes[parent].m_first_child;
        while (*link >= 0) link = &nodes[*link].m_next_sibling;
        *link = index;
        return index;
    }
};

int cdb_re_network_add_node(CDB_RE_NETWORK& network, DEV_GLOBAL_ID re_gid, int parent) {
    return CDB_RE_NETWORK_TESTING::add(network, re_gid, parent);
}
