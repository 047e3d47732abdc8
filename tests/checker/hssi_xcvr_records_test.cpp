// The records of the checker model: how a device channel picks its pad and name among the location's
// positive pads, how a design channel is named and states its location constraint, and what the
// group, face and channel-set records start with.
#include "checker/hssi_channel_set.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_face.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_pad_testing.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/pcc_module.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_location_constraints.h"
#include "platform/pflow/pflow_location_constraints_testing.h"
#include "tests/support/checker_fixture.h"
#include "tests/support/checker_test_access.h"
#include "tests/support/internal_error.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// String-data indices passed to dev_pad_set_string_data. The text at index 4 feeds a device
// record's name, the one at index 0 its location text. Tests set just the one they examine;
// without it the record falls back to the name of the pad location.
constexpr int PAD_TEXT = 4;
constexpr int PIN_NAME = 0;

// The checker is fetched from f in its initializer, so f has to stay declared before it.
// Locations, pads and cells are added in the test bodies, after the checker exists, and a record
// sees whatever is there when it is constructed.
struct RECORDS : ::testing::Test {
    CHECKER_FIXTURE f;
    HSSI_ERROR_MESSAGE_CHECKER* checker = f.acquire()->checker();

    // A TX channel location with pads of the given texts, none of whose clusters has an output buffer.
    FPP_LOCATION* channel_with_pads(std::initializer_list<const char*> texts) {
        // The fixed name tx_cluster_0 is what a record shows when no pad is chosen. The pad names
        // restart at pad0 on each call, so a test should call this once.
        FPP_LOCATION* channel = f.location("HSSI_TX_CHANNEL_CLUSTER", "tx_cluster_0");
        int n = 0;
        for (const char* text : texts)
            dev_pad_set_string_data(f.add_pad(channel, "pad" + std::to_string(n++), false), PAD_TEXT, text);
        return channel;
    }
    // The factory returns a raw pointer that the caller owns, hence the wrapping. Partner and PMA
    // aux locations are left null here; the tests that need them call the factory directly.
    std::unique_ptr<HSSI_XCVR_CHANNEL> device_record(FPP_LOCATION* location,
                                                     HSSI_CHANNEL_KIND kind = HSSI_CHANNEL_KIND::TX) {
        return std::unique_ptr<HSSI_XCVR_CHANNEL>(HSSI_XCVR_CHANNEL::construct_from_location(
            HSSI_CHECKER_CHANNEL_MODEL(*checker), location, HSSI_CLUSTER_CLASS::CHANNEL, kind, nullptr, nullptr));
    }
    // Looks the pad up by the name given in channel_with_pads, so n is the position of its text in
    // the list.
    FPP_LOCATION* pad(int n) { return f.fpp_device.get_location("pad" + std::to_string(n)); }
};

// --- device channels

TEST_F(RECORDS, OfTwoPadsTheTxPadIsChosenAndTheOtherIsTheSecondPad) {
    // Both texts end in a lower-case p, so it is the TX in the first one that decides. The pad not
    // chosen is still reported, as the second pad.
    auto record = device_record(channel_with_pads({"GXBL0_TX_CH2p", "GXBL0_RX_CH2p"}));
    EXPECT_EQ(record->name(), "GXBL0_TX_CH2p");
    EXPECT_EQ(record->pad_location(), pad(0));
    EXPECT_NE(record->pad(), nullptr);
    EXPECT_EQ(record->location_text(), "pad0");
    EXPECT_EQ(record->second_pad_location(), pad(1));
    EXPECT_EQ(record->second_pad_name(), "GXBL0_RX_CH2p");
}

TEST_F(RECORDS, TheTxPadWinsWhenItComesSecond) {
    // The same texts in reverse order: the choice follows the text, not the position, and the
    // second pad is then the earlier one.
    FPP_LOCATION* channel = channel_with_pads({"GXBL0_RX_CH2p", "GXBL0_TX_CH2p"});
    auto record = device_record(channel);
    EXPECT_EQ(record->name(), "GXBL0_TX_CH2p");
    EXPECT_EQ(record->pad_location(), pad(1));
    EXPECT_EQ(record->second_pad_location(), pad(0));
    EXPECT_EQ(record->second_pad_name(), "GXBL0_RX_CH2p");
}

TEST_F(RECORDS, OfTwoPadsWithoutTxNoneIsChosenAndTheLaterIsTheSecondPad) {
    // Neither text contains TX, so there is no chosen pad and both name and location text fall
    // back to the channel location's own name. The second pad is filled in all the same, so it can
    // be set while pad_location() is null.
    FPP_LOCATION* channel = channel_with_pads({"REFCLK0L", "GXBL0_RX_CH2p"});
    auto record = device_record(channel);
    EXPECT_EQ(record->pad_location(), nullptr);
    EXPECT_EQ(record->pad(), nullptr);
    EXPECT_EQ(record->name(), "tx_cluster_0");
    EXPECT_EQ(record->location_text(), "tx_cluster_0");
    EXPECT_EQ(record->second_pad_location(), pad(1));
    EXPECT_EQ(record->second_pad_name(), "GXBL0_RX_CH2p");
}

TEST_F(RECORDS, OfThreePadsTheFirstWithALowerCasePIsChosen) {
    // With three pads the TX rule no longer applies: pad0 contains TX but has no lower-case p and
    // is passed over. pad1 and pad2 both have one, and the earlier wins. No second pad is recorded
    // in this case.
    auto record = device_record(channel_with_pads({"GXB_TX_CH0n", "GXB_TX_CH0p", "GXB_RX_CH0p"}));
    EXPECT_EQ(record->name(), "GXB_TX_CH0p");
    EXPECT_EQ(record->pad_location(), pad(1));
    EXPECT_EQ(record->second_pad_location(), nullptr);
}

TEST_F(RECORDS, OfThreePadsWithoutALowerCasePNoneIsChosen) {
    // Two of the texts contain TX, which would settle it between two pads but does not help among
    // three.
    auto record = device_record(channel_with_pads({"GXB_TX_CH0N", "GXB_TX_CH1N", "GXB_RX_CH0N"}));
    EXPECT_EQ(record->name(), "tx_cluster_0");
    EXPECT_EQ(record->pad_location(), nullptr);
}

TEST_F(RECORDS, AY4410cChannelTakesTheLastOfItsQualifyingPads) {
    FPP_LOCATION* channel = channel_with_pads({"Y_A", "Y_B", "Y_C", "Y_D"});
    // Each pair holds the pad's bool data 75 and 76. A pad qualifies only with both set: pads 0
    // and 1 do, pads 2 and 3 have one each. The last that qualifies is pad 1, so the name is Y_B.
    // The texts contain neither TX nor a lower-case p, so they cannot influence the result.
    const std::vector<std::pair<bool, bool>> data = {{true, true}, {true, true}, {true, false}, {false, true}};
    for (size_t i = 0; i < data.size(); ++i) {
        // Relies on the fixture giving pads the global ids 100, 101 and so on in order of
        // creation. A pad added before channel_with_pads would shift the flags onto the wrong
        // pads.
        DEV_PAD* dev_pad = f.dev_device.get_pad_info()->get_pad_by_global_id(static_cast<DEV_GLOBAL_ID>(100 + i));
        dev_pad_set_bool_data(dev_pad_set_bool_data(*dev_pad, 75, data[i].first), 76, data[i].second);
    }
    auto record = device_record(channel, HSSI_CHANNEL_KIND::Y4410C);
    EXPECT_EQ(record->name(), "Y_B");
    EXPECT_EQ(record->pad_location(), pad(1));
}

TEST_F(RECORDS, PadTextsAreCutAtTheCommaAndFallBackToThePadLocationsName) {
    auto record = device_record(channel_with_pads({"GXBL0_TX_CH0p,REFCLK"}));
    EXPECT_EQ(record->name(), "GXBL0_TX_CH0p");

    // A single pad is taken without any test of its text: "rx" has neither TX nor a lower-case p.
    // The name comes from the pad's location, not from the channel location "bare".
    FPP_LOCATION* bare = f.location("HSSI_TX_CHANNEL_CLUSTER", "bare");
    f.add_pad(bare, "rx", false);  // no text
    EXPECT_EQ(device_record(bare)->name(), "rx");
}

TEST_F(RECORDS, APadLocationNamedLikeAnIoPadShowsItsPinName) {
    FPP_LOCATION* channel = f.location("HSSI_TX_CHANNEL_CLUSTER", "ch");
    dev_pad_set_string_data(f.add_pad(channel, "IOPAD_X3_Y4", true), PIN_NAME, "PIN_AB12");
    EXPECT_EQ(device_record(channel)->location_text(), "PIN_AB12");

    // The pin name is set here just as above, yet it is ignored: the form of the location's name
    // decides, not whether a pin name is available.
    FPP_LOCATION* other = f.location("HSSI_TX_CHANNEL_CLUSTER", "ch2");
    dev_pad_set_string_data(f.add_pad(other, "rx", true), PIN_NAME, "PIN_AB13");  // none of I, O, P, A, D, _
    EXPECT_EQ(device_record(other)->location_text(), "rx");
}

TEST_F(RECORDS, PadsOfOutputBufferClustersComeFirstAndNegativePadsNeverCount) {
    FPP_LOCATION* channel = f.location("HSSI_TX_CHANNEL_CLUSTER", "ch");
    dev_pad_set_string_data(f.add_pad(channel, "in_pad", false), PAD_TEXT, "GXB_TX_CH0n");
    // Would be a fourth pad if it counted; it must appear in neither pass below.
    f.add_negative_pad(channel, "neg_pad");
    dev_pad_set_string_data(f.add_pad(channel, "out_pad", true), PAD_TEXT, "GXB_TX_CH0p");
    dev_pad_set_string_data(f.add_pad(channel, "third", false), PAD_TEXT, "GXB_RX_CH0p");
    std::vector<FPP_LOCATION*> pads;
    // The last argument selects pads with an output buffer or those without. Each call appends to
    // the vector, so the order of the two calls gives the order of the result: out_pad first, then
    // in_pad and third as they were added.
    checker->collect_pad_locations(channel, pads, true);
    checker->collect_pad_locations(channel, pads, false);
    EXPECT_EQ(pads,
              (std::vector<FPP_LOCATION*>{f.fpp_device.get_location("out_pad"), f.fpp_device.get_location("in_pad"),
                                          f.fpp_device.get_location("third")}));
    // Three positive pads remain, so the lower-case p decides. out_pad and third both have one,
    // and out_pad comes earlier in the collected order.
    EXPECT_EQ(device_record(channel)->name(), "GXB_TX_CH0p");
}

TEST_F(RECORDS, TheGtPinResourceMarksAGtChannel) {
    FPP_LOCATION* gt = channel_with_pads({"GXB_TX_CH0p"});
    // The resource sits on the channel location itself, not on its pad, and has to be there before
    // the record is built.
    gt->add_resource(FPP_RESOURCE::create_simple(CHECKER_ACCESS::types(checker).GT_PIN, FPP_VAL(), 1, 0), false);
    EXPECT_TRUE(device_record(gt)->flags().gt_channel);
    FPP_LOCATION* plain = f.location("HSSI_TX_CHANNEL_CLUSTER", "plain");
    EXPECT_FALSE(device_record(plain)->flags().gt_channel);
}

TEST_F(RECORDS, ADeviceRecordKeepsItsLocationsAndStartsUnmerged) {
    FPP_LOCATION* channel = f.location("HSSI_RX_CHANNEL_CLUSTER", "rx");
    FPP_LOCATION* partner = f.location("HSSI_TX_CHANNEL_CLUSTER", "tx");
    FPP_LOCATION* pma_aux = f.location("HSSI_PMA_AUX", "aux");
    std::unique_ptr<HSSI_XCVR_CHANNEL> record(
        HSSI_XCVR_CHANNEL::construct_from_location(HSSI_CHECKER_CHANNEL_MODEL(*checker), channel,
                                                   HSSI_CLUSTER_CLASS::ATT, HSSI_CHANNEL_KIND::RX, partner, pma_aux));
    EXPECT_EQ(record->location(), channel);
    EXPECT_EQ(record->partner_location(), partner);
    EXPECT_EQ(record->pma_aux_location(), pma_aux);
    EXPECT_EQ(record->cluster_class(), HSSI_CLUSTER_CLASS::ATT);
    EXPECT_EQ(record->cell(), nullptr);
    // -1 stands for "in no group" in the group ids of a fresh record.
    EXPECT_EQ(record->ksmm_group_id(), -1);
    EXPECT_EQ(record->tx_cgb_merge_group(), -1);
    EXPECT_EQ(record->flags(), HSSI_XCVR_CHANNEL::FLAGS{});

    // A null location is accepted and gives an empty name and no pad. The face test at the end
    // builds its channels this way.
    std::unique_ptr<HSSI_XCVR_CHANNEL> none(HSSI_XCVR_CHANNEL::construct_from_location(
        HSSI_CHECKER_CHANNEL_MODEL(*checker), nullptr, HSSI_CLUSTER_CLASS::CHANNEL, HSSI_CHANNEL_KIND::TX, nullptr,
        nullptr));
    EXPECT_EQ(none->name(), "");
    EXPECT_EQ(none->pad_location(), nullptr);
}

TEST_F(RECORDS, ADeviceRecordNeedsTheCurrentDeviceAndPadsWithGlobalIds) {
    FPP_LOCATION* channel = channel_with_pads({"GXB_TX_CH0p"});
    dmgr_utility_set_current_device(nullptr);
    EXPECT_INTERNAL_ERROR(device_record(channel), "dev_device != NULL");
    // The device has to be set again before the next check, which would otherwise stop at the
    // missing device and never reach the pad's id.
    dmgr_utility_set_current_device(&f.dev_device);

    // The pad's global id is read from the payload of its location, so a location without a
    // payload yields the illegal id.
    pad(0)->set_payload(FPP_NO_PAYLOAD);
    EXPECT_INTERNAL_ERROR(device_record(channel), "pad_gid != DEV_ILLEGAL_GLOBAL_ID");
}

// --- design channels

TEST_F(RECORDS, ADesignRecordIsNamedByItsPositivePadWithAnOutputBuffer) {
    FPP_CELL* tx = f.cell("HSSI_TX_CHANNEL_CLUSTER", "tx_cell");
    // rx_serial is added first, so a choice by order alone would pick the wrong pad for this TX
    // channel.
    f.add_pad_cell(tx, "rx_serial", false);
    f.add_pad_cell(tx, "tx_serial", true);
    // Facts are gathered by the caller and carried over into the record: the PLL cells as they
    // are, hard_ip as has_hard_ip and named_refclk as named_refclk_input.
    HSSI_XCVR_CHANNEL::CELL_FACTS facts;
    facts.pll_cells = {f.cell("LC_PLL", "pll")};
    facts.hard_ip = true;
    facts.named_refclk = true;
    std::unique_ptr<HSSI_XCVR_CHANNEL> record(HSSI_XCVR_CHANNEL::construct_from_cell(
        HSSI_CHECKER_CHANNEL_MODEL(*checker), tx, HSSI_CLUSTER_CLASS::CHANNEL, HSSI_CHANNEL_KIND::TX, facts));
    EXPECT_EQ(record->name(), "tx_serial");
    EXPECT_EQ(record->cell(), tx);
    EXPECT_EQ(record->pll_cells(), facts.pll_cells);
    EXPECT_EQ(record->flags(), (HSSI_XCVR_CHANNEL::FLAGS{.has_hard_ip = true, .named_refclk_input = true}));
    EXPECT_EQ(record->pma_aux_merge_group(), -1);
    // A design record has no device location, and its location text stays empty as long as no
    // constraint is set on its pad.
    EXPECT_EQ(record->location(), nullptr);
    EXPECT_EQ(record->location_text(), "");

    // Without any pad cell the record takes the name of the channel cell.
    FPP_CELL* bare = f.cell("HSSI_RX_CHANNEL_CLUSTER", "rx_cell");
    std::unique_ptr<HSSI_XCVR_CHANNEL> unnamed(
        HSSI_XCVR_CHANNEL::construct_from_cell(HSSI_CHECKER_CHANNEL_MODEL(*checker), bare, HSSI_CLUSTER_CLASS::CHANNEL,
                                               HSSI_CHANNEL_KIND::RX, HSSI_XCVR_CHANNEL::CELL_FACTS{}));
    EXPECT_EQ(unnamed->name(), "rx_cell");
}

TEST_F(RECORDS, ADesignRecordFindsItsPmaAuxCellAndTheMuxSource) {
    FPP_CELL* tx = f.cell("HSSI_TX_CHANNEL_CLUSTER", "tx_cell");
    FPP_CELL* buffer = f.cell("HSSI_PMA_TX_BUF", "buf");
    // The search starts from the channel's children: the PMA aux cell is found as the driver of
    // this buffer, not through a link to tx itself.
    tx->add_child(buffer);
    FPP_CELL* aux = f.cell("HSSI_PMA_AUX", "aux");
    FPP_CELL* mux = f.cell("CLKMUX_GROUP", "mux");
    FPP_CELL* source = f.cell("IO_CLUSTER", "refclk_pin");
    const FPP_SYMBOL port = FPP_SYMBOL::use("P");
    // Links run from driver to driven cell, so the path is source to mux to aux to buffer, and the
    // search walks it backwards.
    FPP_LINK::create(aux, port, buffer, port, false);
    FPP_LINK::create(mux, port, aux, port, false);
    FPP_CELL* pma_aux = nullptr;
    // The aux cell comes back through the reference argument, and the return value is the driver
    // of the mux, or the mux itself when it has none.
    EXPECT_EQ(checker->find_pma_aux_cell(tx, pma_aux), mux);  // nothing drives the mux
    EXPECT_EQ(pma_aux, aux);
    FPP_LINK::create(source, port, mux, port, false);
    EXPECT_EQ(checker->find_pma_aux_cell(tx, pma_aux), source);

    // The facts are empty, so both cells below are found by the construction itself. It has to run
    // after the links are made.
    std::unique_ptr<HSSI_XCVR_CHANNEL> record(
        HSSI_XCVR_CHANNEL::construct_from_cell(HSSI_CHECKER_CHANNEL_MODEL(*checker), tx, HSSI_CLUSTER_CLASS::CHANNEL,
                                               HSSI_CHANNEL_KIND::TX, HSSI_XCVR_CHANNEL::CELL_FACTS{}));
    EXPECT_EQ(record->pma_aux_cell(), aux);
    EXPECT_EQ(record->clkmux_cell(), source);
}

TEST_F(RECORDS, TheConstraintTextNamesTheLocationOrTheBoxOfThePad) {
    FPP_CELL* tx = f.cell("HSSI_TX_CHANNEL_CLUSTER", "tx_cell");
    FPP_CELL* pad_cell = f.add_pad_cell(tx, "tx_serial", true);
    // The constraint belongs to the atom of the pad cell, not to the channel cell. The assertion
    // stops the test here, since the steps below need an atom to constrain.
    const CDB_ATOM_NODE* atom = f.framework.get_atom_from_fpp_cell(pad_cell);
    ASSERT_NE(atom, nullptr);
    PFLOW_LOCATION_CONSTRAINTS* constraints = PFLOW_ENV::get()->location_constraints();
    // Built before any constraint exists. location_constraint_text looks the constraint up on each
    // call, which is why this one record can be asked again after every change below.
    std::unique_ptr<HSSI_XCVR_CHANNEL> record(
        HSSI_XCVR_CHANNEL::construct_from_cell(HSSI_CHECKER_CHANNEL_MODEL(*checker), tx, HSSI_CLUSTER_CLASS::CHANNEL,
                                               HSSI_CHANNEL_KIND::TX, HSSI_XCVR_CHANNEL::CELL_FACTS{}));
    EXPECT_EQ(record->location_constraint_text(HSSI_CHECKER_CHANNEL_MODEL(*checker)), "");

    const auto constrain = [&](const PFLOW_REGION_CONSTRAINT& region) {
        pflow_location_constraints_set_region_constraint(*constraints, atom, region);
    };
    // The payload is the number by which the constraint finds the location. The blank in the
    // location's name comes out as an underscore.
    f.location("IO_PAD", "PIN AB12")->set_payload(7001);
    constrain(PFLOW_REGION_CONSTRAINT::location(7001));
    EXPECT_EQ(record->location_constraint_text(HSSI_CHECKER_CHANNEL_MODEL(*checker)), "PIN_AB12");
    // A location with this name counts as having none, so the text is empty although the location
    // is found.
    f.location("IO_PAD", "<nothing>")->set_payload(7002);
    constrain(PFLOW_REGION_CONSTRAINT::location(7002));
    EXPECT_EQ(record->location_constraint_text(HSSI_CHECKER_CHANNEL_MODEL(*checker)), "");
    constrain(PFLOW_REGION_CONSTRAINT::location(7003));  // a block the placer has no location of
    EXPECT_EQ(record->location_constraint_text(HSSI_CHECKER_CHANNEL_MODEL(*checker)), "");
    constrain(PFLOW_REGION_CONSTRAINT::region());  // a region of the fitter's own, without a box
    EXPECT_EQ(record->location_constraint_text(HSSI_CHECKER_CHANNEL_MODEL(*checker)), "");
    // The box reads "X1_Y2 to X3_Y4" before its blank is replaced, by the same replacement that
    // turned PIN AB12 into PIN_AB12.
    constrain(PFLOW_REGION_CONSTRAINT::region(FPP_BBOX(1, 2, 3, 4)));
    EXPECT_EQ(record->location_constraint_text(HSSI_CHECKER_CHANNEL_MODEL(*checker)),
              "X1_Y2_to X3_Y4");  // only the first blank

    // A record built while the constraint is in force carries its text as location_text, in place
    // of the empty text of an unconstrained design record.
    std::unique_ptr<HSSI_XCVR_CHANNEL> constrained(
        HSSI_XCVR_CHANNEL::construct_from_cell(HSSI_CHECKER_CHANNEL_MODEL(*checker), tx, HSSI_CLUSTER_CLASS::CHANNEL,
                                               HSSI_CHANNEL_KIND::TX, HSSI_XCVR_CHANNEL::CELL_FACTS{}));
    EXPECT_EQ(constrained->location_text(), "X1_Y2_to X3_Y4");
}

TEST_F(RECORDS, APadCellIsTheOnlyPositivePadOrTheLastOfTheWantedKind) {
    FPP_CELL* duplex = f.cell("HSSI_DUPLEX_CHANNEL_CLUSTER", "duplex");
    // A cell without pads and a null cell both give null, so callers need not check the cell
    // beforehand.
    EXPECT_EQ(checker->find_pad_cell(duplex, true), nullptr);
    EXPECT_EQ(checker->find_pad_cell(nullptr, true), nullptr);
    FPP_CELL* rx = f.add_pad_cell(duplex, "rx_serial", false);
    EXPECT_EQ(checker->find_pad_cell(duplex, true), rx);  // the only one, whatever its cluster
    FPP_CELL* tx = f.add_pad_cell(duplex, "tx_serial", true);
    FPP_CELL* tx2 = f.add_pad_cell(duplex, "tx_serial2", true);
    // With more than one positive pad the flag matters: true asks for a pad with an output buffer,
    // and the last of tx and tx2 wins.
    EXPECT_EQ(checker->find_pad_cell(duplex, true), tx2);
    EXPECT_EQ(checker->find_pad_cell(duplex, false), rx);
    // The requirement turns tx2 into a negative pad, which drops it from the search. rx and tx
    // remain, still more than one, so the flag still decides and tx is found.
    tx2->add_requirement(FPP_REQUIREMENT(CHECKER_ACCESS::types(checker).NEGATIVE_PAD, FPP_VAL(), 1, 0));
    EXPECT_EQ(checker->find_pad_cell(duplex, true), tx);
}

// --- groups, faces and channel sets

TEST_F(RECORDS, GroupsFacesAndSetsStartEmpty) {
    HSSI_XCVR_GROUP group(GROUP_ACCESS::family_mode());
    // -1 means not determined yet for the indices and coordinates, since 0 could be a real value;
    // the plain counts start at 0.
    EXPECT_EQ(group.cgb_master_index(), -1);
    EXPECT_EQ(group.master_channel_index(), -1);
    EXPECT_EQ(CHECKER_ACCESS::group_constraint_x(checker, &group), -1);
    EXPECT_EQ(CHECKER_ACCESS::group_constraint_y(checker, &group), -1);
    EXPECT_EQ(CHECKER_ACCESS::group_refclk_mean_y(checker, &group), -1);
    EXPECT_EQ(group.extra_channels(), 0);
    EXPECT_EQ(group.fpll_count(), 0);
    EXPECT_EQ(group.flags(), HSSI_XCVR_GROUP::FLAGS{});
    // The table has room reserved from the start. The check is for at least 8 buckets because the
    // library may round a requested number up.
    EXPECT_GE(CHECKER_ACCESS::group_cdr_bank_of_channel(checker, &group).bucket_count(), 8u);

    HSSI_FACE face;
    EXPECT_TRUE(face.groups().empty());
    EXPECT_EQ(face.usage().m_tx_channels, 0);
    EXPECT_EQ(face.usage().m_pll_slots, 0u);
    EXPECT_EQ(face.get_fam_type(), HSSI_FACE_FAMILY::PLAIN);

    HSSI_CHANNEL_SET set;
    EXPECT_TRUE(set.channels().empty());
    EXPECT_TRUE(set.sub_sets().empty());
    EXPECT_EQ(set.att_channel_count(), 0);
    EXPECT_EQ(set.type(), HSSI_STRIP_TYPE::PLAIN);
}

TEST_F(RECORDS, AFaceTakesItsFamilyTypeFromItsFirstGroupsFirstChannel) {
    // Two channel kinds have a face family of their own; TX stands for a kind that maps to PLAIN,
    // which is also the type a new face starts with.
    for (auto [kind, fam_type] : {std::pair{HSSI_CHANNEL_KIND::M3_DUPLEX, HSSI_FACE_FAMILY::M3_DUPLEX},
                                  std::pair{HSSI_CHANNEL_KIND::Y4410C, HSSI_FACE_FAMILY::Y4410C},
                                  std::pair{HSSI_CHANNEL_KIND::TX, HSSI_FACE_FAMILY::PLAIN}}) {
        // Only the kind matters here, so the channel needs no location.
        std::unique_ptr<HSSI_XCVR_CHANNEL> first(HSSI_XCVR_CHANNEL::construct_from_location(
            HSSI_CHECKER_CHANNEL_MODEL(*checker), nullptr, HSSI_CLUSTER_CLASS::CHANNEL, kind, nullptr, nullptr));
        HSSI_XCVR_GROUP group(GROUP_ACCESS::family_mode());
        // The group receives a plain pointer while first keeps ownership. first is declared before
        // the group and so outlives it.
        GROUP_ACCESS::xcvr_channels(group).push_back(first.get());
        HSSI_FACE face;
        face.take_fam_type_from(group);
        // Prints the kind on failure, as the loop runs the same check for each row.
        EXPECT_EQ(face.get_fam_type(), fam_type) << static_cast<int>(kind);
    }
}

}  // namespace
