/*
 * Defines the argument syntax of the hpp_ Tcl commands and the procedures the interpreter runs for
 * them. Names of arguments and values are held in arrays indexed by their enum ids, and each
 * command has a table of argument specifications built from those ids. When a command runs, its
 * procedure hands a static command object to KTCL_ARGS, which receives the lookup functions here
 * as callbacks to turn text into ids and back. Argument names may be shortened as long as they
 * stay unambiguous within the command, while values must be written in full. Lookup tables are
 * built on first use and then kept.
 */
#include "host_ops/hssi_tcl_args_auto.h"

#include "foundation/hssi_assert.h"
#include "platform/ktcl/ktcl_args.h"

#include <array>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// The support desk knows the package's internal errors under this source name.
[[noreturn]] void package_internal_error(const char* text) {
    MSG_INTERNAL_ERROR::report(text, HSSI_COMPONENT, "hssi_tcl_args_auto", __LINE__);
}

// The position is the argument's enum id, so the order must match the enum exactly. Slot 0 is null
// because id 0 means "no match" in lookups and ends the specification tables.
constexpr std::array<const char*, 20> argument_names = {
    nullptr,        "h",         "help",         "long_help", "all",      "attributes", "bonding_type", "channel_type",
    "channels",     "data_rate", "jitter",       "part_name", "pll_name", "pll_num",    "pll_type",     "protocol_name",
    "start_ch_num", "strip_num", "to_protocols", "use_MCGB"};

// Indexed by value id in the same way, again with 0 kept free. A new value has to be inserted here
// and in the enum at the same place.
constexpr std::array<const char*, 15> value_names = {
    nullptr, "0",  "1",           "cdr",          "duplex",      "f", "fbck_compensation_bonding", "lc", "n",
    "rx",    "tx", "x1nonbonded", "x6_xnbonding", "xnnonbonded", "y"};

constexpr uint32_t REQUIRED = KTCL_ARG_FLAG_REQUIRED;
constexpr uint32_t OPTIONAL = KTCL_ARG_FLAG_OPTIONAL;
constexpr uint32_t POSITIONAL = KTCL_ARG_FLAG_POSITIONAL;

// Lists of the value ids an argument may take, each closed by 0. That works because no value has
// the id 0: even the text "0" has an id of its own.
constexpr int bonding_types[] = {HSSI_AUTO_VALUE_X1NONBONDED, HSSI_AUTO_VALUE_XNNONBONDED, HSSI_AUTO_VALUE_X6_XNBONDING,
                                 HSSI_AUTO_VALUE_FBCK_COMPENSATION_BONDING, 0};
constexpr int channel_types[] = {HSSI_AUTO_VALUE_DUPLEX, HSSI_AUTO_VALUE_TX, HSSI_AUTO_VALUE_RX, 0};
constexpr int strip_nums[] = {HSSI_AUTO_VALUE_0, HSSI_AUTO_VALUE_1, 0};
constexpr int pll_types[] = {HSSI_AUTO_VALUE_LC, HSSI_AUTO_VALUE_CDR, HSSI_AUTO_VALUE_F, 0};
constexpr int yes_no[] = {HSSI_AUTO_VALUE_N, HSSI_AUTO_VALUE_Y, 0};

// Each table ends with a row whose id is 0. accepted_arguments() walks until it meets that row, so
// leaving it out would run past the array.
constexpr KTCL_ARG_SPEC create_device_args[] = {{HSSI_AUTO_ARG_PART_NAME, 1, REQUIRED, nullptr}, {0, 0, 0, nullptr}};
constexpr KTCL_ARG_SPEC create_protocol_args[] = {
    {HSSI_AUTO_ARG_ATTRIBUTES, 5, OPTIONAL, nullptr},         {HSSI_AUTO_ARG_BONDING_TYPE, 1, OPTIONAL, bonding_types},
    {HSSI_AUTO_ARG_CHANNEL_TYPE, 1, OPTIONAL, channel_types}, {HSSI_AUTO_ARG_CHANNELS, 4, REQUIRED, nullptr},
    {HSSI_AUTO_ARG_DATA_RATE, 1, OPTIONAL, nullptr},          {HSSI_AUTO_ARG_JITTER, 1, OPTIONAL, nullptr},
    {HSSI_AUTO_ARG_PROTOCOL_NAME, 1, POSITIONAL, nullptr},    {0, 0, 0, nullptr}};
constexpr KTCL_ARG_SPEC lock_protocol_args[] = {{HSSI_AUTO_ARG_START_CH_NUM, 4, REQUIRED, nullptr},
                                                {HSSI_AUTO_ARG_STRIP_NUM, 1, REQUIRED, strip_nums},
                                                {HSSI_AUTO_ARG_PROTOCOL_NAME, 1, POSITIONAL, nullptr},
                                                {0, 0, 0, nullptr}};
constexpr KTCL_ARG_SPEC unlock_protocol_args[] = {{HSSI_AUTO_ARG_PROTOCOL_NAME, 1, POSITIONAL, nullptr},
                                                  {0, 0, 0, nullptr}};
constexpr KTCL_ARG_SPEC report_protocol_args[] = {{HSSI_AUTO_ARG_ALL, 0, OPTIONAL, nullptr},
                                                  {HSSI_AUTO_ARG_PROTOCOL_NAME, 1, POSITIONAL, nullptr},
                                                  {0, 0, 0, nullptr}};
constexpr KTCL_ARG_SPEC create_pll_args[] = {{HSSI_AUTO_ARG_PLL_TYPE, 1, OPTIONAL, pll_types},
                                             {HSSI_AUTO_ARG_TO_PROTOCOLS, 5, REQUIRED, nullptr},
                                             {HSSI_AUTO_ARG_USE_MCGB, 1, OPTIONAL, yes_no},
                                             {HSSI_AUTO_ARG_PLL_NAME, 1, POSITIONAL, nullptr},
                                             {0, 0, 0, nullptr}};
constexpr KTCL_ARG_SPEC lock_pll_args[] = {{HSSI_AUTO_ARG_PLL_NUM, 4, REQUIRED, nullptr},
                                           {HSSI_AUTO_ARG_STRIP_NUM, 1, REQUIRED, strip_nums},
                                           {HSSI_AUTO_ARG_PLL_NAME, 1, POSITIONAL, nullptr},
                                           {0, 0, 0, nullptr}};
constexpr KTCL_ARG_SPEC unlock_pll_args[] = {{HSSI_AUTO_ARG_PLL_NAME, 1, POSITIONAL, nullptr}, {0, 0, 0, nullptr}};
constexpr KTCL_ARG_SPEC report_pll_args[] = {
    {HSSI_AUTO_ARG_ALL, 0, OPTIONAL, nullptr}, {HSSI_AUTO_ARG_PLL_NAME, 1, POSITIONAL, nullptr}, {0, 0, 0, nullptr}};

struct COMMAND_TABLE_ENTRY {
    const char* name;
    const KTCL_ARG_SPEC* arguments;
    // Set for the commands that have at least one argument with a list of allowed values;
    // command_object() passes a value lookup only for these. Giving a command its first such list
    // means changing this flag as well.
    bool has_value_lookup;
};

// Indexed by HSSI_TCL_COMMAND, like `procedures` below; both must follow the order of the enum, or
// a name would be paired with another command's procedure.
constexpr std::array<COMMAND_TABLE_ENTRY, HSSI_TCL_COMMAND_COUNT> commands = {{
    {"hpp_create_device", create_device_args, false},
    {"hpp_create_protocol", create_protocol_args, true},
    {"hpp_lock_protocol", lock_protocol_args, true},
    {"hpp_unlock_protocol", unlock_protocol_args, false},
    {"hpp_report_protocol", report_protocol_args, false},
    {"hpp_create_pll", create_pll_args, true},
    {"hpp_lock_pll", lock_pll_args, true},
    {"hpp_unlock_pll", unlock_pll_args, false},
    {"hpp_report_pll", report_pll_args, false},
}};

using NAME_TABLE = std::unordered_map<std::string, int>;

// Holds full names of all commands' arguments together, so a hit does not yet mean that the
// command at hand accepts the argument.
const NAME_TABLE& global_argument_table() {
    static const NAME_TABLE table = [] {
        NAME_TABLE built;
        for (int id = HSSI_AUTO_ARG_H; id < HSSI_AUTO_ARG_NONE; ++id) built.emplace(argument_names[id], id);
        return built;
    }();
    return table;
}

const NAME_TABLE& global_value_table() {
    static const NAME_TABLE table = [] {
        NAME_TABLE built;
        for (int id = HSSI_AUTO_VALUE_0; id < HSSI_AUTO_VALUE_NONE; ++id) built.emplace(value_names[id], id);
        return built;
    }();
    return table;
}

// The help options and the command's own arguments.
std::vector<int> accepted_arguments(HSSI_TCL_COMMAND command) {
    // The help options are absent from the specification tables, so they are added here to be
    // recognised, and to count when abbreviations are tested for ambiguity.
    std::vector<int> accepted = {HSSI_AUTO_ARG_H, HSSI_AUTO_ARG_HELP, HSSI_AUTO_ARG_LONG_HELP};
    for (const KTCL_ARG_SPEC* spec = commands[command].arguments; spec->id != 0; ++spec) accepted.push_back(spec->id);
    return accepted;
}

// Every proper prefix of an accepted name that begins no other accepted name.
NAME_TABLE build_abbreviations(HSSI_TCL_COMMAND command) {
    const std::vector<int> accepted = accepted_arguments(command);
    NAME_TABLE abbreviations;
    for (const int id : accepted) {
        const std::string_view name = argument_names[id];
        // The full name is left out, as the exact lookup deals with it. For hpp_create_protocol,
        // "channel" begins both channel_type and channels and gets no entry, while "channel_"
        // leads to channel_type.
        for (size_t length = 1; length < name.size(); ++length) {
            const std::string_view prefix = name.substr(0, length);
            bool shared = false;
            for (const int other : accepted) {
                // The exact name "h" is also a prefix of "help", so "h" gets no entry here and is
                // found by the exact lookup instead; "he" is the shortest abbreviation of help.
                if (other != id && std::string_view(argument_names[other]).starts_with(prefix)) shared = true;
            }
            if (!shared) abbreviations.emplace(prefix, id);
        }
    }
    return abbreviations;
}

// One table per command, because the same prefix can mean different things: "a" is attributes for
// hpp_create_protocol but all for hpp_report_protocol. The first call builds the tables of every
// command.
const NAME_TABLE& abbreviation_table(HSSI_TCL_COMMAND command) {
    static const std::array<NAME_TABLE, HSSI_TCL_COMMAND_COUNT> tables = [] {
        std::array<NAME_TABLE, HSSI_TCL_COMMAND_COUNT> built;
        for (int id = 0; id < HSSI_TCL_COMMAND_COUNT; ++id) {
            built[id] = build_abbreviations(static_cast<HSSI_TCL_COMMAND>(id));
        }
        return built;
    }();
    return tables[command];
}

// The callback receives only the text, so the command is fixed as a template parameter, giving
// each command a function of its own.
template <HSSI_TCL_COMMAND COMMAND> int argument_lookup(const char* text) {
    return hssi_auto_argument_lookup(COMMAND, text);
}

int value_lookup(const char* text) { return hssi_auto_value_lookup(text); }

// Each instantiation has its own static object, built when the command is first run and reused by
// later runs.
template <HSSI_TCL_COMMAND COMMAND> const KTCL_CMD& command_object() {
    static const KTCL_CMD cmd(KTCL_CMD_DEFINITION{
        "hssi", commands[COMMAND].name, &hssi_auto_argument_name, &argument_lookup<COMMAND>, &hssi_auto_value_name,
        commands[COMMAND].has_value_lookup ? &value_lookup : nullptr, commands[COMMAND].arguments});
    return cmd;
}

// Entry point the interpreter calls. The status from the argument processing is returned
// unchanged; a standard exception becomes TCL_ERROR with its text as the command's result.
template <HSSI_TCL_COMMAND COMMAND>
int command_procedure(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // The interpreter is C: nothing may unwind into it.
    try {
        std::unique_ptr<KTCL_ARGS> args = std::make_unique<KTCL_ARGS>(interp);
        if (args == nullptr) package_internal_error("args != 0");
        // The call needs somewhere to store this, but nothing here reads it afterwards.
        bool help_shown = false;
        return args->process_tcl_command_arguments(command_object<COMMAND>(), &help_shown, objc, objv);
    } catch (const std::exception& error) {
        Tcl_SetObjResult(interp, Tcl_NewStringObj(error.what(), -1));
        return TCL_ERROR;
    }
}

constexpr std::array<Tcl_ObjCmdProc*, HSSI_TCL_COMMAND_COUNT> procedures = {
    &command_procedure<HSSI_HPP_CREATE_DEVICE>,   &command_procedure<HSSI_HPP_CREATE_PROTOCOL>,
    &command_procedure<HSSI_HPP_LOCK_PROTOCOL>,   &command_procedure<HSSI_HPP_UNLOCK_PROTOCOL>,
    &command_procedure<HSSI_HPP_REPORT_PROTOCOL>, &command_procedure<HSSI_HPP_CREATE_PLL>,
    &command_procedure<HSSI_HPP_LOCK_PLL>,        &command_procedure<HSSI_HPP_UNLOCK_PLL>,
    &command_procedure<HSSI_HPP_REPORT_PLL>};

}  // namespace

// Id 0 is rejected along with ids past the end, so the null in slot 0 is not handed out. A bad id
// is an internal error, not a user error.
const char* hssi_auto_argument_name(int id) {
    if (id < HSSI_AUTO_ARG_H || id >= HSSI_AUTO_ARG_NONE) {
        package_internal_error("The calling function has passed an illegal HSSI_AUTO_ARGUMENT_ENUM");
    }
    return argument_names[id];
}

const char* hssi_auto_value_name(int id) {
    if (id < HSSI_AUTO_VALUE_0 || id >= HSSI_AUTO_VALUE_NONE) {
        package_internal_error("The calling function has passed an illegal HSSI_AUTO_VALUE_ENUM");
    }
    return value_names[id];
}

// Tries the full name first, then the command's abbreviations. Null or empty text gives
// HSSI_AUTO_ARG_NONE, while unknown, ambiguous or foreign names give 0. For hpp_create_pll,
// "pll_t" finds pll_type, "pll_" fits pll_name as well and gives 0, and "channels" gives 0 because
// it belongs to another command.
int hssi_auto_argument_lookup(HSSI_TCL_COMMAND command, const char* text) {
    if (text != nullptr && *text != '\0') {
        const auto exact = global_argument_table().find(text);
        if (exact != global_argument_table().end()) {
            for (const int id : accepted_arguments(command)) {
                // A full name that the command does not accept is not refused here; it goes on to
                // the abbreviation lookup.
                if (id == exact->second) return id;
            }
        }
    }
    // Must come before the next lookup, which builds a std::string from the text and cannot take a
    // null pointer.
    if (text == nullptr || *text == '\0') return HSSI_AUTO_ARG_NONE;
    const auto abbreviation = abbreviation_table(command).find(text);
    return abbreviation != abbreviation_table(command).end() ? abbreviation->second : 0;
}

// Uses the same two results as the argument lookup, HSSI_AUTO_VALUE_NONE for no text and 0 for
// unknown text, but knows no abbreviations: "duplex" is found and "dup" is not. It does not know
// the argument either, so "tx" yields its id even where an argument's list does not allow it.
int hssi_auto_value_lookup(const char* text) {
    if (text == nullptr || *text == '\0') return HSSI_AUTO_VALUE_NONE;
    const auto found = global_value_table().find(text);
    return found != global_value_table().end() ? found->second : 0;
}

// The index is not checked here: `command` must be at least 0 and below HSSI_TCL_COMMAND_COUNT.
// The same holds for the procedure lookup that follows.
const char* hssi_tcl_command_name(HSSI_TCL_COMMAND command) { return commands[command].name; }

Tcl_ObjCmdProc* hssi_tcl_command_procedure(HSSI_TCL_COMMAND command) { return procedures[command]; }
