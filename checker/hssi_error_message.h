// The process-wide, reference-counted holder of the checker model and the checks the placement modules
// run on it; the checks find nothing and succeed until the rule checks exist.
#pragma once

#include <cstdint>
#include <vector>

class FPP_DESIGN;
class FPP_DESIGN_ELEMENT;
class FPP_DEVICE;
class FPP_LOCATION;
class HSSI_ERROR_MESSAGE_CHECKER;
class HSSI_CHECKER_MODULE_IF;

class HSSI_ERROR_MESSAGE_SINGLETON {
public:
    // The holder, created (with these three pointers) when there is none; one more reference.
    static HSSI_ERROR_MESSAGE_SINGLETON* acquire(HSSI_CHECKER_MODULE_IF* module, FPP_DESIGN* design,
                                                 FPP_DEVICE* device);
    // One reference less; the last frees the holder and its checker model. Nothing without a holder.
    static void release();
    // The holder, or null; does not count.
    static HSSI_ERROR_MESSAGE_SINGLETON* instance() { return m_singleton; }
    // How many checker runs the process has made.
    static int run_count() { return s_run_count; }

    // The checks with the trial floorplan, messages held back; true when a floorplan was attempted or
    // ran with location constraints. "hssi_disable_floorplan" skips them (true).
    bool add_optional_constraints();
    // Remembers the element the placer is about to place for the next sort_locations (null clears).
    void prepare_sort_locations(FPP_DESIGN_ELEMENT* element);
    // Orders the candidates by the floorplanned position of the prepared element's group.
    void sort_locations(std::vector<FPP_LOCATION*>& locations);
    // The rule checks before placement, messages posted; false only when they found errors.
    bool pre_placement_legality_checks();
    // The rule checks after placement; "hssi_disable_post_place_check" skips them (true).
    bool post_placement_checks();

    // --- fields, fixed when the holder is created
    HSSI_CHECKER_MODULE_IF* m_module;
    FPP_DESIGN* m_fpp_design;
    FPP_DEVICE* m_fpp_device;
    HSSI_ERROR_MESSAGE_CHECKER* m_checker;
    int m_enabled;  // sort_locations does nothing while 0
    int32_t m_count;

private:
    HSSI_ERROR_MESSAGE_SINGLETON(HSSI_CHECKER_MODULE_IF* module, FPP_DESIGN* design, FPP_DEVICE* device);
    ~HSSI_ERROR_MESSAGE_SINGLETON();
    HSSI_ERROR_MESSAGE_SINGLETON(const HSSI_ERROR_MESSAGE_SINGLETON&) = delete;
    HSSI_ERROR_MESSAGE_SINGLETON& operator=(const HSSI_ERROR_MESSAGE_SINGLETON&) = delete;

    static HSSI_ERROR_MESSAGE_SINGLETON* m_singleton;
    static int s_run_count;
};
