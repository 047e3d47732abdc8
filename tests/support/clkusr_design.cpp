#include "tests/support/clkusr_design.h"

#include "platform/cdb/cdb_atom_blackbox.h"
#include "platform/hdb/hdb_if_json.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/pflow/pflow_env.h"
#include "platform/synth/synth_clkusr_pin.h"
#include "platform/synth/synth_vocabulary.h"

CLKUSR_DESIGN::CLKUSR_DESIGN(SYNTH_XCVR_DEVICE& part, CDB_NETLIST_BUILDER& builder, bool in_blackbox)
    : atom_mod(&builder.netlist()) {
    clkusr_gid = synth_add_clkusr_pin(part);
    pad = builder.atom("clkusr_pad", synth::IO_PAD).basic_type(205);
    ibuf = builder.atom("clkusr_ibuf", synth::IO_INPUT_BUFFER).basic_type(203);
    CDB_NETLIST_BUILDER::connect(pad, 10, ibuf, 10);
    CDB_NETLIST_BUILDER::connect(ibuf, IBUF_OUT, builder.atom("user_logic", synth::CORE_LAB), LOAD_IN);

    CDB_NETLIST_BUILDER inner = builder;
    if (in_blackbox) {
        inner = builder.blackbox("xcvr_reconfig");
        ip = inner.netlist().get_parent_blackbox();
        ref_clk_port = ip->add_port("ref_clk", true).get_port_atom();
        clk_user_port = ip->add_port("clk_user", true).get_port_atom();
    }
    oscillator = inner.atom("TESSIK_INSERTED_INTOSC_FOR_TRS", synth::CORE_LAB).type(30);
    for (const char* name : {"trs_ctrl", "trs_status"}) {
        loads.push_back(inner.atom(name, synth::CORE_LAB));
        CDB_NETLIST_BUILDER::connect(oscillator, OSCILLATOR_CLOCK, loads.back(), LOAD_IN);
    }

    for (const CDB_ATOM_NODE* atom : builder.netlist().nodes(CDB_TRAVERSAL_HIERARCHY))
        HDB_INSTANCE_NAME::add_path(atom->get_string_hpath());
    if (ip != nullptr) {
        HDB_IF_JSON::set_description(HDB_INSTANCE_NAME::find_path(ip->get_string_hpath()),
                                     {{{"ref_clk", "clk", "input"}}, {{"clk_user", "tessik_clk_user", "input"}}});
    }
    constraints.set_region_constraint(pad, PFLOW_REGION_CONSTRAINT::location(clkusr_gid));
    PFLOW_ENV::get()->set_location_constraints(&constraints);
    PFLOW_ENV::get()->set_atom_mod_utility(&atom_mod);
}

CLKUSR_DESIGN::~CLKUSR_DESIGN() {
    PFLOW_ENV::get()->set_location_constraints(nullptr);
    PFLOW_ENV::get()->set_atom_mod_utility(nullptr);
}
