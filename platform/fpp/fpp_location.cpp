/*
 * Keeps parent and child lists in step and answers type queries by walking them: upwards breadth
 * first, downwards depth first. A location can be reached along several paths, so these walks
 * remember what they have seen. Types added later and payload changes go through the device, whose
 * indexes cover them, and resources are shared by a holder count.
 */
#include "platform/fpp/fpp_location.h"

#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_rr_node.h"

#include <algorithm>
#include <unordered_set>

FPP_LOCATION::FPP_LOCATION(FPP_DEVICE* device, int id, FPP_SYMBOL type, const std::string& name)
    : m_device(device), m_id(id), m_name(name) {
    if (!type.is_null()) m_types.push_back(type);
}

// Each entry gives back the one holder it took in add_resource, so a resource added twice here is
// also released twice.
FPP_LOCATION::~FPP_LOCATION() {
    for (const RESOURCE_ENTRY& entry : m_resources) {
        if (--entry.resource->m_holders == 0) delete entry.resource;
    }
}

bool FPP_LOCATION::has_type(FPP_SYMBOL type) const {
    return std::find(m_types.begin(), m_types.end(), type) != m_types.end();
}

void FPP_LOCATION::add_type(FPP_SYMBOL type) {
    if (type.is_null() || has_type(type)) return;
    m_types.push_back(type);
    m_device->index_location_type(this, type);
}

static bool matches(const FPP_LOCATION* location, FPP_SYMBOL type) {
    return type.is_null() || location->has_type(type);
}

// Matches are tested as parents are discovered, level by level. With parents A and B, where B and
// A's own parent both have the type, B is returned before A's parent is looked at.
FPP_LOCATION* FPP_LOCATION::parent(FPP_SYMBOL type) const {
    std::vector<const FPP_LOCATION*> queue{this};
    std::unordered_set<const FPP_LOCATION*> seen{this};
    for (size_t i = 0; i < queue.size(); ++i) {
        for (FPP_LOCATION* p : queue[i]->m_parents) {
            if (!seen.insert(p).second) continue;
            if (matches(p, type)) return p;
            queue.push_back(p);
        }
    }
    return nullptr;
}

std::vector<FPP_LOCATION*> FPP_LOCATION::get_children(FPP_SYMBOL type) const {
    std::vector<FPP_LOCATION*> result;
    for (FPP_LOCATION* c : m_children)
        if (matches(c, type)) result.push_back(c);
    return result;
}

FPP_LOCATION* FPP_LOCATION::child(FPP_SYMBOL type) const {
    for (FPP_LOCATION* c : m_children)
        if (matches(c, type)) return c;
    return nullptr;
}

// Both directions are written together; the duplicate test on m_children alone therefore also
// keeps m_parents free of repeats.
void FPP_LOCATION::add_child(FPP_LOCATION* child) {
    FPP_CHECK(child != NULL);
    FPP_CHECK(child != this);
    if (std::find(m_children.begin(), m_children.end(), child) != m_children.end()) return;
    m_children.push_back(child);
    child->m_parents.push_back(this);
}

// The queue doubles as the visiting order: it starts with this location and grows at its end,
// which gives nearest first.
std::vector<FPP_LOCATION*> FPP_LOCATION::get_ancestors_with_type(FPP_SYMBOL type) const {
    std::vector<FPP_LOCATION*> result;
    std::vector<FPP_LOCATION*> queue{const_cast<FPP_LOCATION*>(this)};
    std::unordered_set<const FPP_LOCATION*> seen{this};
    for (size_t i = 0; i < queue.size(); ++i) {
        if (matches(queue[i], type)) result.push_back(queue[i]);
        for (FPP_LOCATION* p : queue[i]->m_parents)
            if (seen.insert(p).second) queue.push_back(p);
    }
    return result;
}

FPP_LOCATION* FPP_LOCATION::ancestor(FPP_SYMBOL type) const {
    if (matches(this, type)) return const_cast<FPP_LOCATION*>(this);
    return parent(type);
}

std::vector<FPP_LOCATION*> FPP_LOCATION::get_descendants(FPP_SYMBOL type) const {
    std::vector<FPP_LOCATION*> result;
    std::unordered_set<const FPP_LOCATION*> seen{this};
    // Explicit stack, children pushed in reverse so that the walk is pre-order in child order.
    std::vector<FPP_LOCATION*> stack(m_children.rbegin(), m_children.rend());
    while (!stack.empty()) {
        FPP_LOCATION* location = stack.back();
        stack.pop_back();
        // Locations are marked when popped, not when pushed, to keep true pre-order. With children
        // A, B, C and C also under A, the result is A, C, B; the C pushed first is popped last and
        // skipped here.
        if (!seen.insert(location).second) continue;
        if (matches(location, type)) result.push_back(location);
        stack.insert(stack.end(), location->m_children.rbegin(), location->m_children.rend());
    }
    return result;
}

void FPP_LOCATION::set_payload(FPP_PAYLOAD payload) { m_device->repayload_location(this, payload); }

// Repeated adds are not merged: each call makes its own entry and holder, and resource_flag then
// reports the flag of the earliest entry.
void FPP_LOCATION::add_resource(FPP_RESOURCE* resource, bool flag) {
    FPP_CHECK(resource != NULL);
    ++resource->m_holders;
    m_resources.push_back(RESOURCE_ENTRY{resource, flag});
}

FPP_RESOURCE* FPP_LOCATION::resource(FPP_SYMBOL name) const {
    for (const RESOURCE_ENTRY& entry : m_resources)
        if (entry.resource->name() == name) return entry.resource;
    return nullptr;
}

std::vector<FPP_RESOURCE*> FPP_LOCATION::resources() const {
    std::vector<FPP_RESOURCE*> result;
    for (const RESOURCE_ENTRY& entry : m_resources) result.push_back(entry.resource);
    return result;
}

bool FPP_LOCATION::resource_flag(const FPP_RESOURCE* resource) const {
    for (const RESOURCE_ENTRY& entry : m_resources)
        if (entry.resource == resource) return entry.flag;
    return false;
}

FPP_RR_NODE* FPP_LOCATION::rr_node(FPP_SYMBOL type) const {
    auto it = m_rr_node_by_type.find(type);
    return it == m_rr_node_by_type.end() ? nullptr : it->second;
}
