// The reserve-pin feature on hand-made models: transceiver pins' I/O clusters lose their GPIO
// requirements; constrained and high-speed differential I/O clusters are put under transceiver cluster
// cells, shared by the clusters constrained into one cluster location.
#include "features/hssi_fpp_reserve_pin.h"

#include "family_modules/zide_dc_fpp_module.h"
#include "modules/hssi_feature_context.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cut/cut_atom_io_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform/pflow/pflow_location_constraints.h"
#include "tests/support/symbols.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

enum class PAD { PLAIN, TRANSCEIVER, NO_ATOM };

// A device with a receive and a transmit channel cluster location, each holding a pin location, and a
// pin location in no cluster; clusters of pads are made on demand.
struct RESERVE_PIN : ::testing::Test {
    XCVR_PART_FIXTURE part{SYNTH_XCVR_FAMILY::ZC};
    // Designs and devices of the cases, kept as long as the module that points at them.
    std::vector<std::unique_ptr<FPP_DESIGN>> designs;
    std::vector<std::unique_ptr<FPP_DEVICE>> devices;
    ZIDE_DC_FPP_MODULE module;
    FPP_DEVICE device;
    PFLOW_LOCATION_CONSTRAINTS constraints;
    HSSI_FEATURE_CONTEXT context;
    HSSI_FPP_RESERVE_PIN feature;
    const FPP_SYMBOL rx = sym("HSSI_RX_CHANNEL_CLUSTER"), tx = sym("HSSI_TX_CHANNEL_CLUSTER"),
                     duplex = sym("HSSI_M3_DUPLEX_CHANNEL_CLUSTER"), gpio = sym("GPIO"),
                     io_function = sym("IO_FUNCTION");
    FPP_LOCATION *rx_cluster = nullptr, *tx_cluster = nullptr;
    int names = 0;

    RESERVE_PIN() {
        part.attach(module);
        pflow_env_set_location_constraints(*PFLOW_ENV::get(), &constraints);
        context.m_fpp_device = &device;
        context.m_fpp_design = &part.fpp_design;
        context.m_module = &module;
        feature.set_context(&context);
    }
    ~RESERVE_PIN() override { pflow_env_set_location_constraints(*PFLOW_ENV::get(), nullptr); }

    void add_channel_clusters(bool with_rx) {
        if (with_rx) rx_cluster = cluster_location(rx, "rx_cluster", 100);
        tx_cluster = cluster_location(tx, "tx_cluster", 200);
        device.create_location(sym("PIN"), "loose_pin")->set_payload(300);
    }
    FPP_LOCATION* cluster_location(FPP_SYMBOL type, const std::string& name, int pin_gid) {
        FPP_LOCATION* cluster = device.create_location(type, name);
        FPP_LOCATION* pin = device.create_location(sym("PIN"), name + "_pin");
        pin->set_payload(pin_gid);
        cluster->add_child(pin);
        return cluster;
    }

    // An I/O cluster with GPIO requirements and pads of the given kinds; `constrain_to` constrains the
    // pad of that position (-1: none) to the block gid.
    FPP_CELL* io_cluster(std::vector<PAD> pads, bool input_buffer = false, int constrained_pad = -1,
                         int constrain_to = 0, bool hsdi = false) {
        const std::string name = "io" + std::to_string(names++);
        FPP_CELL* k = module.create_cell(sym("IO_CLUSTER"), name);
        k->add_requirement(FPP_REQUIREMENT(gpio, FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0));
        k->add_requirement(FPP_REQUIREMENT(io_function, FPP_VAL(gpio), 1, 0));
        if (hsdi) k->add_requirement(FPP_REQUIREMENT(sym("IOSTD"), FPP_VAL(sym("HSSI_DIFFIO")), 1, 0));
        for (size_t i = 0; i < pads.size(); ++i) {
            const std::string pad_name = name + "_pad" + std::to_string(i);
            FPP_CELL* pad = nullptr;
            if (pads[i] == PAD::NO_ATOM) {
                pad = module.create_cell(sym("IO_PAD"), pad_name);
            } else {
                CDB_ATOM_NODE* atom = part.builder.atom(pad_name, 649).basic_type(205);
                if (pads[i] == PAD::TRANSCEIVER) cut_atom_io_set_hssi_pin_type(atom, CUT_HSSI_PIN_TRANSCEIVER);
                if (static_cast<int>(i) == constrained_pad)
                    constraints.add(atom, static_cast<DEV_GLOBAL_ID>(constrain_to));
                pad = module.create_cell(sym("IO_PAD"), atom);
            }
            k->add_child(pad);
        }
        if (input_buffer) k->add_child(module.create_cell(sym("IO_INPUT_BUFFER"), name + "_ibuf"));
        return k;
    }
    // A fresh design and device for one case.
    FPP_DESIGN& fresh_design() {
        designs.push_back(std::make_unique<FPP_DESIGN>());
        pcc_module_set_fpp_design(module, designs.back().get());
        context.m_fpp_design = designs.back().get();
        return *designs.back();
    }
    FPP_DEVICE& fresh_device() {
        devices.push_back(std::make_unique<FPP_DEVICE>());
        context.m_fpp_device = devices.back().get();
        return *devices.back();
    }
    bool has_gpio(const FPP_CELL* k) const {
        return k->has_requirement(gpio, FPP_VAL(FPP_SYMBOL::NULL_VALUE)) ||
               k->has_requirement(io_function, FPP_VAL(gpio));
    }
};

TEST_F(RESERVE_PIN, ATransceiverPinBeforeAConstrainedPadOnlyLosesTheGpioRequirements) {
    add_channel_clusters(true);
    FPP_CELL* k = io_cluster({PAD::TRANSCEIVER, PAD::PLAIN}, false, 1, 200);
    FPP_CELL* plain = io_cluster({PAD::PLAIN});
    ASSERT_TRUE(feature.create_design());
    EXPECT_FALSE(has_gpio(k));
    EXPECT_EQ(k->parent(), nullptr);
    // An unconstrained cluster of an ordinary pin is left as it is.
    EXPECT_TRUE(has_gpio(plain));
    EXPECT_EQ(plain->parent(), nullptr);
}

TEST_F(RESERVE_PIN, ClustersConstrainedIntoOneClusterLocationShareItsCell) {
    for (bool occupied : {false, true}) {
        SCOPED_TRACE(occupied ? "location holds a cell" : "empty location");
        FPP_DESIGN& design = fresh_design();
        FPP_DEVICE& fresh = fresh_device();
        FPP_LOCATION* cluster_location = fresh.create_location(tx, "tx_cluster");
        FPP_LOCATION* pin = fresh.create_location(sym("PIN"), "tx_pin");
        pin->set_payload(200);
        cluster_location->add_child(pin);
        FPP_CELL* placed = nullptr;
        if (occupied) {
            placed = module.create_cell(tx, "placed");
            placed->place(cluster_location);
        }
        // The constrained pad comes after an unconstrained one; the atomless pad is still walked past.
        FPP_CELL* a = io_cluster({PAD::NO_ATOM, PAD::PLAIN}, false, 1, 200);
        FPP_CELL* b = io_cluster({PAD::PLAIN}, true, 0, 200);
        ASSERT_TRUE(feature.create_design());

        ASSERT_NE(a->parent(), nullptr);
        EXPECT_EQ(a->parent(), b->parent());
        EXPECT_EQ(a->parent()->type(), tx);
        if (occupied) {
            EXPECT_EQ(a->parent(), placed);
        }
        EXPECT_EQ(design.get_cells(tx).size(), 1u);
        EXPECT_FALSE(has_gpio(a));
        EXPECT_FALSE(has_gpio(b));
    }
}

TEST_F(RESERVE_PIN, AnUnconstrainedHighSpeedDifferentialClusterGetsAChannelCellOfItsOwn) {
    const struct {
        const char* what;
        bool device_has_rx;
        bool input_buffer;
        const char* expected;
    } cases[] = {
        {"output pin", true, false, "HSSI_TX_CHANNEL_CLUSTER"},
        {"input pin", true, true, "HSSI_RX_CHANNEL_CLUSTER"},
        {"device without receive clusters", false, false, "HSSI_M3_DUPLEX_CHANNEL_CLUSTER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_design();
        FPP_DEVICE& fresh = fresh_device();
        for (FPP_SYMBOL type : {rx, tx, duplex})
            if (type != rx || c.device_has_rx) fresh.create_location(type, "cluster");
        FPP_CELL* k = io_cluster({PAD::PLAIN}, c.input_buffer, -1, 0, true);
        FPP_CELL* other = io_cluster({PAD::PLAIN}, c.input_buffer, -1, 0, true);
        ASSERT_TRUE(feature.create_design());
        ASSERT_NE(k->parent(), nullptr);
        EXPECT_EQ(k->parent()->type(), sym(c.expected));
        EXPECT_NE(k->parent(), other->parent()) << "unconstrained clusters share nothing";
        EXPECT_FALSE(has_gpio(k));
    }
}

TEST_F(RESERVE_PIN, AConstrainedPadOutsideAnyClusterKeepsTheEarlierChoice) {
    add_channel_clusters(true);
    // A differential pad first chooses the transmit type; the later constrained pad lies in no cluster.
    FPP_CELL* chosen = io_cluster({PAD::PLAIN, PAD::PLAIN}, false, 1, 300, true);
    // Without a differential pad nothing is chosen: the cluster stays as it is.
    FPP_CELL* unchosen = io_cluster({PAD::PLAIN}, false, 0, 300);
    ASSERT_TRUE(feature.create_design());
    ASSERT_NE(chosen->parent(), nullptr);
    EXPECT_EQ(chosen->parent()->type(), tx);
    EXPECT_FALSE(has_gpio(chosen));
    EXPECT_EQ(unchosen->parent(), nullptr);
    EXPECT_TRUE(has_gpio(unchosen));
}

TEST_F(RESERVE_PIN, AClusterWithAParentOrWithoutADeviceLocationOnlyLosesItsGpioRequirements) {
    // No transmit cluster location on this device: nothing to reserve, but the pin is still no GPIO.
    device.create_location(rx, "rx_only");
    FPP_CELL* homeless = io_cluster({PAD::PLAIN}, false, -1, 0, true);
    FPP_CELL* held = io_cluster({PAD::PLAIN}, false, -1, 0, true);
    FPP_CELL* holder = module.create_cell(sym("HOLDER"), "holder");
    holder->add_child(held);
    ASSERT_TRUE(feature.create_design());
    EXPECT_EQ(homeless->parent(), nullptr);
    EXPECT_FALSE(has_gpio(homeless));
    EXPECT_EQ(held->parent(), holder);
    EXPECT_FALSE(has_gpio(held));
    EXPECT_TRUE(part.fpp_design.get_cells(tx).empty());
}

}  // namespace
