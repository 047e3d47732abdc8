/*
 * Keeps one placeholder multiplexer on the SDM oscillator's BTI clock for as long as nothing else
 * loads it. The insert function finds the clock and either creates and connects the multiplexer
 * or, when the clock has a load, calls the remove function. That one deletes the placeholder only
 * if the work-around's multiplexer is in the netlist as well. No state is kept outside the
 * netlist, so both can be called repeatedly.
 */
#include "netlist_ops/hssi_dummy_bti_refclk_mux.h"

#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_port_connection.h"
#include "netlist_ops/hssi_clock_sources.h"
#include "netlist_ops/hssi_insert_atoms_op.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/dev/dsym.h"
#include "platform/pflow/pflow_env.h"

#include <string>

namespace {

constexpr int FANOUT_TRAVERSAL = 1;
constexpr const char* DUMMY_MUX_NAME = "DUMMY_BTI_PMA_CDR_REFCLK_SELECT_MUX_PLD_ADAPT";
constexpr const char* WORKAROUND_MUX_NAME =
    "UNUSED_RX_CLOCK_WORKAROUND_FITTER_INSERTED_PMA_CDR_REFCLK_SELECT_MUX_PLD_ADAPT";

// Names are matched as parts of a full hierarchical path, so an exact comparison would miss them.
bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

bool hssi_insert_dummy_bti_refclk_mux() {
    if (!CUT_ATOM_UTIL::is_device_using_mykon1()) return true;
    PFLOW_ENV* env = PFLOW_ENV::get();
    CDB_ATOM_NODE* sdm_oscillator = nullptr;
    hssi_find_sdm_oscillator_atom(env->netlist(), &sdm_oscillator);
    if (sdm_oscillator == nullptr) return true;
    CDB_ATOM_OTERM* bti_clock = nullptr;
    hssi_sdm_oscillator_clock_oterm(sdm_oscillator, &bti_clock);
    // Without an output to load there is no clock to keep routed.
    if (bti_clock == nullptr) return true;
    // The load found may be the dummy multiplexer from an earlier call. Returning here prevents a
    // second one, and the remove function leaves the dummy in place unless its replacement exists.
    if (bti_clock->has_fanout(FANOUT_TRAVERSAL)) {
        hssi_remove_dummy_bti_refclk_mux();
        return true;
    }
    AMM_ATOM_MOD_UTILITY* atom_mod = env->atom_mod_utility();
    if (atom_mod == nullptr) return true;
    CDB_ATOM_NODE* mux =
        atom_mod->create_named_atom(HSSI_BASIC_TYPE_PLD_ADAPT_MUX, *dsym_enum_to_symbol(HSSI_OPORT_PLD_ADAPT_MUX_OUT),
                                    hssi_create_root_instance_name(env->netlist(), DUMMY_MUX_NAME));
    if (mux == nullptr) return true;
    // Initialized first, because only the source, the destination atom and the port type are
    // filled in below.
    HSSI_PORT_CONNECTION connection;
    hssi_init_port_connection(&connection);
    connection.m_src_oterm = bti_clock;
    connection.m_dst_atom = mux;
    connection.m_dst_port_type = HSSI_IPORT_SELECT_MUX_CLOCK;
    atom_mod->connect(connection);
    return true;
}

void hssi_remove_dummy_bti_refclk_mux() {
    PFLOW_ENV* env = PFLOW_ENV::get();
    if (env->netlist() == nullptr || env->atom_mod_utility() == nullptr) return;
    CDB_ATOM_NODE* dummy_mux = nullptr;
    bool workaround_mux = false;
    // The two multiplexers can turn up in either order, so the scan remembers both and acts once
    // it has seen the pair. With the dummy alone the loop runs out and deletes nothing, which
    // leaves the clock its load.
    for (CDB_ATOM_NODE_LIST_ITERATOR it = env->netlist()->begin_node_list(CDB_TRAVERSAL_HIERARCHY); !it.at_end();
         ++it) {
        CDB_ATOM_NODE* atom = *it;
        if (atom->get_basic_atom_type() != HSSI_BASIC_TYPE_PLD_ADAPT_MUX) continue;
        const std::string name = atom->get_string_hpath();
        if (contains(name, DUMMY_MUX_NAME)) {
            dummy_mux = atom;
        } else if (contains(name, WORKAROUND_MUX_NAME)) {
            workaround_mux = true;
        }
        if (dummy_mux != nullptr && workaround_mux) {
            env->atom_mod_utility()->delete_atom(dummy_mux);
            // Leaves at once: the iterator may be standing on the atom just deleted and must not
            // be advanced.
            return;
        }
    }
}
