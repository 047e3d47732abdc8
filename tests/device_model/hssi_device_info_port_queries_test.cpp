// Port queries answered from filled port maps: rotation-aware drive queries, excluded link
// port pairs, the shared-input-port merge and its representatives.
#include "device_model/hssi_device_info.h"

#include "platform/hinf/hinf_device_data.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "tests/support/hssi_device_info_test_access.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

using ACCESS = HSSI_DEVICE_INFO_TEST_ACCESS;

namespace {

using namespace synth;
using IPORT = HINF_ELEMENT_IPORT_INFO;
using OPORT = HINF_ELEMENT_OPORT_INFO;

IPORT rx(uint32_t type) { return IPORT(RX_BUF_ZC, static_cast<DB_INPUT_PORT_TYPE>(type), 0); }
OPORT tx(uint32_t type) { return OPORT(TX_BUF_ZC, static_cast<DB_OUTPUT_PORT_TYPE>(type), 0); }

// Input ports a, b, d of the RX element are interchangeable (d has no map entry); c is not
// rotated. Outputs x, y, w of the TX element are interchangeable (w has no map entry); z is not.
enum : uint32_t { A = 100, B = 101, C = 102, D = 103, X = 200, Y = 201, Z = 202, W = 203 };

struct ROTATION_MAPS {
    ROTATION_MAPS() {
        HINF_DEVICE_DATA_DESC desc;
        const auto in = [](uint32_t type) { return HINF_IPORT_TYPE_INDEX{static_cast<DB_INPUT_PORT_TYPE>(type), 0}; };
        desc.m_iport_rotations = {{RX_BUF_ZC, {in(A), in(B), in(D)}, in(A)}};
        desc.m_oport_rotations = {{HINF_CLUSTER_TYPE_NONE, {tx(X), tx(Y), tx(W)}}};
        data = std::make_unique<HINF_DEVICE_DATA>(desc);
        info = std::make_unique<HSSI_DEVICE_INFO>(nullptr, data.get(), 1, true);
        ACCESS::oport_dst_iport_set_map(*info) = {{tx(X), {rx(B), rx(C)}}, {tx(Y), {}}, {tx(Z), {}}};
        ACCESS::iport_src_oport_set_map(*info) = {{rx(A), {}}, {rx(B), {tx(X)}}, {rx(C), {tx(X)}}};
    }
    std::unique_ptr<HINF_DEVICE_DATA> data;
    std::unique_ptr<HSSI_DEVICE_INFO> info;
};

TEST(HssiDeviceInfoPortQueries, IsIportDrivenByOportTriesInputRotations) {
    ROTATION_MAPS maps;
    struct CASE {
        uint32_t iport, oport;
        bool driven;
    } cases[] = {
        {B, X, true},   // directly
        {A, X, true},   // a rotated variant (b) is driven
        {D, X, false},  // no source entry: no rotation tried
        {C, Y, false},  // not rotated, not driven
        {A, Y, false},  // no variant is driven by y
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "iport " << c.iport << " oport " << c.oport);
        EXPECT_EQ(maps.info->is_iport_driven_by_oport(rx(c.iport), tx(c.oport)), c.driven);
    }
}

TEST(HssiDeviceInfoPortQueries, DoesOportDriveIportTriesInputThenOutputRotations) {
    ROTATION_MAPS maps;
    struct CASE {
        uint32_t oport, iport;
        bool also_rotate_oport;
        bool drives;
    } cases[] = {
        {X, B, false, true},   // directly
        {X, A, false, true},   // a rotated variant of the input (b)
        {Y, A, false, false},  // y reaches nothing and may not be rotated
        {Y, A, true, true},    // rotated to x, which reaches b, a variant of a
        {Y, C, true, true},    // rotated to x, which reaches c itself (c is not rotated)
        {W, B, true, false},   // no destination entry: no rotation tried
        {Z, A, true, false},   // z is no member of an output rotation
        {Y, D, true, true},    // x reaches b, a variant of d
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "oport " << c.oport << " iport " << c.iport << " rotate "
                                        << c.also_rotate_oport);
        EXPECT_EQ(maps.info->does_oport_drive_iport(tx(c.oport), rx(c.iport), c.also_rotate_oport), c.drives);
    }
}

TEST(HssiDeviceInfoPortQueries, ExcludedLinkPortPairsAreTwoTypePairs) {
    struct CASE {
        uint32_t oport_type, iport_type;
        bool excluded;
    } cases[] = {{28249, 24801, true}, {30333, 24822, true}, {28249, 24822, false}, {30333, 24801, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.oport_type << " -> " << c.iport_type);
        // Elements and indexes play no part.
        const OPORT o(TX_BUF_ZC, static_cast<DB_OUTPUT_PORT_TYPE>(c.oport_type), 3);
        const IPORT i(CDR_PLL, static_cast<DB_INPUT_PORT_TYPE>(c.iport_type), 1);
        EXPECT_EQ(HSSI_DEVICE_INFO::is_excluded_link_port_pair(o, i), c.excluded);
    }
}

TEST(HssiDeviceInfoPortQueries, UnbuiltInformationAnswersNothing) {
    HSSI_DEVICE_INFO info(nullptr, nullptr, 1, true);
    EXPECT_TRUE(info.iport_lacks_route_info(rx(A)));
    EXPECT_TRUE(info.oport_lacks_route_info(tx(X)));
    EXPECT_FALSE(info.is_iport_driven_by_oport(rx(A), tx(X)));
    EXPECT_FALSE(info.does_oport_drive_iport(tx(X), rx(A), true));
    EXPECT_FALSE(info.is_iport_driven_by_core(RX_BUF_ZC, static_cast<DB_INPUT_PORT_TYPE>(A), 0));
    EXPECT_EQ(info.find_iport_re_info(7), nullptr);
    EXPECT_EQ(info.get_shared_iport_representative(rx(A)), rx(A));
}

// --- shared input ports -----------------------------------------------------------------------

using IPORT_SET = std::set<IPORT>;

struct MERGED {
    std::deque<IPORT_SET> sets;
    std::map<IPORT, IPORT_SET*> index;
};

MERGED merge(const std::vector<IPORT_SET>& groups_in_discovery_order) {
    // The pass gathers the groups into an ordered set before merging.
    std::set<IPORT_SET> groups(groups_in_discovery_order.begin(), groups_in_discovery_order.end());
    MERGED merged;
    HSSI_DEVICE_INFO::merge_shared_iport_groups(groups, &merged.sets, &merged.index);
    return merged;
}

TEST(HssiDeviceInfoSharedIports, SinglePassMergeOfTheGroups) {
    const IPORT a = rx(A), b = rx(B), c = rx(C), d = rx(D);
    std::vector<IPORT_SET> groups = {{a, c}, {b, d}, {c, d}};
    std::sort(groups.begin(), groups.end());
    // Whatever order the fabric nodes find the groups in, the result is the same.
    do {
        const MERGED merged = merge(groups);
        ASSERT_EQ(merged.sets.size(), 2u);
        EXPECT_EQ(merged.sets[0], (IPORT_SET{a, c, d}));
        EXPECT_EQ(merged.sets[1], (IPORT_SET{b, d}));
        EXPECT_EQ(*merged.index.at(a), (IPORT_SET{a, c, d}));
        EXPECT_EQ(*merged.index.at(c), (IPORT_SET{a, c, d}));
        // d is in both stored sets and points at the last.
        EXPECT_EQ(merged.index.at(d), &merged.sets[1]);
        EXPECT_EQ(merged.index.at(b), &merged.sets[1]);
    } while (std::next_permutation(groups.begin(), groups.end()));

    // Two fabric nodes feeding the same ports give one group.
    EXPECT_EQ(merge({{a, b}, {a, b}}).sets.size(), 1u);
}

TEST(HssiDeviceInfoSharedIports, RepresentativeIsTheSmallestMemberByValue) {
    HSSI_DEVICE_INFO info(nullptr, nullptr, 1, true);
    HSSI_DEVICE_INFO::merge_shared_iport_groups({{rx(A), rx(C)}, {rx(B), rx(D)}, {rx(C), rx(D)}},
                                                &ACCESS::shared_iport_sets(info), &ACCESS::shared_iport_info_map(info));
    struct CASE {
        uint32_t port, representative;
    } cases[] = {{A, A}, {C, A}, {D, B}, {B, B}, {Z, Z}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.port);
        // Bound to a reference: the unmapped answer must not refer to the dead temporary.
        const IPORT& representative = info.get_shared_iport_representative(rx(c.port));
        EXPECT_EQ(representative, rx(c.representative));
    }

    IPORT_SET empty;
    ACCESS::shared_iport_info_map(info)[rx(W)] = &empty;
    EXPECT_INTERNAL_ERROR(info.get_shared_iport_representative(rx(W)),
                          "!(shared_iport_info_set_iter->second->empty())");
}

}  // namespace
