/*
 * Replaces a link's stored route, reaching the field through one accessor struct; the previous
 * route is discarded.
 */
#include "platform/fpp/fpp_route_testing.h"

#include "platform/fpp/fpp_link.h"

struct FPP_LINK_TESTING {
    static std::vector<FPP_RR_NODE*>& route(FPP_LINK& link) { return link.m_route; }
};

void fpp_link_set_route(FPP_LINK& link, std::vector<FPP_RR_NODE*> route) {
    FPP_LINK_TESTING::route(link) = std::move(route);
}
