// The steps both input-port rotations share (by device-data numbers and by symbols): after a legal
// placement, find for each rotatable input port of a placed cell the physical port its route arrives at,
// turn the moves into a permutation and rewire the atom to match. How a rotation group selects its ports
// through parameters differs between the two and is handed in.
//
// Built by: ZIDE_DB_FPP_MODULE, ZIDE_DC_FPP_MODULE and ZIDE_DE_FPP_MODULE, as the base of HSSI_FPP_IPORT_ROTATION and
// HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class AMM_ATOM_MOD_UTILITY;
class CDB_ATOM_NODE;
class FPP_CELL;
class HSSI_FPP_FEATURE;

// An input port (port type, index); ordered by the type as a signed number, then the index.
using HSSI_IPORT_KEY = std::pair<int32_t, uint16_t>;
// Old port -> the port its connection has to move to.
using HSSI_IPORT_ROTATION_MAP = std::map<HSSI_IPORT_KEY, HSSI_IPORT_KEY>;

class HSSI_IPORT_ROTATION_ENGINE {
public:
    using PARAMETER_UPDATE = std::function<void(CDB_ATOM_NODE* atom, const HSSI_IPORT_ROTATION_MAP& map)>;

    // `source_file` names the feature in its internal errors; `latch` is the feature class's
    // process-wide adapter-case latch.
    HSSI_IPORT_ROTATION_ENGINE(HSSI_FPP_FEATURE& feature, const char* source_file, bool& latch)
        : m_feature(feature), m_source_file(source_file), m_latch(latch) {}

    // Rotates the group's ports (in the device data's order; the first is the adapter case's target) of one
    // placed cell; true (a broken assumption is an internal error).
    bool rotate_input_ports(FPP_CELL* cell, const std::vector<HSSI_IPORT_KEY>& ports, const PARAMETER_UPDATE& update);

    // Completes the map into a permutation of the ports it touches; surplus free sources or targets stay
    // unpaired.
    static void complete_rotation_map(HSSI_IPORT_ROTATION_MAP& map, const std::vector<HSSI_IPORT_KEY>& unrotated);
    // Moves the atom's connections from each old port to its new port.
    static void rewire_input_ports(CDB_ATOM_NODE* atom, const HSSI_IPORT_ROTATION_MAP& map,
                                   AMM_ATOM_MOD_UTILITY* utility);

private:
    void check(bool condition, const char* text) const;

    HSSI_FPP_FEATURE& m_feature;
    const char* m_source_file;
    bool& m_latch;
};
