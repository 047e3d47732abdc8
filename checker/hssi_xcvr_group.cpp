#include "checker/hssi_xcvr_group.h"

HSSI_XCVR_GROUP::HSSI_XCVR_GROUP(HSSI_ERROR_MESSAGE_CHECKER* checker) : m_checker(checker) {
    m_cdr_bank_of_channel.max_load_factor(1.0f);
    m_cdr_bank_of_channel.rehash(8);
}

HSSI_XCVR_GROUP::~HSSI_XCVR_GROUP() = default;
