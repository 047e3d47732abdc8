// The transceiver clustering utility: clusters from the device data's connection rules, nesting by a
// connection end's cluster type, the absorption of a cluster, the queries, the factory, and the
// cluster dump byte for byte with its file name.
#include "netlist_ops/hssi_netlist_util.h"

#include "platform/dev/dsym.h"
#include "platform/dev/dsym_testing.h"
#include "platform/gen/gen_db_dir.h"
#include "platform/gen/gen_db_dir_testing.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/hinf/hinf_device_data_testing.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// The same value keys the registered device data and is passed to create() for both families, so
// the utility works from the rules set here.
constexpr auto FAMILY = static_cast<DEV_FAMILY_ENUM>(54);
// Element numbers shared by the rules and the atoms. The fixture registers a name for each, and
// the dump prints those names.
constexpr uint16_t A = 100, B = 101, C = 102;
// The rules pass these types as plain numbers: the 7 and 8 in the duplex rule are RX_CHANNEL and
// TX_CHANNEL.
constexpr HINF_CLUSTER_TYPE_ENUM RX_CHANNEL{7}, TX_CHANNEL{8}, DUPLEX{11};

// Takes the source's element, output port and cluster type, then the same for the destination with
// its input port. With type 0 at both ends, as in rule(A, 1, 0, B, 2, 0), the two atoms join the
// cluster themselves. In rule(A, 5, 7, C, 6, 8) the A's cluster of type 7 and the C's of type 8
// become children instead.
HINF_CLUSTER_INFO rule(uint16_t src, uint32_t oport, int src_type, uint16_t dst, uint32_t iport, int dst_type) {
    return {static_cast<DEV_ELEMENT_ENUM>(src),
            static_cast<DB_OUTPUT_PORT_TYPE>(oport),
            static_cast<HINF_CLUSTER_TYPE_ENUM>(src_type),
            static_cast<DEV_ELEMENT_ENUM>(dst),
            static_cast<DB_INPUT_PORT_TYPE>(iport),
            static_cast<HINF_CLUSTER_TYPE_ENUM>(dst_type)};
}

// Binary mode keeps line ends as written, which the byte for byte comparison needs. A file that
// cannot be opened reads as an empty string.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A test may change desc and build its netlist first and then calls util(), which registers desc
// as it stands at that moment.
struct CLUSTERS : ::testing::Test {
    CLUSTERS() {
        dsym_register_element(A, "HSSI_BLOCK_A");
        dsym_register_element(B, "HSSI_BLOCK_B");
        dsym_register_element(C, "HSSI_BLOCK_C");
        // An A drives a B in an RX channel, a B drives a C in a TX channel, and an A driving a C makes
        // a duplex channel of the A's RX channel and the C's TX channel.
        desc.m_clusters = {{RX_CHANNEL, {rule(A, 1, 0, B, 2, 0)}}, {TX_CHANNEL, {rule(B, 3, 0, C, 4, 0)}}};
        desc.m_additional_clusters = {{DUPLEX, {rule(A, 5, 7, C, 6, 8)}}};
        std::filesystem::create_directories(dir);
        gen_set_db_dir_path(dir.string());
        hssi_register_netlist_util_factory();
    }
    // Takes the dumps away with the directory, so the next test starts without old files; one test
    // counts the files it finds there.
    ~CLUSTERS() override { std::filesystem::remove_all(dir); }

    // The deleter is destroy(), the counterpart of create(). The utility is built on the fixture's
    // netlist, so it must not outlive the fixture.
    std::unique_ptr<CUT_HSSI_NETLIST_UTIL, void (*)(CUT_HSSI_NETLIST_UTIL*)> util() {
        hinf_device_data_register(FAMILY, desc);
        return {CUT_HSSI_NETLIST_UTIL::create(&b.netlist(), FAMILY, FAMILY), &CUT_HSSI_NETLIST_UTIL::destroy};
    }
    // Writing and reading use the same suffix, and cluster_dump_path() turns it into the file
    // name, so a name that differs between the two shows up as an empty text.
    std::string dump(CUT_HSSI_NETLIST_UTIL& u, const char* suffix) {
        u.dump_clusters(suffix);
        return read_file(HSSI_NETLIST_UTIL::cluster_dump_path(suffix));
    }

    HINF_DEVICE_DATA_DESC desc;
    CDB_NETLIST_BUILDER b;
    // Initialised before the constructor's body, which creates the directory and makes it the
    // database directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("gxlink_clusters_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
};

TEST_F(CLUSTERS, TheInstalledFactoryBuildsTheUtilityAndDestroysIt) {
    // The fixture has already installed the factory; a null factory brings the library's own
    // utility back.
    CUT_HSSI_NETLIST_UTIL::set_factory(nullptr);
    CUT_HSSI_NETLIST_UTIL* library_util = CUT_HSSI_NETLIST_UTIL::create(&b.netlist(), FAMILY, FAMILY);
    EXPECT_EQ(dynamic_cast<HSSI_NETLIST_UTIL*>(library_util), nullptr);
    CUT_HSSI_NETLIST_UTIL::destroy(library_util);
    hssi_register_netlist_util_factory();
    // The pointer returned by util() is a temporary, so the installed utility is also destroyed at
    // the end of this statement.
    EXPECT_NE(dynamic_cast<HSSI_NETLIST_UTIL*>(util().get()), nullptr);
}

TEST_F(CLUSTERS, ANetlistWithoutTransceiverAtomsHasNoClustersAndAnEmptyDump) {
    b.atom("lab", 3810);
    auto u = util();
    // A type without clusters gives null and not an empty list, so callers have to test the
    // pointer before using it.
    for (int type = 0; type < HSSI_CLUSTER_TYPE_COUNT; ++type)
        EXPECT_EQ(u->get_clusters(static_cast<HINF_CLUSTER_TYPE_ENUM>(type)), nullptr) << type;
    // An empty list still prints its brackets with a blank line between them.
    EXPECT_EQ(dump(*u, nullptr), "{\n\t\"atoms\" : [\n\n\t],\n\t\"clusters\" : [\n\n\t]\n}\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "hssi_clusters.txt"));
    u->dump_clusters("");
    u->dump_clusters("create_design");
    EXPECT_TRUE(std::filesystem::exists(dir / "hssi_clusters_create_design.txt"));
    // Three dumps leave two files: the null and the empty suffix both write hssi_clusters.txt, and
    // "create_design" gets its own.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 2);
    // The two values just outside the range are tried: the count itself, and -1 below.
    EXPECT_INTERNAL_ERROR(u->get_clusters(static_cast<HINF_CLUSTER_TYPE_ENUM>(HSSI_CLUSTER_TYPE_COUNT)),
                          "type >= 0 && type < HINF_CLUSTER_TYPE_MAX");
    EXPECT_INTERNAL_ERROR(u->get_clusters(static_cast<HINF_CLUSTER_TYPE_ENUM>(-1)),
                          "type >= 0 && type < HINF_CLUSTER_TYPE_MAX");
}

TEST_F(CLUSTERS, ClustersNestByTheirConnectionEndsAndTheDumpListsThem) {
    CDB_ATOM_NODE* a0 = b.atom("a0", A);
    CDB_ATOM_NODE* b0 = b.atom("b0", B);
    CDB_ATOM_NODE* c0 = b.atom("c0", C);
    CDB_ATOM_NODE* lonely = b.atom("lonely", A);
    // The three connections match the RX, the TX and the duplex rule in turn, so b0 belongs to an
    // RX and a TX channel at once.
    CDB_NETLIST_BUILDER::connect(a0, 1, b0, 2);
    CDB_NETLIST_BUILDER::connect(b0, 3, c0, 4);
    CDB_NETLIST_BUILDER::connect(a0, 5, c0, 6);
    // A source output of another type does not link.
    CDB_NETLIST_BUILDER::connect(lonely, 9, b.atom("b1", B), 2);
    auto u = util();

    const CUT_HSSI_CLUSTER* rx = u->find_cluster(RX_CHANNEL, a0);
    const CUT_HSSI_CLUSTER* tx = u->find_cluster(TX_CHANNEL, c0);
    // b0 is at neither end of the duplex rule. It is found because the search goes from its own
    // clusters up to their parent.
    const CUT_HSSI_CLUSTER* duplex = u->find_cluster(DUPLEX, b0);
    ASSERT_NE(rx, nullptr);
    ASSERT_NE(tx, nullptr);
    ASSERT_NE(duplex, nullptr);
    EXPECT_EQ(rx->get_atoms(), (std::vector<CDB_ATOM_NODE*>{a0, b0}));
    EXPECT_EQ(tx->get_atoms(), (std::vector<CDB_ATOM_NODE*>{b0, c0}));
    // The duplex cluster holds no atoms itself; they stay in its two children.
    EXPECT_TRUE(duplex->get_atoms().empty());
    EXPECT_EQ(duplex->get_children(),
              (std::vector<CUT_HSSI_CLUSTER*>{u->find_cluster(RX_CHANNEL, b0), u->find_cluster(TX_CHANNEL, b0)}));
    EXPECT_EQ(u->find_cluster(DUPLEX, c0), duplex);
    EXPECT_EQ(u->find_cluster(TX_CHANNEL, a0), nullptr);  // its cluster has no TX channel above it
    EXPECT_EQ(u->find_cluster(RX_CHANNEL, lonely), nullptr);
    EXPECT_EQ(u->find_cluster(RX_CHANNEL, nullptr), nullptr);
    ASSERT_NE(u->get_clusters(DUPLEX), nullptr);
    EXPECT_EQ(u->get_clusters(DUPLEX)->size(), 1u);

    const auto atom = [](const CDB_ATOM_NODE* node, const char* type) {
        return "\t\t{\n\t\t\t\"id\" : " + std::to_string(node->get_id()) + ",\n\t\t\t\"type\" : \"" + type +
               "\",\n\t\t\t\"name\" : \"" + node->get_string_hpath() + "\"\n\t\t}";
    };
    const auto cluster = [](int id, const char* type, const char* parents, const char* children,
                            const std::string& atoms) {
        return "\t\t{\n\t\t\t\"id\" : " + std::to_string(id) + ",\n\t\t\t\"type\" : \"" + type +
               "\",\n\t\t\t\"parents\" : " + parents + ",\n\t\t\t\"children\" : " + children +
               ",\n\t\t\t\"atoms\" : " + atoms + "\n\t\t}";
    };
    // Called on the spot with a0 and b0. The separator is a space before the first id and a comma
    // after that, which gives "[ 5, 6 ]" for ids 5 and 6.
    const std::string ids = [](std::initializer_list<const CDB_ATOM_NODE*> nodes) {
        std::string text = "[";
        const char* separator = " ";
        for (const CDB_ATOM_NODE* node : nodes) {
            text += separator + std::to_string(node->get_id());
            separator = ", ";
        }
        return text + " ]";
    }({a0, b0});
    const std::string tx_ids = "[ " + std::to_string(b0->get_id()) + ", " + std::to_string(c0->get_id()) + " ]";
    // The atoms "lonely" and "b1" are missing from the expected text because they are in no
    // cluster. Cluster ids are running numbers, here RX 0, TX 1 and duplex 2, and the parent and
    // child lists refer to them.
    const std::string expected = "{\n\t\"atoms\" : [\n" + atom(a0, "HSSI_BLOCK_A") + ",\n" + atom(b0, "HSSI_BLOCK_B") +
                                 ",\n" + atom(c0, "HSSI_BLOCK_C") + "\n\t],\n\t\"clusters\" : [\n" +
                                 cluster(0, "HSSI_RX_CHANNEL_CLUSTER", "[ 2 ]", "[ ]", ids) + ",\n" +
                                 cluster(1, "HSSI_TX_CHANNEL_CLUSTER", "[ 2 ]", "[ ]", tx_ids) + ",\n" +
                                 cluster(2, "HSSI_DUPLEX_CHANNEL_CLUSTER", "[ ]", "[ 0, 1 ]", "[ ]") + "\n\t]\n}\n";
    EXPECT_EQ(dump(*u, "create_design"), expected);
}

TEST_F(CLUSTERS, ALinkBetweenTwoClustersOfItsTypeAbsorbsTheDestinationsCluster) {
    // Two RX channels first, then a B of the first drives an A of the second.
    desc.m_clusters = {{RX_CHANNEL, {rule(A, 1, 0, B, 2, 0), rule(B, 3, 0, A, 4, 0)}},
                       {TX_CHANNEL, {rule(B, 5, 0, C, 6, 0)}}};
    // Without the duplex rule no cluster gets a parent, so the numbering checked below covers RX
    // and TX channels alone.
    desc.m_additional_clusters.clear();
    CDB_ATOM_NODE* a0 = b.atom("a0", A);
    CDB_ATOM_NODE* b0 = b.atom("b0", B);
    CDB_ATOM_NODE* a1 = b.atom("a1", A);
    CDB_ATOM_NODE* b1 = b.atom("b1", B);
    CDB_ATOM_NODE* c0 = b.atom("c0", C);
    CDB_NETLIST_BUILDER::connect(a0, 1, b0, 2);
    CDB_NETLIST_BUILDER::connect(a1, 1, b1, 2);
    // Both ends already sit in an RX channel, {a0, b0} and {a1, b1}, so this link has to join two
    // existing clusters.
    CDB_NETLIST_BUILDER::connect(b0, 3, a1, 4);
    CDB_NETLIST_BUILDER::connect(b1, 5, c0, 6);
    auto u = util();

    ASSERT_NE(u->get_clusters(RX_CHANNEL), nullptr);
    ASSERT_EQ(u->get_clusters(RX_CHANNEL)->size(), 1u);
    const CUT_HSSI_CLUSTER* rx = u->get_clusters(RX_CHANNEL)->front();
    // The source's atoms keep their places and the absorbed cluster's atoms follow them.
    EXPECT_EQ(rx->get_atoms(), (std::vector<CDB_ATOM_NODE*>{a0, b0, a1, b1}));
    // The absorbed atoms must lead to the surviving cluster, or a lookup would reach one that is
    // gone.
    for (const CDB_ATOM_NODE* atom : {a0, b0, a1, b1}) EXPECT_EQ(u->find_cluster(RX_CHANNEL, atom), rx);
    // The absorbed cluster leaves the numbering: the TX channel is number 1.
    const std::string text = dump(*u, nullptr);
    // The atoms also print ids, so the search is cut down to the cluster list, where an id of 1 or
    // 2 can only be a cluster's.
    const std::string clusters = text.substr(text.find("\t\"clusters\""));
    EXPECT_NE(clusters.find("\t\t\t\"id\" : 1,\n\t\t\t\"type\" : \"HSSI_TX_CHANNEL_CLUSTER\""), std::string::npos)
        << text;
    // Two clusters remain, with ids 0 and 1; an id of 2 would mean that the absorbed one still
    // took a number.
    EXPECT_EQ(clusters.find("\t\t\t\"id\" : 2,"), std::string::npos) << text;
}

}  // namespace
