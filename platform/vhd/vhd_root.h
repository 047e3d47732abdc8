// The hierarchy database: one entry per instance of the design's hierarchy, under a process-wide root.
// The root's entry for the empty name is the top of the design; blackbox instances are found below it
// by instance name. Entries are added through vhd_root_testing.h.
#pragma once

#include <map>
#include <memory>
#include <string>

class VHD_ENTRY {
public:
    explicit VHD_ENTRY(std::string name) : m_name(std::move(name)) {}
    VHD_ENTRY(const VHD_ENTRY&) = delete;
    VHD_ENTRY& operator=(const VHD_ENTRY&) = delete;

    const std::string& name() const { return m_name; }
    // The child entry of that name; null when none.
    VHD_ENTRY* get_entry(const std::string& name) const;
    // Whether the instance takes part in the current compilation (an instance of a partition that is
    // kept from an earlier compilation, for example, does not).
    bool is_in_design() const { return m_in_design; }

private:
    friend struct VHD_ENTRY_TESTING;  // its builders (vhd_root_testing.h)
    std::string m_name;
    bool m_in_design = true;
    std::map<std::string, std::unique_ptr<VHD_ENTRY>> m_children;
};

class VHD_ROOT {
public:
    static VHD_ROOT* get();

    // The top entry for the empty name; other names have none.
    VHD_ENTRY* get_entry(const std::string& name) const { return name.empty() ? m_top.get() : nullptr; }

private:
    VHD_ROOT() : m_top(std::make_unique<VHD_ENTRY>("")) {}
    std::unique_ptr<VHD_ENTRY> m_top;
};
