/*
 * Writes the translator's private element overrides through a struct the translator befriends.
 */
#include "platform/fpp/pcc_translator_testing.h"

struct PCC_TRANSLATOR_TESTING {
    static auto& element_overrides(PCC_TRANSLATOR& translator) { return translator.m_element_overrides; }
};

void pcc_translator_set_element_symbol(PCC_TRANSLATOR& translator, DEV_ELEMENT_ENUM element, FPP_SYMBOL symbol) {
    // Replaces any earlier override; a stored null symbol differs from having no entry.
    PCC_TRANSLATOR_TESTING::element_overrides(translator)[element] = symbol;
}
