// What the atom-parameter resolution library asks its caller during a solve: the user's settings
// of an atom and the atom's transceiver parameter assignments.
#pragma once

#include "platform/hdb/hdb_assignment.h"

#include <map>
#include <string>

class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;
class HDB_OPTION;

namespace BRANEL {

// Atom → its transceiver parameter assignments (name → value), owned by the library's caller.
using XCVR_PARAM_MAP = std::map<const CDB_ATOM_NODE*, std::map<std::string, std::string>>;

class VSF_GETTER {
public:
    virtual ~VSF_GETTER() = default;
    // The user's assignment of `variable` on the atom; null when there is none. The option is the
    // getter's and stays valid until the solve returns.
    virtual const HDB_OPTION* get_vsf_assignment(const CDB_ATOM_NODE* atom, ACF_VARIABLE_TYPE_ENUM variable) = 0;
    virtual bool is_zc_or_ze_family() = 0;
    // The atom's transceiver parameter `name`: false when it has none.
    virtual bool get_atom_parameter(const CDB_ATOM_NODE* atom, const std::string& name, std::string& value,
                                    XCVR_PARAM_MAP& params) = 0;
    virtual bool get_atom_parameter_for_netlist(const CDB_ATOM_NODE* atom, const std::string& name, std::string& value,
                                                XCVR_PARAM_MAP& params, CDB_ATOM_NETLIST* netlist) = 0;
};

// The transceiver parameter the stand-in library asks a getter about for every atom it solves.
inline constexpr const char* STAND_IN_XCVR_PARAM = "xcvr_protocol";

}  // namespace BRANEL
