// The trial floorplan, the last step of the error-message check: the design's groups gathered into faces
// (groups that share a reference-clock pad), each face checked against the reference-clock and
// capacity limits of the strips, the faces ordered and given strips and, once per process in the
// optional-constraints phase, the strips placed in detail under a check-point of the placer.
#pragma once

#include <cstdint>
#include <vector>

class FPP_CELL;
class HSSI_ERROR_MESSAGE_CHECKER;
class HSSI_FACE;

class HSSI_TRIAL_FLOORPLAN {
public:
    // Over the checker's model: the floorplan writes its run state and report, and places cells.
    explicit HSSI_TRIAL_FLOORPLAN(HSSI_ERROR_MESSAGE_CHECKER& checker) : m_checker(checker) {}

    // The trial floorplan; in the constraints phase it forgives the pre-placement run's held-back
    // findings first.
    void floorplan(bool constraints_phase);
    // The strip assignment and, once per process in the constraints phase, the detail placement under a
    // check-point, undone when the placer's constraints no longer hold.
    void detail_floorplan(std::vector<HSSI_FACE*>& faces, bool constraints_phase);
    // The CDR PLL cells the list holds more than once (each repetition counted).
    static uint32_t count_repeated_cdr_plls(const std::vector<FPP_CELL*>& cells);

private:
    HSSI_ERROR_MESSAGE_CHECKER& m_checker;
};
