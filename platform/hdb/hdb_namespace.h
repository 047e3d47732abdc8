// The name space of an atom netlist: the instance its names are rooted at and the source components
// that instances the fitter creates in it take over.
#pragma once

#include <string>
#include <vector>

class HDB_INSTANCE_NAME;

class HDB_NAMESPACE {
public:
    explicit HDB_NAMESPACE(HDB_INSTANCE_NAME* rooted_at, std::vector<std::string> source_components = {})
        : m_rooted_at(rooted_at), m_source_components(std::move(source_components)) {}

    HDB_INSTANCE_NAME* get_rooted_at() const { return m_rooted_at; }
    const std::vector<std::string>& get_source_components() const { return m_source_components; }

private:
    HDB_INSTANCE_NAME* m_rooted_at;
    std::vector<std::string> m_source_components;
};
