// The face fit test: whether a face can join the faces already assigned to a strip in the current run.
// The family and the strip type, a trial placement for Y4410C faces, power, named reference-clock
// inputs, capacity, the Mykon rules for M3 duplex faces, PLL sharing or slot-block packing, and the
// PMA-aux blocks decide.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class HSSI_CHANNEL_SET;
class HSSI_CHECK_RUN_STATE;
class HSSI_FACE;
struct HSSI_SLOT_BLOCK;
class HSSI_XCVR_GROUP;

class HSSI_STRIP_FIT {
public:
    // The rule an M3 duplex strip applies to the MHIP and RS-FEC groups the faces would bring.
    using GROUPS_RULE = std::function<bool(const std::vector<HSSI_XCVR_GROUP*>&)>;

    // The strip as the run's faces fill it; the test adds the candidate to the strip's faces while it
    // counts, and takes it out again.
    HSSI_STRIP_FIT(const HSSI_CHANNEL_SET& strip, HSSI_CHECK_RUN_STATE& run) : m_strip(strip), m_run(run) {}

    // Whether the face can join the faces already assigned to the strip in this run; the face list is as
    // before on return. An M3 duplex face also needs the strip's rule for the MHIP and RS-FEC groups the
    // faces would bring.
    bool face_fits(HSSI_FACE* face, const GROUPS_RULE& m3_strip_accepts_groups) const;
    // How many PLL slots the strip's groups (the face's last) save by sharing, recording the pairs
    // that share in `groups_by_key`; on one key run, 8 or 0 with CDR PLLs, else twice `slots`.
    uint32_t count_pll_sharing(const HSSI_FACE* face, std::map<uint32_t, std::vector<HSSI_XCVR_GROUP*>>& groups_by_key,
                               uint32_t slots) const;
    // The TX channels the groups of the assigned faces demand together.
    int32_t assigned_tx_demand() const;

    // --- slot packing
    // Packs the groups of the strip's faces and the candidate face into slot blocks appended to
    // `blocks` (the caller deletes them); whether they fit the strip's slots. False, nothing made, for a
    // strip without channels of its own. The face list is as before on return.
    bool pack_slot_blocks(HSSI_FACE* face, std::vector<HSSI_SLOT_BLOCK*>& blocks) const;
    // The block of a group with its partners, taken out of the partial, bonded and full lists.
    static HSSI_SLOT_BLOCK* build_slot_block(HSSI_XCVR_GROUP* group, std::vector<HSSI_XCVR_GROUP*>& partial,
                                             std::vector<HSSI_XCVR_GROUP*>& bonded,
                                             std::vector<HSSI_XCVR_GROUP*>& full);
    // Appends the groups of the strip's faces (face by face, in face order) whose PMA-aux key is the key;
    // key -1 takes every group.
    void collect_face_groups(std::vector<HSSI_XCVR_GROUP*>& out, int32_t key) const;
    // Lays the packed slot blocks out on the strip's channel pairs (GT blocks first, then plain, then
    // odd blocks), appending to the positions and positioned groups. Always true.
    bool assign_block_positions(std::vector<HSSI_SLOT_BLOCK*>& blocks) const;

private:
    const HSSI_CHANNEL_SET& m_strip;
    HSSI_CHECK_RUN_STATE& m_run;
};
