// The banner through which a work-around announces itself once per process and call site, at debug
// level 2:
//
//   static bool announced = false;
//   if (!announced) HSSI_PRINT_HACK_WARNING(announced, "dorvik", 129983, "what it works around");
#pragma once

// Prints the four banner lines, each only when debug level 2 is shown at that moment, and then sets
// `printed`, whether or not anything was shown.
void hssi_print_hack_warning(bool& printed, const char* file, int line, const char* author, int case_number,
                             const char* description);

#define HSSI_PRINT_HACK_WARNING(printed, author, case_number, description)                                             \
    hssi_print_hack_warning((printed), __FILE__, __LINE__, (author), (case_number), (description))
