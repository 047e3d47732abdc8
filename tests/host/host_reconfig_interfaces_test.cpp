// The design reader's copy of the plug-in's reconfiguration-interface rule and the plug-in's own,
// over the same table: an interface loading every combination of the blocks a KSMM output reaches. The
// reader refuses exactly the interfaces the plug-in's classification stops on.
#include "host/host_reconfig_interfaces.h"
#include "netlist_ops/hssi_ksmm_util.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "tests/support/case_names.h"
#include "tests/support/internal_error.h"
#include "tests/support/zc_ze_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host_reconfig_interfaces_test {

namespace {

constexpr uint32_t KSMM_OUT = 4653;
constexpr uint32_t KSMM_IN = 3369;

struct FAMILY_CASE {
    SYNTH_XCVR_FAMILY family;
    const char* tag;
    DEV_ELEMENT_ENUM interface;
    int basic_type;
};

void PrintTo(const FAMILY_CASE& c, std::ostream* out) { *out << c.tag; }

class HostReconfigInterfaces : public ::testing::TestWithParam<FAMILY_CASE> {};

TEST_P(HostReconfigInterfaces, TheReaderRefusesWhatThePluginsClassificationStopsOn) {
    const FAMILY_CASE& c = GetParam();
    XCVR_PART_FIXTURE fx(c.family);
    const synth_xcvr::FAMILY_TABLE& t = fx.part->table;
    // The kinds of block the rule tells apart: transmitter, receiver, CDR PLL, LC PLL and master CGB.
    const std::vector<DEV_ELEMENT_ENUM> kinds = {t.tx_buf, t.rx_buf, t.cdr_pll, t.lc_pll, t.master_cgb};
    int refused = 0;
    for (unsigned loads = 0; loads < 1u << kinds.size(); ++loads) {
        const std::string name = "ksmm" + std::to_string(loads);
        CDB_ATOM_NODE* ksmm = fx.builder.atom(name, c.interface).basic_type(c.basic_type).out(KSMM_OUT);
        for (size_t k = 0; k < kinds.size(); ++k) {
            if ((loads >> k & 1u) == 0) continue;
            CDB_ATOM_NODE* load = fx.add_atom(name + "_load" + std::to_string(k), kinds[k]);
            CDB_NETLIST_BUILDER::connect(ksmm, KSMM_OUT, load, KSMM_IN);
        }
        bool stopped = false;
        try {
            HSSI_KSMM_UTIL::get_instance()->classify_interface(ksmm);
        } catch (const INTERNAL_ERROR_EXCEPTION&) {
            stopped = true;
        }
        const bool refused_here =
            host_mixed_reconfiguration_interface({ksmm}, &fx.part->device.device(), c.tag).has_value();
        EXPECT_EQ(refused_here, stopped) << "loads " << loads << " (bits: TX, RX, CDR PLL, LC PLL, master CGB)";
        refused += refused_here ? 1 : 0;
    }
    // Either clocking kind or both with any of the channel kinds, but a receiver with its CDR PLL alone:
    // 3 x (7 - 1) of the 32.
    EXPECT_EQ(refused, 18);
    HSSI_KSMM_UTIL::release_instance();
}

INSTANTIATE_TEST_SUITE_P(Families, HostReconfigInterfaces,
                         ::testing::Values(FAMILY_CASE{SYNTH_XCVR_FAMILY::ZB, "ZB", synth::element(1111), 101},
                                           FAMILY_CASE{SYNTH_XCVR_FAMILY::ZC, "ZC", synth::element(3441), 102}),
                         CASE_NAME());

}  // namespace

}  // namespace host_reconfig_interfaces_test
