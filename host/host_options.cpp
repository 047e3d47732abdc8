/*
 * Turns the command line into a HOST_OPTIONS, fills in an example's device options and file paths,
 * and writes the usage text. One routine, apply, reads option words from both sources, so an
 * example's device.options file follows the same syntax and limits as the command line.
 * host_parse_options runs it over the command line twice: first to learn which example is wanted,
 * then on top of that example, so that explicit options win. Malformed input is thrown as
 * HOST_INPUT_ERROR. The usage prints its number ranges from the same constants that the parser
 * checks against.
 */
#include "host/host_options.h"

#include "host/host_error.h"
#include "host/host_ini.h"
#include "host/host_paths.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <cctype>
#include <filesystem>
#include <sstream>
#include <system_error>

// The limits the usage states are the generator's.
static_assert(HOST_MAX_STRIPS == SYNTH_XCVR_MAX_STRIPS);
// If the generator's limit changes and the host's does not, the build stops here.
static_assert(HOST_MAX_CHANNELS == SYNTH_XCVR_MAX_CHANNELS_PER_STRIP);

namespace {

// Accepts plain decimal digits only: "007" gives 7, while "+3", "-1", " 3" and "3x" are refused.
// Both bounds are included in the range.
int parse_count(const std::string& option, const std::string& text, int low, int high) {
    // The order of the tests matters: std::stoi is reached only with one to nine digits, and
    // 999999999 still fits an int, so it can neither throw nor overflow.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(text) < low || std::stoi(text) > high) {
        throw HOST_INPUT_ERROR("option " + option + ": expected a number from " + std::to_string(low) + " to " +
                               std::to_string(high) + ", not \"" + text + "\"");
    }
    return std::stoi(text);
}

// Applies the options in `args` to `options`; `origin` starts every error text.
void apply(const std::vector<std::string>& args, HOST_OPTIONS& options, const std::string& origin) {
    // A counted loop, because an option with a value also consumes the word after it.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Help does not end the reading, so a bad option elsewhere among the words is still
        // reported as an error.
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        // The switches without a value can only be turned on. One that an example sets therefore
        // stays set, whatever the command line adds.
        if (option == "--tx-deskew") {
            options.tx_deskew = true;
            continue;
        }
        // host_apply_device_options refuses this switch, so it can come from the command line but
        // not from an example.
        if (option == "--analog-settings") {
            options.analog_settings = true;
            continue;
        }
        if (option == "--gt-pins") {
            options.gt_pins = true;
            continue;
        }
        if (option == "--bank-rails") {
            options.bank_rails = true;
            continue;
        }
        // The options that take a value. The list must agree with the chain of comparisons below:
        // an option missing here is reported as unknown, and one missing from the chain would have
        // its value read and silently dropped.
        static const char* const with_value[] = {
            "--example",  "--family",   "--strips",     "--channels",     "--fabric",      "--design",
            "--settings", "--ini",      "--plugin",     "--examples-dir", "--base-device", "--base-family",
            "--tile",     "--sip-tile", "--part-trait", "--device-trait", "--speed-grade", "--device-resource",
            "--script"};
        bool known = false;
        for (const char* name : with_value) known = known || option == name;
        if (!known) throw HOST_INPUT_ERROR(origin + "unknown option \"" + option + "\" (see --help)");
        // Checked before the index moves on, so the last word of the list cannot lead to a read
        // past its end.
        if (i + 1 >= args.size()) throw HOST_INPUT_ERROR(origin + "option " + option + " needs a value");
        // The next word is the value whatever it looks like: "--design --help" names a design file
        // "--help" and does not ask for help.
        const std::string& value = args[++i];
        // An empty value would otherwise read as "not given" and bring the default in silently.
        if (value.empty()) throw HOST_INPUT_ERROR(origin + "option " + option + " needs a value, not \"\"");
        if (option == "--example") {
            // Options that hold one value are overwritten when given again, so the last one wins;
            // this is also how the command line overrides an example. The ini switches and the
            // traits are appended instead.
            options.example = value;
        } else if (option == "--family") {
            // The comparison is exact, so "zb" is refused here although the example of that family
            // is written that way.
            if (value != "ZB" && value != "ZC" && value != "ZE") {
                throw HOST_INPUT_ERROR(origin + "option --family: expected ZB, ZC or ZE, not \"" + value + "\"");
            }
            options.family = value;
        } else if (option == "--strips") {
            options.strips = parse_count(option, value, 1, HOST_MAX_STRIPS);
        } else if (option == "--channels") {
            options.channels = parse_count(option, value, 1, HOST_MAX_CHANNELS);
        } else if (option == "--fabric") {
            options.fabric = parse_count(option, value, HOST_MIN_FABRIC, HOST_MAX_FABRIC);
        } else if (option == "--design") {
            options.design = value;
        } else if (option == "--settings") {
            options.settings = value;
        } else if (option == "--ini") {
            // Only the first '=' separates, so a value may contain more of them: in "a=b=c" the
            // name is a. An empty value, as in "a=", is accepted.
            const size_t eq = value.find('=');
            if (eq == std::string::npos || host_ini_name_is_blank(value.substr(0, eq))) {
                throw HOST_INPUT_ERROR(origin + "option --ini: expected name=value, not \"" + value + "\"");
            }
            // Kept as the whole name=value text and in the order given, with repeated names left
            // in.
            options.ini.push_back(value);
        } else if (option == "--script") {
            options.script = value;
        } else if (option == "--plugin") {
            options.plugin = value;
        } else if (option == "--examples-dir") {
            options.examples_dir = value;
        } else if (option == "--base-device") {
            options.base_device = parse_count(option, value, 0, HOST_MAX_BASE_DEVICE);
        } else if (option == "--base-family") {
            if (value != "29" && value != "52")
                throw HOST_INPUT_ERROR(origin + "option --base-family: expected 29 or 52, not \"" + value + "\"");
            // Only "29" and "52" get this far, so the conversion cannot fail.
            options.base_family = std::stoi(value);
        } else if (option == "--tile") {
            // The lower limit of one character needs no test here, as an empty value was already
            // refused above.
            if (value.size() > HOST_MAX_TILE_NAME ||
                value.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") != std::string::npos) {
                throw HOST_INPUT_ERROR(origin + "option --tile: expected 1 to " + std::to_string(HOST_MAX_TILE_NAME) +
                                       " lower-case letters and digits, not \"" + value + "\"");
            }
            options.tile = value;
        } else if (option == "--sip-tile") {
            options.sip_tile = parse_count(option, value, 0, HOST_MAX_SIP_TILE);
        } else if (option == "--part-trait") {
            // Each use adds one trait, and a number given twice is stored twice.
            options.part_traits.push_back(parse_count(option, value, 0, HOST_MAX_TRAIT));
        } else if (option == "--device-trait") {
            options.device_traits.push_back(parse_count(option, value, 0, HOST_MAX_TRAIT));
        } else if (option == "--speed-grade") {
            options.speed_grade = parse_count(option, value, 1, HOST_MAX_SPEED_GRADE);
        } else if (option == "--device-resource") {
            // Both halves go through parse_count, so "32=4" sets kind 32 to 4, while "32=" and
            // "=4" fail as empty numbers.
            const size_t eq = value.find('=');
            if (eq == std::string::npos) {
                throw HOST_INPUT_ERROR(origin + "option --device-resource: expected KIND=N, not \"" + value + "\"");
            }
            const int kind = parse_count(option, value.substr(0, eq), 0, HOST_MAX_DEVICE_RESOURCE);
            // A kind given again replaces its earlier count, so the command line can change a
            // count that an example sets.
            options.device_resources[kind] =
                parse_count(option, value.substr(eq + 1), 0, HOST_MAX_DEVICE_RESOURCE_COUNT);
        }
    }
}

// An example's files: <examples>/NAME/device.options, design.json and settings.vsf.
void apply_example(const std::string& name, const std::string& examples_dir, HOST_OPTIONS& options) {
    // The name must be a single folder directly below the examples folder; a slash or a dot could
    // make it a path to somewhere else, such as "..".
    if (name.empty() || name.find('/') != std::string::npos || name.find('.') != std::string::npos) {
        throw HOST_INPUT_ERROR("option --example: bad example name \"" + name + "\"");
    }
    // A folder given with --examples-dir is used as it is, and the usual places are searched only
    // without one.
    const std::string root = examples_dir.empty() ? host_first_existing(host_examples_candidates()) : examples_dir;
    const std::string dir = root + "/" + name;
    const std::string device_options = dir + "/device.options";
    // With an error code, a lookup that fails counts as "does not exist" and ends in the error
    // below, instead of throwing a filesystem exception that is not a HOST_INPUT_ERROR.
    std::error_code ignored;
    if (!std::filesystem::exists(device_options, ignored)) {
        throw HOST_INPUT_ERROR("option --example: no example \"" + name + "\" in " + root);
    }
    // The file's text goes through the same parser as the command line, with the example's name at
    // the start of its messages.
    host_apply_device_options(host_read_file("device options file", device_options), name, options);
    // The two paths are set without checking that the files exist. The command line is applied
    // later, so its --design or --settings replaces them one at a time.
    options.design = dir + "/design.json";
    options.settings = dir + "/settings.vsf";
}

}  // namespace

void host_apply_device_options(const std::string& text, const std::string& example, HOST_OPTIONS& options) {
    // Words are separated by blanks or line ends alone. There is no quoting, so a value in the
    // file cannot contain a blank, and no comment syntax.
    std::istringstream device(text);
    std::vector<std::string> words;
    std::string word;
    while (device >> word) words.push_back(word);
    // Looks at every word before any is applied, so a refused option leaves `options` untouched.
    // Only words that begin with "--" are judged here, values included; the others are left to
    // apply. A new option that describes the device must be added to this list before an example
    // can use it.
    for (const std::string& w : words) {
        if (w != "--family" && w != "--strips" && w != "--channels" && w != "--ini" && w != "--tx-deskew" &&
            w != "--gt-pins" && w != "--bank-rails" && w != "--base-device" && w != "--base-family" && w != "--tile" &&
            w != "--sip-tile" && w != "--part-trait" && w != "--device-trait" && w != "--speed-grade" &&
            w != "--device-resource" && w.rfind("--", 0) == 0) {
            throw HOST_INPUT_ERROR("example \"" + example + "\": device.options may only give the device and ini");
        }
    }
    apply(words, options, "example \"" + example + "\": ");
}

// The first pass fills `given`, which serves to find the example and is the result itself when
// there is none. It also checks the whole command line, so a mistake there is reported before any
// example file is opened.
HOST_OPTIONS host_parse_options(const std::vector<std::string>& args) {
    HOST_OPTIONS given;
    apply(args, given, "");
    // Help returns before the examples are looked up, so it works without an examples folder.
    if (given.help) return given;
    // The default steps in only when neither option is given. A --design alone means no example,
    // and the device then keeps the defaults of HOST_OPTIONS plus whatever the command line sets.
    const bool default_example = given.example.empty() && given.design.empty();
    if (default_example) given.example = "zb";
    if (given.example.empty()) return given;

    // The example first, then what the command line gives explicitly (ini switches add up).
    HOST_OPTIONS options;
    // Starts from a fresh HOST_OPTIONS and not from `given`, whose ini switches and traits would
    // otherwise be added a second time by the pass below. The examples folder has to come from
    // `given`, as the new options do not hold it yet.
    apply_example(given.example, given.examples_dir, options);
    options.example = given.example;
    options.default_example = default_example;
    // Must stand between the two steps: at this point the family is the example's own, and the
    // command line may change it in the next line.
    options.example_family = options.family;
    // For "--example zb --strips 2" the example's device options are in place by now and only the
    // strips are replaced. Ini switches from the command line follow the example's in the list.
    apply(args, options, "");
    return options;
}

// Gives the empty text unless the default example was taken and the command line changed its
// family. With "--family ZE" alone, the design is still that of zb, and the note points to
// "--example ze". It begins with a blank, ready to follow other text.
std::string host_default_example_note(const HOST_OPTIONS& options) {
    if (!options.default_example || options.family == options.example_family) return std::string();
    // Each family has an example of its name.
    std::string family_example = options.family;
    // std::tolower is defined only for values of an unsigned char, hence the inner cast.
    for (char& c : family_example) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return " (the default example " + options.example + " was taken, a " + options.example_family +
           " design: --example " + family_example + " or --design gives a " + options.family + " design)";
}

// A fixed list, not read from the examples folder. A new example must be added here to appear in
// the usage, although apply_example finds it by its folder without asking this list. The vector is
// static, so the reference stays valid.
const std::vector<std::string>& host_example_names() {
    static const std::vector<std::string> names = {"zb",
                                                   "zb_bank_plls",
                                                   "zb_floorplan",
                                                   "zb_floorplan_region",
                                                   "zb_gt_triplet",
                                                   "zb_illegal_connection",
                                                   "zb_reconfig_group",
                                                   "zb_refclk_reset_pin",
                                                   "zb_tx_deskew",
                                                   "zb_unused_channel",
                                                   "zc",
                                                   "ze",
                                                   "ze_reset_sequencer",
                                                   "ze_soc_mpfe"};
    return names;
}

namespace {

// The example names, in lines that start at the usage's description column and end before column 100.
std::string example_list() {
    // The width must match the column at which the option descriptions start in host_usage.
    const std::string indent(22, ' ');
    std::string text = indent;
    size_t line_length = indent.size();
    const std::vector<std::string>& names = host_example_names();
    for (size_t i = 0; i < names.size(); ++i) {
        // The comma belongs to the word, so it is counted in the width and cannot be parted from
        // its name.
        const std::string word = names[i] + (i + 1 < names.size() ? "," : "");
        // The added 1 is the blank before the word. The first line reaches 89 characters with
        // "zb_gt_triplet,"; "zb_illegal_connection," would bring it to 89 + 1 + 22 = 112, so it
        // starts the next line. The first word of a line is never wrapped, which keeps a very long
        // name from producing empty lines.
        if (line_length > indent.size() && line_length + 1 + word.size() > 99) {
            text += "\n" + indent;
            line_length = indent.size();
        }
        if (line_length > indent.size()) {
            text += " ";
            ++line_length;
        }
        text += word;
        line_length += word.size();
    }
    // The closing line end is needed, as the usage goes on with the next option straight after the
    // list.
    return text + "\n";
}

}  // namespace

// Builds the text anew on each call. The ranges follow their constants, but the defaults, the
// family names and the trait numbers are plain words that must be changed by hand together with
// the code they describe.
std::string host_usage() {
    // Neighbouring literals are joined by the compiler, and a '+' is needed only around a computed
    // part. The first such part, example_list(), is a std::string, which makes every later '+' a
    // string concatenation.
    return "usage: gxlink-host [--example NAME] [--family ZB|ZC|ZE] [--strips N] [--channels N] [--fabric N]\n"
           "                   [--design FILE] [--settings FILE] [--ini name=value]...\n"
           "                   [--plugin FILE] [--examples-dir DIR] [--tx-deskew] [--analog-settings]\n"
           "                   [--gt-pins] [--bank-rails] [--base-device N] [--base-family N] [--tile NAME]\n"
           "                   [--sip-tile N] [--part-trait N]...\n"
           "                   [--device-trait N]... [--speed-grade N] [--device-resource KIND=N]... [--help]\n"
           "       gxlink-host --script FILE [--plugin FILE] [--ini name=value]...\n"
           "\n"
           "Plays the fitter: generates a device, reads a design and its settings, loads the plug-in and\n"
           "runs the device family's transceiver placement module over them, placing the cells in between.\n"
           "It prints the fitter log and a summary.\n"
           "\n"
           "  --example NAME      the device options, design and settings of the example NAME; options on\n"
           "                      the command line win. Default: zb, when neither --example nor --design\n"
           "                      is given. The examples (examples/README.md tells what each shows):\n" +
           example_list() +
           "  --family ZB|ZC|ZE   family of the generated device. Default: ZB\n"
           "  --strips N          transceiver strips, 1 to " +
           std::to_string(HOST_MAX_STRIPS) +
           ". Default: 1\n"
           "  --channels N        channels per strip, 1 to " +
           std::to_string(HOST_MAX_CHANNELS) +
           "; for ZB and ZC a multiple of 3\n"
           "                      (channels form triplets). Default: 6\n"
           "  --fabric N          routing elements of the core fabric, " +
           std::to_string(HOST_MIN_FABRIC) + " to " + std::to_string(HOST_MAX_FABRIC) +
           ", laid out as the\n"
           "                      smallest square grid of tiles of 16 tracks and a wire that holds N.\n"
           "                      Default: a 4 x 4 grid of 2 tracks (48 elements)\n"
           "  --design FILE       the design, a JSON atom netlist\n"
           "  --settings FILE     the settings file (assignments). Default: none\n"
           "  --ini name=value    sets an ini switch; repeatable; wins over the ini file\n"
           "  --script FILE       plays the fitter's scripting shell instead of a compilation: runs the Tcl\n"
           "                      script FILE with the plug-in's scripting package loaded (load {} Hssi);\n"
           "                      exit code 1 when the script raises an error\n"
           "  --plugin FILE       the plug-in to load; a FILE without a folder is ./FILE, in the working\n"
           "                      folder. Default: ../lib/libgxlink.so from the executable's folder, else\n"
           "                      libgxlink.so beside it\n"
           "  --examples-dir DIR  where the examples are. Default: ../share/gxlink/examples from the\n"
           "                      executable's folder, else examples/ beside it\n"
           "  --tx-deskew         ZB: the part has the TX-deskew atoms' types and speed grade 12; after\n"
           "                      placement the placed design is timed and the plug-in deskews its bonded\n"
           "                      TX channels. ZC: the part has those types and its bonding lines'\n"
           "                      multiplexers; after placement the plug-in deskews by their settings\n"
           "  --analog-settings   after placement (and the TX deskew) the fitter's report of the\n"
           "                      transceivers' analog settings: the plug-in solves the atoms' parameters\n"
           "                      and gives its analog-settings table, which the log shows\n"
           "  --gt-pins           the channel pins of the part's left side (its even strips) are GT-capable\n"
           "                      (package pin attribute 46)\n"
           "  --bank-rails        ZB: each tile's VCCT_GXB and VCCR_GXB rails are a package net of their\n"
           "                      own, not one net a side\n"
           "  --base-device N     the base device of the part's device, 0 to " +
           std::to_string(HOST_MAX_BASE_DEVICE) +
           "; on ZB parts the listed base\n"
           "                      devices 930, 944, 959, 962 and 971 preserve unused channels; on ZE parts 620\n"
           "                      has a table of the banks powered down together (examples/README.md).\n"
           "                      Default: 0, the device is its own base; 620 on ZE parts\n"
           "  --base-family N     ZC: the base family of the part, 29 or 52; 29 makes it a ZD part (family 53,\n"
           "                      its package-ball rails and power rules). Default: 52\n"
           "  --tile NAME         the part's transceiver tile in the device data, 1 to " +
           std::to_string(HOST_MAX_TILE_NAME) +
           " lower-case letters\n"
           "                      and digits; ZC: mk3 has the MK3 reference-clock multiplexers and an M-tile\n"
           "                      strip of four M3 duplex channels (PIN_m3_rx_ch<k>, PIN_m3_tx_ch<k>).\n"
           "                      Default: mk1\n"
           "  --sip-tile N        the part's SiP tile, 0 to " +
           std::to_string(HOST_MAX_SIP_TILE) +
           "; ZC: 1 the W-tile, 2 the J-tile, 7 the package short.\n"
           "                      Default: 0\n"
           "  --part-trait N      gives the part trait N, 0 to " +
           std::to_string(HOST_MAX_TRAIT) +
           "; repeatable; 49 the package short (its\n"
           "                      shorted reference-clock pins), 53 the limited total data rate, 58\n"
           "                      the crypto core without the SM4 cipher\n"
           "  --device-trait N    gives the part's device the device trait N, 0 to " +
           std::to_string(HOST_MAX_TRAIT) +
           "; repeatable; 64 on\n"
           "                      base family 29: transceivers always present, P2X registration\n"
           "  --speed-grade N     the part's marketing speed grade, 1 to " +
           std::to_string(HOST_MAX_SPEED_GRADE) +
           "; ZB: 6 and slower keep a PIPE\n"
           "                      master channel off the hard IP's channels. Default: none\n"
           "  --device-resource KIND=N  the part counts N, 0 to " +
           std::to_string(HOST_MAX_DEVICE_RESOURCE_COUNT) +
           ", of the device resource KIND, 0 to\n"
           "                      " +
           std::to_string(HOST_MAX_DEVICE_RESOURCE) +
           "; repeatable; 32 the HPS CPU cores (default 0), 41 the inline crypto core\n"
           "                      (default 1 on ZC parts; 0 leaves the part without its ZDICA_CORE block)\n"
           "  --help, -h          prints this text\n"
           "\n"
           "Environment:\n"
           "  GXLINK_INI          the ini file (name=value lines); it must be a regular file. Default:\n"
           "                      gxlink.ini in the working directory, when there is one\n"
           "  GXLINK_DEBUG_LEVEL  highest debug level shown, 0 to 9 (the plug-in traces at level 2). Default: 0\n"
           "  GXLINK_DB_DIR       the database directory, where the plug-in writes dump files. Default: db\n"
           "  GXLINK_PROJECT_DIR  the project directory, where the plug-in writes the atom dumps of its\n"
           "                      work-arounds' switches. Default: the working directory\n"
           "\n"
           "Exit codes:\n"
           "  0  every phase passed and the log shows no error\n"
           "  1  a phase failed, a cell found no legal location, or the log shows an error\n"
           "  2  bad input, reported as one line on standard error before any phase runs: an unknown\n"
           "     option, a missing or malformed design, settings or ini file (or one that is not a regular\n"
           "     file), a plug-in that does not load or lacks an export the fitter calls\n"
           "  3  an internal error of the plug-in (its message names the broken assumption)\n"
           "\n"
           "Examples, formats and switches: examples/README.md.\n";
}
