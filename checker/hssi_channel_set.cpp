#include "checker/hssi_channel_set.h"

#include "checker/hssi_checker_assert.h"

HSSI_CHANNEL_SET::HSSI_CHANNEL_SET() = default;

HSSI_CHANNEL_SET::~HSSI_CHANNEL_SET() = default;

int32_t HSSI_CHANNEL_SET::channel_count() const {
    if (m_sub_sets.empty()) return static_cast<int32_t>(m_channels.size());
    int32_t count = 0;
    for (const HSSI_CHANNEL_SET* sub_set : m_sub_sets) count += sub_set->channel_count();
    return count;
}

// A strip of sub-sets is two PMA-aux blocks of channels, so only those two are looked into.
HSSI_XCVR_CHANNEL* HSSI_CHANNEL_SET::get_channel(int32_t i) const {
    HSSI_CHECKER_ASSERT(i >= 0);
    if (m_sub_sets.empty()) {
        HSSI_CHECKER_ASSERT(i < (int)m_channels.size());
        return m_channels[static_cast<size_t>(i)];
    }
    const std::vector<HSSI_XCVR_CHANNEL*>& first = m_sub_sets[0]->m_channels;
    const int32_t n = static_cast<int32_t>(first.size());
    if (i < n) return first[static_cast<size_t>(i)];
    if (m_sub_sets.size() < 2) return nullptr;
    const std::vector<HSSI_XCVR_CHANNEL*>& second = m_sub_sets[1]->m_channels;
    const size_t j = static_cast<size_t>(i - n);
    return j < second.size() ? second[j] : nullptr;
}
