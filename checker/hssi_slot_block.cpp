/*
 * Packs transceiver groups into slot blocks and reshapes a list of them to take fewer slots.
 * Compaction sorts the list, splits some blocks back into single-group ones, then tests pairs and
 * merges those that fit. The merge test only reads the blocks and works out the slot count, which
 * the merge then stores without checking it again, so a merge has to follow a successful test of
 * the same pair. Merging frees the second block, and the caller must drop its list entry. The pair
 * count stands apart: it works on two groups' demands without building a block.
 */
#include "checker/hssi_slot_block.h"

#include "checker/hssi_resource_usage.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_navigation.h"
#include "platform/fpp/fpp_cell.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// The static empty vector gives a group without channels something to refer to. The merge test
// takes begin() and end() from separate calls, so both must yield the same vector.
const std::vector<FPP_CELL*>& first_channel_plls(const HSSI_XCVR_GROUP* group) {
    static const std::vector<FPP_CELL*> none;
    return group->xcvr_channels().empty() ? none : group->xcvr_channels().front()->pll_cells();
}

bool is_master(const HSSI_XCVR_GROUP* group) { return !group->master_cgbs().empty(); }

}  // namespace

HSSI_SLOT_BLOCK* hssi_single_group_slot_block(HSSI_XCVR_GROUP* group) {
    const HSSI_RESOURCE_USAGE usage = group->demand();
    auto* block = new HSSI_SLOT_BLOCK;
    block->m_groups.push_back(group);
    // The PLL positions come from a 10-bit field, so the cast to 16 bits loses nothing.
    block->m_slots = static_cast<uint16_t>(usage.pll_positions());
    block->m_gt = static_cast<uint16_t>(usage.gt_marker());
    return block;
}

uint32_t hssi_pair_slot_count(const HSSI_XCVR_GROUP* a, const HSSI_XCVR_GROUP* b) {
    const HSSI_RESOURCE_USAGE ua = a->demand();
    const HSSI_RESOURCE_USAGE ub = b->demand();
    const uint32_t e = static_cast<uint32_t>(ua.m_tx_channels) + ub.m_tx_channels;
    // Rounds up to one slot per three TX channels: 4 channels give (4 + 2) / 3 = 2. If the two
    // groups ask for 3 positions on their own, pairing takes 2 instead; if they ask for 2, nothing
    // is gained and the answer is 0.
    const uint32_t s = (e + 2) / 3;
    const uint32_t f = ua.pll_positions() + ub.pll_positions();
    const uint32_t lc = static_cast<uint32_t>(ua.m_lc_plls) + ub.m_lc_plls;
    const uint32_t fpll = ua.cmu_fplls() + ub.cmu_fplls();
    const uint32_t cdr = static_cast<uint32_t>(ua.m_cdr_plls) + ub.m_cdr_plls;
    if (s == f || lc >= f || fpll >= f) return 0;
    // With a master in the pair only the CDR PLLs are still checked, against the summed positions;
    // without one, fixed limits on channels and PLLs apply.
    if (is_master(a) || is_master(b)) return cdr <= f ? s : 0;
    return e <= 6 && cdr <= 2 && lc <= 2 && fpll <= 2 ? s : 0;
}

bool hssi_slot_blocks_can_merge(const HSSI_SLOT_BLOCK* a, const HSSI_SLOT_BLOCK* b, bool& shared_atom, bool& shared_pll,
                                uint32_t& slots) {
    shared_atom = false;
    shared_pll = false;
    uint32_t c = 0;
    uint32_t masters = 0;
    HSSI_RESOURCE_USAGE sum;
    std::set<CDB_ATOM_NODE*> atoms_a;
    std::set<CDB_ATOM_NODE*> atoms_b;
    // PLL cells in the order met: the count by type below walks them by type id.
    std::set<FPP_CELL*> plls;
    for (const HSSI_XCVR_GROUP* group : a->m_groups) {
        c += static_cast<uint32_t>(group->xcvr_channels().size());
        group->compute_resource_usage(sum);
        if (is_master(group)) ++masters;
        atoms_a.insert(group->refclk_pad_atoms().begin(), group->refclk_pad_atoms().end());
        plls.insert(first_channel_plls(group).begin(), first_channel_plls(group).end());
    }
    // A block of whole banks without a master has nothing left to share.
    if (sum.m_tx_channels % 6 == 0 && masters == 0) return false;
    for (const HSSI_XCVR_GROUP* group : b->m_groups) {
        c += static_cast<uint32_t>(group->xcvr_channels().size());
        group->compute_resource_usage(sum);
        if (is_master(group)) ++masters;
        atoms_b.insert(group->refclk_pad_atoms().begin(), group->refclk_pad_atoms().end());
        for (FPP_CELL* pll : first_channel_plls(group)) {
            if (pll == nullptr) continue;
            // The set already holds A's PLLs and those of B's earlier groups, so a hit can also
            // come from two groups within B.
            if (plls.count(pll) != 0) shared_pll = true;
            plls.insert(pll);
        }
    }
    shared_atom = std::any_of(atoms_a.begin(), atoms_a.end(), [&](CDB_ATOM_NODE* atom) { return atoms_b.count(atom); });
    // A merged block may hold one master at most. Without a master the limit is 6 channel records;
    // with one it is 12 TX channels, however many records there are.
    if (!(masters < 2 && ((masters == 0 && c <= 6) || (masters >= 1 && sum.m_tx_channels <= 12)))) return false;

    std::map<uint32_t, uint32_t> by_type;
    std::set<uint32_t> cdr_types;
    for (const FPP_CELL* pll : plls) {
        if (pll == nullptr) continue;
        const uint32_t id = pll->type().id();
        ++by_type[id];
        if (hssi_cell_type_contains(pll, "CDR_PLL")) cdr_types.insert(id);
    }
    bool pair = false;
    for (const auto& [id, n] : by_type) {
        // PLLs of these types take up room like channel records. With 5 records and no master, one
        // CDR PLL brings c to 6 and passes, while two bring it to 7 and refuse the merge.
        if (cdr_types.count(id) != 0 || id == 1) {
            c += n;
            if (c > 6 && masters == 0) return false;
        }
        if (n > (masters == 0 ? 2u : 4u)) return false;
        if (n == 2) pair = true;
    }
    // Five records and PLLs together give (5 + 2) / 3 = 2 slots. Two records with two PLLs of one
    // other type give 1, which is raised to 2 because of the pair.
    slots = (c + 2) / 3;
    if (slots < 2 && pair) slots = 2;
    return true;
}

void hssi_merge_slot_blocks(HSSI_SLOT_BLOCK* a, HSSI_SLOT_BLOCK* b, uint32_t slots) {
    a->m_groups.insert(a->m_groups.end(), b->m_groups.begin(), b->m_groups.end());
    std::vector<HSSI_XCVR_GROUP*> master_groups;
    HSSI_RESOURCE_USAGE sum;
    for (HSSI_XCVR_GROUP* group : a->m_groups) {
        if (is_master(group)) master_groups.push_back(group);
        group->compute_resource_usage(sum);
    }
    a->m_slots = static_cast<uint16_t>(slots);
    a->m_gt = static_cast<uint16_t>(sum.gt_marker());
    // B's group pointers were copied above, so only the block itself goes. A and B must be
    // different blocks.
    delete b;

    if (!master_groups.empty()) {
        // The masters go where the groups before them would overflow one bank's channels or PLLs.
        std::vector<HSSI_XCVR_GROUP*> order;
        HSSI_RESOURCE_USAGE running;
        bool inserted = false;
        for (HSSI_XCVR_GROUP* group : a->m_groups) {
            if (is_master(group)) continue;
            group->compute_resource_usage(running);
            // The group that tips the running demand over lands behind the masters: with 4, 2 and
            // 1 TX channels the demand reads 4, 6 and 7, so the masters go between the second and
            // third group.
            if (!inserted && (running.m_tx_channels > 6 || running.m_lc_plls > 2 || running.cmu_fplls() > 2)) {
                order.insert(order.end(), master_groups.begin(), master_groups.end());
                inserted = true;
            }
            order.push_back(group);
        }
        if (!inserted) order.insert(order.end(), master_groups.begin(), master_groups.end());
        a->m_groups = std::move(order);
    }

    std::vector<HSSI_XCVR_GROUP*> cdr;
    std::vector<HSSI_XCVR_GROUP*> others;
    for (HSSI_XCVR_GROUP* group : a->m_groups)
        (group->count_plls_of_kind(HSSI_PLL_KIND::CDR_PLL) > 0 ? cdr : others).push_back(group);
    if (cdr.empty()) return;
    // This pass runs after the masters are placed and can shift them: groups X, C1, M, C2, where
    // C1 and C2 have CDR PLLs, become C1, X, M, C2.
    std::vector<HSSI_XCVR_GROUP*> order{cdr.front()};
    order.insert(order.end(), others.begin(), others.end());
    order.insert(order.end(), cdr.begin() + 1, cdr.end());
    a->m_groups = std::move(order);
}

void hssi_compact_slot_blocks(HSSI_SLOT_BLOCK_LIST& blocks, int32_t excess) {
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const HSSI_SLOT_BLOCK* x, const HSSI_SLOT_BLOCK* y) { return x->m_slots > y->m_slots; });
    if (excess != 0) {
        for (size_t i = 0; i < blocks.size();) {
            HSSI_SLOT_BLOCK* block = blocks[i];
            // Single-group blocks are passed over, so the ones appended below aren't split again.
            // After an erase i stays put, since the next block has moved into its place. An excess
            // of 3 splits two 2-slot blocks: 3, 1, -1.
            if (block->m_slots > 2 || block->m_groups.size() < 2) {
                ++i;
                continue;
            }
            blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(i));
            excess -= block->m_slots;
            for (HSSI_XCVR_GROUP* group : block->m_groups) blocks.push_back(hssi_single_group_slot_block(group));
            delete block;
            if (excess < 1) break;
        }
    }
    enum class NEED { SHARED_PLL, SHARED_ATOM, ANY };
    for (size_t i = 0; i < blocks.size(); ++i) {
        HSSI_SLOT_BLOCK* x = blocks[i];
        for (NEED need : {NEED::SHARED_PLL, NEED::SHARED_ATOM, NEED::ANY}) {
            // Walking from the back keeps the entries still to be visited in place after an erase.
            // X grows with each merge, so later candidates are tested against the enlarged block.
            // The merge has freed blocks[j], so its entry must go at once.
            for (size_t j = blocks.size() - 1; j > i; --j) {
                bool atom = false;
                bool pll = false;
                uint32_t slots = 0;
                if (!hssi_slot_blocks_can_merge(x, blocks[j], atom, pll, slots)) continue;
                if ((need == NEED::SHARED_PLL && !pll) || (need == NEED::SHARED_ATOM && !atom)) continue;
                hssi_merge_slot_blocks(x, blocks[j], slots);
                blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(j));
            }
        }
    }
}

void hssi_delete_slot_blocks(HSSI_SLOT_BLOCK_LIST& blocks) {
    for (HSSI_SLOT_BLOCK*& block : blocks) {
        delete block;
        block = nullptr;
    }
    blocks.clear();
}
