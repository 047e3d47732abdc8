// A placement location of the placer's device: a block, a cluster of blocks or the core interface.
// Locations form a hierarchy in which a location may have several parents (a block can belong to two
// clusters). Queries "of a type" take the null symbol as "any type". Ancestor queries look from the
// location itself upwards (a block carries its own ports); descendant queries start below it.
#pragma once

#include "platform/fpp/fpp_symbol.h"
#include "platform/fpp/fpp_types.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class FPP_LOCATION {
public:
    FPP_LOCATION(const FPP_LOCATION&) = delete;
    FPP_LOCATION& operator=(const FPP_LOCATION&) = delete;
    ~FPP_LOCATION();

    int id() const { return m_id; }  // creation index in the device
    FPP_DEVICE* device() const { return m_device; }

    // --- types: a location may have none, one or several; type() is the first (null when none).
    FPP_SYMBOL type() const { return m_types.empty() ? FPP_SYMBOL::NULL_VALUE : m_types.front(); }
    const std::vector<FPP_SYMBOL>& types() const { return m_types; }
    bool has_type(FPP_SYMBOL type) const;
    void add_type(FPP_SYMBOL type);  // once

    const std::string& name() const { return m_name; }
    const char* cname() const { return m_name.c_str(); }

    // --- hierarchy
    const std::vector<FPP_LOCATION*>& parents() const { return m_parents; }
    FPP_LOCATION* parent() const { return m_parents.empty() ? nullptr : m_parents.front(); }
    // The nearest proper ancestor of the type (breadth first over the parents).
    FPP_LOCATION* parent(FPP_SYMBOL type) const;
    bool has_parent(FPP_SYMBOL type) const { return parent(type) != nullptr; }
    const std::vector<FPP_LOCATION*>& get_children() const { return m_children; }
    std::vector<FPP_LOCATION*> get_children(FPP_SYMBOL type) const;
    FPP_LOCATION* child(FPP_SYMBOL type) const;  // the first child of the type
    // Makes `child` a child of this location (once); a location cannot contain itself.
    void add_child(FPP_LOCATION* child);
    // The location and its ancestors of the type, nearest first, each once.
    std::vector<FPP_LOCATION*> get_ancestors_with_type(FPP_SYMBOL type) const;
    FPP_LOCATION* ancestor(FPP_SYMBOL type) const;
    bool has_ancestor(FPP_SYMBOL type) const { return ancestor(type) != nullptr; }
    // The descendants of the type, depth first in child order, each once.
    std::vector<FPP_LOCATION*> get_descendants(FPP_SYMBOL type) const;
    std::vector<FPP_LOCATION*> descendants() const { return get_descendants(FPP_SYMBOL::NULL_VALUE); }

    // --- payload (the block's global id) and exact coordinates
    FPP_PAYLOAD payload() const { return m_payload; }
    void set_payload(FPP_PAYLOAD payload);
    int x() const { return m_x; }
    int y() const { return m_y; }
    int z() const { return m_z; }  // the sub-location index
    void set_exact_coordinate(int x, int y, int z) {
        m_x = x;
        m_y = y;
        m_z = z;
    }

    // --- resources. The locations a resource is added to share it; the last one deletes it. The
    // flag is the placer's; recorded only.
    void add_resource(FPP_RESOURCE* resource, bool flag);
    bool has_resource(FPP_SYMBOL name) const { return resource(name) != nullptr; }
    FPP_RESOURCE* resource(FPP_SYMBOL name) const;  // the first of that name
    std::vector<FPP_RESOURCE*> resources() const;
    bool resource_flag(const FPP_RESOURCE* resource) const;

    // --- rr-nodes of the location, in creation order; rr_node(type) is the first of that port type.
    const std::vector<FPP_RR_NODE*>& rr_nodes() const { return m_rr_nodes; }
    FPP_RR_NODE* rr_node(FPP_SYMBOL type) const;

    // --- the next location of a chain (bonded channels follow each other from one chain location to
    // its next); null when none. Setting it again replaces it.
    void set_next_chain(FPP_LOCATION* next) { m_next_chain = next; }
    FPP_LOCATION* next_chain() const { return m_next_chain; }

    // --- cells placed here (FPP_CELL::place keeps this list)
    const std::vector<FPP_CELL*>& get_cells() const { return m_cells; }

private:
    friend class FPP_DEVICE;
    friend class FPP_CELL;
    FPP_LOCATION(FPP_DEVICE* device, int id, FPP_SYMBOL type, const std::string& name);

    FPP_DEVICE* m_device;
    int m_id;
    std::vector<FPP_SYMBOL> m_types;
    std::string m_name;
    std::vector<FPP_LOCATION*> m_parents;
    std::vector<FPP_LOCATION*> m_children;
    FPP_PAYLOAD m_payload = FPP_NO_PAYLOAD;
    int m_x = 0;
    int m_y = 0;
    int m_z = 0;
    struct RESOURCE_ENTRY {
        FPP_RESOURCE* resource;
        bool flag;
    };
    std::vector<RESOURCE_ENTRY> m_resources;
    std::vector<FPP_RR_NODE*> m_rr_nodes;
    std::unordered_map<FPP_SYMBOL, FPP_RR_NODE*> m_rr_node_by_type;
    std::vector<FPP_CELL*> m_cells;
    FPP_LOCATION* m_next_chain = nullptr;
};
