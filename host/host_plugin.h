// The plug-in as the fitter loads it: libgxlink.so (where host_paths.h says, or named by --plugin),
// opened with dlopen, its module factory found by name.
#pragma once

#include "platform/dev/dev_enums.h"

#include <string>

class PCC_MODULE;

using HOST_MODULE_FACTORY = PCC_MODULE* (*)(DEV_FAMILY_ENUM);

class HOST_PLUGIN {
public:
    HOST_PLUGIN() = default;
    ~HOST_PLUGIN();
    HOST_PLUGIN(const HOST_PLUGIN&) = delete;
    HOST_PLUGIN& operator=(const HOST_PLUGIN&) = delete;

    // Loads the library file `path` (a bare name is a file of the working directory); false with the
    // reason in `error`.
    bool load(const std::string& path, std::string& error);
    // The running program itself, for a program that links the plug-in and exports its symbols; false
    // with the reason in `error`.
    bool load_linked(std::string& error);
    // The exported factory; null (and the reason) when the library does not export it.
    HOST_MODULE_FACTORY find_factory(std::string& error) const;
    // Any exported symbol by its linker name; null (and the reason) when the library lacks it.
    void* find_symbol(const std::string& symbol, std::string& error) const;

    const std::string& path() const { return m_path; }

    // The linker name of the factory (a C++ function: "hssi_fpp_create_module(DEV_FAMILY_ENUM)"
    // mangled as the compiler mangles it).
    static const std::string& factory_symbol();

private:
    void* m_handle = nullptr;
    std::string m_path;
};
