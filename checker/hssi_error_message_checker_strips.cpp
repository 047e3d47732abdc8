// The third step of the model's build: the device side divided into strips, the bins the trial
// floorplan packs groups into, and on devices whose channels are fed by PMA-aux locations into PMA-aux
// blocks inside one or two side strips; the strips' type codes, channel order and channel indexes,
// the strip overrides of the pads, the hard-IP sites, the ATT count and the LC PLL reach.
#include "checker/hssi_channel_set.h"
#include "checker/hssi_checker_assert.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_family_mode.h"
#include "checker/hssi_name_number.h"
#include "checker/hssi_xcvr_channel.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "foundation/hssi_format.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_pad.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_module.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

// The x that divides the two sides of a family-mode-1 device; a point on it belongs to both.
constexpr int32_t SIDE_DIVIDE_X = 10;
constexpr int32_t NO_CGB_CHANNEL = 100000;

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The number that starts right after `from` in the text: -1 when there is no "_" to start from, 0 when
// no digit follows it. A number too long for 32 bits reads as the largest one, which names no strip.
int64_t number_after_underscore(const std::string& text, size_t from) {
    if (from == std::string::npos) return -1;
    int64_t value = 0;
    for (size_t i = from + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), INT32_MAX);
    return value;
}

// The strip a pad's transceiver location text names: a + 3 b, with a the number after its first "_"
// and b the number after the next (-1 for a missing one). "hssi_2_1" names strip 5.
int32_t strip_of_pad_text(const std::string& text) {
    const size_t first = text.find('_');
    const size_t second = first == std::string::npos ? std::string::npos : text.find('_', first + 1);
    const int64_t strip = number_after_underscore(text, first) + 3 * number_after_underscore(text, second);
    return static_cast<int32_t>(std::min<int64_t>(strip, INT32_MAX));
}

}  // namespace

// --- blocks and strips ------------------------------------------------------------------------------

void HSSI_ERROR_MESSAGE_CHECKER::build_pma_aux_map_and_strips(const HSSI_PMA_AUX_MAP& pma_aux_map) {
    if (!pma_aux_map.empty())
        build_pma_aux_blocks(pma_aux_map);
    else
        build_strips_of_channels();

    // The dedicated reference clock: one whose pins do not belong to a receive channel.
    std::vector<FPP_LOCATION*> refclk_clusters;
    collect_device_locations_of_type("HSSI_REFCLK_CLUSTER", refclk_clusters);
    for (FPP_LOCATION* refclk : refclk_clusters) {
        const std::vector<FPP_LOCATION*> io_clusters = refclk->get_descendants(m_types.IO_CLUSTER);
        if (io_clusters.empty() || io_clusters.front()->has_parent(m_types.HSSI_RX_CHANNEL_CLUSTER)) continue;
        m_dedicated_refclk_location = refclk;
        break;
    }

    std::vector<FPP_LOCATION*> att_clusters;
    collect_device_locations_of_type("HSSI_TX_ATT_CHANNEL_CLUSTER", att_clusters);
    record_hip_sites();
    if (!att_clusters.empty()) {
        if (HSSI_CHANNEL_SET* right = strip(1))
            right->set_att_channel_count(static_cast<uint16_t>(att_clusters.size()));
    }
    measure_lc_pll_reach();

    int32_t channels = 0;
    for (const HSSI_CHANNEL_SET* set : m_strips)
        if (set != nullptr) channels += set->channel_count();
    if (channels == 0) hssi_debug_trace("Device has no bonded HSSI channel");
}

void HSSI_ERROR_MESSAGE_CHECKER::build_pma_aux_blocks(const HSSI_PMA_AUX_MAP& pma_aux_map) {
    std::map<FPP_LOCATION*, HSSI_CHANNEL_SET*, HSSI_LOCATION_ID_LESS> block_of;
    int32_t sides = 1;
    for (const auto& [cluster, pma_aux] : pma_aux_map) {
        if (cluster->x() > 0) sides = 2;
        if (block_of.count(pma_aux) != 0) continue;
        block_of[pma_aux] = new HSSI_CHANNEL_SET();
        m_pma_aux_blocks.push_back(block_of[pma_aux]);
    }
    for (HSSI_XCVR_CHANNEL* channel : m_device_channels) {
        auto block = block_of.find(channel->pma_aux_location());
        if (block == block_of.end()) HSSI_CHECKER_INTERNAL_ERROR("cpp_loc_iter != pma_aux_map.end()");
        block->second->add_channel(channel);
    }
    for (HSSI_CHANNEL_SET* block : m_pma_aux_blocks) block->order_channels(m_channel_location_index);
    // A block whose channels the bonded-IO restriction of the design all left out has nothing to place:
    // it joins no strip (and is still the model's to delete).
    std::vector<HSSI_CHANNEL_SET*> placed_blocks;
    for (HSSI_CHANNEL_SET* block : m_pma_aux_blocks) {
        if (!block->channels().empty()) {
            placed_blocks.push_back(block);
            continue;
        }
        for (const auto& [pma_aux, made] : block_of)
            if (made == block)
                hssi_debug_trace("PMA-aux block %s has no channel record: it joins no strip", pma_aux->cname());
    }
    std::stable_sort(m_pma_aux_blocks.begin(), m_pma_aux_blocks.end(), hssi_first_channel_location_less);
    std::stable_sort(placed_blocks.begin(), placed_blocks.end(), hssi_first_channel_location_less);

    for (int32_t s = 0; s < sides; ++s) strip_or_create(s);
    for (HSSI_CHANNEL_SET* block : placed_blocks) {
        const FPP_LOCATION* first = block->get_channel(0)->location();
        strip_or_create(first != nullptr && first->x() == 0 ? 0 : 1)->add_sub_set(block);
    }
    number_channels_across_blocks();
}

void HSSI_ERROR_MESSAGE_CHECKER::number_channels_across_blocks() {
    // Deviation: the rule numbers each block's channels from 0, but a side's slots, its half boundary and
    // its PLL anchors run through both its blocks: numbered per block, a channel pinned in the second
    // block would take a slot of the first, and its PLLs and master CGB would go there, out of its reach.
    // The second block's numbers follow the first's.
    for (HSSI_CHANNEL_SET* side : m_strips) {
        if (side == nullptr) continue;
        int32_t offset = 0;
        for (HSSI_CHANNEL_SET* block : side->sub_sets()) {
            int32_t next = offset;
            for (HSSI_XCVR_CHANNEL* channel : block->channels()) {
                auto indexed = channel->location() != nullptr ? m_channel_location_index.find(channel->location())
                                                              : m_channel_location_index.end();
                if (indexed == m_channel_location_index.end()) continue;
                indexed->second += offset;
                next = std::max(next, indexed->second + 1);
            }
            offset = next;
        }
    }
}

void HSSI_ERROR_MESSAGE_CHECKER::build_strips_of_channels() {
    if (HSSI_CHECKER_PROCESS_STATE::hssi_error_message_family_mode() == HSSI_FAMILY_MODE_SIX_STRIPS)
        build_cluster_maps();
    for (HSSI_XCVR_CHANNEL* channel : m_device_channels) {
        const FPP_LOCATION* pma_aux = channel->pma_aux_location();
        HSSI_CHECKER_ASSERT(pma_aux == NULL);
        const HSSI_STRIP_TYPE code = channel_kind_code(channel->location());
        if (code == HSSI_STRIP_TYPE::NO_CHANNEL) continue;
        const int32_t s = get_strip_index(channel->location());
        HSSI_CHANNEL_SET* set = strip_or_create(s);
        if (set == nullptr) {
            // Only a pad's location text names a strip outside the device's six.
            hssi_debug_trace("Channel %s is on strip %d, which the device has not: it joins no strip", channel->name(),
                             s);
            continue;
        }
        if (!set->add_typed_channel(channel, code))
            hssi_debug_trace("strip=%d current fam is %d  new tech is %d", s, static_cast<int>(set->type()),
                             static_cast<int>(code));
    }
    m_flags.macrocell_directives = true;
    for (HSSI_CHANNEL_SET* set : m_strips)
        if (set != nullptr) set->order_channels(m_channel_location_index);
}

HSSI_STRIP_TYPE HSSI_ERROR_MESSAGE_CHECKER::channel_kind_code(const FPP_LOCATION* location) const {
    if (location == nullptr) return HSSI_STRIP_TYPE::NO_CHANNEL;
    HSSI_STRIP_TYPE code = HSSI_STRIP_TYPE::NO_CHANNEL;
    const FPP_LOCATION* buffer = hssi_find_leaf_location_of_type(location, "RX_BUF");
    if (buffer == nullptr) buffer = hssi_find_leaf_location_of_type(location, "TX_BUF");
    if (buffer != nullptr) {
        const std::string_view buffer_type = buffer->type().cname();
        code = contains(buffer_type, "MK2")  ? HSSI_STRIP_TYPE::MK2
               : contains(buffer_type, "MK") ? HSSI_STRIP_TYPE::MK
                                             : HSSI_STRIP_TYPE::PLAIN;
    }
    const std::string type = location->type().cname();
    if (hssi_string_contains_or_ends_with(type, m_types.HSSI_Y4410C.cname(), true) ||
        hssi_string_contains_or_ends_with(type, m_types.HSSI_Y4410C_CLUSTER.cname(), true) || contains(type, "HSSI_Y"))
        code = HSSI_STRIP_TYPE::Y44;
    if (hssi_find_leaf_location_of_type(location, "HSSI_XCVR") != nullptr) code = HSSI_STRIP_TYPE::XCVR;
    return code;
}

// --- strip overrides ----------------------------------------------------------------------------

void HSSI_ERROR_MESSAGE_CHECKER::build_cluster_maps() {
    std::vector<FPP_LOCATION*> clusters;
    collect_device_locations_of_type("REFCLK_CLUSTER", clusters);
    collect_device_locations_of_type("DUPLEX_CHANNEL_CLUSTER", clusters);
    for (FPP_SYMBOL type : m_channel_location_types)
        collect_device_locations_of_type(std::string(type.cname()) + "_CLUSTER", clusters);

    const DEV_DEVICE* dev_device = DMGR_UTILITY::get_current_device();
    HSSI_CHECKER_ASSERT(dev_device != NULL);
    const DEV_PAD_INFO* pad_info = dev_device->get_pad_info();

    for (FPP_LOCATION* cluster : clusters) {
        std::vector<FPP_LOCATION*> pads = cluster->get_descendants(m_types.IO_PAD);
        if (pads.empty() && cluster->parents().size() == 1) pads = cluster->parent()->get_descendants(m_types.IO_PAD);
        std::optional<int32_t> strip_index;
        for (const FPP_LOCATION* pad_location : pads) {
            const DEV_PAD* pad =
                pad_info != nullptr
                    ? pad_info->get_pad_by_global_id(PCC_MODULE::get_gid_from_fpp_location(pad_location))
                    : nullptr;
            if (pad == nullptr || !pad->is_valid_string_enum(HSSI_PAD_STRING_HSSI_LOCATION)) continue;
            const std::string text = pad->get_string_data(HSSI_PAD_STRING_HSSI_LOCATION);
            if (!contains(text, "hssi")) continue;
            strip_index = strip_of_pad_text(text);
            break;
        }
        if (!strip_index) continue;
        m_strip_overrides[cluster] = *strip_index;
        for (FPP_LOCATION* descendant : cluster->descendants()) m_strip_overrides[descendant] = *strip_index;

        // The PLLs and master CGBs that clock the cluster's TX_CGB go with it.
        const FPP_LOCATION* tx_cgb = hssi_find_leaf_location_of_type(cluster, "TX_CGB");
        if (tx_cgb == nullptr) continue;
        std::vector<FPP_LOCATION*> sources;
        for (const char* source_type : {"LC_PLL", "CMU_FPLL", "CGB_MASTER"})
            hssi_find_fanin_locations_of_type(tx_cgb, FPP_NULL, source_type, FPP_NULL, sources);
        for (FPP_LOCATION* source : sources) {
            m_strip_overrides[source] = *strip_index;
            FPP_LOCATION* parent = source->parent();
            if (parent == nullptr) continue;
            m_strip_overrides[parent] = *strip_index;
            for (FPP_LOCATION* descendant : parent->descendants()) m_strip_overrides[descendant] = *strip_index;
        }
    }
}

// --- hard-IP sites, LC PLL reach ----------------------------------------------------------------------

void HSSI_ERROR_MESSAGE_CHECKER::record_hip_sites() {
    // A device without locations of the hard-IP type has no sites (the type is never the null symbol
    // here, which would stand for every location).
    if (m_holder == nullptr || m_holder->device() == nullptr || m_types.HARD_IP.is_null()) return;
    for (FPP_LOCATION* hip : m_holder->device()->get_locations(m_types.HARD_IP)) {
        FPP_LOCATION* site = hip->parent(m_types.HSSI_PCIE_HIP_CLUSTER);
        if (site == nullptr) site = hip->parent(m_types.HSSI_PCIE_HIP_X1_CLUSTER);
        if (site == nullptr) continue;
        FPP_LOCATION* lowest_tx = nullptr;
        for (FPP_LOCATION* tx : site->get_descendants(m_types.HSSI_TX_CHANNEL_CLUSTER))
            if (lowest_tx == nullptr || tx->y() < lowest_tx->y()) lowest_tx = tx;
        if (lowest_tx == nullptr || !lowest_tx->has_resource(m_types.HSSI_BONDED_IO_PADS)) continue;

        std::vector<FPP_LOCATION*> reset_pins;
        for (const FPP_RR_NODE* node : hip->rr_nodes())
            if (contains(node->name(), "PERST"))
                hssi_find_fanin_locations_of_type(hip, node->type(), "IO_CLUSTER", FPP_NULL, reset_pins);
        if (!reset_pins.empty()) {
            if (FPP_LOCATION* pad = reset_pins.front()->child(m_types.IO_PAD))
                m_tx_cluster_refclk_pads[lowest_tx] = pad;
        }
        if (HSSI_CHANNEL_SET* set = strip(get_strip_index(lowest_tx))) set->add_hip_site(lowest_tx);
    }
}

void HSSI_ERROR_MESSAGE_CHECKER::measure_lc_pll_reach() {
    std::vector<FPP_LOCATION*> lc_plls;
    collect_device_locations_of_type("LC_PLL", lc_plls);
    for (const FPP_LOCATION* pll : lc_plls) {
        std::vector<FPP_LOCATION*> reached;
        get_cgb_channel_index(pll, reached, 0);
        m_max_lc_pll_channels = std::max(m_max_lc_pll_channels, static_cast<int32_t>(reached.size()));
    }
}

int32_t HSSI_ERROR_MESSAGE_CHECKER::get_cgb_channel_index(const FPP_LOCATION* location,
                                                          std::vector<FPP_LOCATION*>& tx_clusters, int32_t side) const {
    if (location == nullptr) return -1;
    if ((side == 1 && location->x() < SIDE_DIVIDE_X) || (side == 0 && location->x() > SIDE_DIVIDE_X)) return -1;

    // The routing starts at the location's leaves; a leaf block carries its routing nodes itself.
    std::vector<FPP_LOCATION*> starts = location->descendants();
    if (starts.empty()) starts.push_back(const_cast<FPP_LOCATION*>(location));
    std::vector<FPP_LOCATION*> tx_cgbs;
    for (const FPP_LOCATION* start : starts) {
        hssi_find_fanout_locations_of_type(start, "TX_CGB", tx_cgbs, m_types.TX_CGB_PORT, FPP_NULL);
        if (!tx_cgbs.empty()) break;
    }
    if (tx_cgbs.empty()) return get_channel_index(find_nearest_tx_channel_location(location->x(), location->y()));

    int32_t lowest = NO_CGB_CHANNEL;
    for (const FPP_LOCATION* tx_cgb : tx_cgbs) {
        // A TX_CGB outside a TX channel cluster is no channel's: it is left out of the list.
        FPP_LOCATION* cluster = tx_cgb->parent(m_types.HSSI_TX_CHANNEL_CLUSTER);
        if (cluster == nullptr) continue;
        tx_clusters.push_back(cluster);
        lowest = std::min(lowest, get_channel_index(cluster));
    }
    return lowest;
}

int32_t HSSI_ERROR_MESSAGE_CHECKER::get_cgb_channel_index(int32_t pll_number, std::vector<FPP_LOCATION*>& tx_clusters,
                                                          int32_t side) const {
    (void)tx_clusters;
    const HSSI_CHANNEL_SET* first_strip = strip(0);
    const int32_t channels = first_strip != nullptr ? first_strip->channel_count() : 0;
    if (pll_number < 0 || channels < HSSI_CHANNELS_PER_BANK) return -1;
    const int32_t banks = channels / HSSI_CHANNELS_PER_BANK;
    if (pll_number / banks != side) return -1;
    return (pll_number % banks) / 2 * HSSI_CHANNELS_PER_BANK;
}
