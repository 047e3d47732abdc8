/*
 * Checks that a text has one symbol within a namespace, so that symbols can be compared instead of
 * texts. VSYM::use adds a text if needed, while VSYM::get only looks it up; FPP_SYMBOL offers the
 * same pair as use and lookup. Symbols outlive the call that made them, so a lookup expected to
 * find nothing needs a text not interned before it.
 */
#include "platform/fpp/fpp_symbol.h"
#include "platform/vsym/vsym.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

TEST(Vsym, InternsPerNamespace) {
    const VSYM a = VSYM::use("HSSI_PMA_RX", VSYM_NAMESPACE_DEV_ELEMENT);
    EXPECT_FALSE(a.is_null());
    EXPECT_EQ(VSYM::use("HSSI_PMA_RX", VSYM_NAMESPACE_DEV_ELEMENT), a);
    EXPECT_EQ(VSYM::get("HSSI_PMA_RX", VSYM_NAMESPACE_DEV_ELEMENT), a);
    EXPECT_STREQ(a.cname(), "HSSI_PMA_RX");
    EXPECT_EQ(a.get_namespace(), VSYM_NAMESPACE_DEV_ELEMENT);
    EXPECT_EQ(a.full_name(), "DEV_ELEMENT::HSSI_PMA_RX");

    const VSYM in = VSYM::use("DATAIN", DB_INPUT_PORT_TYPE_NAMESPACE);
    const VSYM out = VSYM::use("DATAIN", DB_OUTPUT_PORT_TYPE_NAMESPACE);
    EXPECT_NE(in, out);
    EXPECT_TRUE(VSYM::get("DATAIN", VSYM_NAMESPACE_DEV_ELEMENT).is_null());
    EXPECT_EQ(vsym_namespace_name(7), "namespace 7");
}

TEST(Vsym, NullAndUnknownSymbols) {
    EXPECT_TRUE(VSYM::get("never_interned", VSYM_NAMESPACE_GENERAL).is_null());
    // A default symbol and an id that was not handed out behave alike: an empty name, not a null
    // pointer, and namespace -1.
    for (const VSYM s : {VSYM(), VSYM::from_id(987654)}) {
        EXPECT_STREQ(s.cname(), "");
        EXPECT_EQ(s.get_namespace(), -1);
    }
}

TEST(Vsym, NamesStayInPlaceAsTheTableGrows) {
    // Keeps the raw pointer across 2000 additions; it would dangle if growth moved the stored
    // texts.
    const char* first = VSYM::use("first", VSYM_NAMESPACE_GENERAL).cname();
    for (int i = 0; i < 2000; ++i) VSYM::use(("sym_" + std::to_string(i)).c_str(), VSYM_NAMESPACE_GENERAL);
    EXPECT_STREQ(first, "first");
    EXPECT_STREQ(VSYM::get("sym_1999", VSYM_NAMESPACE_GENERAL).cname(), "sym_1999");
}

TEST(FppSymbol, UseLookupCreate) {
    EXPECT_EQ(FPP_SYMBOL::lookup("HSSI_PLD_INTERFACE"), FPP_NULL);
    EXPECT_TRUE(FPP_SYMBOL::lookup("HSSI_PLD_INTERFACE").is_null());
    const FPP_SYMBOL cell = FPP_SYMBOL::use("HSSI_PLD_INTERFACE");
    EXPECT_NE(cell, FPP_NULL);
    EXPECT_EQ(FPP_SYMBOL::lookup("HSSI_PLD_INTERFACE"), cell);
    EXPECT_EQ(FPP_SYMBOL::create("HSSI_PLD_INTERFACE"), cell);
    EXPECT_STREQ(cell.cname(), "HSSI_PLD_INTERFACE");
    EXPECT_STREQ(FPP_NULL.cname(), "");

    // The placer's symbols live in their own namespace.
    EXPECT_NE(VSYM::use("HSSI_PLD_INTERFACE", VSYM_NAMESPACE_GENERAL).id(), cell.id());
    const std::unordered_set<FPP_SYMBOL> set = {cell, FPP_SYMBOL::use("HSSI_TO_PLD_IN"), cell};
    // The repeated symbol collapses, which needs hash and equality to agree.
    EXPECT_EQ(set.size(), 2u);
}
