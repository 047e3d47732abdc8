// The commands of the scripting package "::vorlane::hssi": their argument and value names, the
// look-ups that resolve what a user typed (abbreviations included) and the command procedures.
// The commands only check their arguments: planning with them has no effect on the design.
#pragma once

#include <tcl.h>

enum HSSI_AUTO_ARGUMENT_ENUM : int {
    HSSI_AUTO_ARG_H = 1,
    HSSI_AUTO_ARG_HELP,
    HSSI_AUTO_ARG_LONG_HELP,
    HSSI_AUTO_ARG_ALL,
    HSSI_AUTO_ARG_ATTRIBUTES,
    HSSI_AUTO_ARG_BONDING_TYPE,
    HSSI_AUTO_ARG_CHANNEL_TYPE,
    HSSI_AUTO_ARG_CHANNELS,
    HSSI_AUTO_ARG_DATA_RATE,
    HSSI_AUTO_ARG_JITTER,
    HSSI_AUTO_ARG_PART_NAME,
    HSSI_AUTO_ARG_PLL_NAME,
    HSSI_AUTO_ARG_PLL_NUM,
    HSSI_AUTO_ARG_PLL_TYPE,
    HSSI_AUTO_ARG_PROTOCOL_NAME,
    HSSI_AUTO_ARG_START_CH_NUM,
    HSSI_AUTO_ARG_STRIP_NUM,
    HSSI_AUTO_ARG_TO_PROTOCOLS,
    HSSI_AUTO_ARG_USE_MCGB,
    HSSI_AUTO_ARG_NONE  // 20: no argument
};

enum HSSI_AUTO_VALUE_ENUM : int {
    HSSI_AUTO_VALUE_0 = 1,
    HSSI_AUTO_VALUE_1,
    HSSI_AUTO_VALUE_CDR,
    HSSI_AUTO_VALUE_DUPLEX,
    HSSI_AUTO_VALUE_F,
    HSSI_AUTO_VALUE_FBCK_COMPENSATION_BONDING,
    HSSI_AUTO_VALUE_LC,
    HSSI_AUTO_VALUE_N,
    HSSI_AUTO_VALUE_RX,
    HSSI_AUTO_VALUE_TX,
    HSSI_AUTO_VALUE_X1NONBONDED,
    HSSI_AUTO_VALUE_X6_XNBONDING,
    HSSI_AUTO_VALUE_XNNONBONDED,
    HSSI_AUTO_VALUE_Y,
    HSSI_AUTO_VALUE_NONE  // 15: no value
};

// The package's commands, in registration order.
enum HSSI_TCL_COMMAND : int {
    HSSI_HPP_CREATE_DEVICE,
    HSSI_HPP_CREATE_PROTOCOL,
    HSSI_HPP_LOCK_PROTOCOL,
    HSSI_HPP_UNLOCK_PROTOCOL,
    HSSI_HPP_REPORT_PROTOCOL,
    HSSI_HPP_CREATE_PLL,
    HSSI_HPP_LOCK_PLL,
    HSSI_HPP_UNLOCK_PLL,
    HSSI_HPP_REPORT_PLL,
    HSSI_TCL_COMMAND_COUNT
};

// Id → name; an id outside the enumeration is an internal error.
const char* hssi_auto_argument_name(int id);
const char* hssi_auto_value_name(int id);

// What `text` (an option without its dash) names for `command`: the argument's id, HSSI_AUTO_ARG_NONE
// for a null or empty text, 0 for an unknown or ambiguous abbreviation.
int hssi_auto_argument_lookup(HSSI_TCL_COMMAND command, const char* text);
// The value named exactly by `text`, HSSI_AUTO_VALUE_NONE for a null or empty text, otherwise 0.
int hssi_auto_value_lookup(const char* text);

const char* hssi_tcl_command_name(HSSI_TCL_COMMAND command);
// The command's procedure for the interpreter.
Tcl_ObjCmdProc* hssi_tcl_command_procedure(HSSI_TCL_COMMAND command);
