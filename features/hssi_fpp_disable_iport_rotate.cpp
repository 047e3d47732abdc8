/*
 * Bars the crossbar for the rotatable inputs of transceiver atoms that are not modifiable.
 * create_design goes through the cells, picks the input terminals for which the device data has
 * rotation information, and finds the cell's links by port name. It then sets a NO_CROSS_BAR
 * restriction on the destination port of the links found.
 */
#include "features/hssi_fpp_disable_iport_rotate.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_link.h"
#include "platform/hinf/hinf_device_data.h"

#include <string>

HSSI_FPP_DISABLE_IPORT_ROTATE::HSSI_FPP_DISABLE_IPORT_ROTATE() = default;
HSSI_FPP_DISABLE_IPORT_ROTATE::~HSSI_FPP_DISABLE_IPORT_ROTATE() = default;

bool HSSI_FPP_DISABLE_IPORT_ROTATE::create_design() {
    // Without a design or device data no restriction is set, and the step still counts as
    // successful.
    if (fpp_design() == nullptr || device_data() == nullptr || device_info() == nullptr) return true;
    const FPP_SYMBOL no_cross_bar = FPP_SYMBOL::use("NO_CROSS_BAR");
    for (FPP_CELL* cell : fpp_design()->cells()) {
        CDB_ATOM_NODE* atom = atom_of_cell(cell);
        if (atom == nullptr || atom->is_modifiable()) continue;
        const DEV_ELEMENT_ENUM element = atom->get_element_enum();
        if (!device_info()->is_element_in_section(element, HSSI_SECTION_TRANSCEIVER)) continue;
        for (const CDB_ATOM_ITERM* iterm : atom->iterms()) {
            // A port type without rotation information needs no restriction, so its links are left
            // as they are.
            if (iterm == nullptr ||
                device_data()->find_iport_rotation_info(element, iterm->get_port_type(), 0) == nullptr)
                continue;
            // Port symbols carry the bit ("NAME[3]"), so the port type's name is matched as a part of them;
            // every terminal of the type restricts the same links again, which the placer tolerates.
            const std::string port_name = dsym_enum_to_string(iterm->get_port_type(), DSYM_STRING_NAME);
            for (const FPP_LINK* link : cell->links()) {
                const std::string dst_port = link->dst_port().cname();
                if (dst_port.find(port_name) != std::string::npos)
                    cell->add_port_restriction(link->dst_port(), no_cross_bar, 0);
            }
        }
    }
    return true;
}
