// The router's side of routes (fpp_route.h): the route it chose for a link, for the tests.
#pragma once

#include "platform/fpp/fpp_route.h"

// Gives the link this route (an empty one lets fpp_get_route find it over fan-outs again).
void fpp_link_set_route(FPP_LINK& link, std::vector<FPP_RR_NODE*> route);
