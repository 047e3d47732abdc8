// The checker model over the placer's design: holds the per-run state the rule checks share; it finds
// nothing and plans no floorplan until the rule checks exist.
#pragma once

class FPP_DESIGN;
class FPP_DESIGN_ELEMENT;
class FPP_DEVICE;

class HSSI_ERROR_MESSAGE_CHECKER {
public:
    HSSI_ERROR_MESSAGE_CHECKER(FPP_DESIGN* design, FPP_DEVICE* device) : m_fpp_design(design), m_fpp_device(device) {}

    // Forgets what the last run found.
    void reset() { m_status = 0; }
    // 0 clean, 1 warnings, 2 errors.
    int status() const { return m_status; }
    // Whether a floorplan result exists that can order candidate locations.
    bool has_floorplan_result() const { return false; }

    void set_prepared_element(FPP_DESIGN_ELEMENT* element) { m_prepared_element = element; }
    FPP_DESIGN_ELEMENT* prepared_element() const { return m_prepared_element; }

    FPP_DESIGN* fpp_design() const { return m_fpp_design; }
    FPP_DEVICE* fpp_device() const { return m_fpp_device; }

private:
    FPP_DESIGN* m_fpp_design;
    FPP_DEVICE* m_fpp_device;
    FPP_DESIGN_ELEMENT* m_prepared_element = nullptr;
    int m_status = 0;
};
