/*
 * Decides once whether packages load dynamically, from the environment or else the program's name,
 * and keeps the answer in a static that the setter overwrites.
 */
#include "platform/ktcl/ktcl.h"
#include "platform/ktcl/ktcl_testing.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unistd.h>

namespace {

bool program_is_tcl_shell() {
    char path[4096];
    // readlink adds no terminator, so the view below takes its length from the result.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) return false;
    const std::string_view exe(path, static_cast<size_t>(length));
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept.
    const std::string_view name = exe.substr(exe.find_last_of('/') + 1);
    return name.starts_with("tclsh") || name.starts_with("wish");
}

bool& dynamically_loading() {
    static bool dynamically = [] {
        const char* env = std::getenv("GXLINK_KTCL_DYNAMIC_LOADING");
        if (env != nullptr && std::strcmp(env, "1") == 0) return true;
        if (env != nullptr && std::strcmp(env, "0") == 0) return false;
        return program_is_tcl_shell();
    }();
    return dynamically;
}

}  // namespace

bool ktcl_is_dynamically_loading() { return dynamically_loading(); }

void ktcl_set_dynamically_loading(bool dynamically) { dynamically_loading() = dynamically; }
