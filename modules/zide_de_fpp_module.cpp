/*
 * Names the module and registers the netlist utility factory on construction.
 */
#include "modules/zide_de_fpp_module.h"

#include "netlist_ops/hssi_netlist_util.h"

ZIDE_DE_FPP_MODULE::ZIDE_DE_FPP_MODULE() : m_name("ZIDE_DE_FPP_MODULE") { hssi_register_netlist_util_factory(); }

ZIDE_DE_FPP_MODULE::~ZIDE_DE_FPP_MODULE() = default;
