// A transceiver channel's dynamic-reconfiguration settings file: a JSON document, named by a string
// parameter of the channel's PLD adapter, whose "configurations" list the channel's settings, each with
// its "parameters" (string values, "datarate_bps" among them). The file is outside input: it is read
// afresh on every question, only when it is a regular file of at most HSSI_RECONFIG_FILE_MAX_BYTES,
// and no text in it ends in anything but an answer (0 when it tells nothing usable).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

class CDB_ATOM_NODE;
class FIO_PATH;
class FPP_CELL;

// The longest settings file read; text beyond it is never read.
inline constexpr std::size_t HSSI_RECONFIG_FILE_MAX_BYTES = 16u << 20;

// Parses the first complete JSON value of the stream (at most max_bytes of it, no comments) into the
// document; what follows that value is not read. On a parse error the parser's text goes to the debug
// print, the document is left null and the answer is false.
bool hssi_parse_json_stream(std::istream& in, nlohmann::json& document,
                            std::size_t max_bytes = HSSI_RECONFIG_FILE_MAX_BYTES);

// Fills the document from the file; false when it does not exist or is no regular file, no document is
// given, the file cannot be opened, or it does not parse.
bool hssi_load_json_file(const FIO_PATH& path, nlohmann::json* document);

// The highest "datarate_bps" among the document's settings, 0 when none is greater than 0. A
// "datarate_bps" that is not all digits or does not fit 64 bits counts as 0; a parameter value that is
// not a string (or any other shape the walk cannot take) makes the whole answer 0. `atom_path` and
// `side` only name the channel in the trace lines; `best_index`, when given, receives the setting index
// of the answer (0 when it is 0).
uint64_t hssi_max_reconfig_datarate_of_document(const nlohmann::json& document, const std::string& atom_path,
                                                const std::string& side, int32_t* best_index = nullptr);

// The highest data rate of the settings file of the channel that holds the cell: "RX" reads the
// receive adapter's file, any other side text the transmit adapter's. 0 without a channel cluster,
// adapter, file parameter or usable file. The atom only names the channel in the trace lines.
uint64_t hssi_read_max_reconfig_datarate(const CDB_ATOM_NODE* atom, const FPP_CELL* cell, const std::string& side);
