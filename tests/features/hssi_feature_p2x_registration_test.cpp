// Core-interface registration on a generated ZC part: the routing nodes of the listed routing-element
// types, and the terminals of the listed atoms that reach core-side atoms (device section 4: the I/O
// buffers and pads), registered with the core-interface module.
#include "features/hssi_feature_p2x_registration.h"

#include "device_model/hssi_device_data_access.h"
#include "device_model/hssi_util.h"
#include "modules/hssi_feature_context.h"
#include "platform/cdb/cdb_atom_term_testing.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/hinf/hinf_device_data_testing.h"
#include "platform/p2x/p2x_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "tests/support/internal_error.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr uint16_t XCVR_ELEMENT = 5100;  // the listed transceiver atom type
constexpr uint16_t OTHER_ELEMENT = 5101;
constexpr uint32_t OUT_A = 900, OUT_B = 901, IN_A = 910, IN_B = 911, IN_C = 912, IN_D = 913;
constexpr uint32_t CORE_IN = 10, CORE_OUT = 114;

struct P2X_REGISTRATION : ::testing::Test {
    XCVR_PART_FIXTURE fx{SYNTH_XCVR_FAMILY::ZC};
    HSSI_FEATURE_CONTEXT context;
    HSSI_FEATURE_P2X_REGISTRATION feature;

    void set_up(const std::function<void(HINF_DEVICE_DATA_DESC&)>& adjust = {}) {
        HINF_DEVICE_DATA_DESC desc = fx.part->device_data;
        desc.m_p2x_atom_types = {static_cast<CDB_ATOM_TYPE>(XCVR_ELEMENT)};
        if (adjust) adjust(desc);
        hinf_device_data_register(static_cast<DEV_FAMILY_ENUM>(fx.part->table.family), desc);
        init_feature_context(context, *fx.part, fx.builder.netlist(), fx.fpp_device, fx.fpp_design);
        feature.set_context(&context);
    }
    // The part's core-interface routing elements: every gid of the type on the die (the channels' among them).
    std::vector<DEV_GLOBAL_ID> boundary_res() const {
        const DEV_DEVICE& device = fx.part->device.device();
        std::vector<DEV_GLOBAL_ID> gids = device.get_die_info()->get_global_ids(
            device.get_basic_info()->get_element_by_enum(synth::HSSI_BOUNDARY_RE));
        for (const SYNTH_XCVR_CHANNEL& channel : fx.part->strips[0].channels)
            EXPECT_NE(std::find(gids.begin(), gids.end(), channel.boundary_tx), gids.end());
        std::sort(gids.begin(), gids.end());
        return gids;
    }
    static std::vector<DEV_GLOBAL_ID> registered_gids() {
        std::vector<DEV_GLOBAL_ID> gids;
        for (const FPP_RR_NODE* node : p2x_rr_nodes()) gids.push_back(static_cast<DEV_GLOBAL_ID>(node->payload()));
        std::sort(gids.begin(), gids.end());
        return gids;
    }
    FPP_CELL* cell_of(CDB_ATOM_NODE* atom) {
        FPP_CELL* cell = FPP_CELL::create(&fx.fpp_design, nullptr);
        cell->set_payload(atom->get_id());
        cell->set_name(atom->get_instance_name());
        return cell;
    }
    CDB_ATOM_NODE* core_atom(CDB_NETLIST_BUILDER& b, const std::string& name) {
        return b.atom(name, static_cast<uint16_t>(synth::IO_INPUT_BUFFER), synth::IO_INPUT_BUFFER);
    }
};

}  // namespace

// The device data is made once per process, so each listing is a test of its own.
struct P2X_ROUTE_LISTING : P2X_REGISTRATION, ::testing::WithParamInterface<int> {};

TEST_P(P2X_ROUTE_LISTING, EveryRoutingElementOfTheListedTypeIsRegisteredOncePerListing) {
    const int listings = GetParam();
    set_up(
        [&](HINF_DEVICE_DATA_DESC& desc) { desc.m_p2x_route_element_types.assign(listings, synth::HSSI_BOUNDARY_RE); });
    ASSERT_FALSE(boundary_res().empty());
    EXPECT_TRUE(feature.create_device());
    std::vector<DEV_GLOBAL_ID> expected;
    for (int i = 0; i < listings; ++i)
        for (DEV_GLOBAL_ID gid : boundary_res()) expected.push_back(gid);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(registered_gids(), expected);
    for (const FPP_RR_NODE* node : p2x_rr_nodes()) EXPECT_EQ(node->device(), &fx.fpp_device);
}

INSTANTIATE_TEST_SUITE_P(Listings, P2X_ROUTE_LISTING, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Listed" + std::to_string(info.param) + "Times";
                         });

TEST_F(P2X_REGISTRATION, ARefusedRoutingNodeIsAnInternalError) {
    set_up();
    p2x_refuse_rr_nodes(true);
    EXPECT_INTERNAL_ERROR(feature.create_device(), "P2X::register_rr_node(rr_node)");
}

TEST_F(P2X_REGISTRATION, TerminalsReachingTheCoreSideAreRegisteredAsCellPorts) {
    CDB_NETLIST_BUILDER& b = fx.builder;
    // The transceiver atom sits in a blackbox: the walk enters child netlists.
    CDB_NETLIST_BUILDER ip = b.blackbox("ip");
    CDB_ATOM_NODE* xcvr = ip.atom("xcvr", XCVR_ELEMENT, XCVR_ELEMENT);
    CDB_ATOM_NODE* other = b.atom("other", OTHER_ELEMENT, OTHER_ELEMENT);
    CDB_ATOM_NODE* core1 = core_atom(b, "core1");
    CDB_ATOM_NODE* core2 = core_atom(ip, "core2");
    // OUT_A reaches two core atoms (one inside the blackbox): one registration. OUT_B reaches none.
    b.connect(xcvr, OUT_A, other, IN_A);
    b.connect(xcvr, OUT_A, core1, CORE_IN);
    b.connect(xcvr, OUT_A, core2, CORE_IN);
    b.connect(xcvr, OUT_B, other, IN_B);
    // Inputs: IN_A from core (registered), IN_B from a transceiver atom, IN_C tied, IN_D detached.
    CDB_ATOM_ITERM* from_core = b.connect(core1, CORE_OUT, xcvr, IN_A);
    b.connect(other, OUT_A, xcvr, IN_B);
    CDB_NETLIST_BUILDER::edit(xcvr).in(IN_C).in(IN_D);
    cdb_atom_iterm_tie_to_gnd(*xcvr->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(IN_C)));
    CDB_ATOM_ITERM* detached = b.connect(core2, CORE_OUT, xcvr, IN_D);
    cdb_atom_iterm_mark_detached_without_source(*detached);
    // An atom of the listed type without a cell is passed over; so is an atom of another type.
    CDB_ATOM_NODE* cellless = b.atom("cellless", XCVR_ELEMENT, XCVR_ELEMENT);
    b.connect(cellless, OUT_A, core1, CORE_IN);
    FPP_CELL* cell = cell_of(xcvr);
    cell_of(other);
    b.connect(other, OUT_B, core1, CORE_IN);
    set_up();

    EXPECT_TRUE(feature.create_design());
    const std::vector<P2X::CELL_PORT>& ports = p2x_cell_ports();
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0].m_cell, cell);
    EXPECT_EQ(ports[0].m_oterm, xcvr->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(OUT_A)));
    EXPECT_EQ(ports[0].m_link_type, P2X::REGULAR);
    EXPECT_EQ(ports[1].m_cell, cell);
    EXPECT_EQ(ports[1].m_iterm, from_core);
    EXPECT_EQ(ports[1].m_link_type, P2X::REGULAR);
}
