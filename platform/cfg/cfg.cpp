/*
 * Answers switch queries from two maps, one of overrides and one of values read from ini text,
 * with an override winning. The file is read lazily: the first lookup loads the default path
 * unless some load came before it. A load replaces the file values and leaves the overrides alone.
 * Regression-test values live in a separate store that the switches do not consult.
 */
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include <sys/stat.h>

namespace {

// Every character isspace() takes in the C locale: a name of vertical tabs and form feeds is as blank
// as one of spaces.
constexpr const char* BLANKS = " \t\n\v\f\r";

// Switches are read inside loops: look names up without building a string.
struct NAME_HASH {
    using is_transparent = void;
    size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>()(name); }
};
using SWITCH_MAP = std::unordered_map<std::string, bool, NAME_HASH, std::equal_to<>>;

// Only a regular file is read: a FIFO would block the open and a device such as /dev/zero would never
// end; a directory reads as no file.
bool is_regular_file(const std::string& path) {
    // stat() follows symbolic links, so a link to a regular file passes.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string default_ini_path() {
    // A variable that is set but empty counts as unset.
    const char* env = std::getenv("GXLINK_INI");
    return env != nullptr && *env != '\0' ? env : "gxlink.ini";
}

struct SWITCHES {
    SWITCH_MAP file_values;
    SWITCH_MAP overrides;
    bool loaded = false;

    void load(const std::string& path) {
        std::ifstream in;
        // Any other path leaves the stream unopened. The first getline then fails, so the load
        // ends with an empty map and still counts as done.
        if (is_regular_file(path)) in.open(path);
        load(in);
    }

    void load(std::istream& in) {
        file_values.clear();
        // Set whatever the stream yields, so that a missing default file is not looked for again
        // at each lookup.
        loaded = true;
        // An editor's UTF-8 byte-order mark is no part of the first name.
        static const std::string BYTE_ORDER_MARK = "\xEF\xBB\xBF";
        std::string line;
        for (bool first = true; std::getline(in, line); first = false) {
            if (first && line.compare(0, BYTE_ORDER_MARK.size(), BYTE_ORDER_MARK) == 0)
                line.erase(0, BYTE_ORDER_MARK.size());
            line = cfg_trim(line);
            // Section headers are skipped like comments: a name means the same switch under
            // whichever section it stands.
            if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;
            const auto eq = line.find('=');
            if (eq == std::string::npos || cfg_trim(line.substr(0, eq)).empty()) continue;
            // The first '=' splits the line, so "a = b=on" gives the name "a" the value "b=on",
            // which reads as off. A later line for the same name replaces the earlier one.
            file_values[cfg_trim(line.substr(0, eq))] = cfg_value_is_on(line.substr(eq + 1));
        }
    }

    // Null means unset, which lets the caller apply its own default; a switch that is set to off
    // gives a pointer to false instead. The pointer leads into a map, so read it before the next
    // load clears the file values.
    const bool* find(std::string_view name) {
        if (!loaded) load(default_ini_path());
        if (auto it = overrides.find(name); it != overrides.end()) return &it->second;
        if (auto it = file_values.find(name); it != file_values.end()) return &it->second;
        return nullptr;
    }
};

SWITCHES& switches() {
    static SWITCHES s;
    return s;
}

struct TEST_VALUES {
    // The variable's presence alone turns the mode on, even with an empty value. It is read once,
    // when the store is first used; after that only tst_set_regtest_mode changes the mode.
    bool regtest = std::getenv("GXLINK_REGTEST") != nullptr;
    std::unordered_map<std::string, std::string> values;
};

TEST_VALUES& test_values() {
    static TEST_VALUES t;
    return t;
}

}  // namespace

bool cfg_is_on(const char* name) { return cfg_is_on(name, false); }

bool cfg_is_on(const char* name, bool default_value) {
    // A null name is looked up as the empty name, matching what cfg_set_on stores for null.
    const bool* value = switches().find(name != nullptr ? std::string_view(name) : std::string_view());
    return value != nullptr ? *value : default_value;
}

// The name is stored as given, without the trimming cfg_set_value does, so a query must match it
// exactly.
void cfg_set_on(const char* name) { switches().overrides[name != nullptr ? name : ""] = true; }

// The settings of cfg_testing.h stay beside the values they set.
std::string cfg_trim(const std::string& text) {
    const auto first = text.find_first_not_of(BLANKS);
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(BLANKS);
    // For "  on " first is 2 and last is 3, so the length is 3 - 2 + 1 = 2.
    return text.substr(first, last - first + 1);
}

bool cfg_value_is_on(const std::string& value) {
    std::string text = cfg_trim(value);
    // The unsigned char parameter matters: tolower() is undefined for negative values other than
    // EOF, which a plain char above 127 may become.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "on" || text == "true" || text == "1" || text == "yes";
}

void cfg_set_value(const std::string& name, const std::string& value) {
    switches().overrides[cfg_trim(name)] = cfg_value_is_on(value);
}

bool cfg_set_from_text(const std::string& assignment) {
    const auto eq = assignment.find('=');
    if (eq == std::string::npos || cfg_trim(assignment.substr(0, eq)).empty()) return false;
    cfg_set_value(assignment.substr(0, eq), assignment.substr(eq + 1));
    return true;
}

bool cfg_load_file(const std::string& path) {
    const std::string file = path.empty() ? default_ini_path() : path;
    // Both this test and the open come before the load, because loading starts by clearing the old
    // values; a failure here therefore keeps them.
    if (!is_regular_file(file)) return false;
    std::ifstream probe(file);
    if (!probe) return false;
    switches().load(probe);
    return true;
}

void cfg_load_text(const std::string& text) {
    std::istringstream in(text);
    switches().load(in);
}

bool tst_is_regtest_mode() { return test_values().regtest; }
void tst_set_regtest_mode(bool on) { test_values().regtest = on; }

std::string tst_get_value(const std::string& name) {
    auto it = test_values().values.find(name);
    return it == test_values().values.end() ? std::string() : it->second;
}

void tst_set_value(const std::string& name, const std::string& value) { test_values().values[name] = value; }
