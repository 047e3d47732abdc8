/*
 * Keeps device channel records in channel order and judges whether a resource demand fits them.
 * The build adds channels or sub-sets, and order_channels then rearranges the own channels in
 * place, which changes what index lookups and the pair test see. The fit works from the channel
 * count, the ATT count, the hard-IP sites and the strip type; its channel and PLL position figures
 * come from the same two methods that callers can ask directly.
 */
#include "checker/hssi_channel_set.h"

#include "checker/hssi_checker_assert.h"
#include "checker/hssi_name_number.h"
#include "checker/hssi_resource_usage.h"
#include "checker/hssi_xcvr_channel.h"
#include "foundation/hssi_format.h"
#include "platform/fpp/fpp_location.h"

#include <algorithm>
#include <cstdint>

HSSI_CHANNEL_SET::HSSI_CHANNEL_SET() = default;

HSSI_CHANNEL_SET::~HSSI_CHANNEL_SET() = default;

// Once there are sub-sets, the set's own list is left out of the count and the sum is taken
// recursively.
int32_t HSSI_CHANNEL_SET::channel_count() const {
    if (m_sub_sets.empty()) return static_cast<int32_t>(m_channels.size());
    int32_t count = 0;
    for (const HSSI_CHANNEL_SET* sub_set : m_sub_sets) count += sub_set->channel_count();
    return count;
}

// The count is tested first because get_channel asserts on an index past the own channels. Over
// sub-sets it can return null instead, hence the null tests.
bool HSSI_CHANNEL_SET::records_in_pairs() const {
    if (channel_count() < 2) return false;
    const HSSI_XCVR_CHANNEL* first = get_channel(0);
    const HSSI_XCVR_CHANNEL* second = get_channel(1);
    return first != nullptr && second != nullptr && first->kind() != second->kind();
}

// A strip of sub-sets is a side of two PMA-aux blocks at most (its quadrants): the first block's
// channels, then the second's.
HSSI_XCVR_CHANNEL* HSSI_CHANNEL_SET::get_channel(int32_t i) const {
    HSSI_CHECKER_ASSERT(i >= 0);
    if (m_sub_sets.empty()) {
        HSSI_CHECKER_ASSERT(i < (int)m_channels.size());
        return m_channels[static_cast<size_t>(i)];
    }
    // With six channels in the first block, index 8 becomes index 2 of the second block.
    const std::vector<HSSI_XCVR_CHANNEL*>& first = m_sub_sets[0]->m_channels;
    if (static_cast<size_t>(i) < first.size()) return first[static_cast<size_t>(i)];
    if (m_sub_sets.size() < 2) return nullptr;
    const std::vector<HSSI_XCVR_CHANNEL*>& second = m_sub_sets[1]->m_channels;
    const size_t j = static_cast<size_t>(i) - first.size();
    return j < second.size() ? second[j] : nullptr;
}

namespace {

bool starts_with_tx(const FPP_LOCATION* location) { return location->name().rfind("HSSI_TX", 0) == 0; }

// The number after the first "CH" of a channel name; 0 without one.
int32_t channel_number(const HSSI_XCVR_CHANNEL* channel) {
    return channel != nullptr ? hssi_number_after(channel->name(), "CH").value_or(0) : 0;
}

}  // namespace

// A record with a location sorts before one without, and two without compare as equal. That keeps
// this a strict weak ordering, which std::stable_sort requires.
bool hssi_location_order_less(const HSSI_XCVR_CHANNEL* a, const HSSI_XCVR_CHANNEL* b) {
    const FPP_LOCATION* la = a != nullptr ? a->location() : nullptr;
    const FPP_LOCATION* lb = b != nullptr ? b->location() : nullptr;
    if (la == nullptr || lb == nullptr) return la != nullptr && lb == nullptr;
    if (la->x() != lb->x()) return la->x() < lb->x();
    if (la->y() != lb->y()) return la->y() < lb->y();
    if (la->z() != lb->z()) return la->z() < lb->z();
    return starts_with_tx(la) && !starts_with_tx(lb);
}

// Only the front channel of each set is compared, so the result depends on the order the channels
// stand in at the time of the call. A null set counts as one without channels.
bool hssi_first_channel_location_less(const HSSI_CHANNEL_SET* a, const HSSI_CHANNEL_SET* b) {
    const HSSI_XCVR_CHANNEL* first_a = a != nullptr && !a->channels().empty() ? a->channels().front() : nullptr;
    const HSSI_XCVR_CHANNEL* first_b = b != nullptr && !b->channels().empty() ? b->channels().front() : nullptr;
    return hssi_location_order_less(first_a, first_b);
}

void HSSI_CHANNEL_SET::order_channels(std::map<FPP_LOCATION*, int32_t>& index) {
    // Ties keep the order the records came in, so that the numbering is the same on every run.
    std::stable_sort(m_channels.begin(), m_channels.end(), hssi_location_order_less);
    const FPP_SYMBOL rx_cluster = FPP_SYMBOL::use("HSSI_RX_CHANNEL_CLUSTER");
    std::vector<HSSI_XCVR_CHANNEL*> rx;
    std::vector<HSSI_XCVR_CHANNEL*> others;
    // The split keeps location order within both lists, so the k-th RX cluster is paired with the
    // k-th other record by position alone; their names are not compared.
    for (HSSI_XCVR_CHANNEL* channel : m_channels) {
        const bool is_rx =
            channel != nullptr && channel->location() != nullptr && channel->location()->type() == rx_cluster;
        (is_rx ? rx : others).push_back(channel);
    }
    // Others A, B and RX clusters R, S become A, R, B, S, with A numbered 0 and B numbered 1. RX
    // locations get no entry in the index. Overwriting the members in place loses nothing, because
    // the two lists hold all the pointers.
    if (rx.size() == others.size()) {
        for (size_t k = 0; k < others.size(); ++k) {
            m_channels[2 * k] = others[k];
            m_channels[2 * k + 1] = rx[k];
            if (others[k] != nullptr && others[k]->location() != nullptr)
                index[others[k]->location()] = static_cast<int32_t>(k);
        }
        return;
    }
    // RX clusters in unequal number cannot be paired, so the location order from the first sort
    // stands.
    if (!rx.empty()) return;
    // Channels with equal numbers, including those that fall back to 0, keep their location order
    // because this sort is stable too.
    std::stable_sort(m_channels.begin(), m_channels.end(), [](const HSSI_XCVR_CHANNEL* a, const HSSI_XCVR_CHANNEL* b) {
        return channel_number(a) < channel_number(b);
    });
    for (HSSI_XCVR_CHANNEL* channel : m_channels)
        if (channel != nullptr && channel->location() != nullptr) index[channel->location()] = channel_number(channel);
}

// Adding PLAIN, MK and then PLAIN returns true, true, false: a PLAIN channel leaves the type open,
// but no longer matches once another type has been taken.
bool HSSI_CHANNEL_SET::add_typed_channel(HSSI_XCVR_CHANNEL* channel, HSSI_STRIP_TYPE type) {
    m_channels.push_back(channel);
    if (m_type == HSSI_STRIP_TYPE::PLAIN) {
        m_type = type;
        return true;
    }
    return m_type == type;
}

void HSSI_CHANNEL_SET::add_hip_site(FPP_LOCATION* location) {
    // The site is entered at each level so that a fit asked of the first sub-set alone counts it
    // as well.
    for (HSSI_CHANNEL_SET* set = this; set != nullptr;
         set = set->m_sub_sets.empty() ? nullptr : set->m_sub_sets.front())
        set->m_hip_sites.push_back(location);
}

uint64_t HSSI_CHANNEL_SET::offered_channels(bool half) const {
    // The arithmetic is signed so that the difference can fall below zero before it is clamped.
    // With `half`, 24 channels and 2 ATT channels offer 12 - 2 = 10, while 4 channels and 6 ATT
    // channels give -4 and so offer 0.
    int64_t offered = channel_count();
    // A set whose ATT channels outnumber half its channels offers none, never a wrapped-around plenty.
    if (half) offered = std::max<int64_t>(0, offered / 2 - m_att_channel_count);
    return static_cast<uint64_t>(std::max<int64_t>(0, offered));
}

uint64_t HSSI_CHANNEL_SET::pll_positions(bool half) const {
    // The division rounds down: 10 offered channels and 2 ATT channels give (10 + 8) / 3 = 6
    // positions.
    return (offered_channels(half) + 4 * static_cast<uint64_t>(m_att_channel_count)) / 3;
}

HSSI_FIT HSSI_CHANNEL_SET::fit_usage(const HSSI_RESOURCE_USAGE& usage, bool half) const {
    const uint32_t att = m_att_channel_count;
    const uint64_t channels = offered_channels(half);
    // TX and RX demands are each held against the full offer, not against it as a sum, since a
    // duplex channel can serve both.
    if (usage.m_tx_channels > channels || usage.m_rx_channels > channels) return HSSI_FIT::NONE;
    if (usage.hip_groups() > m_hip_sites.size()) return HSSI_FIT::NONE;
    if (usage.m_att_tx_channels > att || usage.m_att_rx_channels > att) return HSSI_FIT::NONE;
    // The local variable hides the method of the same name, so the call needs `this->`.
    const uint64_t pll_positions = this->pll_positions(half);
    // This returns ahead of the mhip and RS-FEC tests, so a result of SHORT_OF_PLL_POSITIONS does
    // not tell whether those limits are met.
    if (usage.m_lc_plls > pll_positions || usage.cmu_fplls() > pll_positions) return HSSI_FIT::SHORT_OF_PLL_POSITIONS;
    if (m_type == HSSI_STRIP_TYPE::XCVR) {
        if (usage.mhip_groups() > 4) return HSSI_FIT::NONE;
    } else if (usage.mhip_groups() > 1) {
        hssi_debug_trace("mhip usage is %d", usage.mhip_groups());
        return HSSI_FIT::NONE;
    }
    if (usage.rsfec_groups() > 6) return HSSI_FIT::NONE;
    // The demand's total is tested last, after the LC and CMU PLL demands have each been found
    // within the positions on their own.
    return usage.pll_positions() > pll_positions ? HSSI_FIT::SHORT_OF_PLL_POSITIONS : HSSI_FIT::FITS;
}

std::string HSSI_CHANNEL_SET::gt_channel_names() const {
    std::string names;
    // The names follow the current order of the channels, so the text can change once
    // order_channels has run.
    for (const HSSI_XCVR_CHANNEL* channel : m_channels)
        if (channel != nullptr && channel->flags().gt_channel) names += channel->location_text() + " ";
    return names;
}
