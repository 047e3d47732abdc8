// A program that loads libgxlink.so and is not a Tcl shell, as the fitter does, gets the scripting package
// as a static package (examples/README.md, "The scripting package in a Tcl shell"); the shells, which load
// the library with `load`, are the host tests' (tests/host/host_tcl_shell_test.cpp).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <tcl.h>

#include <cstdlib>
#include <string>

namespace {

std::string eval(Tcl_Interp* interp, const char* script) {
    const int code = Tcl_Eval(interp, script);
    return (code == TCL_OK ? "" : "error: ") + std::string(Tcl_GetStringResult(interp));
}

TEST(LibraryTclPackage, LoadingTheLibraryRegistersTheStaticPackage) {
    ASSERT_NE(std::getenv("GXLINK_TEST_BIN_DIR"), nullptr);
    Tcl_Interp* before = Tcl_CreateInterp();
    EXPECT_TRUE(eval(before, "load {} Hssi").starts_with("error: ")) << "a static package before the load";
    Tcl_DeleteInterp(before);

    const std::string library = std::string(std::getenv("GXLINK_TEST_BIN_DIR")) + "/lib/libgxlink.so";
    ASSERT_NE(dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL), nullptr) << dlerror();
    Tcl_Interp* interp = Tcl_CreateInterp();
    EXPECT_EQ(eval(interp, "load {} Hssi"), "");
    EXPECT_EQ(eval(interp, "package present ::vorlane::hssi"), "1.0");
    EXPECT_EQ(eval(interp, "hpp_report_pll -all"), "all 1");
    Tcl_DeleteInterp(interp);
}

}  // namespace
