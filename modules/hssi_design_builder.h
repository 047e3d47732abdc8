// Turns the user's atom netlist into the transceiver part of the periphery placer's design: which
// atoms become cells, which cluster descriptions become cluster cells, which transceiver ports are
// linked, and which ports cross to the core fabric. The builder decides; every decision goes to an
// HSSI_DESIGN_BUILDER_IF, which makes the placer's objects.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/hinf/hinf_port_info.h"

#include <set>
#include <vector>

class CDB_ATOM_ITERM;
class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;
class CDB_ATOM_OTERM;
class HSSI_DEVICE_INFO;
class PCC_MODULE;

// The sink of the design builder's decisions. Every operation does nothing by default; the two with a
// result answer "no link recorded" and "cluster made". The order of the operations is the order of
// the builder's steps.
class HSSI_DESIGN_BUILDER_IF {
public:
    using IPORT_SET = std::set<HINF_ELEMENT_IPORT_INFO>;
    using ELEMENT_SET = std::set<DEV_ELEMENT_ENUM>;

    HSSI_DESIGN_BUILDER_IF() = default;
    virtual ~HSSI_DESIGN_BUILDER_IF();
    HSSI_DESIGN_BUILDER_IF(const HSSI_DESIGN_BUILDER_IF&) = delete;
    HSSI_DESIGN_BUILDER_IF& operator=(const HSSI_DESIGN_BUILDER_IF&) = delete;

    virtual void create_cell(CDB_ATOM_NODE* atom);
    // `src` is null for an input tied to a constant; `representative` is the shared input port that
    // stands for the term's port.
    virtual void link_pld_to_hssi_iport(CDB_ATOM_OTERM* src, CDB_ATOM_ITERM* iterm,
                                        const HINF_ELEMENT_IPORT_INFO& representative);
    virtual void link_oterm_to_pld_input(CDB_ATOM_OTERM* oterm, const HINF_ELEMENT_OPORT_INFO& oport);
    virtual void link_oterm_to_common_pld_input(CDB_ATOM_OTERM* oterm);
    // True when a link already drives the term; `oport` then names the port it comes from.
    virtual bool iterm_has_link(CDB_ATOM_ITERM* iterm, HINF_ELEMENT_OPORT_INFO& oport);
    virtual void register_p2x_oterm(CDB_ATOM_OTERM* oterm, const ELEMENT_SET& elements);
    virtual void register_p2x_iterm(CDB_ATOM_ITERM* iterm, const ELEMENT_SET& elements);
    virtual bool create_cluster(const HINF_CLUSTER_RECORD& record);
    virtual void create_channel_cluster(const HINF_CONST_ARRAY<HINF_CLUSTER_INFO>& connections);
    virtual void link_oterm_to_iterm(CDB_ATOM_OTERM* oterm, const std::vector<CDB_ATOM_ITERM*>& iterms);
    virtual void create_clustering_connection(const HINF_ELEMENT_OPORT_INFO& oport, const IPORT_SET& iports);
    virtual void finish_io_clusters();
};

class HSSI_DESIGN_BUILDER {
public:
    HSSI_DESIGN_BUILDER(CDB_ATOM_NETLIST* netlist, const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info,
                        HSSI_DESIGN_BUILDER_IF* builder_if, PCC_MODULE* module, bool use_common_hssi_to_pld_in);
    virtual ~HSSI_DESIGN_BUILDER();
    HSSI_DESIGN_BUILDER(const HSSI_DESIGN_BUILDER&) = delete;
    HSSI_DESIGN_BUILDER& operator=(const HSSI_DESIGN_BUILDER&) = delete;

    // Cells, clusters, then (inside the module's restriction bracket, which is always closed) the
    // transceiver links, the I/O clusters, the test-element links and the core-fabric links. False
    // when a step failed; the steps behind it are skipped.
    bool build();

    bool create_cells();
    bool create_clusters();
    bool create_links();
    bool create_te_test_atom_links();
    bool create_pld_links();
    bool create_pld_to_hssi_links(CDB_ATOM_NODE* atom);
    bool create_hssi_to_pld_links(CDB_ATOM_NODE* atom);

private:
    using IPORT_SET = HSSI_DESIGN_BUILDER_IF::IPORT_SET;

    bool is_section2_block(DEV_ELEMENT_ENUM element) const;

    PCC_MODULE* m_module;
    CDB_ATOM_NETLIST* m_netlist;
    const HINF_DEVICE_DATA* m_device_data;
    HSSI_DEVICE_INFO* m_device_info;
    HSSI_DESIGN_BUILDER_IF* m_builder_if;
    bool m_use_common_hssi_to_pld_in;
};
