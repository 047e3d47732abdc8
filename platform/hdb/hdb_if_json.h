// The interface description of a blackbox instance (an IP's interfaces and their ports, each port
// with its role), as the assignment database keeps it for the instance:
//
//   HDB_IF_JSON description(instance);
//   if (description.init())
//       for (int i = 0; i < description.get_num_interfaces(); ++i)
//           for (const HDB_IF_PORT& port : description.get_ports_at_interface(i)) ... port.role
//
// The descriptions are process-wide; the fitter (or a test) registers them through
// hdb_if_json_testing.h.
#pragma once

#include <string>
#include <vector>

class HDB_INSTANCE_NAME;

struct HDB_IF_PORT {
    std::string name;       // the blackbox port's name
    std::string role;       // "" when the port has none
    std::string direction;  // "input" or "output"
};

class HDB_IF_JSON {
public:
    explicit HDB_IF_JSON(const HDB_INSTANCE_NAME* instance) : m_instance(instance) {}

    // Reads the instance's description; false when the instance is null or has none (no interfaces).
    bool init();
    int get_num_interfaces() const { return static_cast<int>(m_interfaces.size()); }
    // The ports of one interface in description order; empty for an index out of range.
    std::vector<HDB_IF_PORT> get_ports_at_interface(int index) const;

private:
    const HDB_INSTANCE_NAME* m_instance;
    std::vector<std::vector<HDB_IF_PORT>> m_interfaces;
};
