// The process-wide solver of transceiver atom parameters after placement; solves nothing and succeeds
// until the parameter rules exist.
#pragma once

class CDB_ATOM_NETLIST;

class HSSI_PARAMETER_SOLVER {
public:
    // The solver, created on first use and re-initialised for a new flow netlist.
    static HSSI_PARAMETER_SOLVER* get_instance();
    // Deletes the solver when there is one.
    static void release_instance();
    static bool exists() { return s_solver != nullptr; }

    // The run after placement; "hssi_disable_atom_solver" skips it (true).
    bool solve_after_placement();
    CDB_ATOM_NETLIST* netlist() const { return m_netlist; }

private:
    HSSI_PARAMETER_SOLVER() = default;
    void init(CDB_ATOM_NETLIST* netlist) { m_netlist = netlist; }

    CDB_ATOM_NETLIST* m_netlist = nullptr;
    static HSSI_PARAMETER_SOLVER* s_solver;
};
