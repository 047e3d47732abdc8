/*
 * Binds the detail floorplan to references into one checker's model, so that checker must outlive
 * it.
 */
#include "floorplan/hssi_detail_floorplan.h"

HSSI_DETAIL_FLOORPLAN::HSSI_DETAIL_FLOORPLAN(HSSI_ERROR_MESSAGE_CHECKER& checker)
    : m_checker(checker), m_types(checker.types()), m_flags(checker.flags()), m_holder(checker.holder()),
      m_xn_master_cgb_limit(checker.xn_master_cgb_limit()), m_run(checker.run()), m_report(checker.report()) {}
