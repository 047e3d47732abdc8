/*
 * Fills a device piece by piece. Each setter takes a unique_ptr and moves it into the matching
 * private member, which a friend struct returns by reference. Setting a piece again destroys the
 * earlier one, so plain pointers obtained from the device's getters before that are no longer
 * valid; a null argument just removes the piece.
 */
#include "platform/dev/dev_device_testing.h"

#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_pkg_info.h"
#include "platform/dev/dev_power_supply_info.h"
#include "platform/dtm/dtm_timing_info.h"
#include "platform/udm/udm_db.h"

// The accessors return auto& so that the setters assign to the member itself; a unique_ptr cannot
// be copied out.
struct DEV_DEVICE_TESTING {
    static auto& basic_info(DEV_DEVICE& device) { return device.m_basic_info; }
    static auto& die_info(DEV_DEVICE& device) { return device.m_die_info; }
    static auto& pad_info(DEV_DEVICE& device) { return device.m_pad_info; }
    static auto& pkg_info(DEV_DEVICE& device) { return device.m_pkg_info; }
    static auto& power_supply_info(DEV_DEVICE& device) { return device.m_power_supply_info; }
    static auto& timing_info(DEV_DEVICE& device) { return device.m_timing_info; }
    static auto& udm_db(DEV_DEVICE& device) { return device.m_udm_db; }
};

namespace {
using ACCESS = DEV_DEVICE_TESTING;
}

// A DEV_DIE_INFO keeps a plain pointer to the basic information it was built with, so replacing
// that information calls for a new die information as well.
void dev_device_set_basic_info(DEV_DEVICE& device, std::unique_ptr<DEV_BASIC_INFO> info) {
    ACCESS::basic_info(device) = std::move(info);
}

void dev_device_set_die_info(DEV_DEVICE& device, std::unique_ptr<DEV_DIE_INFO> info) {
    ACCESS::die_info(device) = std::move(info);
}

void dev_device_set_pad_info(DEV_DEVICE& device, std::unique_ptr<DEV_PAD_INFO> info) {
    ACCESS::pad_info(device) = std::move(info);
}

void dev_device_set_pkg_info(DEV_DEVICE& device, std::unique_ptr<DEV_PKG_INFO> info) {
    ACCESS::pkg_info(device) = std::move(info);
}

// Ownership stays with the device, and the pointer holds only until the package information is set
// again.
DEV_PKG_INFO* dev_device_pkg_info(DEV_DEVICE& device) { return ACCESS::pkg_info(device).get(); }

void dev_device_set_power_supply_info(DEV_DEVICE& device, std::unique_ptr<DEV_POWER_SUPPLY_INFO> info) {
    ACCESS::power_supply_info(device) = std::move(info);
}

void dev_device_set_timing_info(DEV_DEVICE& device, std::unique_ptr<DTM_TIMING_INFO> info) {
    ACCESS::timing_info(device) = std::move(info);
}

void dev_device_set_udm_db(DEV_DEVICE& device, std::unique_ptr<UDM_DB> db) { ACCESS::udm_db(device) = std::move(db); }
