// The stand-in fitter's command line (host_usage() has the whole of it).
//
//   gxlink-host [--example NAME] [--family ZB|ZC|ZE] [--strips N] [--channels N] [--fabric N]
//               [--design FILE] [--settings FILE] [--ini name=value]...
//               [--plugin FILE] [--examples-dir DIR] [--tx-deskew] [--analog-settings] [--gt-pins]
//               [--bank-rails] [--base-device N] [--base-family N] [--tile NAME] [--sip-tile N]
//               [--part-trait N]... [--device-trait N]... [--device-resource KIND=N]... [--help]
//   gxlink-host --script FILE [--plugin FILE] [--ini name=value]...
//
// --example NAME takes the device size, the design and the settings of the example folder NAME;
// options given on the command line win over the example's. Without --example and --design the
// default example (zb) runs.
#pragma once

#include <map>
#include <string>
#include <vector>

// The generator's limits (host_options.cpp checks that they agree).
inline constexpr int HOST_MAX_STRIPS = 32;
inline constexpr int HOST_MAX_CHANNELS = 128;

struct HOST_OPTIONS {
    std::string example;
    // The example ran because neither --example nor --design was given; the family its device options give.
    bool default_example = false;
    std::string example_family;
    std::string family = "ZB";
    int strips = 1;
    int channels = 6;
    int fabric = 0;  // core-fabric routing elements; 0: the generator's small default fabric
    std::string design;
    std::string settings;
    std::vector<std::string> ini;  // "name=value", in order
    std::string plugin;            // empty: the one beside the executable (host_paths.h)
    std::string script;            // a Tcl script the scripting shell runs instead of a compilation
    std::string examples_dir;      // empty: the one beside the executable
    // ZB: the part carries the TX-deskew atoms' types (speed grade 12), and after placement the host
    // times the placed design and runs the plug-in's TX-deskew operation.
    bool tx_deskew = false;
    // After placement (and the TX deskew) the host reports the transceivers' analog settings through the
    // plug-in's parameter-solver operations.
    bool analog_settings = false;
    // The channel pins of the part are GT-capable (package pin attribute 46).
    bool gt_pins = false;
    bool bank_rails = false;
    // The base device of the part's device (0: its own); the listed ZB base devices (930, 944, 959, 962,
    // 971) preserve unused channels with atoms clocked by the CLKUSR pin.
    int base_device = 0;
    // ZC: the part's base family (0: the family's own, 52); 29 makes it a ZD part (family 53 on base family
    // 29, with the ZD package-ball rails).
    int base_family = 0;
    // The part's transceiver tile in the device data ("": the family's, "mk1" on ZB and ZC parts).
    std::string tile;
    // The part's SiP tile (0: none) and the traits of its part and device record.
    int sip_tile = 0;
    std::vector<int> part_traits;
    std::vector<int> device_traits;
    // The part's count of each device resource given, by its kind; the last count of a kind wins.
    std::map<int, int> device_resources;
    // The part's marketing speed grade (0: none).
    int speed_grade = 0;
    bool help = false;
};

// The --fabric range; the usage text states it (and the strip and channel limits) in words.
inline constexpr int HOST_MIN_FABRIC = 17;
inline constexpr int HOST_MAX_FABRIC = 4000000;
inline constexpr int HOST_MAX_BASE_DEVICE = 65535;
inline constexpr int HOST_MAX_SIP_TILE = 15;
inline constexpr int HOST_MAX_TRAIT = 255;
inline constexpr int HOST_MAX_DEVICE_RESOURCE = 255;
inline constexpr int HOST_MAX_DEVICE_RESOURCE_COUNT = 255;
inline constexpr int HOST_MAX_SPEED_GRADE = 9;
// A tile name: 1 to 16 lower-case letters and digits.
inline constexpr size_t HOST_MAX_TILE_NAME = 16;

// HOST_INPUT_ERROR for an unknown option, a missing, empty or bad value, or an unknown example.
HOST_OPTIONS host_parse_options(const std::vector<std::string>& args);
// What to add to an error in the design of the default example on a part of another family: which
// example ran, and what gives a design of the family asked for ("" otherwise).
std::string host_default_example_note(const HOST_OPTIONS& options);
// Applies the text of the example `example`'s device.options (its device options and ini switches,
// separated by blanks) to `options`; HOST_INPUT_ERROR as host_parse_options.
void host_apply_device_options(const std::string& text, const std::string& example, HOST_OPTIONS& options);
// The examples shipped in the examples folder, as --help lists them.
const std::vector<std::string>& host_example_names();
// The usage: every option with its values, range and default, the environment, the exit codes.
std::string host_usage();
