// The block-interfaces information of a die: the name of the interface of a given type
// at a grid location (empty when there is none). Built through dygr_place_info_testing.h.
#pragma once

#include <map>
#include <string>
#include <tuple>

class DYGR_BLK_INTERFACES_INFO {
public:
    const std::string& get_interface_name(int interface_type, int x, int y) const;

private:
    friend struct DYGR_PLACE_INFO_TESTING;
    std::map<std::tuple<int, int, int>, std::string> m_names;
};
