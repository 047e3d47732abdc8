/*
 * Assembles checker objects by hand, writing their fields through test access helpers. Each
 * channel goes through record(), which groups, strips and blocks call to get their members. One
 * counter, made, numbers the channels of groups, the PLLs and the block records, so generated
 * names depend on the order of calls. Faces are built last from finished groups and stay in a list
 * that the destructor deletes.
 */
#include "tests/support/floorplan_fixture.h"

#include "checker/hssi_channel_set.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_face.h"
#include "checker/hssi_xcvr_group.h"
#include "platform/cdb/cdb_atom_netlist_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/hssi_checker_process_state_test_access.h"
#include "tests/support/hssi_floorplan_process_state_test_access.h"

// These flags belong to the process and not to a model, so values left by one test would otherwise
// carry over to the next test in the same process.
void reset_floorplan_process_flags() {
    CHECKER_STATE_ACCESS::run_count() = 0;
    CHECKER_STATE_ACCESS::location_constraint_found() = false;
    FLOORPLAN_STATE_ACCESS::floorplan_constraints_added() = false;
    FLOORPLAN_STATE_ACCESS::detail_floorplan_attempted() = false;
    FLOORPLAN_STATE_ACCESS::detail_floorplan_succeeded() = false;
}

// The checker pointer is read out of f, which works because f is declared, and so initialised,
// before it.
FLOORPLAN_MODEL::FLOORPLAN_MODEL(int family) : f(family), checker(f.acquire()->checker()) {}

FLOORPLAN_MODEL::~FLOORPLAN_MODEL() {
    // The strips may still point to the faces a test made: they go first.
    for (HSSI_CHANNEL_SET* each : checker->strips())
        if (each != nullptr) CHECKER_ACCESS::set_faces(checker, each).clear();
    for (HSSI_FACE* face : faces) delete face;
}

// The PLL list is the one fact filled in; the other facts keep their defaults. The finished
// channel is also entered in the checker's design channels.
HSSI_XCVR_CHANNEL* FLOORPLAN_MODEL::record(const std::string& name, std::vector<FPP_CELL*> plls, HSSI_CHANNEL_KIND kind,
                                           const std::string& type) {
    FPP_CELL* cell = f.cell(type, name);
    HSSI_XCVR_CHANNEL::CELL_FACTS facts;
    facts.pll_cells = std::move(plls);
    HSSI_XCVR_CHANNEL* channel = HSSI_XCVR_CHANNEL::construct_from_cell(HSSI_CHECKER_CHANNEL_MODEL(*checker), cell,
                                                                        HSSI_CLUSTER_CLASS::CHANNEL, kind, facts);
    CHECKER_ACCESS::design_channels(checker).insert(channel);
    return channel;
}

HSSI_XCVR_GROUP* FLOORPLAN_MODEL::group(int members, const std::string& refclk, std::vector<FPP_CELL*> plls,
                                        HSSI_CHANNEL_KIND kind) {
    HSSI_XCVR_GROUP* made_group = new_model_group(checker);
    for (int i = 0; i < members; ++i) {
        HSSI_XCVR_CHANNEL* channel = record("ch" + std::to_string(made++), plls, kind);
        // The link is kept in both directions, channel to group and group to channel. With made at
        // 3, two members are named ch3 and ch4 and made ends at 5.
        CHANNEL_ACCESS::group(channel) = made_group;
        GROUP_ACCESS::xcvr_channels(made_group).push_back(channel);
    }
    // Groups that give the same name get the same atom from atom(), which is how they come to
    // share a reference clock.
    if (!refclk.empty()) GROUP_ACCESS::refclk_pad_atoms(made_group).insert(atom(refclk));
    GROUP_ACCESS::name(made_group) = "group" + std::to_string(CHECKER_ACCESS::groups(checker).size());
    return made_group;
}

FPP_CELL* FLOORPLAN_MODEL::pll(const std::string& type) { return f.cell(type, "pll" + std::to_string(made++)); }

CDB_ATOM_NODE* FLOORPLAN_MODEL::atom(const std::string& name) {
    // The null placeholder is replaced when the name is new; a repeated name returns the atom made
    // earlier and creates nothing.
    auto [at, fresh] = atoms.try_emplace(name, nullptr);
    if (fresh) at->second = cdb_atom_netlist_create_node(f.netlist, name, CDB_ATOM_TYPE{}, DEV_ELEMENT_ENUM{});
    return at->second;
}

HSSI_CHANNEL_SET* FLOORPLAN_MODEL::strip(int32_t index, int channels, HSSI_STRIP_TYPE type) {
    // The records are appended to whatever set the checker holds for this index. strip(2, 3) adds
    // S2_CH0, S2_CH1 and S2_CH2.
    HSSI_CHANNEL_SET* set = checker->strip_or_create(index);
    SET_ACCESS::type(set) = type;
    for (int n = 0; n < channels; ++n)
        SET_ACCESS::channels(set).push_back(record("S" + std::to_string(index) + "_CH" + std::to_string(n)));
    return set;
}

HSSI_CHANNEL_SET* FLOORPLAN_MODEL::block_of(HSSI_CHANNEL_SET* strip, int channels) {
    auto* block = new HSSI_CHANNEL_SET;
    CHECKER_ACCESS::pma_aux_blocks(checker).push_back(block);
    // The counter moves with each record while n starts at zero: with made at 7, two channels
    // become B7_CH0 and B8_CH1.
    for (int n = 0; n < channels; ++n)
        SET_ACCESS::channels(block).push_back(record("B" + std::to_string(made++) + "_CH" + std::to_string(n)));
    SET_ACCESS::sub_sets(strip).push_back(block);
    return block;
}

HSSI_FACE* FLOORPLAN_MODEL::face(const std::vector<HSSI_XCVR_GROUP*>& groups) {
    std::vector<HSSI_FACE*> made_faces;
    // Groups are handed over one at a time, so a later one can join a face made for an earlier
    // one. Every resulting face is kept for deletion, but the caller gets the first, or null for
    // an empty group list.
    for (HSSI_XCVR_GROUP* each : groups) checker->add_group_to_face(made_faces, each);
    faces.insert(faces.end(), made_faces.begin(), made_faces.end());
    return made_faces.empty() ? nullptr : made_faces.front();
}
