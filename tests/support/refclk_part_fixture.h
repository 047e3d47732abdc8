// A generated part whose transceiver device data also describes its reference-clock divider, with
// the part's pads, a netlist under the flow environment, the flow's atom-modification utility and the
// device information: what the atom insertion's divider and rewiring steps run on.
//
// The strip's divider element (3469 on ZC) is the one divider kind: basic type 133, output 28627 into
// the PLLs' reference-clock inputs, input 10 from the buffer. Pads of the part's tile name it; the
// refclk-to-core atom is basic type 142.
#pragma once

#include "device_model/hssi_device_info.h"
#include "netlist_ops/hssi_insert_atoms_op.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/hdb/hdb_namespace.h"
#include "tests/support/zc_ze_fixture.h"

#include <functional>
#include <memory>
#include <string>

// The atom insertion with its steps open to the tests.
class OPEN_INSERT_ATOMS_OP : public HSSI_INSERT_ATOMS_OP {
public:
    using HSSI_INSERT_ATOMS_OP::check_gdr_refclk_core_fanout;
    using HSSI_INSERT_ATOMS_OP::check_hps_cpu_core_support;
    using HSSI_INSERT_ATOMS_OP::check_zdica_core_support;
    using HSSI_INSERT_ATOMS_OP::connect_dcm_to_row_clock;
    using HSSI_INSERT_ATOMS_OP::connect_pld_to_rsfec;
    using HSSI_INSERT_ATOMS_OP::HSSI_INSERT_ATOMS_OP;
    using HSSI_INSERT_ATOMS_OP::insert_core_to_hssi_atoms;
    using HSSI_INSERT_ATOMS_OP::remove_unused_ksmm2_atoms;
    using HSSI_INSERT_ATOMS_OP::replace_refclk_dividers;
    using HSSI_INSERT_ATOMS_OP::report_dcm_clocks_to_top_ports;
};

struct REFCLK_PART_FIXTURE {
    static constexpr uint16_t DIVIDER_BASIC_TYPE = 133;
    static constexpr uint16_t CORE_PATH_BASIC_TYPE = 142;
    static constexpr uint32_t IBUF_OUT = 114;
    static constexpr uint32_t DIVIDER_IN = 10;
    static constexpr uint32_t DIVIDER_OUT = 28627;
    static constexpr uint32_t PLL_REFCLK_IN = 3164;
    static constexpr uint32_t CORE_IN = 12;

    // `adjust` may change the reference-clock description before the device data is made.
    explicit REFCLK_PART_FIXTURE(SYNTH_XCVR_FAMILY family = SYNTH_XCVR_FAMILY::ZC,
                                 const std::function<void(HINF_REFCLK_DESC&)>& adjust = {});
    ~REFCLK_PART_FIXTURE();

    OPEN_INSERT_ATOMS_OP op() { return OPEN_INSERT_ATOMS_OP(device_data, device_info.get(), &netlist(), &atom_mod); }
    CDB_ATOM_NETLIST& netlist() { return fx.builder.netlist(); }

    // An input pin: a pad atom driving an input buffer; the pad is located at `location` unless empty.
    // Returns the buffer.
    CDB_ATOM_NODE* add_pin(const std::string& name, const std::string& location = "");
    // An atom of an element (and basic type, 0 for none) in the netlist.
    CDB_ATOM_NODE* add(const std::string& name, DEV_ELEMENT_ENUM element, uint16_t basic_type = 0);
    // A divider of the part's kind, driven by the buffer.
    CDB_ATOM_NODE* add_divider(const std::string& name, CDB_ATOM_NODE* ibuf);
    // The atom that drives the input (port type, index) of `load`; null when none.
    static CDB_ATOM_NODE* driver_of(const CDB_ATOM_NODE* load, uint32_t iport, uint16_t index = 0);

    XCVR_PART_FIXTURE fx;
    HDB_NAMESPACE name_space{HDB_INSTANCE_NAME::root()};
    const HINF_DEVICE_DATA* device_data = nullptr;
    std::unique_ptr<HSSI_DEVICE_INFO> device_info;
    AMM_ATOM_MOD_UTILITY atom_mod;
};
