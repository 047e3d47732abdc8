// The design-intent database of the process: one bundle whose device is the design-intent view of
// the current part (null when the part has none). Whoever makes a part current sets it.
#pragma once

class DBCM_DEVICE;

class DBCM_BUNDLE {
public:
    DBCM_DEVICE* get_device() const { return m_device; }
    // Builder: the device (borrowed; null clears it).
    void set_device(DBCM_DEVICE* device) { m_device = device; }

private:
    DBCM_DEVICE* m_device = nullptr;
};

class DBCM_BUNDLE_SINGLETON {
public:
    // Never null.
    static DBCM_BUNDLE* get_bundle();
};
