#include "platform/wys/wys_info.h"

#include "platform/cdb/cdb_atom_node.h"

const WYS_PORT_MAP* WYS_INFO::get_port_map(CDB_ATOM_TYPE primitive, int) {
    static const WYS_PORT_MAP ksmm_interface = {
        {true, 3360, 1, false}, {true, 3361, 1, false}, {true, 3362, 1, false},
        {true, 3363, 2, false}, {true, 3364, 1, false}, {true, 3365, 1, false},
        {true, 3366, 1, true},  {true, 3368, 1, false}, {false, 4653, 1, false},
    };
    const int basic_type = static_cast<int>(cdb_get_atom_basic_type(primitive));
    return basic_type >= 101 && basic_type <= 103 ? &ksmm_interface : nullptr;
}
