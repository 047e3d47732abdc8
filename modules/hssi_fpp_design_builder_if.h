// The design builder's sink for the periphery placer: turns each decision into placer cells, cluster
// cells, links, requirements and core-interface registrations of the placer's design. Every link to or
// from the core fabric ends on one shared "HSSI_PLD_INTERFACE" cell per build.
#pragma once

#include "modules/hssi_design_builder.h"
#include "platform/fpp/fpp_symbol.h"
#include "platform/fpp/fpp_types.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

class FPP_DESIGN;
class HSSI_FPP_COMMON_SYMBOLS;
class HSSI_MODULE_BASE_ZA_ZB;
class HSSI_MODULE_SYMBOL_TABLE;
class PCC_MERGE_ATOM_GROUPS;

class HSSI_FPP_DESIGN_BUILDER_IF : public HSSI_DESIGN_BUILDER_IF {
public:
    // `merge_groups` may be null (only modules that merge atoms have them).
    HSSI_FPP_DESIGN_BUILDER_IF(HSSI_MODULE_BASE_ZA_ZB* module, HSSI_DEVICE_INFO* device_info,
                               const HSSI_FPP_COMMON_SYMBOLS* common_symbols, FPP_DESIGN* fpp_design,
                               PCC_MERGE_ATOM_GROUPS* merge_groups);
    ~HSSI_FPP_DESIGN_BUILDER_IF() override;

    void create_cell(CDB_ATOM_NODE* atom) override;
    void link_pld_to_hssi_iport(CDB_ATOM_OTERM* src, CDB_ATOM_ITERM* iterm,
                                const HINF_ELEMENT_IPORT_INFO& representative) override;
    void link_oterm_to_pld_input(CDB_ATOM_OTERM* oterm, const HINF_ELEMENT_OPORT_INFO& oport) override;
    void link_oterm_to_common_pld_input(CDB_ATOM_OTERM* oterm) override;
    bool iterm_has_link(CDB_ATOM_ITERM* iterm, HINF_ELEMENT_OPORT_INFO& oport) override;
    void register_p2x_oterm(CDB_ATOM_OTERM* oterm, const ELEMENT_SET& elements) override;
    void register_p2x_iterm(CDB_ATOM_ITERM* iterm, const ELEMENT_SET& elements) override;
    bool create_cluster(const HINF_CLUSTER_RECORD& record) override;
    void create_channel_cluster(const HINF_CONST_ARRAY<HINF_CLUSTER_INFO>& connections) override;
    void link_oterm_to_iterm(CDB_ATOM_OTERM* oterm, const std::vector<CDB_ATOM_ITERM*>& iterms) override;
    void create_clustering_connection(const HINF_ELEMENT_OPORT_INFO& oport, const IPORT_SET& iports) override;
    void finish_io_clusters() override;

    // The shared core-interface cell; null until the first core link.
    FPP_CELL* pld_interface_cell() const { return m_pld_interface_cell; }

private:
    // Per representative input port: the core-side sources (output term, polarity) that drive it, each
    // with its number in the order first linked. Null sources (constants) are keyed like any other.
    using SOURCE_KEY = std::pair<CDB_ATOM_OTERM*, bool>;
    using SOURCE_NUMBERS = std::map<SOURCE_KEY, uint32_t>;

    // Per cluster type, the cells whose bonded-pad requirement is up to date, with the number of
    // children they had then: only new cluster cells and cells that gained children are walked again.
    using CLUSTER_CHILD_COUNTS = std::unordered_map<FPP_CELL*, size_t>;

    FPP_CELL* cell_of(const CDB_ATOM_NODE* atom) const;
    FPP_CELL* pld_interface();
    // To the shared cell's port of `oport`, or to its common input when `oport` is null.
    void link_oterm_to_pld(CDB_ATOM_OTERM* oterm, const HINF_ELEMENT_OPORT_INFO* oport);
    void add_bonded_io_pads_requirement(FPP_CELL* cell);

    HSSI_MODULE_BASE_ZA_ZB* m_module;
    HSSI_DEVICE_INFO* m_device_info;
    const HSSI_FPP_COMMON_SYMBOLS* m_common_symbols;
    FPP_DESIGN* m_fpp_design;
    PCC_MERGE_ATOM_GROUPS* m_merge_groups;
    HSSI_MODULE_SYMBOL_TABLE* m_symbol_table;
    FPP_CELL* m_pld_interface_cell;
    std::map<HINF_ELEMENT_IPORT_INFO, SOURCE_NUMBERS>* m_pld_to_hssi_oterm_map;
    std::unordered_map<FPP_SYMBOL, CLUSTER_CHILD_COUNTS> m_bonded_pads_done;
};
