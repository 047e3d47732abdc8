// The checker's queries over its strips: the TX channel nearest to a point and whether the device has GT
// channels.
#include "checker/hssi_channel_set.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_xcvr_channel.h"
#include "platform/fpp/fpp_location.h"

#include <cstdlib>

namespace {

// A channel farther than this from the point is never the nearest.
constexpr int32_t NEAREST_CHANNEL_RANGE = 1000;

}  // namespace

FPP_LOCATION* HSSI_ERROR_MESSAGE_CHECKER::find_nearest_tx_channel_location(int32_t x, int32_t y) const {
    const HSSI_CHANNEL_SET* set = strip(hssi_strip_index_of_xy(x, y));
    if (set == nullptr) return nullptr;
    FPP_LOCATION* nearest = nullptr;
    int32_t best = NEAREST_CHANNEL_RANGE;
    for (int32_t i = 0, n = set->channel_count(); i < n; ++i) {
        const HSSI_XCVR_CHANNEL* channel = set->get_channel(i);
        if (channel == nullptr || channel->location() == nullptr ||
            !channel->location()->has_type(m_types.HSSI_TX_CHANNEL_CLUSTER))
            continue;
        const int32_t distance = std::abs(channel->location()->y() - y);
        if (distance >= best) continue;
        best = distance;
        nearest = channel->location();
    }
    return nearest;
}

bool HSSI_ERROR_MESSAGE_CHECKER::has_gt_channel() const {
    for (const HSSI_CHANNEL_SET* set : m_strips) {
        if (set == nullptr) continue;
        for (int32_t i = 0, n = set->channel_count(); i < n; ++i) {
            const HSSI_XCVR_CHANNEL* channel = set->get_channel(i);
            if (channel != nullptr && channel->flags().gt_channel) return true;
        }
    }
    return false;
}
