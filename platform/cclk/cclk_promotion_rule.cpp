#include "platform/cclk/cclk_promotion_rule.h"

#include "platform/cclk/cclk.h"

#include <memory>

CCLK_PROMOTION_RULE* CCLK_PROMOTION_RULE::create() { return CCLK::adopt(std::make_unique<CCLK_PROMOTION_RULE>()); }

std::vector<CDB_CLKBUF_CLOCK_TYPE_ENUM> CCLK_PROMOTION_RULE::get_ordered_clock_type_vector(bool with_periphery) {
    std::vector<CDB_CLKBUF_CLOCK_TYPE_ENUM> types = {CDB_CLKBUF_GLOBAL_CLOCK, CDB_CLKBUF_REGIONAL_CLOCK};
    if (with_periphery) {
        types.push_back(CDB_CLKBUF_LARGE_PERIPHERY_CLOCK);
        types.push_back(CDB_CLKBUF_PERIPHERY_CLOCK);
    }
    return types;
}

void CCLK_PROMOTION_RULE::add_dst_iterm_vec(const std::vector<CDB_ATOM_ITERM*>& iterms) {
    m_dst_iterms.insert(m_dst_iterms.end(), iterms.begin(), iterms.end());
}
