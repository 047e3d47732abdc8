// What a caller asks the framework to cluster: one connection between a source cell type's output port
// and a destination cell type's input port, and a cluster request (a cluster type and its connections).
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/fpp/fpp_symbol.h"

#include <cstdint>
#include <vector>

inline constexpr uint16_t PCC_ANY_PORT_INDEX = 0xFFFF;

struct PCC_CLUSTERING_CONNECTION {
    FPP_SYMBOL m_src_type;
    DB_OUTPUT_PORT_TYPE m_src_port_type{};
    uint16_t m_src_index = PCC_ANY_PORT_INDEX;
    FPP_SYMBOL m_dst_type;
    DB_INPUT_PORT_TYPE m_dst_port_type{};
    uint16_t m_dst_index = PCC_ANY_PORT_INDEX;
    uint16_t m_flag = 0;
};

// The null type asks for clustering connections without a cluster cell of a named type.
struct PCC_CLUSTER_INFO {
    PCC_CLUSTER_INFO() = default;
    explicit PCC_CLUSTER_INFO(FPP_SYMBOL type) : m_type(type) {}
    void add_connection(const PCC_CLUSTERING_CONNECTION& connection) { m_connections.push_back(connection); }

    FPP_SYMBOL m_type;
    std::vector<PCC_CLUSTERING_CONNECTION> m_connections;
};
