#include "host/host_options.h"

#include "host/host_error.h"
#include "host/host_paths.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <fstream>

// The limits the usage states are the generator's.
static_assert(HOST_MAX_STRIPS == SYNTH_XCVR_MAX_STRIPS);
static_assert(HOST_MAX_CHANNELS == SYNTH_XCVR_MAX_CHANNELS_PER_STRIP);

namespace {

int parse_count(const std::string& option, const std::string& text, int low, int high) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(text) < low || std::stoi(text) > high) {
        throw HOST_INPUT_ERROR("option " + option + ": expected a number from " + std::to_string(low) + " to " +
                               std::to_string(high) + ", not \"" + text + "\"");
    }
    return std::stoi(text);
}

// Applies the options in `args` to `options`; `origin` starts every error text.
void apply(const std::vector<std::string>& args, HOST_OPTIONS& options, const std::string& origin) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        if (option == "--tx-deskew") {
            options.tx_deskew = true;
            continue;
        }
        if (option == "--gt-pins") {
            options.gt_pins = true;
            continue;
        }
        static const char* const with_value[] = {"--example", "--family",       "--strips",     "--channels",
                                                 "--fabric",  "--design",       "--settings",   "--ini",
                                                 "--plugin",  "--examples-dir", "--base-device"};
        bool known = false;
        for (const char* name : with_value) known = known || option == name;
        if (!known) throw HOST_INPUT_ERROR(origin + "unknown option \"" + option + "\" (see --help)");
        if (i + 1 >= args.size()) throw HOST_INPUT_ERROR(origin + "option " + option + " needs a value");
        const std::string& value = args[++i];
        if (option == "--example") {
            options.example = value;
        } else if (option == "--family") {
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
            if (value.find('=') == std::string::npos || value.front() == '=') {
                throw HOST_INPUT_ERROR(origin + "option --ini: expected name=value, not \"" + value + "\"");
            }
            options.ini.push_back(value);
        } else if (option == "--plugin") {
            options.plugin = value;
        } else if (option == "--examples-dir") {
            options.examples_dir = value;
        } else if (option == "--base-device") {
            options.base_device = parse_count(option, value, 0, HOST_MAX_BASE_DEVICE);
        }
    }
}

// An example's files: <examples>/NAME/device.options, design.json and settings.vsf.
void apply_example(const std::string& name, const std::string& examples_dir, HOST_OPTIONS& options) {
    if (name.empty() || name.find('/') != std::string::npos || name.find('.') != std::string::npos) {
        throw HOST_INPUT_ERROR("option --example: bad example name \"" + name + "\"");
    }
    const std::string root = examples_dir.empty() ? host_first_existing(host_examples_candidates()) : examples_dir;
    const std::string dir = root + "/" + name;
    std::ifstream device(dir + "/device.options");
    if (!device) throw HOST_INPUT_ERROR("option --example: no example \"" + name + "\" in " + root);
    std::vector<std::string> words;
    std::string word;
    while (device >> word) words.push_back(word);
    for (const std::string& w : words) {
        if (w != "--family" && w != "--strips" && w != "--channels" && w != "--ini" && w != "--tx-deskew" &&
            w != "--gt-pins" && w != "--base-device" && w.rfind("--", 0) == 0) {
            throw HOST_INPUT_ERROR("example \"" + name + "\": device.options may only give the device and ini");
        }
    }
    apply(words, options, "example \"" + name + "\": ");
    options.design = dir + "/design.json";
    options.settings = dir + "/settings.vsf";
}

}  // namespace

HOST_OPTIONS host_parse_options(const std::vector<std::string>& args) {
    HOST_OPTIONS given;
    apply(args, given, "");
    if (given.help) return given;
    if (given.example.empty() && given.design.empty()) given.example = "zb";
    if (given.example.empty()) return given;

    // The example first, then what the command line gives explicitly (ini switches add up).
    HOST_OPTIONS options;
    apply_example(given.example, given.examples_dir, options);
    apply(args, options, "");
    return options;
}

std::string host_usage() {
    return "usage: gxlink-host [--example NAME] [--family ZB|ZC|ZE] [--strips N] [--channels N] [--fabric N]\n"
           "                   [--design FILE] [--settings FILE] [--ini name=value]...\n"
           "                   [--plugin FILE] [--examples-dir DIR] [--tx-deskew] [--gt-pins] [--base-device N]\n"
           "                   [--help]\n"
           "\n"
           "Plays the fitter: generates a device, reads a design and its settings, loads the plug-in and\n"
           "runs the device family's transceiver placement module over them, placing the cells in between.\n"
           "It prints the fitter log and a summary.\n"
           "\n"
           "  --example NAME      the device options, design and settings of the example NAME (zb, zc, ze);\n"
           "                      options on the command line win. Default: zb, when neither --example nor\n"
           "                      --design is given\n"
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
           "  --plugin FILE       the plug-in to load. Default: ../lib/libgxlink.so from the executable's\n"
           "                      folder, else libgxlink.so beside it\n"
           "  --examples-dir DIR  where the examples are. Default: ../share/gxlink/examples from the\n"
           "                      executable's folder, else examples/ beside it\n"
           "  --tx-deskew         ZB: the part has the TX-deskew atoms' types and speed grade 12; after\n"
           "                      placement the placed design is timed and the plug-in deskews its bonded\n"
           "                      TX channels\n"
           "  --gt-pins           the part's channel pins are GT-capable (package pin attribute 46)\n"
           "  --base-device N     the base device of the part's device, 0 to " +
           std::to_string(HOST_MAX_BASE_DEVICE) +
           "; on ZB parts the listed base\n"
           "                      devices 930, 944, 959, 962 and 971 preserve unused channels (examples/README.md).\n"
           "                      Default: 0, the device is its own base\n"
           "  --help, -h          prints this text\n"
           "\n"
           "Environment:\n"
           "  GXLINK_INI          the ini file (name=value lines); it must exist. Default: gxlink.ini in the\n"
           "                      working directory, when there is one\n"
           "  GXLINK_DEBUG_LEVEL  highest debug level shown, 0 to 9 (the plug-in traces at level 2). Default: 0\n"
           "  GXLINK_DB_DIR       the database directory, where the plug-in writes dump files. Default: db\n"
           "\n"
           "Exit codes:\n"
           "  0  every phase passed and the log shows no error\n"
           "  1  a phase failed, a cell found no legal location, or the log shows an error\n"
           "  2  bad input, reported as one line on standard error before any phase runs: an unknown\n"
           "     option, a missing or malformed design, settings or ini file, a plug-in that does not load\n"
           "     or lacks an export the fitter calls\n"
           "  3  an internal error of the plug-in (its message names the broken assumption)\n"
           "\n"
           "Examples, formats and switches: examples/README.md.\n";
}
