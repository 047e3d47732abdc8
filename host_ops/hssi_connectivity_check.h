// The connectivity check of a transceiver netlist, run before the design is built: every connection
// between a transceiver block and the core fabric, or between two transceiver blocks, must be one the
// device can make, and a few atom kinds have rules of their own (the hard IP's pin_perst, the
// reconfiguration interfaces' PLL and multiplexer pairs, I/O input buffers feeding a receive channel,
// test-element atoms). Each illegal connection is one error with hints that name the ports the
// offending port could connect to; the check changes nothing in the netlist.
//
// One class per family (hssi_connectivity_check_zb.h and its siblings) says which switch enables the
// check, which atom kinds get which rule and which connections are exempt. A check lives on the
// caller's stack for one run.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstdint>

class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;
class CUT_MSGR;
class HINF_DEVICE_DATA;
class HSSI_DEVICE_INFO;
class MSG_POST;

class HSSI_CONNECTIVITY_CHECK {
public:
    HSSI_CONNECTIVITY_CHECK(const HSSI_CONNECTIVITY_CHECK&) = delete;
    HSSI_CONNECTIVITY_CHECK& operator=(const HSSI_CONNECTIVITY_CHECK&) = delete;

    // --- what a family decides ---
    // The family's rules of the atom's kind; false when one failed (its error is in the collector).
    virtual bool check_atom_by_type(CUT_MSGR& msgr, const CDB_ATOM_NODE* atom) = 0;
    virtual bool wants_io_buffer_check(const CDB_ATOM_NODE* atom) const = 0;
    virtual bool check_io_input_buffer(CUT_MSGR& msgr, const CDB_ATOM_NODE* atom);
    virtual bool wants_te_test_atom_check(const CDB_ATOM_NODE* atom) const = 0;
    // The test-element atom's output (to a destination) or input (from a driver) against the device's
    // test-atom port maps; false, with an error in the collector, when the device cannot make it.
    virtual bool check_te_test_atom_oport(CUT_MSGR& msgr, const CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE oport_type,
                                          uint16_t oport_index, const CDB_ATOM_NODE* dst_atom,
                                          DB_INPUT_PORT_TYPE iport_type, uint16_t iport_index);
    virtual bool check_te_test_atom_iport(CUT_MSGR& msgr, const CDB_ATOM_NODE* driver_atom,
                                          DB_OUTPUT_PORT_TYPE oport_type, uint16_t oport_index,
                                          const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE iport_type,
                                          uint16_t iport_index);
    virtual bool exempts_hssi_destinations() const { return false; }
    // Part of the families' interface; the check itself never asks it.
    virtual bool allows_element_pair(DEV_ELEMENT_ENUM src_element, DEV_ELEMENT_ENUM dst_element) const;
    virtual bool is_iport_route_exempt(DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE port_type,
                                       uint16_t port_index) const;
    virtual bool is_connection_exempt(DEV_ELEMENT_ENUM src_element, DB_OUTPUT_PORT_TYPE oport_type,
                                      DEV_ELEMENT_ENUM dst_element, DB_INPUT_PORT_TYPE iport_type) const;
    virtual bool is_exempt_destination_element(DEV_ELEMENT_ENUM element) const;
    virtual bool is_exempt_driver_element(DEV_ELEMENT_ENUM element) const;
    virtual bool uses_port_maps_for_hssi_routes() const { return false; }
    // The check's result when the family's enable switch is on and a netlist is set; true otherwise.
    virtual bool run() = 0;

    // --- the check ---
    // Walks every atom of the netlist; the messages are posted at the end. True when no rule counted an
    // error (warnings and hints never count).
    bool check_hssi_connectivity();

    // --- rules the families pick by atom kind ---
    // The hard IP's pin_perst must come from a top-level input pin; the ZB form first lets the hard IP's
    // pin_perst exemption (HSSI_PARAM_PIN_PERST_EXEMPT = 1) exempt the atom.
    bool check_pcie_hip_pin_perst(CUT_MSGR& msgr, const CDB_ATOM_NODE* atom, bool zb_form);
    // A reconfiguration interface's clock channel drives each PLL together with its reference-clock
    // multiplexer (or neither); on a device other than ZC and ZE it must drive something.
    bool check_ksmm_if(CUT_MSGR& msgr, const CDB_ATOM_NODE* atom);
    // A second-generation interface that drives a hard-IP core needs nothing more; else check_ksmm_if.
    bool check_ksmm2_if(CUT_MSGR& msgr, const CDB_ATOM_NODE* atom);

    // The connection from (src_element, oport_type) to the destination input needs no route; with
    // `test_element_clause` false a test-element source is not exempt by itself.
    bool is_oport_connection_exempt(DEV_ELEMENT_ENUM src_element, DB_OUTPUT_PORT_TYPE oport_type,
                                    DEV_ELEMENT_ENUM dst_element, DB_INPUT_PORT_TYPE iport_type, uint16_t iport_index,
                                    bool test_element_clause = true) const;
    // The same seen from the input, with its global-signal setting.
    bool is_iport_connection_exempt(DEV_ELEMENT_ENUM driver_element, DB_OUTPUT_PORT_TYPE oport_type,
                                    DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE iport_type, uint16_t iport_index,
                                    int global_signal, bool test_element_clause = true) const;

protected:
    HSSI_CONNECTIVITY_CHECK(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info,
                            CDB_ATOM_NETLIST* netlist, bool try_oport_rotations);
    // Not deleted through the base: checks live on the caller's stack.
    ~HSSI_CONNECTIVITY_CHECK() = default;

    // Whether the atom is a reconfiguration interface of some generation. The interface rules ask it before
    // they take an atom by its element: an atom of an interface element that is none (a hand-written
    // design can make one) gets no interface rule.
    static bool is_ksmm_interface(const CDB_ATOM_NODE* atom);

    bool run_when(bool enabled) { return enabled && m_atom_netlist != nullptr ? check_hssi_connectivity() : true; }

    const HINF_DEVICE_DATA* m_device_data;
    HSSI_DEVICE_INFO* m_device_info;
    CDB_ATOM_NETLIST* m_atom_netlist;
    bool m_try_oport_rotations;

private:
    // One connection seen from the checked atom's output or input; the number of errors counted.
    int check_oport_connection(CUT_MSGR& msgr, const CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE oport_type,
                               uint16_t oport_index, const CDB_ATOM_NODE* dst_atom, DB_INPUT_PORT_TYPE iport_type,
                               uint16_t iport_index);
    int check_iport_connection(CUT_MSGR& msgr, const CDB_ATOM_NODE* driver_atom, DB_OUTPUT_PORT_TYPE oport_type,
                               uint16_t oport_index, const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE iport_type,
                               uint16_t iport_index, int global_signal);
    // The verdict on a transceiver output into an input: 0 illegal, 1 legal, 2 legal without route
    // information, 3 legal only through the core fabric.
    int oport_verdict(DEV_ELEMENT_ENUM src_element, DB_OUTPUT_PORT_TYPE oport_type, uint16_t oport_index,
                      DEV_ELEMENT_ENUM dst_element, DB_INPUT_PORT_TYPE iport_type, uint16_t iport_index) const;
    void report_hssi_to_hssi_warning(CUT_MSGR& msgr, int verdict, const CDB_ATOM_NODE* src_atom,
                                     DB_OUTPUT_PORT_TYPE oport_type, uint16_t oport_index,
                                     const CDB_ATOM_NODE* dst_atom, DB_INPUT_PORT_TYPE iport_type,
                                     uint16_t iport_index) const;
    // Hangs the two node names and the ports either side could connect to under the error.
    void attach_connection_hints(MSG_POST* error, const CDB_ATOM_NODE* src_atom, DB_OUTPUT_PORT_TYPE oport_type,
                                 uint16_t oport_index, const CDB_ATOM_NODE* dst_atom, DB_INPUT_PORT_TYPE iport_type,
                                 uint16_t iport_index) const;
};
