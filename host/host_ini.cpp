/*
 * Merges ini text and command-line assignments into one list of on/off switches and hands the
 * result to the switch facility. host_apply_ini picks the file and loads its text, then
 * host_parse_ini runs that text and afterwards the command line through one READER, whose map
 * holds a single entry per name. That order lets the command line win. host_parse_ini works from
 * its arguments alone, while host_apply_ini touches the environment, the file system and the
 * facility.
 */
#include "host/host_ini.h"

#include "host/host_error.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

std::string lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The facility reads a value as cfg_value_is_on does; one that is neither on nor "off", "false", "0" or
// "no" is most likely a slip.
bool read_value(const std::string& value, bool& on) {
    const std::string text = lower(value);
    on = cfg_value_is_on(text);
    return on || text == "off" || text == "false" || text == "0" || text == "no";
}

struct READER {
    std::map<std::string, HOST_INI_SWITCH> switches;
    std::vector<std::string> warnings;

    void take(const std::string& name, const std::string& value, const std::string& source) {
        bool on = false;
        // An unrecognised value still takes effect as off: "maybe" warns and also replaces an
        // earlier "on".
        if (!read_value(value, on)) {
            warnings.push_back(source + ": switch " + name + ": value \"" + value + "\" is read as off");
        }
        // Plain assignment, so the last line for a name replaces both its value and its source.
        switches[name] = HOST_INI_SWITCH{name, on, source};
    }

    // The facility's file format: name=value lines; blank lines and lines starting with '#', ';'
    // or '[' say nothing.
    void read_text(const std::string& text, const std::string& label) {
        std::istringstream in(text);
        std::string line;
        // The count advances in the loop header, so lines skipped by continue still count and the
        // source matches the file.
        for (int number = 1; std::getline(in, line); ++number) {
            line = cfg_trim(line);
            if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;
            const std::string source = label + ", line " + std::to_string(number);
            // The first '=' splits the line: "a=b=c" gives name "a" and value "b=c".
            const auto eq = line.find('=');
            if (eq == std::string::npos || host_ini_name_is_blank(line.substr(0, eq))) {
                warnings.push_back(source + ": not name=value; ignored");
                continue;
            }
            take(cfg_trim(line.substr(0, eq)), cfg_trim(line.substr(eq + 1)), source);
        }
    }
};

}  // namespace

bool host_ini_name_is_blank(const std::string& name) { return cfg_trim(name).empty(); }

HOST_INI host_parse_ini(const std::string& text, const std::string& label, const std::vector<std::string>& command_line,
                        const std::vector<std::string>& known) {
    READER reader;
    reader.read_text(text, label);
    for (const std::string& assignment : command_line) {
        const auto eq = assignment.find('=');
        reader.take(cfg_trim(assignment.substr(0, eq)), cfg_trim(assignment.substr(eq + 1)), "--ini");
    }

    HOST_INI ini;
    ini.warnings = std::move(reader.warnings);
    // Bound by reference because plugin_reads is cleared before the copy into in_effect; the map's
    // order gives the list by name.
    for (auto& [name, value] : reader.switches) {
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            ini.warnings.push_back(value.source + ": \"" + name +
                                   "\" is not a switch of the plug-in; it has no effect");
            value.plugin_reads = false;
        }
        ini.in_effect.push_back(value);
    }
    return ini;
}

HOST_INI host_apply_ini(const std::vector<std::string>& command_line, const std::vector<std::string>& known) {
    std::string text;
    std::string label;
    const char* named = std::getenv("GXLINK_INI");
    // A variable that is set but empty counts as unset and falls through to gxlink.ini.
    if (named != nullptr && *named != '\0') {
        label = named;
        text = host_read_text_file("ini file '" + label + "' (GXLINK_INI)", label);
    } else {
        // A directory or FIFO of that name is no ini file either, and says so.
        std::error_code ignored;
        // With an error code, exists() returns false on failure instead of throwing.
        if (std::filesystem::exists("gxlink.ini", ignored)) {
            label = "gxlink.ini";
            text = host_read_text_file("ini file 'gxlink.ini'", label);
        }
    }
    HOST_INI ini = host_parse_ini(text, label, command_line, known);
    // Switches the plug-in does not read are handed over too, and the value goes as plain "on" or
    // "off", not as it was written.
    for (const HOST_INI_SWITCH& value : ini.in_effect) cfg_set_value(value.name, value.on ? "on" : "off");
    return ini;
}

const std::vector<std::string>& host_plugin_switch_names() {
    static const std::vector<std::string> names = {
#include "host_plugin_switches.inc"
    };
    return names;
}
