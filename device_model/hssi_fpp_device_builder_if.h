// The sink of HSSI_DEVICE_BUILDER that builds the transceiver part of the periphery placer's device:
// a location per transceiver block, cluster locations that group blocks, routing nodes for routing
// elements, crossbars in front of rotatable ports, the one core-interface (PLD) location with its
// boundary nodes, and bonded-pad resources. Everything it creates belongs to the placer's device.
#pragma once

#include "device_model/hssi_device_builder.h"
#include "platform/fpp/fpp_symbol.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hinf/hinf_port_info.h"

#include <cstdint>
#include <map>
#include <vector>

class FPP_DEVICE;
class FPP_LOCATION;
class FPP_RR_NODE;
class HSSI_FPP_COMMON_SYMBOLS;
class HSSI_MODULE_SYMBOL_TABLE;
class PCC_MODULE;

class HSSI_FPP_DEVICE_BUILDER_IF : public HSSI_DEVICE_BUILDER_IF {
public:
    // Everything is borrowed; the module is always present. The three options: input crossbars
    // from the device data's crossbar records, no cluster completion, bonded-pad resources.
    HSSI_FPP_DEVICE_BUILDER_IF(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info, PCC_MODULE* module,
                               const HSSI_FPP_COMMON_SYMBOLS* common_symbols, FPP_DEVICE* device,
                               bool crossbars_from_device_data, bool no_cluster_completion, bool bonded_pad_resources);
    ~HSSI_FPP_DEVICE_BUILDER_IF() override;
    HSSI_FPP_DEVICE_BUILDER_IF(const HSSI_FPP_DEVICE_BUILDER_IF&) = delete;
    HSSI_FPP_DEVICE_BUILDER_IF& operator=(const HSSI_FPP_DEVICE_BUILDER_IF&) = delete;

    void create_location(uint32_t block_gid) override;
    void create_rr_node(uint32_t re_gid) override;
    void create_input_crossbars(uint32_t block_gid, uint32_t re_gid, DB_INPUT_PORT_TYPE port_type, uint16_t port_index,
                                bool is_bus_port) override;
    void create_oport_rotation_fanouts(uint32_t block_gid, uint32_t re_gid, DB_OUTPUT_PORT_TYPE port_type,
                                       uint16_t port_index, bool is_bus_port) override;
    void add_fanout(uint32_t from_re_gid, uint32_t to_re_gid) override;
    void create_pld_location() override;
    void create_pld_to_hssi_crossbar(uint32_t pld_re_gid, const HINF_ELEMENT_IPORT_INFO& iport) override;
    void create_pld_oport_rr_node(uint32_t re_gid, const HINF_ELEMENT_OPORT_INFO& oport) override;
    void add_fanout_to_pld(uint32_t re_gid) override;
    void add_fanout_to_core_routing(uint32_t re_gid) override;
    void connect_locations(uint32_t from_block_gid, uint32_t to_block_gid) override;
    void create_output_crossbars() override;
    void create_cluster_location(const HINF_CLUSTER_RECORD& cluster_record) override;
    void create_channel_cluster_locations(const HINF_CONST_ARRAY<HINF_CLUSTER_INFO>& connections) override;
    void create_io_cluster_locations() override;

private:
    DEV_ELEMENT_ENUM element_of_gid(uint32_t gid) const;
    // The port symbol pairs {location type, rr-node type} the module gives an element's ports.
    PCC_PORT_SYMBOL_PAIR iport_symbols(DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE port_type,
                                       uint16_t port_index) const;
    PCC_PORT_SYMBOL_PAIR oport_symbols(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type,
                                       uint16_t port_index) const;
    // The location's rr-node of the type, created when missing.
    static FPP_RR_NODE* port_rr_node(FPP_LOCATION* location, FPP_SYMBOL type);
    // The crossbars that the rotation group's first RE builds at `location`: one per crossbar record,
    // or one for the group without records.
    std::vector<FPP_RR_NODE*> build_input_crossbars(FPP_LOCATION* location, DEV_ELEMENT_ENUM element,
                                                    const HINF_IPORT_ROTATION_INFO& rotation,
                                                    const HINF_CONST_ARRAY<HINF_CROSSBAR_INFO>& records);
    // The rr-node type of the rotation's first member port; an empty member list is an internal error.
    FPP_SYMBOL first_member_port_type(DEV_ELEMENT_ENUM element, const HINF_IPORT_ROTATION_INFO& rotation) const;
    // The number of IO_PAD descendants of the location whose pad is bonded.
    int count_bonded_pads(const FPP_LOCATION* location) const;

    const HINF_DEVICE_DATA* m_device_data;
    HSSI_DEVICE_INFO* m_device_info;
    PCC_MODULE* m_module;
    const HSSI_FPP_COMMON_SYMBOLS* m_common_symbols;
    FPP_DEVICE* m_device;
    HSSI_MODULE_SYMBOL_TABLE* m_symbol_table;
    FPP_LOCATION* m_pld_location = nullptr;
    FPP_RR_NODE* m_pld_rr_node = nullptr;
    std::map<HINF_ELEMENT_IPORT_INFO, FPP_RR_NODE*> m_pld_to_hssi_crossbars;
    std::map<HINF_ELEMENT_OPORT_INFO, FPP_RR_NODE*> m_pld_oport_rr_nodes;
    uint32_t m_input_crossbar_count = 0;
    bool m_crossbars_from_device_data;
    bool m_no_cluster_completion;
    bool m_bonded_pad_resources;
    bool m_enable_core_routing_node;
};
