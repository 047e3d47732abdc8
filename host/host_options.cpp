#include "host/host_options.h"

#include "host/host_error.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <fstream>
#include <sstream>

namespace {

#ifndef GXLINK_EXAMPLES_DIR
#define GXLINK_EXAMPLES_DIR "examples"
#endif

int parse_count(const std::string& option, const std::string& text, int low, int high) {
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(text) < low || std::stoi(text) > high) {
        throw HOST_INPUT_ERROR("option " + option + ": expected a number from " + std::to_string(low) + " to " +
                               std::to_string(high) + ", not \"" + text + "\"");
    }
    return std::stoi(text);
}

// The core fabric's routing elements: up to eight digits, so parsed on its own.
int parse_fabric(const std::string& text) {
    if (text.empty() || text.size() > 8 || text.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(text) < HOST_MIN_FABRIC || std::stoi(text) > HOST_MAX_FABRIC) {
        throw HOST_INPUT_ERROR("option --fabric: expected a number from " + std::to_string(HOST_MIN_FABRIC) + " to " +
                               std::to_string(HOST_MAX_FABRIC) + ", not \"" + text + "\"");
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
        static const char* const with_value[] = {"--example", "--family",   "--strips", "--channels",
                                                 "--design",  "--settings", "--ini",    "--fabric"};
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
            options.strips = parse_count(option, value, 1, SYNTH_XCVR_MAX_STRIPS);
        } else if (option == "--channels") {
            options.channels = parse_count(option, value, 1, SYNTH_XCVR_MAX_CHANNELS_PER_STRIP);
        } else if (option == "--fabric") {
            options.fabric = parse_fabric(value);
        } else if (option == "--design") {
            options.design = value;
        } else if (option == "--settings") {
            options.settings = value;
        } else if (option == "--ini") {
            if (value.find('=') == std::string::npos || value.front() == '=') {
                throw HOST_INPUT_ERROR(origin + "option --ini: expected name=value, not \"" + value + "\"");
            }
            options.ini.push_back(value);
        }
    }
}

// An example's files: examples/NAME/device.options, design.json and settings.vsf.
void apply_example(const std::string& name, HOST_OPTIONS& options) {
    if (name.empty() || name.find('/') != std::string::npos || name.find('.') != std::string::npos) {
        throw HOST_INPUT_ERROR("option --example: bad example name \"" + name + "\"");
    }
    const std::string dir = std::string(GXLINK_EXAMPLES_DIR) + "/" + name;
    std::ifstream device(dir + "/device.options");
    if (!device) throw HOST_INPUT_ERROR("option --example: no example \"" + name + "\" in " GXLINK_EXAMPLES_DIR);
    std::vector<std::string> words;
    std::string word;
    while (device >> word) words.push_back(word);
    for (const std::string& w : words) {
        if (w == "--example" || w == "--design" || w == "--settings") {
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
    apply_example(given.example, options);
    apply(args, options, "");
    return options;
}

const char* host_usage() {
    // The limits are the generator's, so the text says what the generator makes.
    static const std::string usage =
        "usage: gxlink-host [--example NAME] [--family ZB|ZC|ZE] [--strips N] [--channels N] [--fabric N]\n"
        "                   [--design FILE] [--settings FILE] [--ini name=value]...\n"
        "Runs the transceiver placement module of the plug-in over a generated device and a design.\n"
        "Without --example and --design the example \"zb\" runs. Ini switches also come from gxlink.ini.\n"
        "  --strips N     transceiver strips, 1 to " +
        std::to_string(SYNTH_XCVR_MAX_STRIPS) + "\n  --channels N   channels per strip, 1 to " +
        std::to_string(SYNTH_XCVR_MAX_CHANNELS_PER_STRIP) + "\n  --fabric N     routing elements of the core fabric, " +
        std::to_string(HOST_MIN_FABRIC) + " to " + std::to_string(HOST_MAX_FABRIC) +
        ", laid out as a square grid of\n"
        "                 tiles of 16 tracks and a wire (default: a 4 x 4 grid of 2 tracks, 48 elements)\n";
    return usage.c_str();
}
