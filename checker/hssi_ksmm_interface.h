// KSMM interfaces: the memory-mapped configuration ports through which a channel is reconfigured at
// run time. A channel counts as reconfigurable when the design wires up one of the interfaces that
// reach its blocks.
#pragma once

#include <set>

class FPP_CELL;

// Cells by their creation index in the design, so that walks over a set read alike on every run.
struct HSSI_CELL_ID_LESS {
    bool operator()(const FPP_CELL* a, const FPP_CELL* b) const;
};
using HSSI_KSMM_INTERFACE_SET = std::set<FPP_CELL*, HSSI_CELL_ID_LESS>;

// Both KSMM input ports of the interface's atom (port types 3369 and 3368) exist and neither is tied
// off (no source, and both flag bits 0x40 and 0x20). False for no cell, no atom or a missing port.
bool hssi_ksmm_interface_connected(const FPP_CELL* interface_cell);
// Whether any interface of the set is connected.
bool hssi_any_ksmm_interface_connected(const HSSI_KSMM_INTERFACE_SET& interfaces);
