// A set of device channel records of the checker model: a strip, or a PMA-aux block. A set holds
// either channels of its own or sub-sets (a strip built of PMA-aux blocks), never both. The checker
// owns every set and every channel record; a set deletes neither its channels nor its sub-sets.
#pragma once

#include <cstdint>
#include <vector>

class FPP_LOCATION;
class HSSI_FACE;
class HSSI_XCVR_CHANNEL;
class HSSI_XCVR_GROUP;

class HSSI_CHANNEL_SET {
public:
    HSSI_CHANNEL_SET();
    ~HSSI_CHANNEL_SET();
    HSSI_CHANNEL_SET(const HSSI_CHANNEL_SET&) = delete;
    HSSI_CHANNEL_SET& operator=(const HSSI_CHANNEL_SET&) = delete;

    // The own channels, or, for a set of sub-sets, the sum of theirs.
    int32_t channel_count() const;
    // The i-th own channel (an index past them is an internal error); of a set of sub-sets, counted
    // through the own channels of the first sub-set and then of the second, null past those.
    HSSI_XCVR_CHANNEL* get_channel(int32_t i) const;

    std::vector<HSSI_XCVR_CHANNEL*> m_channels;  // in channel order
    // Faces the current floorplan run gave the strip.
    std::vector<HSSI_FACE*> m_faces;
    std::vector<HSSI_CHANNEL_SET*> m_sub_sets;
    // Channel positions of the strip's partial floorplan and the group at each of them.
    std::vector<int32_t> m_positions;
    std::vector<HSSI_XCVR_GROUP*> m_positioned_groups;
    std::vector<FPP_LOCATION*> m_hip_sites;
    uint16_t m_att_channel_count = 0;
    int32_t m_type = 0;  // strip type code
};
