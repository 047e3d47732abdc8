// Strict JSON for the stand-in fitter's input files. A document is refused, with the line and column
// of the first problem, when it starts with a byte-order mark (the file reader took the one a file may
// start with), is malformed, holds a number beyond the range of a double (1e400), repeats a key within
// one object (a design must not be resolved by "last wins"), or nests deeper than HOST_JSON_MAX_DEPTH.
// Nothing the JSON library throws gets past it.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

inline constexpr int HOST_JSON_MAX_DEPTH = 32;

// The document of `text`; HOST_INPUT_ERROR "<origin>, line L, column C: <what is wrong>" otherwise.
nlohmann::json host_parse_json(const std::string& text, const std::string& origin);
