// A link of the placer's design: from a port of a source cell to a port of a destination cell. The
// design owns it; both cells list it.
#pragma once

#include "platform/fpp/fpp_symbol.h"
#include "platform/fpp/fpp_types.h"

#include <vector>

class FPP_LINK {
public:
    // A new link, registered on both cells (once when they are the same cell). The flag is the
    // placer's; recorded only.
    static FPP_LINK* create(FPP_CELL* src, FPP_SYMBOL src_port, FPP_CELL* dst, FPP_SYMBOL dst_port, bool flag);

    FPP_LINK(const FPP_LINK&) = delete;
    FPP_LINK& operator=(const FPP_LINK&) = delete;

    int id() const { return m_id; }
    FPP_CELL* src() const { return m_src; }
    FPP_SYMBOL src_port() const { return m_src_port; }
    FPP_CELL* dst() const { return m_dst; }
    FPP_SYMBOL dst_port() const { return m_dst_port; }
    bool flag() const { return m_flag; }

private:
    friend class FPP_DESIGN;
    friend struct FPP_LINK_TESTING;  // the router's own route of a link (fpp_route_testing.h)
    friend std::vector<FPP_RR_NODE*> fpp_get_route(const FPP_LINK* link);
    FPP_LINK(int id, FPP_CELL* src, FPP_SYMBOL src_port, FPP_CELL* dst, FPP_SYMBOL dst_port, bool flag)
        : m_id(id), m_src(src), m_src_port(src_port), m_dst(dst), m_dst_port(dst_port), m_flag(flag) {}

    int m_id;
    FPP_CELL* m_src;
    FPP_SYMBOL m_src_port;
    FPP_CELL* m_dst;
    FPP_SYMBOL m_dst_port;
    bool m_flag;
    std::vector<FPP_RR_NODE*> m_route;  // set by the router; empty: found over fan-outs when asked
};
