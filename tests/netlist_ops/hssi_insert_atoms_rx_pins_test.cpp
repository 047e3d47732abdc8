// The RX-pin and reserved-TX-pin steps of the atom insertion: PMA RX buffers behind RX pins used as
// reference clocks (inserted, or the design's own reused), the IO-PLL check of the "HIGH SPEED
// DIFFERENTIAL I/O" standard, and PMA TX buffers on reserved TX pins.
#include "netlist_ops/hssi_high_speed_differential_io.h"
#include "netlist_ops/hssi_insert_atoms_op.h"

#include "device_model/hssi_device_data_access.h"
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_util.h"
#include "platform/amm/amm_atom_mod_utility_testing.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term_testing.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_zb_hssi_pma_util.h"
#include "platform/cut/cut_zb_hssi_pma_util_testing.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "tests/support/hssi_child_process.h"
#include "tests/support/internal_error.h"
#include "tests/support/workaround_flow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hssi_insert_atoms_rx_pins_test {

namespace {

using ENUMS = std::map<uint32_t, int>;

// Several port numbers below coincide, such as 10 for the pad's output and for the buffer's pad
// input. They do not clash, because output and input port types are separate enums and are looked
// up separately.
constexpr uint32_t PAD_OUT = 10;
constexpr uint32_t IBUF_PAD_IN = 10;
constexpr uint32_t IBUF_OUT = 114;
constexpr uint32_t OBUF_DATA_IN = 9;
constexpr uint32_t OBUF_PAD_OUT = 10;
constexpr uint32_t RX_BUF_IN = 2905;    // the RX-buffer input a reference-clock pin drives
constexpr uint32_t RX_BUF_OUT = 31001;  // the RX-buffer output that feeds the transceiver
constexpr uint32_t PLD_ADAPT_RX_IN = 31201;
constexpr uint32_t RX_BUF_CDR_CLOCK_IN = 17137;
constexpr uint32_t TX_BUF_OUT = 16803;
constexpr uint32_t TX_BUF_CGB_CLOCK_IN = 17169;
constexpr uint32_t LOAD_IN = 12;
// Set as the silicon revision in the PINS constructor and expected back as parameter 628 of the
// inserted ZB buffers.
constexpr int ZB_REVISION = 3;
constexpr ACF_VARIABLE_TYPE_ENUM IO_STANDARD = static_cast<ACF_VARIABLE_TYPE_ENUM>(968);

// Exposes the steps and the list they fill.
class TEST_INSERT_ATOMS_OP : public HSSI_INSERT_ATOMS_OP {
public:
    using HSSI_INSERT_ATOMS_OP::HSSI_INSERT_ATOMS_OP;
    using HSSI_INSERT_ATOMS_OP::insert_reserved_tx_bufs;
    using HSSI_INSERT_ATOMS_OP::insert_rx_pin_refclk_buffers;
    // Lists the atoms that the steps created. A buffer of the design that is reused does not
    // appear here, which the reuse test checks.
    const std::vector<HSSI_INSERTED_ATOM>& inserted() const { return m_inserted_atoms; }
};

// Holds the device, the netlist builders and the device information without being a Google Test
// fixture itself. The fixtures below inherit from it, and the child-process test creates one in
// its body, after it has decided not to skip.
struct PINS {
    explicit PINS(SYNTH_XCVR_FAMILY family) : flow(family) {
        cut_zb_hssi_pma_util_set_silicon_rev(static_cast<DEV_DEVICE_ENUM>(flow.fx.part->shape.part), ZB_REVISION);
    }

    // pad -> input buffer, the pad assigned to the device pad of that pin name.
    CDB_ATOM_NODE* input_pin(const std::string& name, const std::string& pin) {
        CDB_ATOM_NODE* pad = b().atom(name + "_pad", synth::IO_PAD).basic_type(205);
        CDB_ATOM_NODE* ibuf = b().atom(name, synth::IO_INPUT_BUFFER).basic_type(203).out(IBUF_OUT);
        CDB_NETLIST_BUILDER::connect(pad, PAD_OUT, ibuf, IBUF_PAD_IN);
        // The location goes on the pad atom, not on the input buffer, while the steps name their
        // new atoms after the buffer.
        assign_location(pad, pin);
        return ibuf;
    }
    // output buffer -> pad (a second pad makes the pin differential); the data input left unconnected.
    CDB_ATOM_NODE* output_pin(const std::string& name, const std::string& pin, const std::string& negative_pin = "") {
        // The data input is created but left open. That is what marks a reserved pin here: the
        // input term exists and has no source.
        CDB_ATOM_NODE* obuf = b().atom(name, synth::IO_OUTPUT_BUFFER).basic_type(204).in(OBUF_DATA_IN);
        CDB_ATOM_NODE* pad = b().atom(name + "_pad", synth::IO_PAD).basic_type(205);
        CDB_NETLIST_BUILDER::connect(obuf, OBUF_PAD_OUT, pad, 10);
        assign_location(pad, pin);
        if (!negative_pin.empty()) {
            CDB_ATOM_NODE* pad_n = b().atom(name + "_pad_n", synth::IO_PAD).basic_type(205);
            // The negative pad hangs on index 1 of the same output port type; index 0 already
            // drives the positive pad.
            CDB_NETLIST_BUILDER::connect(obuf, OBUF_PAD_OUT, 1, pad_n, 10, 0);
            assign_location(pad_n, negative_pin);
        }
        return obuf;
    }
    void assign_location(const CDB_ATOM_NODE* pad, const std::string& pin) {
        // An empty name leaves the pad without a location, as the IO-PLL test needs.
        if (pin.empty()) return;
        // The assignment is keyed by instance name, so the path of the pad is registered in the
        // same expression.
        acf_manager_add_instance_assignment(ACF_MANAGER::get(), hdb_instance_name_add_path(pad->get_string_hpath()),
                                            ACF_LOCATION_VARIABLE, hdb_option_make_string(pin));
    }
    // Loads join the pin's fanout in the order of the calls. The reuse test depends on this, since
    // it separates loads before the existing buffer from loads after it.
    CDB_ATOM_NODE* load(const std::string& name, DEV_ELEMENT_ENUM element, CDB_ATOM_NODE* ibuf, uint32_t iport,
                        int basic_type = 0) {
        CDB_ATOM_BUILD atom = b().atom(name, static_cast<uint16_t>(element));
        // Zero means that no basic type is given and the builder's own choice stands.
        if (basic_type != 0) atom.basic_type(static_cast<uint16_t>(basic_type));
        CDB_NETLIST_BUILDER::connect(ibuf, IBUF_OUT, atom, iport);
        return atom;
    }
    TEST_INSERT_ATOMS_OP op() {
        return TEST_INSERT_ATOMS_OP(hssi_get_device_data(), &device_info, &b().netlist(), &flow.atom_mod);
    }
    CDB_NETLIST_BUILDER& b() { return flow.fx.builder; }
    const synth_xcvr::FAMILY_TABLE& table() const { return flow.fx.part->table; }
    // Searches the top netlist only and returns null when no atom has the name, which tests use to
    // show that no buffer was made.
    CDB_ATOM_NODE* find(const std::string& name) const {
        for (CDB_ATOM_NODE* atom : flow.fx.builder.netlist().nodes())
            if (atom->get_instance_name() == name) return atom;
        return nullptr;
    }

    // The device information with its routing graph, which tells what the RX buffer's output reaches.
    HSSI_DEVICE_INFO& built_device_info() {
        // The utility must be initialised with the generated device before its device information
        // is asked for.
        hssi_get_util()->init(&flow.fx.part->device.device(), nullptr, 1, true, false);
        return *hssi_get_util()->get_device_info();
    }

    // Must stay declared before device_info: members are initialised in declaration order, and the
    // initialiser of device_info reads the part held in flow.
    WORKAROUND_FLOW flow;
    HSSI_DEVICE_INFO& device_info = built_device_info();
};

struct ZB_PINS : PINS, ::testing::Test {
    ZB_PINS() : PINS(SYNTH_XCVR_FAMILY::ZB) {}
};
struct ZC_PINS : PINS, ::testing::Test {
    ZC_PINS() : PINS(SYNTH_XCVR_FAMILY::ZC) {}
};

// Returns the term rather than the atom, so that a comparison also proves which output port feeds
// a load.
const CDB_ATOM_OTERM* oterm(const CDB_ATOM_NODE* atom, uint32_t oport) {
    return atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(oport), 0);
}

// --- RX pins used as reference clocks -----------------------------------------------------------------

TEST_F(ZB_PINS, OnFamily54AnRxPinWithoutLoadGetsARarpRxBuffer) {
    // The pin has an input buffer but nothing behind it. On this family that is enough for a
    // buffer to be inserted.
    CDB_ATOM_NODE* ibuf = input_pin("rx_pin", "PIN_rx_serial_ch0");
    input_pin("refclk_pin", "PIN_refclk_inp_0");  // a reference-clock pad is no RX pin
    TEST_INSERT_ATOMS_OP insert_atoms = op();
    EXPECT_TRUE(insert_atoms.insert_rx_pin_refclk_buffers());

    // The name is the input buffer's name plus a fixed suffix.
    CDB_ATOM_NODE* rx_buf = find("rx_pin_PMA_RX_BUF_RARP_FITTER_INSERTED");
    ASSERT_NE(rx_buf, nullptr);
    EXPECT_EQ(find("refclk_pin_PMA_RX_BUF_RARP_FITTER_INSERTED"), nullptr);
    EXPECT_EQ(rx_buf->get_element_enum(), table().rx_buf);
    EXPECT_EQ(static_cast<int>(rx_buf->get_basic_atom_type()), 170);
    EXPECT_EQ(source_of(rx_buf, RX_BUF_IN), oterm(ibuf, IBUF_OUT));
    const CDB_ATOM_ITERM* cdr_clock =
        rx_buf->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(RX_BUF_CDR_CLOCK_IN));
    // The clock input must exist and be tied to ground; the TX buffer's counterpart further down
    // is tied to VCC instead.
    ASSERT_NE(cdr_clock, nullptr);
    EXPECT_TRUE(cdr_clock->is_gnd());
    // The ZB buffer's values (the same with and without loads), the revision of the ZB device.
    EXPECT_EQ(rx_buf->parameters().enums, (ENUMS{{57131, 1},
                                                 {57141, 6},
                                                 {57138, 0},
                                                 {57177, 6},
                                                 {57179, 0},
                                                 {57164, 1},
                                                 {57130, 0},
                                                 {57139, 0},
                                                 {628, ZB_REVISION}}));
    EXPECT_EQ(rx_buf->parameters().bit_vectors.at(29900).to_text(), "00001000");
    ASSERT_EQ(insert_atoms.inserted().size(), 1u);
    EXPECT_EQ(insert_atoms.inserted()[0].m_atom, rx_buf);
    EXPECT_EQ(insert_atoms.inserted()[0].m_element, table().rx_buf);
}

// The same pin as in the ZB test. Without loads there is nothing to move, and this family does not
// insert a buffer for the pin alone.
TEST_F(ZC_PINS, ElsewhereAnRxPinWithoutLoadIsLeftAlone) {
    input_pin("rx_pin", "PIN_rx_serial_ch0");
    TEST_INSERT_ATOMS_OP insert_atoms = op();
    EXPECT_TRUE(insert_atoms.insert_rx_pin_refclk_buffers());
    EXPECT_TRUE(insert_atoms.inserted().empty());
    EXPECT_TRUE(amm_atom_mod_utility_changes(flow.atom_mod).empty());
}

// Only the adapter's input 31201 is within reach of an RX buffer; the core atom on input 12 is
// not. One such load is enough to put the buffer in, and then both loads move behind it.
TEST_F(ZC_PINS, ALoadTheRxBufferCouldFeedPutsEveryLoadBehindANewBuffer) {
    CDB_ATOM_NODE* ibuf = input_pin("rx_pin", "PIN_rx_serial_ch0");
    CDB_ATOM_NODE* logic = load("logic", synth::CORE_LAB, ibuf, LOAD_IN);
    CDB_ATOM_NODE* adapter = load("adapter", table().pld_adapt_rx, ibuf, PLD_ADAPT_RX_IN);
    TEST_INSERT_ATOMS_OP insert_atoms = op();
    EXPECT_TRUE(insert_atoms.insert_rx_pin_refclk_buffers());

    CDB_ATOM_NODE* rx_buf = find("rx_pin_PMA_RX_BUF_RARP_FITTER_INSERTED");
    ASSERT_NE(rx_buf, nullptr);
    EXPECT_EQ(static_cast<int>(rx_buf->get_basic_atom_type()), 136);
    for (const CDB_ATOM_NODE* moved : {logic, adapter})
        EXPECT_EQ(driver_of(moved, moved == logic ? LOAD_IN : PLD_ADAPT_RX_IN), rx_buf);
    // driver_of names only the atom, so the output port of the buffer is checked separately here.
    EXPECT_EQ(source_of(adapter, PLD_ADAPT_RX_IN), oterm(rx_buf, RX_BUF_OUT));
    EXPECT_EQ(driver_of(rx_buf, RX_BUF_IN), ibuf);
    // The pin output had loads: the values of a loaded element-3472 buffer.
    EXPECT_EQ(rx_buf->parameters().enums.at(5012), 1);
    // Parameter 4996 belongs to a buffer without loads, as the child-process test shows, so it
    // must be absent here.
    EXPECT_EQ(rx_buf->parameters().enums.count(4996), 0u);
    EXPECT_EQ(insert_atoms.inserted().size(), 1u);
}

// The fanout order is before, existing_rx_buf, after. The load ahead of the existing buffer moves
// behind it, while the one following it stays on the pin.
TEST_F(ZC_PINS, TheDesignsRxBufferIsReusedAndOnlyTheLoadsBeforeItMove) {
    CDB_ATOM_NODE* ibuf = input_pin("rx_pin", "PIN_rx_serial_ch0");
    CDB_ATOM_NODE* before = load("before", table().pld_adapt_rx, ibuf, PLD_ADAPT_RX_IN);
    CDB_ATOM_NODE* existing = load("existing_rx_buf", table().rx_buf, ibuf, RX_BUF_IN);
    CDB_NETLIST_BUILDER::edit(existing).out(RX_BUF_OUT);
    CDB_ATOM_NODE* after = load("after", table().pld_adapt_rx, ibuf, PLD_ADAPT_RX_IN);
    // Taken before the step; an equal count afterwards, together with the empty list, shows that
    // no atom was added.
    const size_t atoms = b().netlist().size();
    TEST_INSERT_ATOMS_OP insert_atoms = op();
    EXPECT_TRUE(insert_atoms.insert_rx_pin_refclk_buffers());

    EXPECT_EQ(b().netlist().size(), atoms);
    EXPECT_TRUE(insert_atoms.inserted().empty());
    EXPECT_EQ(driver_of(before, PLD_ADAPT_RX_IN), existing);
    EXPECT_EQ(driver_of(existing, RX_BUF_IN), ibuf);
    EXPECT_EQ(driver_of(after, PLD_ADAPT_RX_IN), ibuf);
}

// Each load misses a different condition: the core atom is the wrong element, the second adapter
// load uses port 12 instead of 31201, and the third has the right port but is marked as global.
// With no load that qualifies, no buffer is made and all three stay.
TEST_F(ZC_PINS, LoadsOutsideTheRxBuffersReachKeepThePinAsItIs) {
    CDB_ATOM_NODE* ibuf = input_pin("rx_pin", "PIN_rx_serial_ch0");
    load("logic", synth::CORE_LAB, ibuf, LOAD_IN);
    load("other_port", table().pld_adapt_rx, ibuf, LOAD_IN);
    CDB_ATOM_NODE* on_global = load("on_global", table().pld_adapt_rx, ibuf, PLD_ADAPT_RX_IN);
    on_global->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(PLD_ADAPT_RX_IN))->set_global(1);
    TEST_INSERT_ATOMS_OP insert_atoms = op();
    EXPECT_TRUE(insert_atoms.insert_rx_pin_refclk_buffers());
    EXPECT_TRUE(amm_atom_mod_utility_changes(flow.atom_mod).empty());
    EXPECT_EQ(oterm(ibuf, IBUF_OUT)->fanout().size(), 3u);
}

// The pin feeds two IO PLLs, marked by basic type 199, and one plain core atom. Two errors are
// expected, one for each PLL and none for the core atom.
TEST_F(ZB_PINS, HighSpeedDifferentialIoOnAnIoPllReferenceIsAnErrorPerIoPllAndStopsTheChain) {
    CDB_ATOM_NODE* ibuf = input_pin("pll_ref", "");
    // The next statement looks the pad up by path, so the names have to be registered first.
    flow.name_atoms();
    acf_manager_add_instance_assignment(ACF_MANAGER::get(), HDB_INSTANCE_NAME::find_path("pll_ref_pad"), IO_STANDARD,
                                        hdb_option_make_string("HIGH SPEED DIFFERENTIAL I/O"));
    load("iopll0", synth::CORE_LAB, ibuf, LOAD_IN, 199);
    load("logic", synth::CORE_LAB, ibuf, LOAD_IN);
    load("iopll1", synth::CORE_LAB, ibuf, LOAD_IN, 199);
    // An undriven output buffer on a TX pad, which the later step would give a TX buffer. It
    // serves as a probe for whether the chain went on after the error.
    CDB_ATOM_NODE* reserved = output_pin("tx_pin", "PIN_tx_serial_ch0");
    // Messages posted while the netlist was being built are left out by counting from here.
    const size_t posted = MSG_SINK::get().messages().size();

    // Runs the whole sequence of steps instead of a single one, since the point is that a failed
    // check ends it.
    EXPECT_FALSE(op().work());

    const std::vector<MSG_RECORD>& messages = MSG_SINK::get().messages();
    ASSERT_EQ(messages.size(), posted + 2);
    for (size_t i = posted; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].id, 20063u);
        EXPECT_EQ(messages[i].post_type, MSG_POST_ERROR);
        EXPECT_NE(messages[i].text.find("< pll_ref >"), std::string::npos) << messages[i].text;
    }
    // The reserved-TX-pin step did not run.
    EXPECT_EQ(source_of(reserved, OBUF_DATA_IN), nullptr);
}

// The comparison keeps case and blanks: a lower-case value or one trailing blank already makes it
// false. A null pad is accepted and gives false.
TEST(HssiHighSpeedDifferentialIo, IsTheExactStringAssignment) {
    EXPECT_FALSE(hssi_is_high_speed_differential_io(nullptr));
    CDB_NETLIST_BUILDER b;
    const struct {
        const char* name;
        const char* value;  // null: no assignment
        bool expected;
    } cases[] = {{"exact", "HIGH SPEED DIFFERENTIAL I/O", true},
                 {"lower_case", "high speed differential i/o", false},
                 {"trailing_blank", "HIGH SPEED DIFFERENTIAL I/O ", false},
                 {"other", "HCSL", false},
                 {"none", nullptr, false}};
    for (const auto& c : cases) {
        CDB_ATOM_NODE* pad = b.atom(c.name, 649).basic_type(205);
        HDB_INSTANCE_NAME* instance = hdb_instance_name_add_path(pad->get_string_hpath());
        if (c.value != nullptr)
            acf_manager_add_instance_assignment(ACF_MANAGER::get(), instance, IO_STANDARD,
                                                hdb_option_make_string(c.value));
        EXPECT_EQ(hssi_is_high_speed_differential_io(pad), c.expected) << c.name;
        // These pads have no location on the device, so the RX-pin half of the combined test
        // cannot apply and its result must equal the I/O standard's.
        EXPECT_EQ(hssi_is_rx_pin_or_hsdi_pad(pad), c.expected) << c.name;  // no pad of the device
    }
}

// --- reserved TX pins ---------------------------------------------------------------------------------------

TEST_F(ZB_PINS, AReservedTxPinsUndrivenOutputBufferGetsAPmaTxBuffer) {
    // Five output pins, of which two qualify: tx_pin, and tx_pin_n, whose positive pad lies on an
    // RX pad but whose negative pad lies on a TX pad. The others fail on one condition each: a pad
    // that is no TX pad, an input tied to VCC, or an input driven by logic.
    CDB_ATOM_NODE* reserved = output_pin("tx_pin", "PIN_tx_serial_ch0");
    CDB_ATOM_NODE* negative_only = output_pin("tx_pin_n", "PIN_rx_serial_ch1", "PIN_tx_serial_ch1");
    CDB_ATOM_NODE* on_rx_pad = output_pin("on_rx_pad", "PIN_rx_serial_ch2");
    CDB_ATOM_NODE* tied = output_pin("tied", "PIN_tx_serial_ch2");
    // A constant counts as a connection, so this pin is not reserved and the tie must survive the
    // step.
    cdb_atom_iterm_tie_to_vcc(*tied->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(OBUF_DATA_IN)));
    CDB_ATOM_NODE* driven = output_pin("driven", "PIN_tx_serial_ch3");
    CDB_NETLIST_BUILDER::connect(b().atom("logic", synth::CORE_LAB), 1, driven, OBUF_DATA_IN);
    TEST_INSERT_ATOMS_OP insert_atoms = op();
    EXPECT_TRUE(insert_atoms.insert_reserved_tx_bufs());

    CDB_ATOM_NODE* tx_buf = find("tx_pin_PMA_TX_BUF_FITTER_INSERTED");
    ASSERT_NE(tx_buf, nullptr);
    EXPECT_NE(find("tx_pin_n_PMA_TX_BUF_FITTER_INSERTED"), nullptr);
    for (const char* untouched : {"on_rx_pad", "tied", "driven"})
        EXPECT_EQ(find(std::string(untouched) + "_PMA_TX_BUF_FITTER_INSERTED"), nullptr) << untouched;
    EXPECT_EQ(source_of(on_rx_pad, OBUF_DATA_IN), nullptr);
    EXPECT_TRUE(tied->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(OBUF_DATA_IN))->is_vcc());

    EXPECT_EQ(tx_buf->get_element_enum(), table().tx_buf);
    EXPECT_EQ(static_cast<int>(tx_buf->get_basic_atom_type()), 175);
    // The new buffer drives the data input that was open, and from its TX output port in
    // particular.
    EXPECT_EQ(source_of(reserved, OBUF_DATA_IN), oterm(tx_buf, TX_BUF_OUT));
    const CDB_ATOM_ITERM* cgb_clock =
        tx_buf->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(TX_BUF_CGB_CLOCK_IN));
    ASSERT_NE(cgb_clock, nullptr);
    EXPECT_TRUE(cgb_clock->is_vcc());
    EXPECT_EQ(tx_buf->parameters().enums,
              (ENUMS{{57228, 0}, {57235, 1}, {57223, 0}, {57262, 0}, {57263, 0}, {628, ZB_REVISION}}));
    EXPECT_EQ(tx_buf->parameters().bit_vectors.at(29916).to_u64(), 8u);
    EXPECT_EQ(tx_buf->parameters().bit_vectors.at(29916).size(), 32u);
    EXPECT_EQ(tx_buf->parameters().bit_vectors.at(29917).to_u64(), 1u);
    // One entry for each inserted buffer, with tx_pin first.
    ASSERT_EQ(insert_atoms.inserted().size(), 2u);
    EXPECT_EQ(insert_atoms.inserted()[0].m_atom, tx_buf);
    (void)negative_only;
}

// The same pin gets a buffer on the ZB family; here the step succeeds and does nothing.
TEST_F(ZC_PINS, ElsewhereReservedTxPinsAreLeftAlone) {
    output_pin("tx_pin", "PIN_tx_serial_ch0");
    TEST_INSERT_ATOMS_OP insert_atoms = op();
    EXPECT_TRUE(insert_atoms.insert_reserved_tx_bufs());
    EXPECT_TRUE(insert_atoms.inserted().empty());
}

TEST_F(ZB_PINS, WithoutATxClusterConnectionTheBufferCannotBeMade) {
    // Works on a copy of the description, so the part of the fixture keeps its clusters.
    HINF_DEVICE_DATA_DESC desc = flow.fx.part->device_data;
    desc.m_clusters.clear();
    // Declared before the operation that takes its address, so it is destroyed after it.
    const HINF_DEVICE_DATA device_data(desc);
    CDB_ATOM_NODE* obuf = output_pin("tx_pin", "PIN_tx_serial_ch0");
    TEST_INSERT_ATOMS_OP insert_atoms(&device_data, &device_info, &b().netlist(), &flow.atom_mod);
    // The output port that drives the pin is looked up through the clusters. With none left the
    // lookup yields the invalid element, and the insertion stops with an internal error instead of
    // making an unconnected buffer.
    EXPECT_INTERNAL_ERROR(
        insert_atoms.insert_pma_tx_buf(obuf->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(OBUF_DATA_IN))),
        "oport_info.m_element_enum != DEV_ELEMENT_INVALID && oport_info.m_port_type != "
        "dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>()");
    // Both insertion functions need a term to attach to and raise an internal error on null.
    EXPECT_INTERNAL_ERROR(insert_atoms.insert_pma_tx_buf(nullptr), "dst_iterm != NULL");
    EXPECT_INTERNAL_ERROR(insert_atoms.insert_rarp_rx_buf(nullptr), "src_oterm != NULL");
}

// --- "hssi_reserve_pin_insert_atom": both steps as on family 54 -----------------------------------------

// Run by TheReservePinSwitchMakesZcBehaveAsFamily54 in a process of its own with the switch on at load.
TEST(HssiReservePinChild, ZcPinsAsOnFamily54) {
    // In a normal run of the whole program this test skips itself, because the switch must already
    // be on when the process loads. Only the parent test sets the variable.
    if (std::getenv("GXLINK_TEST_RESERVE_PIN_CHILD") == nullptr) GTEST_SKIP() << "run by its parent test";
    PINS pins(SYNTH_XCVR_FAMILY::ZC);
    pins.input_pin("rx_pin", "PIN_rx_serial_ch0");
    CDB_ATOM_NODE* obuf = pins.output_pin("tx_pin", "PIN_tx_serial_ch0");
    TEST_INSERT_ATOMS_OP insert_atoms = pins.op();
    EXPECT_TRUE(insert_atoms.insert_rx_pin_refclk_buffers());
    EXPECT_TRUE(insert_atoms.insert_reserved_tx_bufs());

    CDB_ATOM_NODE* rx_buf = pins.find("rx_pin_PMA_RX_BUF_RARP_FITTER_INSERTED");
    ASSERT_NE(rx_buf, nullptr);
    // The whole map again: one parameter for a buffer without loads, whereas the loaded buffer in
    // the ZC test above has 5012 and lacks this one.
    EXPECT_EQ(rx_buf->parameters().enums, (ENUMS{{4996, 1}}));  // an element-3472 buffer without loads
    CDB_ATOM_NODE* tx_buf = pins.find("tx_pin_PMA_TX_BUF_FITTER_INSERTED");
    ASSERT_NE(tx_buf, nullptr);
    EXPECT_EQ(driver_of(obuf, OBUF_DATA_IN), tx_buf);
    // The ZC reserved-buffer values; the output buffer has no revision to pass on.
    EXPECT_EQ(static_cast<int>(tx_buf->get_basic_atom_type()), 139);
    EXPECT_EQ(tx_buf->parameters().enums.at(5118), 1);
    EXPECT_EQ(tx_buf->parameters().enums.at(628), -1);
    EXPECT_EQ(tx_buf->parameters().bit_vectors.at(4626).to_u64(), 8u);
    // The ZB form of this setting must not be present beside the ZC one checked on the line above.
    EXPECT_EQ(tx_buf->parameters().bit_vectors.count(29916), 0u);
}

TEST(HssiReservePin, TheReservePinSwitchMakesZcBehaveAsFamily54) {
    const std::string ini = testing::TempDir() + "hssi_reserve_pin_insert_atom.ini";
    {
        // The inner block closes the stream, so the file is completely written before the child
        // reads it.
        std::ofstream out(ini);
        out << "hssi_reserve_pin_insert_atom=on\n";
    }
    // Starts this same test program again, limited to the one child test, with the settings file
    // and the marker variable in its environment.
    const CHILD_RESULT child = run_program("/proc/self/exe", {"--gtest_filter=HssiReservePinChild.ZcPinsAsOnFamily54"},
                                           {{"GXLINK_INI", ini}, {"GXLINK_TEST_RESERVE_PIN_CHILD", "1"}}, "");
    EXPECT_TRUE(child.exited && child.exit_code == 0) << child.out << child.err;
    // The exit code alone is not enough: it is also zero when the child test is skipped or the
    // filter matches nothing. This line appears only if the test ran and passed.
    EXPECT_NE(child.out.find("[  PASSED  ] 1 test"), std::string::npos) << child.out;
}

}  // namespace

}  // namespace hssi_insert_atoms_rx_pins_test
