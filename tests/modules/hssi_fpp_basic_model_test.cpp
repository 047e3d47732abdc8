// The basic model's I/O-cluster requirement adjustment: which I/O clusters the placer grouped with
// transceiver blocks lose their general-purpose I/O requirements and which gain "DIB" or "HPS_IO".
#include "modules/hssi_fpp_basic_model.h"

#include "foundation/hssi_module_symbol_table.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_pcc_atom_info.h"
#include "platform/cut/cut_atom_io.h"
#include "platform/cut/cut_atom_io_testing.h"
#include "platform/cut/cut_hssi_util.h"
#include "platform/cut/cut_hssi_util_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/pcc_module_testing.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform_fixtures/cdb/cdb_netlist_builder.h"
#include "tests/support/internal_error.h"
#include "tests/support/module_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

constexpr int NONE = 0;
constexpr int DIB = 20;
constexpr int HPS = 24;

// The feature keeps a pointer to context, so a test steers it by changing fields of context
// between calls. Module and context must refer to the same design: cells are made through the
// module, while the feature takes its design from the context.
struct BASIC_MODEL : ::testing::Test {
    ZB_PART part{3};
    CDB_NETLIST_BUILDER netlist;
    CDB_PCC_ATOM_INFO atoms{&netlist.netlist()};
    TEST_ZB_MODULE module;
    HSSI_FPP_BASIC_MODEL feature{nullptr};
    HSSI_FEATURE_CONTEXT context;
    std::unique_ptr<HINF_DEVICE_DATA> data;

    BASIC_MODEL() {
        part.attach(module);
        pcc_module_set_atom_info(module, &atoms);
        feature.set_context(&context);
        context.m_module = &module;
        context.m_fpp_design = &part.fpp_design;
        context.m_symbol_table = module.symbol_table();
        set_cluster_types({DIB, HPS});
    }
    // Replaces the device data with one empty record per type. The assignment destroys the old
    // object, so the context pointer has to be updated right after it.
    void set_cluster_types(std::vector<int> types) {
        HINF_DEVICE_DATA_DESC desc;
        for (int type : types) desc.m_clusters.push_back({static_cast<HINF_CLUSTER_TYPE_ENUM>(type), {}});
        data = std::make_unique<HINF_DEVICE_DATA>(desc);
        context.m_device_data = data.get();
    }
    FPP_SYMBOL cluster_symbol(int type) const {
        return module.symbol_table()->cluster_type_symbol(static_cast<HINF_CLUSTER_TYPE_ENUM>(type));
    }
    // "NAME" or "NAME=VALUE" per requirement.
    static std::set<std::string> requirements(const FPP_CELL* cell) {
        // A set makes the comparison independent of the order in which requirements are removed
        // and added. A requirement without a value prints as its bare name, such as GPIO, one with
        // a value as IO_FUNCTION=GPIO.
        std::set<std::string> out;
        for (const FPP_REQUIREMENT& r : cell->get_requirements())
            out.insert(std::string(r.name().cname()) +
                       (r.value().is_null() ? "" : std::string("=") + r.value().cname()));
        return out;
    }
};

// A cluster without the GPIO requirement is left alone, even under HPS with a transceiver pin.
// Otherwise an HPS parent adds HPS_IO and IO_FUNCTION=HPS_IO, and a DIB parent adds DIB; both drop
// GPIO and IO_FUNCTION=GPIO but keep SE_IO and DIFF_IO_IN. With no such parent, a transceiver pin,
// transceiver I/O or transceiver block strips all four. Reference use keeps the GPIO pair in the
// HPS case and the full set in the pin case.
TEST_F(BASIC_MODEL, IoClusterRequirementsFollowTheirSurroundings) {
    struct CASE {
        const char* name;
        bool gpio;
        int enclosing;            // cluster type of a parent cluster, NONE for none
        const char* parent_type;  // a parent of another type when no enclosing cluster
        bool reference_use;       // the input buffer feeds input 17076 of element 3451
        CUT_HSSI_PIN_TYPE pin;
        bool hssi_io;
        std::set<std::string> expected;
    };
    const std::set<std::string> ALL = {"GPIO", "IO_FUNCTION=GPIO", "SE_IO", "DIFF_IO_IN"};
    const CASE cases[] = {
        {"no GPIO requirement",
         false,
         HPS,
         nullptr,
         false,
         CUT_HSSI_PIN_TRANSCEIVER,
         false,
         {"IO_FUNCTION=GPIO", "SE_IO", "DIFF_IO_IN"}},
        {"HPS cluster, reference use",
         true,
         HPS,
         nullptr,
         true,
         CUT_HSSI_PIN_NONE,
         false,
         {"GPIO", "IO_FUNCTION=GPIO", "SE_IO", "DIFF_IO_IN", "HPS_IO", "IO_FUNCTION=HPS_IO"}},
        {"HPS cluster",
         true,
         HPS,
         nullptr,
         false,
         CUT_HSSI_PIN_NONE,
         false,
         {"SE_IO", "DIFF_IO_IN", "HPS_IO", "IO_FUNCTION=HPS_IO"}},
        {"DIB cluster", true, DIB, nullptr, false, CUT_HSSI_PIN_NONE, false, {"SE_IO", "DIFF_IO_IN", "DIB"}},
        {"transceiver pin", true, NONE, nullptr, false, CUT_HSSI_PIN_TRANSCEIVER, false, {}},
        {"transceiver pin, reference use", true, NONE, nullptr, true, CUT_HSSI_PIN_TRANSCEIVER, false, ALL},
        {"transceiver I/O", true, NONE, nullptr, false, CUT_HSSI_PIN_NONE, true, {}},
        {"under a transceiver block", true, NONE, "HSSI_SOME_CLUSTER", false, CUT_HSSI_PIN_NONE, false, {}},
        {"general-purpose I/O", true, NONE, "OTHER_CLUSTER", false, CUT_HSSI_PIN_NONE, false, ALL},
    };
    const FPP_SYMBOL gpio = module.m_gpio_symbol;
    const FPP_SYMBOL io_function = module.m_io_function_symbol;
    const FPP_SYMBOL null = FPP_SYMBOL::NULL_VALUE;
    int n = 0;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The netlist is shared by all cases, so a running number keeps atom and cell names
        // distinct.
        const std::string k = std::to_string(n++);
        // A fresh design per case leaves the clusters of earlier cases out of the adjustment. Both
        // the module and the context are pointed at it before any cell is made.
        FPP_DESIGN design;
        pcc_module_set_fpp_design(module, &design);
        context.m_fpp_design = &design;

        CDB_ATOM_NODE* pad = netlist.atom("pad" + k, synth::IO_PAD);
        CDB_ATOM_NODE* ibuf = netlist.atom("ibuf" + k, synth::IO_INPUT_BUFFER).out(114);
        // Elements 3451 and 3452 get the same connection to input 17076, but only 3451 counts as a
        // reference use, so the port number alone does not decide.
        CDB_ATOM_NODE* load = netlist.atom("hip" + k, c.reference_use ? 3451 : 3452);
        CDB_NETLIST_BUILDER::connect(ibuf, 114, load, 17076);
        cut_atom_io_set_hssi_pin_type(pad, c.pin);
        cut_hssi_util_set_hssi_io(pad, c.hssi_io);

        FPP_CELL* cluster = module.create_cell(module.m_io_cluster_symbol, "io_cluster" + k);
        cluster->add_child(module.create_cell(module.m_io_input_buffer_symbol, ibuf));
        cluster->add_child(module.create_cell(module.m_io_pad_symbol, pad));
        if (c.gpio) cluster->add_requirement(FPP_REQUIREMENT(gpio, FPP_VAL(null), 1, 0));
        cluster->add_requirement(FPP_REQUIREMENT(io_function, FPP_VAL(gpio), 1, 0));
        cluster->add_requirement(FPP_REQUIREMENT(FPP_SYMBOL::use("SE_IO"), FPP_VAL(null), 1, 0));
        cluster->add_requirement(FPP_REQUIREMENT(FPP_SYMBOL::use("DIFF_IO_IN"), FPP_VAL(null), 1, 0));
        // An enclosing type takes precedence over parent_type; with neither, the symbol is null
        // and the cluster stays without a parent.
        const FPP_SYMBOL parent_type = c.enclosing != NONE        ? cluster_symbol(c.enclosing)
                                       : c.parent_type != nullptr ? FPP_SYMBOL::use(c.parent_type)
                                                                  : null;
        if (!parent_type.is_null()) {
            // The enclosing cluster may sit further up.
            FPP_CELL* top = module.create_cell(parent_type, "top" + k);
            FPP_CELL* middle = module.create_cell(FPP_SYMBOL::use("MIDDLE"), "middle" + k);
            top->add_child(middle);
            middle->add_child(cluster);
            if (c.parent_type != nullptr) {
                // For parent_type the direct parent carries the type as well. In the enclosing
                // cases it sits only on the grandparent, so the search has to go past MIDDLE.
                middle->set_type(parent_type);
            }
        }
        EXPECT_TRUE(feature.adjust_io_cluster_requirements());
        EXPECT_EQ(requirements(cluster), c.expected);
    }
}

// The parent has the HPS type, but no record in the device data names that type, so it is not
// treated as enclosing: GPIO stays and no HPS_IO is added.
TEST_F(BASIC_MODEL, WithoutClusterRecordsNoClusterEncloses) {
    set_cluster_types({});
    CDB_ATOM_NODE* pad = netlist.atom("pad", synth::IO_PAD);
    FPP_CELL* top = module.create_cell(cluster_symbol(HPS), std::string("top"));
    FPP_CELL* cluster = module.create_cell(module.m_io_cluster_symbol, std::string("io_cluster"));
    top->add_child(cluster);
    cluster->add_child(module.create_cell(module.m_io_pad_symbol, pad));
    cluster->add_requirement(FPP_REQUIREMENT(module.m_gpio_symbol, FPP_VAL(), 1, 0));
    EXPECT_TRUE(feature.adjust_io_cluster_requirements());
    EXPECT_EQ(requirements(cluster), std::set<std::string>{"GPIO"});
}

// A null design is an internal error, not a false return.
TEST_F(BASIC_MODEL, NeedsADesign) {
    context.m_fpp_design = nullptr;
    EXPECT_INTERNAL_ERROR(feature.adjust_io_cluster_requirements(), "m_fpp_design != NULL");
}

}  // namespace
