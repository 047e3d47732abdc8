/*
 * Four checks each judge one strip of the placed model and post what they find to the report,
 * while their return value stays the same. Each gathers its own facts first: channels tallied per
 * bank, the groups on the strip, the strip's PLL locations, or positions in the PLL column. Small
 * helpers read atom parameters and turn a missing atom or parameter into a neutral value, so that
 * the checks can compare without testing for it. No check hands results to another; they share
 * only the model and the report.
 */
#include "checker/hssi_bank_mix_rules.h"

#include "checker/hssi_atom_bit_vector.h"
#include "checker/hssi_atx_spacing_rules.h"
#include "checker/hssi_channel_set.h"
#include "checker/hssi_checker_report.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_placed_queries.h"
#include "checker/hssi_post_placement_rules.h"
#include "checker/hssi_reconfig_settings.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_pm_mk2_tx_path_link.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"

#include <array>
#include <map>

namespace {

constexpr size_t BANK_RECORDS = 4;
constexpr int32_t CHANNELS_PER_FAST_GT_BANK = 4;
constexpr uint64_t JTILE_GT_RATE_LIMIT = 26600000000;
constexpr int64_t RECONFIG_CGB_RATE_LIMIT = 10737418240;  // 10 x 2^30
constexpr size_t RECONFIG_GROUP_MEMBERS = 16;
constexpr uint64_t OTN_SDI_RATE_FLOOR = 9000000000;
constexpr int CDB_TRUE = 1;

// Reads an enum parameter as a plain number. A null atom and a failed read both give 0, which a
// caller cannot tell from a stored 0; the callers here therefore look for nonzero values only.
int enum_param(const CDB_ATOM_NODE* atom, uint32_t id) {
    int value = 0;
    if (atom == nullptr || !cga_current_interface()->get_enum_data(atom, id, &value)) return 0;
    return value;
}

// Gives 0 when there is no current device or it has no basic info.
int current_tile_kind() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_BASIC_INFO* info = device != nullptr ? device->get_basic_info() : nullptr;
    return info != nullptr ? DEV_PART_MANAGER().get_sip_tile_of(info->get_part_enum()) : 0;
}

// The first channel's flag stands for the whole group. The empty test must come first because
// front() on an empty vector is undefined, and callers rely on it: a true result means that the
// group has a first channel.
bool is_gt_group(const HSSI_XCVR_GROUP* group) {
    return !group->xcvr_channels().empty() && group->xcvr_channels().front()->flags().gt_channel;
}

std::string hpath(const CDB_ATOM_NODE* atom) { return atom != nullptr ? atom->get_string_hpath() : std::string(); }

// The tally of one bank. The highest rate comes from channels of GT groups only, whereas the link
// flag may come from any channel in the bank.
struct BANK_RECORD {
    int32_t gt_count = 0;
    int32_t gx_count = 0;
    uint64_t highest_gt_rate = 0;
    bool link_lr = false;
    std::string name;
};

}  // namespace

bool HSSI_BANK_MIX_RULES::check_bank_gt_channel_limit(int32_t strip_index) {
    // Built anew for each call, so the tallies of different strips do not mix.
    std::array<BANK_RECORD, BANK_RECORDS> banks{};
    const int kind = current_tile_kind();
    static const FPP_SYMBOL io_bank = FPP_SYMBOL::use("IO_BANK");
    static const FPP_SYMBOL mk2_tx_buf = FPP_SYMBOL::use("HSSI_MK2_PMA_TX_BUF");
    for (const HSSI_XCVR_GROUP* group : m_checker.groups()) {
        const bool gt = is_gt_group(group);
        for (const HSSI_XCVR_CHANNEL* member : group->xcvr_channels()) {
            FPP_LOCATION* location = member->cell() != nullptr ? member->cell()->location() : nullptr;
            // Each member is filed by its own location, so a group that spans strips adds only its
            // members on this one. An unplaced member counts nowhere.
            if (location == nullptr || m_checker.get_strip_index(location) != strip_index) continue;
            const int32_t channel = m_checker.get_channel_index(location);
            const FPP_LOCATION* io = hssi_find_leaf_location_of_type(location, "IO_CLUSTER");
            // The records cover the banks 0 to 3; a channel without an index, or past them, is in none.
            if (io == nullptr || channel < 0 || channel / HSSI_CHANNELS_PER_BANK >= static_cast<int32_t>(BANK_RECORDS))
                continue;
            BANK_RECORD& bank = banks[static_cast<size_t>(channel / HSSI_CHANNELS_PER_BANK)];
            // The first channel whose IO cluster has an IO_BANK parent names the bank for the
            // notes below.
            if (bank.name.empty())
                if (const FPP_LOCATION* named = io->parent(io_bank)) bank.name = named->name();
            ++(gt ? bank.gt_count : bank.gx_count);
            const uint64_t rate = HSSI_POST_PLACEMENT_RULES::get_channel_tx_datarate(m_checker, location);
            if (gt && rate > bank.highest_gt_rate) bank.highest_gt_rate = rate;
            for (const FPP_CELL* buffer : member->cell()->get_children(mk2_tx_buf)) {
                const CDB_ATOM_NODE* atom = hssi_atom_of_cell(buffer);
                int link = 0;
                if (atom == nullptr ||
                    !cga_current_interface()->get_enum_data(atom, HSSI_PARAM_MK2_TX_PATH_LINK, &link))
                    continue;
                // The link setting is compared by its text. One matching buffer marks the whole
                // bank and nothing clears the mark, so the channel's other buffers need no look.
                if (VTL_ENUM_TRANSLATOR<CDB_PM_MK2_TX_PATH_LINK_ENUM>::get().enum_to_string(
                        static_cast<CDB_PM_MK2_TX_PATH_LINK_ENUM>(link)) == "lr") {
                    bank.link_lr = true;
                    break;
                }
            }
        }
    }
    for (const BANK_RECORD& bank : banks) {
        // GT and GX channels count together: one GT and four GX make 5, which is over 4, while one
        // and three just fit. On the J tile a note also needs an lr link and a GT rate above
        // 26600000000, that exact rate being still allowed; on the W tile a single GT channel is
        // enough.
        const int32_t channels = bank.gt_count + bank.gx_count;
        if (kind == HSSI_SIP_TILE_J && bank.highest_gt_rate > JTILE_GT_RATE_LIMIT && bank.link_lr &&
            channels > CHANNELS_PER_FAST_GT_BANK)
            m_report.post_note(msg_WHSSI_HSSI_JTILE_GT_LIMIT(bank.name));
        if (kind == HSSI_SIP_TILE_W && bank.gt_count > 0 && channels > CHANNELS_PER_FAST_GT_BANK)
            m_report.post_note(msg_WHSSI_HSSI_WTILE_GT_LIMIT(bank.name));
    }
    return true;
}

// Looks for a large group with one fast master CGB, then for any other group on the strip that
// uses an fPLL. The PLLs named are those of the large group's first channel, not the fPLLs of the
// other group.
bool HSSI_BANK_MIX_RULES::check_dynamic_reconfig_pll_fanout(int32_t strip_index) {
    const std::vector<HSSI_XCVR_GROUP*> groups =
        HSSI_POST_PLACEMENT_RULES::collect_groups_on_strip(m_checker, strip_index);
    for (const HSSI_XCVR_GROUP* group : groups) {
        // Besides selecting large groups, the size test guarantees the first channel that is read
        // further down.
        if (group->xcvr_channels().size() < RECONFIG_GROUP_MEMBERS || group->master_cgbs().size() != 1 ||
            group->master_cgbs().front() == nullptr)
            continue;
        const CDB_ATOM_NODE* cgb = hssi_atom_of_cell(group->master_cgbs().front());
        // The rate has to exceed the limit; a CGB at exactly 10737418240 is passed over, as is one
        // without an atom.
        if (cgb == nullptr || static_cast<int64_t>(hssi_get_atom_bit_vector_param(cgb, HSSI_PARAM_MASTER_CGB_RATE)) <=
                                  RECONFIG_CGB_RATE_LIMIT)
            continue;
        for (const HSSI_XCVR_GROUP* other : groups) {
            if (other == group || other->count_plls_of_kind(HSSI_PLL_KIND::CMU_FPLL) == 0) continue;
            // The note is held back on later passes, so it is not repeated when the check runs
            // again.
            if (m_checker.run().post_check_pass() == 0) {
                for (const FPP_CELL* pll : group->xcvr_channels().front()->pll_cells())
                    if (pll != nullptr)
                        m_report.post_note(msg_WHSSI_HSSI_DYNAMIC_RECONFIG_PLL(hpath(hssi_atom_of_cell(pll))));
            }
            // One other group with an fPLL settles the matter. Going on would post the same PLLs
            // again for each further such group.
            break;
        }
    }
    return true;
}

namespace {

// What the strip's hard-IP sites say about a PCIe hard IP beside an OTN/SDI PLL; the last site decides
// the link rate and width, the last site of a hard-IP group the name.
struct STRIP_HIP {
    bool has_hip = false;
    bool rate_ok = false;
    bool width_ok = false;
    std::string name;
};

// Folds all hard-IP sites of the strip into one record. Once set, has_hip stays set, but the rate
// and width are overwritten by each site with a core, so they may stem from a different site than
// the name.
STRIP_HIP scan_strip_hip_sites(const HSSI_ERROR_MESSAGE_CHECKER& model, int32_t strip_index) {
    STRIP_HIP scan;
    const HSSI_CHANNEL_SET* set = model.strip(strip_index);
    if (set == nullptr) return scan;
    for (const FPP_LOCATION* site : set->hip_sites()) {
        FPP_CELL* cell = hssi_first_cell_at(site);
        if (cell == nullptr) continue;
        const auto record = model.cell_channels().find(cell);
        if (record != model.cell_channels().end() && record->second != nullptr && record->second->group() != nullptr &&
            record->second->group()->flags().hard_ip) {
            scan.has_hip = true;
            scan.name = cell->top_ancestor()->name();
        }
        // The core is sought under the cell two location levels above the site. A site without
        // such a cell or core leaves the rate and width found so far untouched.
        const FPP_CELL* hip = site->parent() != nullptr ? hssi_first_cell_at(site->parent()->parent()) : nullptr;
        const std::vector<FPP_CELL*> cores =
            hip != nullptr ? hip->get_descendants(model.types().HARD_IP) : std::vector<FPP_CELL*>();
        if (cores.empty()) continue;
        const CDB_ATOM_NODE* core = hssi_atom_of_cell(cores.front());
        const int rate = enum_param(core, HSSI_PARAM_HIP_LINK_RATE);
        const int width = enum_param(core, HSSI_PARAM_HIP_LINK_WIDTH);
        // A parameter that could not be read arrives as 0 and fails both tests, so it never leads
        // to a warning.
        scan.rate_ok = rate == 1 || rate == 2;
        scan.width_ok = width == 3 || width == 4;
    }
    return scan;
}

// The group of the first rate-switching bonded channel the PLL location reaches through the TX CGBs;
// null when none.
const HSSI_XCVR_GROUP* rate_switching_bonded_group(const HSSI_ERROR_MESSAGE_CHECKER& model, FPP_LOCATION* location,
                                                   int32_t strip_index) {
    std::vector<FPP_LOCATION*> bank;
    model.get_cgb_channel_index(location, bank, strip_index);
    for (const FPP_LOCATION* cluster : bank) {
        FPP_CELL* channel = hssi_first_cell_at(cluster);
        if (channel == nullptr) continue;
        const FPP_CELL* buffer = hssi_find_descendant_cell_of_type(channel, "PMA_TX_BUF", true);
        // A maximum reconfiguration rate of 0 counts as no rate switching, and so does a channel
        // without a TX buffer.
        if (buffer == nullptr || hssi_read_max_reconfig_datarate(hssi_atom_of_cell(buffer), buffer, "TX") == 0)
            continue;
        const auto record = model.cell_channels().find(channel);
        if (record == model.cell_channels().end() || record->second == nullptr || record->second->group() == nullptr ||
            !record->second->group()->is_bonded())
            continue;
        return record->second->group();
    }
    return nullptr;
}

}  // namespace

bool HSSI_BANK_MIX_RULES::check_otn_sdi_tile_sharing(int32_t strip_index) {
    std::vector<FPP_LOCATION*> plls;
    std::vector<FPP_LOCATION*> atx_plls;
    HSSI_ATX_SPACING_RULES::collect_pll_locations_on_strip(m_checker, strip_index, atx_plls, plls);
    // The fPLLs stay in front, so where PLLs of both kinds would qualify, an fPLL is the one
    // named.
    plls.insert(plls.end(), atx_plls.begin(), atx_plls.end());
    const STRIP_HIP hip = scan_strip_hip_sites(m_checker, strip_index);
    // At most one warning: the first OTN/SDI PLL that meets a hard IP or a rate-switching group ends it.
    for (FPP_LOCATION* location : plls) {
        const FPP_CELL* pll = hssi_first_cell_at(location);
        const CDB_ATOM_NODE* atom = hssi_atom_of_cell(pll);
        if (atom == nullptr) continue;
        // The two PLL kinds keep their flag and rate under different parameters, so the kind must
        // be known before either is read.
        const bool fpll = hssi_cell_type_contains(pll, "FPLL");
        const int flag = enum_param(atom, fpll ? HSSI_PARAM_FPLL_OTN_SDI : HSSI_PARAM_ATX_OTN_SDI);
        const uint64_t rate = hssi_get_atom_bit_vector_param(atom, fpll ? HSSI_PARAM_FPLL_RATE : HSSI_PARAM_ATX_RATE);
        // A rate of exactly 9000000000 is still skipped; 9000000001 is judged.
        if (flag != CDB_TRUE || rate <= OTN_SDI_RATE_FLOOR) continue;
        // The hard IP is tested before the rate-switching groups, so it decides which message
        // appears when both apply.
        if (hip.has_hip && hip.rate_ok && hip.width_ok) {
            m_report.post_note(msg_WHSSI_HSSI_PCIE_NOT_COMPATOBLE_WITH_SDI_OTN(hip.name, hpath(atom)));
            return true;
        }
        if (const HSSI_XCVR_GROUP* group = rate_switching_bonded_group(m_checker, location, strip_index)) {
            m_report.post_note(msg_WHSSI_HSSI_GX_RATE_SWITCH_NO_WITH_SDI_OTN(group->name(), hpath(atom)));
            return true;
        }
    }
    return true;
}

// Pairs the LC PLLs of GT groups with the master CGBs of the other groups when both have the same
// position number. Groups come in no assumed order: whichever partner is met first waits in its
// map, and the later one finds it there and is judged at once. A single pass over the groups is
// therefore enough.
bool HSSI_BANK_MIX_RULES::check_mcgb_next_to_gt_atx_pll(int32_t strip_index) {
    // Keyed by the position in the PLL column alone: the column itself is not compared.
    std::map<int32_t, FPP_CELL*> gt_atx_plls;
    std::map<int32_t, FPP_CELL*> master_cgbs;
    // Only the first PLL found in the master CGB's fan-in counts. A CGB driven by an LC PLL, or by
    // no PLL at all, is left alone.
    auto judge = [this](const FPP_CELL* atx, const FPP_CELL* cgb) {
        std::vector<FPP_CELL*> drivers;
        hssi_collect_fanin_cells_of_type(drivers, cgb, "PLL", "");
        if (drivers.empty() || hssi_cell_type_contains(drivers.front(), "LC_PLL")) return;
        // Posted as an error, yet the status stays: the placement is kept.
        m_report.post_note(
            msg_EHSSI_HSSI_DISABLE_MCGB_ADJACENT_TO_GT_ENABLED_ATX(atx->name(), cgb->name(), drivers.front()->name()));
    };
    for (const HSSI_XCVR_GROUP* group : HSSI_POST_PLACEMENT_RULES::collect_groups_on_strip(m_checker, strip_index)) {
        if (is_gt_group(group)) {
            // The first channel's PLLs stand for the group, as its flag does.
            for (FPP_CELL* pll : group->xcvr_channels().front()->pll_cells()) {
                if (!hssi_cell_type_contains(pll, "LC_PLL")) continue;
                const FPP_LOCATION* location = m_checker.locate_constrained_cell(pll);
                if (location == nullptr) continue;
                const int32_t position = m_checker.get_pll_index_in_column(location);
                const auto cgb = master_cgbs.find(position);
                // When a position is already taken in the map, emplace keeps the earlier entry.
                if (cgb == master_cgbs.end())
                    gt_atx_plls.emplace(position, pll);
                else
                    judge(pll, cgb->second);
            }
        } else {
            for (FPP_CELL* cgb : group->master_cgbs()) {
                const FPP_LOCATION* location = cgb != nullptr ? m_checker.locate_constrained_cell(cgb) : nullptr;
                if (location == nullptr) continue;
                const int32_t position = m_checker.get_pll_index_in_column(location);
                const auto atx = gt_atx_plls.find(position);
                if (atx == gt_atx_plls.end())
                    master_cgbs.emplace(position, cgb);
                else
                    judge(atx->second, cgb);
            }
        }
    }
    return true;
}
