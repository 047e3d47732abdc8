/*
 * Creates and destroys the utility through one process-wide factory pointer, or by plain new and
 * delete while it is null. The base class answers its cluster queries with null, so clusters come
 * only from a factory's own subclass.
 */
#include "platform/cut/cut_hssi_netlist_util.h"

static CUT_HSSI_NETLIST_UTIL::FACTORY* s_factory = nullptr;

void CUT_HSSI_NETLIST_UTIL::set_factory(FACTORY* factory) { s_factory = factory; }
CUT_HSSI_NETLIST_UTIL::FACTORY* CUT_HSSI_NETLIST_UTIL::get_factory() { return s_factory; }

CUT_HSSI_NETLIST_UTIL* CUT_HSSI_NETLIST_UTIL::create(CDB_ATOM_NETLIST* netlist, DEV_FAMILY_ENUM base_family,
                                                     DEV_FAMILY_ENUM user_family) {
    if (s_factory != nullptr) return s_factory->create(netlist, base_family, user_family);
    return new CUT_HSSI_NETLIST_UTIL(netlist, base_family, user_family);
}

void CUT_HSSI_NETLIST_UTIL::destroy(CUT_HSSI_NETLIST_UTIL* util) {
    // The factory is looked up again here, not remembered per object, so the setting must be the
    // same as when the object was created.
    if (s_factory != nullptr) {
        s_factory->destroy(util);
    } else {
        delete util;
    }
}

const CUT_HSSI_CLUSTER_LIST* CUT_HSSI_NETLIST_UTIL::get_clusters(HINF_CLUSTER_TYPE_ENUM) const { return nullptr; }

CUT_HSSI_CLUSTER* CUT_HSSI_NETLIST_UTIL::find_cluster(HINF_CLUSTER_TYPE_ENUM, const CDB_ATOM_NODE*) const {
    return nullptr;
}

void CUT_HSSI_NETLIST_UTIL::dump_clusters(const char*) {}
