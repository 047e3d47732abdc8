// The placer design model: cell hierarchy, links on both cells, requirements and look-ups.
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/gen/gen_db_dir_testing.h"
#include "tests/support/internal_error.h"
#include "tests/support/symbols.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// The type and the name are set only after creation, so every cell made here reaches the design's
// type and name look-ups through set_type() and set_name(). Callers hold a plain pointer and don't
// delete it.
FPP_CELL* make_cell(FPP_DESIGN& design, const char* type, const char* name) {
    FPP_CELL* cell = FPP_CELL::create(&design, nullptr);
    cell->set_type(sym(type));
    cell->set_name(name);
    return cell;
}

// A path that can't be opened gives an empty string rather than an error, so a missing dump shows
// up as a failed comparison in the caller.
std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(FppCell, HierarchyQueries) {
    FPP_DESIGN design;
    FPP_CELL* top = make_cell(design, "IO_CLUSTER", "top");
    FPP_CELL* buffer = make_cell(design, "IO_INPUT_BUFFER", "buffer");
    FPP_CELL* pad_p = make_cell(design, "IO_PAD", "pad_p");
    FPP_CELL* pad_n = make_cell(design, "IO_PAD", "pad_n");
    top->add_child(buffer);
    buffer->add_child(pad_p);
    top->add_child(pad_n);
    top->add_child(pad_n);  // again: nothing changes

    // FPP_NULL asks for descendants of whatever type. The walk is pre-order: buffer, then its
    // child pad_p, then pad_n, with top itself left out.
    EXPECT_EQ(top->get_descendants(FPP_NULL), (std::vector<FPP_CELL*>{buffer, pad_p, pad_n}));
    EXPECT_EQ(top->get_descendants(sym("IO_PAD")), (std::vector<FPP_CELL*>{pad_p, pad_n}));
    // get_children() looks one level down only. pad_p is an IO_PAD too, but it hangs below buffer,
    // so pad_n is the single match.
    EXPECT_EQ(top->get_children(sym("IO_PAD")), std::vector<FPP_CELL*>{pad_n});
    EXPECT_EQ(top->children().size(), 2u);
    // ancestor() starts at the cell itself: an atom's cell carries its own ports.
    EXPECT_EQ(pad_p->ancestor(sym("IO_PAD")), pad_p);
    EXPECT_EQ(pad_p->ancestor(sym("IO_CLUSTER")), top);
    EXPECT_EQ(pad_p->ancestor(sym("GPIO")), nullptr);
    EXPECT_EQ(pad_p->top_ancestor(), top);
    EXPECT_EQ(top->top_ancestor(), top);

    // One parent per cell; no cycles.
    FPP_CELL* other = make_cell(design, "IO_CLUSTER", "other");
    // pad_p already sits under buffer, so a second parent is refused instead of moving it.
    EXPECT_INTERNAL_ERROR(other->add_child(pad_p), "child->parent() == NULL");
    // top has no parent, so the one-parent rule alone would let this through. What stops it is
    // that top is itself found above pad_p, by way of buffer.
    EXPECT_INTERNAL_ERROR(pad_p->add_child(top), "a != child");
    // Neither refused call may have touched the tree.
    EXPECT_EQ(pad_p->parent(), buffer);
}

TEST(FppDesign, CellLookupsKeepDesignOrder) {
    FPP_DESIGN design;
    FPP_CELL* a = make_cell(design, "CHANNEL", "a");
    FPP_CELL* b = make_cell(design, "PLL", "b");
    FPP_CELL* c = make_cell(design, "CHANNEL", "c");
    // The retyping happens after c was created, so a per-type list that merely appended would give
    // a, c, b. The look-up has to answer in creation order, and the PLL list has to lose the cell.
    b->set_type(sym("CHANNEL"));  // an older cell joins the type later
    EXPECT_EQ(design.cells(sym("CHANNEL")), (std::vector<FPP_CELL*>{a, b, c}));
    EXPECT_TRUE(design.cells(sym("PLL")).empty());
    EXPECT_EQ(design.cells(), (std::vector<FPP_CELL*>{a, b, c}));
    // Ids count from 0 in creation order, so the third cell has id 2.
    EXPECT_EQ(c->id(), 2);

    a->set_payload(1001);
    EXPECT_EQ(design.cell_with_payload(1001), a);
    EXPECT_EQ(design.cell_with_payload(1002), nullptr);
    // A new payload must also retire the old key: 1001 then finds nothing and 1002 finds a,
    // through both look-up functions.
    a->set_payload(1002);
    EXPECT_EQ(design.cell_with_payload(1001), nullptr);
    EXPECT_EQ(design.get_cell_by_payload(1002), a);

    EXPECT_EQ(design.get_cell("b"), b);
    // The name was already looked up once, so the rename has to update an index that is in use,
    // dropping "b" as well as adding "renamed".
    b->set_name("renamed");
    EXPECT_EQ(design.get_cell("b"), nullptr);
    EXPECT_EQ(design.get_cell("renamed"), b);
    EXPECT_STREQ(b->cname(), "renamed");
    // No separate user name was given, so the current name is what comes back.
    EXPECT_EQ(b->user_name(true), "renamed");
}

TEST(FppLink, RegisteredOnBothCells) {
    FPP_DESIGN design;
    FPP_CELL* tx = make_cell(design, "TX", "tx");
    FPP_CELL* rx = make_cell(design, "RX", "rx");
    FPP_CELL* pld = make_cell(design, "HSSI_PLD_INTERFACE", "HSSI_PLD_INTERFACE");
    FPP_SYMBOL out = sym("DATA_OUT"), in = sym("DATA_IN"), to_pld = sym("HSSI_TO_PLD_IN");
    FPP_LINK* l1 = FPP_LINK::create(tx, out, rx, in, false);
    FPP_LINK* l2 = FPP_LINK::create(tx, out, pld, to_pld, false);
    // Both ends are the same cell. The link is filed under two ports of rx, yet must appear once
    // in links().
    FPP_LINK* loop = FPP_LINK::create(rx, sym("LOOP_OUT"), rx, sym("LOOP_IN"), true);

    EXPECT_EQ(l1->src(), tx);
    EXPECT_EQ(l1->src_port(), out);
    EXPECT_EQ(l1->dst(), rx);
    EXPECT_EQ(l1->dst_port(), in);
    // Links are listed in the order they were created, and two links may leave the same output
    // port.
    EXPECT_EQ(tx->links(), (std::vector<FPP_LINK*>{l1, l2}));
    EXPECT_EQ(rx->links(), (std::vector<FPP_LINK*>{l1, loop})) << "a link from a cell to itself is listed once";
    EXPECT_EQ(pld->links(), std::vector<FPP_LINK*>{l2});
    EXPECT_EQ(tx->get_links(out), (std::vector<FPP_LINK*>{l1, l2}));
    EXPECT_EQ(rx->get_links(in), std::vector<FPP_LINK*>{l1});
    EXPECT_EQ(rx->get_links(sym("LOOP_IN")), std::vector<FPP_LINK*>{loop});
    EXPECT_TRUE(rx->get_links(out).empty()) << "ports are per cell";
    EXPECT_TRUE(pld->has_link(to_pld));
    EXPECT_EQ(design.links(), (std::vector<FPP_LINK*>{l1, l2, loop}));
    // One valid end is not enough: a link is refused unless both cells exist.
    EXPECT_INTERNAL_ERROR(FPP_LINK::create(tx, out, nullptr, in, false), "src != NULL && dst != NULL");
}

TEST(FppCell, RequirementsMatchNameAndValue) {
    FPP_DESIGN design;
    FPP_CELL* cluster = make_cell(design, "IO_CLUSTER", "cluster");
    FPP_SYMBOL gpio = sym("GPIO"), io_function = sym("IO_FUNCTION");
    // The null value plays two parts below: stored in a requirement it is a value like others,
    // while in a has_requirement() query it matches whatever value is stored.
    FPP_VAL none(FPP_NULL);

    cluster->add_requirement(FPP_REQUIREMENT(gpio, none, 1, 0));
    cluster->add_requirement(FPP_REQUIREMENT(io_function, FPP_VAL(gpio), 1, 0));
    EXPECT_TRUE(cluster->has_requirement(gpio, none));
    // The wildcard works in the query only. The stored null value of GPIO does not answer a query
    // for a specific value.
    EXPECT_FALSE(cluster->has_requirement(gpio, FPP_VAL(io_function)));
    EXPECT_TRUE(cluster->has_requirement(io_function, FPP_VAL(gpio)));
    EXPECT_TRUE(cluster->has_requirement(io_function, none)) << "the null value asks for any value";
    EXPECT_FALSE(cluster->has_requirement(sym("DIB"), none));

    // Adding the same requirement again replaces it (one entry, the latest count).
    cluster->add_requirement(FPP_REQUIREMENT(gpio, none, 4, 0));
    // Name and value identify a requirement and the count does not, so the entry with count 1
    // became the entry with count 4 and the total stays at two.
    EXPECT_EQ(cluster->get_requirements().size(), 2u);
    EXPECT_EQ(cluster->requirement(gpio)->count(), 4);

    EXPECT_FALSE(cluster->remove_requirement(FPP_REQUIREMENT(io_function, none, 1, 0))) << "removal is exact";
    // The stored count is 4 by now and the removal passes 1: it still matches, because the count
    // is no part of the identity.
    EXPECT_TRUE(cluster->remove_requirement(FPP_REQUIREMENT(gpio, none, 1, 0)));
    EXPECT_FALSE(cluster->has_requirement(gpio, none));
    EXPECT_TRUE(cluster->has_requirement(io_function, FPP_VAL(gpio)));
    EXPECT_EQ(cluster->requirement(gpio), nullptr);
}

TEST(FppCell, PlacementMovesBetweenLocations) {
    // Declared before the design, the device is destroyed after it, so it is still there while the
    // placed cell goes away.
    FPP_DEVICE device;
    FPP_LOCATION* l1 = device.create_location(sym("CHANNEL"), "l1");
    FPP_LOCATION* l2 = device.create_location(sym("CHANNEL"), "l2");
    FPP_DESIGN design;
    FPP_CELL* cell = make_cell(design, "CHANNEL", "cell");
    EXPECT_EQ(cell->location(), nullptr);
    cell->place(l1);
    // There is no unplace() in between: place() itself has to take the cell off l1, or l1 would go
    // on listing a cell that stands elsewhere.
    cell->place(l2);
    EXPECT_EQ(cell->location(), l2);
    EXPECT_TRUE(l1->get_cells().empty());
    EXPECT_EQ(l2->get_cells(), std::vector<FPP_CELL*>{cell});
    cell->unplace();
    EXPECT_EQ(cell->location(), nullptr);
    EXPECT_TRUE(l2->get_cells().empty());
}

TEST(FppDesign, WriteAndWritePlacement) {
    FPP_DEVICE device;
    FPP_LOCATION* location = device.create_location(sym("CHANNEL"), "ch_loc_7");
    FPP_DESIGN design;
    FPP_CELL* placed = make_cell(design, "CHANNEL", "placed_cell");
    FPP_CELL* unplaced = make_cell(design, "CHANNEL", "unplaced_cell");
    placed->place(location);
    FPP_LINK::create(placed, sym("O"), unplaced, sym("I"), false);

    std::string path = testing::TempDir() + "fpp_design_dump.txt";
    ASSERT_TRUE(design.write(path));
    EXPECT_NE(slurp(path).find("placed_cell.O -> unplaced_cell.I"), std::string::npos);
    ASSERT_TRUE(design.write_placement(path));
    // The second dump goes to the same path, and the exact comparison also shows that it replaced
    // the first one instead of being appended. Cells come in design order, one per line.
    EXPECT_EQ(slurp(path), "placed_cell ch_loc_7\nunplaced_cell (unplaced)\n");
    std::remove(path.c_str());
    // The list is empty after two successful dumps, so the single entry found below can only come
    // from the failing call.
    EXPECT_TRUE(gen_take_unwritten_files().empty());
    // A dump that cannot be written is noted with the reason, for the fitter to warn of.
    EXPECT_FALSE(design.write_placement("/nonexistent-dir/x/placement.txt"));
    const std::vector<GEN_UNWRITTEN_FILE> unwritten = gen_take_unwritten_files();
    ASSERT_EQ(unwritten.size(), 1u);
    EXPECT_EQ(unwritten[0].path, "/nonexistent-dir/x/placement.txt");
    // This is the system's own text for a missing directory on the path, so the expectation
    // depends on the platform's wording.
    EXPECT_EQ(unwritten[0].reason, "No such file or directory");
}
