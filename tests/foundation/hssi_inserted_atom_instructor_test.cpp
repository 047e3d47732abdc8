/*
 * Checks the answers an instructor gives about one parameter of an atom: whether to process it,
 * whether to resolve it now and whether it belongs to the current stage. The fixture makes a
 * device current and gives it a table that maps a block type and parameter name to a resolution
 * stage. Each test then creates an instructor for a stage and hands it views of atoms, mostly
 * through ask(). The device and its table must be in place when an instructor is created, but not
 * when it is called later. The remaining tests provoke the internal errors, both at creation and
 * on a call.
 */
#include "foundation/hssi_inserted_atom_instructor.h"

#include "platform/constra/constra_cat_table_testing.h"
#include "platform/dev/dev_device_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "platform_fixtures/dev/dev_part_builder.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

namespace {

using STAGE = CONSTRA::CAT_TABLE::PRM_RSLTN_STAGE;

// A current device with a categorization table and two atoms, one fitter-modifiable and one
// preserved.
class HssiInstructor : public testing::Test {
protected:
    void SetUp() override {
        m_device = DEV_PART_BUILDER(301, "INSTRUCTOR_PART").family(52).build();
        dmgr_utility_set_current_device(m_device.get());
        m_table = std::make_shared<CONSTRA::CAT_TABLE>();
        // The suffix is the stage, so param_3 resolves at stage 3, and the cases below can be read
        // without looking back here.
        for (int stage = 0; stage <= 9; ++stage)
            CONSTRA::cat_table_set_atom_param_rsltn_stage(*m_table, "hssi_pma_tx_buf", "param_" + std::to_string(stage),
                                                          stage);
        // All of these sit at stage 7, which a stage 2 instructor would normally leave for later.
        // When it resolves one of them now, the name must have been forced. The near misses in
        // spelling are entered too, because a name the table does not hold is an internal error.
        for (const char* name : {"loopback_mode", "tx_pll_prot_mode", "prot_mode", "LOOPBACK_MODE", "loopback_mode_x"})
            CONSTRA::cat_table_set_atom_param_rsltn_stage(*m_table, "hssi_mk2_pma_cdr_pll", name, 7);
        for (const char* name : {"refclk_en", "pm_mk2_rx_path_prot_mode", "loopback_mode"})
            CONSTRA::cat_table_set_atom_param_rsltn_stage(*m_table, "hssi_mk2_pma_rx_buf", name, 7);
        // The same parameter name under another block type shows that forcing depends on the type
        // and name together.
        CONSTRA::cat_table_set_atom_param_rsltn_stage(*m_table, "hssi_pma_tx_buf", "loopback_mode", 7);
        CONSTRA::cat_table_set_atom_param_rsltn_stage(*m_table, "hssi_mk2_pma_cdr_pll", "prot_mode_late", 9);
        CONSTRA::set_categorization_table_for_device(m_device.get(), m_table);

        // The two atoms are built alike except for their names and the modifiable flag, so
        // different answers for the same type and parameter come from that flag.
        m_modifiable = m_netlist.atom("tx0", 3462);
        m_preserved = m_netlist.atom("tx1", 3462).modifiable(false);
    }
    void TearDown() override {
        // Both settings are undone while the device still exists, since the fixture's members are
        // destroyed only after TearDown. Tests that have already cleared them simply repeat the
        // calls.
        CONSTRA::set_categorization_table_for_device(m_device.get(), nullptr);
        dmgr_utility_set_current_device(nullptr);
    }

    // The view holds pointers to the caller's strings, so the instructor has to be called before
    // this method returns. Callers may pass literals, whose temporary strings live until the call
    // is over.
    BRANEL::ATOM_PARAM_PROCESS_CMD ask(const BRANEL::ATOM_PARAM_INSTRUCTOR& instructor, bool modifiable,
                                       const std::string& basic_type, const std::string& param) {
        BRANEL::ATOM_PARAM_VIEW view;
        view.atom = modifiable ? m_modifiable : m_preserved;
        view.atom_lwr_basic_type = &basic_type;
        view.user_param_name = &param;
        return instructor(view);
    }

    std::unique_ptr<DEV_DEVICE> m_device;
    // The fixture keeps a reference of its own beside the registered one, and a test that wants
    // the table released must drop both.
    std::shared_ptr<CONSTRA::CAT_TABLE> m_table;
    CDB_NETLIST_BUILDER m_netlist;
    CDB_ATOM_NODE* m_modifiable = nullptr;
    CDB_ATOM_NODE* m_preserved = nullptr;
};

}  // namespace

// For a preserved atom the instructor's own stage plays no part: param_2 is resolved now and is
// not current. For a modifiable atom the same parameter is current and not yet resolved.
TEST_F(HssiInstructor, StageTableOfStageTwo) {
    const BRANEL::ATOM_PARAM_INSTRUCTOR instructor =
        get_instructor_for_fitter_inserted_hssi_atoms(static_cast<STAGE>(2));
    const struct {
        bool modifiable;
        const char* basic_type;
        const char* param;
        bool process, resolve_now, current;
    } cases[] = {
        // A preserved atom: only stages below 9 are settled, nothing else is asked of the solver.
        {false, "hssi_pma_tx_buf", "param_8", false, true, false},
        {false, "hssi_pma_tx_buf", "param_9", false, false, false},
        {false, "hssi_pma_tx_buf", "param_2", false, true, false},
        // Forcing applies to fitter-modifiable atoms only.
        {false, "hssi_mk2_pma_cdr_pll", "prot_mode_late", false, false, false},
        // A modifiable atom: earlier stages and the user-assigned stage now; its own stage is current.
        {true, "hssi_pma_tx_buf", "param_0", true, true, false},
        {true, "hssi_pma_tx_buf", "param_1", true, true, false},
        {true, "hssi_pma_tx_buf", "param_2", true, false, true},
        {true, "hssi_pma_tx_buf", "param_3", true, false, false},
        {true, "hssi_pma_tx_buf", "param_4", true, true, false},
        {true, "hssi_pma_tx_buf", "param_9", true, false, false},
        // Forced resolutions of two block types, names compared exactly.
        {true, "hssi_mk2_pma_cdr_pll", "loopback_mode", true, true, false},
        {true, "hssi_mk2_pma_cdr_pll", "tx_pll_prot_mode", true, true, false},
        {true, "hssi_mk2_pma_cdr_pll", "prot_mode", true, true, false},
        {true, "hssi_mk2_pma_cdr_pll", "LOOPBACK_MODE", true, false, false},
        {true, "hssi_mk2_pma_cdr_pll", "loopback_mode_x", true, false, false},
        {true, "hssi_mk2_pma_rx_buf", "refclk_en", true, true, false},
        {true, "hssi_mk2_pma_rx_buf", "pm_mk2_rx_path_prot_mode", true, true, false},
        {true, "hssi_mk2_pma_rx_buf", "loopback_mode", true, false, false},
        {true, "hssi_pma_tx_buf", "loopback_mode", true, false, false},
    };
    for (const auto& c : cases) {
        const BRANEL::ATOM_PARAM_PROCESS_CMD cmd = ask(instructor, c.modifiable, c.basic_type, c.param);
        // The row's values go into the message because one loop checks the whole table, and a
        // failure would not otherwise tell which row it came from.
        EXPECT_EQ(cmd.process, c.process) << c.basic_type << " " << c.param << " modifiable " << c.modifiable;
        EXPECT_EQ(cmd.resolve_now, c.resolve_now) << c.basic_type << " " << c.param << " modifiable " << c.modifiable;
        EXPECT_EQ(cmd.is_current_stage, c.current) << c.basic_type << " " << c.param << " modifiable " << c.modifiable;
    }
}

// The registered reference and the fixture's own are both dropped before the copy is made, so the
// copy can answer only from what the instructor itself kept.
TEST_F(HssiInstructor, CopiesShareTheTableLoadedAtCreation) {
    const BRANEL::ATOM_PARAM_INSTRUCTOR instructor =
        get_instructor_for_fitter_inserted_hssi_atoms(static_cast<STAGE>(7));
    CONSTRA::set_categorization_table_for_device(m_device.get(), nullptr);
    m_table.reset();
    const BRANEL::ATOM_PARAM_INSTRUCTOR copy = instructor;
    const BRANEL::ATOM_PARAM_PROCESS_CMD cmd = ask(copy, true, "hssi_pma_tx_buf", "param_7");
    EXPECT_TRUE(cmd.process);
    EXPECT_TRUE(cmd.is_current_stage);
    EXPECT_FALSE(cmd.resolve_now);
    // Stage 6 comes before stage 7, so this parameter is resolved now, while param_7 above was the
    // current one.
    EXPECT_TRUE(ask(copy, true, "hssi_pma_tx_buf", "param_6").resolve_now);
}

// The steps run from a complete setup to an empty one, so that each error has a single new cause:
// first the stage, then the parameter name, then the absent table and last the absent device.
TEST_F(HssiInstructor, Failures) {
    EXPECT_INTERNAL_ERROR(get_instructor_for_fitter_inserted_hssi_atoms(CONSTRA::CAT_TABLE::PRS_FITTER_USER_ASSIGNED),
                          "cur_stage != CONSTRA::CAT_TABLE::PRS_FITTER_USER_ASSIGNED");

    const BRANEL::ATOM_PARAM_INSTRUCTOR instructor =
        get_instructor_for_fitter_inserted_hssi_atoms(static_cast<STAGE>(2));
    // Creation succeeds here and the error comes from the call, as the table is searched for a
    // parameter only when it is asked about.
    EXPECT_INTERNAL_ERROR(ask(instructor, true, "hssi_pma_tx_buf", "no_such_param"),
                          "p_cat_table->get_atom_param_rsltn_stage( *apv.atom_lwr_basic_type, *apv.user_param_name, "
                          "&rsltn_stage )");

    CONSTRA::set_categorization_table_for_device(m_device.get(), nullptr);
    EXPECT_INTERNAL_ERROR(get_instructor_for_fitter_inserted_hssi_atoms(static_cast<STAGE>(2)),
                          "Could not load device database.");
    dmgr_utility_set_current_device(nullptr);
    EXPECT_INTERNAL_ERROR(get_instructor_for_fitter_inserted_hssi_atoms(static_cast<STAGE>(2)),
                          "Could not load device database.");
}

// Only the atom is filled in. One condition covers all three pointers, so its text does not tell
// which of them was null.
TEST_F(HssiInstructor, IncompleteViewIsInternalErrorNotACrash) {
    const BRANEL::ATOM_PARAM_INSTRUCTOR instructor =
        get_instructor_for_fitter_inserted_hssi_atoms(static_cast<STAGE>(2));
    BRANEL::ATOM_PARAM_VIEW view;
    view.atom = m_modifiable;
    EXPECT_INTERNAL_ERROR(
        instructor(view),
        "apv.atom != nullptr && apv.atom_lwr_basic_type != nullptr && apv.user_param_name != nullptr");
}
