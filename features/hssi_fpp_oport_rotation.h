// Blocks whose output ports are interchangeable: the placer's rotators let the router take a connection from
// any port of a group, and after placement move the connection in the netlist to the port used, with the
// parameters that follow the port index. Cells that must keep their ports (rotation off, a reconfigured
// fractional PLL, fan-out leaving the netlist) are restricted here, and so are the output-clock choices an
// assignment pins.
//
// Built by: ZIDE_DB_FPP_MODULE, ZIDE_DC_FPP_MODULE.
#pragma once

#include "modules/hssi_fpp_feature.h"
#include "platform/fpp/fpp_symbol.h"

#include <vector>

struct AMM_CONNECTION;
class PCC_OUTPUT_PORTS_ROTATOR;
struct PCC_OUTPUT_PORT_ROTATION_PARAMETER_INFO;

class HSSI_FPP_OPORT_ROTATION : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_OPORT_ROTATION();
    // Also frees rotators and parameter arrays that no cleanup_device released.
    ~HSSI_FPP_OPORT_ROTATION() override;

    bool create_design() override;
    bool alter_device() override;
    bool cleanup_device() override;
    bool post_process_legal_placement() override;

    bool is_rotation_enabled(FPP_CELL* cell);
    void restrict_output_clock_ports(FPP_CELL* cell);
    bool uses_ksmm_reconfiguration(FPP_CELL* cell);
    static bool fanout_stays_in_netlist(const CDB_ATOM_NODE* atom);
    void create_port_rotators();
    static void on_output_port_rotated(const AMM_CONNECTION& old_connection, const AMM_CONNECTION& new_connection,
                                       const PCC_OUTPUT_PORT_ROTATION_PARAMETER_INFO* parameters, int count);
    // The framework's kind of a device-data parameter kind; -1 for a kind the framework has no update of.
    static int framework_kind(int device_data_kind);

    const std::vector<PCC_OUTPUT_PORTS_ROTATOR*>& rotators() const { return m_rotators; }

private:
    void release_rotators();

    std::vector<PCC_OUTPUT_PORTS_ROTATOR*> m_rotators;
    std::vector<PCC_OUTPUT_PORT_ROTATION_PARAMETER_INFO*> m_rotation_parameters;
    FPP_SYMBOL m_cmu_fpll_symbol;
    FPP_SYMBOL m_ksmm_clock_symbol;
};
