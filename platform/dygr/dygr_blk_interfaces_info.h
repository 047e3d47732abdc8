// The block-interfaces information of a die: the name of the interface of a given type
// at a grid location (empty when there is none).
#pragma once

#include <map>
#include <string>
#include <tuple>

class DYGR_BLK_INTERFACES_INFO {
public:
    const std::string& get_interface_name(int interface_type, int x, int y) const;

    // Builder.
    void set_interface_name(int interface_type, int x, int y, std::string name);

private:
    std::map<std::tuple<int, int, int>, std::string> m_names;
};
