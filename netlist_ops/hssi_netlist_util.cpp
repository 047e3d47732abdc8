#include "netlist_ops/hssi_netlist_util.h"

#include "platform/gen/gen_db_dir.h"

#include <fstream>

std::string HSSI_NETLIST_UTIL::cluster_dump_path(const char* tag) {
    return gen_get_db_dir_path() + "/hssi_netlist_clusters." + std::string(tag != nullptr ? tag : "") + ".txt";
}

void HSSI_NETLIST_UTIL::dump_clusters(const char* tag) {
    std::ofstream out(cluster_dump_path(tag));
    if (!out) return;
    out << "# transceiver clusters: " << (tag != nullptr ? tag : "") << "\n";
}

CUT_HSSI_NETLIST_UTIL* HSSI_NETLIST_UTIL_FACTORY::create(CDB_ATOM_NETLIST* netlist, DEV_FAMILY_ENUM base_family,
                                                         DEV_FAMILY_ENUM user_family) {
    return new HSSI_NETLIST_UTIL(netlist, base_family, user_family);
}

void hssi_register_netlist_util_factory() {
    static HSSI_NETLIST_UTIL_FACTORY factory;
    CUT_HSSI_NETLIST_UTIL::set_factory(&factory);
}
