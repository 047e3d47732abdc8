// The placement framework's module: the object a plug-in derives its placement modules from. This
// stand-in holds the framework state the modules read (the placer device and design, the chip-database
// entry, the current device and the owner that names dump files), the creation operations the plug-in's
// model builders call, and, through its bases, the phase operations the framework drives. The
// framework's side (setting that state, reading back what the module asked) is pcc_module_testing.h.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/fpp/fpp_symbol.h"
#include "platform/fpp/fpp_types.h"
#include "platform/fpp/pcc_cluster_info.h"
#include "platform/fpp/pcc_periph_module.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CDB_ATOM_NODE;
class CDB_CHIP_DB_ENTRY;
class DEV_DEVICE;
class PCC_MERGE_LOG;
class PCC_ATOM_INFO;
class PCC_GID_INFO;

// One cluster_pair call as the module was asked it.
struct PCC_CLUSTER_PAIR_REQUEST {
    FPP_CELL* m_src;
    DB_OUTPUT_PORT_TYPE m_oport;
    uint16_t m_oindex;
    FPP_CELL* m_dst;
    DB_INPUT_PORT_TYPE m_iport;
    uint16_t m_iindex;
    FPP_SYMBOL m_cluster_type;
    PCC_CLUSTERING_CONNECTION m_connection;
};

// The framework object that runs the placement; it names the files the modules dump.
class PCC_MODULE_OWNER {
public:
    explicit PCC_MODULE_OWNER(std::string file_prefix = "") : m_file_prefix(std::move(file_prefix)) {}
    virtual ~PCC_MODULE_OWNER() = default;
    // Put in front of the base name of every dump file of this run.
    virtual const std::string& get_file_prefix() const { return m_file_prefix; }

private:
    std::string m_file_prefix;
};

// The framework's question whether two atoms may merge into one cell; a module may supply its own.
class PCC_MERGE_LEGALITY {
public:
    virtual ~PCC_MERGE_LEGALITY() = default;
    virtual bool can_merge(const CDB_ATOM_NODE* first, const CDB_ATOM_NODE* second) const = 0;
};

// One merge_atoms_with_custom_checker call as the module was asked it.
struct PCC_MERGE_REQUEST {
    FPP_SYMBOL m_location_type;
    PCC_MERGE_LEGALITY* m_legality;
    PCC_MERGE_LOG* m_log;
    std::vector<FPP_LOCATION*>* m_locations;
    bool m_flag;
};

class PCC_MODULE : public PCC_PERIPH_MODULE {
public:
    PCC_MODULE();
    ~PCC_MODULE() override;

    // --- framework state, set by the framework before the phases run
    FPP_DEVICE* get_fpp_device() const { return m_fpp_device; }
    FPP_DESIGN* get_fpp_design() const { return m_fpp_design; }
    // The chip-database entry of the design being placed.
    CDB_CHIP_DB_ENTRY* get_chip_db_entry() const { return m_chip_db_entry; }
    // The device database's device of the run.
    DEV_DEVICE* get_dev_device() const { return m_dev_device; }
    // Never null: a module without an owner of its own names files without a prefix.
    const PCC_MODULE_OWNER* get_owner() const;

    // --- port symbols: the {type, port} pair naming a port of the element whose placer type is given;
    // by default the translator's pair
    virtual std::pair<FPP_SYMBOL, FPP_SYMBOL> iport_enum_to_symbol(FPP_SYMBOL element_symbol,
                                                                   DB_INPUT_PORT_TYPE port_type, uint16_t index);
    virtual std::pair<FPP_SYMBOL, FPP_SYMBOL> oport_enum_to_symbol(FPP_SYMBOL element_symbol,
                                                                   DB_OUTPUT_PORT_TYPE port_type, uint16_t index);

    // --- merging atoms into shared locations of the type, asking `legality` for each pair; the log is
    // told of every decision. Records the request; the stand-in merges nothing.
    bool merge_atoms_with_custom_checker(FPP_SYMBOL location_type, PCC_MERGE_LEGALITY* legality, PCC_MERGE_LOG* log,
                                         std::vector<FPP_LOCATION*>* locations, bool flag);

    // --- providers (borrowed): the die's names and coordinates of gids, and the atom netlist. Without
    // one set by the framework, the module answers from its framework state: the die of its device and
    // the atom netlist of its chip-database entry (null when that state is missing).
    const PCC_GID_INFO* gid_info() const;
    const PCC_ATOM_INFO* atom_info() const;

    // --- device creation
    FPP_LOCATION* create_location(FPP_SYMBOL type, const std::string& name);
    // A location of the type for the block gid: named by the die, payload the gid, at the block's
    // exact coordinates.
    FPP_LOCATION* create_location_with_gid(FPP_SYMBOL type, DEV_GLOBAL_ID gid);
    // The rr-node whose payload is the gid when there is one; otherwise a new node on the location with
    // the type (on the device, without a type, when there is no location), payload the gid, named by
    // the die, at the routing element's 2-D coordinates.
    FPP_RR_NODE* create_or_get_node(DEV_GLOBAL_ID gid, FPP_LOCATION* location, FPP_SYMBOL type);
    // Puts both locations under one location of the cluster type (see the definition for the rules);
    // `created` (may be null) tells whether a new cluster location was made; a new one stands at the
    // lower corner (least x, y and z) of the two. Returns the cluster location the two share.
    FPP_LOCATION* create_clustered_location(FPP_SYMBOL cluster_type, FPP_LOCATION* first, FPP_LOCATION* second,
                                            int index, FPP_SYMBOL first_parent_type, FPP_SYMBOL second_parent_type,
                                            bool* created);
    // The gid a location or rr-node stands for; DEV_ILLEGAL_GLOBAL_ID (-1) when none.
    static DEV_GLOBAL_ID get_gid_from_fpp_location(const FPP_LOCATION* location);
    static DEV_GLOBAL_ID get_gid_from_fpp_rr_node(const FPP_RR_NODE* node);

    // --- design creation
    // A cell of the type for the atom: named by the atom, payload the atom's id.
    FPP_CELL* create_cell(FPP_SYMBOL type, const CDB_ATOM_NODE* atom);
    // A cell of the type with that name and no atom.
    FPP_CELL* create_cell(FPP_SYMBOL type, const std::string& name);
    // Clusters the design's cells along the request's connections (see the definition); false when the
    // request cannot be met, in which case nothing is changed. A cell already held by a cluster joins
    // through its outermost holder (the cluster of the type, else its top cell). A request of the null
    // type clusters nothing: the cells of every netlist connection that one of its flagged connections
    // names are linked, once per pair of ports. Every request is recorded.
    bool cluster_cells(const PCC_CLUSTER_INFO& info);
    // Clusters one source cell with one destination cell; with the null cluster type only records the
    // request. `clusters` receives the cluster cell, `cluster_of` maps both cells to it (both may be null).
    bool cluster_pair(FPP_CELL* src, DB_OUTPUT_PORT_TYPE oport, uint16_t oindex, FPP_CELL* dst,
                      DB_INPUT_PORT_TYPE iport, uint16_t iindex, FPP_SYMBOL cluster_type,
                      const PCC_CLUSTERING_CONNECTION& connection, std::vector<FPP_CELL*>* clusters,
                      std::map<FPP_CELL*, FPP_CELL*>* cluster_of);
    // The restricted state of the design build is a bracket: every init_restrict must be closed by one
    // remove_restrict; closing an unopened bracket is an internal error.
    void init_restrict();
    void remove_restrict();
    // Where the cell is placed, else the one location its region constraint names; null otherwise. The
    // atom's form asks for the cell of the module's design that stands for the atom and, when that cell
    // answers nothing (or there is none yet), for the placer location of the block to which the flow's
    // location constraints constrain the atom.
    FPP_LOCATION* placed_or_constrained_location(const FPP_CELL* cell) const;
    FPP_LOCATION* placed_or_constrained_location(const CDB_ATOM_NODE* atom) const;
    // The atom a cell stands for; null without an atom provider or when the cell has no atom.
    CDB_ATOM_NODE* get_atom_from_fpp_cell(const FPP_CELL* cell) const;

private:
    friend struct PCC_MODULE_TESTING;  // the framework's side (pcc_module_testing.h)
    // Puts the cells of each group under one cluster cell of the type; all-or-nothing.
    bool cluster_groups(FPP_SYMBOL type, const std::vector<std::vector<FPP_CELL*>>& groups,
                        std::vector<FPP_CELL*>* clusters_out);
    // The links a null-type clustering request asks for.
    void link_connected_cells(const PCC_CLUSTER_INFO& info);

    FPP_DEVICE* m_fpp_device = nullptr;
    FPP_DESIGN* m_fpp_design = nullptr;
    CDB_CHIP_DB_ENTRY* m_chip_db_entry = nullptr;
    DEV_DEVICE* m_dev_device = nullptr;
    const PCC_MODULE_OWNER* m_owner = nullptr;
    std::vector<PCC_MERGE_REQUEST> m_merge_requests;
    const PCC_GID_INFO* m_gid_info = nullptr;
    const PCC_ATOM_INFO* m_atom_info = nullptr;
    // The providers over the framework state, and the die and netlist they were made for.
    mutable std::shared_ptr<const PCC_GID_INFO> m_default_gid_info;
    mutable const void* m_default_gid_info_die = nullptr;
    mutable std::shared_ptr<const PCC_ATOM_INFO> m_default_atom_info;
    mutable const void* m_default_atom_info_netlist = nullptr;
    int m_restrict_depth = 0;
    int m_cluster_cell_count = 0;
    std::vector<PCC_CLUSTER_INFO> m_cluster_requests;
    std::vector<PCC_CLUSTER_PAIR_REQUEST> m_cluster_pair_requests;
};
