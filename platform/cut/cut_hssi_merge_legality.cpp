/*
 * Sorts input ports into comparison classes by port type alone; index and check type play no part.
 * The classes do not overlap, and a type outside them, such as 3362, gets false from all three
 * queries.
 */
#include "platform/cut/cut_hssi_merge_legality.h"

namespace {

constexpr uint32_t KSMM_CLOCK = 3360;
constexpr uint32_t KSMM_RESET = 3361;
constexpr uint32_t KSMM_USER_CALIBRATION = 3364;
constexpr uint32_t KSMM_TEST_MODE = 3365;

}  // namespace

CUT_HSSI_MERGE_LEGALITY::~CUT_HSSI_MERGE_LEGALITY() = default;

bool CUT_HSSI_MERGE_LEGALITY::is_iport_valid_for_compare(DB_INPUT_PORT_TYPE port_type, uint16_t, int) const {
    return port_type == KSMM_CLOCK || port_type == KSMM_RESET;
}

bool CUT_HSSI_MERGE_LEGALITY::is_user_input(DB_INPUT_PORT_TYPE port_type) const {
    return port_type == KSMM_USER_CALIBRATION;
}

bool CUT_HSSI_MERGE_LEGALITY::is_ignored_input(DB_INPUT_PORT_TYPE port_type) const {
    return port_type == KSMM_TEST_MODE;
}
