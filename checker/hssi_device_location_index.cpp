/*
 * Sorts a device's locations into lists by type once, then answers type queries from those lists.
 * Column ranks are built from the same query on first use and kept per type, so the constructor's
 * scan must come first and the answers hold only while describes() is true for the device.
 */
#include "checker/hssi_device_location_index.h"

#include "device_model/hssi_navigation.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"

#include <algorithm>

HSSI_DEVICE_LOCATION_INDEX::HSSI_DEVICE_LOCATION_INDEX(const FPP_DEVICE& device)
    : m_device(&device), m_location_count(device.get_locations().size()) {
    for (FPP_LOCATION* location : device.get_locations())
        if (location->types().size() <= 1) m_by_type[location->type()].push_back(location);
}

bool HSSI_DEVICE_LOCATION_INDEX::describes(const FPP_DEVICE& device) const {
    return m_device == &device && m_location_count == device.get_locations().size();
}

void HSSI_DEVICE_LOCATION_INDEX::collect_locations_of_type(const std::string& text,
                                                           std::vector<FPP_LOCATION*>& out) const {
    const size_t first = out.size();
    size_t lists = 0;
    for (const auto& [type, locations] : m_by_type) {
        if (!hssi_string_contains_or_ends_with(type.cname(), text, true)) continue;
        out.insert(out.end(), locations.begin(), locations.end());
        ++lists;
    }
    // Ids count the device's locations in creation order, which is the device's order.
    if (lists > 1)
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                  [](const FPP_LOCATION* a, const FPP_LOCATION* b) { return a->id() < b->id(); });
}

const HSSI_DEVICE_LOCATION_INDEX::COLUMNS& HSSI_DEVICE_LOCATION_INDEX::columns_of(FPP_SYMBOL type) const {
    auto found = m_columns.find(type);
    if (found != m_columns.end()) return found->second;
    std::vector<FPP_LOCATION*> locations;
    collect_locations_of_type(type.cname(), locations);
    hssi_sort_locations_by_xy(locations);
    COLUMNS& columns = m_columns[type];
    // Three locations at x 5 get ranks 0, 1 and 2, and the column size ends at 3. The ranks are
    // right only because the list was sorted first.
    for (const FPP_LOCATION* location : locations) columns.rank.emplace(location, columns.size[location->x()]++);
    return columns;
}

int32_t HSSI_DEVICE_LOCATION_INDEX::count_before_in_column(const FPP_LOCATION* location) const {
    const COLUMNS& columns = columns_of(location->type());
    auto ranked = columns.rank.find(location);
    // A location with several types is never ranked, so it gets its column's full size, or 0 when
    // the column is empty.
    if (ranked != columns.rank.end()) return ranked->second;
    auto column = columns.size.find(location->x());
    return column != columns.size.end() ? column->second : 0;
}
