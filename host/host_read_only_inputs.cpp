/*
 * Finds connections of unmodifiable atoms that would need an input moved after placement, and
 * words a refusal for the first one. One check starts from the input: its driver misses the bit
 * the netlist names but reaches another member of the input's rotation group. The other starts
 * from the driver: it predicts which output port of a group the router takes for the net. Both
 * walk the atoms in list order, look up groups in the device data and return nothing without that
 * data.
 */
#include "host/host_read_only_inputs.h"

#include "host/host_device_data.h"
#include "host/host_die_reach.h"
#include "host/host_ports.h"
#include "host/host_word_list.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dsym.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform_fixtures/fpp/fpp_output_port_router.h"

#include <string>

namespace {

std::string element_name(DEV_ELEMENT_ENUM element) { return dsym_enum_to_string(element, DSYM_STRING_NAME); }

std::string output_text(const HINF_ELEMENT_OPORT_INFO& port, const std::string& type) {
    return host_port_bit(host_output_port_name(port.m_port_type, type), port.m_port_index);
}

// The group's ports as "PLL_CLOCK and PLL_CLOCK[1]".
std::string group_text(const std::vector<HINF_ELEMENT_OPORT_INFO>& ports, const std::string& type) {
    std::vector<std::string> texts;
    for (const HINF_ELEMENT_OPORT_INFO& port : ports) texts.push_back(output_text(port, type));
    return host_word_list(texts);
}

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
            // An unconnected input has no driver to test, and one outside a rotation group cannot
            // be rotated. The test must come before driver and group are dereferenced below.
            if (driver == nullptr || group == nullptr) continue;
            const DEV_ELEMENT_ENUM source = driver->get_atom()->get_element_enum();
            // The driver's end stays fixed and the input end varies, so the same question serves
            // for the input itself and then for the members of its group.
            const auto reaches = [&](uint32_t port, uint16_t bit) {
                return die.reaches(source, driver->get_port_type(), driver->get_literal_index(), element, port, bit);
            };
            // A driver that reaches the named bit needs no rotation, even if it reaches other
            // members too.
            if (reaches(iterm->get_port_type(), iterm->get_literal_index())) continue;
            for (const HINF_IPORT_TYPE_INDEX& member : group->m_iports) {
                // If the group lists the input itself, it fails here again and is passed over. In
                // a group of A and B, a net on A whose driver reaches B alone is refused; one
                // whose driver reaches neither gets no refusal here, as no rotation would help it.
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

// Works from port order and use, without asking the die what reaches what: it marks which ports of
// the driver's group are in use, then compares the net's own port with the one the router's rule
// gives it. Just the load has to be read-only; the driver may be modifiable.
std::optional<HOST_ATOM_REFUSAL> host_rotated_read_only_load(const std::vector<CDB_ATOM_NODE*>& atoms,
                                                             const DEV_DEVICE* device) {
    // With the rotation off every block keeps the ports its netlist names.
    if (cfg_is_on("hssi_disable_oport_rotation", false)) return std::nullopt;
    const HOST_DEVICE_DATA data = host_device_data_of(device);
    if (data == nullptr) return std::nullopt;
    for (const CDB_ATOM_NODE* atom : atoms) {
        if (atom->is_modifiable()) continue;
        for (const CDB_ATOM_ITERM* iterm : atom->iterms()) {
            const CDB_ATOM_OTERM* source = iterm->get_source();
            if (source == nullptr) continue;
            const CDB_ATOM_NODE* driver = source->get_atom();
            const HINF_OPORT_ROTATION_INFO* group = data->find_oport_rotation_info(
                driver->get_element_enum(), source->get_port_type(), source->get_literal_index());
            if (group == nullptr) continue;
            const std::vector<HINF_ELEMENT_OPORT_INFO> ports(group->m_oports.begin(), group->m_oports.end());
            std::vector<bool> driving(ports.size(), false);
            // The group's size stands for "not found", since 0 is a valid position; the test after
            // the loop keeps it from indexing the routing result.
            size_t own = ports.size();
            for (size_t i = 0; i < ports.size(); ++i) {
                const CDB_ATOM_OTERM* oterm =
                    driver->get_output_term_by_type(ports[i].m_port_type, ports[i].m_port_index);
                // A port the driver atom lacks, or one without fanout, does not compete for a
                // place.
                driving[i] = oterm != nullptr && oterm->has_fanout(1);
                if (ports[i].m_port_type == source->get_port_type() &&
                    ports[i].m_port_index == source->get_literal_index())
                    own = i;
            }
            if (own == ports.size()) continue;
            // Entry i of the result is the group position that the net on port i is routed from.
            // In a group of two where port 1 alone drives, own is 1 and the first free port is 0,
            // so the load is refused; where both drive, each net keeps its port.
            const size_t routed = fpp_routed_ports(driving, std::vector<bool>(driving.size(), false))[own];
            if (routed == own) continue;
            const std::string type = element_name(atom->get_element_enum());
            const std::string driver_type = element_name(driver->get_element_enum());
            const std::string net = driver->get_instance_name() + "." + output_text(ports[own], driver_type);
            const std::string taken = driver->get_instance_name() + "." + output_text(ports[routed], driver_type);
            return HOST_ATOM_REFUSAL{
                atom->get_instance_name(),
                "input " +
                    host_port_bit(host_input_port_name(iterm->get_port_type(), type), iterm->get_literal_index()) +
                    " of an atom that may not be modified (\"modifiable\": false) takes \"" + net +
                    "\", a port of a rotation group of \"" + driver_type + "\" (" + group_text(ports, driver_type) +
                    "): the router takes the group's free ports in order and routes this net from \"" + taken +
                    "\", and the plug-in would have to move the read-only atom's input there after placement; take "
                    "the net from \"" +
                    taken + "\""};
        }
    }
    return std::nullopt;
}
