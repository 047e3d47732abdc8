// A cell of the placer's design: an atom, a cluster of cells or the core interface. Cells form a tree
// (one parent at most). Queries "of a type" take the null symbol as "any type". ancestor() looks from
// the cell itself upwards (an atom's cell carries its own ports); descendant queries start below it.
#pragma once

#include "platform/fpp/fpp_design_element.h"
#include "platform/fpp/fpp_region_constraint.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/fpp_symbol.h"

#include <string>
#include <unordered_map>
#include <vector>

class PCC_MODULE;

struct FPP_PORT_RESTRICTION {
    FPP_SYMBOL m_port;
    FPP_SYMBOL m_attribute;
    int m_mode;
    bool operator==(const FPP_PORT_RESTRICTION&) const = default;
};

class FPP_CELL : public FPP_DESIGN_ELEMENT {
public:
    // A new cell of the design, without a type or name yet; `module` is the module that made it.
    static FPP_CELL* create(FPP_DESIGN* design, PCC_MODULE* module);

    PCC_MODULE* module() const { return m_module; }

    FPP_SYMBOL type() const { return m_type; }
    void set_type(FPP_SYMBOL type);

    // The name the user knows the cell by. The stand-in keeps one name, so both forms give it.
    const std::string& user_name(bool full) const;

    // --- hierarchy
    FPP_CELL* parent() const { return m_parent; }
    const std::vector<FPP_CELL*>& children() const { return m_children; }
    std::vector<FPP_CELL*> get_children(FPP_SYMBOL type) const;
    // Makes `child` a child of this cell. A cell has one parent: adopting a cell that has another
    // parent, the cell itself or one of its ancestors is an internal error.
    void add_child(FPP_CELL* child);
    FPP_CELL* ancestor(FPP_SYMBOL type) const;
    FPP_CELL* top_ancestor() const;
    // The descendants of the type, depth first in child order.
    std::vector<FPP_CELL*> get_descendants(FPP_SYMBOL type) const;

    // --- links, in creation order; get_links(port) are those at that port of this cell (either end)
    const std::vector<FPP_LINK*>& links() const { return m_links; }
    const std::vector<FPP_LINK*>& get_links(FPP_SYMBOL port) const;
    bool has_link(FPP_SYMBOL port) const { return !get_links(port).empty(); }

    // Removes the link from both of its cells (the design keeps it); false when this cell has no such link.
    bool remove_link(FPP_LINK* link);

    // --- requirements. Adding one that the cell has (same name and value) replaces it.
    void add_requirement(const FPP_REQUIREMENT& requirement);
    // Whether the cell has a requirement of the name with that value; the null value asks for any value.
    bool has_requirement(FPP_SYMBOL name, const FPP_VAL& value) const;
    // Removes the requirement with the same name and value (the null value matches only a requirement
    // without one, so a removal takes away exactly what one add made); false when the cell has none.
    bool remove_requirement(const FPP_REQUIREMENT& requirement);
    const FPP_REQUIREMENT* requirement(FPP_SYMBOL name) const;  // the first of that name
    const std::vector<FPP_REQUIREMENT>& get_requirements() const { return m_requirements; }

    // --- port restrictions: a port of the cell may only be routed over rr-nodes that carry the attribute.
    // What that does to routing is the router's; the stand-in keeps them, one entry per call, in order.
    void add_port_restriction(FPP_SYMBOL port, FPP_SYMBOL attribute, int mode);
    bool has_port_restriction(FPP_SYMBOL port, FPP_SYMBOL attribute, int mode) const;
    // Removes one matching entry; false when there is none.
    bool remove_port_restriction(FPP_SYMBOL port, FPP_SYMBOL attribute, int mode);
    const std::vector<FPP_PORT_RESTRICTION>& port_restrictions() const { return m_port_restrictions; }

    // --- the merge group the framework put the cell in when it merged equivalent atoms, or a module
    // added it to (FPP_DESIGN::add_cell_to_merge_group); -1: none (fpp_cell_testing.h sets it too)
    int get_merge_group() const { return m_merge_group; }

    // --- payload (the atom id) and placement
    FPP_PAYLOAD payload() const { return m_payload; }
    void set_payload(FPP_PAYLOAD payload);
    FPP_LOCATION* location() const { return m_location; }  // null until placed
    void place(FPP_LOCATION* location);                    // moves the cell when placed elsewhere
    void unplace();
    // Where the cell may go before it is placed (unconstrained by default).
    const FPP_REGION_CONSTRAINT& region_constraint() const { return m_region_constraint; }
    void set_region_constraint(const FPP_REGION_CONSTRAINT& constraint) { m_region_constraint = constraint; }

private:
    friend class FPP_DESIGN;
    friend struct FPP_CELL_TESTING;  // the merge group's setter (fpp_cell_testing.h)
    friend class FPP_LINK;
    FPP_CELL(FPP_DESIGN* design, int id, PCC_MODULE* module) : FPP_DESIGN_ELEMENT(design, id), m_module(module) {}
    void attach_link(FPP_LINK* link, FPP_SYMBOL port);

    PCC_MODULE* m_module;
    FPP_SYMBOL m_type;
    FPP_CELL* m_parent = nullptr;
    std::vector<FPP_CELL*> m_children;
    std::vector<FPP_LINK*> m_links;
    std::unordered_map<FPP_SYMBOL, std::vector<FPP_LINK*>> m_links_by_port;
    std::vector<FPP_REQUIREMENT> m_requirements;
    std::vector<FPP_PORT_RESTRICTION> m_port_restrictions;
    FPP_PAYLOAD m_payload = FPP_NO_PAYLOAD;
    FPP_LOCATION* m_location = nullptr;
    int m_merge_group = -1;
    FPP_REGION_CONSTRAINT m_region_constraint;
};
