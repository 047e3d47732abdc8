#include "netlist_ops/hssi_core_clock_op.h"

HSSI_CORE_CLOCK_OP::HSSI_CORE_CLOCK_OP(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info,
                                       CDB_ATOM_NETLIST* netlist, bool use_rule)
    : m_device_data(device_data), m_device_info(device_info), m_netlist(netlist), m_use_rule(use_rule) {}

HSSI_CORE_CLOCK_OP::~HSSI_CORE_CLOCK_OP() = default;

bool HSSI_CORE_CLOCK_OP::work() { return true; }
