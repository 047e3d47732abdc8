// Ini switches for the run: the ini file (GXLINK_INI, or gxlink.ini in the working directory when there
// is one), then every --ini name=value, which wins. The host reads them itself, before the plug-in is
// loaded, so that it can show every switch in effect and where it came from, and hands them to the
// switch facility as overrides: what the plug-in reads is exactly what the log shows.
#pragma once

#include <string>
#include <vector>

struct HOST_INI_SWITCH {
    std::string name;
    bool on = false;
    std::string source;  // "gxlink.ini, line 3" or "--ini"
    // A switch of the plug-in; the log lists only those as in effect, and warns of the others.
    bool plugin_reads = true;
};

struct HOST_INI {
    std::vector<HOST_INI_SWITCH> in_effect;  // by name, every switch handed to the switch facility
    std::vector<std::string> warnings;       // lines read as nothing, switch names the plug-in does not read
};

// Reads and applies the switches. HOST_INPUT_ERROR when GXLINK_INI names a file that cannot be read,
// or when it or gxlink.ini is not a regular file. `known` are the plug-in's own switch names.
HOST_INI host_apply_ini(const std::vector<std::string>& command_line, const std::vector<std::string>& known);
// The switches of an ini file's text (`label` names the file in the sources: "gxlink.ini") and of the
// command line's "name=value" texts, without applying them.
HOST_INI host_parse_ini(const std::string& text, const std::string& label, const std::vector<std::string>& command_line,
                        const std::vector<std::string>& known);
// Whether the name of a "name=value" text is blank by the switch facility's rule (cfg_trim): the ini
// file ignores such a line with a warning, the command line refuses it.
bool host_ini_name_is_blank(const std::string& name);
// The switch names the plug-in reads (gathered from its sources when it is built).
const std::vector<std::string>& host_plugin_switch_names();
