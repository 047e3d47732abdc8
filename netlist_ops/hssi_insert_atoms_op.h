// The first netlist operation of the ZB and ZC modules: it changes the user's atom netlist so that the
// transceiver periphery can be placed. Its steps insert fitter-owned atoms (reference-clock dividers,
// PMA buffers behind RX pins used as reference clocks and on reserved TX pins, core-to-transceiver
// atoms), rewire clocks (the CLKUSR pin in place of an IP's internal oscillator, row clocks, RS-FEC),
// remove unused interface atoms and check that the part has the cores the design needs; then it
// resolves the parameters of the buffers it inserted.
//
//   HSSI_INSERT_ATOMS_OP op(device_data, device_info, netlist, atom_mod);
//   const bool ok = op.work();
//
// Every change goes through the flow's atom-modification utility. The steps run in a fixed order
// (hssi_insert_atoms_steps.h) and the first that fails ends the chain; the messages the steps collect
// are posted whatever the result.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/vsym/vsym.h"

#include <string>
#include <vector>

class AMM_ATOM_MOD_UTILITY;
class CDB_ATOM_ITERM;
class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;
class CDB_ATOM_OTERM;
class CUT_MSGR;
class HDB_INSTANCE_NAME;
class HSSI_DEVICE_INFO;
struct HSSI_INSERT_ATOMS_GATES;
struct HSSI_REFCLK_DIVIDER_INFO;

// A buffer that the RX-pin or reserved-TX-pin step inserted, with its device element.
struct HSSI_INSERTED_ATOM {
    DEV_ELEMENT_ENUM m_element;
    CDB_ATOM_NODE* m_atom;
};

class HSSI_INSERT_ATOMS_OP {
public:
    // Borrows all four; the utility may be null only for a netlist that needs no change.
    HSSI_INSERT_ATOMS_OP(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info, CDB_ATOM_NETLIST* netlist,
                         AMM_ATOM_MOD_UTILITY* atom_mod);

    // True when every step that ran succeeded.
    bool work();

    // Whether a reference-clock divider only passes its clock on.
    virtual bool is_trivial_refclk_divider(const CDB_ATOM_NODE* divider);

    // Each fills the list, in the netlist's node order (blackboxes included), with the atoms of a kind.
    void collect_input_buffers(std::vector<CDB_ATOM_NODE*>& atoms) const;
    void collect_output_buffers(std::vector<CDB_ATOM_NODE*>& atoms) const;
    void collect_pld_adapters(std::vector<CDB_ATOM_NODE*>& atoms) const;

    // The inputs an element's output can reach (their rotated variants included), leaving out the test
    // element's.
    void collect_destination_iports(HINF_DEVICE_DATA::IPORT_SET* dst_iport_set, VSYM_SCOPED_SYMBOL oport_symbol,
                                    uint16_t oport_index, DEV_ELEMENT_ENUM element) const;

    // --- the buffers of the RX-pin and reserved-TX-pin steps
    // A PMA RX buffer that the RX pin's input-buffer output drives.
    CDB_ATOM_NODE* insert_rarp_rx_buf(CDB_ATOM_OTERM* src_oterm);
    // A PMA TX buffer that takes over the connection of the output buffer's input and drives it.
    CDB_ATOM_NODE* insert_pma_tx_buf(CDB_ATOM_ITERM* dst_iterm);

    // --- the clock-source step: the CLKUSR input buffer in place of an IP's TRS internal oscillator
    // Fills what it finds; a later match of a kind replaces an earlier one.
    void find_clkusr_ibuf_and_trs_oscillator(CDB_ATOM_NODE*& clkusr_ibuf, CDB_ATOM_NODE*& trs_oscillator) const;
    // Moves the oscillator's loads to the CLKUSR input buffer (through the IP's CLKUSR port when the
    // oscillator sits in a blackbox) and deletes the oscillator. False when the utility refuses; the
    // loads then stay on the oscillator.
    bool replace_trs_oscillator_with_clkusr(CDB_ATOM_NODE* trs_oscillator, CDB_ATOM_NODE* clkusr_ibuf);
    bool move_iterms_to_source(const std::vector<CDB_ATOM_ITERM*>& iterms, CDB_ATOM_OTERM* source);

    // Resolves the parameters of the inserted buffers on temporary netlists, then forgets them.
    void solve_inserted_atom_parameters();

    // --- the divider step (hssi_insert_atoms_op_refclk_dividers.cpp)
    // A new divider of the kind, driven by the buffer output; null when the utility refuses it.
    CDB_ATOM_NODE* insert_refclk_divider(CDB_ATOM_OTERM* src_oterm, const HSSI_REFCLK_DIVIDER_INFO* divider_info);
    // False, with the error posted, when the divider output also drives a node only a separate input
    // buffer may drive.
    bool check_refclk_divider_fanout(const CDB_ATOM_OTERM* divider_oterm, const CDB_ATOM_NODE* ibuf);
    // The atom whose output carries the divider's clock into the core: an existing refclk-to-core
    // atom on the divider output (its promotion registered), else a new one, with a logic cell behind
    // it on revision-A devices (then the cell is returned).
    CDB_ATOM_NODE* insert_refclk_core_path(CDB_ATOM_OTERM* divider_oterm, CDB_ATOM_BASIC_TYPE basic_type, bool reva);

protected:
    template <typename STEPS>
    friend bool hssi_run_insert_atoms_steps(STEPS& steps, CUT_MSGR* collector, const HSSI_INSERT_ATOMS_GATES& gates);

    // --- the steps of work, in chain order (hssi_insert_atoms_steps.h)
    bool insert_rx_pin_refclk_buffers();
    bool replace_refclk_dividers(CUT_MSGR* collector);
    bool insert_core_to_hssi_atoms();
    bool insert_reserved_tx_bufs();
    bool connect_dcm_to_row_clock();
    bool report_dcm_clocks_to_top_ports();
    bool remove_unused_ksmm2_atoms();
    bool connect_pld_to_rsfec();
    bool check_zdica_core_support();
    bool check_hps_cpu_core_support();
    // True when it found a violation.
    bool check_gdr_refclk_core_fanout();

    const HINF_DEVICE_DATA* m_device_data;
    HSSI_DEVICE_INFO* m_device_info;
    CDB_ATOM_NETLIST* m_netlist;
    AMM_ATOM_MOD_UTILITY* m_atom_mod;
    std::vector<HSSI_INSERTED_ATOM> m_inserted_atoms;  // in insertion order

private:
    // The blackbox port atom that stands for the IP's CLKUSR input, inside the blackbox that holds
    // the oscillator.
    CDB_ATOM_NODE* find_clkusr_port_atom(const CDB_ATOM_NODE* trs_oscillator) const;
    // Moves the atoms to a temporary netlist placed at the element's first enabled block, solves them
    // there and moves them back; false (nothing moved) when the element has no enabled block.
    bool solve_group(const std::vector<HSSI_INSERTED_ATOM>& group, bool fitter_inserted_instructor);
    void dump_netlist(const char* file_name) const;
    // The divider step's last moves: the loads the core can drive go behind a refclk-to-core atom, the
    // transceiver loads behind the divider. False when the divider has no path to the core.
    bool move_behind_divider_with_core_path(const std::vector<CDB_ATOM_ITERM*>& other_loads,
                                            const CDB_ATOM_NODE* divider, CDB_ATOM_OTERM* refclk_divider_oterm,
                                            const HINF_DEVICE_DATA::IPORT_SET& reachable_iports,
                                            CDB_ATOM_BASIC_TYPE core_atom_type);
    // Keeps the first divider (the smallest id), moves the others' loads to it and deletes them; a divider
    // that may not change keeps its loads and stays.
    void merge_refclk_dividers(const std::vector<CDB_ATOM_NODE*>& dividers_by_id, const HSSI_REFCLK_DIVIDER_INFO& kind);
};

// A new instance name under the root of the netlist's name space (flag word 0x4000).
HDB_INSTANCE_NAME* hssi_create_root_instance_name(CDB_ATOM_NETLIST* netlist, const std::string& name);
