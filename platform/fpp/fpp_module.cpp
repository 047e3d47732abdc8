/*
 * Supplies the neutral defaults: candidate order and flexibility stay untouched, and every
 * location is accepted without writing a message.
 */
#include "platform/fpp/fpp_module.h"

FPP_MODULE::~FPP_MODULE() = default;

const std::string& FPP_MODULE::name() const {
    // Static because the caller receives a reference.
    static const std::string default_name = "FPP_MODULE";
    return default_name;
}

void FPP_MODULE::sort_locations(FPP_DESIGN_ELEMENT*, std::vector<FPP_LOCATION*>&) {}

bool FPP_MODULE::can_likely_place(FPP_CELL*, FPP_LOCATION*, const FPP_BOUNDING_BOX*, int*, MSG_POST**) { return true; }

void FPP_MODULE::adjust_flexibility(FPP_CELL*, int&) {}
