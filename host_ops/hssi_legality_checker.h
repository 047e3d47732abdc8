// The process-wide legality checker of the current device; its checks find nothing and succeed until
// the legality rules exist.
#pragma once

#include "platform/dev/dev_enums.h"

class DEV_DEVICE;

class HSSI_LEGALITY_CHECKER {
public:
    // The checker, created on first use from the current device.
    static HSSI_LEGALITY_CHECKER* get_instance();
    // Deletes the checker when there is one.
    static void release_instance();
    static bool exists() { return s_instance != nullptr; }

    // The core-clock connection check of the base families 29, 52 and 54; its messages are posted.
    bool check_coreclk_connections();
    DEV_FAMILY_ENUM base_family() const { return m_base_family; }

private:
    explicit HSSI_LEGALITY_CHECKER(DEV_DEVICE* device);

    DEV_DEVICE* m_dev_device;
    DEV_FAMILY_ENUM m_base_family{};
    static HSSI_LEGALITY_CHECKER* s_instance;
};
