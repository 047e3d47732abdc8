// What every check run of the checker model resets, and the faces a floorplan run leaves behind.
#include "checker/hssi_error_message_checker.h"

#include "checker/hssi_channel_set.h"
#include "checker/hssi_face.h"

void HSSI_ERROR_MESSAGE_CHECKER::reset_check_state() {
    // The run state keeps the channels' nearest TX clusters of their region constraints from run to run,
    // so a region-constrained channel that a later run finds again may be filed in its bank twice.
    m_run.reset(m_strips, m_groups);
    m_report.delete_held_back_messages();
}

void HSSI_ERROR_MESSAGE_CHECKER::delete_faces() {
    // The strips' face lists point into this run's faces: they go together.
    for (HSSI_CHANNEL_SET* each : m_strips) {
        if (each == nullptr) continue;
        m_run.set(each).faces.clear();
        for (HSSI_CHANNEL_SET* sub_set : each->sub_sets()) m_run.set(sub_set).faces.clear();
    }
    for (HSSI_CHANNEL_SET* block : m_pma_aux_blocks)
        if (block != nullptr) m_run.set(block).faces.clear();
    for (HSSI_FACE* face : m_faces) delete face;
    m_faces.clear();
}
