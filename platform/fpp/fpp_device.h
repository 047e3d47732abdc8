// The placer's device: owns every location and rr-node. The placer asks by payload and type on its hot
// path, so each of those look-ups is a hash probe; lists by type keep creation order. A die-sized device
// has hundreds of thousands of rr-nodes, so they live in blocks rather than one allocation each, and
// the name indexes, which only diagnostics ask, are built on their first query.
#pragma once

#include "platform/fpp/fpp_payload_index.h"
#include "platform/fpp/fpp_symbol.h"
#include "platform/fpp/fpp_types.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class FPP_DEVICE {
public:
    FPP_DEVICE();
    ~FPP_DEVICE();
    FPP_DEVICE(const FPP_DEVICE&) = delete;
    FPP_DEVICE& operator=(const FPP_DEVICE&) = delete;

    // A new location of the type (the null symbol gives a location without a type).
    FPP_LOCATION* create_location(FPP_SYMBOL type, const std::string& name);

    // --- locations
    const std::vector<FPP_LOCATION*>& get_locations() const { return m_location_list; }
    // The locations that have the type, in creation order.
    const std::vector<FPP_LOCATION*>& get_locations(FPP_SYMBOL type) const;
    // The first location created with that name, or null. The first name query of a device builds its
    // index.
    FPP_LOCATION* get_location(const std::string& name) const;
    FPP_LOCATION* get_location_by_payload(FPP_PAYLOAD payload) const;

    // --- rr-nodes
    const std::vector<FPP_RR_NODE*>& get_rr_nodes() const { return m_rr_node_list; }
    // The first node given that name that still has it, or null.
    FPP_RR_NODE* get_rr_node(const std::string& name) const;
    // The node of the id (its creation index), or null.
    FPP_RR_NODE* get_rr_node(int id) const;
    FPP_RR_NODE* get_rr_node_by_payload(FPP_PAYLOAD payload) const;

    // The node that stands for the core fabric's routing, when the framework made one
    // (fpp_device_testing.h).
    FPP_RR_NODE* core_routing_node() const { return m_core_routing_node; }

    // A plain text dump of locations (type, name, payload, coordinates, parents, resources) and, unless
    // left out, rr-nodes (name, type, location, capacity, fan-outs); false when the file cannot be written.
    bool write(const std::string& path, bool with_rr_nodes = true) const;

private:
    friend class FPP_LOCATION;
    friend class FPP_RR_NODE;
    friend struct FPP_DEVICE_TESTING;
    FPP_RR_NODE* add_rr_node(FPP_LOCATION* location, FPP_SYMBOL type, bool option1, bool option2);
    void rename_rr_node(FPP_RR_NODE* node, const std::string& name);
    void repayload_rr_node(FPP_RR_NODE* node, FPP_PAYLOAD payload);
    void repayload_location(FPP_LOCATION* location, FPP_PAYLOAD payload);
    void index_location_type(FPP_LOCATION* location, FPP_SYMBOL type);
    void index_rr_node_names() const;
    void index_location_names() const;

    std::vector<std::unique_ptr<FPP_LOCATION>> m_locations;
    std::vector<FPP_LOCATION*> m_location_list;
    FPP_PAYLOAD_INDEX<FPP_LOCATION> m_location_by_payload;
    std::unordered_map<FPP_SYMBOL, std::vector<FPP_LOCATION*>> m_locations_by_type;

    // rr-nodes are constructed in place in blocks that never move; the list keeps creation order.
    struct RR_NODE_BLOCK_DELETER {
        void operator()(FPP_RR_NODE* block) const;
    };
    std::vector<std::unique_ptr<FPP_RR_NODE, RR_NODE_BLOCK_DELETER>> m_rr_node_blocks;
    size_t m_rr_nodes_in_last_block = 0;
    std::vector<FPP_RR_NODE*> m_rr_node_list;
    FPP_PAYLOAD_INDEX<FPP_RR_NODE> m_rr_node_by_payload;
    FPP_RR_NODE* m_core_routing_node = nullptr;

    // Name indexes, filled on the first name query (or the first renaming of a named node, after which
    // renamings keep the rr-node index up to date). Until then the nodes named so far are listed in the
    // order they were named, because the first node given a name keeps it.
    mutable std::mutex m_name_index_mutex;
    mutable bool m_location_names_indexed = false;
    mutable std::unordered_map<std::string, FPP_LOCATION*> m_location_by_name;
    mutable bool m_rr_node_names_indexed = false;
    mutable std::unordered_map<std::string, FPP_RR_NODE*> m_rr_node_by_name;
    std::vector<FPP_RR_NODE*> m_rr_nodes_in_naming_order;
};
