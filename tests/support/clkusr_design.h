// A design whose transceiver reconfiguration logic runs on an IP's internal TRS oscillator while the
// device's CLKUSR pin is in the design: what the atom insertion's clock-source step replaces.
//
//   clkusr_pad -> clkusr_ibuf -> user_logic            (the pad constrained to the part's CLKUSR pad)
//   TESSIK_INSERTED_INTOSC_FOR_TRS -> trs_ctrl, trs_status
//
// In the blackbox form the oscillator and its two loads sit in the blackbox "xcvr_reconfig", whose
// input ports are "ref_clk" (role "clk") and "clk_user" (role "tessik_clk_user"), in that order.
#pragma once

#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/pflow/pflow_location_constraints.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"

#include <vector>

class CDB_ATOM_BLACKBOX;
class SYNTH_XCVR_DEVICE;

struct CLKUSR_DESIGN {
    // Gives the part its CLKUSR pin, builds the design into the builder's netlist, names every atom in
    // the assignment database and hands the flow environment the constraints and the utility.
    CLKUSR_DESIGN(SYNTH_XCVR_DEVICE& part, CDB_NETLIST_BUILDER& builder, bool in_blackbox = false);
    // Takes the constraints and the utility back from the flow environment.
    ~CLKUSR_DESIGN();

    PFLOW_LOCATION_CONSTRAINTS constraints;
    AMM_ATOM_MOD_UTILITY atom_mod;
    DEV_GLOBAL_ID clkusr_gid = DEV_ILLEGAL_GLOBAL_ID;
    CDB_ATOM_NODE* pad = nullptr;
    CDB_ATOM_NODE* ibuf = nullptr;
    CDB_ATOM_NODE* oscillator = nullptr;
    std::vector<CDB_ATOM_NODE*> loads;  // trs_ctrl, trs_status
    CDB_ATOM_BLACKBOX* ip = nullptr;    // the blackbox form only
    CDB_ATOM_NODE* clk_user_port = nullptr;
    CDB_ATOM_NODE* ref_clk_port = nullptr;

    static constexpr uint32_t OSCILLATOR_CLOCK = 388;
    static constexpr uint32_t IBUF_OUT = 114;
    static constexpr uint32_t LOAD_IN = 12;
};
