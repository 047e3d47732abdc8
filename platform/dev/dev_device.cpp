#include "platform/dev/dev_device.h"

#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_pkg_info.h"
#include "platform/dev/dev_power_supply_info.h"
#include "platform/dev/dev_timing_info.h"
#include "platform/udm/udm_db.h"

DEV_DEVICE::DEV_DEVICE() = default;
DEV_DEVICE::~DEV_DEVICE() = default;

void DEV_DEVICE::set_basic_info(std::unique_ptr<DEV_BASIC_INFO> info) { m_basic_info = std::move(info); }
void DEV_DEVICE::set_die_info(std::unique_ptr<DEV_DIE_INFO> info) { m_die_info = std::move(info); }
void DEV_DEVICE::set_pad_info(std::unique_ptr<DEV_PAD_INFO> info) { m_pad_info = std::move(info); }
void DEV_DEVICE::set_pkg_info(std::unique_ptr<DEV_PKG_INFO> info) { m_pkg_info = std::move(info); }
void DEV_DEVICE::set_power_supply_info(std::unique_ptr<DEV_POWER_SUPPLY_INFO> info) {
    m_power_supply_info = std::move(info);
}
void DEV_DEVICE::set_timing_info(std::unique_ptr<DEV_TIMING_INFO> info) { m_timing_info = std::move(info); }
void DEV_DEVICE::set_udm_db(std::unique_ptr<UDM_DB> db) { m_udm_db = std::move(db); }

namespace {
DEV_DEVICE*& current_device() {
    static DEV_DEVICE* device = nullptr;
    return device;
}
}  // namespace

DEV_DEVICE* DMGR_UTILITY::get_current_device() { return current_device(); }
void DMGR_UTILITY::set_current_device(DEV_DEVICE* device) { current_device() = device; }
