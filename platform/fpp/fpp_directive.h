// Placer directives: hints a module registers on the placer's design for every cell of a type (place
// such cells in the placer's second pass, place them last, treat the type as global). The stand-in
// placer keeps them for whoever asks; its own placement does not depend on them.
#pragma once

#include "platform/fpp/fpp_symbol.h"

class FPP_DESIGN;

enum class FPP_DIRECTIVE { PLACE_SECOND, PLACE_LAST, GLOBAL_TYPE };

struct FPP_DIRECTIVE_ENTRY {
    FPP_DIRECTIVE directive;
    FPP_SYMBOL type;
    bool operator==(const FPP_DIRECTIVE_ENTRY&) const = default;
};

// Turns the directive on for cells of the type. The design keeps every registration in order (a type
// registered twice stays simply on). True.
bool fpp_directive_type2bool_set(FPP_DESIGN* design, FPP_DIRECTIVE directive, FPP_SYMBOL type);
// Whether the directive is on for the type.
bool fpp_directive_type2bool_get(const FPP_DESIGN* design, FPP_DIRECTIVE directive, FPP_SYMBOL type);
