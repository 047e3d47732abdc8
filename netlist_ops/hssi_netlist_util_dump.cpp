// The cluster dump: a listing of the clusters and their atoms in a dictionary-like text, for the
// developers who trace how the transceiver atoms were grouped.
#include "foundation/hssi_element_name.h"
#include "netlist_ops/hssi_netlist_util.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/gen/gen_db_dir.h"

#include <fstream>
#include <unordered_map>

namespace {

// "[ ]", or "[ 1, 2 ]".
template <typename ITEMS, typename NUMBER> std::string number_list(const ITEMS& items, NUMBER number) {
    std::string text = "[";
    // The separator goes before the number, a space for the first and a comma for the rest, so
    // nothing trails the last one.
    for (size_t i = 0; i < items.size(); ++i) text += (i == 0 ? " " : ", ") + std::to_string(number(items[i]));
    return text + " ]";
}

}  // namespace

std::string HSSI_NETLIST_UTIL::cluster_dump_path(const char* suffix) {
    std::string name = "hssi_clusters";
    // The null test has to come before the character is read. A null or empty suffix gives the
    // plain name, and "a" gives "hssi_clusters_a.txt".
    if (suffix != nullptr && *suffix != '\0') name += std::string("_") + suffix;
    return gen_get_db_dir_path() + "/" + name + ".txt";
}

void HSSI_NETLIST_UTIL::dump_clusters(const char* suffix) {
    std::ofstream out(cluster_dump_path(suffix), std::ios::out | std::ios::trunc);
    // If the file cannot be opened, the dump is skipped without telling the caller. An existing
    // file of that name is replaced.
    if (!out) return;
    // Numbers are given out before anything is printed, because a cluster's parents or children
    // may come later in the listing. With two clusters in the first non-empty type list and three
    // in the next, they get 0 and 1, then 2 to 4.
    std::vector<const CUT_HSSI_CLUSTER*> clusters;
    std::unordered_map<const CUT_HSSI_CLUSTER*, size_t> numbers;
    for (const CUT_HSSI_CLUSTER_LIST& of_type : m_clusters) {
        for (const CUT_HSSI_CLUSTER* cluster : of_type) {
            numbers.emplace(cluster, clusters.size());
            clusters.push_back(cluster);
        }
    }
    std::vector<const CDB_ATOM_NODE*> atoms;
    std::unordered_map<const CDB_ATOM_NODE*, bool> listed;
    for (const CUT_HSSI_CLUSTER* cluster : clusters) {
        for (const CDB_ATOM_NODE* atom : cluster->get_atoms()) {
            // An atom can sit in several clusters. The insertion succeeds only the first time, so
            // it is listed once, at its first appearance.
            if (listed.emplace(atom, true).second) atoms.push_back(atom);
        }
    }

    out << "{" << std::endl;
    out << "\t\"atoms\" : [" << std::endl;
    for (size_t i = 0; i < atoms.size(); ++i) {
        // The comma is written ahead of the entries after the first, which leaves none behind the
        // last.
        if (i != 0) out << "," << std::endl;
        out << "\t\t{" << std::endl;
        out << "\t\t\t\"id\" : " << atoms[i]->get_id() << "," << std::endl;
        out << "\t\t\t\"type\" : \"" << hssi_element_name(atoms[i]->get_element_enum()) << "\"," << std::endl;
        out << "\t\t\t\"name\" : \"" << atoms[i]->get_string_hpath() << "\"" << std::endl;
        out << "\t\t}";
    }
    out << std::endl;
    out << "\t]," << std::endl;
    out << "\t\"clusters\" : [" << std::endl;
    // at() throws for a cluster without a number, so the dump relies on parents and children being
    // in the type lists as well.
    const auto number_of = [&numbers](const CUT_HSSI_CLUSTER* cluster) { return numbers.at(cluster); };
    const auto id_of = [](const CDB_ATOM_NODE* atom) { return atom->get_id(); };
    for (size_t i = 0; i < clusters.size(); ++i) {
        const CUT_HSSI_CLUSTER* cluster = clusters[i];
        if (i != 0) out << "," << std::endl;
        out << "\t\t{" << std::endl;
        // The position doubles as the id, since `numbers` was filled from the same order; the
        // parent and child lists refer to it.
        out << "\t\t\t\"id\" : " << i << "," << std::endl;
        out << "\t\t\t\"type\" : \"" << hinf_get_debug_string(cluster->get_type()) << "\"," << std::endl;
        out << "\t\t\t\"parents\" : " << number_list(cluster->get_parents(), number_of) << "," << std::endl;
        out << "\t\t\t\"children\" : " << number_list(cluster->get_children(), number_of) << "," << std::endl;
        out << "\t\t\t\"atoms\" : " << number_list(cluster->get_atoms(), id_of) << std::endl;
        out << "\t\t}";
    }
    out << std::endl;
    out << "\t]" << std::endl;
    out << "}" << std::endl;
}
