// Face-to-strip assignment: a face whose reference clock is bound to a strip goes there untested; every
// other face goes to the first strip that takes it. When one fits nowhere, a second try spreads the
// faces cyclically, preferring the less loaded strip. Three rounds, which differ only in the round
// number the slot-block packing reads; when all fail the detail floorplan does not run (status 1).
#pragma once

#include "floorplan/hssi_strip_fit.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class HSSI_ERROR_MESSAGE_CHECKER;
class HSSI_FACE;
class HSSI_XCVR_GROUP;

class HSSI_FACE_ASSIGNMENT {
public:
    // Over the checker: the assignment writes the strips' faces of the run and the report, and a face
    // bound to the side without GT channels is reported through the checker's rule.
    explicit HSSI_FACE_ASSIGNMENT(HSSI_ERROR_MESSAGE_CHECKER& checker) : m_checker(checker) {}

    // Gives every face a strip in up to three rounds; when all fail, status 1 and no strip holds a face.
    void assign_faces_to_strips(std::vector<HSSI_FACE*>& faces);
    // The strip a location constraint of the face's reference clocks binds it to, else -1.
    int32_t preassigned_strip(HSSI_FACE* face);
    // Empties the assigned faces and the positions of every strip and of its sub-sets.
    void clear_strip_assignments();
    // Whether an M3 duplex strip takes the MHIP and RS-FEC groups (its channel numbering and RS-FEC sites).
    bool mykon_strip_accepts_groups(int32_t strip_index, const std::vector<HSSI_XCVR_GROUP*>& groups) const;

private:
    // The rule an M3 duplex strip at the index applies to the MHIP and RS-FEC groups a face brings.
    HSSI_STRIP_FIT::GROUPS_RULE m3_strip_rule(int32_t index) const;
    // Faces whose reference clock is bound to a strip go there untested.
    void assign_constrained_faces(std::vector<HSSI_FACE*>& faces);
    // Every other face to the first strip that takes it; false when one fits nowhere.
    bool assign_faces_first_fit(std::vector<HSSI_FACE*>& faces);
    bool assign_faces_second_try(std::vector<HSSI_FACE*>& faces);
    // The face on the cursor strip when it is less loaded than the next candidate, else on the candidate,
    // which then becomes the cursor.
    bool place_face_from_cursor(HSSI_FACE* face, int32_t n, int32_t& cursor, size_t counted);

    HSSI_ERROR_MESSAGE_CHECKER& m_checker;
};
