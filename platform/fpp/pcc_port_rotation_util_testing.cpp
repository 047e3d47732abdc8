/*
 * Lets code outside the rotator queue router moves on it, through a struct the rotator befriends,
 * for a later rotate() to apply.
 */
#include "platform/fpp/pcc_port_rotation_util_testing.h"

struct PCC_OUTPUT_PORTS_ROTATOR_TESTING {
    static void add_move(PCC_OUTPUT_PORTS_ROTATOR& rotator, const AMM_CONNECTION& connection, PCC_OUTPUT_PORT to) {
        rotator.m_moves.push_back(PCC_OUTPUT_PORTS_ROTATOR::MOVE{connection, to});
    }
};

// The connection is copied, so the caller's may change afterwards.
void pcc_output_ports_rotator_add_move(PCC_OUTPUT_PORTS_ROTATOR& rotator, const AMM_CONNECTION& connection,
                                       PCC_OUTPUT_PORT to) {
    PCC_OUTPUT_PORTS_ROTATOR_TESTING::add_move(rotator, connection, to);
}
