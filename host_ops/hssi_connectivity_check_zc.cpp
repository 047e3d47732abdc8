/*
 * Gives the ZC answers that the shared connectivity check needs from a family: which atoms get a
 * check of their own kind, which get the IO buffer or TE test atom check, and which driver
 * elements are exempt. run passes the family switch to the base class's run_when. Each switch sits
 * in a function-local static, so its first read holds for the rest of the process.
 */
#include "host_ops/hssi_connectivity_check_zc.h"

#include "device_model/hssi_device_vocabulary.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg.h"

HSSI_CONNECTIVITY_CHECK_ZC::HSSI_CONNECTIVITY_CHECK_ZC(const HINF_DEVICE_DATA* device_data,
                                                       HSSI_DEVICE_INFO* device_info, CDB_ATOM_NETLIST* netlist)
    : HSSI_CONNECTIVITY_CHECK(device_data, device_info, netlist, true) {}

// Element kind picks the candidate check and, for the KSMM kinds, a predicate on the atom must
// agree. A KSMM2 element whose is_hssi_ksmm2_if is false falls through to true, like a kind not
// listed here.
bool HSSI_CONNECTIVITY_CHECK_ZC::check_atom_by_type(CUT_MSGR& msgr, const CDB_ATOM_NODE* atom) {
    const DEV_ELEMENT_ENUM element = atom->get_element_enum();
    if ((element == DEV_ELEMENT_KSMM_IF || element == DEV_ELEMENT_KSMM1_IF) && is_ksmm_interface(atom))
        return check_ksmm_if(msgr, atom);
    if (element == DEV_ELEMENT_KSMM2_IF && atom->is_hssi_ksmm2_if()) return check_ksmm2_if(msgr, atom);
    if (element == DEV_ELEMENT_PCIE_HIP) return check_pcie_hip_pin_perst(msgr, atom, false);
    return true;
}

bool HSSI_CONNECTIVITY_CHECK_ZC::wants_io_buffer_check(const CDB_ATOM_NODE* atom) const {
    static const bool enabled = cfg_is_on("hssi_enable_io_buffer_atom_connectivity_check_zc", true);
    return enabled && atom->get_element_enum() == DEV_ELEMENT_IO_INPUT_BUFFER;
}

bool HSSI_CONNECTIVITY_CHECK_ZC::wants_te_test_atom_check(const CDB_ATOM_NODE* atom) const {
    static const bool enabled = cfg_is_on("hssi_enable_te_test_atom_connectivity_check_zc", true);
    return enabled && atom->get_element_enum() == DEV_ELEMENT_TE_TEST_ATOM;
}

// Only widens the base exemptions: what the base class exempts stays exempt.
bool HSSI_CONNECTIVITY_CHECK_ZC::is_exempt_driver_element(DEV_ELEMENT_ENUM element) const {
    // Drivers whose connections into transceiver inputs the ZC device makes without a modelled route.
    return HSSI_CONNECTIVITY_CHECK::is_exempt_driver_element(element) || element == DEV_ELEMENT_1078 ||
           element == DEV_ELEMENT_1381;
}

bool HSSI_CONNECTIVITY_CHECK_ZC::run() {
    static const bool enabled = cfg_is_on("hssi_enable_connectivity_check_zc", true);
    return run_when(enabled);
}
