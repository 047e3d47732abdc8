// The multi-profile reconfiguration: every atom's settings-file path is looked up among the project's
// RECONFIG_SETTINGS_FILE assignments by file name, rewritten to the one assigned file of that name, and
// reported when the file it then names does not exist.
#include "features/hssi_multi_profile_reconfig.h"

#include "modules/hssi_feature_context.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cga/cga_interface.h"
#include "platform/fio/fio_path.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform/vhd/vhd_root_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The parameter number is shared by atom(), which stores the path, and settings_file(), which
// reads it back after the run.
constexpr uint32_t SETTINGS_FILE_PARAM = 64;
constexpr uint16_t PLD_ADAPTER = 3457;
// FOUND_ID is posted when a path is rewritten, MISSING_ID when the file named in the end does not
// exist.
constexpr unsigned FOUND_ID = 19302;
constexpr unsigned MISSING_ID = 19292;

// The feature works on process-wide state: the working directory, the PFLOW environment, the
// message sink and the assignment manager. The constructor points the environment at this test's
// netlist and the directory at a fresh folder, and the destructor takes both back.
struct MULTI_PROFILE : ::testing::Test {
    std::filesystem::path directory;
    CDB_NETLIST_BUILDER builder;
    // The initializer takes the builder's netlist, so this member must stay declared after the
    // builder.
    AMM_ATOM_MOD_UTILITY amm{&builder.netlist()};
    HSSI_FEATURE_CONTEXT context;
    HSSI_MULTI_PROFILE_RECONFIG feature;

    // The project's files live under a fresh working directory, as the fitter runs in the project's.
    MULTI_PROFILE() {
        // mkdtemp writes the generated name over the X characters, so the pattern has to be a
        // writable array and not a string literal.
        char pattern[] = "/tmp/hssi_multi_profile_XXXXXX";
        // The working directory is given resolved: a link in the temporary folder's path must not
        // make a file inside it look outside.
        directory = std::filesystem::canonical(mkdtemp(pattern));
        std::filesystem::current_path(directory);
        PFLOW_ENV& env = *PFLOW_ENV::get();
        pflow_env_set_netlist(env, &builder.netlist());
        pflow_env_set_atom_mod_utility(env, &amm);
        context.m_env = &env;
        feature.set_context(&context);
        // The sink is shared between tests, and the checks compare complete message lists, so
        // messages left from before would break them.
        MSG_SINK::get().clear();
        msg_set_debug_level(2);
    }
    // The environment holds raw pointers to members that are destroyed right after this body, so
    // they are cleared first. The process also steps out of the temporary folder before the folder
    // is removed.
    ~MULTI_PROFILE() override {
        PFLOW_ENV& env = *PFLOW_ENV::get();
        pflow_env_set_atom_mod_utility(env, nullptr);
        pflow_env_set_netlist(env, nullptr);
        std::filesystem::current_path("/");
        std::filesystem::remove_all(directory);
    }

    static void write(const std::string& path) {
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        // A bare name such as a.json has no folder part, so there is nothing to create.
        if (!folder.empty()) std::filesystem::create_directories(folder);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before the feature looks for it.
        std::ofstream(path) << R"({"configurations": []})";
    }
    // An assignment is just text and does not need the file to exist, which the gone/d.json case
    // relies on.
    static void assign(const std::string& path) {
        acf_manager_add_global_assignment(ACF_MANAGER::get(), static_cast<ACF_VARIABLE_TYPE_ENUM>(84),
                                          hdb_option_make_string(path));
    }
    CDB_ATOM_NODE* atom(const std::string& name, const std::string& settings_file, bool modifiable = true) {
        return builder.atom(name, PLD_ADAPTER).string_param(SETTINGS_FILE_PARAM, settings_file).modifiable(modifiable);
    }
    static std::string settings_file(const CDB_ATOM_NODE* atom) {
        std::string text;
        cga_current_interface()->get_string_data(atom, SETTINGS_FILE_PARAM, &text);
        return text;
    }
    // Messages keep the order in which they were posted, so a test can check the order as well as
    // the texts.
    static std::vector<std::string> posted(unsigned id) {
        std::vector<std::string> texts;
        for (const MSG_RECORD& record : MSG_SINK::get().messages())
            if (record.id == id) texts.push_back(MSG_SINK::display_text(record.text));
        return texts;
    }
    static bool traced(const std::string& text) {
        for (const std::string& line : MSG_SINK::get().debug_lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

std::string missing(const std::string& file, const std::string& block) {
    return "Could not find dynamic reconfiguration settings file \"" + file + "\" for block \"" + block + "\".";
}

}  // namespace

TEST_F(MULTI_PROFILE, StoredPathsAreRewrittenToTheOneAssignedFileOfTheirName) {
    for (const char* file : {"profiles/a.json", "x/b.json", "y/b.json", "profiles/c.json", "kept/e.json"}) write(file);
    for (const char* file : {"profiles/a.json", "x/b.json", "y/b.json", "profiles/c.json", "gone/d.json"}) assign(file);
    // An absolute assignment inside the project is held as seen from the working directory.
    assign((directory / "kept/e.json").string());

    // A rewrite needs a modifiable atom and exactly one existing assigned file of the same name.
    // Without it the stored path is kept and must itself exist, so /ip/b.json, with two
    // candidates, is reported. Flattening serves comparison and messages only: old/../f.json stays
    // stored as written but is reported as f.json. An empty text or {} counts as no file chosen.
    const struct {
        const char* name;
        const char* stored;
        bool modifiable;
        const char* after;  // the parameter after the run
        const char* error;  // the path the missing-file error names; null: none
    } cases[] = {
        {"unique_name", "/ip/generated/a.json", true, "profiles/a.json", nullptr},
        {"already_assigned", "profiles/a.json", true, "profiles/a.json", nullptr},
        {"same_after_flattening", "./profiles/../profiles/a.json", true, "./profiles/../profiles/a.json", nullptr},
        {"absolute_assignment", "/ip/e.json", true, "kept/e.json", nullptr},
        {"two_files_of_the_name", "/ip/b.json", true, "/ip/b.json", "/ip/b.json"},
        {"not_modifiable", "/ip/c.json", false, "/ip/c.json", "/ip/c.json"},
        {"assigned_file_missing", "/ip/d.json", true, "/ip/d.json", "/ip/d.json"},
        {"unassigned_name", "old/../f.json", true, "old/../f.json", "f.json"},
        {"same_missing_file_again", "/ip/d.json", true, "/ip/d.json", "/ip/d.json"},
        {"empty_choice", "{}", true, "{}", nullptr},
        {"empty_text", "", true, "", nullptr},
    };
    std::vector<CDB_ATOM_NODE*> atoms;
    for (const auto& c : cases) atoms.push_back(atom(c.name, c.stored, c.modifiable));
    // An atom without the parameter must be passed over, as an error for it would upset the exact
    // list compared below.
    builder.atom("no_parameter", PLD_ADAPTER);

    // One missing file is enough for false, yet the run still goes through the remaining atoms.
    EXPECT_FALSE(feature.alter_design());

    std::vector<std::string> errors;
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(settings_file(atoms[i]), cases[i].after) << cases[i].name;
        // Expected errors are gathered in the order the atoms were created. d.json is named by two
        // atoms and therefore appears twice.
        if (cases[i].error != nullptr) errors.push_back(missing(cases[i].error, atoms[i]->get_string_hpath()));
    }
    EXPECT_EQ(posted(MISSING_ID), errors) << "one error per atom, in netlist order";
    // The message comes with a rewrite. Atoms that already name the right file, even in an
    // unflattened form, post nothing.
    EXPECT_EQ(posted(FOUND_ID), (std::vector<std::string>{
                                    "Using dynamic reconfiguration settings file \"profiles/a.json\".",
                                    "Using dynamic reconfiguration settings file \"kept/e.json\".",
                                }));
    EXPECT_TRUE(traced("running alter_design on netlist: "));
}

TEST_F(MULTI_PROFILE, EveryFileFoundLetsThePhaseGoOn) {
    write("profiles/a.json");
    assign("profiles/a.json");
    CDB_ATOM_NODE* moved = atom("ch0", "/ip/a.json");
    CDB_ATOM_NODE* local = atom("ch1", "profiles/a.json");
    EXPECT_TRUE(feature.alter_design());
    EXPECT_EQ(settings_file(moved), "profiles/a.json");
    EXPECT_EQ(settings_file(local), "profiles/a.json");
    EXPECT_TRUE(posted(MISSING_ID).empty());
    // Both atoms end on the same file, but only ch0 was rewritten, hence a single message.
    EXPECT_EQ(posted(FOUND_ID).size(), 1u);
}

TEST_F(MULTI_PROFILE, TheReconfigurationModelNetlistIsLeftAlone) {
    write("profiles/a.json");
    assign("profiles/a.json");
    CDB_ATOM_NODE* ch = atom("ch0", "/ip/a.json");
    atom("ch1", "/ip/missing.json");
    // The netlist is marked by its instance name. Without the mark ch0 would be rewritten and ch1
    // reported as missing, so both atoms show that the run was skipped.
    vhd_root_add_dynamic_reconfig_model(*VHD_ROOT::get(), builder.netlist().get_instance_name());

    EXPECT_TRUE(feature.alter_design());
    EXPECT_EQ(settings_file(ch), "/ip/a.json");
    EXPECT_TRUE(MSG_SINK::get().messages().empty());
    EXPECT_TRUE(traced("skipping alter_design for netlist: "));
}

TEST_F(MULTI_PROFILE, WithoutAnOpenProjectNothingIsAssigned) {
    write("profiles/a.json");
    assign("profiles/a.json");
    // The assignment was added before this call, yet the list comes back empty because the project
    // is closed.
    acf_manager_set_project_open(ACF_MANAGER::get(), false);
    EXPECT_TRUE(HSSI_MULTI_PROFILE_RECONFIG::collect_reconfig_settings_files().empty());

    CDB_ATOM_NODE* away = atom("ch0", "/ip/a.json");
    CDB_ATOM_NODE* here = atom("ch1", "profiles/a.json");
    // ch0 alone causes the failure, since its path can no longer be rewritten.
    EXPECT_FALSE(feature.alter_design());
    EXPECT_EQ(settings_file(away), "/ip/a.json");
    EXPECT_EQ(posted(MISSING_ID), std::vector<std::string>{missing("/ip/a.json", away->get_string_hpath())});
    EXPECT_EQ(settings_file(here), "profiles/a.json") << "an existing stored file needs no assignment";
}

TEST_F(MULTI_PROFILE, TheFileListHoldsTheReadLockOnlyWhileItReads) {
    write("a.json");
    write("sub/b.json");
    // The list returns flattened paths, so this one comes back as sub/b.json.
    assign("sub/../sub/b.json");
    assign("missing.json");
    assign("a.json");
    ACF_MANAGER& manager = ACF_MANAGER::get();

    // Each call collects the list afresh, which lets the test repeat it with the lock free and
    // with the lock already held.
    auto names = [] {
        std::vector<std::string> texts;
        for (const FIO_PATH& path : HSSI_MULTI_PROFILE_RECONFIG::collect_reconfig_settings_files())
            texts.push_back(path.fullpath());
        return texts;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"sub/b.json", "a.json"})) << "existing files, assignment order";
    EXPECT_FALSE(manager.is_read_locked()) << "the lock it took is given back";

    // With the lock already taken here, an unconditional unlock inside the collection would
    // release the caller's lock.
    ASSERT_TRUE(manager.read_lock(true));
    EXPECT_EQ(names().size(), 2u);
    EXPECT_TRUE(manager.is_read_locked()) << "a lock held before stays held";
    manager.read_unlock();
}

TEST_F(MULTI_PROFILE, ANetlistIsNeededToRun) {
    // The missing netlist is an internal error and not a false result, because no path can be
    // checked without one.
    pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
    EXPECT_INTERNAL_ERROR(feature.alter_design(), "netlist_iname != nullptr");
}
