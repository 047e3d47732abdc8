/*
 * Builds a small netlist in one of two shapes, flat or with the oscillator and its loads inside a
 * blackbox, and publishes a pad constraint and an atom utility through the flow environment. The
 * constructor does all the work: atoms and connections first, then instance names and port roles,
 * then the environment. The environment is given the addresses of two members, so the object must
 * outlive the code that reads them there; the destructor withdraws both.
 */
#include "tests/support/clkusr_design.h"

#include "platform/cdb/cdb_atom_blackbox.h"
#include "platform/cdb/cdb_atom_blackbox_testing.h"
#include "platform/hdb/hdb_if_json.h"
#include "platform/hdb/hdb_if_json_testing.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform/pflow/pflow_location_constraints_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/synth/synth_clkusr_pin.h"
#include "platform_fixtures/synth/synth_vocabulary.h"

CLKUSR_DESIGN::CLKUSR_DESIGN(SYNTH_XCVR_DEVICE& part, CDB_NETLIST_BUILDER& builder, bool in_blackbox)
    : atom_mod(&builder.netlist()) {
    clkusr_gid = synth_add_clkusr_pin(part);
    pad = builder.atom("clkusr_pad", synth::IO_PAD).basic_type(205);
    ibuf = builder.atom("clkusr_ibuf", synth::IO_INPUT_BUFFER).basic_type(203);
    CDB_NETLIST_BUILDER::connect(pad, 10, ibuf, 10);
    CDB_NETLIST_BUILDER::connect(ibuf, IBUF_OUT, builder.atom("user_logic", synth::CORE_LAB), LOAD_IN);

    // Starts as a copy of the outer builder, so the oscillator and load code below serves both
    // shapes; the blackbox form points it at the new blackbox first.
    CDB_NETLIST_BUILDER inner = builder;
    if (in_blackbox) {
        inner = builder.blackbox("xcvr_reconfig");
        ip = inner.netlist().get_parent_blackbox();
        ref_clk_port = cdb_atom_blackbox_add_port(*ip, "ref_clk", true).get_port_atom();
        clk_user_port = cdb_atom_blackbox_add_port(*ip, "clk_user", true).get_port_atom();
    }
    oscillator = inner.atom("TESSIK_INSERTED_INTOSC_FOR_TRS", synth::CORE_LAB).type(30);
    for (const char* name : {"trs_ctrl", "trs_status"}) {
        loads.push_back(inner.atom(name, synth::CORE_LAB));
        CDB_NETLIST_BUILDER::connect(oscillator, OSCILLATOR_CLOCK, loads.back(), LOAD_IN);
    }

    // Runs after the last atom is made, because an atom created later would get no path from this
    // loop.
    for (const CDB_ATOM_NODE* atom : builder.netlist().nodes(CDB_TRAVERSAL_HIERARCHY))
        hdb_instance_name_add_path(atom->get_string_hpath());
    if (ip != nullptr) {
        hdb_if_json_set_description(HDB_INSTANCE_NAME::find_path(ip->get_string_hpath()),
                                    {{{"ref_clk", "clk", "input"}}, {{"clk_user", "tessik_clk_user", "input"}}});
    }
    pflow_location_constraints_set_region_constraint(constraints, pad, PFLOW_REGION_CONSTRAINT::location(clkusr_gid));
    pflow_env_set_location_constraints(*PFLOW_ENV::get(), &constraints);
    pflow_env_set_atom_mod_utility(*PFLOW_ENV::get(), &atom_mod);
}

CLKUSR_DESIGN::~CLKUSR_DESIGN() {
    // The destructor body runs before the members are destroyed, so the environment lets go of
    // them while they still exist.
    pflow_env_set_location_constraints(*PFLOW_ENV::get(), nullptr);
    pflow_env_set_atom_mod_utility(*PFLOW_ENV::get(), nullptr);
}
