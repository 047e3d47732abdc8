// The netlist operation that tells the core-clock periphery module, before placement, how to treat the
// transceiver's clocks: which transceiver outputs are clock sources worth promoting onto global clock
// networks (with their preferred clock types and priority), which transceiver clock inputs must not be
// promoted or may take their clock over local routing, which inputs no transceiver clock can reach,
// which core-to-periphery clock requirements exist, and how to find the atoms behind some PLD-adapter
// clock outputs. With the atom strategy it also marks input terminals global or local in the netlist.
//
//   HSSI_CORE_CLOCK_OP op(device_data, device_info, netlist, use_rule);
//   op.work();  // always true
//
// The ZB module runs it with the rule flag, the ZC module without; the rules outlive the operation.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/vsym/vsym.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

class CDB_ATOM_ITERM;
class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;
class CDB_ATOM_OTERM;
class HSSI_CORE_CLOCK_PROMOTE_IF;
class HSSI_DEVICE_INFO;

class HSSI_CORE_CLOCK_OP {
public:
    // An output port of an element: its port-type symbol and bit index.
    using OPORT_KEY = std::pair<VSYM_SCOPED_SYMBOL, uint16_t>;
    using PROMOTABLE_OUTPUT_TABLE = std::map<DEV_ELEMENT_ENUM, std::set<OPORT_KEY>>;
    using AUTO_PROMOTED_OUTPUT_TABLE = std::map<DEV_ELEMENT_ENUM, std::vector<OPORT_KEY>>;
    using LOCAL_PATH_INPUT_TABLE = std::map<DEV_ELEMENT_ENUM, std::vector<std::pair<DB_INPUT_PORT_TYPE, uint16_t>>>;

    // Borrows the three; `use_rule` lets the switch "hssi_enable_core_clock_promote_if_cclk" choose the
    // rule strategy, without it the atom strategy is used.
    HSSI_CORE_CLOCK_OP(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info, CDB_ATOM_NETLIST* netlist,
                       bool use_rule);
    ~HSSI_CORE_CLOCK_OP();
    HSSI_CORE_CLOCK_OP(const HSSI_CORE_CLOCK_OP&) = delete;
    HSSI_CORE_CLOCK_OP& operator=(const HSSI_CORE_CLOCK_OP&) = delete;

    // Always true. The core-to-periphery requirements, the port-type rules and the discovery callbacks
    // are registered on every run, also while "hssi_enable_core_clock_op" is off.
    bool work();

    bool promotes_through_rules() const { return m_promote_through_rules; }
    bool uses_priority() const { return m_use_priority; }
    const HSSI_CORE_CLOCK_PROMOTE_IF* strategy() const { return m_strategy; }

    // --- the steps of work
    // Transceiver outputs that can clock the core's clock network input and do not drive core routing.
    void build_promotable_output_table(PROMOTABLE_OUTPUT_TABLE& table) const;
    // The DCM-reaching outputs of the element a test atom stands for, under the test element.
    void build_test_atom_output_table(DEV_ELEMENT_ENUM target_element, PROMOTABLE_OUTPUT_TABLE& table) const;
    void build_auto_promoted_output_table(AUTO_PROMOTED_OUTPUT_TABLE& table) const;
    void build_local_path_input_table(LOCAL_PATH_INPUT_TABLE& table) const;
    // Source rules for the atom's listed outputs that have loads, after classifying each load.
    void promote_node_outputs(CDB_ATOM_NODE* atom, const PROMOTABLE_OUTPUT_TABLE& table);
    void promote_auto_promoted_outputs(CDB_ATOM_NODE* atom, const AUTO_PROMOTED_OUTPUT_TABLE& table);
    // A test atom's DCM clocks; returns how many of its clock inputs got a rule.
    int promote_te_test_atom_clocks(CDB_ATOM_NODE* atom);
    // Local routing or a clock rule for each listed clock input of the atom.
    void choose_input_paths(CDB_ATOM_NODE* atom, const LOCAL_PATH_INPUT_TABLE& table);
    // Transceiver inputs that no transceiver clock output reaches.
    void collect_illegal_iterms();
    void classify_fanout_iterm(CDB_ATOM_ITERM* iterm, const HINF_DEVICE_DATA::IPORT_SET& destinations,
                               bool drives_core);
    // The inputs the output (or, when it has rotated variants, any variant) reaches, with their rotated
    // variants; `clear` empties the set first.
    void collect_destinations(HINF_DEVICE_DATA::IPORT_SET* destinations, DEV_ELEMENT_ENUM element,
                              DB_OUTPUT_PORT_TYPE port_type, uint16_t port_index, bool clear) const;
    // Direct loads whose atom is of a transceiver element.
    int count_hssi_fanouts(const CDB_ATOM_OTERM* oterm) const;

private:
    const HINF_DEVICE_DATA* m_device_data;
    HSSI_DEVICE_INFO* m_device_info;
    CDB_ATOM_NETLIST* m_netlist;
    HSSI_CORE_CLOCK_PROMOTE_IF* m_strategy = nullptr;  // owned
    bool m_promote_through_rules;
    bool m_use_priority;
    int m_fanout_limit;
};

// The output port type a port-type symbol names; a symbol that names none is the internal error
// "this->is_initialized()".
DB_OUTPUT_PORT_TYPE hssi_output_port_type_of_symbol(VSYM_SCOPED_SYMBOL symbol);

// The discovery callback of the PLD-adapter clock outputs: the adapter atoms of a "mk" silicon revision
// that the output clocks through one of their clock inputs, each once, ordered by atom id.
std::vector<CDB_ATOM_NODE*> hssi_ccpr_atoms_discovery(const CDB_ATOM_OTERM* oterm);
