// Bad input to the stand-in fitter, hand-made and found by fuzzing: one clear error line naming the
// input and the problem, exit code 2 (never a crash), and no module phase runs.
#include "tests/host/host_process.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

namespace {

// Runs the host program on input it must refuse and compares its whole answer. A test takes a row
// of its table, writes the row's files into a scratch folder, runs the host and hands the captured
// output to expect_one_error_line, which all the tests here share. The expected texts are exact,
// so a change of wording in the host has to be made here as well. The constants and helpers stand
// above the tables that use them, because objects of one source file are initialised in the order
// they are defined.
const char* const GOOD_DESIGN = R"({"atoms": [
  {"name": "pad", "type": "IO_PAD"},
  {"name": "ibuf", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "pad.PAD_OUT"}}
]})";

// One channel of each direction and a reference clock, with their pads and buffers (ZB).
const char* const PIN_DESIGN = R"({"atoms": [
  {"name": "refclk_pad", "type": "IO_PAD"},
  {"name": "refclk_ibuf", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "refclk_pad.PAD_OUT"}},
  {"name": "refclk_div", "type": "HSSI_MK_REFCLK_DIVIDER", "connections": {"REFCLK_IN": "refclk_ibuf.IBUF_DATA_OUT"}},
  {"name": "rx_pad", "type": "IO_PAD"},
  {"name": "rx_ibuf", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "rx_pad.PAD_OUT"}},
  {"name": "rx_buf", "type": "HSSI_PMA_RX_BUF", "connections": {"RX_DATA_IN": "rx_ibuf.IBUF_DATA_OUT"}},
  {"name": "other_pad", "type": "IO_PAD"},
  {"name": "tx_buf", "type": "HSSI_PMA_TX_BUF"},
  {"name": "tx_obuf", "type": "IO_OUTPUT_BUFFER", "connections": {"OBUF_DATA_IN": "tx_buf.TX_DATA_OUT"}},
  {"name": "tx_pad", "type": "IO_PAD", "connections": {"PAD_IN": "tx_obuf.OBUF_PAD_OUT"}}
]})";

// Two master CGBs and an LC PLL, for location assignments to blocks (ZB, the default part).
const char* const BLOCK_DESIGN = R"({"atoms": [
  {"name": "pll0", "type": "HSSI_LC_PLL"},
  {"name": "cgb0", "type": "HSSI_PMA_CGB_MASTER", "connections": {"MASTER_CGB_CLOCK": "pll0.PLL_CLOCK"}},
  {"name": "cgb1", "type": "HSSI_PMA_CGB_MASTER", "connections": {"MASTER_CGB_CLOCK": "pll0.PLL_CLOCK"}}
]})";

// Makes texts too long to write out, such as 24000 opening brackets or 5000 times the three
// characters of an array index, 15000 in all. A count of zero or less gives the empty string. It
// runs while the case table is being initialised, so it may not depend on an object defined
// further down.
std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

// The rows fill these fields by position, so a new field belongs at the end with a default, or the
// rows below shift. A row that needs cwd but no environment still has to write an empty pair of
// braces for env, as the junk plug-in row does. A literal converts to design and to settings
// alike, so the compiler does not notice when the two are swapped.
struct BAD_INPUT_CASE {
    std::string label;
    // A pointer, so that null (no file) differs from an empty text (an empty file). It has to
    // point to text that outlives the table, which a literal does; the c_str() of a temporary
    // string would dangle by the time the test runs. The text ends at its first zero byte.
    const char* design;    // written as design.json unless null
    // Unlike the design this must not be null, because a std::string cannot be built from a null
    // pointer. An empty text means no file, so a row cannot ask for an empty settings file. Binary
    // bytes are fine as long as none is zero, since the literal is read up to the first one.
    std::string settings;  // written as settings.vsf unless empty
    // Passed to the host as they stand. Writing a file does not hand it to the host: a row with a
    // design or settings also has to name design.json or settings.vsf here. Relative paths count
    // from the folder the host runs in, which is why the row running in junk_plugin says
    // ../design.json.
    std::vector<std::string> args;
    // Without the program's prefix and the final newline, which expect_one_error_line adds. Names
    // from the input appear here as the host prints them: a newline in an atom's name is expected
    // as a backslash and an n, so the message stays on one line.
    std::string expected_error;  // the whole error line
    // Variables for the host's process, by name and value. They let a row point GXLINK_INI at a
    // missing file, a folder, a device or a FIFO, and give GXLINK_DEBUG_LEVEL a text that is no
    // number.
    std::map<std::string, std::string> env = {};
    // Must be a relative path to a folder the test body creates before the run, such as
    // ini_folder. A new value here therefore needs its folder added to the test body as well.
    std::string cwd = {};  // the folder of the scratch folder the host runs in; the scratch folder itself when empty
};

// For rows whose problem lies in the settings file. Such a row needs a non-empty settings text:
// with an empty one settings.vsf is not written, and the host would complain about the missing
// file instead. The table copies this vector while it is initialised, so it has to be defined
// first.
const std::vector<std::string> PIN_ARGS = {"--design", "design.json", "--settings", "settings.vsf"};

// What an error of a name that is no block lists, on the default part: the blocks of the atom's element.
const std::string MASTER_CGB_BLOCKS =
    ": its HSSI_PMA_CGB_MASTER blocks are E3495_330 (channels 0 to 2) and E3495_340 (channels 3 to 5)";

// Takes the message without prefix and newline and checks the three things a refusal consists of.
// They are EXPECTs, so a failing run reports the exit code, the error text and the stray phase
// together, which tells a wrong message from input that was accepted.
void expect_one_error_line(const HOST_OUTPUT& output, const std::string& expected) {
    // The number matters, not just that it is not zero: a design that is read and then breaks a
    // rule of the module ends with 1, as the accepted-designs tests expect. 2 says that the input
    // itself was refused.
    EXPECT_EQ(output.exit_code, 2);
    // Compares the whole error stream, so a second message, a warning or a missing newline fails
    // as well. For the argument --warp the stream has to be the prefix, then unknown option
    // "--warp" (see --help), then one newline.
    EXPECT_EQ(output.err, "gxlink-host: error: " + expected + "\n");
    // The start of the line the host logs for a phase, without a phase name, so it matches
    // whichever phase would come first. Other log lines are allowed. The log is printed on failure
    // to show how far the run got.
    EXPECT_EQ(output.out.find("Info: phase"), std::string::npos) << output.out;
}

// Positions in the messages count from 1 and point at the first character of the offending token.
// In the number overflow row 73 characters precede 1e400, hence column 74; in the row with atoms
// given twice the second key starts at column 46. Rows with limits sit just beyond them: 65536 for
// a basic type, -16 for an offset that ends at -15, 129 channels of 128. When a limit changes,
// both the input and the text of its row have to follow.
const std::vector<BAD_INPUT_CASE> BAD_INPUT_CASES = {
    {"missing design",
     nullptr,
     "",
     {"--design", "none.json"},
     "design file 'none.json': cannot be read (No such file or directory)"},
    {"missing settings",
     GOOD_DESIGN,
     "",
     {"--design", "design.json", "--settings", "none.vsf"},
     "settings file 'none.vsf': cannot be read (No such file or directory)"},
    {"design is a folder", nullptr, "", {"--design", "."}, "design file '.': not a regular file"},
    // The file reader skips the one mark an editor puts at the start; the JSON library would skip a second.
    {"design file with two byte-order marks",
     "\xEF\xBB\xBF\xEF\xBB\xBF{\"atoms\": []}",
     "",
     {"--design", "design.json"},
     "design file 'design.json', line 1, column 1: a second byte-order mark (a file may start with one)"},
    {"malformed JSON",
     "{\n  \"atoms\": [\n    {\"name\": \"a\", \"type\": \"IO_PAD\",}\n  ]\n}\n",
     "",
     {"--design", "design.json"},
     "design file 'design.json', line 3, column 36: malformed JSON: syntax error while parsing object key - "
     "unexpected '}'; expected string literal"},
    {"truncated JSON",
     "{\"atoms\": [\n",
     "",
     {"--design", "design.json"},
     "design file 'design.json', line 2, column 1: malformed JSON: syntax error while parsing value - "
     "unexpected end of input; expected '[', '{', or a literal"},
    {"unknown atom type",
     R"({"atoms": [{"name": "a", "type": "FLUX_CAPACITOR"}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\": unknown atom type \"FLUX_CAPACITOR\""},
    {"parameter out of range",
     R"({"atoms": [{"name": "a", "type": "IO_PAD", "parameters": {"io_standard": 4294967296}}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\": parameter \"io_standard\" is out of range"},
    {"unknown parameter",
     R"({"atoms": [{"name": "a", "type": "IO_PAD", "parameters": {"warp": 9}}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\": unknown parameter \"warp\""},
    {"bond size given as a number",
     R"({"atoms": [{"name": "a", "type": "ZE_XCVRIF_1CH", "parameters": {"tx_bond_size": 6}}]})",
     "",
     {"--family", "ZE", "--design", "design.json"},
     "design file 'design.json': atom \"a\": parameter \"tx_bond_size\" takes \"TX_BOND_SIZE_X1\", "
     "\"TX_BOND_SIZE_X2\", \"TX_BOND_SIZE_X4\", \"TX_BOND_SIZE_X6\" or \"TX_BOND_SIZE_X8\""},
    {"bond size on a type that bonds none",
     R"({"atoms": [{"name": "a", "type": "ZE_HSSI_PLL_WRAP", "parameters": {"tx_bond_size": "TX_BOND_SIZE_X6"}}]})",
     "",
     {"--family", "ZE", "--design", "design.json"},
     "design file 'design.json': atom \"a\": parameter \"tx_bond_size\" does not apply to atom type "
     "\"ZE_HSSI_PLL_WRAP\": only \"ZE_XCVRIF_1CH\" takes it"},
    {"parameter of the wrong kind",
     R"({"atoms": [{"name": "a", "type": "IO_PAD", "parameters": {"io_standard": "fast"}}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\": parameter \"io_standard\" takes an integer"},
    {"string parameter of the wrong kind",
     R"({"atoms": [{"name": "a", "type": "IO_PAD", "parameters": {"te_test_atom_ip_type": 5}}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\": parameter \"te_test_atom_ip_type\" takes a string"},
    {"boolean parameter of the wrong kind",
     R"({"atoms": [{"name": "a", "type": "IO_PAD", "parameters": {"atx_otn": 1}}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\": parameter \"atx_otn\" takes true or false"},
    {"data rate on a type that carries none",
     R"({"atoms": [{"name": "a", "type": "IO_PAD", "parameters": {"data_rate": 1}}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\": parameter \"data_rate\" does not apply to atom type \"IO_PAD\": only "
     "\"HSSI_PMA_TX_BUF\", \"HSSI_PMA_RX_BUF\", \"HSSI_MK2_PMA_TX_BUF\", \"HSSI_MK2_PMA_RX_BUF\", "
     "\"HSSI_PMA_TX_CGB\", \"HSSI_PMA_CGB_MASTER\", \"HSSI_LC_PLL\", \"HSSI_ATX_LC_PLL\" and \"HSSI_CMU_FPLL\" take "
     "it"},
    {"negative data rate",
     R"({"atoms": [{"name": "a", "type": "HSSI_PMA_TX_BUF", "parameters": {"data_rate": -1}}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\": parameter \"data_rate\" takes a number of bits per second, 0 to "
     "9223372036854775807"},
    {"master CGB offset past the four magnitude bits",
     R"({"atoms": [{"name": "a", "type": "HSSI_PMA_TX_BUF", "parameters": {"master_cgb_offset": -16}}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\": parameter \"master_cgb_offset\" takes a number of channels, -15 to 15"},
    {"master CGB offset on a receive buffer",
     R"({"atoms": [{"name": "a", "type": "HSSI_PMA_RX_BUF", "parameters": {"master_cgb_offset": 1}}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\": parameter \"master_cgb_offset\" does not apply to atom type "
     "\"HSSI_PMA_RX_BUF\": only \"HSSI_PMA_TX_BUF\" and \"HSSI_MK2_PMA_TX_BUF\" take it"},
    {"VCO frequency that is no number of hertz",
     R"({"atoms": [{"name": "a", "type": "HSSI_CMU_FPLL", "parameters": {"vco_frequency": 1.5e10}}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\": parameter \"vco_frequency\" takes a number of hertz, 0 to "
     "9223372036854775807"},
    {"OTN/SDI mode of the wrong kind",
     R"({"atoms": [{"name": "a", "type": "HSSI_LC_PLL", "parameters": {"otn_sdi": 1}}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\": parameter \"otn_sdi\" takes true or false"},
    {"basic type beyond the atom types",
     R"({"atoms": [{"name": "a", "type": "IO_PAD", "basic_type": 65536}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\": \"basic_type\" must be a number from 0 to 65535"},
    // The netlist never holds such an atom: on a TX CGB it ended the run in an internal error.
    {"basic type that does not fit its atom type",
     R"({"atoms":[{"name":"cgb","type":"HSSI_PMA_TX_CGB","basic_type":1}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"cgb\": basic type 1 does not fit atom type \"HSSI_PMA_TX_CGB\": it takes "
     "3377 or none (0)"},
    {"basic type of another kind of interface",
     R"({"atoms": [{"name": "ksmm", "type": "HSSI_KSMM_IF", "basic_type": 170}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"ksmm\": basic type 170 does not fit atom type \"HSSI_KSMM_IF\": it takes "
     "101, 102, 103 or none (0)"},
    {"basic type on an atom type that takes none",
     R"({"atoms": [{"name": "cgb", "type": "HSSI_PMA_CGB_MASTER", "basic_type": 3495}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"cgb\": basic type 3495 does not fit atom type \"HSSI_PMA_CGB_MASTER\": it "
     "takes none (0)"},
    // The netlist never holds such an atom: the ZB module's netlist preparation ended in an internal error.
    {"test-element atom without the element it stands for",
     R"({"atoms": [{"name": "te", "type": "TE_TEST_ATOM"}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"te\": a TE_TEST_ATOM atom names the element it stands for in parameter "
     "\"te_test_atom_ip_type\""},
    // A channel's blocks are linked one to one through the device data's link ports: the design builder's
    // channel cluster took both buffers and ended in an internal error.
    {"core-interface adapter linked to two TX buffers",
     R"({"atoms": [
  {"name": "pld_tx", "type": "HSSI_TX_PLD_PCS_IF"},
  {"name": "tx_buf0", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_DATA_IN": "pld_tx.PLD_ADAPT_MUX"}},
  {"name": "tx_buf1", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_DATA_IN": "pld_tx.PLD_ADAPT_MUX"}}
]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"pld_tx\": linked to \"tx_buf0\" and \"tx_buf1\" of type \"HSSI_PMA_TX_BUF\" "
     "through PLD_ADAPT_MUX into TX_DATA_IN: a channel links one HSSI_TX_PLD_PCS_IF and one HSSI_PMA_TX_BUF that way"},
    // A second bit of a one-bit link input: no second link, as the port has no such bit.
    {"RX adapter taking a second RX buffer on a bit its link input lacks",
     R"({"atoms": [
  {"name": "rx_buf0", "type": "HSSI_PMA_RX_BUF"},
  {"name": "rx_buf1", "type": "HSSI_PMA_RX_BUF"},
  {"name": "pld_rx", "type": "HSSI_RX_PLD_PCS_INTERFACE",
   "connections": {"PLD_ADAPT_RX[0]": "rx_buf0.RX_DATA_OUT", "PLD_ADAPT_RX[1]": "rx_buf1.RX_DATA_OUT"}}
]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"pld_rx\": input PLD_ADAPT_RX[1]: PLD_ADAPT_RX of \"HSSI_RX_PLD_PCS_INTERFACE\" "
     "has 1 bit (PLD_ADAPT_RX)"},
    // Ports the atom's type does not have on the device: the netlist never holds such a term, and the
    // plug-in passed over it without a word.
    {"input port the atom type does not have",
     R"({"atoms": [
  {"name": "rx_buf0", "type": "HSSI_PMA_RX_BUF"},
  {"name": "tx_buf0", "type": "HSSI_PMA_TX_BUF", "connections": {"F2SDRAM_CLK": "rx_buf0.PLL_CLOCK"}}
]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"tx_buf0\": atom type \"HSSI_PMA_TX_BUF\" has no input port \"F2SDRAM_CLK\": "
     "its "
     "inputs are KSMM, PMA_AUX, TX_CGB_CLOCK_IN, TX_DATA_IN, TX_HIP and TX_REVERSE_LOOPBACK"},
    {"output port the source's type does not have",
     R"({"atoms": [
  {"name": "rx_buf0", "type": "HSSI_PMA_RX_BUF"},
  {"name": "tx_buf0", "type": "HSSI_PMA_TX_BUF", "connections": {"TX_DATA_IN": "rx_buf0.PLL_CLOCK"}}
]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"tx_buf0\": the source of TX_DATA_IN, \"rx_buf0.PLL_CLOCK\": atom \"rx_buf0\" "
     "of "
     "type \"HSSI_PMA_RX_BUF\" has no output port \"PLL_CLOCK\": its outputs are RX_DATA_OUT, RX_LOOPBACK and "
     "RX_REVERSE_LOOPBACK"},
    {"port number the atom type does not have",
     R"({"atoms": [
  {"name": "core", "type": "CORE_LAB"},
  {"name": "cdr", "type": "HSSI_PMA_CDR_PLL", "connections": {"3360": "core.CORE_OUT"}}
]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"cdr\": atom type \"HSSI_PMA_CDR_PLL\" has no input port \"3360\": its inputs "
     "are CDR_LOOPBACK, DB_IPORT_REFCLK and KSMM"},
    {"port name of another type's port of that number",
     R"({"atoms": [
  {"name": "core", "type": "CORE_LAB"},
  {"name": "pad", "type": "IO_PAD", "connections": {"OBUF_DATA_IN": "core.CORE_OUT"}}
]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"pad\": atom type \"IO_PAD\" has no input port \"OBUF_DATA_IN\": its inputs are "
     "OUTPUT_PIN_IN and PAD_IN"},
    {"port of a type without ports",
     R"({"atoms": [
  {"name": "core", "type": "CORE_LAB"},
  {"name": "uc", "type": "PMA_UC", "connections": {"CORE_IN": "core.CORE_OUT"}}
]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"uc\": atom type \"PMA_UC\" has no input port \"CORE_IN\": it has no inputs"},
    {"unknown field of an atom",
     R"({"atoms": [{"name": "a", "type": "IO_PAD", "colour": "red"}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\": unknown field \"colour\""},
    {"an inverted input that is not connected",
     R"({"atoms": [{"name": "b", "type": "IO_OUTPUT_BUFFER", "inverted": ["OBUF_DATA_IN"]}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"b\": inverted input \"OBUF_DATA_IN\" is no connected input of the atom"},
    {"inverted inputs that are no list",
     R"({"atoms": [{"name": "b", "type": "IO_OUTPUT_BUFFER", "inverted": "OBUF_DATA_IN"}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"b\": \"inverted\" must be a list of connected inputs"},
    {"a ground output the atom type does not have",
     R"({"atoms": [{"name": "c", "type": "CORE_LAB", "ground": ["CORE_IN"]}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"c\": atom type \"CORE_LAB\" has no output port \"CORE_IN\": its outputs are "
     "CLOCK_BUFFER_OUT, CLOCK_DIVIDER_OUT, CORE_OUT, OSC_CLOCK and SDM_OSC_CLOCK"},
    {"ground outputs that are no list",
     R"({"atoms": [{"name": "c", "type": "CORE_LAB", "ground": "CORE_OUT"}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"c\": \"ground\" must be a list of the atom's outputs"},
    {"unknown field of the design",
     R"({"version": 2, "atoms": []})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': unknown field \"version\""},
    // The netlist's hierarchy separator: every instance of a hierarchical name has a name, and no atom holds
    // atoms.
    {"a hierarchical name with an empty instance",
     R"({"atoms": [{"name": "seq||a", "type": "IO_PAD"}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"seq||a\": a hierarchical name names every instance on its path, "
     "between single '|'"},
    {"a hierarchical name ending in a bar",
     R"({"atoms": [{"name": "seq|", "type": "IO_PAD"}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"seq|\": a hierarchical name names every instance on its path, "
     "between single '|'"},
    {"an atom that is an instance",
     R"({"atoms": [{"name": "seq|a|b", "type": "IO_PAD"}, {"name": "seq|a", "type": "IO_PAD"}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"seq|a\": is also the instance that holds atom \"seq|a|b\": an atom holds "
     "no atoms"},
    {"dangling connection",
     R"({"atoms": [{"name": "b", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "ghost.PAD_OUT"}}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"b\": dangling connection IBUF_PAD_IN <- \"ghost.PAD_OUT\": no atom "
     "\"ghost\""},
    {"unknown port",
     R"({"atoms": [{"name": "a", "type": "IO_PAD"},
                       {"name": "b", "type": "IO_INPUT_BUFFER", "connections": {"WARP_IN": "a.PAD_OUT"}}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"b\": atom type \"IO_INPUT_BUFFER\" has no input port \"WARP_IN\": its inputs "
     "are IBUF_PAD_IN"},
    {"output port type the device does not know",
     R"({"atoms": [{"name": "a", "type": "IO_PAD"},
                       {"name": "b", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "a.999999999"}}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"b\": the source of IBUF_PAD_IN, \"a.999999999\": atom \"a\" of type \"IO_PAD\" "
     "has no output port \"999999999\": its outputs are PAD_OUT"},
    {"input port type the device does not know",
     R"({"atoms": [{"name": "a", "type": "IO_PAD"},
                       {"name": "b", "type": "IO_INPUT_BUFFER", "connections": {"40000": "a.PAD_OUT"}}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"b\": atom type \"IO_INPUT_BUFFER\" has no input port \"40000\": its inputs "
     "are IBUF_PAD_IN"},
    {"atom defined twice",
     R"({"atoms": [{"name": "a", "type": "IO_PAD"}, {"name": "a", "type": "IO_PAD"}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\": defined twice"},
    // The plug-in takes an interface for a PLL's or for channels when it tells its kind: such a design ended
    // in its internal error (HostDesignNetlist holds the receiver's interface, which may reach a PLL too).
    {"KSMM interface of an LC PLL and a TX buffer",
     R"({"atoms": [
  {"name": "ksmm", "type": "HSSI_KSMM_IF", "basic_type": 101},
  {"name": "pll", "type": "HSSI_LC_PLL", "connections": {"KSMM": "ksmm.KSMM"}},
  {"name": "tx_buf", "type": "HSSI_PMA_TX_BUF", "connections": {"KSMM": "ksmm.KSMM"}}
]})",
     "",
     {"--family", "ZB", "--strips", "1", "--channels", "3", "--design", "design.json"},
     "design file 'design.json': atom \"ksmm\": a reconfiguration interface (basic type 101) reconfigures a PLL's "
     "clocking (an LC PLL or a master CGB) or channels (TX and RX channels, CDR PLLs), not both, but its KSMM "
     "output drives \"pll\" (HSSI_LC_PLL) and \"tx_buf\" (HSSI_PMA_TX_BUF)"},
    {"KSMM interface of a CDR PLL and a master CGB",
     R"({"atoms": [
  {"name": "ksmm", "type": "HSSI_KSMM_IF", "basic_type": 102},
  {"name": "cdr", "type": "HSSI_PMA_CDR_PLL", "connections": {"KSMM": "ksmm.KSMM"}},
  {"name": "cgb", "type": "HSSI_PMA_CGB_MASTER", "connections": {"KSMM": "ksmm.KSMM"}}
]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"ksmm\": a reconfiguration interface (basic type 102) reconfigures a PLL's "
     "clocking (an LC PLL or a master CGB) or channels (TX and RX channels, CDR PLLs), not both, but its KSMM "
     "output drives \"cgb\" (HSSI_PMA_CGB_MASTER) and \"cdr\" (HSSI_PMA_CDR_PLL)"},
    {"KSMM interface of an LC PLL and an RX buffer on ZC",
     R"({"atoms": [
  {"name": "ksmm", "type": "HSSI_KSMM1_IF", "basic_type": 103},
  {"name": "rx_buf", "type": "HSSI_MK2_PMA_RX_BUF", "connections": {"KSMM": "ksmm.KSMM"}},
  {"name": "pll", "type": "HSSI_ATX_LC_PLL", "connections": {"KSMM": "ksmm.KSMM"}}
]})",
     "",
     {"--family", "ZC", "--design", "design.json"},
     "design file 'design.json': atom \"ksmm\": a reconfiguration interface (basic type 103) reconfigures a PLL's "
     "clocking (an LC PLL or a master CGB) or channels (TX and RX channels, CDR PLLs), not both, but its KSMM "
     "output drives \"pll\" (HSSI_ATX_LC_PLL) and \"rx_buf\" (HSSI_MK2_PMA_RX_BUF)"},
    {"assignment to an unknown target",
     GOOD_DESIGN,
     "set_location_assignment PIN_A1 -to nobody\n",
     {"--design", "design.json", "--settings", "settings.vsf"},
     "settings file 'settings.vsf', line 1: set_location_assignment: unknown target \"nobody\""},
    {"unknown assignment name",
     GOOD_DESIGN,
     "\nset_instance_assignment -name WARP_SPEED 9 -to pad\n",
     {"--design", "design.json", "--settings", "settings.vsf"},
     "settings file 'settings.vsf', line 2: set_instance_assignment: unknown assignment name \"WARP_SPEED\""},
    {"value of the wrong form",
     GOOD_DESIGN,
     "set_instance_assignment -name XCVR_USE_HQ_REFCLK MAYBE -to pad\n",
     {"--design", "design.json", "--settings", "settings.vsf"},
     "settings file 'settings.vsf', line 1: set_instance_assignment: XCVR_USE_HQ_REFCLK takes ON or OFF, not "
     "\"MAYBE\""},
    {"integer beyond an int",
     GOOD_DESIGN,
     "set_instance_assignment -name XCVR_FPLL_OUTPUT_CLOCK 2147483648 -to pad\n",
     {"--design", "design.json", "--settings", "settings.vsf"},
     "settings file 'settings.vsf', line 1: set_instance_assignment: XCVR_FPLL_OUTPUT_CLOCK takes an integer from "
     "-2147483648 to 2147483647, not \"2147483648\""},
    // A voltage is named as the device database names it, which is how the plug-in reads it back.
    {"a voltage in millivolts", GOOD_DESIGN, "set_instance_assignment -name XCVR_VCCR_VOLTAGE 1120 -to pad\n", PIN_ARGS,
     "settings file 'settings.vsf', line 1: set_instance_assignment: XCVR_VCCR_VOLTAGE takes a voltage the device "
     "database names: 0V, 0_72V, 0_73V, ..., 2_26V (in any case), not \"1120\""},
    {"a voltage with a decimal point", GOOD_DESIGN, "set_instance_assignment -name XCVR_VCCT_VOLTAGE 1.12V -to pad\n",
     PIN_ARGS,
     "settings file 'settings.vsf', line 1: set_instance_assignment: XCVR_VCCT_VOLTAGE takes a voltage the device "
     "database names: 0V, 0_72V, 0_73V, ..., 2_26V (in any case), not \"1.12V\""},
    {"a voltage that is no voltage", GOOD_DESIGN, "set_instance_assignment -name XCVR_VCCR_VOLTAGE bogus -to pad\n",
     PIN_ARGS,
     "settings file 'settings.vsf', line 1: set_instance_assignment: XCVR_VCCR_VOLTAGE takes a voltage the device "
     "database names: 0V, 0_72V, 0_73V, ..., 2_26V (in any case), not \"bogus\""},
    {"a voltage beyond the device database's", GOOD_DESIGN,
     "set_instance_assignment -name XCVR_VCCT_VOLTAGE 2_27V -to pad\n", PIN_ARGS,
     "settings file 'settings.vsf', line 1: set_instance_assignment: XCVR_VCCT_VOLTAGE takes a voltage the device "
     "database names: 0V, 0_72V, 0_73V, ..., 2_26V (in any case), not \"2_27V\""},
    {"instance assignment without a target",
     GOOD_DESIGN,
     "set_instance_assignment -name IO_STANDARD LVDS\n",
     {"--design", "design.json", "--settings", "settings.vsf"},
     "settings file 'settings.vsf', line 1: set_instance_assignment: expected \"set_instance_assignment -name "
     "NAME VALUE -to TARGET\""},
    {"global assignment of an instance variable",
     GOOD_DESIGN,
     "set_global_assignment -name IO_STANDARD LVDS\n",
     {"--design", "design.json", "--settings", "settings.vsf"},
     "settings file 'settings.vsf', line 1: set_global_assignment: IO_STANDARD is an instance assignment"},
    {"unknown option of a settings command", GOOD_DESIGN, "set_global_assignment -foo -name OSC_OPTION INTERNAL\n",
     PIN_ARGS, "settings file 'settings.vsf', line 1: set_global_assignment: unknown option \"-foo\""},
    {"instance assignment of a global variable", GOOD_DESIGN,
     "set_instance_assignment -name OSC_OPTION INTERNAL -to pad\n", PIN_ARGS,
     "settings file 'settings.vsf', line 1: set_instance_assignment: OSC_OPTION is a global assignment"},
    {"assignment without -name", GOOD_DESIGN, "set_global_assignment OSC_OPTION INTERNAL\n", PIN_ARGS,
     "settings file 'settings.vsf', line 1: set_global_assignment: expected \"set_global_assignment -name NAME "
     "VALUE\""},
    {"location assignment without -to", GOOD_DESIGN, "set_location_assignment PIN_rx_serial_ch0\n", PIN_ARGS,
     "settings file 'settings.vsf', line 1: set_location_assignment: expected \"set_location_assignment LOCATION "
     "-to TARGET\""},
    {"unbalanced braces",
     GOOD_DESIGN,
     "set_global_assignment -name OSC_OPTION {INTERNAL\n",
     {"--design", "design.json", "--settings", "settings.vsf"},
     "settings file 'settings.vsf', line 1: missing close-brace"},
    {"unknown option", nullptr, "", {"--warp"}, "unknown option \"--warp\" (see --help)"},
    {"option without its value", nullptr, "", {"--design"}, "option --design needs a value"},
    {"bad family", nullptr, "", {"--family", "ZQ"}, "option --family: expected ZB, ZC or ZE, not \"ZQ\""},
    {"TX deskew on another family",
     GOOD_DESIGN,
     "",
     {"--family", "ZE", "--channels", "4", "--tx-deskew", "--design", "design.json"},
     "option --tx-deskew: ZB and ZC parts only, not ZE"},
    {"bank rails on another family",
     GOOD_DESIGN,
     "",
     {"--family", "ZC", "--bank-rails", "--design", "design.json"},
     "option --bank-rails: ZB parts only, not ZC"},
    {"no channels", nullptr, "", {"--channels", "0"}, "option --channels: expected a number from 1 to 128, not \"0\""},
    {"more channels than the generator makes",
     nullptr,
     "",
     {"--channels", "129"},
     "option --channels: expected a number from 1 to 128, not \"129\""},
    {"a partial triplet of channels on the default family",
     nullptr,
     "",
     {"--channels", "4"},
     "option --channels: ZB strips hold their channels in triplets: expected a multiple of 3, not 4"},
    {"a partial triplet of channels",
     nullptr,
     "",
     {"--family", "ZC", "--channels", "4"},
     "option --channels: ZC strips hold their channels in triplets: expected a multiple of 3, not 4"},
    {"too many strips", nullptr, "", {"--strips", "33"}, "option --strips: expected a number from 1 to 32, not \"33\""},
    {"fabric too small",
     nullptr,
     "",
     {"--fabric", "16"},
     "option --fabric: expected a number from 17 to 4000000, not \"16\""},
    {"fabric too large",
     nullptr,
     "",
     {"--fabric", "4000001"},
     "option --fabric: expected a number from 17 to 4000000, not \"4000001\""},
    {"base device beyond the device numbers",
     nullptr,
     "",
     {"--base-device", "65536"},
     "option --base-device: expected a number from 0 to 65535, not \"65536\""},
    {"base family other than the ZC module's",
     nullptr,
     "",
     {"--family", "ZC", "--base-family", "54"},
     "option --base-family: expected 29 or 52, not \"54\""},
    {"base family of a ZB part",
     GOOD_DESIGN,
     "",
     {"--base-family", "29", "--design", "design.json"},
     "option --base-family: ZC parts only, not ZB"},
    {"tile name of upper-case letters",
     nullptr,
     "",
     {"--tile", "MK3"},
     "option --tile: expected 1 to 16 lower-case letters and digits, not \"MK3\""},
    {"tile name longer than a tile's",
     nullptr,
     "",
     {"--tile", "mk3mk3mk3mk3mk3mk"},
     "option --tile: expected 1 to 16 lower-case letters and digits, not \"mk3mk3mk3mk3mk3mk\""},
    {"SiP tile beyond the tiles",
     nullptr,
     "",
     {"--sip-tile", "16"},
     "option --sip-tile: expected a number from 0 to 15, not \"16\""},
    {"negative part trait",
     nullptr,
     "",
     {"--part-trait", "-1"},
     "option --part-trait: expected a number from 0 to 255, not \"-1\""},
    {"device trait beyond the traits",
     nullptr,
     "",
     {"--device-trait", "256"},
     "option --device-trait: expected a number from 0 to 255, not \"256\""},
    {"speed grade zero",
     nullptr,
     "",
     {"--speed-grade", "0"},
     "option --speed-grade: expected a number from 1 to 9, not \"0\""},
    {"device resource without its count",
     nullptr,
     "",
     {"--device-resource", "41"},
     "option --device-resource: expected KIND=N, not \"41\""},
    {"device resource count beyond the counts",
     nullptr,
     "",
     {"--device-resource", "32=256"},
     "option --device-resource: expected a number from 0 to 255, not \"256\""},
    {"ini without a value",
     nullptr,
     "",
     {"--ini", "hssi_debug_msg"},
     "option --ini: expected name=value, not \"hssi_debug_msg\""},
    {"unknown example",
     nullptr,
     "",
     {"--example", "zz", "--examples-dir", "."},
     "option --example: no example \"zz\" in ."},
    {"plug-in that does not exist",
     GOOD_DESIGN,
     "",
     {"--design", "design.json", "--plugin", "/nonexistent/libgxlink.so"},
     "cannot load the plug-in '/nonexistent/libgxlink.so': cannot be read (No such file or directory)"},
    {"missing ini file",
     GOOD_DESIGN,
     "",
     {"--design", "design.json"},
     "ini file 'none.ini' (GXLINK_INI): cannot be read (No such file or directory)",
     {{"GXLINK_INI", "none.ini"}}},
    {"ini switch without a name", nullptr, "", {"--ini", " =on"}, "option --ini: expected name=value, not \" =on\""},
    // Vertical tabs and form feeds are as blank as spaces: the ini file ignores such a line too.
    {"ini switch named by blanks other than spaces",
     nullptr,
     "",
     {"--ini", "\v\f=on"},
     "option --ini: expected name=value, not \"\\x0b\\x0c=on\""},
    {"empty example name", nullptr, "", {"--example", ""}, "option --example needs a value, not \"\""},
    {"empty design name", nullptr, "", {"--design", ""}, "option --design needs a value, not \"\""},

    // --- files that are not regular files: a folder reads as empty, a FIFO blocks, a device never ends
    {"design is a device", nullptr, "", {"--design", "/dev/zero"}, "design file '/dev/zero': not a regular file"},
    {"design is /dev/null", nullptr, "", {"--design", "/dev/null"}, "design file '/dev/null': not a regular file"},
    {"settings file is a FIFO",
     GOOD_DESIGN,
     "",
     {"--design", "design.json", "--settings", "fifo"},
     "settings file 'fifo': not a regular file"},
    {"ini file is a folder",
     GOOD_DESIGN,
     "",
     {"--design", "design.json"},
     "ini file 'folder' (GXLINK_INI): not a regular file",
     {{"GXLINK_INI", "folder"}}},
    {"ini file is a device",
     GOOD_DESIGN,
     "",
     {"--design", "design.json"},
     "ini file '/dev/zero' (GXLINK_INI): not a regular file",
     {{"GXLINK_INI", "/dev/zero"}}},
    {"ini file is a FIFO",
     GOOD_DESIGN,
     "",
     {"--design", "design.json"},
     "ini file 'fifo' (GXLINK_INI): not a regular file",
     {{"GXLINK_INI", "fifo"}}},
    {"gxlink.ini is a folder",
     nullptr,
     "",
     {},
     "ini file 'gxlink.ini': not a regular file",
     {{"GXLINK_INI", ""}},
     "ini_folder"},
    {"gxlink.ini is a FIFO",
     nullptr,
     "",
     {},
     "ini file 'gxlink.ini': not a regular file",
     {{"GXLINK_INI", ""}},
     "ini_fifo"},
    {"device.options is a folder",
     nullptr,
     "",
     {"--example", "folder_options", "--examples-dir", "."},
     "device options file './folder_options/device.options': not a regular file"},
    {"device.options is a FIFO",
     nullptr,
     "",
     {"--example", "fifo_options", "--examples-dir", "."},
     "device options file './fifo_options/device.options': not a regular file"},
    // A bare name is a file of the working directory, not a library the loader finds on its path.
    {"plug-in named without a folder",
     GOOD_DESIGN,
     "",
     {"--design", "design.json", "--plugin", "libgxlink.so"},
     "cannot load the plug-in 'libgxlink.so': cannot be read (No such file or directory)"},
    // A bare name is the file of the working folder, not a library the loader looks for on its path: the
    // junk there is what is loaded, and refused.
    {"plug-in named without a folder is the working folder's file",
     GOOD_DESIGN,
     "",
     {"--design", "../design.json", "--plugin", "libgxlink.so"},
     "cannot load the plug-in 'libgxlink.so': ./libgxlink.so: file too short",
     {},
     "junk_plugin"},
    {"plug-in is a folder",
     GOOD_DESIGN,
     "",
     {"--design", "design.json", "--plugin", "folder"},
     "cannot load the plug-in 'folder': not a regular file"},
    {"debug level that is no number",
     GOOD_DESIGN,
     "",
     {"--design", "design.json"},
     "environment variable GXLINK_DEBUG_LEVEL: expected a number from 0 to 9, not \"high\"",
     {{"GXLINK_DEBUG_LEVEL", "high"}}},

    // --- the JSON library's exceptions and what it lets through
    {"number overflow",
     R"({"atoms": [{"name": "a", "type": "IO_PAD", "parameters": {"io_standard": 1e400}}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json', line 1, column 74: number out of range: 1e400"},
    {"negative number overflow",
     "{\"atoms\": [\n  {\"name\": \"a\", \"type\": \"IO_PAD\", \"basic_type\": -1e309}\n]}",
     "",
     {"--design", "design.json"},
     "design file 'design.json', line 2, column 49: number out of range: -1e309"},
    {"number overflow in a name",
     R"({"name": 1e400, "atoms": []})",
     "",
     {"--design", "design.json"},
     "design file 'design.json', line 1, column 10: number out of range: 1e400"},
    {"atoms given twice",
     R"({"atoms": [{"name": "a", "type": "IO_PAD"}], "atoms": []})",
     "",
     {"--design", "design.json"},
     "design file 'design.json', line 1, column 46: duplicate key \"atoms\" (each key once per object)"},
    {"an input given two drivers",
     "{\"atoms\": [{\"name\": \"p\", \"type\": \"IO_PAD\"}, {\"name\": \"q\", \"type\": \"IO_PAD\"},\n"
     " {\"name\": \"b\", \"type\": \"IO_INPUT_BUFFER\",\n"
     "  \"connections\": {\"IBUF_PAD_IN\": \"p.PAD_OUT\", \"IBUF_PAD_IN\": \"q.PAD_OUT\"}}]}",
     "",
     {"--design", "design.json"},
     "design file 'design.json', line 3, column 47: duplicate key \"IBUF_PAD_IN\" (each key once per object)"},
    {"a key with an escaped quote given twice",
     R"({"atoms": [], "a\"b": 1, "a\"b": 2})",
     "",
     {"--design", "design.json"},
     "design file 'design.json', line 1, column 26: duplicate key \"a\"b\" (each key once per object)"},
    {"one bit driven through two spellings",
     R"({"atoms": [{"name": "p", "type": "IO_PAD"},
        {"name": "b", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "p.PAD_OUT", "IBUF_PAD_IN[0]": "p.PAD_OUT"}}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"b\": input IBUF_PAD_IN[0] is driven twice"},
    {"one bit both open and driven",
     R"({"atoms": [{"name": "p", "type": "IO_PAD"},
        {"name": "b", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": null, "IBUF_PAD_IN[0]": "p.PAD_OUT"}}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"b\": input IBUF_PAD_IN[0] is given twice"},
    {"one bit both driven and tied",
     R"({"atoms": [{"name": "p", "type": "IO_PAD"},
        {"name": "b", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "p.PAD_OUT", "IBUF_PAD_IN[0]": "VCC"}}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"b\": input IBUF_PAD_IN[0] is given twice"},
    {"a tied input taken as inverted",
     R"({"atoms": [{"name": "b", "type": "IO_INPUT_BUFFER", "connections": {"IBUF_PAD_IN": "GND"},
        "inverted": ["IBUF_PAD_IN"]}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"b\": inverted input \"IBUF_PAD_IN\" is no connected input of the atom"},
    {"arrays nested deeply",
     nullptr,
     "",
     {"--design", "deep.json"},
     "design file 'deep.json', line 1, column 33: nested deeper than 32 levels"},

    // --- names and values are shown escaped, on the error's one line
    {"names with a newline, control characters and invisible marks",
     R"({"atoms": [{"name": "a\nb\u0001", "type": "FLUX\u202eX"}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\\nb\\x01\": unknown atom type \"FLUX\\u202eX\""},
    {"a backslash in a name",
     R"({"atoms": [{"name": "a\\b", "type": "FLUX"}]})",
     "",
     {"--design", "design.json"},
     "design file 'design.json': atom \"a\\\\b\": unknown atom type \"FLUX\""},
    {"a settings file with binary bytes", GOOD_DESIGN, "set_location_assignment PIN_A1 -to \"\x01\xfe\nx\"\n", PIN_ARGS,
     "settings file 'settings.vsf', line 1: set_location_assignment: unknown target \"\\x01\\xfe\\nx\""},

    // --- atom types of another family
    {"a ZB atom type on a ZC device",
     R"({"atoms": [{"name": "div", "type": "HSSI_MK_REFCLK_DIVIDER"}]})",
     "",
     {"--design", "design.json", "--family", "ZC"},
     "design file 'design.json': atom \"div\": atom type \"HSSI_MK_REFCLK_DIVIDER\" is not an element of the ZC "
     "family"},

    // --- settings that Tcl's parser would not survive
    {"24000 opening brackets", GOOD_DESIGN, repeated("[", 24000), PIN_ARGS,
     "settings file 'settings.vsf', line 1: nested more than 32 levels deep (brackets, braces, quotes or array "
     "indexes)"},
    {"array indexes nested deeply", GOOD_DESIGN, "\nset_global_assignment -name OSC_OPTION " + repeated("$a(", 5000),
     PIN_ARGS,
     "settings file 'settings.vsf', line 2: nested more than 32 levels deep (brackets, braces, quotes or array "
     "indexes)"},
    {"braces nested deeply", GOOD_DESIGN, "set_global_assignment -name OSC_OPTION " + repeated("{", 40), PIN_ARGS,
     "settings file 'settings.vsf', line 1: nested more than 32 levels deep (brackets, braces, quotes or array "
     "indexes)"},
    {"a comment line ending in a backslash does not swallow the next line", GOOD_DESIGN,
     "# pins \\\nset_location_assignment PIN_nowhere -to pad\n", PIN_ARGS,
     "settings file 'settings.vsf', line 2: set_location_assignment: the device has no pin \"PIN_nowhere\": its pins "
     "are PIN_rx_serial_ch0 to PIN_rx_serial_ch5, PIN_tx_serial_ch0 to PIN_tx_serial_ch5, PIN_refclk_inp_0, "
     "PIN_perst_n_0, PIN_refclk_inp_0_1, PIN_CLKUSR"},

    // --- pin assignments the placer cannot honour
    {"two pads on one pin", PIN_DESIGN,
     "set_location_assignment PIN_rx_serial_ch0 -to rx_pad\nset_location_assignment PIN_rx_serial_ch0 -to other_pad\n",
     PIN_ARGS,
     "settings file 'settings.vsf', line 2: set_location_assignment: PIN_rx_serial_ch0 is already the pin of pad "
     "\"rx_pad\""},
    {"an RX pad on a TX pin", PIN_DESIGN, "set_location_assignment PIN_tx_serial_ch0 -to rx_pad\n", PIN_ARGS,
     "settings file 'settings.vsf', line 1: set_location_assignment: PIN_tx_serial_ch0 is a TX pin, but pad \"rx_pad\" "
     "feeds an input buffer"},
    {"a TX pad on the reference-clock pin", PIN_DESIGN, "set_location_assignment PIN_refclk_inp_0 -to tx_pad\n",
     PIN_ARGS,
     "settings file 'settings.vsf', line 1: set_location_assignment: PIN_refclk_inp_0 is a reference-clock pin, but "
     "pad \"tx_pad\" is driven by an output buffer"},
    {"a channel's pad on the reference-clock pin", PIN_DESIGN, "set_location_assignment PIN_refclk_inp_0 -to rx_pad\n",
     PIN_ARGS,
     "settings file 'settings.vsf', line 1: set_location_assignment: PIN_refclk_inp_0 is a reference-clock pin of a "
     "HSSI_MK_REFCLK_DIVIDER, but pad \"rx_pad\" leads to rx_buf (HSSI_PMA_RX_BUF)"},
    {"a pin on an atom that is not a pad", PIN_DESIGN, "set_location_assignment PIN_rx_serial_ch0 -to rx_buf\n",
     PIN_ARGS,
     "settings file 'settings.vsf', line 1: set_location_assignment: a pin goes to a pad (IO_PAD), not to \"rx_buf\", "
     "a "
     "HSSI_PMA_RX_BUF"},
    {"a location that is no pin", PIN_DESIGN, "set_location_assignment X3_Y7 -to rx_pad\n", PIN_ARGS,
     "settings file 'settings.vsf', line 1: set_location_assignment: \"X3_Y7\" is no pin location (PIN_<name>) nor a "
     "side "
     "(EDGE_LEFT, EDGE_RIGHT)"},
    // A pin without a transceiver block holds no channel's pad, nor a reference-clock pad where the placer
    // has no location for the pin: the pad would stand at its channel's pin while the log named another.
    {"an RX pad on the PCI Express reset pin", PIN_DESIGN, "set_location_assignment PIN_perst_n_0 -to rx_pad\n",
     PIN_ARGS,
     "settings file 'settings.vsf', line 1: set_location_assignment: PIN_perst_n_0 is a PCI Express pin, with no "
     "site for rx_buf (HSSI_PMA_RX_BUF), which pad \"rx_pad\" leads to"},
    {"a TX pad on the CLKUSR pin", PIN_DESIGN, "set_location_assignment PIN_CLKUSR -to tx_pad\n", PIN_ARGS,
     "settings file 'settings.vsf', line 1: set_location_assignment: PIN_CLKUSR is the user clock pin, with no site "
     "for tx_buf (HSSI_PMA_TX_BUF), which pad \"tx_pad\" leads to"},
    {"an RX pad on a GPIO pin (ZC)",
     nullptr,
     "set_location_assignment PIN_gpio_0 -to rx_pad1\n",
     {"--example", "zc", "--settings", "settings.vsf"},
     "settings file 'settings.vsf', line 1: set_location_assignment: PIN_gpio_0 is a GPIO pin, with no site for "
     "rx_buf1 (HSSI_MK2_PMA_RX_BUF), which pad \"rx_pad1\" leads to"},
    {"a reference-clock pad on a GPIO pin the placer has no location for (ZC)",
     nullptr,
     "set_location_assignment PIN_gpio_0 -to refclk_pad\n",
     {"--example", "zc", "--settings", "settings.vsf"},
     "settings file 'settings.vsf', line 1: set_location_assignment: PIN_gpio_0 is a GPIO pin, with no site for "
     "refclk_div (HSSI_MK3_REFCLK_DIVIDER), which pad \"refclk_pad\" leads to"},
    {"a reference-clock pad on the CLKUSR pin of a ZE part",
     nullptr,
     "set_location_assignment PIN_CLKUSR -to refclk_pad\n",
     {"--example", "ze", "--settings", "settings.vsf"},
     "settings file 'settings.vsf', line 1: set_location_assignment: PIN_CLKUSR is the user clock pin, with no site "
     "for refclk_div (IPKORATOP_YXTOP_WRAP), which pad \"refclk_pad\" leads to"},
    {"a reference-clock pad on the PCI Express reset pin of a ZE part, which lays out no pins",
     nullptr,
     "set_location_assignment PIN_perst_n_0 -to refclk_pad\n",
     {"--example", "ze", "--settings", "settings.vsf"},
     "settings file 'settings.vsf', line 1: set_location_assignment: PIN_perst_n_0 is a PCI Express pin, with no "
     "site for refclk_div (IPKORATOP_YXTOP_WRAP), which pad \"refclk_pad\" leads to"},
    {"a pin of a channel the device does not have", PIN_DESIGN,
     "set_location_assignment PIN_rx_serial_ch6 -to rx_pad\n", PIN_ARGS,
     "settings file 'settings.vsf', line 1: set_location_assignment: the device has no pin \"PIN_rx_serial_ch6\": its "
     "PIN_rx_serial_ch pins are PIN_rx_serial_ch0 to PIN_rx_serial_ch5"},

    // --- block assignments of atoms other than pads
    {"a block the device does not have", BLOCK_DESIGN, "set_location_assignment E3495_99999 -to cgb0\n", PIN_ARGS,
     "settings file 'settings.vsf', line 1: set_location_assignment: \"E3495_99999\" is no block of the device "
     "(E<element>_<id>; block names depend on the device options) nor a pin (PIN_<name>)" +
         MASTER_CGB_BLOCKS},
    {"a block named with another element than its own", BLOCK_DESIGN, "set_location_assignment E3540_330 -to cgb0\n",
     PIN_ARGS,
     "settings file 'settings.vsf', line 1: set_location_assignment: \"E3540_330\" is no block of the device "
     "(E<element>_<id>; block names depend on the device options) nor a pin (PIN_<name>)" +
         MASTER_CGB_BLOCKS},
    {"an LC PLL's block the device does not have", BLOCK_DESIGN, "set_location_assignment E3540_999 -to pll0\n",
     PIN_ARGS,
     "settings file 'settings.vsf', line 1: set_location_assignment: \"E3540_999\" is no block of the device "
     "(E<element>_<id>; block names depend on the device options) nor a pin (PIN_<name>): its HSSI_LC_PLL blocks are "
     "E3540_323 (channels 0 to 2) and E3540_333 (channels 3 to 5)"},
    {"a pin's bare name is no block", BLOCK_DESIGN, "set_location_assignment rx_serial_ch0 -to cgb0\n", PIN_ARGS,
     "settings file 'settings.vsf', line 1: set_location_assignment: \"rx_serial_ch0\" is no block of the device "
     "(E<element>_<id>; block names depend on the device options) nor a pin (PIN_<name>)" +
         MASTER_CGB_BLOCKS},
    {"an atom on a block of another element", BLOCK_DESIGN, "set_location_assignment E3495_330 -to pll0\n", PIN_ARGS,
     "settings file 'settings.vsf', line 1: set_location_assignment: \"pll0\", a HSSI_LC_PLL, cannot stand on "
     "E3495_330, a HSSI_PMA_CGB_MASTER block"},
    {"two atoms on one block", BLOCK_DESIGN,
     "set_location_assignment E3495_330 -to cgb0\nset_location_assignment E3495_330 -to cgb1\n", PIN_ARGS,
     "settings file 'settings.vsf', line 2: set_location_assignment: E3495_330 is already the block of \"cgb0\""},
    {"a block on an atom the design does not have", BLOCK_DESIGN, "set_location_assignment E3495_330 -to cgb9\n",
     PIN_ARGS, "settings file 'settings.vsf', line 1: set_location_assignment: unknown target \"cgb9\""},
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of the struct.
// Without it a failing case would be shown as a dump of the struct's bytes, as the type has no
// stream operator.
void PrintTo(const BAD_INPUT_CASE& c, std::ostream* out) { *out << c.label; }

// Holds no state of its own: what a case needs is in its row, and the scratch folder is a local of
// the test body. Cases can therefore run alone or in any order.
class HostBadInput : public ::testing::TestWithParam<BAD_INPUT_CASE> {};

// Writes the row's own files, then the special inputs that rows refer to by name, then runs the
// host once. The special inputs are made for each case, whether its row uses them or not, so a new
// row can name one without further set-up.
TEST_P(HostBadInput, IsOneClearErrorLineAndExitCodeTwo) {
    // A reference to the row GoogleTest holds for this test; nothing is copied, and it stays valid
    // until the body ends.
    const BAD_INPUT_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    // With a null design no file is written, and the row names another file, a folder, a device or
    // an example, or fails before a design is needed.
    if (c.design != nullptr) scratch.write("design.json", c.design);
    // Skipped for an empty text, so that a row without settings runs in a folder that has no
    // settings.vsf.
    if (!c.settings.empty()) scratch.write("settings.vsf", c.settings);
    scratch.write("deep.json", repeated("[", 100000));
    // Inputs that are no regular files: a folder and a FIFO by the names the cases give.
    const std::filesystem::path& dir = scratch.dir();
    // The first three are folders where the host expects a file, two of them bearing the file's
    // own name. The last two are just parents of the FIFOs made next; this loop has to come first,
    // as mkfifo does not create missing folders. create_directories makes ini_folder and
    // folder_options along the way.
    for (const char* folder :
         {"folder", "ini_folder/gxlink.ini", "folder_options/device.options", "ini_fifo", "fifo_options"})
        std::filesystem::create_directories(dir / folder);
    // Nobody writes to these FIFOs, so a host that opened one for reading before looking at its
    // kind would wait without end. The ASSERT leaves the test when a FIFO cannot be made: the host
    // would then report a missing file, and the failure would point at the wrong cause.
    for (const char* fifo : {"fifo", "ini_fifo/gxlink.ini", "fifo_options/device.options"})
        ASSERT_EQ(::mkfifo((dir / fifo).c_str(), 0600), 0) << fifo;
    // A folder of its own, because another row runs in the scratch folder itself with the same
    // bare plug-in name and expects that no such file is there.
    std::filesystem::create_directories(dir / "junk_plugin");
    // These 14 bytes are fewer than an ELF header has, so the dynamic loader answers "file too
    // short". A longer junk text would bring a different loader message and break the expected
    // line. The ./ in that line shows that the loader was given a path and did not search for the
    // name.
    scratch.write("junk_plugin/libgxlink.so", "not a library\n");
    // Joining with an empty cwd leaves the scratch folder. An absolute cwd would replace it
    // altogether, as the path operator drops its left side then, so rows have to keep to relative
    // ones. The files above have to exist by now, since the host reads them during this call.
    const HOST_OUTPUT output = run_host(c.args, dir / c.cwd, c.env);
    // A row has no other outcome than refusal; input the host should take belongs in a test of
    // accepted designs.
    expect_one_error_line(output, c.expected_error);
}

// ValuesIn copies the rows, and the test body sees the copies. GoogleTest wants the names it gets
// through CASE_NAME() to be unique within the table and made of letters, digits and underscores,
// which the labels with their blanks and commas are not by themselves.
INSTANTIATE_TEST_SUITE_P(Table, HostBadInput, ::testing::ValuesIn(BAD_INPUT_CASES), CASE_NAME());

// The fitter installs the library's atom legality plug-ins as it loads it: a library that loads but does
// not export the installer (the stand-in suite's own library) is refused before anything is asked of it.
TEST(HostBadPlugin, WithoutTheAtomLegalityInstallerIsRefused) {
    HOST_SCRATCH scratch;
    // A design the host can read, so that the plug-in is the one thing left to refuse.
    scratch.write("design.json", GOOD_DESIGN);
    // Goes two levels up from the program, from its folder to the folder above, and then down into
    // lib: a host at root/bin/host gives root/lib/libgxlink_platform.so. The steps work on the
    // text of the path alone, so the program's path must have both levels, and the library has to
    // be built into that layout.
    const std::string library = (host_program().parent_path().parent_path() / "lib/libgxlink_platform.so").string();
    // The host runs in the scratch folder, so a relative library path would be looked up there and
    // not where this test found it. A missing library would give the "cannot be read" message and
    // fail the comparison below.
    const HOST_OUTPUT output = run_host({"--design", "design.json", "--plugin", library}, scratch.dir());
    // The message gives the function's name twice, readable and as the symbol the library would
    // export. In the symbol 4 and 29 are the lengths of HSSI and load_cut_atom_legality_plugin,
    // and the closing v stands for an empty parameter list. Renaming the function or giving it a
    // parameter changes the symbol, so both spellings here have to be changed together.
    expect_one_error_line(output, "the plug-in '" + library +
                                      "' does not export HSSI::load_cut_atom_legality_plugin "
                                      "(_ZN4HSSI29load_cut_atom_legality_pluginEv)");
}

// An example's design and settings hold for its own device options: the error says which example was
// taken and what else to give.
struct EXAMPLE_OPTIONS_CASE {
    // Identifies the row in the test's output; it takes no part in the run.
    const char* label;
    // The two rows without --example test which example is taken by default. The others name
    // zb_floorplan_region and change one device option against what that example was written for.
    std::vector<std::string> args;
    // One text holding two things, split at its first blank: "design zb/design.json" gives the
    // kind, design, and the path, zb/design.json. The kind must therefore be a single word, while
    // the path might contain blanks.
    std::string input;  // the kind of file and its path below the examples folder
    // Has to begin with the punctuation that follows the closing quote: a colon for an error of
    // the whole file, or a comma and the line number for one at a line.
    std::string error;  // what follows the file's name
};

// Shows the label in place of the struct's bytes, as the printer for the bad-input rows does.
void PrintTo(const EXAMPLE_OPTIONS_CASE& c, std::ostream* out) { *out << c.label; }

// A separate suite because the expected line contains the installed path of the examples, which is
// known at run time and cannot be written into a row.
class HostExampleOptions : public ::testing::TestWithParam<EXAMPLE_OPTIONS_CASE> {};

// Runs the host on an installed example and puts the expected line together from the row's two
// parts and the examples folder. The scratch folder stays empty and just serves as the working
// folder, so no file in it can affect the run.
TEST_P(HostExampleOptions, NameWhatTheExampleHoldsFor) {
    const EXAMPLE_OPTIONS_CASE& c = GetParam();
    HOST_SCRATCH scratch;
    const HOST_OUTPUT output = run_host(c.args, scratch.dir());
    // Starts at the program's folder, as the layout has share beside it: root/bin gives
    // root/share/gxlink/examples. weakly_canonical removes the two dots and follows links, and the
    // host has to print the path in the same resolved form, as the texts are compared literally.
    // It does not fail when the folder is missing; the comparison does.
    const std::filesystem::path examples =
        std::filesystem::weakly_canonical(host_program().parent_path() / "../share/gxlink/examples");
    // For "design zb/design.json" this is 6. Without a blank the result would be npos, and adding
    // 1 wraps to 0, so the whole text would be used both as the kind and as the path; a row
    // therefore needs its blank.
    const size_t space = c.input.find(' ');
    // Builds the kind, the word file, the full path in single quotes and then the rest of the
    // message. With a blank at 6 the first six characters give design, and the text from 7 on
    // gives zb/design.json, which is appended to the examples folder.
    expect_one_error_line(output, c.input.substr(0, space) + " file '" +
                                      (examples / c.input.substr(space + 1)).string() + "'" + c.error);
}

// The example's master CGB block, on a part of other options, with the blocks that part has.
std::string block_names_depend(const std::string& blocks) {
    return ", line 7: set_location_assignment: \"E3495_661\" is no block of the device (E<element>_<id>; block names "
           "depend on the device options) nor a pin (PIN_<name>): its HSSI_PMA_CGB_MASTER blocks are " +
           blocks;
}

// The last three rows change the fabric, the channels or the atom types, and each change renumbers
// the blocks so that 661 is none of them: the nearest are 669 on the larger fabric and 673 with
// the deskew types. With 12 channels a strip has four blocks, 589 to 619 in steps of 10, and the
// next strip goes on at 1221 with channel 12. A change to how ids are given out shifts these
// numbers, and they have to be taken anew.
INSTANTIATE_TEST_SUITE_P(
    Table, HostExampleOptions,
    ::testing::Values(
        EXAMPLE_OPTIONS_CASE{"DefaultExampleOnAZePart",
                             {"--family", "ZE"},
                             "design zb/design.json",
                             ": atom \"cdr_pll0\": atom type \"HSSI_PMA_CDR_PLL\" is not an element of the ZE family "
                             "(the default example zb was taken, a ZB design: --example ze or --design gives a ZE "
                             "design)"},
        EXAMPLE_OPTIONS_CASE{"DefaultExampleOnAZcPart",
                             {"--family", "ZC", "--strips", "2"},
                             "design zb/design.json",
                             ": atom \"ksmm\": atom type \"HSSI_KSMM_IF\" is not an element of the ZC family (the "
                             "default example zb was taken, a ZB design: --example zc or --design gives a ZC design)"},
        EXAMPLE_OPTIONS_CASE{"BlockNameOnALargerFabric",
                             {"--example", "zb_floorplan_region", "--fabric", "48"},
                             "settings zb_floorplan_region/settings.vsf",
                             block_names_depend("E3495_338 (channels 0 to 2), E3495_348 (channels 3 to 5), E3495_669 "
                                                "(channels 6 to 8) and E3495_679 (channels 9 to 11)")},
        EXAMPLE_OPTIONS_CASE{"BlockNameWithMoreChannels",
                             {"--example", "zb_floorplan_region", "--channels", "12"},
                             "settings zb_floorplan_region/settings.vsf",
                             block_names_depend("E3495_589 (channels 0 to 2) to E3495_619 (channels 9 to 11), their "
                                                "ids 10 apart; and E3495_1221 (channels 12 to 14) to E3495_1251 "
                                                "(channels 21 to 23), their ids 10 apart")},
        EXAMPLE_OPTIONS_CASE{"BlockNameWithTheDeskewAtomTypes",
                             {"--example", "zb_floorplan_region", "--tx-deskew"},
                             "settings zb_floorplan_region/settings.vsf",
                             block_names_depend("E3495_336 (channels 0 to 2), E3495_346 (channels 3 to 5), E3495_673 "
                                                "(channels 6 to 8) and E3495_683 (channels 9 to 11)")}),
    CASE_NAME());

// Nothing in a settings file can run anything but the three assignment commands: not directly, not
// through a namespace path, not inside a substitution.
struct TCL_ATTEMPT {
    // Labels stay short because the script itself may hold characters that do not belong in a test
    // name.
    const char* label;
    const char* script;
    // This is the command that is refused, not always the first word of the script: Tcl runs a
    // bracketed command before the one around it, so exec is named although the line starts with
    // set_global_assignment. A namespace path is expected in full, as written. An empty text, not
    // null, marks the row that fails on a variable and not on a command.
    const char* command;  // the command the error names
};

// Names the attempt by its label when a case fails, for the same reason as the printers above.
void PrintTo(const TCL_ATTEMPT& attempt, std::ostream* out) { *out << attempt.label; }

// Takes its rows by value from the table below; their pointers refer to literals, so the copies
// stay valid.
class HostSettingsSafety : public ::testing::TestWithParam<TCL_ATTEMPT> {};

// Puts the attempt behind an assignment that works, runs the host and expects it to stop at the
// attempt. Which of two messages is expected depends on the row: a command that is not allowed, or
// a variable that does not exist. A last check looks at the folder itself, as an error line does
// not prove that nothing was done.
TEST_P(HostSettingsSafety, OnlyTheAssignmentCommandsExist) {
    const TCL_ATTEMPT& attempt = GetParam();
    HOST_SCRATCH scratch;
    // Readable and with a pad in it, so the run gets as far as the settings file.
    scratch.write("design.json", GOOD_DESIGN);
    scratch.write("settings.vsf",
                  std::string("set_global_assignment -name OSC_OPTION INTERNAL\n") + attempt.script + "\n");
    // Three channels are one triplet, the smallest number a strip of the default family takes,
    // which keeps the device small for runs that end in the settings file. No --family is given,
    // so a family change of the default would apply here too.
    const HOST_OUTPUT output =
        run_host({"--channels", "3", "--design", "design.json", "--settings", "settings.vsf"}, scratch.dir());
    // Looks at the first character, so command must not be null. It is empty for the environment
    // row, where the allowed command is called and just its argument cannot be resolved.
    if (*attempt.command == '\0') {
        // This wording is Tcl's own. "No such variable" means that the env array does not exist at
        // all; if it existed without HOME, Tcl would say "no such element in array". The check
        // thus shows that none of the process's variables can be read, whether or not HOME is set
        // where the test runs.
        expect_one_error_line(output,
                              "settings file 'settings.vsf', line 2: can't read \"env(HOME)\": no such variable");
    } else {
        // The list of allowed commands is part of the message, so a fourth assignment command
        // would have to be added here too. The name is copied from the row, and with it a leading
        // :: where the script has one.
        expect_one_error_line(output, "settings file 'settings.vsf', line 2: command \"" +
                                          std::string(attempt.command) +
                                          "\" is not allowed (only set_location_assignment, set_instance_assignment "
                                          "and set_global_assignment)");
    }
    // The exec, open and substitution rows would leave this file behind if their command ran, even
    // if the host then reported an error. It is sought in the scratch folder because the host's
    // working folder is where their relative name leads. For the other rows the check holds
    // trivially.
    EXPECT_FALSE(std::filesystem::exists(scratch.dir() / "pwned"));
}

// Covers the ways to reach a command: called directly, by a namespace path, or inside brackets in
// a value or a target. Basic words of the language such as set, proc and while are refused as
// well, so a settings file can neither define something nor loop; "while 1 {}" would otherwise
// never end. A new row needs the command exactly as the script spells it, or an empty one if Tcl
// itself stops at a variable.
INSTANTIATE_TEST_SUITE_P(
    Table, HostSettingsSafety,
    ::testing::Values(TCL_ATTEMPT{"exec", "exec touch pwned", "exec"}, TCL_ATTEMPT{"open", "open pwned w", "open"},
                      TCL_ATTEMPT{"source", "source /etc/passwd", "source"}, TCL_ATTEMPT{"puts", "puts hello", "puts"},
                      TCL_ATTEMPT{"set", "set x 1", "set"}, TCL_ATTEMPT{"proc", "proc p {} {}", "proc"},
                      TCL_ATTEMPT{"while", "while 1 {}", "while"},
                      TCL_ATTEMPT{"interp", "interp create child", "interp"},
                      TCL_ATTEMPT{"load", "load libc.so.6", "load"},
                      TCL_ATTEMPT{"namespaced", "::tcl::string::match a a", "::tcl::string::match"},
                      TCL_ATTEMPT{"oo", "::oo::class create c", "::oo::class"},
                      TCL_ATTEMPT{"substitution", "set_global_assignment -name OSC_OPTION [exec touch pwned]", "exec"},
                      TCL_ATTEMPT{"substitution_in_target",
                                  "set_instance_assignment -name IO_STANDARD LVDS -to [file delete pad]", "file"},
                      // Nor does it read the process's variables.
                      TCL_ATTEMPT{"environment", "set_global_assignment -name OSC_OPTION $env(HOME)", ""}),
    CASE_NAME());

}  // namespace
