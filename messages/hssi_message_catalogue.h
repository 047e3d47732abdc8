// Read-only view of the message catalogue, for the registration table and for checks of
// the catalogue's own consistency.
#pragma once

#include <span>

struct HSSI_MESSAGE_ROW {
    const char* tag;
    unsigned int id;
    char severity;          // 'E', 'W' or 'I'
    int level;              // 0: the factory makes no level call
    const char* arg_kinds;  // one 's' or 'd' per argument, in number order
    const char* text;       // the stored text, tag included
};

std::span<const HSSI_MESSAGE_ROW> hssi_message_catalogue();
