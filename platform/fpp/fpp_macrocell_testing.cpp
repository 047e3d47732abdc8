/*
 * Reads a macrocell's private members, and the design's list of macrocells, through one befriended
 * struct that the free functions forward to.
 */
#include "platform/fpp/fpp_macrocell_testing.h"

#include "platform/fpp/fpp_design.h"

struct FPP_MACROCELL_TESTING {
    // Builds a new vector of plain pointers on every call; ownership stays with the design.
    static std::vector<FPP_MACROCELL*> macrocells(const FPP_DESIGN& design) {
        std::vector<FPP_MACROCELL*> out;
        for (const auto& macrocell : design.m_macrocells) out.push_back(macrocell.get());
        return out;
    }
    static const std::vector<FPP_CELL*>& children(const FPP_MACROCELL& macrocell) { return macrocell.m_children; }
    static FPP_CELL* preferred_child(const FPP_MACROCELL& macrocell) { return macrocell.m_preferred_child; }
};

std::vector<FPP_MACROCELL*> fpp_design_macrocells(const FPP_DESIGN& design) {
    return FPP_MACROCELL_TESTING::macrocells(design);
}

// Returns the macrocell's own list, not a copy, so later add_child calls show through it.
const std::vector<FPP_CELL*>& fpp_macrocell_children(const FPP_MACROCELL& macrocell) {
    return FPP_MACROCELL_TESTING::children(macrocell);
}

FPP_CELL* fpp_macrocell_preferred_child(const FPP_MACROCELL& macrocell) {
    return FPP_MACROCELL_TESTING::preferred_child(macrocell);
}
