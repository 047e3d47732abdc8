#include "host/host_plugin.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <typeinfo>

// The plug-in stays loaded to the end of the process, as in the fitter: the device data it creates
// once is meant to live that long, and its globals are destroyed when the process exits.
HOST_PLUGIN::~HOST_PLUGIN() = default;

const std::string& HOST_PLUGIN::factory_symbol() {
    // Itanium mangling of a free function: "_Z", the name's length and the name, then the
    // parameter types, which typeid spells the same way.
    static const std::string symbol = [] {
        const char* name = "hssi_fpp_create_module";
        return "_Z" + std::to_string(std::strlen(name)) + name + typeid(DEV_FAMILY_ENUM).name();
    }();
    return symbol;
}

bool HOST_PLUGIN::load(const std::string& path, std::string& error) {
    m_path = path;
    // dlopen searches the library path for a name without a '/': the file loaded is the one named.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    m_handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr) {
        const char* reason = dlerror();
        error = "cannot load the plug-in '" + m_path + "': " + (reason != nullptr ? reason : "unknown reason");
        return false;
    }
    return true;
}

bool HOST_PLUGIN::load_linked(std::string& error) {
    std::error_code ignored;
    m_path = std::filesystem::read_symlink("/proc/self/exe", ignored).string();
    m_handle = dlopen(nullptr, RTLD_NOW);
    if (m_handle == nullptr) {
        const char* reason = dlerror();
        error = std::string("cannot open the program itself: ") + (reason != nullptr ? reason : "unknown reason");
        return false;
    }
    return true;
}

HOST_MODULE_FACTORY HOST_PLUGIN::find_factory(std::string& error) const {
    if (m_handle == nullptr) {
        error = "the plug-in is not loaded";
        return nullptr;
    }
    dlerror();
    void* symbol = dlsym(m_handle, factory_symbol().c_str());
    if (symbol == nullptr) {
        error = "the plug-in '" + m_path + "' does not export hssi_fpp_create_module (" + factory_symbol() + ")";
        return nullptr;
    }
    return reinterpret_cast<HOST_MODULE_FACTORY>(symbol);
}

void* HOST_PLUGIN::find_symbol(const std::string& symbol, std::string& error) const {
    if (m_handle == nullptr) {
        error = "the plug-in is not loaded";
        return nullptr;
    }
    dlerror();
    void* address = dlsym(m_handle, symbol.c_str());
    if (address == nullptr) error = "the plug-in '" + m_path + "' does not export " + symbol;
    return address;
}
