// The netlist's node-list iterator: the atoms of a netlist in list order, passing over the atoms the
// netlist hides (blackboxes are never passed over). In traversal mode 1 each blackbox is followed by the
// atoms of its child netlist.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class CDB_ATOM_NODE;

class CDB_ATOM_NODE_LIST_ITERATOR {
public:
    // The end of every list.
    CDB_ATOM_NODE_LIST_ITERATOR() = default;
    explicit CDB_ATOM_NODE_LIST_ITERATOR(std::vector<CDB_ATOM_NODE*> nodes);

    CDB_ATOM_NODE* operator*() const { return (*m_nodes)[m_position]; }
    CDB_ATOM_NODE_LIST_ITERATOR& operator++();
    bool at_end() const { return m_nodes == nullptr || m_position >= m_nodes->size(); }

    friend bool operator==(const CDB_ATOM_NODE_LIST_ITERATOR& a, const CDB_ATOM_NODE_LIST_ITERATOR& b) {
        if (a.at_end() || b.at_end()) return a.at_end() == b.at_end();
        return a.m_nodes == b.m_nodes && a.m_position == b.m_position;
    }

private:
    void skip_hidden();

    std::shared_ptr<const std::vector<CDB_ATOM_NODE*>> m_nodes;
    size_t m_position = 0;
};
