// The core-to-transceiver step of the atom insertion (ZC and ZE families): the fPLL reference-clock
// select of a transceiver block takes a clock from the core, a PLD adapter or a core clock pin only
// through a core-to-HSSI atom, which the step inserts when exactly one input qualifies. It also
// frees the HPS CPU-core user's inputs that the HPS companion drives from their VCC tie-offs.
#include "netlist_ops/hssi_insert_atoms_op.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_port_connection.h"
#include "netlist_ops/hssi_pad_lookup.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cut/cut_atom_io.h"

#include <vector>

namespace {

bool is_driven(const CDB_ATOM_ITERM* iterm) { return iterm != nullptr && !iterm->is_logical_vcc(); }

// A PLD adapter among the transceiver blocks, any core atom but an input buffer, or an input buffer on a
// core clock pin.
bool is_core_to_hssi_source(const HSSI_DEVICE_INFO* device_info, const CDB_ATOM_NODE* source) {
    const DEV_ELEMENT_ENUM element = source->get_element_enum();
    if (device_info->is_element_in_section(element, HSSI_SECTION_TRANSCEIVER)) {
        return element == DEV_ELEMENT_PLD_ADAPT_RX || element == DEV_ELEMENT_PLD_ADAPT_TX;
    }
    if (!source->is_io_ibuf()) return true;
    return hssi_is_core_clock_pin_pad(CUT_ATOM_IO::get_pad_from_buffer(source, true)) ||
           hssi_is_core_clock_pin_pad(CUT_ATOM_IO::get_pad_from_buffer(source, false));
}

}  // namespace

bool HSSI_INSERT_ATOMS_OP::insert_core_to_hssi_atoms() {
    if (!hssi_is_zc_or_ze_base_family()) return true;
    const DB_INPUT_PORT_TYPE core_clock_iport = HSSI_IPORT_SELECT_MUX_CLOCK;
    CDB_ATOM_NODE* hps_cpu_core_user = nullptr;
    CDB_ATOM_NODE* hps_companion = nullptr;
    for (CDB_ATOM_NODE_LIST_ITERATOR it = m_netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); !it.at_end(); ++it) {
        CDB_ATOM_NODE* atom = *it;
        if (!atom->is_modifiable()) continue;
        if (atom->is_hps_cpu_core_user()) hps_cpu_core_user = atom;
        if (atom->is_hps_companion()) hps_companion = atom;
        if (atom->get_element_enum() != DEV_ELEMENT_FPLL_REFCLK_SELECT) continue;
        std::vector<CDB_ATOM_ITERM*> qualifying;
        for (CDB_ATOM_ITERM* iterm : atom->iterms()) {
            if (!is_driven(iterm) || iterm->get_source() == nullptr) continue;
            if (is_core_to_hssi_source(m_device_info, iterm->get_source()->get_atom())) qualifying.push_back(iterm);
        }
        // With several candidates it is not clear which one the core-to-HSSI atom would carry.
        if (qualifying.size() != 1) continue;
        CDB_ATOM_ITERM* iterm = qualifying.front();
        CDB_ATOM_OTERM* source = iterm->get_source();
        CDB_ATOM_NODE* core_to_hssi =
            m_atom_mod->create_atom_by_port_type(HSSI_BASIC_TYPE_CORE_TO_HSSI, HSSI_OPORT_PLD_ADAPT_MUX_OUT,
                                                 source->get_atom(), "_FITTER_INSERTED_CORE_TO_HSSI");
        if (core_to_hssi == nullptr) continue;
        HSSI_PORT_CONNECTION into;
        hssi_init_port_connection(&into);
        into.m_src_oterm = source;
        into.m_dst_atom = core_to_hssi;
        into.m_dst_port_type = core_clock_iport;
        m_atom_mod->connect(into);
        m_atom_mod->disconnect(iterm);
        m_atom_mod->disconnect(atom->get_input_term_by_type(core_clock_iport, 0));
        HSSI_PORT_CONNECTION out;
        hssi_init_port_connection(&out);
        out.m_src_oterm = core_to_hssi->get_output_term_by_type(HSSI_OPORT_PLD_ADAPT_MUX_OUT, 0);
        out.m_dst_atom = atom;
        out.m_dst_port_type = core_clock_iport;
        m_atom_mod->connect(out);
    }
    if (hps_cpu_core_user != nullptr && hps_companion != nullptr) {
        for (const CDB_ATOM_ITERM* companion_iterm : hps_companion->iterms()) {
            if (!is_driven(companion_iterm)) continue;
            CDB_ATOM_ITERM* user_iterm = hps_cpu_core_user->get_input_term_by_type(companion_iterm->get_port_type(), 0);
            if (user_iterm != nullptr && user_iterm->is_logical_vcc()) m_atom_mod->disconnect(user_iterm);
        }
    }
    return true;
}
