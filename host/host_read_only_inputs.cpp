#include "host/host_read_only_inputs.h"

#include "host/host_device_data.h"
#include "host/host_die_reach.h"
#include "host/host_ports.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dsym.h"
#include "platform/hinf/hinf_device_data.h"

#include <string>

namespace {

std::string element_name(DEV_ELEMENT_ENUM element) { return dsym_enum_to_string(element, DSYM_STRING_NAME); }

}  // namespace

std::optional<HOST_ATOM_REFUSAL> host_unrotatable_read_only_input(const std::vector<CDB_ATOM_NODE*>& atoms,
                                                                  const DEV_DEVICE* device) {
    const HOST_DEVICE_DATA data = host_device_data_of(device);
    if (data == nullptr) return std::nullopt;
    HOST_DIE_REACH die(*device);
    for (const CDB_ATOM_NODE* atom : atoms) {
        if (atom->is_modifiable()) continue;
        const DEV_ELEMENT_ENUM element = atom->get_element_enum();
        for (const CDB_ATOM_ITERM* iterm : atom->iterms()) {
            const CDB_ATOM_OTERM* driver = iterm->get_source();
            const HINF_IPORT_ROTATION_INFO* group =
                data->find_iport_rotation_info(element, iterm->get_port_type(), iterm->get_literal_index());
            if (driver == nullptr || group == nullptr) continue;
            const DEV_ELEMENT_ENUM source = driver->get_atom()->get_element_enum();
            const auto reaches = [&](uint32_t port, uint16_t bit) {
                return die.reaches(source, driver->get_port_type(), driver->get_literal_index(), element, port, bit);
            };
            if (reaches(iterm->get_port_type(), iterm->get_literal_index())) continue;
            for (const HINF_IPORT_TYPE_INDEX& member : group->m_iports) {
                if (!reaches(member.m_port_type, member.m_port_index)) continue;
                const std::string type = element_name(element);
                const std::string source_type = element_name(source);
                const std::string input =
                    host_port_bit(host_input_port_name(iterm->get_port_type(), type), iterm->get_literal_index());
                return HOST_ATOM_REFUSAL{
                    atom->get_instance_name(),
                    "input " + input + " of an atom that may not be modified (\"modifiable\": false) takes \"" +
                        driver->get_atom()->get_instance_name() + "." +
                        host_port_bit(host_output_port_name(driver->get_port_type(), source_type),
                                      driver->get_literal_index()) +
                        "\", which reaches " +
                        host_port_bit(host_input_port_name(member.m_port_type, type), member.m_port_index) + " of \"" +
                        type +
                        "\" on the device and not this input: the plug-in would have to rotate the inputs of a "
                        "read-only atom after placement"};
            }
        }
    }
    return std::nullopt;
}
