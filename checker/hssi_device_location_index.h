// The placer device's locations by type and by column, for the type and PLL-index queries of the
// checker. The rules ask them per member, link and PLL pair, and the device does not change once the
// model is built, so the device is scanned once per model instead of once per question.
#pragma once

#include "platform/fpp/fpp_symbol.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class FPP_DEVICE;
class FPP_LOCATION;

class HSSI_DEVICE_LOCATION_INDEX {
public:
    explicit HSSI_DEVICE_LOCATION_INDEX(const FPP_DEVICE& device);

    // Whether the index was built from this device as it is now. The device only ever gains
    // locations, so an index that has seen every location still holds.
    bool describes(const FPP_DEVICE& device) const;

    // Appends, in device order, the locations with at most one type whose type name ends with the text
    // (first occurrence).
    void collect_locations_of_type(const std::string& text, std::vector<FPP_LOCATION*>& out) const;

    // Among the locations that `collect_locations_of_type` gives for the location's type name, in x, y
    // and sub-location order: how many share its x and come before it; all that share its x when it is
    // not among them.
    int32_t count_before_in_column(const FPP_LOCATION* location) const;

private:
    struct COLUMNS {
        std::unordered_map<const FPP_LOCATION*, int32_t> rank;  // place within its column
        std::unordered_map<int32_t, int32_t> size;              // locations per x
    };
    const COLUMNS& columns_of(FPP_SYMBOL type) const;

    const FPP_DEVICE* m_device;
    size_t m_location_count;
    // Locations with at most one type, by that type (the null symbol: none), each list in device order.
    std::map<FPP_SYMBOL, std::vector<FPP_LOCATION*>> m_by_type;
    // Built on the first question about a type.
    mutable std::unordered_map<FPP_SYMBOL, COLUMNS> m_columns;
};
