/*
 * Makes a link inside the one design that both cells must share, then attaches it to the source
 * cell and after that to the destination.
 */
#include "platform/fpp/fpp_link.h"

#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"

FPP_LINK* FPP_LINK::create(FPP_CELL* src, FPP_SYMBOL src_port, FPP_CELL* dst, FPP_SYMBOL dst_port, bool flag) {
    FPP_CHECK(src != NULL && dst != NULL);
    FPP_CHECK(src->design() == dst->design());
    FPP_LINK* link = src->design()->add_link(src, src_port, dst, dst_port, flag);
    src->attach_link(link, src_port);
    dst->attach_link(link, dst_port);
    return link;
}
