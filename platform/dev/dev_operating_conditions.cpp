/*
 * Answers timing corners and temperatures from one process-wide set of descriptions, falling back
 * to fixed defaults. Corners are kept by part and temperatures by corner, so a part's temperature
 * takes two steps: ask for its corner, then for that corner's temperature.
 */
#include "platform/dev/dev_operating_conditions.h"
#include "platform/dev/dev_operating_conditions_testing.h"

#include <map>
#include <utility>

namespace {

struct CONDITIONS {
    // The slow corner is first and the fast corner second; the getters rely on this order.
    std::map<DEV_PART_ENUM, std::pair<DEV_TIMING_MODEL_ENUM, DEV_TIMING_MODEL_ENUM>> corners;
    std::map<DEV_TIMING_MODEL_ENUM, int> temperatures;
};

CONDITIONS& conditions() {
    static CONDITIONS instance;
    return instance;
}

}  // namespace

DEV_TIMING_MODEL_ENUM DEV_OPERATING_CONDITIONS::get_default_slow_timing_corner(DEV_PART_ENUM part) {
    auto it = conditions().corners.find(part);
    return it == conditions().corners.end() ? DEV_DEFAULT_SLOW_TIMING_MODEL : it->second.first;
}

DEV_TIMING_MODEL_ENUM DEV_OPERATING_CONDITIONS::get_default_fast_timing_corner(DEV_PART_ENUM part) {
    auto it = conditions().corners.find(part);
    return it == conditions().corners.end() ? DEV_DEFAULT_FAST_TIMING_MODEL : it->second.second;
}

int DEV_OPERATING_CONDITIONS::get_temperature_from_timing_model_enum(DEV_TIMING_MODEL_ENUM corner) {
    auto it = conditions().temperatures.find(corner);
    // A described temperature comes before the defaults, so corner 1 set to 85 answers 85 and not
    // 100.
    if (it != conditions().temperatures.end()) return it->second;
    if (corner == DEV_DEFAULT_SLOW_TIMING_MODEL) return 100;
    if (corner == DEV_DEFAULT_FAST_TIMING_MODEL) return -40;
    return 0;
}

// The descriptions stay beside the process-wide state they change.
void dev_operating_conditions_set_default_corners(DEV_PART_ENUM part, DEV_TIMING_MODEL_ENUM slow,
                                                  DEV_TIMING_MODEL_ENUM fast) {
    // Both corners are replaced together; neither can be described alone.
    conditions().corners[part] = {slow, fast};
}

void dev_operating_conditions_set_temperature(DEV_TIMING_MODEL_ENUM corner, int temperature) {
    conditions().temperatures[corner] = temperature;
}

// Assigns into the existing object, so references from conditions() stay valid.
void dev_operating_conditions_reset() { conditions() = CONDITIONS{}; }
