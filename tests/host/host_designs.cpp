/*
 * Builds design files as JSON text by joining strings. Each connection is written on the atom that
 * receives the signal, with its input port as the key and "driver.PORT" as the value, so atoms are
 * tied together only by name. The builders therefore derive an atom's name and the references to
 * it from the same loop indices, and renaming one means renaming both. The pin settings lines
 * depend on the RX pad names that the group builder gives. Including the header also gives the
 * constant below external linkage, which a const at namespace scope would otherwise lack.
 */
#include "tests/host/host_designs.h"

const char* const CLOCKED_TRANSMITTER = R"({"atoms": [
 {"name": "refclk_pad", "type": "IO_PAD"},
 {"name": "refclk_ibuf", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "refclk_pad.PAD_OUT"}},
 {"name": "refclk_div", "type": "HSSI_MK_REFCLK_DIVIDER", "connections": {"REFCLK_IN": "refclk_ibuf.IBUF_DATA_OUT"}},
 {"name": "tx_pll", "type": "HSSI_LC_PLL", "connections": {"PLL_REFCLK": "refclk_div.REFCLK_CORE"}},
 {"name": "tx_cgb", "type": "HSSI_PMA_TX_CGB", "connections": {"TX_CGB_CLOCK": "tx_pll.PLL_CLOCK"}},
 {"name": "tx_buf", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_CGB_CLOCK_IN": "tx_cgb.CGB_CLOCK"}},
 {"name": "tx_obuf", "type": "IO_OUTPUT_BUFFER", "connections": {"OBUF_DATA_IN": "tx_buf.TX_DATA_OUT"}},
 {"name": "tx_pad", "type": "IO_PAD", "connections": {"PAD_IN": "tx_obuf.OBUF_PAD_OUT"}}
]})";

namespace {

// The atom types that differ by family; types the builder spells out itself, such as the pads and
// IO buffers, are not listed here.
struct DESIGN_FAMILY_TYPES {
    const char* divider;
    const char* pll;
    const char* interface;
    const char* receiver;
    const char* transmitter;
};

// Any name other than ZC or ZE, a misspelt one included, gets the last set without an error.
DESIGN_FAMILY_TYPES types_of(const std::string& family) {
    if (family == "ZC")
        return {"HSSI_MK3_REFCLK_DIVIDER", "HSSI_ATX_LC_PLL", "HSSI_KSMM1_IF", "HSSI_MK2_PMA_RX_BUF",
                "HSSI_MK2_PMA_TX_BUF"};
    if (family == "ZE")
        return {"IPKORATOP_YXTOP_WRAP", "ZE_HSSI_PLL_WRAP", "HSSI_KSMM2_IF", "ZE_HSSI_FEC_INGRESS", "ZE_XCVRIF_1CH"};
    return {"HSSI_MK_REFCLK_DIVIDER", "HSSI_LC_PLL", "HSSI_KSMM_IF", "HSSI_PMA_RX_BUF", "HSSI_PMA_TX_BUF"};
}

}  // namespace

// For ZB or ZC a group has 6 atoms plus 8 a channel, for ZE 5 plus 6: two groups of three channels
// give 60 atoms, or 46 on ZE.
std::string several_groups(const std::string& family, int groups, int channels) {
    const DESIGN_FAMILY_TYPES t = types_of(family);
    const bool ze = family == "ZE";
    std::string atoms;
    // `connections` is the inside of the JSON object, already quoted; when empty, the key is left
    // out. Nothing is escaped. The comma goes before every atom but the first, so the list never
    // ends in one.
    const auto atom = [&](const std::string& name, const std::string& type, const std::string& connections) {
        atoms += std::string(atoms.empty() ? "" : ",\n") + R"({"name": ")" + name + R"(", "type": ")" + type + "\"" +
                 (connections.empty() ? "" : R"(, "connections": {)" + connections + "}") + "}";
    };
    for (int g = 0; g < groups; ++g) {
        const std::string n = std::to_string(g);
        atom("refclk_pad" + n, "IO_PAD", "");
        atom("refclk_ibuf" + n, "IO_INPUT_BUFFER", R"("IBUF_PAD_IN": "refclk_pad)" + n + R"(.PAD_OUT")");
        atom("refclk_div" + n, t.divider, R"("REFCLK_IN": "refclk_ibuf)" + n + R"(.IBUF_DATA_OUT")");
        atom("pll" + n, t.pll, R"("PLL_REFCLK": "refclk_div)" + n + R"(.REFCLK_CORE")");
        if (!ze) atom("mcgb" + n, "HSSI_PMA_CGB_MASTER", R"("MASTER_CGB_CLOCK": "pll)" + n + R"(.PLL_CLOCK")");
        atom("ksmm" + n, t.interface, "");
        for (int ch = 0; ch < channels; ++ch) {
            const std::string m = n + "_" + std::to_string(ch);
            const std::string ksmm = R"("KSMM": "ksmm)" + n + R"(.KSMM")";
            atom("rx_pad" + m, "IO_PAD", "");
            atom("rx_ibuf" + m, "IO_INPUT_BUFFER", R"("IBUF_PAD_IN": "rx_pad)" + m + R"(.PAD_OUT")");
            // ZE channels have no CDR or CGB atoms: the group's PLL clocks the TX buffer directly.
            if (ze) {
                atom("rx_buf" + m, t.receiver, R"("RX_DATA_IN": "rx_ibuf)" + m + R"(.IBUF_DATA_OUT", )" + ksmm);
                atom("tx_buf" + m, t.transmitter, ksmm + R"(, "TX_CGB_CLOCK_IN": "pll)" + n + R"(.PLL_CLOCK")");
            } else {
                // The RX buffer and its CDR PLL name each other, so one of the two references
                // points forward whichever is written first.
                atom("rx_buf" + m, t.receiver,
                     R"("RX_DATA_IN": "rx_ibuf)" + m + R"(.IBUF_DATA_OUT", )" + ksmm + R"(, "RX_CDR_CLOCK": "cdr)" + m +
                         R"(.CDR_CLOCK")");
                atom("cdr" + m, "HSSI_PMA_CDR_PLL",
                     R"("CDR_LOOPBACK": "rx_buf)" + m + R"(.RX_LOOPBACK", "PLL_REFCLK": "refclk_div)" + n +
                         R"(.REFCLK_CORE")");
                // The channel's CGB takes its clock from the PLL itself and only the bonding input
                // from the master CGB.
                atom("cgb" + m, "HSSI_PMA_TX_CGB",
                     R"("TX_CGB_CLOCK": "pll)" + n + R"(.PLL_CLOCK", "TX_CGB_BONDING": "mcgb)" + n + R"(.CGB_CLOCK")");
                atom("tx_buf" + m, t.transmitter, ksmm + R"(, "TX_CGB_CLOCK_IN": "cgb)" + m + R"(.CGB_CLOCK")");
            }
            atom("tx_obuf" + m, "IO_OUTPUT_BUFFER", R"("OBUF_DATA_IN": "tx_buf)" + m + R"(.TX_DATA_OUT")");
            atom("tx_pad" + m, "IO_PAD", R"("PAD_IN": "tx_obuf)" + m + R"(.OBUF_PAD_OUT")");
        }
    }
    // With zero groups this is still valid JSON, with an empty atom list.
    return "{\"atoms\": [\n" + atoms + "\n]}\n";
}

// With 6 channels a strip, channel 2 of group 1 gets pin 1 * 6 + 2 = 8, for rx_pad1_2. `channels`
// must not exceed `strip_channels`, or a group's last pads share pins with the next group's first.
std::string groups_pinned_a_strip_each(int groups, int channels, int strip_channels) {
    std::string text;
    for (int g = 0; g < groups; ++g)
        for (int ch = 0; ch < channels; ++ch)
            text += "set_location_assignment PIN_rx_serial_ch" + std::to_string(g * strip_channels + ch) +
                    " -to rx_pad" + std::to_string(g) + "_" + std::to_string(ch) + "\n";
    return text;
}

std::string reference_clocks_of_two_plls(int clocks) {
    std::string atoms;
    for (int i = 0; i < clocks; ++i) {
        const std::string n = std::to_string(i);
        // Each pass adds five atoms; only the comma between passes is conditional, the others
        // being part of the literals.
        atoms += std::string(i == 0 ? "" : ",\n") + R"({"name": "pad)" + n + R"(", "type": "IO_PAD"},
{"name": "ibuf)" +
                 n + R"(", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "pad)" + n + R"(.PAD_OUT"}},
{"name": "div)" + n +
                 R"(", "type": "HSSI_MK_REFCLK_DIVIDER", "connections": {"REFCLK_IN": "ibuf)" + n +
                 R"(.IBUF_DATA_OUT"}},
{"name": "pll)" + n +
                 R"(_0", "type": "HSSI_LC_PLL", "connections": {"PLL_REFCLK": "div)" + n + R"(.REFCLK_CORE"}},
{"name": "pll)" + n +
                 R"(_1", "type": "HSSI_LC_PLL", "connections": {"PLL_REFCLK": "div)" + n + R"(.REFCLK_CORE"}})";
    }
    return "{\"atoms\": [\n" + atoms + "\n]}\n";
}
