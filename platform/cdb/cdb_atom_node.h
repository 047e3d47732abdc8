// An atom of the atom netlist: its identity (id, family atom type and basic type, device
// element), its names, its parameters (read and written through cga_current_interface) and
// its terminals. Atoms are built through cdb_atom_node_testing.h.
#pragma once

#include "platform/cdb/cdb_atom_term.h"
#include "platform/dev/dev_enums.h"
#include "platform/gen/big_time.h"
#include "platform/vtl/vtl_bit_vector.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CDB_ATOM_NETLIST;

// The parameter values of one atom by parameter id, one table per kind. The suite keeps them
// behind the configurable-atom interface; plug-in code goes through cga_current_interface.
struct CDB_ATOM_PARAMETERS {
    std::map<uint32_t, std::string> strings;
    std::map<uint32_t, int> enums;
    std::map<uint32_t, long long> ints;
    std::map<uint32_t, bool> bools;
    std::map<uint32_t, BIG_TIME> times;
    std::map<uint32_t, VTL_BIT_VECTOR> bit_vectors;
    // Parameters the atom's dynamic view (cdb_atom_dynamic.h) reads and writes by name.
    std::map<std::string, std::string> named_enums;
    std::map<std::string, uint64_t> named_uints;
};

class CDB_ATOM_NODE {
public:
    using OTERM_ITERATOR = std::vector<CDB_ATOM_OTERM*>::const_iterator;
    using ITERM_ITERATOR = std::vector<CDB_ATOM_ITERM*>::const_iterator;

    CDB_ATOM_NODE(CDB_ATOM_NETLIST* parent, uint32_t id, std::string name, CDB_ATOM_TYPE atom_type,
                  DEV_ELEMENT_ENUM element);
    virtual ~CDB_ATOM_NODE();
    CDB_ATOM_NODE(const CDB_ATOM_NODE&) = delete;
    CDB_ATOM_NODE& operator=(const CDB_ATOM_NODE&) = delete;

    uint32_t get_id() const { return m_id; }
    CDB_ATOM_TYPE get_atom_type() const { return m_atom_type; }
    CDB_ATOM_BASIC_TYPE get_basic_atom_type() const;
    DEV_ELEMENT_ENUM get_element_enum() const { return m_element; }
    CDB_ATOM_NETLIST* get_parent_netlist() const { return m_parent; }
    virtual bool is_blackbox() const { return false; }
    // An atom the node list passes over (one the netlist keeps out of the design's walks).
    bool is_hidden() const { return m_hidden; }
    // Whether the atom reads the input port type at its driven polarity; false for a port type the
    // atom inverts by nature (an active-low reset, for example).
    bool is_iport_active_high(DB_INPUT_PORT_TYPE port_type) const;

    // The atom's own name, and its full hierarchical name (the blackbox path, "|", the name).
    const std::string& get_instance_name() const { return m_name; }
    std::string get_string_hpath() const;
    // The atom's name of one of its ports, as its primitive names it: a port type that atoms of several
    // kinds share may have another name on each (dsym_port_name_on_element).
    std::string get_port_name(DB_INPUT_PORT_TYPE port_type) const;
    std::string get_port_name(DB_OUTPUT_PORT_TYPE port_type) const;
    // The atom type's printable name ("" unless given).
    const std::string& get_atom_type_debug_string() const { return m_type_debug_string; }

    // False for atoms of a preserved netlist: their parameters must not change.
    bool is_modifiable() const { return m_modifiable; }
    int get_location_index() const { return m_location; }  // -1 when unplaced
    // A location as the pair (element, gid); the gid is the location index.
    void set_location(DEV_ELEMENT_ENUM element, int gid) {
        m_location_element = element;
        m_location = gid;
    }
    DEV_ELEMENT_ENUM get_location_element() const { return m_location_element; }

    // Atom kinds of the I/O cells, by basic type: input buffer 203, output buffer 204, pad 205.
    bool is_io_ibuf() const;
    bool is_io_obuf() const;
    bool is_io_pad() const;
    // An input pin of the design's top level: an I/O input buffer (by kind or by element) in the top-level
    // netlist.
    bool is_top_level_input_pin() const;
    // Further kinds (cdb_atom_kinds.cpp): the port atoms of a blackbox's child netlist, clock dividers
    // and clock buffers, and the two sides of the core-interface (PLD) adapters.
    bool is_port_atom() const;
    bool is_clock_divider() const;
    bool is_clock_buffer() const;
    bool is_pld_adapter_rx() const;
    bool is_pld_adapter_tx() const;
    // The core fabric's atoms, by device element: logic blocks, memory blocks and DSP blocks.
    bool is_core_logic_block() const;
    bool is_core_memory_block() const;
    bool is_core_dsp_block() const;
    // Transceiver kinds (cdb_atom_xcvr_kinds.cpp; their basic types in cdb_atom_xcvr_kinds.h): the three
    // memory-mapped (KSMM) interface atoms, the PMA_AUX and PMA_UC blocks and the pins; test-engine
    // atoms by their device element.
    bool is_hssi_ksmm_if() const;
    bool is_hssi_ksmm1_if() const;
    bool is_hssi_ksmm2_if() const;
    bool is_hssi_pma_aux() const;
    bool is_hssi_pma_uc() const;
    bool is_te_test_atom() const;
    bool is_hssi_pin() const;
    bool is_hps_cpu_core_user() const;
    bool is_hps_companion() const;
    bool is_pcie_hip_with_perst() const;
    bool is_gdr_atom_a() const;
    bool is_gdr_atom_b() const;
    bool is_8g_rx_pcs() const;
    bool is_8g_tx_pcs() const;
    bool is_10g_tx_pcs() const;
    bool is_10g_rx_pcs() const;
    // The symbol of the atom's block type (named as the atom type's printable name); null when none.
    VSYM_SCOPED_SYMBOL get_block_type_symbol() const;
    // The PMA RX buffers of the transceiver families (elements 3374, 3457 and 3472).
    bool is_pma_rx_buffer() const;
    // The suite's numbered atom kinds; the stand-in knows kind 116, the I/O pads.
    bool is_of_kind(int kind) const;

    // Terminals, in creation order.
    const std::vector<CDB_ATOM_OTERM*>& oterms() const { return m_oterm_list; }
    const std::vector<CDB_ATOM_ITERM*>& iterms() const { return m_iterm_list; }
    OTERM_ITERATOR begin_oterm() const { return m_oterm_list.begin(); }
    OTERM_ITERATOR end_oterm() const { return m_oterm_list.end(); }
    ITERM_ITERATOR begin_iterm() const { return m_iterm_list.begin(); }
    ITERM_ITERATOR end_iterm() const { return m_iterm_list.end(); }
    CDB_ATOM_OTERM* get_output_term_by_type(DB_OUTPUT_PORT_TYPE port_type, uint16_t index = 0) const;
    CDB_ATOM_ITERM* get_input_term_by_type(DB_INPUT_PORT_TYPE port_type, uint16_t index = 0) const;

    // The parameter store behind the configurable-atom interface.
    CDB_ATOM_PARAMETERS& parameters() { return m_parameters; }
    const CDB_ATOM_PARAMETERS& parameters() const { return m_parameters; }

private:
    friend struct CDB_ATOM_NODE_TESTING;  // its builders (cdb_atom_node_testing.h)
    friend class CDB_ATOM_NETLIST;        // moves atoms between netlists
    friend class AMM_ATOM_MOD_UTILITY;    // the flow's editing service
    // The terminal of that port bit, created when missing.
    CDB_ATOM_OTERM* add_output_term(DB_OUTPUT_PORT_TYPE port_type, uint16_t index);
    CDB_ATOM_ITERM* add_input_term(DB_INPUT_PORT_TYPE port_type, uint16_t index);

    CDB_ATOM_NETLIST* m_parent;
    uint32_t m_id;
    std::string m_name;
    CDB_ATOM_TYPE m_atom_type;
    DEV_ELEMENT_ENUM m_element;
    std::string m_type_debug_string;
    bool m_modifiable = true;
    bool m_hidden = false;
    std::set<DB_INPUT_PORT_TYPE> m_active_low_iports;
    int m_location = -1;
    DEV_ELEMENT_ENUM m_location_element{};
    // Either terminal's destructor unhooks its connections, so the order of destruction is free.
    std::vector<std::unique_ptr<CDB_ATOM_ITERM>> m_iterms;
    std::vector<std::unique_ptr<CDB_ATOM_OTERM>> m_oterms;
    std::vector<CDB_ATOM_ITERM*> m_iterm_list;
    std::vector<CDB_ATOM_OTERM*> m_oterm_list;
    CDB_ATOM_PARAMETERS m_parameters;
};

// Orders atoms by id (atom sets of the plug-in).
struct CDB_ATOM_NODE_ID_LESS {
    bool operator()(const CDB_ATOM_NODE* a, const CDB_ATOM_NODE* b) const { return a->get_id() < b->get_id(); }
};

// The family atom type of a basic atom type and back. The stand-in's bijection is the
// identity for every family; `reserved` is accepted as the suite has it.
CDB_ATOM_TYPE cdb_get_atom_type(DEV_FAMILY_ENUM base_family, CDB_ATOM_BASIC_TYPE basic_type, bool reserved);
CDB_ATOM_BASIC_TYPE cdb_get_atom_basic_type(CDB_ATOM_TYPE atom_type);
