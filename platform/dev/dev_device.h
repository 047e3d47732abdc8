// The current part as the device database describes it. A device owns its pieces of
// information; which of them exist depends on how much of the part a test builds.
#pragma once

#include "platform/dev/dev_enums.h"

#include <memory>

class DEV_BASIC_INFO;
class DEV_DIE_INFO;
class DEV_PAD_INFO;
class DEV_PKG_INFO;
class DEV_POWER_SUPPLY_INFO;
class DTM_TIMING_INFO;
class UDM_DB;

class DEV_DEVICE {
public:
    DEV_DEVICE();
    ~DEV_DEVICE();
    DEV_DEVICE(const DEV_DEVICE&) = delete;
    DEV_DEVICE& operator=(const DEV_DEVICE&) = delete;

    DEV_BASIC_INFO* get_basic_info() const { return m_basic_info.get(); }
    DEV_DIE_INFO* get_die_info() const { return m_die_info.get(); }
    DEV_PAD_INFO* get_pad_info() const { return m_pad_info.get(); }
    DEV_PKG_INFO* get_pkg_info() const { return m_pkg_info.get(); }
    DEV_POWER_SUPPLY_INFO* get_power_supply_info() const { return m_power_supply_info.get(); }
    DTM_TIMING_INFO* get_timing_info() const { return m_timing_info.get(); }
    UDM_DB* get_udm_db() const { return m_udm_db.get(); }

private:
    friend struct DEV_DEVICE_TESTING;  // its builders (dev_device_testing.h)
    std::unique_ptr<DEV_BASIC_INFO> m_basic_info;
    std::unique_ptr<DEV_DIE_INFO> m_die_info;
    std::unique_ptr<DEV_PAD_INFO> m_pad_info;
    std::unique_ptr<DEV_PKG_INFO> m_pkg_info;
    std::unique_ptr<DEV_POWER_SUPPLY_INFO> m_power_supply_info;
    std::unique_ptr<DTM_TIMING_INFO> m_timing_info;
    std::unique_ptr<UDM_DB> m_udm_db;
};

// The device that the flow works on; null when none is set (the flow sets it: dev_device_testing.h).
class DMGR_UTILITY {
public:
    static DEV_DEVICE* get_current_device();
};
