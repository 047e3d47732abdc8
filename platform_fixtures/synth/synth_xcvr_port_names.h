// The names of the port types of generated parts, in one table that both the device library's symbols
// and the stand-in fitter's design reader read: every generated part registers the library's names
// from it, and a design file names ports by it, so that a message of the plug-in names a port as the
// design file does ("TX_DATA_OUT", not "DB_OPORT_16803").
//
// The library has one name per port type. A few numbers stand for ports of several kinds of block (input
// 9 is an output buffer's data input and a pad's input): the library names such a number after one of
// them (the port that the transceiver blocks wire to, where one is), and names it on the other kinds'
// elements as those kinds do (`PAD_IN` on a pad), as an atom's primitive names its ports. Every port of a
// generated part's types has a name here; a design file may also give a port by its number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SYNTH_PORT_NAME {
    std::string name;
    uint32_t number;
    // The element names of the types on which a design file names the port so; empty: every type.
    std::vector<std::string> types = {};
    // The device library's name of the number (at most one entry of a number is); else the name of the
    // number on the elements of `types` only.
    bool library = true;
};

const std::vector<SYNTH_PORT_NAME>& synth_xcvr_input_port_names();
const std::vector<SYNTH_PORT_NAME>& synth_xcvr_output_port_names();

// Gives the device library the names of the table.
void synth_register_xcvr_port_names();
