// The fitter utility library's atom look-ups: the atom on the other side of a terminal.
// A filter (empty: none) must accept the atom that is returned. `look_through` is accepted as
// the suite has it; the stand-in's connections already go atom to atom, so there is nothing
// to look through.
#pragma once

#include "platform/cdb/cdb_atom_node.h"
#include "platform/cut/cut_quad_down.h"

#include <functional>
#include <set>
#include <string>

class CDB_ATOM_NETLIST;

using CUT_ATOM_FILTER = std::function<bool(const CDB_ATOM_NODE*)>;

class CUT_ATOM_UTIL {
public:
    // Whether the project asks to keep unused transceiver channels alive against bias-temperature
    // instability: with `rx_only` true the request for unused RX channels, with false the request for
    // unused RX and TX channels (cut_bti_testing.h).
    static bool is_bti_mitigation_enabled(bool rx_only);
    // Whether unused transceiver channels are kept alive device-wide: the stand-in answers false only
    // when the settings file turns PRESERVE_UNUSED_XCVR_CHANNEL off globally (or a test said so,
    // cut_bti_testing.h).
    static bool is_hssi_global_bti_mitigation_enabled();
    // Whether the current part's transceiver tiles are of the first mykon generation. The stand-in
    // answers from the tile name ("mk1") that the family's device data gives the part.
    static bool is_device_using_mykon1();
    // Whether the design has transceiver or I/O atoms whose calibration needs the CLKUSR clock. The
    // stand-in answers whether any atom of the netlist (blackboxes entered) must be placed in the
    // periphery; false for a null netlist.
    static bool design_has_hssi_or_IOs_that_require_calibration(const CDB_ATOM_NETLIST* netlist);

    // Whether the periphery placer must place the atom (it is no core-fabric atom). The stand-in accepts
    // every atom that is no blackbox and has a device element that no registered device data lists
    // among its core-fabric elements.
    static bool must_be_in_periphery(const CDB_ATOM_NODE* atom);

    // The CDR PLL that a reference-clock multiplexer's outputs drive; null when none (cut_refclk_mux.cpp).
    static CDB_ATOM_NODE* get_cdrpll_atom_driven_by_refclk_mux(const CDB_ATOM_NODE* refclk_mux);
    // Whether a CDR PLL was set up to keep an unused channel alive (`mode`: the library's selector of
    // which set-up counts, accepted only); false for null.
    static bool is_cdr_pll_atom_in_BTI_mode(const CDB_ATOM_NODE* cdr_pll, int mode);

    // The atom that drives input bit (iport, index) of `atom`; null when none.
    static CDB_ATOM_NODE* get_atom_via_atom_iterm(const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE iport, uint16_t index,
                                                  bool look_through, const CUT_ATOM_FILTER& filter, int traversal);
    // The same, only when the driving output terminal is of type `oport`.
    static CDB_ATOM_NODE* get_atom_via_atom_iterm_oterm(const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE iport,
                                                        DB_OUTPUT_PORT_TYPE oport, uint16_t index, bool look_through,
                                                        const CUT_ATOM_FILTER& filter, int traversal);
    // The first atom in the fan-out of output bit (oport, index) of `atom`; null when none.
    static CDB_ATOM_NODE* get_atom_via_atom_oterm(const CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE oport, uint16_t index,
                                                  const CUT_ATOM_FILTER& filter, int traversal);
    // The first atom of element `element` that an output of type `oport` of `atom` drives at an
    // input of type `iport` (any bit); null when none.
    static CDB_ATOM_NODE* get_atom_via_driver_atom_iterm(const CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE oport,
                                                         DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE iport,
                                                         int traversal);

    // The first atom of element `element` that drives an input of `atom` from an output of type `oport`
    // (any bit); null when none.
    static CDB_ATOM_NODE* get_atom_via_driver_atom_oterm(const CDB_ATOM_NODE* atom, DEV_ELEMENT_ENUM element,
                                                         DB_OUTPUT_PORT_TYPE oport, int traversal);

    // The quads the user powers down (records in cut_quad_down.h); false when nothing is known.
    static bool ze_get_info_for_hssi_powered_down_quads(CUT_QUAD_DOWN_BOND_INFO_MAP& quads);
    // The bank names the current part's package bonds out (set by a test, cut_quad_down_testing.h);
    // false when they are not known.
    static bool ze_get_bonded_out_quads(std::set<std::string>& quads);
};
