// The scripting package in a Tcl shell, as examples/README.md shows it, against the build's library.
#include "tests/host/host_process.h"
#include "tests/host/host_tcl_session.h"
#include "tests/support/hssi_child_process.h"

#include <gtest/gtest.h>

namespace {

TEST(HostTclShell, TheReadmeSessionsPrintWhatTheReadmeShows) {
    const std::string tclsh = find_on_path({"tclsh", "tclsh8.6"});
    if (tclsh.empty()) GTEST_SKIP() << "no tclsh on PATH";
    expect_the_readme_tcl_sessions(tclsh, host_program().parent_path().parent_path() / "lib");
}

}  // namespace
