// The whole atom insertion on the generated example designs of generated ZC and ZE parts: the divider,
// rewiring and check steps run in their chain and leave a legal design as it is.
#include "platform/amm/amm_atom_mod_utility_testing.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/cdb/cdb_atom_term_testing.h"
#include "platform/cut/cut_msgr.h"
#include "platform/cut/cut_msgr_testing.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform_fixtures/synth/synth_design.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "tests/support/refclk_part_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using CONNECT = CDB_NETLIST_BUILDER;

// The part's example design, its pins made I/O atoms, every atom named in the assignment database and
// the reference-clock pin on the strip's reference-clock pad; the design is the flow's netlist.
struct GENERATED_DESIGN : ::testing::Test {
    // Members are built in declaration order: p first, because the design is made from its part,
    // then atom_mod, which takes the netlist of the finished design. Reordering the fields would
    // break this constructor.
    explicit GENERATED_DESIGN(SYNTH_XCVR_FAMILY family = SYNTH_XCVR_FAMILY::ZC)
        : p(family), design(synth_make_xcvr_design(*p.fx.part)), atom_mod(&design->netlist()) {
        msg_set_debug_level(2);
        // Steps that create atoms need new instance names, and hssi_create_root_instance_name
        // stops with an internal error on a netlist without a name space.
        design->netlist().set_name_space(&p.name_space);
        for (CDB_ATOM_NODE* atom : design->netlist().nodes(CDB_TRAVERSAL_HIERARCHY)) {
            if (atom->get_element_enum() == synth::IO_PAD) CONNECT::edit(atom).basic_type(205);
            if (atom->get_element_enum() == synth::IO_INPUT_BUFFER) CONNECT::edit(atom).basic_type(203);
            if (atom->get_element_enum() == synth::IO_OUTPUT_BUFFER) CONNECT::edit(atom).basic_type(204);
            // Registering each path here is what lets find_path("refclk_pad") below return a name
            // to hang the location assignment on, so the loop has to come first.
            hdb_instance_name_add_path(atom->get_string_hpath());
        }
        CONNECT::edit(design->refclk_divider).basic_type(REFCLK_PART_FIXTURE::DIVIDER_BASIC_TYPE);
        acf_manager_add_instance_assignment(ACF_MANAGER::get(), HDB_INSTANCE_NAME::find_path("refclk_pad"),
                                            ACF_LOCATION_VARIABLE, hdb_option_make_string("PIN_refclk_inp_0"));
        // The environment gets the same netlist and change utility that work() passes as
        // arguments, so code reading either source sees one state.
        pflow_env_set_netlist(*PFLOW_ENV::get(), &design->netlist());
        pflow_env_set_atom_mod_utility(*PFLOW_ENV::get(), &atom_mod);
    }

    // Each call makes a new operation, so no operation state survives between two calls in one
    // test. The netlist, the recorded changes and the posted messages do survive.
    bool work() {
        return HSSI_INSERT_ATOMS_OP(p.device_data, p.device_info.get(), &design->netlist(), &atom_mod).work();
    }
    // The PLLs whose reference clock the design's divider drives.
    std::vector<CDB_ATOM_NODE*> plls() const {
        std::vector<CDB_ATOM_NODE*> result = {design->lc_pll};
        // A channel without a CDR PLL holds null and is skipped, so callers can use each channel
        // entry unchecked.
        for (const SYNTH_XCVR_DESIGN_CHANNEL& channel : design->channels)
            if (channel.cdr_pll != nullptr) result.push_back(channel.cdr_pll);
        return result;
    }
    // Ids come in posting order, and a repeated message appears twice. Debug lines sit in a
    // separate list of the sink and are not included.
    std::vector<unsigned> posted_ids() const {
        std::vector<unsigned> ids;
        for (const MSG_RECORD& record : MSG_SINK::get().messages()) ids.push_back(record.id);
        return ids;
    }

    REFCLK_PART_FIXTURE p;
    std::unique_ptr<SYNTH_XCVR_DESIGN> design;
    AMM_ATOM_MOD_UTILITY atom_mod;
};

TEST_F(GENERATED_DESIGN, TheLegalExampleDesignPassesEveryStepUnchanged) {
    // The test compares with a count taken beforehand, so collectors posted earlier do not matter;
    // one run adds exactly one.
    const long posted = cut_msgr_posted_count();
    EXPECT_TRUE(work());
    EXPECT_TRUE(amm_atom_mod_utility_changes(atom_mod).empty());
    EXPECT_TRUE(posted_ids().empty());
    EXPECT_EQ(cut_msgr_posted_count(), posted + 1);
}

TEST_F(GENERATED_DESIGN, APinDrivingThePllsDirectlyGetsTheDividerItsPadNamesAndTheChainGoesOn) {
    // The user's design without its divider: the buffer drives every PLL itself.
    CDB_ATOM_OTERM* ibuf_out =
        design->refclk_io_in->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(REFCLK_PART_FIXTURE::IBUF_OUT));
    // The PLLs are moved to the buffer before the divider is deleted, so none of them loses its
    // clock with it.
    for (CDB_ATOM_NODE* pll : plls()) CONNECT::connect(design->refclk_io_in, REFCLK_PART_FIXTURE::IBUF_OUT, pll, 3164);
    cdb_atom_netlist_delete_node(design->netlist(), design->refclk_divider);
    // The step after the divider step sees a reconfiguration interface that nothing uses.
    CDB_ATOM_NODE* unused = CONNECT::edit(design->builder.atom("unused_ksmm2", 3538)).out(4653);
    // Driving pm_uc does not count as a use: the interface is expected to be gone after the run.
    CONNECT::connect(unused, 4653, design->builder.atom("pm_uc", 3542), 3369);

    EXPECT_TRUE(work());
    // A fanout of one shows that no PLL is left directly on the buffer, and it makes the index
    // below valid.
    ASSERT_EQ(ibuf_out->fanout().size(), 1u);
    CDB_ATOM_NODE* divider = ibuf_out->fanout()[0]->get_atom();
    EXPECT_EQ(divider->get_instance_name(), "refclk_ibufFITTER_INSERTED");
    EXPECT_EQ(divider->get_element_enum(), p.fx.part->table.refclk_divider);
    for (const CDB_ATOM_NODE* pll : plls()) EXPECT_EQ(REFCLK_PART_FIXTURE::driver_of(pll, 3164), divider);
    const std::vector<CDB_ATOM_NODE*> atoms = design->netlist().nodes(CDB_TRAVERSAL_HIERARCHY);
    // The pointer is only compared, not followed, because its atom should be deleted by now.
    EXPECT_EQ(std::find(atoms.begin(), atoms.end(), unused), atoms.end());
    // Changes are recorded in order, so an insertion at the front and a deletion at the back show
    // the divider step ran before the interface step.
    EXPECT_EQ(amm_atom_mod_utility_changes(atom_mod).front().kind, AMM_CHANGE_KIND::INSERTED);
    EXPECT_EQ(amm_atom_mod_utility_changes(atom_mod).back().kind, AMM_CHANGE_KIND::DELETED);
}

TEST_F(GENERATED_DESIGN, AnInvertedPinPerstNEndsTheChainAtTheKsmm2Step) {
    CDB_ATOM_NODE* hip = design->builder.atom("hip", 3504).basic_type(313);
    // The inversion belongs to the input term that connect returns, not to the driving atom.
    cdb_atom_iterm_set_inverted(*CONNECT::connect(design->channels[0].core_src, 9, hip, 17076), true);
    // A user of HPS CPU cores on a part without them would fail a later step.
    design->builder.atom("hps_user", 3810).basic_type(311);
    EXPECT_FALSE(work());
    // Exactly one id proves that the chain stopped: the later step would have added its own
    // message for hps_user.
    EXPECT_EQ(posted_ids(), std::vector<unsigned>{19999});
}

struct GENERATED_ZE_DESIGN : GENERATED_DESIGN {
    // TEST_F default-constructs its fixture, so the family is chosen by a derived class.
    GENERATED_ZE_DESIGN() : GENERATED_DESIGN(SYNTH_XCVR_FAMILY::ZE) {}
};

TEST_F(GENERATED_ZE_DESIGN, TheExampleDesignKeepsItsKsmm2InterfaceAndPasses) {
    // Without this check the test could pass on a design that has no such interface to keep.
    ASSERT_TRUE(design->ksmm->is_hssi_ksmm2_if());
    EXPECT_TRUE(work());
    EXPECT_TRUE(amm_atom_mod_utility_changes(atom_mod).empty());
    EXPECT_TRUE(posted_ids().empty());
}

TEST_F(GENERATED_ZE_DESIGN, AnInlineCryptoCoreOnAPartWithoutOneFailsTheChain) {
    design->builder.atom("crypto", 3810).type_name("ZDICA_CORE");
    EXPECT_FALSE(work());
    EXPECT_EQ(posted_ids(), std::vector<unsigned>{22664});
    // The record is copied, given a count of 1 in entry 41 and added again. The netlist still
    // holds the crypto atom, so the second result depends on the part alone.
    DEV_PART_RECORD part = *dev_part_manager_find_part(static_cast<DEV_PART_ENUM>(p.fx.part->shape.part));
    part.resource_counts[41] = 1;
    dev_part_manager_add_part(part);
    EXPECT_TRUE(work());
}

}  // namespace
