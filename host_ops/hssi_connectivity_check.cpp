/*
 * Checks that the connections of a netlist's transceiver atoms have a route in the device and
 * collects an error for those that do not. check_hssi_connectivity walks the atoms once: rules for
 * the atom's kind come first, then its outputs with their loads, then its driven inputs. For a
 * connection, exemptions are asked before the routing tables, and a failure becomes a message with
 * hints that list valid partners. Separate routines judge test-element atoms when their check is
 * wanted. All messages gather in one messenger that is posted after the walk, so an early failure
 * does not hide later ones.
 */
#include "host_ops/hssi_connectivity_check.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_atom_queries.h"
#include "foundation/hssi_element_name.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cfg/cfg.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_atom_io.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/cut/cut_msgr.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/gen/gen_profile.h"
#include "platform/hinf/hinf_device_data.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Outcome of oport_verdict. Only ILLEGAL counts as an error; NO_ROUTE_INFO and THROUGH_CORE let
// the connection pass and can at most raise a warning, each behind its own configuration switch.
enum VERDICT : int { ILLEGAL = 0, LEGAL = 1, NO_ROUTE_INFO = 2, THROUGH_CORE = 3 };

std::string element_name(DEV_ELEMENT_ENUM element) { return dsym_enum_to_string(element, DSYM_STRING_NAME); }
// A port of a set member by its port type's name; a port of an atom as the atom names it.
std::string port_name(DB_INPUT_PORT_TYPE port_type) { return dsym_enum_to_string(port_type, DSYM_STRING_NAME); }
std::string port_name(DB_OUTPUT_PORT_TYPE port_type) { return dsym_enum_to_string(port_type, DSYM_STRING_NAME); }
std::string port_name(const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE port_type) {
    return atom->get_port_name(port_type);
}
std::string port_name(const CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE port_type) {
    return atom->get_port_name(port_type);
}
std::string node_name(const CDB_ATOM_NODE* atom) { return atom->get_string_hpath(); }

// A port the atom has as one bit only is named without an index.
bool is_single_pin(const CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE port_type) {
    // Decided by the bit indexes present, not by counting: a port whose only terminal is bit 3 is
    // not single, while a port with just bit 0, or with no terminal at all, is.
    for (const CDB_ATOM_OTERM* oterm : atom->oterms())
        if (oterm->get_port_type() == port_type && oterm->get_literal_index() != 0) return false;
    return true;
}
bool is_single_pin(const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE port_type) {
    for (const CDB_ATOM_ITERM* iterm : atom->iterms())
        if (iterm->get_port_type() == port_type && iterm->get_literal_index() != 0) return false;
    return true;
}

// A terminal the netlist has detached keeps its place in its source's fan-out without being driven.
bool is_placeholder(const CDB_ATOM_ITERM* iterm) { return iterm->is_detached_without_source(); }

// The switch is read on the first call and kept for the rest of the process, so a later change of
// the configuration has no effect here.
bool show_te_test_atom_check() {
    static const bool show = cfg_is_on("hssi_show_te_test_atom_connectivity_check", false);
    return show;
}

// A test-element atom stands for the element its parameter names.
DEV_ELEMENT_ENUM effective_element(const CDB_ATOM_NODE* atom) {
    const DEV_ELEMENT_ENUM element = atom->get_element_enum();
    // Other atoms keep their own element, which lets the test-element routines pass both ends of a
    // connection through this function without asking which end is the test atom.
    if (element != DEV_ELEMENT_TE_TEST_ATOM) return element;
    std::string name;
    // Without the parameter the atom stays a plain test-element atom.
    if (!cga_current_interface()->get_string_data(atom, HSSI_PARAM_TE_TEST_ATOM_IP_TYPE, &name)) return element;
    return hssi_element_enum_from_name(name);
}

// Name of the element's placer symbol, which check_ksmm_if and check_ksmm2_if match by its ending.
// An element without a symbol gives an empty string, which matches none of their suffixes.
std::string placer_type_name(DEV_ELEMENT_ENUM element) {
    const FPP_SYMBOL symbol = PCC_TRANSLATOR::get().element_to_symbol(element);
    return symbol.is_null() ? std::string() : std::string(symbol.cname());
}

bool ends_with(const std::string& text, const std::string& suffix) {
    // The length test has to come first: for a text shorter than the suffix the unsigned
    // subtraction would wrap round, and compare would throw for a position past the end.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void trace_oport(const std::string& element, const std::string& port) {
    hssi_debug_trace("OPORT (%s, %s)", element.c_str(), port.c_str());
}
void trace_iport(const std::string& element, const std::string& port) {
    hssi_debug_trace("IPORT (%s, %s)", element.c_str(), port.c_str());
}

}  // namespace

// Keeps the pointers as they are given, so the device data, device information and netlist must
// outlive the checker. try_oport_rotations is handed on to each does_oport_drive_iport query in
// oport_verdict.
HSSI_CONNECTIVITY_CHECK::HSSI_CONNECTIVITY_CHECK(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info,
                                                 CDB_ATOM_NETLIST* netlist, bool try_oport_rotations)
    : m_device_data(device_data), m_device_info(device_info), m_atom_netlist(netlist),
      m_try_oport_rotations(try_oport_rotations) {}

// --- the walk ------------------------------------------------------------------------------------

bool HSSI_CONNECTIVITY_CHECK::check_hssi_connectivity() {
    GEN_PROFILER profiler("HSSI", "HSSI_CONNECTIVITY_CHECK::check_hssi_connectivity");
    CUT_MSGR msgr(0);
    // Counts failed checks rather than messages: a rule that adds several messages for one atom
    // still raises it by one. Only whether it ends at zero matters to the caller.
    int errors = 0;
    for (CDB_ATOM_NODE_LIST_ITERATOR it = m_atom_netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); !it.at_end();
         ++it) {
        const CDB_ATOM_NODE* atom = *it;
        const DEV_ELEMENT_ENUM element = atom->get_element_enum();
        // Asked before the section filter, so that an atom the filter drops can still have its
        // input buffer checked.
        if (wants_io_buffer_check(atom) && !check_io_input_buffer(msgr, atom)) ++errors;
        if (!m_device_info->is_hssi_section_element(element)) continue;
        // Runs before the name test below, so the cores skipped there are still held to the rules
        // for their kind; only their individual connections go unchecked.
        if (!check_atom_by_type(msgr, atom)) ++errors;
        // Processor, memory front-end and ZDICA cores are checked by their own periphery.
        const std::string name = hssi_element_name(element);
        if (name.find("MPFE") != std::string::npos || name.find("HPS") != std::string::npos ||
            name.find("ZDICA_CORE") != std::string::npos)
            continue;

        // Output side: each load of each output is judged by itself, so one output with three
        // unroutable loads gives three errors.
        for (const CDB_ATOM_OTERM* oterm : atom->oterms()) {
            if (!oterm->has_fanout(1)) continue;
            for (const CDB_ATOM_ITERM* dst : oterm->fanout(3)) {
                const CDB_ATOM_NODE* dst_atom = dst->get_atom();
                HSSI_ASSERT(dst_atom != NULL);
                errors += check_oport_connection(msgr, atom, oterm->get_port_type(), oterm->get_literal_index(),
                                                 dst_atom, dst->get_port_type(), dst->get_literal_index());
            }
        }
        // Input side: this catches drivers outside the transceiver section, which the walk never
        // visits as sources. A connection between two section elements has already been judged
        // from its output, and is_iport_connection_exempt drops it here.
        for (const CDB_ATOM_ITERM* iterm : atom->iterms()) {
            // Unconnected inputs and detached terminals have no connection to judge; an undriven
            // input is not an error in this loop.
            if (!iterm->is_connected(false) || is_placeholder(iterm)) continue;
            const CDB_ATOM_OTERM* driver = iterm->get_source();
            if (driver == nullptr) continue;
            const CDB_ATOM_NODE* driver_atom = driver->get_atom();
            HSSI_ASSERT(driver_atom != NULL);
            // The driver comes first and the atom under test second, the reverse of their roles in
            // the output loop. The global-signal setting goes along because it can exempt an input
            // fed from a pin.
            errors +=
                check_iport_connection(msgr, driver_atom, driver->get_port_type(), driver->get_literal_index(), atom,
                                       iterm->get_port_type(), iterm->get_literal_index(), iterm->get_global());
        }
    }
    msgr.post_msgs();
    return errors == 0;
}

// The test-element routines are asked before a test-element atom's own exemption: that exemption would
// otherwise take every connection of the atom, and the switch that enables the routines would check
// nothing. The other exemptions still come first.
int HSSI_CONNECTIVITY_CHECK::check_oport_connection(CUT_MSGR& msgr, const CDB_ATOM_NODE* atom,
                                                    DB_OUTPUT_PORT_TYPE oport_type, uint16_t oport_index,
                                                    const CDB_ATOM_NODE* dst_atom, DB_INPUT_PORT_TYPE iport_type,
                                                    uint16_t iport_index) {
    // Returns the number of errors to add, 0 or 1. The caller sums these, while the test-element
    // routines return true for a legal connection, hence the inversion below.
    const DEV_ELEMENT_ENUM element = atom->get_element_enum();
    const DEV_ELEMENT_ENUM dst_element = dst_atom->get_element_enum();
    if (wants_te_test_atom_check(atom)) {
        // The final false switches off the clause that exempts a test-element source; a
        // test-element destination still is exempt.
        if (is_oport_connection_exempt(element, oport_type, dst_element, iport_type, iport_index, false)) return 0;
        return check_te_test_atom_oport(msgr, atom, oport_type, oport_index, dst_atom, iport_type, iport_index) ? 0 : 1;
    }
    if (is_oport_connection_exempt(element, oport_type, dst_element, iport_type, iport_index)) return 0;

    const bool hssi_destination = m_device_info->is_hssi_section_element(dst_element);
    const int verdict = oport_verdict(element, oport_type, oport_index, dst_element, iport_type, iport_index);
    // Comes before the early return because the two verdicts that can warn are not errors and
    // would otherwise leave without a word.
    report_hssi_to_hssi_warning(msgr, verdict, atom, oport_type, oport_index, dst_atom, iport_type, iport_index);
    if (verdict != ILLEGAL) return 0;

    MSG_E* error = nullptr;
    const std::string oport = port_name(atom, oport_type);
    const std::string iport = port_name(dst_atom, iport_type);
    // Only the source port decides the wording: if it has a single bit, the message leaves out the
    // indexes of both ends, and the hints attached below still give them.
    if (is_single_pin(atom, oport_type)) {
        error = hssi_destination
                    ? msg_EHSSI_HSSI_OUTPUT_PIN_NOT_CONNECTED_TO_HSSI_MSG(
                          oport, element_name(element), iport, element_name(dst_element), node_name(dst_atom))
                    : msg_EHSSI_HSSI_OUTPUT_PIN_NOT_CONNECTED_TO_PLDCORE_MSG(
                          oport, element_name(element), iport, element_name(dst_element), node_name(dst_atom));
    } else {
        error = hssi_destination
                    ? msg_EHSSI_HSSI_OUTPUT_NOT_CONNECTED_TO_HSSI_MSG(oport, oport_index, element_name(element), iport,
                                                                      iport_index, element_name(dst_element),
                                                                      node_name(dst_atom))
                    : msg_EHSSI_HSSI_OUTPUT_NOT_CONNECTED_TO_PLDCORE_MSG(oport, oport_index, element_name(element),
                                                                         iport, iport_index, element_name(dst_element),
                                                                         node_name(dst_atom));
    }
    // The hints have to be attached before the error is handed to the messenger together with its
    // atom.
    attach_connection_hints(error, atom, oport_type, oport_index, dst_atom, iport_type, iport_index);
    msgr.add(error, atom);
    return 1;
}

int HSSI_CONNECTIVITY_CHECK::oport_verdict(DEV_ELEMENT_ENUM src_element, DB_OUTPUT_PORT_TYPE oport_type,
                                           uint16_t oport_index, DEV_ELEMENT_ENUM dst_element,
                                           DB_INPUT_PORT_TYPE iport_type, uint16_t iport_index) const {
    // Classifies one connection from the device's route data, without looking at atoms. The order
    // of the tests matters: a direct route always wins, missing route data is noticed before
    // anything is called illegal, and a detour through the core is considered last.
    const HINF_ELEMENT_OPORT_INFO oport(src_element, oport_type, oport_index);
    const HINF_ELEMENT_IPORT_INFO iport(dst_element, iport_type, iport_index);
    // A destination outside the section is reached if the output drives the core in general; the
    // specific input is looked up only when it does not.
    if (!m_device_info->is_hssi_section_element(dst_element)) {
        if (m_device_info->does_oport_drive_core(src_element, oport_type, oport_index)) return LEGAL;
        return m_device_info->does_oport_drive_iport(oport, iport, m_try_oport_rotations) ? LEGAL : ILLEGAL;
    }
    if (m_device_info->does_oport_drive_iport(oport, iport, m_try_oport_rotations)) return LEGAL;
    // Missing data for either end is enough. Lacking knowledge is no proof that the route is
    // absent, so this must stay ahead of the tests that can return ILLEGAL.
    if (m_device_info->oport_lacks_route_info(oport) || m_device_info->iport_lacks_route_info(iport))
        return NO_ROUTE_INFO;
    // With port maps, the two ports must be mapped to each other. Without them, it is enough that
    // the output reaches the core and the input can be fed from it, so an output that drives the
    // core into an input the core cannot feed is ILLEGAL.
    if (uses_port_maps_for_hssi_routes()) return m_device_info->are_ports_mapped(oport, iport) ? THROUGH_CORE : ILLEGAL;
    return m_device_info->does_oport_drive_core(src_element, oport_type, oport_index) &&
                   m_device_info->is_iport_driven_by_core(dst_element, iport_type, iport_index)
               ? THROUGH_CORE
               : ILLEGAL;
}

void HSSI_CONNECTIVITY_CHECK::report_hssi_to_hssi_warning(CUT_MSGR& msgr, int verdict, const CDB_ATOM_NODE* src_atom,
                                                          DB_OUTPUT_PORT_TYPE oport_type, uint16_t oport_index,
                                                          const CDB_ATOM_NODE* dst_atom, DB_INPUT_PORT_TYPE iport_type,
                                                          uint16_t iport_index) const {
    // Both switches default to off and are read once per process, so by default the two doubtful
    // verdicts pass silently.
    static const bool warn_no_route = cfg_is_on("hssi_to_hssi_connectivity_warning_no_route", false);
    static const bool warn_thru_pld = cfg_is_on("hssi_to_hssi_connectivity_warning_thru_pld", false);
    const std::string oport = port_name(src_atom, oport_type);
    const std::string src = element_name(src_atom->get_element_enum());
    const std::string iport = port_name(dst_atom, iport_type);
    const std::string dst = element_name(dst_atom->get_element_enum());
    if (verdict == NO_ROUTE_INFO && warn_no_route) {
        msgr.add(msg_WHSSI_HSSI_TO_HSSI_CONNECTION_HAS_NO_ROUTE_MSG(oport, oport_index, src, iport, iport_index, dst),
                 src_atom);
    } else if (verdict == THROUGH_CORE && warn_thru_pld) {
        MSG_W* warning =
            msg_WHSSI_HSSI_TO_HSSI_CONNECTION_MAY_NOT_EXIST_MSG(oport, oport_index, src, iport, iport_index, dst);
        // A suppressed warning shows nothing, its hints included.
        if (!warning->is_null())
            attach_connection_hints(warning, src_atom, oport_type, oport_index, dst_atom, iport_type, iport_index);
        msgr.add(warning, src_atom);
    }
}

int HSSI_CONNECTIVITY_CHECK::check_iport_connection(CUT_MSGR& msgr, const CDB_ATOM_NODE* driver_atom,
                                                    DB_OUTPUT_PORT_TYPE oport_type, uint16_t oport_index,
                                                    const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE iport_type,
                                                    uint16_t iport_index, int global_signal) {
    // Returns 0 or 1 errors, like check_oport_connection, but judges the input of the atom under
    // test. There is no graded verdict and no warning on this side: the input either has a route
    // or gives an error.
    const DEV_ELEMENT_ENUM element = atom->get_element_enum();
    const DEV_ELEMENT_ENUM driver_element = driver_atom->get_element_enum();
    if (wants_te_test_atom_check(atom)) {
        // The final false keeps a test-element atom's own exemption from taking the connection
        // before check_te_test_atom_iport sees it.
        if (is_iport_connection_exempt(driver_element, oport_type, element, iport_type, iport_index, global_signal,
                                       false))
            return 0;
        return check_te_test_atom_iport(msgr, driver_atom, oport_type, oport_index, atom, iport_type, iport_index) ? 0
                                                                                                                   : 1;
    }
    if (is_iport_connection_exempt(driver_element, oport_type, element, iport_type, iport_index, global_signal))
        return 0;
    // If the core can feed this input, the driver is not looked at any further. That suffices
    // because drivers inside the transceiver section were exempted above, so only drivers outside
    // it get this far.
    if (m_device_info->is_iport_driven_by_core(element, iport_type, iport_index) ||
        m_device_info->is_iport_driven_by_oport(HINF_ELEMENT_IPORT_INFO(element, iport_type, iport_index),
                                                HINF_ELEMENT_OPORT_INFO(driver_element, oport_type, oport_index)))
        return 0;

    const std::string iport = port_name(atom, iport_type);
    const std::string oport = port_name(driver_atom, oport_type);
    if (element == DEV_ELEMENT_PCIE_HIP) {
        const std::set<HINF_ELEMENT_OPORT_INFO>* sources =
            m_device_info->find_iport_src_oport_set(HINF_ELEMENT_IPORT_INFO(element, iport_type, iport_index));
        // When the route data names an I/O input buffer as the one possible source, the input can
        // come only from a pin. The message says so directly and returns without the hints, whose
        // list of sources would hold just that buffer.
        if (sources != nullptr && sources->size() == 1 && sources->begin()->m_element == DEV_ELEMENT_IO_INPUT_BUFFER) {
            msgr.add(
                msg_EHSSI_HSSI_HIP_AND_PIN_CONNECTIVITY(iport, element_name(element), element_name(driver_element)),
                atom);
            return 1;
        }
    }
    MSG_E* error = is_single_pin(atom, iport_type)
                       ? msg_EHSSI_HSSI_INPUT_PIN_NOT_CONNECTED_TO_PLDCORE_MSG(
                             iport, element_name(element), oport, element_name(driver_element), node_name(driver_atom))
                       : msg_EHSSI_HSSI_INPUT_NOT_CONNECTED_TO_PLDCORE_MSG(
                             iport, iport_index, element_name(element), oport, oport_index,
                             element_name(driver_element), node_name(driver_atom));
    // The hints expect the source first, so the driver goes before the atom, although the error
    // itself is filed under the atom.
    attach_connection_hints(error, driver_atom, oport_type, oport_index, atom, iport_type, iport_index);
    msgr.add(error, atom);
    return 1;
}

void HSSI_CONNECTIVITY_CHECK::attach_connection_hints(MSG_POST* error, const CDB_ATOM_NODE* src_atom,
                                                      DB_OUTPUT_PORT_TYPE oport_type, uint16_t oport_index,
                                                      const CDB_ATOM_NODE* dst_atom, DB_INPUT_PORT_TYPE iport_type,
                                                      uint16_t iport_index) const {
    // Collects the hints in a messenger of its own and moves them under the given message at the
    // end. The base type MSG_POST lets errors and the through-core warning share this. Both ends
    // are named in all cases; the lists of valid partners depend on the device having route data
    // for the port.
    const DEV_ELEMENT_ENUM src_element = src_atom->get_element_enum();
    const DEV_ELEMENT_ENUM dst_element = dst_atom->get_element_enum();
    CUT_MSGR hints(0);
    hints.add_msg(msg_IHSSI_HSSI_OPORT_HDL_NAME(port_name(src_atom, oport_type), oport_index, node_name(src_atom)));
    hints.add_msg(msg_IHSSI_HSSI_IPORT_HDL_NAME(port_name(dst_atom, iport_type), iport_index, node_name(dst_atom)));
    // A null set means that the device has no entry for this output, so the heading and the list
    // are both left out.
    if (const std::set<HINF_ELEMENT_IPORT_INFO>* destinations =
            m_device_info->find_oport_dst_iport_set(HINF_ELEMENT_OPORT_INFO(src_element, oport_type, oport_index))) {
        hints.add_msg(msg_IHSSI_HSSI_OUTPUT_NOT_CONNECTED_PORT_INFO(port_name(src_atom, oport_type), oport_index,
                                                                    element_name(src_element)));
        for (const HINF_ELEMENT_IPORT_INFO& valid : *destinations) {
            // Entries without an element name no port that a user could connect to, so they are
            // not offered.
            if (valid.m_element == DEV_ELEMENT_NONE) continue;
            hints.add_msg(msg_IHSSI_HSSI_VALID_INPUT_CONNECTION_INFO(port_name(valid.m_port_type), valid.m_port_index,
                                                                     element_name(valid.m_element)));
        }
    }
    // The same from the other end: the outputs that could drive this input. Either list can appear
    // without the other.
    if (const std::set<HINF_ELEMENT_OPORT_INFO>* sources =
            m_device_info->find_iport_src_oport_set(HINF_ELEMENT_IPORT_INFO(dst_element, iport_type, iport_index))) {
        hints.add_msg(msg_IHSSI_HSSI_INPUT_NOT_CONNECTED_PORT_INFO(port_name(dst_atom, iport_type), iport_index,
                                                                   element_name(dst_element)));
        for (const HINF_ELEMENT_OPORT_INFO& valid : *sources) {
            if (valid.m_element == DEV_ELEMENT_NONE) continue;
            hints.add_msg(msg_IHSSI_HSSI_VALID_OUTPUT_CONNECTION_INFO(port_name(valid.m_port_type), valid.m_port_index,
                                                                      element_name(valid.m_element)));
        }
    }
    hints.transfer_to(error);
}

// --- exemptions ------------------------------------------------------------------------------------

bool HSSI_CONNECTIVITY_CHECK::is_oport_connection_exempt(DEV_ELEMENT_ENUM src_element, DB_OUTPUT_PORT_TYPE oport_type,
                                                         DEV_ELEMENT_ENUM dst_element, DB_INPUT_PORT_TYPE iport_type,
                                                         uint16_t iport_index, bool test_element_clause) const {
    // Any one clause exempts the connection. check_oport_connection turns off only the first
    // clause for a test-element source whose own check is wanted; the other four hold for both
    // kinds of source.
    return (test_element_clause && src_element == DEV_ELEMENT_TE_TEST_ATOM) ||
           is_exempt_destination_element(dst_element) ||
           (exempts_hssi_destinations() && m_device_info->is_hssi_section_element(dst_element)) ||
           is_iport_route_exempt(dst_element, iport_type, iport_index) ||
           is_connection_exempt(src_element, oport_type, dst_element, iport_type);
}

bool HSSI_CONNECTIVITY_CHECK::is_iport_connection_exempt(DEV_ELEMENT_ENUM driver_element,
                                                         DB_OUTPUT_PORT_TYPE oport_type, DEV_ELEMENT_ENUM element,
                                                         DB_INPUT_PORT_TYPE iport_type, uint16_t iport_index,
                                                         int global_signal, bool test_element_clause) const {
    // The clauses mirror those for outputs, seen from the input. A driver in the transceiver
    // section is exempted so that one bad connection is not reported twice, once from each end.
    if ((test_element_clause && element == DEV_ELEMENT_TE_TEST_ATOM) || is_exempt_driver_element(driver_element) ||
        // A transceiver driver's connections are checked from its output side.
        m_device_info->is_hssi_section_element(driver_element) ||
        is_iport_route_exempt(element, iport_type, iport_index) ||
        is_connection_exempt(driver_element, oport_type, element, iport_type))
        return true;
    // A pin on a global network reaches the input over that network; unpromoted or kept local, its
    // output still needs a route.
    if (global_signal != HSSI_GLOBAL_TYPE_NONE && global_signal != HSSI_GLOBAL_TYPE_LOCAL &&
        driver_element == DEV_ELEMENT_IO_INPUT_BUFFER && oport_type == HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT) {
        // The trace gives the only sign that a connection was passed because of its global signal;
        // nothing is posted for it.
        if (hssi_debug_level_enabled(2)) {
            hssi_debug_trace("GLOBAL_SIGNAL is ON or USED, skipping ...");
            trace_oport(element_name(driver_element), port_name(oport_type));
            trace_iport(element_name(element), port_name(iport_type));
        }
        return true;
    }
    return false;
}

bool HSSI_CONNECTIVITY_CHECK::allows_element_pair(DEV_ELEMENT_ENUM src_element, DEV_ELEMENT_ENUM dst_element) const {
    // Refuses a single pairing, and only in this direction: with source and destination exchanged
    // the pair is allowed.
    return !(src_element == DEV_ELEMENT_3337 && dst_element == DEV_ELEMENT_MASTER_CGB);
}

bool HSSI_CONNECTIVITY_CHECK::is_iport_route_exempt(DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE port_type,
                                                    uint16_t port_index) const {
    // Without device data no input counts as exempt, so the routing tables decide.
    return m_device_data != nullptr &&
           m_device_data->is_route_exempt_iport(HINF_ELEMENT_IPORT_INFO(element, port_type, port_index));
}

bool HSSI_CONNECTIVITY_CHECK::is_connection_exempt(DEV_ELEMENT_ENUM /*src_element*/, DB_OUTPUT_PORT_TYPE /*oport_type*/,
                                                   DEV_ELEMENT_ENUM /*dst_element*/,
                                                   DB_INPUT_PORT_TYPE /*iport_type*/) const {
    // No pair of ports is exempt by itself here. This is the last clause tried for an output and
    // the last before the global-signal test for an input, so false simply leaves the decision to
    // the others.
    return false;
}

bool HSSI_CONNECTIVITY_CHECK::is_exempt_destination_element(DEV_ELEMENT_ENUM element) const {
    // A connection into a test-element atom is passed on the output side. It can still be judged
    // on the input side, when that atom is visited and its own check is wanted.
    return element == DEV_ELEMENT_TE_TEST_ATOM;
}

bool HSSI_CONNECTIVITY_CHECK::is_exempt_driver_element(DEV_ELEMENT_ENUM element) const {
    // The counterpart for inputs: what a test-element atom drives is not judged from the receiving
    // end.
    return element == DEV_ELEMENT_TE_TEST_ATOM;
}

// --- rules by atom kind ----------------------------------------------------------------------------

bool HSSI_CONNECTIVITY_CHECK::check_io_input_buffer(CUT_MSGR& msgr, const CDB_ATOM_NODE* atom) {
    // Enforces that a pin feeding a receiver buffer's data input does not also feed the core.
    // Either use alone is fine, as are further loads inside the transceiver section. The assertion
    // makes the element a precondition, so wants_io_buffer_check may select only I/O input
    // buffers.
    const DEV_ELEMENT_ENUM element_enum = atom->get_element_enum();
    HSSI_ASSERT(element_enum == DEV_ELEMENT_IO_INPUT_BUFFER);
    bool feeds_rx_channel = false;
    // Core loads are kept rather than reported at once, because the receiver load that makes them
    // illegal may come later in the fan-out or on another output.
    std::vector<const CDB_ATOM_ITERM*> core_loads;
    for (const CDB_ATOM_OTERM* oterm : atom->oterms()) {
        for (const CDB_ATOM_ITERM* load : oterm->fanout(1)) {
            const CDB_ATOM_NODE* dst_atom = load->get_atom();
            HSSI_ASSERT(dst_atom != NULL);
            if (dst_atom->get_element_enum() == DEV_ELEMENT_RX_BUFFER &&
                load->get_port_type() == HSSI_IPORT_RX_BUFFER_DATA_IN)
                feeds_rx_channel = true;
            if (!m_device_info->is_hssi_section_element(dst_atom->get_element_enum())) core_loads.push_back(load);
        }
    }
    if (!feeds_rx_channel || core_loads.empty()) return true;
    // The user knows the pin rather than the buffer, so the message names the pad; the buffer's
    // own name serves when no pad is found.
    const CDB_ATOM_NODE* pad = CUT_ATOM_IO::get_pad_from_buffer(atom, true);
    const std::string pad_name = node_name(pad != nullptr ? pad : atom);
    // One message per core load, but a single false result: a buffer with two such loads shows two
    // messages and counts as one error.
    for (const CDB_ATOM_ITERM* load : core_loads) {
        msgr.add(msg_EHSSI_IO_INPUT_BUFFER_INVALID_CONNECTION_MSG(
                     pad_name, port_name(load->get_atom(), load->get_port_type()), load->get_literal_index(),
                     element_name(load->get_atom()->get_element_enum()), node_name(load->get_atom())),
                 atom);
    }
    return false;
}

bool HSSI_CONNECTIVITY_CHECK::check_pcie_hip_pin_perst(CUT_MSGR& msgr, const CDB_ATOM_NODE* atom, bool zb_form) {
    // Only the ZB form can be waived, by the atom's parameter set to 1. An atom without the
    // parameter, or with another value, goes on to the check.
    if (zb_form) {
        int exempt = 0;
        if (cga_current_interface()->get_enum_data(atom, HSSI_PARAM_PIN_PERST_EXEMPT, &exempt) && exempt == 1)
            return true;
    }
    for (const CDB_ATOM_ITERM* iterm : atom->iterms()) {
        // The first terminal of this port type decides. It passes only if its driver is the data
        // output of an input buffer that is a top-level pin; anything else ends the loop and
        // reports the error, as does an atom without such a terminal.
        if (!iterm->is_used_as(HSSI_IPORT_PIN_PERST)) continue;
        const CDB_ATOM_OTERM* driver = iterm->get_source();
        if (driver != nullptr && driver->is_used_as(HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT) &&
            driver->get_atom()->is_top_level_input_pin())
            return true;
        break;
    }
    msgr.add(msg_EHSSI_HSSI_HIP_PIN_PERST_N_NOT_CONNECTED_TO_PIN(node_name(atom)), atom);
    return false;
}

bool HSSI_CONNECTIVITY_CHECK::check_ksmm_if(CUT_MSGR& msgr, const CDB_ATOM_NODE* atom) {
    // Checks the PLLs and reference-clock multiplexers that share this interface's clock channel:
    // of each PLL kind and its multiplexer, the channel must reach both or neither. One pass over
    // the fan-out records what is reached, then the pairs are compared. check_ksmm2_if also ends
    // here, which is why all three interface kinds are accepted.
    HSSI_ASSERT(atom->is_hssi_ksmm_if() || atom->is_hssi_ksmm1_if() || atom->is_hssi_ksmm2_if());
    const HINF_KSMM_CLOCK_DESC& defaults = m_device_data->get_ksmm_clock_desc();
    const DB_OUTPUT_PORT_TYPE channel_type = defaults.m_clock_channel_oport;
    const std::string channel_port = port_name(atom, channel_type);
    const CDB_ATOM_OTERM* channel = atom->get_output_term_by_type(channel_type);

    if (channel != nullptr && channel->has_fanout(1)) {
        // The last destination of each kind, with its element (which replaces the device's default).
        struct MEMBER {
            const CDB_ATOM_NODE* atom = nullptr;
            DEV_ELEMENT_ENUM element{};
        };
        // The device's default elements matter when a member is not found on the channel: its
        // element then says which kind of atom to look for next to the partner that was found.
        MEMBER lc_pll{nullptr, defaults.m_lc_pll}, lc_mux{nullptr, defaults.m_lc_refclk_mux};
        MEMBER fpll{nullptr, defaults.m_cmu_fpll}, fpll_mux{nullptr, defaults.m_fpll_refclk_select};
        MEMBER cdr_pll{nullptr, defaults.m_cdr_pll}, cdr_mux{nullptr, defaults.m_cdr_refclk_mux};
        // No suffix in this list is the ending of another, so a type name can match one kind at
        // most and the order of the entries is free.
        const std::pair<const char*, MEMBER*> kinds[] = {{"LC_REFCLK_SELECT_MUX", &lc_mux},
                                                         {"FPLL_REFCLK_SELECT", &fpll_mux},
                                                         {"CDR_REFCLK_SELECT_MUX", &cdr_mux},
                                                         {"LC_PLL", &lc_pll},
                                                         {"CMU_FPLL", &fpll},
                                                         {"CDR_PLL", &cdr_pll}};
        for (const CDB_ATOM_ITERM* load : channel->fanout(3)) {
            // An unconnected or detached load would otherwise count as a member of the channel and
            // could hide a missing partner.
            if (!load->is_connected(false) || is_placeholder(load)) continue;
            const CDB_ATOM_NODE* dst = load->get_atom();
            const std::string type_name = placer_type_name(dst->get_element_enum());
            for (const auto& [suffix, member] : kinds) {
                if (!ends_with(type_name, suffix)) continue;
                *member = MEMBER{dst, dst->get_element_enum()};
                break;
            }
        }
        // Pairs are tried in this order and the first uneven one returns, so an interface with
        // faults in two pairs reports the FPLL one before the others.
        const std::pair<MEMBER*, MEMBER*> pairs[] = {{&fpll, &fpll_mux}, {&lc_pll, &lc_mux}, {&cdr_pll, &cdr_mux}};
        for (const auto& [pll, mux] : pairs) {
            // Equal null states pass: both atoms found, or neither. An FPLL without its
            // multiplexer gives false against true and goes on to the error.
            if ((pll->atom == nullptr) == (mux->atom == nullptr)) continue;
            // The ports that join multiplexer and PLL are looked up by element. If the device
            // lists none, the enum's maximum is used, so the search and the messages below still
            // have a value to work with.
            const auto mux_oport = defaults.m_mux_to_pll_oports.find(mux->element);
            const DB_OUTPUT_PORT_TYPE mux_out = mux_oport != defaults.m_mux_to_pll_oports.end()
                                                    ? mux_oport->second
                                                    : dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>();
            const auto pll_iport = defaults.m_pll_from_mux_iports.find(pll->element);
            const DB_INPUT_PORT_TYPE pll_in = pll_iport != defaults.m_pll_from_mux_iports.end()
                                                  ? pll_iport->second
                                                  : dsym_get_max_enum<DB_INPUT_PORT_TYPE>();
            if (pll->atom != nullptr) {
                // The PLL is on the channel and its multiplexer is not. Following the PLL's input
                // back tells two cases apart: a multiplexer that exists but was not reached from
                // this channel, or no multiplexer at all. Each has its own message.
                const CDB_ATOM_NODE* other_mux =
                    CUT_ATOM_UTIL::get_atom_via_driver_atom_oterm(pll->atom, mux->element, mux_out, 1);
                if (other_mux != nullptr) {
                    msgr.add(msg_EHSSI_HSSI_KSMM_IF_ILLEGAL_PLL_REFCLK_MUX_CONN(
                                 port_name(other_mux, defaults.m_clock_channel_iport), node_name(other_mux),
                                 port_name(pll->atom, defaults.m_clock_channel_iport), node_name(pll->atom),
                                 channel_port, node_name(atom)),
                             atom);
                } else {
                    msgr.add(msg_EHSSI_HSSI_KSMM_IF_MISSING_PLL_TO_REFCLK_MUX_CONN(
                                 port_name(pll->atom, pll_in), node_name(pll->atom), channel_port, node_name(atom)),
                             atom);
                }
            } else {
                // The opposite case: the multiplexer is on the channel, so its output is followed
                // forward to a PLL. The first message keeps the same order of arguments as above,
                // the multiplexer before the PLL.
                const CDB_ATOM_NODE* other_pll =
                    CUT_ATOM_UTIL::get_atom_via_driver_atom_iterm(mux->atom, mux_out, pll->element, pll_in, 1);
                if (other_pll != nullptr) {
                    msgr.add(msg_EHSSI_HSSI_KSMM_IF_ILLEGAL_PLL_REFCLK_MUX_CONN(
                                 port_name(mux->atom, defaults.m_clock_channel_iport), node_name(mux->atom),
                                 port_name(other_pll, defaults.m_clock_channel_iport), node_name(other_pll),
                                 channel_port, node_name(atom)),
                             atom);
                } else {
                    msgr.add(msg_EHSSI_HSSI_KSMM_IF_MISSING_REFCLK_MUX_TO_PLL_CONN(
                                 port_name(mux->atom, mux_out), node_name(mux->atom), channel_port, node_name(atom)),
                             atom);
                }
            }
            return false;
        }
        // A channel that reaches none of the six kinds passes too, since no pair is uneven.
        return true;
    }
    // A clock channel without fan-out is accepted in the ZC and ZE base families and is an error
    // in the others.
    if (hssi_is_zc_or_ze_base_family()) return true;
    msgr.add(msg_EHSSI_HSSI_KSMM_IF_MISSING_CLKCHNL_CONNECTION(channel_port, node_name(atom)), atom);
    return false;
}

bool HSSI_CONNECTIVITY_CHECK::check_ksmm2_if(CUT_MSGR& msgr, const CDB_ATOM_NODE* atom) {
    HSSI_ASSERT(atom->is_hssi_ksmm2_if());
    // One live load on a hard IP core is enough, and the clock channel is then not looked at.
    // Without such a load, the interface has to meet the same clock-channel rule as the other
    // kinds.
    if (const CDB_ATOM_OTERM* to_core = atom->get_output_term_by_type(HSSI_OPORT_KSMM2_TO_HIP_CORE)) {
        for (const CDB_ATOM_ITERM* load : to_core->fanout(1)) {
            if (!load->is_connected(false) || is_placeholder(load)) continue;
            const DEV_ELEMENT_ENUM element = load->get_atom()->get_element_enum();
            // The core is recognized by its element or by the ending of its placer type name, so
            // elements other than DEV_ELEMENT_HARD_IP_CORE qualify through their names.
            const std::string type_name = placer_type_name(element);
            if (element == DEV_ELEMENT_HARD_IP_CORE || ends_with(type_name, "MHIP_CORE") ||
                ends_with(type_name, "NHIP2_CORE"))
                return true;
        }
    }
    return check_ksmm_if(msgr, atom);
}

bool HSSI_CONNECTIVITY_CHECK::is_ksmm_interface(const CDB_ATOM_NODE* atom) {
    // The same three kinds that check_ksmm_if asserts; the two lists have to change together.
    return atom->is_hssi_ksmm_if() || atom->is_hssi_ksmm1_if() || atom->is_hssi_ksmm2_if();
}

// --- test-element atoms ----------------------------------------------------------------------------

bool HSSI_CONNECTIVITY_CHECK::check_te_test_atom_iport(CUT_MSGR& msgr, const CDB_ATOM_NODE* driver_atom,
                                                       DB_OUTPUT_PORT_TYPE oport_type, uint16_t oport_index,
                                                       const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE iport_type,
                                                       uint16_t iport_index) {
    // Both ends are translated to the elements they stand for before any table is asked, since the
    // test atom's own element says nothing about the ports of the block it represents.
    const DEV_ELEMENT_ENUM driver_element = effective_element(driver_atom);
    const DEV_ELEMENT_ENUM element = effective_element(atom);
    const HINF_ELEMENT_OPORT_INFO oport(driver_element, oport_type, oport_index);
    const HINF_ELEMENT_IPORT_INFO iport(element, iport_type, iport_index);
    // Any of three grounds makes the input legal: a route from this driver in the test-element
    // table, an input the core can feed, or, with promotion enabled, membership in the set of
    // inputs clocked from a DCM. The last two do not depend on the driver.
    const bool legal = m_device_info->is_te_test_atom_iport_driven_by_oport(oport, iport) ||
                       m_device_info->is_iport_driven_by_core(element, iport_type, iport_index) ||
                       (m_device_info->promote_te_test_atom_dcm_clocks_enabled() &&
                        m_device_info->te_test_atom_iports_from_dcm().count(iport) != 0);
    if (legal) {
        // Legal connections are listed only on request; the message is informational and does not
        // change the result.
        if (show_te_test_atom_check())
            msgr.add(msg_IHSSI_TE_TEST_ATOM_VALID_CONNECTION_MSG(port_name(oport_type), oport_index,
                                                                 element_name(driver_element), port_name(iport_type),
                                                                 iport_index, element_name(element)),
                     atom);
        return true;
    }
    // Shows the translated elements beside the real atom names, so the reader sees which block the
    // test atom was judged as.
    msgr.add(msg_EHSSI_TE_TEST_ATOM_INPUT_UNCONNECTED_MSG(port_name(iport_type), iport_index, node_name(atom),
                                                          element_name(element), port_name(oport_type), oport_index,
                                                          element_name(driver_element), node_name(driver_atom)),
             atom);
    return false;
}

bool HSSI_CONNECTIVITY_CHECK::check_te_test_atom_oport(CUT_MSGR& msgr, const CDB_ATOM_NODE* atom,
                                                       DB_OUTPUT_PORT_TYPE oport_type, uint16_t oport_index,
                                                       const CDB_ATOM_NODE* dst_atom, DB_INPUT_PORT_TYPE iport_type,
                                                       uint16_t iport_index) {
    // The output-side twin of check_te_test_atom_iport, with both ends translated in the same way.
    const DEV_ELEMENT_ENUM element = effective_element(atom);
    const DEV_ELEMENT_ENUM dst_element = effective_element(dst_atom);
    // Two grounds here instead of three: a route to this input in the test-element table, or an
    // output that drives the core. The second accepts any destination, and clock promotion plays
    // no part on this side.
    const bool legal = m_device_info->does_te_test_atom_oport_drive_iport(
                           HINF_ELEMENT_OPORT_INFO(element, oport_type, oport_index),
                           HINF_ELEMENT_IPORT_INFO(dst_element, iport_type, iport_index)) ||
                       m_device_info->does_oport_drive_core(element, oport_type, oport_index);
    if (legal) {
        if (show_te_test_atom_check())
            msgr.add(msg_IHSSI_TE_TEST_ATOM_VALID_CONNECTION_MSG(port_name(oport_type), oport_index,
                                                                 element_name(element), port_name(iport_type),
                                                                 iport_index, element_name(dst_element)),
                     atom);
        return true;
    }
    msgr.add(msg_EHSSI_TE_TEST_ATOM_OUTPUT_UNCONNECTED_MSG(port_name(oport_type), oport_index, node_name(atom),
                                                           element_name(element), port_name(iport_type), iport_index,
                                                           element_name(dst_element), node_name(dst_atom)),
             atom);
    return false;
}
