// The process-wide, reference-counted holder of the checker model, and the entries through which the
// placement module runs the checks on it. The first acquire builds the model from the placer's design
// and device; later acquires only count (the model keeps the first design and device); the last
// release destroys it.
#pragma once

#include <cstdint>
#include <vector>

class FPP_DESIGN;
class FPP_DESIGN_ELEMENT;
class FPP_DEVICE;
class FPP_LOCATION;
class HSSI_CHECKER_MODULE_IF;
class HSSI_ERROR_MESSAGE_CHECKER;
// A test-only way to reach the holder's count; defined under tests/.
struct HSSI_ERROR_MESSAGE_SINGLETON_TEST_ACCESS;

class HSSI_ERROR_MESSAGE_SINGLETON {
public:
    // The holder, made with the three pointers and a model built when there is none; one reference more.
    static HSSI_ERROR_MESSAGE_SINGLETON* acquire(HSSI_CHECKER_MODULE_IF* module, FPP_DESIGN* design,
                                                 FPP_DEVICE* device);
    // One reference less; the last destroys the model and the holder. Nothing without a holder.
    static void release();
    // The holder, or null; does not count.
    static HSSI_ERROR_MESSAGE_SINGLETON* get() { return m_singleton; }

    // The phase entries run through the registered check runs (HSSI_CHECK_RUNS_IF).
    // The rule checks before placement, messages posted at once; false when the checker holds an error.
    bool pre_placement_legality_checks();
    // The checks again with the trial floorplan in constraints-phase mode, messages held back; true once
    // a constraints-phase floorplan or a detail floorplan has run in the process.
    // "hssi_disable_floorplan" skips them (true, and the run is not counted).
    bool add_optional_constraints();
    // The two steps of the candidate ordering: the element about to be placed, then its candidates.
    void prepare_sort_locations(FPP_DESIGN_ELEMENT* element);
    void sort_locations(std::vector<FPP_LOCATION*>& locations);
    // The rule checks after placement; "hssi_disable_post_place_check" skips them (true).
    bool post_placement_checks();

    // The module the checker asks, the placer's design and device (all three borrowed), the checker
    // (owned) and whether the candidate ordering runs.
    HSSI_CHECKER_MODULE_IF* module() const { return m_module; }
    FPP_DESIGN* design() const { return m_design; }
    FPP_DEVICE* device() const { return m_device; }
    HSSI_ERROR_MESSAGE_CHECKER* checker() const { return m_checker; }
    int32_t enabled() const { return m_enabled; }

private:
    friend struct HSSI_ERROR_MESSAGE_SINGLETON_TEST_ACCESS;

    HSSI_CHECKER_MODULE_IF* m_module;
    FPP_DESIGN* m_design;
    FPP_DEVICE* m_device;
    HSSI_ERROR_MESSAGE_CHECKER* m_checker = nullptr;
    int32_t m_enabled = 1;  // the candidate ordering runs only while it is not 0
    int32_t m_count = 0;

    HSSI_ERROR_MESSAGE_SINGLETON(HSSI_CHECKER_MODULE_IF* module, FPP_DESIGN* design, FPP_DEVICE* device)
        : m_module(module), m_design(design), m_device(device) {}
    ~HSSI_ERROR_MESSAGE_SINGLETON();
    HSSI_ERROR_MESSAGE_SINGLETON(const HSSI_ERROR_MESSAGE_SINGLETON&) = delete;
    HSSI_ERROR_MESSAGE_SINGLETON& operator=(const HSSI_ERROR_MESSAGE_SINGLETON&) = delete;

    static HSSI_ERROR_MESSAGE_SINGLETON* m_singleton;
};
