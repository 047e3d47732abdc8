// The order in which the placer tries a cell's candidate locations: closest to the location the trial
// floorplan chose for the cell first, so that the real placement follows the floorplan where it can.
// The placer asks in two steps, the element about to be placed and then its candidates; the reference
// the first step finds stays until the next element is prepared.
#pragma once

#include <cstdint>
#include <vector>

class FPP_DESIGN_ELEMENT;
class FPP_LOCATION;
class HSSI_ERROR_MESSAGE_CHECKER;
class HSSI_XCVR_CHANNEL;
class HSSI_XCVR_GROUP;
// A test-only way to reach the ordering's reference; defined under tests/.
struct HSSI_CANDIDATE_ORDERING_TEST_ACCESS;

class HSSI_CANDIDATE_ORDERING {
public:
    // Orders over the model (borrowed; it outlives the ordering): its channel records, fast LC PLLs,
    // the trial floorplan's locations and whether the trial floorplan is on.
    explicit HSSI_CANDIDATE_ORDERING(const HSSI_ERROR_MESSAGE_CHECKER& model) : m_model(model) {}
    HSSI_CANDIDATE_ORDERING(const HSSI_CANDIDATE_ORDERING&) = delete;
    HSSI_CANDIDATE_ORDERING& operator=(const HSSI_CANDIDATE_ORDERING&) = delete;

    // The reference of the element: its floorplanned location (a row 10 lower in family mode 2) and that
    // location's I/O bank, and the group of its channel record (or of its paired cell's record). Null
    // forgets the reference.
    void prepare(FPP_DESIGN_ELEMENT* element);
    // The candidates of the prepared element, cheapest first (equal costs keep their order); a small
    // fractional-PLL group only moves its first candidate. Nothing without the trial floorplan or
    // without a prepared element.
    void sort(std::vector<FPP_LOCATION*>& locations);
    // The candidate's distance from the reference of the prepared element.
    int32_t location_cost(const FPP_LOCATION* location) const;

private:
    friend struct HSSI_CANDIDATE_ORDERING_TEST_ACCESS;

    const HSSI_ERROR_MESSAGE_CHECKER& m_model;
    HSSI_XCVR_GROUP* m_group = nullptr;
    HSSI_XCVR_CHANNEL* m_channel = nullptr;
    FPP_DESIGN_ELEMENT* m_element = nullptr;
    FPP_LOCATION* m_ref_location = nullptr;
    FPP_LOCATION* m_ref_bank = nullptr;
    int32_t m_ref_x = -1;
    int32_t m_ref_y = -1;
};
