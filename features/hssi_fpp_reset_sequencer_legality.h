// The ZE rule that every reset sequencer owns one transceiver shoreline (a column of quads, one x of
// the ZE_KORA_S blocks) with enough quads for its ZE_KORA_S atoms. The device side numbers the
// shorelines and marks each quad location with its shoreline's resource "XCVR_SHORELINE_<n>"; the
// netlist side groups the KORA atoms into sequencers by their parent instance, takes the shoreline
// the user's pin locations imply, gives the others a free shoreline each (greedy, largest first), and
// the design side requires the assigned shoreline of every KORA cell.
//
// Built by: ZIDE_DE_FPP_MODULE.
#pragma once

#include "modules/hssi_fpp_feature.h"
#include "platform/dev/dev_enums.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CDB_ATOM_NODE;
class FPP_LOCATION;

// A shoreline as create_device found it, and whether a sequencer has taken it.
struct HSSI_SHORELINE {
    bool m_occupied = false;
    int m_x = -1;
    int m_num_quads = 0;
    std::set<FPP_LOCATION*> m_quad_locations;
};

// The ZE_KORA_S atoms under one parent instance, each with the x its user-located pin implies (-1:
// none), and the shoreline it was given (-1: none yet).
struct HSSI_RESET_SEQUENCER {
    std::string m_name;
    int m_shoreline_x = -1;
    int m_num_quads = 0;
    std::vector<std::pair<CDB_ATOM_NODE*, int>> m_kora_atoms;
};

class HSSI_FPP_RESET_SEQUENCER_LEGALITY : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_RESET_SEQUENCER_LEGALITY();
    ~HSSI_FPP_RESET_SEQUENCER_LEGALITY() override;

    bool create_device() override;
    bool create_design() override;
    // Groups and assigns on the first call of the object only; every later call returns true.
    bool netlist_legalize_without_design() override;

    void group_kora_atoms_by_sequencer();
    void collect_atoms_of_type(DEV_ELEMENT_ENUM element, std::vector<CDB_ATOM_NODE*>& atoms) const;
    int get_user_assigned_x_coord(const CDB_ATOM_NODE* atom) const;
    static void get_parent_hpath(const CDB_ATOM_NODE* atom, char separator, std::string& parent);
    bool assign_sequencers_to_shorelines();

    // Read-backs. Tables are ordered (x ascending, names ascending) so that traces and messages do not
    // depend on hashing.
    const std::map<int, int>& shoreline_index() const { return m_shoreline_index; }
    const std::map<int, HSSI_SHORELINE>& shorelines() const { return m_shorelines; }
    const std::map<std::string, HSSI_RESET_SEQUENCER>& sequencers() const { return m_sequencers; }

protected:
    bool m_assigned = false;
    std::map<int, int> m_shoreline_index;
    std::map<int, HSSI_SHORELINE> m_shorelines;
    std::map<std::string, HSSI_RESET_SEQUENCER> m_sequencers;
};

// The placer symbol of shoreline number n: "XCVR_SHORELINE_<n>".
FPP_SYMBOL hssi_shoreline_symbol(int n);
