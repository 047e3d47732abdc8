/*
 * Walks the netlist once per registered callback, filters its outputs by element, port type and
 * fanout, and logs the atoms the callback returns, changing nothing in the netlist itself.
 */
#include "host/host_core_clock_discovery.h"

#include "host/host_log.h"
#include "host/host_ports.h"
#include "host/host_word_list.h"
#include "platform/cclk/cclk_promotion_rule_testing.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/dev/dsym.h"

#include <string>
#include <vector>

void host_report_core_clock_discoveries(const CDB_ATOM_NETLIST& netlist) {
    // Lines come out grouped by registration, then in netlist order; an output that matches two
    // registrations is put to both callbacks and can get two lines.
    for (const CCLK_CCPR_ATOMS_DISCOVERY& discovery : cclk_promotion_rule_ccpr_atoms_discovery_callbacks()) {
        for (const CDB_ATOM_NODE* atom : netlist.nodes(CDB_TRAVERSAL_HIERARCHY)) {
            if (atom->get_element_enum() != discovery.m_element) continue;
            for (const CDB_ATOM_OTERM* oterm : atom->oterms()) {
                // The callback is asked only after both tests pass, so it never receives an
                // unloaded output or one of another port type.
                if (oterm->get_port_type() != discovery.m_port_type || !oterm->has_fanout(1)) continue;
                std::vector<std::string> names;
                for (const CDB_ATOM_NODE* found : discovery.m_callback(oterm))
                    names.push_back(found->get_instance_name());
                if (names.empty()) continue;
                // The port's printed name depends on the element type as well as the port number,
                // so the type name is looked up first.
                const std::string type = dsym_enum_to_string(atom->get_element_enum(), DSYM_STRING_NAME);
                host_info("core clock: " + atom->get_instance_name() + "." +
                          host_output_port_name(oterm->get_port_type(), type) + " (" + discovery.m_text + ") clocks " +
                          host_word_list(names) + ", whose core clock the module promotes itself");
            }
        }
    }
}
