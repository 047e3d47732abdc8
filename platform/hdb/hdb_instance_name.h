// The hierarchy of instance names the user's assignments are made to. The root stands for the
// design; every atom of the netlist is an instance beneath it, a blackbox's atoms beneath the
// blackbox's instance ("ip0|te0" is te0 inside ip0). The tree is process-wide: the fitter fills it
// when it reads the design (hdb_instance_name_testing.h) and the assignment database hangs
// assignments on its nodes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class HDB_INSTANCE_NAME {
public:
    // The design's root instance (named "").
    static HDB_INSTANCE_NAME* root();
    // The instance of a full hierarchical path; null when there is none.
    static HDB_INSTANCE_NAME* find_path(const std::string& hpath);

    const std::string& name() const { return m_name; }  // the leaf name
    std::string get_hpath() const;                      // the full path from the root
    // The path as messages show it; the stand-in's paths carry no entity names, so every format
    // gives the full path.
    std::string get_short_hpath(int /*format*/) const { return get_hpath(); }
    HDB_INSTANCE_NAME* parent() const { return m_parent; }
    const std::vector<HDB_INSTANCE_NAME*>& children() const { return m_child_list; }

    // The first descendant (depth first, in the order instances were added) whose leaf name or full
    // hierarchical path is `name`; null when none.
    HDB_INSTANCE_NAME* find_in_descendants(const std::string& name) const;

    // A new child instance made by the fitter (an instance the user's design did not have), with its
    // flag word and the source components it takes over; an existing child of that name is returned.
    HDB_INSTANCE_NAME* create_child(const std::string& name, uint32_t flags, bool flag,
                                    const std::vector<std::string>& source_components);
    uint32_t get_flags() const { return m_flags; }
    const std::vector<std::string>& get_source_components() const { return m_source_components; }

private:
    friend struct HDB_INSTANCE_NAME_TESTING;  // the fitter's side (hdb_instance_name_testing.h)
    HDB_INSTANCE_NAME(std::string name, HDB_INSTANCE_NAME* parent) : m_name(std::move(name)), m_parent(parent) {}
    HDB_INSTANCE_NAME* child(const std::string& name, bool create);

    std::string m_name;
    HDB_INSTANCE_NAME* m_parent;
    std::map<std::string, std::unique_ptr<HDB_INSTANCE_NAME>> m_children;
    std::vector<HDB_INSTANCE_NAME*> m_child_list;
    uint32_t m_flags = 0;
    std::vector<std::string> m_source_components;
};
