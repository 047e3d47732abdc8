/*
 * Gives the ZE answers that the shared connectivity check needs from a family, with a single
 * kind-specific check, no limit on element pairs and extra route exemptions taken from the device
 * data. run passes the family switch to the base class's run_when. Each switch is read once into a
 * function-local static, so a later change of the setting has no effect in the same process.
 */
#include "host_ops/hssi_connectivity_check_ze.h"

#include "device_model/hssi_device_vocabulary.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg.h"
#include "platform/hinf/hinf_device_data.h"

// The ZE check does not try the output ports' rotation variants.
HSSI_CONNECTIVITY_CHECK_ZE::HSSI_CONNECTIVITY_CHECK_ZE(const HINF_DEVICE_DATA* device_data,
                                                       HSSI_DEVICE_INFO* device_info, CDB_ATOM_NETLIST* netlist)
    : HSSI_CONNECTIVITY_CHECK(device_data, device_info, netlist, false) {}

// True also covers atoms that have no check here, including a second KSMM element that
// is_ksmm_interface turns down.
bool HSSI_CONNECTIVITY_CHECK_ZE::check_atom_by_type(CUT_MSGR& msgr, const CDB_ATOM_NODE* atom) {
    if (atom->get_element_enum() == DEV_ELEMENT_SECOND_KSMM_IF && is_ksmm_interface(atom))
        return check_ksmm_if(msgr, atom);
    return true;
}

bool HSSI_CONNECTIVITY_CHECK_ZE::wants_io_buffer_check(const CDB_ATOM_NODE* atom) const {
    static const bool enabled = cfg_is_on("hssi_enable_io_buffer_atom_connectivity_check_ze", true);
    return enabled && atom->get_element_enum() == DEV_ELEMENT_IO_INPUT_BUFFER;
}

bool HSSI_CONNECTIVITY_CHECK_ZE::wants_te_test_atom_check(const CDB_ATOM_NODE* atom) const {
    static const bool enabled = cfg_is_on("hssi_enable_te_test_atom_connectivity_check_ze", true);
    return enabled && atom->get_element_enum() == DEV_ELEMENT_TE_TEST_ATOM;
}

// Both elements are ignored, so on ZE a pair of kinds is never by itself a reason to refuse a
// connection.
bool HSSI_CONNECTIVITY_CHECK_ZE::allows_element_pair(DEV_ELEMENT_ENUM /*src_element*/,
                                                     DEV_ELEMENT_ENUM /*dst_element*/) const {
    return true;
}

// The base class is asked first, and the device data can only add exemptions. With null device
// data the base answer stands alone.
bool HSSI_CONNECTIVITY_CHECK_ZE::is_iport_route_exempt(DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE port_type,
                                                       uint16_t port_index) const {
    return HSSI_CONNECTIVITY_CHECK::is_iport_route_exempt(element, port_type, port_index) ||
           (m_device_data != nullptr &&
            m_device_data->is_secondary_route_exempt_iport(HINF_ELEMENT_IPORT_INFO(element, port_type, port_index)));
}

bool HSSI_CONNECTIVITY_CHECK_ZE::run() {
    static const bool enabled = cfg_is_on("hssi_enable_connectivity_check_ze", true);
    return run_when(enabled);
}
