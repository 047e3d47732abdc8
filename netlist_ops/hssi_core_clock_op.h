// Core-clock promotion of transceiver clock outputs; promotes nothing and succeeds until the promotion
// rules exist.
#pragma once

class CDB_ATOM_NETLIST;
class HINF_DEVICE_DATA;
class HSSI_DEVICE_INFO;

class HSSI_CORE_CLOCK_OP {
public:
    // `use_rule` selects the rule-based promotion interface, else the atom-level one.
    HSSI_CORE_CLOCK_OP(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info, CDB_ATOM_NETLIST* netlist,
                       bool use_rule);
    ~HSSI_CORE_CLOCK_OP();
    HSSI_CORE_CLOCK_OP(const HSSI_CORE_CLOCK_OP&) = delete;
    HSSI_CORE_CLOCK_OP& operator=(const HSSI_CORE_CLOCK_OP&) = delete;

    // Always true.
    bool work();
    bool use_rule() const { return m_use_rule; }

private:
    const HINF_DEVICE_DATA* m_device_data;
    HSSI_DEVICE_INFO* m_device_info;
    CDB_ATOM_NETLIST* m_netlist;
    bool m_use_rule;
};
