/*
 * Turns two family codes into one readable internal error placed at the caller's source position.
 */
#include "netlist_ops/hssi_unsupported_family.h"

#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "platform/dev/dev_family_manager.h"

void hssi_unsupported_base_family(DEV_FAMILY_ENUM base_family, DEV_FAMILY_ENUM user_family, const char* file,
                                  int line) {
    const DEV_FAMILY_MANAGER families;
    const std::string base_name = families.get_user_string_name(base_family);
    const std::string user_name = families.get_user_string_name(user_family);
    const std::string text =
        hssi_format_to_string("Unsupported base family %s for user family %s", base_name.c_str(), user_name.c_str());
    // The report must not return, because the header declares this function noreturn; the local
    // strings stay alive until it has read the text.
    MSG_INTERNAL_ERROR::report(text.c_str(), HSSI_COMPONENT, file, line);
}
