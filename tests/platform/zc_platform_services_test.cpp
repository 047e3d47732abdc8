// The fitter-utility and netlist services the ZC presence check and merge pass lean on.
#include "platform/cut/cut_atom_io.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/cut/cut_bti_testing.h"
#include "platform/cut/cut_zc_hssi_merge_legality.h"
#include "platform/gen/gen_db_dir.h"
#include "platform/gen/gen_db_dir_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

TEST(CdbAtomIoKinds, BasicTypesOfIoCells) {
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* ibuf = b.atom("ibuf", 646).basic_type(203);
    CDB_ATOM_NODE* obuf = b.atom("obuf", 647).basic_type(204);
    CDB_ATOM_NODE* pad = b.atom("pad", 649).basic_type(205);
    // A basic type outside the three I/O kinds must match none of the queries.
    CDB_ATOM_NODE* other = b.atom("rx", 3472).basic_type(136);
    EXPECT_TRUE(ibuf->is_io_ibuf());
    EXPECT_FALSE(ibuf->is_io_obuf());
    EXPECT_TRUE(obuf->is_io_obuf());
    EXPECT_FALSE(obuf->is_io_pad());
    EXPECT_TRUE(pad->is_io_pad());
    EXPECT_FALSE(other->is_io_ibuf() || other->is_io_obuf() || other->is_io_pad());
}

// The flag picks one of two separate switches, both off until set. They are shared state, so the
// first two checks hold only if nothing in the process set a switch earlier.
TEST(CutBtiMitigation, TwoIndependentRequestsOffByDefault) {
    EXPECT_FALSE(CUT_ATOM_UTIL::is_bti_mitigation_enabled(true));
    EXPECT_FALSE(CUT_ATOM_UTIL::is_bti_mitigation_enabled(false));
    cut_set_bti_mitigation(false, true);
    EXPECT_FALSE(CUT_ATOM_UTIL::is_bti_mitigation_enabled(true));
    EXPECT_TRUE(CUT_ATOM_UTIL::is_bti_mitigation_enabled(false));
    cut_set_bti_mitigation(true, true);
    // Turning one request off must leave the other on.
    cut_set_bti_mitigation(false, false);
    EXPECT_TRUE(CUT_ATOM_UTIL::is_bti_mitigation_enabled(true));
    EXPECT_FALSE(CUT_ATOM_UTIL::is_bti_mitigation_enabled(false));
}

TEST(CutZcHssiMergeLegality, EquivalentDistinctAtomsMerge) {
    CDB_NETLIST_BUILDER b;
    // The reference atom. Of the others, one is its equal and the rest each differ from it in a
    // single respect: a parameter's value, an added parameter, the third builder argument or the
    // element.
    CDB_ATOM_NODE* a = b.atom("ksmm_a", 3441, 101).int_param(7, 2).string_param(9, "x");
    CDB_ATOM_NODE* same = b.atom("ksmm_b", 3441, 101).int_param(7, 2).string_param(9, "x");
    CDB_ATOM_NODE* other_param = b.atom("ksmm_c", 3441, 101).int_param(7, 3).string_param(9, "x");
    CDB_ATOM_NODE* extra_param = b.atom("ksmm_d", 3441, 101).int_param(7, 2).string_param(9, "x").bool_param(1, true);
    CDB_ATOM_NODE* other_type = b.atom("ksmm_e", 3441, 102).int_param(7, 2).string_param(9, "x");
    CDB_ATOM_NODE* other_element = b.atom("ksmm_f", 3538, 101).int_param(7, 2).string_param(9, "x");

    const CUT_ZC_HSSI_MERGE_LEGALITY legality;
    EXPECT_TRUE(legality.can_merge(a, same));
    EXPECT_FALSE(legality.can_merge(a, a));  // an atom is not merged with itself
    EXPECT_FALSE(legality.can_merge(a, other_param));
    // All parameters of the first atom match here, so the comparison must also notice what only
    // the second one has.
    EXPECT_FALSE(legality.can_merge(a, extra_param));
    EXPECT_FALSE(legality.can_merge(a, other_type));
    EXPECT_FALSE(legality.can_merge(a, other_element));
    EXPECT_FALSE(legality.can_merge(a, nullptr));
    // A list may name an atom twice, although can_merge refuses an atom paired with itself. One
    // deviating atom spoils the whole list, and a list of one is equivalent.
    EXPECT_TRUE(legality.are_atoms_equivalent({a, same, same}, 1, nullptr));
    EXPECT_FALSE(legality.are_atoms_equivalent({a, same, other_param}, 1, nullptr));
    EXPECT_TRUE(legality.are_atoms_equivalent({a}, 1, nullptr));
}

TEST(GenDbDir, HostDirectoryThenEnvironmentAndCreatedWhenMissing) {
    const std::filesystem::path base = std::filesystem::path(::testing::TempDir()) / "gen_db_dir_test";
    // Starts without the directories, so that finding them later proves the getter created them.
    std::filesystem::remove_all(base);
    ::setenv("GXLINK_DB_DIR", (base / "from_env").c_str(), 1);
    EXPECT_EQ(gen_get_db_dir_path(), (base / "from_env").string());
    EXPECT_TRUE(std::filesystem::is_directory(base / "from_env"));
    // The host's directory wins over the environment variable, which is still set. The environment
    // therefore has to be checked first.
    gen_set_db_dir_path((base / "from_host").string());
    EXPECT_EQ(gen_get_db_dir_path(), (base / "from_host").string());
    EXPECT_TRUE(std::filesystem::is_directory(base / "from_host"));
    std::filesystem::remove_all(base);
}

TEST(CutAtomIoPads, PositiveThenNegativePadOfABuffer) {
    CDB_NETLIST_BUILDER b;
    CDB_ATOM_NODE* p = b.atom("pin_p", 649).basic_type(205);
    CDB_ATOM_NODE* n = b.atom("pin_n", 649).basic_type(205);
    CDB_ATOM_NODE* ibuf = b.atom("ibuf", 646).basic_type(203);
    CDB_ATOM_NODE* core = b.atom("core", 312);
    CDB_NETLIST_BUILDER::connect(core, 9, ibuf, 12);  // not a pad: passed over
    // The positive pad is connected first and to the lower port, so connection order and port
    // order agree.
    CDB_NETLIST_BUILDER::connect(p, 9, ibuf, 10);
    CDB_NETLIST_BUILDER::connect(n, 9, ibuf, 11);
    EXPECT_EQ(CUT_ATOM_IO::get_pad_from_buffer(ibuf, true), p);
    EXPECT_EQ(CUT_ATOM_IO::get_pad_from_buffer(ibuf, false), n);

    CDB_ATOM_NODE* obuf = b.atom("obuf", 647).basic_type(204);
    CDB_ATOM_NODE* out_pad = b.atom("out_pad", 649).basic_type(205);
    // An output buffer drives its pad, so here the pad is found behind the output, not at an input
    // as above.
    CDB_NETLIST_BUILDER::connect(obuf, 9, out_pad, 10);
    EXPECT_EQ(CUT_ATOM_IO::get_pad_from_buffer(obuf, true), out_pad);
    // With a single pad there is no negative one, and the answer is null instead of the positive
    // pad again.
    EXPECT_EQ(CUT_ATOM_IO::get_pad_from_buffer(obuf, false), nullptr);
    EXPECT_EQ(CUT_ATOM_IO::get_pad_from_buffer(nullptr, true), nullptr);
}
