#include "platform/wys/wys_info.h"
#include "platform/wys/wys_info_testing.h"

#include <map>
#include <utility>

namespace {

std::map<std::pair<CDB_ATOM_TYPE, DB_INPUT_PORT_TYPE>, int>& widths() {
    static std::map<std::pair<CDB_ATOM_TYPE, DB_INPUT_PORT_TYPE>, int> table;
    return table;
}

}  // namespace

WYS_PORT_MAP_VALUE WYS_INFO::get_input_port_map_value(CDB_ATOM_TYPE atom_type, DB_INPUT_PORT_TYPE port_type, int) {
    auto it = widths().find({atom_type, port_type});
    return WYS_PORT_MAP_VALUE{it != widths().end() ? it->second : 0};
}

void wys_info_set_input_port_width(CDB_ATOM_TYPE atom_type, DB_INPUT_PORT_TYPE port_type, int width) {
    if (width <= 0) {
        widths().erase({atom_type, port_type});
        return;
    }
    widths()[{atom_type, port_type}] = width;
}
