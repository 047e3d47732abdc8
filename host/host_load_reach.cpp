/*
 * Finds output bits that drive more loads of one kind than a single source block can reach, and
 * words one explanation for each. Every atom's outputs are walked, their fanout is grouped by load
 * element, port and bit, and each group's size is compared with the limit HOST_DIE_REACH gives for
 * the device. Nothing is changed in the netlist; the result is text plus the atoms concerned.
 */
#include "host/host_load_reach.h"

#include "host/host_die_reach.h"
#include "host/host_ports.h"
#include "host/host_word_list.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/dev/dsym.h"

#include <map>
#include <tuple>
#include <utility>

namespace {

std::string element_name(DEV_ELEMENT_ENUM element) { return dsym_enum_to_string(element, DSYM_STRING_NAME); }

}  // namespace

std::vector<HOST_LOADS_BEYOND_REACH> host_loads_beyond_reach(const std::vector<const CDB_ATOM_NODE*>& atoms,
                                                             const DEV_DEVICE& device) {
    HOST_DIE_REACH die(device);
    std::vector<HOST_LOADS_BEYOND_REACH> lines;
    for (const CDB_ATOM_NODE* atom : atoms) {
        const DEV_ELEMENT_ENUM source = atom->get_element_enum();
        const std::string source_type = element_name(source);
        for (const CDB_ATOM_OTERM* oterm : atom->oterms()) {
            // The loads of each kind, by the input bit they take.
            std::map<std::tuple<DEV_ELEMENT_ENUM, uint32_t, uint16_t>, std::vector<const CDB_ATOM_NODE*>> loads;
            for (const CDB_ATOM_ITERM* load : oterm->fanout()) {
                // The bit index is part of the key, so loads on two bits of the same port form two
                // groups, each judged against its own limit.
                loads[{load->get_atom()->get_element_enum(), load->get_port_type(), load->get_literal_index()}]
                    .push_back(load->get_atom());
            }
            for (const auto& [kind, load_atoms] : loads) {
                std::vector<std::string> names;
                for (const CDB_ATOM_NODE* load_atom : load_atoms) names.push_back(load_atom->get_instance_name());
                const auto& [load, iport, ibit] = kind;
                // One load can never exceed a limit of one or more, and a limit of zero is passed
                // over below, so the reach query is spared.
                if (names.size() < 2) continue;
                const int most = die.most_reached_by_one(source, oterm->get_port_type(), oterm->get_literal_index(),
                                                         load, iport, ibit);
                // Loads the transceiver routing never reaches are the connectivity check's business.
                if (most == 0 || static_cast<size_t>(most) >= names.size()) continue;
                const std::string load_type = element_name(load);
                const std::string oport = host_port_bit(host_output_port_name(oterm->get_port_type(), source_type),
                                                        oterm->get_literal_index());
                const std::string input = host_port_bit(host_input_port_name(iport, load_type), ibit);
                HOST_LOADS_BEYOND_REACH beyond;
                beyond.line = "each " + source_type + "'s " + oport + " reaches the " + input + " of " +
                              (most == 1 ? "only one " + load_type : std::to_string(most) + " " + load_type + "s") +
                              " on the device, but " + atom->get_instance_name() + "." + oport + " drives " +
                              std::to_string(names.size()) + ": " + host_word_list(names) +
                              "; no placement links them all, whatever the location assignments";
                beyond.atoms = load_atoms;
                // The driver goes in front, so atoms[0] is the source and the loads follow in
                // fanout order.
                beyond.atoms.insert(beyond.atoms.begin(), atom);
                lines.push_back(std::move(beyond));
            }
        }
    }
    return lines;
}
