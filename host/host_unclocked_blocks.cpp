/*
 * Warns about transceiver blocks in which none of the inputs that could clock them is driven. A
 * list of roles is built for the family, each named atom is matched to a role by its element, and
 * one driven input among that role's inputs is enough to pass. The design is only read, and the
 * result goes to the log alone.
 */
#include "host/host_unclocked_blocks.h"

#include "host/host_design_reader.h"
#include "host/host_log.h"
#include "host/host_ports.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/dev/dsym.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

#include <string>
#include <vector>

namespace {

struct CLOCK_INPUT {
    uint32_t port;
    uint16_t bit;
};

// A role's element and the inputs any of which clocks it.
struct CLOCKED_ROLE {
    DEV_ELEMENT_ENUM element;
    std::vector<CLOCK_INPUT> inputs;
};

// The roles the host checks on the family's parts. A ZE RX buffer has no CDR PLL to clock it, and the
// plug-in itself warns of the ZB and ZC PLLs of a transmitter without a reference clock.
std::vector<CLOCKED_ROLE> clocked_roles(const synth_xcvr::FAMILY_TABLE& t) {
    using namespace synth_xcvr;
    const bool checker_family = std::string(t.tag) != "ZE";
    // A family without a CDR PLL leaves a zero element in this list; the caller passes over such
    // entries.
    std::vector<CLOCKED_ROLE> roles = {
        {t.tx_buf, {{IPORT_TX_CGB_CLOCK_IN, 0}}},
        {t.tx_cgb, {{IPORT_TX_CGB_CLOCK, 0}, {IPORT_TX_CGB_CLOCK, 1}, {IPORT_TX_CGB_BONDING, 0}, {IPORT_TX_CGB_X1, 0}}},
        {t.master_cgb, {{IPORT_MASTER_CGB_CLOCK, 0}}},
        {t.cdr_pll, {{IPORT_PLL_REFCLK, 0}}},
    };
    if (t.cdr_pll != DEV_ELEMENT_ENUM{}) roles.push_back({t.rx_buf, {{IPORT_RX_CDR_CLOCK, 0}}});
    if (!checker_family) roles.push_back({t.lc_pll, {{IPORT_PLL_REFCLK, 0}}});
    return roles;
}

// A terminal the atom lacks counts as undriven, just like one without a source.
bool driven(const CDB_ATOM_NODE& atom, const CLOCK_INPUT& input) {
    const CDB_ATOM_ITERM* term = atom.get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(input.port), input.bit);
    return term != nullptr && term->get_source() != nullptr;
}

// Three names give "a, b and c", a single name stands alone, and an empty list gives empty text.
std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

}  // namespace

void host_warn_unclocked_blocks(const HOST_DESIGN& design, const synth_xcvr::FAMILY_TABLE& table) {
    const std::vector<CLOCKED_ROLE> roles = clocked_roles(table);
    for (const auto& [name, atom] : design.named) {
        const DEV_ELEMENT_ENUM element = atom->get_element_enum();
        for (const CLOCKED_ROLE& role : roles) {
            if (role.element == DEV_ELEMENT_ENUM{} || role.element != element) continue;
            std::vector<std::string> inputs;
            bool clocked = false;
            const std::string type = dsym_enum_to_string(element, DSYM_STRING_NAME);
            for (const CLOCK_INPUT& input : role.inputs) {
                // Names are collected even after a driven input is found; they are used only when
                // none is.
                clocked = clocked || driven(*atom, input);
                inputs.push_back(host_port_bit(host_input_port_name(input.port, type), input.bit));
            }
            if (clocked) break;
            host_warning("design: " + name + " (" + type + ") has no clock: nothing drives its input" +
                         (inputs.size() == 1 ? " " : "s ") + listed(inputs));
            // The first role with this element settles the atom, so it gets one warning at most.
            break;
        }
    }
}
