// The name space of an atom netlist or of a design partition: the instance its names are rooted at,
// the source components that instances the fitter creates in it take over, and the options the
// suite generated for it (a partition's settings, by assignment variable, in the order they were
// generated).
#pragma once

#include "platform/hdb/hdb_option.h"

#include <map>
#include <string>
#include <vector>

class HDB_INSTANCE_NAME;

class HDB_NAMESPACE {
public:
    explicit HDB_NAMESPACE(HDB_INSTANCE_NAME* rooted_at, std::vector<std::string> source_components = {})
        : m_rooted_at(rooted_at), m_source_components(std::move(source_components)) {}

    HDB_INSTANCE_NAME* get_rooted_at() const { return m_rooted_at; }
    const std::vector<std::string>& get_source_components() const { return m_source_components; }

    // Appends the generated options of the variable to `options` (`inherited` is the suite's choice of
    // also taking those of enclosing name spaces; the stand-in's name spaces enclose none).
    void get_all_generated_options(ACF_VARIABLE_TYPE_ENUM variable, std::vector<const HDB_OPTION*>& options,
                                   bool inherited) const {
        (void)inherited;
        auto it = m_generated_options.find(variable);
        if (it == m_generated_options.end()) return;
        for (const HDB_OPTION& option : it->second) options.push_back(&option);
    }

private:
    friend struct HDB_NAMESPACE_TESTING;  // its builders (hdb_namespace_testing.h)
    HDB_INSTANCE_NAME* m_rooted_at;
    std::vector<std::string> m_source_components;
    std::map<ACF_VARIABLE_TYPE_ENUM, std::vector<HDB_OPTION>> m_generated_options;
};
