// The process-wide owner of the transceiver view of the current device. Every module
// phase and feature that needs the device information reaches it through
// hssi_get_util()->get_device_info().
#pragma once

class CDB_ATOM_NETLIST;
class DEV_DEVICE;
class HSSI_DEVICE_INFO;

class HSSI_UTIL {
public:
    HSSI_UTIL() = default;
    HSSI_UTIL(const HSSI_UTIL&) = delete;
    HSSI_UTIL& operator=(const HSSI_UTIL&) = delete;
    // Deletes the device information.
    virtual ~HSSI_UTIL();

    // Builds the device information of `device` for the element types the design
    // `netlist` (may be null) uses, or keeps the existing one while its routing graph is
    // built or when `keep` is set.
    virtual void init(DEV_DEVICE* device, CDB_ATOM_NETLIST* netlist, int with_pld_routing, bool logical_port_bundles,
                      bool keep);
    // The device information, null before the first init.
    virtual HSSI_DEVICE_INFO* get_device_info();

protected:
    HSSI_DEVICE_INFO* m_device_info = nullptr;
};

// The only utility ever instantiated; its device information must exist when asked for.
class HSSI_UTIL_ZA : public HSSI_UTIL {
public:
    ~HSSI_UTIL_ZA() override;
    HSSI_DEVICE_INFO* get_device_info() override;
};

// The singleton, created on first use for the base families the transceiver modules
// handle; any other base family is an internal error.
HSSI_UTIL* hssi_get_util();
// Deletes the singleton (and its device information); harmless when there is none.
void hssi_destroy_util();
// The singleton's device information, or null when there is no singleton or no device information
// yet; creates nothing. For holders of a stored pointer that must not outlive the object.
HSSI_DEVICE_INFO* hssi_current_device_info_or_null();
