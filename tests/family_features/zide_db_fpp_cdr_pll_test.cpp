// The CDR PLL feature on a generated ZB part: which CDR PLL cluster locations may serve as a CMU (the
// placer path, where another channel's TX CGB must be reached, and the device-graph path, where two
// TX CGBs must be), and which CDR PLL cluster cells require it.
#include "family_features/zide_db_fpp_cdr_pll.h"

#include "foundation/hssi_module_symbol_table.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/hinf/hinf_device_data_testing.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"
#include "tests/support/feature_fixture.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <string>

namespace {

FPP_SYMBOL cluster(int type) {
    return HSSI_MODULE_SYMBOL_TABLE::instance()->cluster_type_symbol(static_cast<HINF_CLUSTER_TYPE_ENUM>(type));
}

enum class OWNER { FIRST_CHANNEL, ANOTHER_CHANNEL, NONE };

// Before the CDR PLL feature looks at the device, wraps the strip's first LC PLL location in a CDR PLL
// cluster that belongs to the first channel, to a channel location of its own, or to no channel.
class WRAP_PLL_IN_CLUSTER : public HSSI_FPP_FEATURE {
public:
    WRAP_PLL_IN_CLUSTER(FEATURE_FIXTURE& f, OWNER owner) : m_f(f), m_owner(owner) {}
    bool create_device() override {
        FPP_LOCATION* lc_pll = fpp_device()->get_location_by_payload(m_f.part().strips[0].lc_plls[0]);
        const FPP_LOCATION* tx_cgb = fpp_device()->get_location_by_payload(m_f.part().strips[0].channels[0].tx_cgb);
        if (lc_pll == nullptr || tx_cgb == nullptr) return false;
        m_pll_cluster = fpp_device()->create_location(cluster(3), "cdr_pll_cluster");
        m_pll_cluster->add_child(lc_pll);
        if (m_owner == OWNER::NONE) return true;
        FPP_LOCATION* channel = m_owner == OWNER::FIRST_CHANNEL
                                    ? tx_cgb->ancestor(cluster(11))
                                    : fpp_device()->create_location(cluster(11), "another_channel");
        if (channel == nullptr) return false;
        channel->add_child(m_pll_cluster);
        return true;
    }
    FPP_LOCATION* m_pll_cluster = nullptr;

private:
    FEATURE_FIXTURE& m_f;
    OWNER m_owner;
};

// The part with one channel per strip (one LC PLL feeding one TX CGB) or three (one feeding three), and
// device data naming the TX CGB's PLL clock input.
struct CDR_PLL_PART {
    explicit CDR_PLL_PART(int channels) : f(channels, {.channels = channels}) {
        HINF_DEVICE_DATA_DESC data = f.part().device_data;
        data.m_tx_cgb_clock_iports = {{static_cast<DB_INPUT_PORT_TYPE>(synth_xcvr::IPORT_TX_CGB_X1), 0}};
        hinf_device_data_register(static_cast<DEV_FAMILY_ENUM>(f.part().table.family), data);
    }
    FEATURE_FIXTURE f;
};

bool marked(const FPP_LOCATION* location) { return location->has_resource(FPP_SYMBOL::use("CDR_PLL_AS_CMU")); }

}  // namespace

TEST(ZideDbFppCdrPll, APllClusterServesAsCmuOnlyWhenItReachesAnotherChannelsTxCgb) {
    for (bool own : {true, false}) {
        CDR_PLL_PART p(1);
        WRAP_PLL_IN_CLUSTER* wrap =
            p.f.add(new WRAP_PLL_IN_CLUSTER(p.f, own ? OWNER::FIRST_CHANNEL : OWNER::ANOTHER_CHANNEL));
        p.f.add(new ZIDE_DB_FPP_CDR_PLL());
        ASSERT_TRUE(p.f.run("create_device"));
        ASSERT_NE(wrap->m_pll_cluster, nullptr);
        EXPECT_EQ(marked(wrap->m_pll_cluster), !own) << (own ? "own channel" : "another channel");
    }
}

TEST(ZideDbFppCdrPll, WithoutTxCgbLocationsAClusterMustReachTwoTxCgbs) {
    for (int channels : {1, 3}) {
        CDR_PLL_PART p(channels);
        WRAP_PLL_IN_CLUSTER* wrap = p.f.add(new WRAP_PLL_IN_CLUSTER(p.f, OWNER::NONE));
        ZIDE_DB_FPP_CDR_PLL* cdr_pll = p.f.add(new ZIDE_DB_FPP_CDR_PLL());
        // A cluster of no channel: the placer path takes nothing of it.
        ASSERT_TRUE(p.f.run("create_device"));
        ASSERT_FALSE(marked(wrap->m_pll_cluster));
        cdr_pll->mark_cmu_clusters_from_blocks(static_cast<DEV_ELEMENT_ENUM>(3377));
        EXPECT_EQ(marked(wrap->m_pll_cluster), channels == 3) << channels << " TX CGBs reached";
    }
}

TEST(ZideDbFppCdrPll, TxCgbPortGids) {
    CDR_PLL_PART p(1);
    ZIDE_DB_FPP_CDR_PLL* cdr_pll = p.f.add(new ZIDE_DB_FPP_CDR_PLL());
    ASSERT_TRUE(p.f.run("create_device"));
    const DEV_GLOBAL_ID tx_cgb = p.f.part().strips[0].channels[0].tx_cgb;
    const auto port = synth_xcvr::IPORT_TX_CGB_CLOCK;
    const DEV_GLOBAL_ID bit0 = cdr_pll->tx_cgb_port_gid(tx_cgb, 2, port, 0);
    const DEV_GLOBAL_ID bit1 = cdr_pll->tx_cgb_port_gid(tx_cgb, 2, port, 1);
    EXPECT_NE(bit0, DEV_ILLEGAL_GLOBAL_ID);
    EXPECT_NE(bit1, DEV_ILLEGAL_GLOBAL_ID);
    EXPECT_NE(bit0, bit1);
    EXPECT_EQ(cdr_pll->tx_cgb_port_gid(tx_cgb, 2, port, 2), DEV_ILLEGAL_GLOBAL_ID) << "beyond the bus";
    EXPECT_EQ(cdr_pll->tx_cgb_port_gid(tx_cgb, 1, port, 0), DEV_ILLEGAL_GLOBAL_ID) << "no such output";
    EXPECT_INTERNAL_ERROR(cdr_pll->tx_cgb_port_gid(DEV_ILLEGAL_GLOBAL_ID, 2, port, 0),
                          "block_gid != DEV_ILLEGAL_GLOBAL_ID");
}

TEST(ZideDbFppCdrPll, OnlyStandaloneCdrPllClusterCellsRequireTheCmuResource) {
    CDR_PLL_PART p(1);
    ZIDE_DB_FPP_CDR_PLL* cdr_pll = p.f.add(new ZIDE_DB_FPP_CDR_PLL());
    ASSERT_TRUE(p.f.build_models());
    auto cell = [&](FPP_SYMBOL type, const std::string& name, FPP_CELL* parent) {
        FPP_CELL* c = FPP_CELL::create(&p.f.design(), &p.f.module());
        c->set_type(type);
        c->set_name(name);
        if (parent != nullptr) parent->add_child(c);
        return c;
    };
    FPP_CELL* standalone = cell(cluster(3), "standalone", cell(FPP_SYMBOL::use("HSSI_TOP"), "top", nullptr));
    FPP_CELL* in_rx = cell(cluster(3), "in_rx", cell(cluster(7), "rx", nullptr));
    FPP_CELL* without_parent = cell(cluster(3), "without_parent", nullptr);
    ASSERT_TRUE(cdr_pll->create_design());
    const FPP_SYMBOL as_cmu = FPP_SYMBOL::use("CDR_PLL_AS_CMU");
    EXPECT_TRUE(standalone->has_requirement(as_cmu, FPP_VAL(FPP_SYMBOL::NULL_VALUE)));
    EXPECT_TRUE(in_rx->get_requirements().empty());
    EXPECT_TRUE(without_parent->get_requirements().empty());
}
