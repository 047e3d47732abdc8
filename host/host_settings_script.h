// Makes a settings file ready for the Tcl interpreter, keeping its length and its line breaks so that
// Tcl's line numbers stay the file's:
// - comments: a '#' at the start of a command, or one that begins a word of a command at the top
//   level, starts a comment that ends with its line (a backslash at its end does not carry it over);
//   the comment is blanked out. A '#' inside quotes or braces is text.
// - nesting: brackets, braces, quotes and array indexes "$name(...)" nested deeper than
//   HOST_SETTINGS_MAX_NESTING are refused before Tcl's parser, which descends once per level, sees them.
#pragma once

#include <string>

inline constexpr int HOST_SETTINGS_MAX_NESTING = 32;

// The script to evaluate; HOST_INPUT_ERROR "<origin>, line L: ..." for nesting too deep.
std::string host_prepare_settings_script(const std::string& text, const std::string& origin);
