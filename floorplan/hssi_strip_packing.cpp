// Slot-block packing of a strip: whether the groups of the strip's faces and one more face can share the
// strip's PLL slots. Groups whose clocking allows it are paired, blocks merged, and when the blocks
// need too many slots small ones are split and merged again; each hard-IP group gives one slot of slack.
#include "floorplan/hssi_strip_fit.h"

#include "checker/hssi_channel_set.h"
#include "checker/hssi_check_run_state.h"
#include "checker/hssi_checker_assert.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_face.h"
#include "checker/hssi_resource_usage.h"
#include "checker/hssi_slot_block.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"

#include <algorithm>

namespace {

using GROUPS = std::vector<HSSI_XCVR_GROUP*>;

uint32_t tx_of(const HSSI_XCVR_GROUP* group) { return group->demand().m_tx_channels; }

// Takes the entry out of the list: the last entry takes its place.
HSSI_XCVR_GROUP* take(GROUPS& list, size_t index) {
    HSSI_XCVR_GROUP* group = list[index];
    list[index] = list.back();
    list.pop_back();
    return group;
}

// The index of the group with the largest value above `floor` that `accept` allows (first on ties);
// -1 when none.
template <typename VALUE, typename ACCEPT>
int64_t best_of(const GROUPS& list, uint32_t floor, VALUE value, ACCEPT accept) {
    int64_t best = -1;
    uint32_t best_value = floor;
    for (size_t i = 0; i < list.size(); ++i) {
        const uint32_t v = value(list[i]);
        if (!accept(list[i], v) || v <= best_value) continue;
        best = static_cast<int64_t>(i);
        best_value = v;
    }
    return best;
}

bool shares_first_pll(const HSSI_XCVR_GROUP* a, const HSSI_XCVR_GROUP* b) {
    if (a->xcvr_channels().empty() || b->xcvr_channels().empty()) return false;
    const std::vector<FPP_CELL*>& pa = a->xcvr_channels().front()->pll_cells();
    const std::vector<FPP_CELL*>& pb = b->xcvr_channels().front()->pll_cells();
    return std::any_of(pa.begin(), pa.end(), [&](FPP_CELL* pll) {
        return pll != nullptr && std::find(pb.begin(), pb.end(), pll) != pb.end();
    });
}

bool same_first_atom(const HSSI_XCVR_GROUP* a, const HSSI_XCVR_GROUP* b) {
    return !a->refclk_pad_atoms().empty() && !b->refclk_pad_atoms().empty() &&
           *a->refclk_pad_atoms().begin() == *b->refclk_pad_atoms().begin();
}

// The block of a group with two master CGBs or more: the partners of its first two partial PLL runs
// around it.
HSSI_SLOT_BLOCK* multi_master_block(HSSI_XCVR_GROUP* group, GROUPS& partial, GROUPS& bonded, GROUPS& full) {
    std::vector<int32_t> run_list;
    const uint32_t runs = static_cast<uint32_t>(group->collect_pll_runs(run_list));
    uint32_t extra = 0;
    HSSI_XCVR_GROUP* partners[2] = {nullptr, nullptr};
    for (size_t e = 0; e < 2; ++e) {
        // A group with one PLL run has no second partial run to fill.
        const uint32_t q = e < run_list.size() ? static_cast<uint32_t>(std::max(run_list[e], 0)) : 0;
        if (q == 0) continue;
        const auto tx = [](const HSSI_XCVR_GROUP* g) { return tx_of(g); };
        const auto fits = [q](const HSSI_XCVR_GROUP*, uint32_t v) { return q + v <= 6; };
        const int64_t in_partial = best_of(partial, 0, tx, fits);
        if (in_partial >= 0) {
            int64_t in_full = -1;
            // A partner that fills whole thirds of the run is worth trading for a larger full group.
            if (q % 3 == 0) in_full = best_of(full, tx_of(partial[static_cast<size_t>(in_partial)]), tx, fits);
            if (in_full >= 0) {
                partners[e] = take(full, static_cast<size_t>(in_full));
            } else {
                if (static_cast<size_t>(in_partial) >= partial.size())
                    HSSI_CHECKER_INTERNAL_ERROR("old_best_index < face_size2");
                partners[e] = take(partial, static_cast<size_t>(in_partial));
            }
            continue;
        }
        const int64_t in_bonded = best_of(
            bonded, 0, [](const HSSI_XCVR_GROUP* g) { return tx_of(g) % 6; }, fits);
        if (in_bonded >= 0) {
            extra += 2 * (tx_of(bonded[static_cast<size_t>(in_bonded)]) / 6);
            partners[e] = take(bonded, static_cast<size_t>(in_bonded));
            continue;
        }
        const int64_t in_full = best_of(full, 0, tx, fits);
        if (in_full >= 0) partners[e] = take(full, static_cast<size_t>(in_full));
    }
    auto* block = new HSSI_SLOT_BLOCK;
    if (partners[0] != nullptr) block->m_groups.push_back(partners[0]);
    block->m_groups.push_back(group);
    if (partners[1] != nullptr) block->m_groups.push_back(partners[1]);
    block->m_slots = static_cast<uint16_t>(2 * runs + extra);
    return block;
}

// The block of a group with at most one master CGB: itself and the partner that saves it most slots.
HSSI_SLOT_BLOCK* partial_block(HSSI_XCVR_GROUP* group, GROUPS& partial, GROUPS& bonded, GROUPS& full) {
    auto* block = new HSSI_SLOT_BLOCK;
    block->m_groups.push_back(group);
    const uint32_t g_tx = tx_of(group);

    int64_t best = -1;
    uint32_t limit = 0;
    for (size_t i = 0; i < partial.size(); ++i) {
        const HSSI_XCVR_GROUP* p = partial[i];
        const uint32_t p_tx = tx_of(p);
        if (shares_first_pll(group, p)) {
            best = static_cast<int64_t>(i);
            limit = g_tx + p_tx;
        } else if (hssi_pair_slot_count(group, p) != 0) {
            if (p_tx > limit) {
                best = static_cast<int64_t>(i);
                limit = p_tx;
            } else if (p_tx == limit && best >= 0 && same_first_atom(group, p)) {
                best = static_cast<int64_t>(i);
            }
        }
    }
    if (best >= 0) {
        // Two groups of one TX channel at most gain nothing from sharing.
        if (tx_of(partial[static_cast<size_t>(best)]) + g_tx > 2)
            block->m_groups.push_back(take(partial, static_cast<size_t>(best)));
    } else {
        const int64_t in_bonded = best_of(
            bonded, 0,
            [g_tx](const HSSI_XCVR_GROUP* k) {
                const uint32_t k_tx = tx_of(k);
                return (k_tx + g_tx) % 6 == 0 ? k_tx % 3 + 1 : k_tx % 3;
            },
            [group](const HSSI_XCVR_GROUP* k, uint32_t) { return hssi_pair_slot_count(group, k) != 0; });
        if (in_bonded >= 0) {
            block->m_groups.push_back(take(bonded, static_cast<size_t>(in_bonded)));
        } else {
            const int64_t in_full = best_of(
                full, 0, [](const HSSI_XCVR_GROUP* w) { return tx_of(w); },
                [group, g_tx](const HSSI_XCVR_GROUP* w, uint32_t v) {
                    return g_tx + v <= 6 && hssi_pair_slot_count(group, w) != 0;
                });
            if (in_full >= 0) block->m_groups.insert(block->m_groups.begin(), take(full, static_cast<size_t>(in_full)));
        }
    }
    if (block->m_groups.size() >= 2) {
        const uint32_t pair = hssi_pair_slot_count(block->m_groups[0], block->m_groups[1]);
        block->m_slots = static_cast<uint16_t>(pair != 0 ? pair : 2);
    } else {
        block->m_slots = static_cast<uint16_t>(group->demand().pll_positions());
    }
    return block;
}

uint32_t total_slots(const HSSI_SLOT_BLOCK_LIST& blocks) {
    uint32_t sum = 0;
    for (const HSSI_SLOT_BLOCK* block : blocks) sum += block->m_slots;
    return sum;
}

HSSI_SLOT_BLOCK* block_of(HSSI_XCVR_GROUP* group, uint32_t slots) {
    auto* block = new HSSI_SLOT_BLOCK;
    block->m_groups.push_back(group);
    block->m_slots = static_cast<uint16_t>(slots);
    return block;
}

// The groups of the strip's faces sorted by how they can share slots, and their summed demand.
struct PACKING {
    GROUPS full;
    GROUPS partial;
    GROUPS multi_master;
    GROUPS bonded;
    HSSI_RESOURCE_USAGE demand;
    // The strip's slots, and the slack its hard-IP groups give.
    uint32_t slots = 0;
    uint32_t hips = 0;
};

// Faces the round lets go as one block do; every other face's groups go to the list of their kind.
void sort_face_groups(const std::vector<HSSI_FACE*>& faces, int32_t round, PACKING& packing,
                      HSSI_SLOT_BLOCK_LIST& blocks) {
    for (const HSSI_FACE* each : faces) {
        if (HSSI_SLOT_BLOCK* whole = each->whole_face_block(round)) {
            blocks.push_back(whole);
            continue;
        }
        for (HSSI_XCVR_GROUP* group : each->groups()) {
            const HSSI_RESOURCE_USAGE usage = group->demand();
            packing.demand.accumulate(usage);
            const bool gt = !group->xcvr_channels().empty() && group->xcvr_channels().front()->flags().gt_channel;
            if (gt)
                packing.full.push_back(group);
            else if (group->master_cgbs().empty() && !group->is_bonded())
                (usage.m_tx_channels % 3 != 0 ? packing.partial : packing.full).push_back(group);
            else
                (group->master_cgbs().size() >= 2 ? packing.multi_master : packing.bonded).push_back(group);
        }
    }
}

// Multi-master groups, then the partial groups from the largest demand down, each with its partners.
void block_partial_groups(PACKING& packing, HSSI_SLOT_BLOCK_LIST& blocks) {
    auto partial_value = [](const HSSI_XCVR_GROUP* g) {
        return static_cast<uint32_t>(g->demand().m_cdr_plls) + static_cast<uint32_t>(g->xcvr_channels().size());
    };
    std::stable_sort(
        packing.partial.begin(), packing.partial.end(),
        [&](const HSSI_XCVR_GROUP* a, const HSSI_XCVR_GROUP* b) { return partial_value(a) < partial_value(b); });
    for (HSSI_XCVR_GROUP* group : packing.multi_master)
        blocks.push_back(HSSI_STRIP_FIT::build_slot_block(group, packing.partial, packing.bonded, packing.full));
    while (!packing.partial.empty()) {
        HSSI_XCVR_GROUP* group = packing.partial.back();
        packing.partial.pop_back();
        blocks.push_back(HSSI_STRIP_FIT::build_slot_block(group, packing.partial, packing.bonded, packing.full));
    }
    hssi_compact_slot_blocks(blocks, 0);
}

// Bonded groups join a block they can share with, where there is one.
void join_bonded_groups(GROUPS& bonded, HSSI_SLOT_BLOCK_LIST& blocks) {
    bool merged = false;
    for (size_t i = 0; i < bonded.size();) {
        HSSI_SLOT_BLOCK* probe = hssi_single_group_slot_block(bonded[i]);
        bool joined = false;
        for (HSSI_SLOT_BLOCK* block : blocks) {
            bool atom = false;
            bool pll = false;
            uint32_t merged_slots = 0;
            if (!hssi_slot_blocks_can_merge(block, probe, atom, pll, merged_slots)) continue;
            hssi_merge_slot_blocks(block, probe, merged_slots);
            bonded.erase(bonded.begin() + static_cast<std::ptrdiff_t>(i));
            joined = merged = true;
            break;
        }
        if (!joined) {
            delete probe;
            ++i;
        }
    }
    if (merged) hssi_compact_slot_blocks(blocks, 0);
}

// Splits and merges blocks again when they need more slots than the strip and its hard-IP slack give.
void compact_to_strip(HSSI_SLOT_BLOCK_LIST& blocks, const PACKING& packing) {
    const uint32_t sum = total_slots(blocks);
    if (sum > packing.slots + packing.hips)
        hssi_compact_slot_blocks(blocks, static_cast<int32_t>(sum - packing.hips - packing.slots));
}

// Small bonded groups go between the big ones, sharing their slots; the rest of the small ones take a
// slot each. Answers the slots of these blocks.
uint32_t interleave_small_groups(const GROUPS& big, const GROUPS& small, HSSI_SLOT_BLOCK_LIST& blocks) {
    auto* interleaved = new HSSI_SLOT_BLOCK;
    size_t small_used = 0;
    for (size_t k = 0; k < big.size(); ++k) {
        if (k < small.size()) {
            interleaved->m_groups.push_back(small[k]);
            small_used = k + 1;
        }
        interleaved->m_groups.push_back(big[k]);
    }
    if (big.size() < small.size()) {
        interleaved->m_groups.push_back(small[big.size()]);
        small_used = big.size() + 1;
    }
    uint32_t z_channels = 0;
    for (const HSSI_XCVR_GROUP* group : interleaved->m_groups)
        z_channels += static_cast<uint32_t>(group->xcvr_channels().size());
    interleaved->m_slots = static_cast<uint16_t>((z_channels + 2) / 3);
    uint32_t own = interleaved->m_slots;
    if (interleaved->m_slots != 0)
        blocks.push_back(interleaved);
    else
        delete interleaved;
    for (size_t k = small_used; k < small.size(); ++k) {
        blocks.push_back(block_of(small[k], 1));
        own += 1;
    }
    return own;
}

// The bonded groups no block took, each kind in blocks of its own; answers the slots of the clocked,
// big and small groups' blocks.
uint32_t block_leftover_bonded(const GROUPS& bonded, HSSI_SLOT_BLOCK_LIST& blocks) {
    GROUPS clocked;
    GROUPS big;
    GROUPS small;
    for (HSSI_XCVR_GROUP* group : bonded) {
        if (group->flags().master_source_found && !group->flags().hard_ip)
            clocked.push_back(group);
        else if (group->count_plls_of_kind(HSSI_PLL_KIND::LC_PLL) <= 2 &&
                 group->count_plls_of_kind(HSSI_PLL_KIND::CMU_FPLL) <= 2)
            (group->xcvr_channels().size() > 2 ? big : small).push_back(group);
        else
            blocks.push_back(block_of(group, 2));
    }
    uint32_t own = interleave_small_groups(big, small, blocks);
    for (HSSI_XCVR_GROUP* group : clocked) {
        const uint32_t group_slots = (static_cast<uint32_t>(group->xcvr_channels().size()) + 2) / 3;
        blocks.push_back(block_of(group, group_slots));
        own += group_slots;
    }
    return own;
}

// Blocks that need the strip's slots exactly, hard-IP slack included, fit only when the bonded groups'
// own slots leave room for the CDR PLLs.
bool blocks_fit(const HSSI_SLOT_BLOCK_LIST& blocks, const PACKING& packing, uint32_t own) {
    const uint32_t sum = total_slots(blocks);
    if (sum <= packing.slots) return true;
    if (sum < packing.slots + packing.hips) return true;
    if (sum > packing.slots + packing.hips) return false;
    return own + packing.demand.m_cdr_plls <= packing.slots;
}

}  // namespace

HSSI_SLOT_BLOCK* HSSI_STRIP_FIT::build_slot_block(HSSI_XCVR_GROUP* group, GROUPS& partial, GROUPS& bonded,
                                                  GROUPS& full) {
    if (group->master_cgbs().size() >= 2) return multi_master_block(group, partial, bonded, full);
    return partial_block(group, partial, bonded, full);
}

bool HSSI_STRIP_FIT::pack_slot_blocks(HSSI_FACE* face, HSSI_SLOT_BLOCK_LIST& blocks) const {
    if (m_strip.channels().empty()) return false;
    std::vector<HSSI_FACE*>& faces = m_run.set(&m_strip).faces;
    faces.push_back(face);
    PACKING packing;
    packing.slots = (static_cast<uint32_t>(m_strip.channel_count()) / 2 + 2) / 3;

    sort_face_groups(faces, m_run.assign_round(), packing, blocks);
    block_partial_groups(packing, blocks);
    join_bonded_groups(packing.bonded, blocks);
    packing.hips = packing.demand.hip_groups();
    compact_to_strip(blocks, packing);

    for (HSSI_XCVR_GROUP* group : packing.full) blocks.push_back(hssi_single_group_slot_block(group));
    const uint32_t own = block_leftover_bonded(packing.bonded, blocks);
    if (!packing.bonded.empty()) compact_to_strip(blocks, packing);

    auto last = std::find(faces.rbegin(), faces.rend(), face);
    if (last != faces.rend()) faces.erase(std::next(last).base());
    return blocks_fit(blocks, packing, own);
}
