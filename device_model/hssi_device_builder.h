// The decider of the placer's transceiver device: walks the device information, its routing graph
// and the transceiver device data, and announces in a fixed order which blocks become locations,
// which routing elements (REs) become routing nodes, and which fan-outs, crossbars, core-boundary
// nodes and clusters exist. What each announcement creates is the sink's business
// (HSSI_DEVICE_BUILDER_IF); the builder itself changes nothing.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/hinf/hinf_port_info.h"

#include <cstdint>

class HSSI_DEVICE_INFO;

// The callback sink of HSSI_DEVICE_BUILDER. Every operation does nothing by default. The builder
// calls them in this order: all create_location, all create_cluster_location, all create_rr_node,
// the input-port and output-port RE callbacks, all add_fanout, the core-interface location, its
// crossbars and outputs, the bundle connections, the output crossbars, the channel clusters and
// the IO clusters; a sink may rely on what earlier callbacks created.
class HSSI_DEVICE_BUILDER_IF {
public:
    virtual ~HSSI_DEVICE_BUILDER_IF();

    virtual void create_location(uint32_t /*block_gid*/) {}
    virtual void create_rr_node(uint32_t /*re_gid*/) {}
    // `is_bus_port`: the RE's graph node carries BUS_PORT_RE.
    virtual void create_input_crossbars(uint32_t /*block_gid*/, uint32_t /*re_gid*/, DB_INPUT_PORT_TYPE /*port_type*/,
                                        uint16_t /*port_index*/, bool /*is_bus_port*/) {}
    virtual void create_oport_rotation_fanouts(uint32_t /*block_gid*/, uint32_t /*re_gid*/,
                                               DB_OUTPUT_PORT_TYPE /*port_type*/, uint16_t /*port_index*/,
                                               bool /*is_bus_port*/) {}
    virtual void add_fanout(uint32_t /*from_re_gid*/, uint32_t /*to_re_gid*/) {}
    virtual void create_pld_location() {}
    virtual void create_pld_to_hssi_crossbar(uint32_t /*pld_re_gid*/, const HINF_ELEMENT_IPORT_INFO& /*iport*/) {}
    virtual void create_pld_oport_rr_node(uint32_t /*re_gid*/, const HINF_ELEMENT_OPORT_INFO& /*oport*/) {}
    virtual void add_fanout_to_pld(uint32_t /*re_gid*/) {}
    virtual void add_fanout_to_core_routing(uint32_t /*re_gid*/) {}
    virtual void connect_locations(uint32_t /*from_block_gid*/, uint32_t /*to_block_gid*/) {}
    virtual void create_output_crossbars() {}
    virtual void create_cluster_location(const HINF_CLUSTER_RECORD& /*cluster_record*/) {}
    virtual void create_channel_cluster_locations(const HINF_CONST_ARRAY<HINF_CLUSTER_INFO>& /*connections*/) {}
    virtual void create_io_cluster_locations() {}
};

class HSSI_DEVICE_BUILDER {
public:
    // All three are borrowed. `use_common_hssi_to_pld_in` makes every transceiver output that reaches
    // the core fabric share the core interface's one input node.
    HSSI_DEVICE_BUILDER(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info,
                        HSSI_DEVICE_BUILDER_IF* builder_if, bool use_common_hssi_to_pld_in);
    virtual ~HSSI_DEVICE_BUILDER();
    HSSI_DEVICE_BUILDER(const HSSI_DEVICE_BUILDER&) = delete;
    HSSI_DEVICE_BUILDER& operator=(const HSSI_DEVICE_BUILDER&) = delete;

    // Runs the whole build once; always true.
    bool build();

private:
    void create_locations();
    void create_routing();
    void create_pld_to_hssi_crossbars();
    void create_hssi_to_pld_outputs();
    void connect_logical_port_bundles();

    const HINF_DEVICE_DATA* m_device_data;
    HSSI_DEVICE_INFO* m_device_info;
    HSSI_DEVICE_BUILDER_IF* m_builder_if;
    bool m_use_common_hssi_to_pld_in;
};
