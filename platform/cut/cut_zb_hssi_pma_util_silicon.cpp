// Silicon revisions of ZB devices.
#include "platform/cut/cut_zb_hssi_pma_util.h"
#include "platform/cut/cut_zb_hssi_pma_util_testing.h"

#include <map>

namespace {

// The map is built at the first call, so it can be used even while other static objects are being
// initialised.
std::map<DEV_DEVICE_ENUM, int>& revisions() {
    static std::map<DEV_DEVICE_ENUM, int> by_device;
    return by_device;
}

}  // namespace

int CUT_ZB_HSSI_PMA_UTIL::get_silicon_rev(DEV_DEVICE_ENUM device) {
    // The lookup uses find because operator[] would add an entry for each unknown device asked
    // about.
    auto it = revisions().find(device);
    return it != revisions().end() ? it->second : 0;
}

void cut_zb_hssi_pma_util_set_silicon_rev(DEV_DEVICE_ENUM device, int revision) { revisions()[device] = revision; }
