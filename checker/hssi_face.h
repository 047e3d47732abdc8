// A face of the trial floorplan: transceiver groups joined by a shared reference-clock pad atom, which
// go to one strip together. Faces live for one floorplan run; a face owns none of its groups.
#pragma once

#include "checker/hssi_resource_usage.h"

#include <cstdint>
#include <set>
#include <vector>

class CDB_ATOM_NODE;
class HSSI_FACE;
class HSSI_XCVR_GROUP;
struct HSSI_SLOT_BLOCK;
// A test-only way to set up faces as fixtures; defined under tests/.
struct HSSI_FACE_TEST_ACCESS;

// The family of a face, from its first group's first channel: an M3 duplex channel, a Y4410C channel,
// or any other. The numbers are the ones the debug traces print.
enum class HSSI_FACE_FAMILY : int32_t { PLAIN = 1, M3_DUPLEX = 6, Y4410C = 7 };

// The order in which faces are given strips: more hard-IP groups, more PLL positions, more TX, more RX
// channels, more groups first; then the greater name of the first group's first channel (byte-wise).
bool hssi_face_order_less(const HSSI_FACE* a, const HSSI_FACE* b);

class HSSI_FACE {
public:
    // An empty face: no groups, no atoms, no demand.
    HSSI_FACE();
    ~HSSI_FACE();
    HSSI_FACE(const HSSI_FACE&) = delete;
    HSSI_FACE& operator=(const HSSI_FACE&) = delete;

    // The face's family, taken from its first group.
    HSSI_FACE_FAMILY get_fam_type() const { return m_fam_type; }
    void take_fam_type_from(const HSSI_XCVR_GROUP& first_group);
    // The family type a face of this group as its first would have.
    static HSSI_FACE_FAMILY fam_type_of(const HSSI_XCVR_GROUP& group);
    // One slot block of all the face's groups, or null: only a face of two groups or more whose TX count
    // meets the assignment round's limit (round 1: up to 6, round 2: exactly 3, round 3: up to 3).
    HSSI_SLOT_BLOCK* whole_face_block(int32_t round) const;

    // --- the build: a face opens with its first group, and a group that shares a reference-clock pad atom
    // with it joins it, bringing its atoms and its demand.
    void open_with(HSSI_XCVR_GROUP* group, const HSSI_RESOURCE_USAGE& usage);
    void add_group(HSSI_XCVR_GROUP* group, const HSSI_RESOURCE_USAGE& usage);
    // Puts the groups in the group list's order (hssi_group_order_less).
    void order_groups();
    // Whether the face has a strip in the current assignment.
    void set_assigned(bool assigned) { m_assigned = assigned; }

    // --- the fields
    const std::set<CDB_ATOM_NODE*>& refclk_pad_atoms() const { return m_refclk_pad_atoms; }
    const std::vector<HSSI_XCVR_GROUP*>& groups() const { return m_groups; }
    const HSSI_RESOURCE_USAGE& usage() const { return m_usage; }
    bool assigned() const { return m_assigned; }

private:
    friend struct HSSI_FACE_TEST_ACCESS;

    std::set<CDB_ATOM_NODE*> m_refclk_pad_atoms;
    std::vector<HSSI_XCVR_GROUP*> m_groups;  // in the order they joined
    HSSI_RESOURCE_USAGE m_usage;
    bool m_assigned = false;
    HSSI_FACE_FAMILY m_fam_type = HSSI_FACE_FAMILY::PLAIN;
};
