// The timing database's graph of the placed design: nodes (terminals of atoms and the points
// between them) joined by edges that carry delays. A node may stand for an atom's output terminal
// or input terminal; the graph is built through tdb_netlist_testing.h.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class CDB_ATOM_ITERM;
class CDB_ATOM_OTERM;
class TDB_NETLIST;
class TDB_NODE;

// Eight delay values in seconds: four early, then four late. TDB_NO_DELAY marks a value that is
// not known.
using TDB_DELAYS = std::array<float, 8>;
inline constexpr float TDB_NO_DELAY = -3.0e38f;

// A timing corner of the netlist (the timing model's numbering).
using TDB_CORNER = int;

class TDB_EDGE {
public:
    TDB_NODE* get_src_node() const { return m_src; }
    TDB_NODE* get_dst_node() const { return m_dst; }
    // The edge's delays at a corner; every value TDB_NO_DELAY when the edge has none there.
    TDB_DELAYS get_delays(TDB_CORNER corner) const;

private:
    friend struct TDB_NETLIST_TESTING;  // its builders (tdb_netlist_testing.h)
    TDB_NODE* m_src = nullptr;
    TDB_NODE* m_dst = nullptr;
    std::map<TDB_CORNER, TDB_DELAYS> m_delays;
};

class TDB_NODE {
public:
    using EDGE_ITERATOR = std::vector<TDB_EDGE*>::const_iterator;

    // The edges leaving and entering the node, in the order they were made.
    EDGE_ITERATOR begin_fanout() const { return m_fanout.begin(); }
    EDGE_ITERATOR end_fanout() const { return m_fanout.end(); }
    EDGE_ITERATOR begin_fanin() const { return m_fanin.begin(); }
    EDGE_ITERATOR end_fanin() const { return m_fanin.end(); }
    TDB_NETLIST* get_netlist() const { return m_netlist; }
    // The atom terminal the node stands for; null for a node that stands for none of that kind.
    const CDB_ATOM_ITERM* get_iterm() const { return m_iterm; }
    const CDB_ATOM_OTERM* get_oterm() const { return m_oterm; }

private:
    friend struct TDB_NETLIST_TESTING;
    TDB_NETLIST* m_netlist = nullptr;
    const CDB_ATOM_ITERM* m_iterm = nullptr;
    const CDB_ATOM_OTERM* m_oterm = nullptr;
    std::vector<TDB_EDGE*> m_fanout;
    std::vector<TDB_EDGE*> m_fanin;
};

class TDB_NETLIST {
public:
    TDB_NETLIST();
    ~TDB_NETLIST();
    TDB_NETLIST(const TDB_NETLIST&) = delete;
    TDB_NETLIST& operator=(const TDB_NETLIST&) = delete;

    // The node that stands for an atom's output terminal; null when none does.
    TDB_NODE* get_tdb_node_from_oterm(const CDB_ATOM_OTERM* oterm) const;
    // The corner the timing analysis currently works at.
    TDB_CORNER get_current_internal_corner() const { return m_corner; }

private:
    friend struct TDB_NETLIST_TESTING;
    std::vector<std::unique_ptr<TDB_NODE>> m_nodes;
    std::vector<std::unique_ptr<TDB_EDGE>> m_edges;
    std::unordered_map<const CDB_ATOM_OTERM*, TDB_NODE*> m_oterm_nodes;
    TDB_CORNER m_corner = 0;
};
