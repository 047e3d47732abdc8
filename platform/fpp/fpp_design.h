// The placer's design: owns every cell, link and macrocell. Look-ups by payload (atom id), name and type are
// hash-map probes; lists by type keep the design's order.
#pragma once

#include "platform/fpp/fpp_directive.h"
#include "platform/fpp/fpp_symbol.h"
#include "platform/fpp/fpp_types.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class FPP_MACROCELL;
class PCC_MODULE;

class FPP_DESIGN {
public:
    FPP_DESIGN();
    ~FPP_DESIGN();
    FPP_DESIGN(const FPP_DESIGN&) = delete;
    FPP_DESIGN& operator=(const FPP_DESIGN&) = delete;

    // --- cells
    const std::vector<FPP_CELL*>& cells() const { return m_cell_list; }
    const std::vector<FPP_CELL*>& get_cells() const { return m_cell_list; }
    // The cells of the type, in the design's order.
    const std::vector<FPP_CELL*>& cells(FPP_SYMBOL type) const;
    const std::vector<FPP_CELL*>& get_cells(FPP_SYMBOL type) const { return cells(type); }
    FPP_CELL* cell_with_payload(FPP_PAYLOAD atom_id) const;
    FPP_CELL* get_cell_by_payload(FPP_PAYLOAD atom_id) const { return cell_with_payload(atom_id); }
    // The first cell given that name, or null.
    FPP_CELL* get_cell(const std::string& name) const;

    // --- merge groups: cells a module puts together so that the placer merges them into one location.
    // Adding a cell moves it out of the group it was in; a negative group is refused (false).
    bool add_cell_to_merge_group(int group, FPP_CELL* cell);
    // The cells of the group, in the order they were added.
    std::vector<FPP_CELL*> merge_group_cells(int group) const;

    // --- links, in creation order
    const std::vector<FPP_LINK*>& links() const { return m_link_list; }

    // Plain text dumps: every cell (id, name, type, payload, parent, requirements) and link; the
    // placement writes one line per cell with its location. False when the file cannot be written.
    bool write(const std::string& path) const;
    bool write_placement(const std::string& path) const;

    // The placer directives registered on the design, in registration order (fpp_directive.h).
    std::vector<FPP_DIRECTIVE_ENTRY>& directives() { return m_directives; }
    const std::vector<FPP_DIRECTIVE_ENTRY>& directives() const { return m_directives; }

private:
    friend class FPP_CELL;
    friend class FPP_LINK;
    friend class FPP_DESIGN_ELEMENT;
    friend class FPP_MACROCELL;
    friend struct FPP_MACROCELL_TESTING;
    FPP_CELL* add_cell(PCC_MODULE* module);
    FPP_MACROCELL* add_macrocell(PCC_MODULE* module);
    FPP_LINK* add_link(FPP_CELL* src, FPP_SYMBOL src_port, FPP_CELL* dst, FPP_SYMBOL dst_port, bool flag);
    void retype_cell(FPP_CELL* cell, FPP_SYMBOL type);
    void repayload_cell(FPP_CELL* cell, FPP_PAYLOAD payload);
    void rename_element(FPP_DESIGN_ELEMENT* element, const std::string& name);

    std::vector<std::unique_ptr<FPP_CELL>> m_cells;
    std::vector<FPP_CELL*> m_cell_list;
    std::unordered_map<FPP_SYMBOL, std::vector<FPP_CELL*>> m_cells_by_type;
    std::unordered_map<FPP_PAYLOAD, FPP_CELL*> m_cell_by_payload;
    std::unordered_map<std::string, FPP_CELL*> m_cell_by_name;
    std::vector<std::unique_ptr<FPP_LINK>> m_links;
    std::vector<FPP_LINK*> m_link_list;
    std::vector<FPP_DIRECTIVE_ENTRY> m_directives;
    std::vector<FPP_CELL*> m_merge_group_order;  // cells added to merge groups, latest addition last
    std::vector<std::unique_ptr<FPP_MACROCELL>> m_macrocells;
};
