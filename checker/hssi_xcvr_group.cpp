#include "checker/hssi_xcvr_group.h"

#include "device_model/hssi_navigation.h"

HSSI_XCVR_GROUP::HSSI_XCVR_GROUP(HSSI_ERROR_MESSAGE_CHECKER* checker) : m_checker(checker) {
    m_cdr_bank_of_channel.max_load_factor(1.0f);
    m_cdr_bank_of_channel.rehash(8);
}

HSSI_XCVR_GROUP::~HSSI_XCVR_GROUP() = default;

void HSSI_XCVR_GROUP::collect_linked_plls(std::vector<FPP_CELL*>& out) const {
    for (const FPP_CELL* master_cgb : m_master_cgbs)
        for (const char* pll_type : {"CDR_PLL", "CMU_FPLL", "LC_PLL"})
            hssi_collect_fanin_cells_of_type(out, master_cgb, pll_type, "");
}
