// The flow's keeper of the process-wide atom-modification utility: code that runs outside a flow
// (the settings getter of a standalone solve) makes one for its netlist when none exists.
#pragma once

class AMM_ATOM_MOD_UTILITY;
class CDB_ATOM_NETLIST;

class AMM_ATOM_MOD_MANAGER {
public:
    // The process's utility; null when none was created. `quiet` asks for no message when there is
    // none, which the stand-in never posts.
    static AMM_ATOM_MOD_UTILITY* get(bool quiet);
    // Makes the process's utility for the netlist (replacing an earlier one) in the given flow.
    static AMM_ATOM_MOD_UTILITY* create(int flow, CDB_ATOM_NETLIST* netlist);
    static void destroy();
};
