// The routing-path extraction on a generated ZB part after a placement: the paths that reach the
// framework's extractor, their cross-check against the design builder's counts, and the runs that
// extract nothing.
#include "features/hssi_fpp_extract_re.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_port_names.h"
#include "device_model/hssi_port_re_info.h"
#include "device_model/hssi_routing_graph.h"
#include "device_model/hssi_util.h"
#include "platform/fpp/pcc_env.h"
#include "platform/fpp/pcc_env_testing.h"
#include "platform/fpp/pcc_simple_re_paths_testing.h"
#include "platform/pflow/pflow_env.h"
#include "tests/support/feature_fixture.h"
#include "tests/support/hssi_device_info_test_access.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

struct EXTRACT_RE : ::testing::Test {
    FEATURE_FIXTURE f{3, {.channels = 3}};
    EXTRACT_RE() {
        f.add(new HSSI_FPP_EXTRACT_RE());
        pcc_clear_simple_re_path_handovers();
    }
    HSSI_DEVICE_INFO& info() { return *hssi_current_device_info_or_null(); }
    bool flagged(DEV_GLOBAL_ID gid, uint32_t flag) {
        const HSSI_ROUTING_GRAPH& graph = info().get_routing_graph();
        const HSSI_NODE_ID node = graph.get_node_id(gid);
        return node != HSSI_ROUTING_GRAPH_ILLEGAL_NODE_ID && (graph.get_flags(node) & flag) != 0;
    }
};

}  // namespace

TEST_F(EXTRACT_RE, PathsReachTheExtractorAndOnlyUniqueMappingsAreCounted) {
    ASSERT_TRUE(f.build_models());
    ASSERT_TRUE(f.run("post_process_legal_placement"));
    ASSERT_EQ(pcc_simple_re_path_handovers().size(), 1u);
    const PCC_SIMPLE_RE_PATH_HANDOVER& handover = pcc_simple_re_path_handovers()[0];
    EXPECT_EQ(handover.m_chip_db_entry, PFLOW_ENV::get()->chip_db_entry());
    // Each path is one of three kinds; the generated part's core ports are logical bundles, so its paths
    // lead from a transceiver output to the transceiver input it is bundled with, and none is counted.
    int out_paths = 0, in_paths = 0, bundle_paths = 0;
    for (const auto& [from, to] : handover.m_paths) {
        if (info().find_oport_re_info(from) != nullptr && flagged(to, HSSI_ROUTING_GRAPH::PERIPH_TO_PLD_OPORT)) {
            ++out_paths;
        } else if (flagged(from, HSSI_ROUTING_GRAPH::PLD_TO_PERIPH_IPORT) && info().find_iport_re_info(to) != nullptr) {
            ++in_paths;
        } else if (info().find_oport_re_info(from) != nullptr && info().find_iport_re_info(to) != nullptr) {
            ++bundle_paths;
        } else {
            ADD_FAILURE() << "no kind of path: " << from << " -> " << to;
        }
    }
    EXPECT_GT(bundle_paths, 0);
    EXPECT_EQ(in_paths, info().get_pld_to_hssi_path_cnt());
    EXPECT_EQ(out_paths, info().get_hssi_to_pld_path_cnt());
}

// The generated part maps its core ports through logical bundles. Turning one bundled output port into a
// unique mapping whose route leaves toward the core at the bundled partner's element sends the unique-mapping
// branch: each placed use of the port is a counted path, checked against the builder's count.
TEST_F(EXTRACT_RE, UniqueMappingPathsAreCountedAndCheckedAgainstTheBuilder) {
    ASSERT_TRUE(f.build_models());
    ASSERT_TRUE(f.run("post_process_legal_placement"));
    ASSERT_FALSE(pcc_simple_re_path_handovers().empty());
    const auto bundle_paths = pcc_simple_re_path_handovers()[0].m_paths;
    ASSERT_FALSE(bundle_paths.empty());
    const HSSI_PORT_RE_INFO* chosen = info().find_oport_re_info(bundle_paths.front().first);
    ASSERT_NE(chosen, nullptr);
    auto& bundled = HSSI_DEVICE_INFO_TEST_ACCESS::logical_bundle_oports(info());
    const auto port = std::find_if(bundled.begin(), bundled.end(), [&](const HSSI_DEVICE_INFO::OPORT& oport) {
        return hssi_oport_type_to_symbol(oport.m_port_type) == chosen->m_port_type &&
               oport.m_port_index == chosen->m_port_index;
    });
    ASSERT_NE(port, bundled.end());
    const HSSI_DEVICE_INFO::OPORT unique = *port;
    bundled.erase(port);
    HSSI_DEVICE_INFO_TEST_ACCESS::unique_oport_mappings(info()).insert(unique);
    // Every placed use of the port now leaves toward the core where its bundle partner's element is.
    std::multiset<std::pair<DEV_GLOBAL_ID, DEV_GLOBAL_ID>> expected;
    for (const auto& [from, to] : bundle_paths) {
        const HSSI_PORT_RE_INFO* record = info().find_oport_re_info(from);
        if (record == nullptr || record->m_port_type != chosen->m_port_type ||
            record->m_port_index != chosen->m_port_index)
            continue;
        HSSI_DEVICE_INFO_TEST_ACCESS::routing_graph(info()).add_flags_by_gid(to,
                                                                             HSSI_ROUTING_GRAPH::PERIPH_TO_PLD_OPORT);
        expected.emplace(from, to);
    }
    ASSERT_FALSE(expected.empty());

    // With the builder's count the paths reach the extractor, each once.
    pcc_clear_simple_re_path_handovers();
    HSSI_DEVICE_INFO_TEST_ACCESS::hssi_to_pld_path_cnt(info()) = static_cast<int>(expected.size());
    ASSERT_TRUE(f.run("post_process_legal_placement"));
    ASSERT_EQ(pcc_simple_re_path_handovers().size(), 1u);
    std::multiset<std::pair<DEV_GLOBAL_ID, DEV_GLOBAL_ID>> counted;
    for (const auto& path : pcc_simple_re_path_handovers()[0].m_paths)
        if (expected.count(path) != 0) counted.insert(path);
    EXPECT_EQ(counted, expected);
    EXPECT_EQ(pcc_simple_re_path_handovers()[0].m_paths.size(), bundle_paths.size());

    // A count the builder did not make (one path fewer) stops the pass at the cross-check.
    --HSSI_DEVICE_INFO_TEST_ACCESS::hssi_to_pld_path_cnt(info());
    EXPECT_INTERNAL_ERROR(f.run("post_process_legal_placement"),
                          "m_device_info->get_hssi_to_pld_path_cnt() == m_out_path_cnt");
}

TEST_F(EXTRACT_RE, ACountTheBuilderDidNotMakeStopsThePass) {
    ASSERT_TRUE(f.build_models());
    ++HSSI_DEVICE_INFO_TEST_ACCESS::pld_to_hssi_path_cnt(info());
    EXPECT_INTERNAL_ERROR(f.run("post_process_legal_placement"),
                          "m_device_info->get_pld_to_hssi_path_cnt() == m_in_path_cnt");
}

TEST_F(EXTRACT_RE, NothingIsExtractedWhenTheFrameworkSkipsOrBundlesAreOff) {
    ASSERT_TRUE(f.build_models());
    // Counts that could never match: no pass gets as far as the check.
    ++HSSI_DEVICE_INFO_TEST_ACCESS::pld_to_hssi_path_cnt(info());
    pcc_env_set_skip_simple_re_paths(*PCC_ENV::get(), true);
    ASSERT_TRUE(f.run("post_process_legal_placement"));
    pcc_env_set_skip_simple_re_paths(*PCC_ENV::get(), false);
    HSSI_DEVICE_INFO_TEST_ACCESS::enable_logical_port_bundles(info()) = false;
    ASSERT_TRUE(f.run("post_process_legal_placement"));
    EXPECT_TRUE(pcc_simple_re_path_handovers().empty());
}
