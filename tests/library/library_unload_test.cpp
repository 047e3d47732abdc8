// libgxlink.so unloads on dlclose, and its unload path runs: the message identifiers it registered
// are gone, the host's terminate handler and signal handlers are back, its device data and other
// globals are released. Loading it again starts afresh.
#include "platform/dev/dev_enums.h"
#include "platform/fpp/pcc_module.h"
#include "platform/gen/gen_process.h"
#include "platform/gen/gen_process_testing.h"
#include "platform/main/main_eh.h"
#include "platform/main/main_eh_testing.h"
#include "platform/msg/msg.h"
#include "platform/msg/msg_testing.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <typeinfo>

namespace {

std::string library_path() { return std::string(std::getenv("GXLINK_TEST_BIN_DIR")) + "/lib/libgxlink.so"; }

std::string factory_symbol() {
    const char* name = "hssi_fpp_create_module";
    return "_Z" + std::to_string(std::strlen(name)) + name + typeid(DEV_FAMILY_ENUM).name();
}

void* segv_handler() {
    struct sigaction action {};
    sigaction(SIGSEGV, nullptr, &action);
    return (action.sa_flags & SA_SIGINFO) != 0 ? reinterpret_cast<void*>(action.sa_sigaction)
                                               : reinterpret_cast<void*>(action.sa_handler);
}

void host_terminate() { std::abort(); }

TEST(LibraryUnload, LoadUseUnloadLoadAgain) {
    ASSERT_NE(std::getenv("GXLINK_TEST_BIN_DIR"), nullptr);
    // The guard installs its handlers at load; the graphical front end's unload also unregisters the
    // scripting package.
    main_set_eh_enabled(true);
    gen_set_is_qt(true);
    std::set_terminate(&host_terminate);
    void* const host_segv = segv_handler();
    auto part = synth_make_xcvr_device({.family = SYNTH_XCVR_FAMILY::ZB});
    part->make_current();

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        void* handle = dlopen(library_path().c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        EXPECT_EQ(msg_id_registrar_registered_id_count(), 305);
        EXPECT_NE(std::get_terminate(), &host_terminate);
        EXPECT_NE(segv_handler(), host_segv);

        using FACTORY = PCC_MODULE* (*)(DEV_FAMILY_ENUM);
        auto factory = reinterpret_cast<FACTORY>(dlsym(handle, factory_symbol().c_str()));
        ASSERT_NE(factory, nullptr) << dlerror();
        PCC_MODULE* module = factory(static_cast<DEV_FAMILY_ENUM>(part->table.family));
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->name(), "ZIDE_DB_FPP_MODULE");
        delete module;

        ASSERT_EQ(dlclose(handle), 0) << dlerror();
        EXPECT_EQ(dlopen(library_path().c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "still loaded";
        EXPECT_EQ(msg_id_registrar_registered_id_count(), 0);
        EXPECT_EQ(std::get_terminate(), &host_terminate);
        EXPECT_EQ(segv_handler(), host_segv);
    }
}

}  // namespace
