/*
 * Matches test-element cells to locations through one placer resource: create_device offers it on
 * locations, create_design requires it on cells. Both sides use m_ip_type_symbol as the key and
 * ip_type_value for the text, so a change to either must reach both sides or equal types would no
 * longer meet.
 */
#include "features/hssi_fpp_te_test.h"

#include "device_model/hssi_device_info.h"
#include "foundation/hssi_foundation_vocabulary.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_die_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/gen/gen_string.h"

#include <string>

namespace {

// Location and atom texts meet as one symbol whatever their letter case.
FPP_VAL ip_type_value(const std::string& text) { return FPP_VAL(FPP_SYMBOL::use(gen_tolower(text).c_str())); }

}  // namespace

HSSI_FPP_TE_TEST::HSSI_FPP_TE_TEST() : m_ip_type_symbol(FPP_SYMBOL::use("HSSI_TE_TEST_ATOM_IP_TYPE")) {}
HSSI_FPP_TE_TEST::~HSSI_FPP_TE_TEST() = default;

bool HSSI_FPP_TE_TEST::create_device() {
    const HSSI_DEVICE_INFO* info = device_info();
    const DEV_DIE_INFO* die_info = info != nullptr ? info->get_die_info() : nullptr;
    // Without die information no location can be given an IP type, and this is not treated as a
    // failure.
    if (die_info == nullptr) return true;
    const FPP_SYMBOL type = PCC_TRANSLATOR::get().element_to_symbol(DEV_ELEMENT_TE_TEST_ATOM);
    for (FPP_LOCATION* location : fpp_device()->get_locations(type)) {
        const DEV_GLOBAL_ID gid = PCC_MODULE::get_gid_from_fpp_location(location);
        // The IP type of a test block: the name of the element it stands for.
        if (!die_info->is_valid_string_enum(gid, HSSI_DIE_STRING_MAPPED_ELEMENT)) continue;
        // The die's text goes through ip_type_value, so "Abc" is offered as "abc" and meets a cell
        // that asks for "ABC".
        location->add_resource(
            FPP_RESOURCE::create_simple(
                m_ip_type_symbol, ip_type_value(die_info->get_string_data(gid, HSSI_DIE_STRING_MAPPED_ELEMENT)), 1, 0),
            true);
    }
    return true;
}

bool HSSI_FPP_TE_TEST::create_design() {
    const FPP_SYMBOL type = PCC_TRANSLATOR::get().element_to_symbol(DEV_ELEMENT_TE_TEST_ATOM);
    for (FPP_CELL* cell : fpp_design()->get_cells(type)) {
        const CDB_ATOM_NODE* atom = atom_of_cell(cell);
        if (atom == nullptr) continue;
        std::string ip_type;
        // An atom that names no IP type gets no requirement, so this feature does not limit where
        // its cell may go.
        if (!cga_current_interface()->get_string_data(atom, CGA_STRING_TE_TEST_ATOM_IP_TYPE, &ip_type)) continue;
        cell->add_requirement(FPP_REQUIREMENT(m_ip_type_symbol, ip_type_value(ip_type), 1, 0));
    }
    return true;
}
