/*
 * Turns fixed library names into enum values and answers two lookups that take them: the global
 * ids of an element and whether an atom has an input port. An unknown name raises an internal
 * error, whereas missing device information or a null atom gives an empty or false answer.
 */
#include "features/hssi_fixed_device_names.h"

#include "device_model/hssi_device_info.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_atom_queries.h"
#include "foundation/hssi_format.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dsym.h"
#include "platform/vsym/vsym.h"
#include "platform/wys/wys_info.h"

#include <boost/optional.hpp>

#include <string>

namespace {

// The lookup can fail in two ways, with a null symbol or with a symbol that has no value in ENUM;
// both end in the same error. The conversion is tried only on a non-null symbol.
template <typename ENUM> ENUM port_type_of(const char* name, int name_space, const char* kind) {
    const VSYM symbol = VSYM::get(name, name_space);
    boost::optional<ENUM> value;
    if (!symbol.is_null()) value = dsym_symbol_to_enum<ENUM>(symbol);
    if (!value) HSSI_INTERNAL_ERROR(hssi_format_to_string("Unknown %s port type %s", kind, name).c_str());
    return value ? *value : ENUM{};
}

}  // namespace

DEV_ELEMENT_ENUM hssi_fixed_element(const char* name) {
    const DEV_ELEMENT_ENUM element = hssi_element_enum_from_exact_name(name);
    // The lookup reports an unknown name as the generic element, so that value serves as the
    // failure mark.
    if (element == dsym_get_generic_dev_element_enum())
        HSSI_INTERNAL_ERROR(hssi_format_to_string("Unknown device element %s", name).c_str());
    return element;
}

DB_INPUT_PORT_TYPE hssi_fixed_iport_type(const char* name) {
    return port_type_of<DB_INPUT_PORT_TYPE>(name, DB_INPUT_PORT_TYPE_NAMESPACE, "input");
}

DB_OUTPUT_PORT_TYPE hssi_fixed_oport_type(const char* name) {
    return port_type_of<DB_OUTPUT_PORT_TYPE>(name, DB_OUTPUT_PORT_TYPE_NAMESPACE, "output");
}

const std::vector<DEV_GLOBAL_ID>& hssi_gids_of_element(const HSSI_DEVICE_INFO* device_info, DEV_ELEMENT_ENUM element) {
    // The function returns a reference, so the empty answer has to outlive the call.
    static const std::vector<DEV_GLOBAL_ID> none;
    if (device_info == nullptr) return none;
    const DEV_BASIC_INFO* basic_info = device_info->get_basic_info();
    const DEV_DIE_INFO* die_info = device_info->get_die_info();
    if (basic_info == nullptr || die_info == nullptr) return none;
    const DEV_ELEMENT_DESC* desc = basic_info->get_element_by_enum(element);
    return desc != nullptr ? die_info->get_global_ids(desc) : none;
}

bool hssi_atom_implements_iport(const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE port_type) {
    if (atom == nullptr) return false;
    for (const CDB_ATOM_ITERM* iterm : atom->iterms())
        if (iterm->get_port_type() == port_type) return true;
    // A port without a terminal on this atom still counts when the primitive's port map gives
    // index 0 a size above zero.
    return WYS_INFO::get_input_port_map_value(atom->get_atom_type(), port_type, 0).size > 0;
}
