#include "platform/fpp/fpp_resource.h"

FPP_RESOURCE* FPP_RESOURCE::create_simple(FPP_SYMBOL name, FPP_VAL value, int count, int datum) {
    return new FPP_RESOURCE(name, value, count, datum);
}
