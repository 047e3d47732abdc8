#include "platform/cut/cut_bti_testing.h"

#include "platform/cut/cut_atom_util.h"

namespace {

struct BTI_REQUESTS {
    bool rx = false;
    bool rx_and_tx = false;
};

BTI_REQUESTS& requests() {
    static BTI_REQUESTS state;
    return state;
}

}  // namespace

bool CUT_ATOM_UTIL::is_bti_mitigation_enabled(bool rx_only) { return rx_only ? requests().rx : requests().rx_and_tx; }

void cut_set_bti_mitigation(bool rx_only, bool enabled) { (rx_only ? requests().rx : requests().rx_and_tx) = enabled; }
