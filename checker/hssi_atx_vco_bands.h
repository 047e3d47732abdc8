// The VCO frequency bands of an ATX PLL that the spacing rules distinguish, and the texts their
// warnings name a band's edges by. The checker model's spacing rule and the legality checker's
// spacing warning both sort a VCO into these bands; each decides on its own what a band requires.
#pragma once

#include <cstdint>

enum class HSSI_ATX_VCO_BAND { NONE, LOW, HIGH };

// The band edges in Hz: the low band runs from 7.2 GHz to 11.4 GHz, both included; the high band from
// above 11.4 GHz to 14.4 GHz, included.
inline constexpr int64_t HSSI_ATX_VCO_LOW_BAND_FROM_HZ = 7200000000;
inline constexpr int64_t HSSI_ATX_VCO_LOW_BAND_TO_HZ = 11400000000;
inline constexpr int64_t HSSI_ATX_VCO_HIGH_BAND_TO_HZ = 14400000000;

constexpr HSSI_ATX_VCO_BAND hssi_atx_vco_band(int64_t vco_hz) {
    if (vco_hz >= HSSI_ATX_VCO_LOW_BAND_FROM_HZ && vco_hz <= HSSI_ATX_VCO_LOW_BAND_TO_HZ) return HSSI_ATX_VCO_BAND::LOW;
    if (vco_hz > HSSI_ATX_VCO_LOW_BAND_TO_HZ && vco_hz <= HSSI_ATX_VCO_HIGH_BAND_TO_HZ) return HSSI_ATX_VCO_BAND::HIGH;
    return HSSI_ATX_VCO_BAND::NONE;
}

// The texts of the band's lower and upper edge, as the spacing warnings print them; empty outside the
// bands.
constexpr const char* hssi_atx_vco_band_from_text(HSSI_ATX_VCO_BAND band) {
    return band == HSSI_ATX_VCO_BAND::LOW ? "7.2 GHz" : band == HSSI_ATX_VCO_BAND::HIGH ? "11.4 GHz" : "";
}
constexpr const char* hssi_atx_vco_band_to_text(HSSI_ATX_VCO_BAND band) {
    return band == HSSI_ATX_VCO_BAND::LOW ? "11.4 GHz" : band == HSSI_ATX_VCO_BAND::HIGH ? "14.4 GHz" : "";
}
