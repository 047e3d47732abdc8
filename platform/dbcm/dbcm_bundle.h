// The design-intent database of the process: one bundle whose device is the design-intent view of
// the current part (null when the part has none). Whoever makes a part current sets it
// (dbcm_bundle_testing.h).
#pragma once

class DBCM_DEVICE;

class DBCM_BUNDLE {
public:
    DBCM_DEVICE* get_device() const { return m_device; }

private:
    friend struct DBCM_BUNDLE_TESTING;  // its setter (dbcm_bundle_testing.h)
    DBCM_DEVICE* m_device = nullptr;
};

class DBCM_BUNDLE_SINGLETON {
public:
    // Never null.
    static DBCM_BUNDLE* get_bundle();
};
