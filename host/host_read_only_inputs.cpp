#include "host/host_read_only_inputs.h"

#include "host/host_device_data.h"
#include "host/host_ports.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dsym.h"
#include "platform/dygr/dygr_blk_physical_implementation.h"
#include "platform/dygr/dygr_blk_port_info.h"
#include "platform/dygr/dygr_die_info.h"
#include "platform/dygr/dygr_place_block.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/dygr/dygr_route_element.h"
#include "platform/dygr/dygr_route_info.h"
#include "platform/hinf/hinf_device_data.h"

#include <deque>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace {

std::string element_name(DEV_ELEMENT_ENUM element) { return dsym_enum_to_string(element, DSYM_STRING_NAME); }

// The routing elements of the die that the output bits of a kind of block reach, by the die's wiring:
// the routing of the part without the placer's crossbars.
class DIE_REACH {
public:
    explicit DIE_REACH(const DEV_DEVICE& device) {
        const DEV_DIE_INFO* die = device.get_die_info();
        const DYGR_DIE_INFO* graph = die != nullptr ? die->get_dygr_die_info() : nullptr;
        m_place = graph != nullptr ? graph->get_place_info() : nullptr;
        m_route = graph != nullptr ? graph->get_route_info() : nullptr;
    }

    // Whether an output bit of a block of `source` reaches the input bit of a block of `load`.
    bool reaches(DEV_ELEMENT_ENUM source, uint32_t oport, uint16_t obit, DEV_ELEMENT_ENUM load, uint32_t iport,
                 uint16_t ibit) {
        const std::set<DEV_GLOBAL_ID>& reached = reached_from(source, oport, obit);
        for (DEV_GLOBAL_ID re : port_res(load, DYGR_BLK_PORT_INFO::INPUT_PORT, iport, ibit))
            if (reached.count(re) != 0) return true;
        return false;
    }

private:
    // The RE of the port bit on every block of the element.
    std::vector<DEV_GLOBAL_ID> port_res(DEV_ELEMENT_ENUM element, int direction, uint32_t port, uint16_t bit) const {
        std::vector<DEV_GLOBAL_ID> res;
        if (m_place == nullptr) return res;
        for (DEV_GLOBAL_ID gid : m_place->get_place_block_gids(element)) {
            const DYGR_PLACE_BLOCK* block = m_place->get_place_block(gid);
            const DYGR_BLK_PHYSICAL_IMPLEMENTATION* implementation =
                block != nullptr ? block->get_physical_implementation() : nullptr;
            if (implementation == nullptr) continue;
            for (const DYGR_BLK_PORT_INFO& info : implementation->iter_port_info()) {
                if (info.get_type() != direction || info.get_port_type_index() != port || bit >= info.get_bus_width())
                    continue;
                const DEV_GLOBAL_ID re = m_place->get_port_re_gid(gid, info.get_first_bit_slot() + bit);
                if (re != DEV_ILLEGAL_GLOBAL_ID) res.push_back(re);
            }
        }
        return res;
    }

    const std::set<DEV_GLOBAL_ID>& reached_from(DEV_ELEMENT_ENUM source, uint32_t oport, uint16_t obit) {
        const auto key = std::make_tuple(source, oport, obit);
        const auto known = m_reached.find(key);
        if (known != m_reached.end()) return known->second;
        std::set<DEV_GLOBAL_ID>& reached = m_reached[key];
        std::deque<DEV_GLOBAL_ID> queue;
        for (DEV_GLOBAL_ID re : port_res(source, DYGR_BLK_PORT_INFO::OUTPUT_PORT, oport, obit))
            if (reached.insert(re).second) queue.push_back(re);
        while (!queue.empty() && m_route != nullptr) {
            const DYGR_ROUTE_ELEMENT* element = m_route->get_route_element(queue.front());
            queue.pop_front();
            if (element == nullptr) continue;
            for (uint32_t k = 0; k < element->get_fanout_size(); ++k) {
                const DEV_GLOBAL_ID next = element->get_fanout(k);
                if (reached.insert(next).second) queue.push_back(next);
            }
        }
        return reached;
    }

    const DYGR_PLACE_INFO* m_place = nullptr;
    const DYGR_ROUTE_INFO* m_route = nullptr;
    std::map<std::tuple<DEV_ELEMENT_ENUM, uint32_t, uint16_t>, std::set<DEV_GLOBAL_ID>> m_reached;
};

}  // namespace

std::optional<HOST_ATOM_REFUSAL> host_unrotatable_read_only_input(const std::vector<CDB_ATOM_NODE*>& atoms,
                                                                  const DEV_DEVICE* device) {
    const HOST_DEVICE_DATA data = host_device_data_of(device);
    if (data == nullptr) return std::nullopt;
    DIE_REACH die(*device);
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
