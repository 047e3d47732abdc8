/*
 * Collects transceiver groups into a face, sums their demand and derives from it the face's
 * family, its rank and the slot block it needs. open_with sets the face up from one group,
 * add_group merges further ones, and the ranking and block methods then read the accumulated
 * usage. The groups are borrowed pointers and must outlive the face.
 */
#include "checker/hssi_face.h"

#include "checker/hssi_slot_block.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"

#include <algorithm>

HSSI_FACE::HSSI_FACE() = default;

HSSI_FACE::~HSSI_FACE() = default;

void HSSI_FACE::take_fam_type_from(const HSSI_XCVR_GROUP& first_group) { m_fam_type = fam_type_of(first_group); }

HSSI_FACE_FAMILY HSSI_FACE::fam_type_of(const HSSI_XCVR_GROUP& group) {
    // A group without channels counts as kind NONE and so ends up PLAIN.
    const HSSI_CHANNEL_KIND kind =
        group.xcvr_channels().empty() ? HSSI_CHANNEL_KIND::NONE : group.xcvr_channels().front()->kind();
    return kind == HSSI_CHANNEL_KIND::M3_DUPLEX ? HSSI_FACE_FAMILY::M3_DUPLEX
           : kind == HSSI_CHANNEL_KIND::Y4410C  ? HSSI_FACE_FAMILY::Y4410C
                                                : HSSI_FACE_FAMILY::PLAIN;
}

// The block is allocated here and the face keeps no pointer to it. Any round other than 1, 2 or 3
// yields null.
HSSI_SLOT_BLOCK* HSSI_FACE::whole_face_block(int32_t round) const {
    if (m_groups.size() < 2) return nullptr;
    const uint32_t tx = m_usage.m_tx_channels;
    const bool meets = round == 1 ? tx <= 6 : round == 2 ? tx == 3 : round == 3 ? tx <= 3 : false;
    if (!meets) return nullptr;
    auto* block = new HSSI_SLOT_BLOCK;
    block->m_groups = m_groups;
    // One slot needs at most 3 TX channels and neither PLL count equal to 2: 3 TX with one LC PLL
    // takes 1 slot, 3 TX with two LC PLLs takes 2, and so does 5 TX.
    block->m_slots = tx <= 3 && m_usage.cmu_fplls() != 2 && m_usage.m_lc_plls != 2 ? 1 : 2;
    block->m_gt = static_cast<uint16_t>(m_usage.gt_marker());
    return block;
}

bool hssi_face_order_less(const HSSI_FACE* a, const HSSI_FACE* b) {
    const HSSI_RESOURCE_USAGE& ua = a->usage();
    const HSSI_RESOURCE_USAGE& ub = b->usage();
    if (ua.hip_groups() != ub.hip_groups()) return ua.hip_groups() > ub.hip_groups();
    if (ua.pll_positions() != ub.pll_positions()) return ua.pll_positions() > ub.pll_positions();
    if (ua.m_tx_channels != ub.m_tx_channels) return ua.m_tx_channels > ub.m_tx_channels;
    if (ua.m_rx_channels != ub.m_rx_channels) return ua.m_rx_channels > ub.m_rx_channels;
    if (a->groups().size() != b->groups().size()) return a->groups().size() > b->groups().size();
    // Faces that tie this far and lack a group or a channel to name compare as equal.
    if (a->groups().empty() || b->groups().empty()) return false;
    const HSSI_XCVR_GROUP* ga = a->groups().front();
    const HSSI_XCVR_GROUP* gb = b->groups().front();
    if (ga->xcvr_channels().empty() || gb->xcvr_channels().empty()) return false;
    // std::string compares its bytes as unsigned characters.
    return ga->xcvr_channels().front()->name() > gb->xcvr_channels().front()->name();
}

// Atoms and usage are replaced but the group is appended, so this belongs on an empty face.
void HSSI_FACE::open_with(HSSI_XCVR_GROUP* group, const HSSI_RESOURCE_USAGE& usage) {
    m_refclk_pad_atoms = group->refclk_pad_atoms();
    m_groups.push_back(group);
    m_usage = usage;
    take_fam_type_from(*group);
}

void HSSI_FACE::add_group(HSSI_XCVR_GROUP* group, const HSSI_RESOURCE_USAGE& usage) {
    m_groups.push_back(group);
    m_refclk_pad_atoms.insert(group->refclk_pad_atoms().begin(), group->refclk_pad_atoms().end());
    m_usage.accumulate(usage);
}

// Groups that compare equal keep their joining order. The family is not taken again, even when
// another group moves to the front.
void HSSI_FACE::order_groups() { std::stable_sort(m_groups.begin(), m_groups.end(), hssi_group_order_less); }
