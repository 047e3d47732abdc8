// A routing-resource node of the placer's device: a port of a location, or a routing wire of the device
// when it belongs to no location. Fan-outs and fan-ins are kept in step; parallel edges are allowed (a
// crossbar of capacity n drives its target n times).
#pragma once

#include "platform/fpp/fpp_rr_node_list.h"
#include "platform/fpp/fpp_symbol.h"
#include "platform/fpp/fpp_types.h"

#include <memory>
#include <string>
#include <vector>

class FPP_RR_NODE {
public:
    // A node on the location (its port of the given type); the location's device owns it. The two
    // options are the framework's creation options; the stand-in only records them.
    static FPP_RR_NODE* create(FPP_LOCATION* location, FPP_SYMBOL type, bool option1, bool option2);
    // A node of the device that belongs to no location, without a type.
    static FPP_RR_NODE* create(FPP_DEVICE* device, bool option);

    FPP_RR_NODE(const FPP_RR_NODE&) = delete;
    FPP_RR_NODE& operator=(const FPP_RR_NODE&) = delete;

    int id() const { return m_id; }
    FPP_DEVICE* device() const { return m_device; }
    FPP_LOCATION* location() const { return m_location; }
    FPP_SYMBOL type() const { return m_type; }  // the port symbol; null for a routing wire

    const std::string& name() const { return m_name; }
    const char* cname() const { return m_name.c_str(); }
    void set_name(const std::string& name);

    const FPP_RR_NODE_LIST& fanout() const { return m_fanouts; }
    const FPP_RR_NODE_LIST& fanin() const { return m_fanins; }
    // A fan-out from this node to `to`, and the matching fan-in of `to`.
    void add_fanout(FPP_RR_NODE* to);
    bool has_fanout(const FPP_RR_NODE* to) const;

    int capacity() const { return m_capacity; }
    void set_capacity(int capacity) { m_capacity = capacity; }
    int get_base_cost() const { return m_base_cost; }
    void set_base_cost(int cost) { m_base_cost = cost; }

    // Attributes, one entry per add_attribute call in call order: a rule that reaches a node on several
    // paths marks it once per path, and the router weighs an attribute by how often the node got it.
    const std::vector<FPP_SYMBOL>& attributes() const;
    bool has_attribute(FPP_SYMBOL attribute) const;
    int attribute_count(FPP_SYMBOL attribute) const;
    void add_attribute(FPP_SYMBOL attribute);

    // Takes the node out of routing: drops its fan-ins and fan-outs (and the matching edges of its
    // neighbours). The node itself stays, findable by name and payload.
    void wipe();
    bool is_wiped() const { return m_wiped; }

    FPP_PAYLOAD payload() const { return m_payload; }
    // The device then finds this node by the payload (the latest node given a payload wins).
    void set_payload(FPP_PAYLOAD payload);

    const std::vector<FPP_RR_NODE*>& children() const;
    void add_child(FPP_RR_NODE* child);

    int x() const { return m_x; }
    int y() const { return m_y; }
    void set_coordinates(int x, int y) {
        m_x = x;
        m_y = y;
    }

    bool option1() const { return m_option1; }
    bool option2() const { return m_option2; }

private:
    friend class FPP_DEVICE;
    FPP_RR_NODE(FPP_DEVICE* device, FPP_LOCATION* location, FPP_SYMBOL type, int id, bool option1, bool option2)
        : m_device(device), m_location(location), m_type(type), m_id(id), m_option1(option1), m_option2(option2) {}

    FPP_DEVICE* m_device;
    FPP_LOCATION* m_location;
    FPP_SYMBOL m_type;
    int m_id;
    bool m_option1;
    bool m_option2;
    bool m_named = false;  // set_name was called
    bool m_wiped = false;
    int m_capacity = 1;
    int m_base_cost = 1;
    int m_x = 0;
    int m_y = 0;
    std::string m_name;
    FPP_RR_NODE_LIST m_fanouts;
    FPP_RR_NODE_LIST m_fanins;
    FPP_PAYLOAD m_payload = FPP_NO_PAYLOAD;
    // Few nodes get attributes or children: those lists are made on the first one.
    struct EXTRAS {
        std::vector<FPP_SYMBOL> attributes;
        std::vector<FPP_RR_NODE*> children;
    };
    std::unique_ptr<EXTRAS> m_extras;
    EXTRAS& extras();
};
