/*
 * Owns the cells, links and macrocells of a design and keeps the tables by type, payload and name
 * in step with them. Objects are held by unique_ptr and handed out as raw pointers, which stay
 * valid as the vectors grow and end with the design. Setters on a cell arrive in retype_cell(),
 * repayload_cell() or rename_element(), which drop the old table entry before they overwrite the
 * field, because the old value is the key to that entry. The dumps walk the lists in creation
 * order.
 */
#include "platform/fpp/fpp_design.h"

#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_macrocell.h"
#include "platform/fpp/fpp_memento_manager.h"
#include "platform/gen/gen_db_dir_testing.h"

#include <algorithm>
#include <fstream>

// Constructor and destructor are defined here, where the cell, link and macrocell types are
// complete, as the unique_ptr members need in order to delete them.
FPP_DESIGN::FPP_DESIGN() = default;
FPP_DESIGN::~FPP_DESIGN() {
    // Check-points never look at a design that is gone.
    FPP_MEMENTO_MANAGER* manager = FPP_MEMENTO_MANAGER::get_instance();
    // The manager may be attached to another design, and that attachment must stay.
    if (manager->design() == this) manager->attach(nullptr);
}

const std::vector<FPP_CELL*>& FPP_DESIGN::cells(FPP_SYMBOL type) const {
    static const std::vector<FPP_CELL*> none;
    auto it = m_cells_by_type.find(type);
    return it == m_cells_by_type.end() ? none : it->second;
}

FPP_CELL* FPP_DESIGN::cell_with_payload(FPP_PAYLOAD atom_id) const {
    auto it = m_cell_by_payload.find(atom_id);
    return it == m_cell_by_payload.end() ? nullptr : it->second;
}

FPP_CELL* FPP_DESIGN::get_cell(const std::string& name) const {
    auto it = m_cell_by_name.find(name);
    return it == m_cell_by_name.end() ? nullptr : it->second;
}

FPP_CELL* FPP_DESIGN::add_cell(PCC_MODULE* module) {
    // The id is the position in m_cells; the lists by type are sorted on it.
    int id = static_cast<int>(m_cells.size());
    m_cells.emplace_back(new FPP_CELL(this, id, module));
    m_cell_list.push_back(m_cells.back().get());
    return m_cell_list.back();
}

FPP_MACROCELL* FPP_DESIGN::add_macrocell(PCC_MODULE* module) {
    // Macrocells are numbered by their own count, so a macrocell and a cell can have the same id.
    const int id = static_cast<int>(m_macrocells.size());
    m_macrocells.emplace_back(new FPP_MACROCELL(this, id, module));
    return m_macrocells.back().get();
}

FPP_LINK* FPP_DESIGN::add_link(FPP_CELL* src, FPP_SYMBOL src_port, FPP_CELL* dst, FPP_SYMBOL dst_port, bool flag) {
    int id = static_cast<int>(m_links.size());
    m_links.emplace_back(new FPP_LINK(id, src, src_port, dst, dst_port, flag));
    m_link_list.push_back(m_links.back().get());
    return m_link_list.back();
}

static bool by_id(const FPP_CELL* a, const FPP_CELL* b) { return a->id() < b->id(); }

void FPP_DESIGN::retype_cell(FPP_CELL* cell, FPP_SYMBOL type) {
    if (cell->m_type == type) return;
    if (!cell->m_type.is_null()) {
        std::vector<FPP_CELL*>& old_list = m_cells_by_type[cell->m_type];
        // The list is sorted by id, so a binary search finds the cell. The search stops at the
        // next higher id when the cell is absent, hence the comparison before erasing.
        auto it = std::lower_bound(old_list.begin(), old_list.end(), cell, by_id);
        if (it != old_list.end() && *it == cell) old_list.erase(it);
    }
    cell->m_type = type;
    if (!type.is_null()) {
        // Kept in the design's order even when an older cell changes its type.
        std::vector<FPP_CELL*>& list = m_cells_by_type[type];
        // With ids 2 and 7 in the list, cell 4 goes between them; the newest cell goes to the end.
        list.insert(std::upper_bound(list.begin(), list.end(), cell, by_id), cell);
    }
}

void FPP_DESIGN::repayload_cell(FPP_CELL* cell, FPP_PAYLOAD payload) {
    auto it = m_cell_by_payload.find(cell->m_payload);
    // Another cell may have been given the same payload since; the entry then belongs to that cell
    // and has to stay.
    if (it != m_cell_by_payload.end() && it->second == cell) m_cell_by_payload.erase(it);
    cell->m_payload = payload;
    // The latest cell given a payload is the one found by it. An earlier one keeps its field but
    // loses the table entry.
    if (payload != FPP_NO_PAYLOAD) m_cell_by_payload[payload] = cell;
}

void FPP_DESIGN::rename_element(FPP_DESIGN_ELEMENT* element, const std::string& name) {
    // The name table holds cells alone; for other elements just the name changes.
    auto* cell = dynamic_cast<FPP_CELL*>(element);
    if (cell != nullptr) {
        auto it = m_cell_by_name.find(element->m_name);
        // When two cells share a name, renaming the one that is not in the table must leave the
        // other's entry alone.
        if (it != m_cell_by_name.end() && it->second == cell) m_cell_by_name.erase(it);
    }
    element->m_name = name;
    if (cell != nullptr) m_cell_by_name.emplace(name, cell);  // the first cell of a name keeps it
}

bool FPP_DESIGN::write(const std::string& path) const {
    std::ofstream out;
    if (!gen_open_dump(out, path)) return false;
    for (const FPP_CELL* cell : m_cell_list) {
        out << "cell " << cell->id() << " " << cell->name() << " type " << cell->type().cname() << " payload "
            << cell->payload() << " parent " << (cell->parent() != nullptr ? cell->parent()->name() : std::string("-"));
        for (const FPP_REQUIREMENT& r : cell->get_requirements()) {
            out << " requirement " << r.name().cname() << "=";
            // Several values are written in braces with one count for the set: values A and B of R
            // with count 2 give "R={A,B}x2".
            if (r.values().size() > 1) {
                const char* separator = "{";
                for (const FPP_VAL& value : r.values()) {
                    out << separator << value.cname();
                    separator = ",";
                }
                out << "}";
            } else {
                out << r.value().cname();
            }
            out << "x" << r.count();
        }
        out << "\n";
    }
    for (const FPP_LINK* link : m_link_list)
        out << "link " << link->id() << " " << link->src()->name() << "." << link->src_port().cname() << " -> "
            << link->dst()->name() << "." << link->dst_port().cname() << "\n";
    return gen_close_dump(out, path);
}

bool FPP_DESIGN::write_placement(const std::string& path) const {
    std::ofstream out;
    if (!gen_open_dump(out, path)) return false;
    for (const FPP_CELL* cell : m_cell_list)
        out << cell->name() << " "
            << (cell->location() != nullptr ? cell->location()->name() : std::string("(unplaced)")) << "\n";
    return gen_close_dump(out, path);
}

bool FPP_DESIGN::add_cell_to_merge_group(int group, FPP_CELL* cell) {
    // Negative numbers are refused because -1 on a cell means that it is in no group.
    if (cell == nullptr || group < 0) return false;
    FPP_CHECK(cell->design() == this);
    cell->m_merge_group = group;
    // Erasing before appending keeps a cell in the list once and makes its latest addition count:
    // adding A, B and A again to one group gives the order B, A.
    m_merge_group_order.erase(std::remove(m_merge_group_order.begin(), m_merge_group_order.end(), cell),
                              m_merge_group_order.end());
    m_merge_group_order.push_back(cell);
    return true;
}

std::vector<FPP_CELL*> FPP_DESIGN::merge_group_cells(int group) const {
    std::vector<FPP_CELL*> cells;
    // One list serves all groups, so the group stored on the cell decides, and a cell that moved
    // no longer shows up in its former group.
    for (FPP_CELL* cell : m_merge_group_order)
        if (cell->get_merge_group() == group) cells.push_back(cell);
    return cells;
}
