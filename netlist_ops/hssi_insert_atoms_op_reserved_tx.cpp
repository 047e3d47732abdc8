// The reserved-TX-pin step of the atom insertion: an output buffer on a reserved transceiver TX pin
// that nothing drives gets a fitter-owned PMA TX buffer.
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_load_time.h"
#include "foundation/hssi_port_connection.h"
#include "netlist_ops/hssi_insert_atoms_op.h"
#include "netlist_ops/hssi_pad_lookup.h"
#include "netlist_ops/hssi_param_writes.h"
#include "netlist_ops/hssi_workaround_params.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cut/cut_atom_io.h"
#include "platform/dev/dsym.h"

#include <vector>

using namespace hssi_param_writes;

namespace {

// The buffer's element and output, as the TX channel cluster's connection into an output buffer names
// them.
struct TX_BUF_OPORT {
    // Both fields start at marker values, which insert_pma_tx_buf tests after its search to learn
    // whether a matching connection was found.
    DEV_ELEMENT_ENUM m_element_enum = DEV_ELEMENT_INVALID;
    DB_OUTPUT_PORT_TYPE m_port_type = dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>();
};

// A null atom, an assignment that leads to no pad and a pad without a valid flag all give false.
// The validity test comes first, so the flag's value is read only where the pad has one.
bool is_reserved_tx_pad(const CDB_ATOM_NODE* pad_atom) {
    const DEV_PAD* pad = pad_atom != nullptr ? hssi_pad_of_location_assignment(pad_atom) : nullptr;
    return pad != nullptr && pad->is_valid_bool_enum(HSSI_PAD_BOOL_HSSI_OUTPUT) &&
           pad->get_bool_data(HSSI_PAD_BOOL_HSSI_OUTPUT);
}

}  // namespace

// Gathers the buffers first and loops over that list, so the atoms created on the way are not
// visited themselves. The step has no failure result: it returns true even when nothing was
// inserted.
bool HSSI_INSERT_ATOMS_OP::insert_reserved_tx_bufs() {
    std::vector<CDB_ATOM_NODE*> obufs;
    collect_output_buffers(obufs);
    // The load-time switch gives other families the treatment of the two-strip ZB family; with
    // neither, the loop below inserts nothing.
    const bool as_on_zb_two_strips =
        hssi_flow_family_is_zb_two_strips() || hssi_load_time_switches().reserve_pin_insert_atom;
    for (CDB_ATOM_NODE* obuf : obufs) {
        CDB_ATOM_ITERM* data_in = obuf->get_input_term_by_type(HSSI_IPORT_IO_OUTPUT_BUFFER_DATA_IN, 0);
        // Only an undriven data input qualifies. An input tied to VCC has no source either, so it
        // needs its own test or its constant would be replaced.
        if (data_in == nullptr || data_in->get_source() != nullptr || data_in->is_logical_vcc()) continue;
        if (!as_on_zb_two_strips) continue;
        // The buffer is asked for its pad with both flag values, and one reserved TX pad is enough
        // to qualify.
        if (!is_reserved_tx_pad(CUT_ATOM_IO::get_pad_from_buffer(obuf, true)) &&
            !is_reserved_tx_pad(CUT_ATOM_IO::get_pad_from_buffer(obuf, false))) {
            continue;
        }
        CDB_ATOM_NODE* tx_buf = insert_pma_tx_buf(data_in);
        m_inserted_atoms.push_back({tx_buf->get_element_enum(), tx_buf});
    }
    return true;
}

// Finds in the device data which element and output port drive an output buffer, creates that
// buffer atom, puts it in front of the given input and ties its clock input. The input's atom also
// serves as the model for the new atom's silicon revision.
CDB_ATOM_NODE* HSSI_INSERT_ATOMS_OP::insert_pma_tx_buf(CDB_ATOM_ITERM* dst_iterm) {
    HSSI_ASSERT(dst_iterm != NULL);
    // Among the TX channel clusters the last that has such a connection decides.
    TX_BUF_OPORT oport_info;
    const HINF_CONST_ARRAY<HINF_CLUSTER_RECORD> clusters = m_device_data->get_cluster_infos();
    for (int c = 0; c < clusters.size(); ++c) {
        if (clusters[c].m_cluster_type != HSSI_TX_CHANNEL_CLUSTER) continue;
        const HINF_CONST_ARRAY<HINF_CLUSTER_INFO>& connections = clusters[c].m_connections;
        for (int i = 0; i < connections.size(); ++i) {
            if (connections[i].m_dst_element == DEV_ELEMENT_IO_OUTPUT_BUFFER &&
                connections[i].m_dst_iport == HSSI_IPORT_IO_OUTPUT_BUFFER_DATA_IN) {
                oport_info.m_element_enum = connections[i].m_src_element;
                oport_info.m_port_type = connections[i].m_src_oport;
                // Leaves only the inner loop: within a cluster the first match counts, but a later
                // cluster still overwrites it. With matches in clusters 2 and 5, the one from 5
                // stays.
                break;
            }
        }
    }
    // Without a match there is no port type to create the atom by or to connect from.
    HSSI_ASSERT(oport_info.m_element_enum != DEV_ELEMENT_INVALID &&
                oport_info.m_port_type != dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>());

    CDB_ATOM_NODE* obuf = dst_iterm->get_atom();
    CDB_ATOM_NODE* tx_buf = m_atom_mod->create_atom_by_port_type(
        m_device_data->get_tx_buf_atom_type(), oport_info.m_port_type, obuf, "_PMA_TX_BUF_FITTER_INSERTED");
    HSSI_ASSERT(tx_buf != NULL);
    // The output buffer's input keeps its record; only its source becomes the new buffer.
    HSSI_PORT_CONNECTION to_obuf;
    hssi_init_port_connection(&to_obuf);
    // Must run before the source fields are set: nothing here assigns the destination, so the
    // record that disconnect fills in has to supply it.
    m_atom_mod->disconnect(dst_iterm, &to_obuf);
    to_obuf.m_src_atom = tx_buf;
    to_obuf.m_src_port_type = oport_info.m_port_type;
    to_obuf.m_src_index = 0;
    // The new source is named by atom, port type and index, so a terminal pointer left from the
    // old record must not remain.
    to_obuf.m_src_oterm = nullptr;
    m_atom_mod->connect(to_obuf, 0);
    HSSI_PORT_CONNECTION cgb_clock;
    hssi_init_port_connection(&cgb_clock);
    cgb_clock.m_dst_atom = tx_buf;
    cgb_clock.m_dst_port_type = HSSI_IPORT_TX_BUFFER_CGB_CLOCK;
    cgb_clock.m_dst_index = 0;
    // The clock input gets a constant in place of a source, so no source fields are set.
    cgb_clock.m_tie_to_vcc = 1;
    m_atom_mod->connect(cgb_clock, 0);

    // The two branches exclude each other. Another family, which gets here through the load-time
    // switch, receives no parameter writes in this method, only the silicon revision below.
    if (hssi_flow_family_is_zb_two_strips()) {
        hssi_write_params(m_atom_mod, tx_buf, {E(57228, 0), E(57235, 1), E(57223, 0), E(57262, 0), E(57263, 0)});
        hssi_write_params(m_atom_mod, tx_buf, {V32(29916, 8), V32(29917, 1)}, HSSI_BITS_THROUGH::CGA);
    } else if (hssi_is_zc_or_ze_base_family()) {
        hssi_set_reserved_tx_buf_params(m_atom_mod, tx_buf, obuf);
    }
    hssi_copy_silicon_revision(tx_buf, obuf);
    return tx_buf;
}
