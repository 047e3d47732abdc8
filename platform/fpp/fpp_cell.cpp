/*
 * Keeps a cell's tree, links, requirements and placement in step with the objects that refer back
 * to it. Creation and changes of type or payload go through the design, which holds look-up tables
 * keyed by them, while the tree, links and requirements are edited on the cell itself. Placing
 * enters the cell in its location's list and then claims values on the multi-valued resources of
 * that location and its ancestors. Requirements are read at that moment, so add them before
 * calling place().
 */
#include "platform/fpp/fpp_cell.h"

#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"

#include <algorithm>

FPP_CELL* FPP_CELL::create(FPP_DESIGN* design, PCC_MODULE* module) {
    FPP_CHECK(design != NULL);
    return design->add_cell(module);
}

void FPP_CELL::set_type(FPP_SYMBOL type) { design()->retype_cell(this, type); }

const std::string& FPP_CELL::user_name(bool /*full*/) const { return name(); }

static bool matches(const FPP_CELL* cell, FPP_SYMBOL type) { return type.is_null() || cell->type() == type; }

std::vector<FPP_CELL*> FPP_CELL::get_children(FPP_SYMBOL type) const {
    std::vector<FPP_CELL*> result;
    for (FPP_CELL* c : m_children)
        if (matches(c, type)) result.push_back(c);
    return result;
}

void FPP_CELL::add_child(FPP_CELL* child) {
    FPP_CHECK(child != NULL);
    // Adding the same child again changes nothing; this test has to precede the parent check,
    // which would reject it.
    if (child->m_parent == this) return;
    FPP_CHECK(child->parent() == NULL);
    // The walk up to the root keeps cycles out of the tree; with one, top_ancestor() and
    // get_descendants() would not end.
    for (const FPP_CELL* a = this; a != nullptr; a = a->m_parent) FPP_CHECK(a != child);
    child->m_parent = this;
    m_children.push_back(child);
}

FPP_CELL* FPP_CELL::ancestor(FPP_SYMBOL type) const {
    for (const FPP_CELL* c = this; c != nullptr; c = c->m_parent)
        if (matches(c, type)) return const_cast<FPP_CELL*>(c);
    return nullptr;
}

FPP_CELL* FPP_CELL::top_ancestor() const {
    const FPP_CELL* c = this;
    while (c->m_parent != nullptr) c = c->m_parent;
    return const_cast<FPP_CELL*>(c);
}

std::vector<FPP_CELL*> FPP_CELL::get_descendants(FPP_SYMBOL type) const {
    std::vector<FPP_CELL*> result;
    // Children are pushed in reverse so that the first child is popped first. With children A and
    // B, and A1 below A, the visit order is A, A1, B.
    std::vector<FPP_CELL*> stack(m_children.rbegin(), m_children.rend());
    while (!stack.empty()) {
        FPP_CELL* cell = stack.back();
        stack.pop_back();
        if (matches(cell, type)) result.push_back(cell);
        // The children are followed even when the cell itself is not of the wanted type.
        stack.insert(stack.end(), cell->m_children.rbegin(), cell->m_children.rend());
    }
    return result;
}

const std::vector<FPP_LINK*>& FPP_CELL::get_links(FPP_SYMBOL port) const {
    // A shared empty list lets the method return a reference for a port without links and leaves
    // the map unchanged.
    static const std::vector<FPP_LINK*> none;
    auto it = m_links_by_port.find(port);
    return it == m_links_by_port.end() ? none : it->second;
}

void FPP_CELL::attach_link(FPP_LINK* link, FPP_SYMBOL port) {
    // Comparing with the last entry is enough to list a link once when both its ends are on this
    // cell and are attached one after the other.
    if (m_links.empty() || m_links.back() != link) m_links.push_back(link);
    std::vector<FPP_LINK*>& at_port = m_links_by_port[port];
    if (at_port.empty() || at_port.back() != link) at_port.push_back(link);
}

bool FPP_CELL::remove_link(FPP_LINK* link) {
    auto it = std::find(m_links.begin(), m_links.end(), link);
    if (link == nullptr || it == m_links.end()) return false;
    // Both ends are cleaned, whichever cell was asked. When they are the same cell, the second
    // pass finds nothing to erase.
    for (FPP_CELL* end : {link->src(), link->dst()}) {
        end->m_links.erase(std::remove(end->m_links.begin(), end->m_links.end(), link), end->m_links.end());
        // The link can be under any port, so all port lists are searched. A list that becomes
        // empty stays in the map, and has_link() then answers false.
        for (auto& [port, at_port] : end->m_links_by_port)
            at_port.erase(std::remove(at_port.begin(), at_port.end(), link), at_port.end());
    }
    return true;
}

void FPP_CELL::add_port_restriction(FPP_SYMBOL port, FPP_SYMBOL attribute, int mode) {
    m_port_restrictions.push_back(FPP_PORT_RESTRICTION{port, attribute, mode});
}

bool FPP_CELL::has_port_restriction(FPP_SYMBOL port, FPP_SYMBOL attribute, int mode) const {
    const FPP_PORT_RESTRICTION wanted{port, attribute, mode};
    return std::find(m_port_restrictions.begin(), m_port_restrictions.end(), wanted) != m_port_restrictions.end();
}

bool FPP_CELL::remove_port_restriction(FPP_SYMBOL port, FPP_SYMBOL attribute, int mode) {
    const FPP_PORT_RESTRICTION wanted{port, attribute, mode};
    auto it = std::find(m_port_restrictions.begin(), m_port_restrictions.end(), wanted);
    if (it == m_port_restrictions.end()) return false;
    // One entry goes per call: a restriction added twice is still reported by
    // has_port_restriction() after one removal.
    m_port_restrictions.erase(it);
    return true;
}

void FPP_CELL::add_requirement(const FPP_REQUIREMENT& requirement) {
    for (FPP_REQUIREMENT& r : m_requirements) {
        if (r.same_as(requirement.name(), requirement.value())) {
            // Replacing in place keeps the position, which decides what requirement() returns when
            // several requirements share a name.
            r = requirement;
            return;
        }
    }
    m_requirements.push_back(requirement);
}

bool FPP_CELL::has_requirement(FPP_SYMBOL name, const FPP_VAL& value) const {
    return std::any_of(m_requirements.begin(), m_requirements.end(), [&](const FPP_REQUIREMENT& r) {
        return value.is_null() ? r.name() == name : r.same_as(name, value);
    });
}

bool FPP_CELL::remove_requirement(const FPP_REQUIREMENT& requirement) {
    auto it = std::find_if(m_requirements.begin(), m_requirements.end(), [&](const FPP_REQUIREMENT& r) {
        return r.same_as(requirement.name(), requirement.value());
    });
    if (it == m_requirements.end()) return false;
    m_requirements.erase(it);
    return true;
}

const FPP_REQUIREMENT* FPP_CELL::requirement(FPP_SYMBOL name) const {
    for (const FPP_REQUIREMENT& r : m_requirements)
        if (r.name() == name) return &r;
    return nullptr;
}

void FPP_CELL::set_payload(FPP_PAYLOAD payload) { design()->repayload_cell(this, payload); }

// The multi-valued resources of the location and its ancestors (shared ones once per holder).
template <typename VISIT> static void for_each_multivalue_resource(const FPP_LOCATION* location, VISIT visit) {
    for (const FPP_LOCATION* holder : location->get_ancestors_with_type(FPP_SYMBOL::NULL_VALUE)) {
        for (FPP_RESOURCE* resource : holder->resources()) {
            if (resource->is_multivalue()) visit(resource);
        }
    }
}

void FPP_CELL::place(FPP_LOCATION* location) {
    FPP_CHECK(location != NULL);
    // Returning here keeps the cell from being listed twice at the location and from repeating its
    // claims.
    if (m_location == location) return;
    // The old location is left while m_location still points to it, since the list entry and the
    // claims there are found through it.
    unplace();
    m_location = location;
    location->m_cells.push_back(this);
    // The cell narrows the values of the multi-valued resources it requires to those it accepts.
    if (m_requirements.empty()) return;
    for_each_multivalue_resource(location, [&](FPP_RESOURCE* resource) {
        for (const FPP_REQUIREMENT& requirement : m_requirements) {
            // Two requirements with the same name each make their own claim on the resource.
            if (requirement.name() == resource->name())
                resource->claim(this, requirement.values(), requirement.count());
        }
    });
}

void FPP_CELL::unplace() {
    if (m_location == nullptr) return;
    std::vector<FPP_CELL*>& cells = m_location->m_cells;
    cells.erase(std::remove(cells.begin(), cells.end(), this), cells.end());
    if (!m_requirements.empty())
        for_each_multivalue_resource(m_location, [&](FPP_RESOURCE* resource) { resource->release(this); });
    // Cleared last because the resource walk above starts from this location.
    m_location = nullptr;
}
