// The checker's queries over its strips: the TX channel nearest to a point, whether the device has GT
// channels, and the error of a face whose reference clock is bound to the side without them.
#include "checker/hssi_channel_set.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_face.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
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

void HSSI_ERROR_MESSAGE_CHECKER::post_illegal_gt_side(const HSSI_FACE& face, const std::string& refclk_path) {
    for (const HSSI_XCVR_GROUP* group : face.groups()) {
        if (group == nullptr || group->xcvr_channels().empty()) continue;
        const HSSI_XCVR_CHANNEL* first = group->xcvr_channels().front();
        if (first == nullptr || !first->flags().gt_channel) continue;
        m_report.post_error(msg_EHSSI_HSSI_ILLEGAL_GT_SIDE(refclk_path, first->name()));
        return;
    }
    // The face assignment calls this for a face it found GT channels on. Should the face hold none after
    // all, it still fails, and only the trace tells why no message names a channel.
    hssi_debug_trace("Reference clock %s is bound to the side without GT locations, but its face has no GT "
                     "channel to name: no message is posted",
                     refclk_path);
    m_report.note_error();
}
