// The hierarchy of instance names the user's assignments are made to. The root stands for the
// design; every atom of the netlist is an instance beneath it, a blackbox's atoms beneath the
// blackbox's instance ("ip0|te0" is te0 inside ip0). The tree is process-wide: the fitter fills it
// when it reads the design (hdb_instance_name_testing.h) and the assignment database hangs
// assignments on its nodes.
#pragma once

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
    HDB_INSTANCE_NAME* parent() const { return m_parent; }
    const std::vector<HDB_INSTANCE_NAME*>& children() const { return m_child_list; }

    // The first descendant (depth first, in the order instances were added) whose leaf name or full
    // hierarchical path is `name`; null when none.
    HDB_INSTANCE_NAME* find_in_descendants(const std::string& name) const;

private:
    friend struct HDB_INSTANCE_NAME_TESTING;  // the fitter's side (hdb_instance_name_testing.h)
    HDB_INSTANCE_NAME(std::string name, HDB_INSTANCE_NAME* parent) : m_name(std::move(name)), m_parent(parent) {}
    HDB_INSTANCE_NAME* child(const std::string& name, bool create);

    std::string m_name;
    HDB_INSTANCE_NAME* m_parent;
    std::map<std::string, std::unique_ptr<HDB_INSTANCE_NAME>> m_children;
    std::vector<HDB_INSTANCE_NAME*> m_child_list;
};
