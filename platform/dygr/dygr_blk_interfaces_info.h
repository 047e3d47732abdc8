// The block-interfaces information of a die: the name of the interface of a given type
// at a grid location (empty when there is none). Built through dygr_place_info_testing.h.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <unordered_map>

class DYGR_BLK_INTERFACES_INFO {
public:
    const std::string& get_interface_name(int interface_type, int x, int y) const;

private:
    friend struct DYGR_PLACE_INFO_TESTING;
    using KEY = std::tuple<int, int, int>;  // interface type, x, y
    struct KEY_HASH {
        size_t operator()(const KEY& key) const {
            const auto [type, x, y] = key;
            return std::hash<unsigned long long>()(
                (static_cast<unsigned long long>(static_cast<unsigned>(type)) << 48) ^
                (static_cast<unsigned long long>(static_cast<unsigned>(x)) << 24) ^ static_cast<unsigned>(y));
        }
    };
    // A die-sized core has an interface at every tile: hashed, as the device information asks for all.
    std::unordered_map<KEY, std::string, KEY_HASH> m_names;
};
