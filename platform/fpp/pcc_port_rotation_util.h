// The placer framework's port rotation: a block whose output ports are interchangeable lets the router
// take a connection from any port of the group; after routing, a rotator moves each such connection in
// the atom netlist to the port the router used (through the flow's atom-modification utility) and
// tells the module, which moves the port-indexed parameters along with the framework's updates below.
// The stand-in does not route: the moves a rotator makes are the ones the router gave it (the stand-in
// fitter's router or a test, through pcc_port_rotation_util_testing.h, which also lists the living
// rotators), and the parameter updates are recorded, not applied.
#pragma once

#include "platform/amm/amm_connection.h"
#include "platform/dev/dev_enums.h"
#include "platform/fpp/fpp_symbol.h"
#include "platform/fpp/fpp_types.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class AMM_ATOM_MOD_UTILITY;
class CDB_ATOM_NODE;

// A block parameter that follows the port index: the framework's kind (0 time, 1 int, 2 bool, 3 enum,
// 4 bit vector) and the device data's two texts.
struct PCC_OUTPUT_PORT_ROTATION_PARAMETER_INFO {
    int m_kind = 0;
    std::string m_first;
    std::string m_second;
};

using PCC_OUTPUT_PORT = std::pair<DB_OUTPUT_PORT_TYPE, uint16_t>;

class PCC_OUTPUT_PORTS_ROTATOR {
public:
    // Told of every connection moved: the connection as it was and as it is now.
    using ROTATED_CALLBACK = void (*)(const AMM_CONNECTION& old_connection, const AMM_CONNECTION& new_connection,
                                      const PCC_OUTPUT_PORT_ROTATION_PARAMETER_INFO* parameters, int count);

    PCC_OUTPUT_PORTS_ROTATOR(AMM_ATOM_MOD_UTILITY* utility, std::vector<FPP_RR_NODE*> nodes,
                             std::vector<FPP_LOCATION*> locations, std::vector<PCC_OUTPUT_PORT> ports,
                             const PCC_OUTPUT_PORT_ROTATION_PARAMETER_INFO* parameters, int count,
                             ROTATED_CALLBACK callback);
    virtual ~PCC_OUTPUT_PORTS_ROTATOR();
    PCC_OUTPUT_PORTS_ROTATOR(const PCC_OUTPUT_PORTS_ROTATOR&) = delete;
    PCC_OUTPUT_PORTS_ROTATOR& operator=(const PCC_OUTPUT_PORTS_ROTATOR&) = delete;

    // Moves every connection the router took from another port of the group; false at the first move
    // the utility refuses (the moves before it stay made). `flag` is the framework's option.
    virtual bool rotate(bool flag);

    const std::vector<FPP_RR_NODE*>& nodes() const { return m_nodes; }
    const std::vector<FPP_LOCATION*>& locations() const { return m_locations; }
    const std::vector<PCC_OUTPUT_PORT>& ports() const { return m_ports; }
    const PCC_OUTPUT_PORT_ROTATION_PARAMETER_INFO* parameters() const { return m_parameters; }
    int parameter_count() const { return m_parameter_count; }

private:
    friend struct PCC_OUTPUT_PORTS_ROTATOR_TESTING;  // the router's moves (pcc_port_rotation_util_testing.h)
    struct MOVE {
        AMM_CONNECTION m_connection;  // as the netlist has it
        PCC_OUTPUT_PORT m_to;         // the source port the router used
    };

    AMM_ATOM_MOD_UTILITY* m_utility;
    std::vector<FPP_RR_NODE*> m_nodes;
    std::vector<FPP_LOCATION*> m_locations;
    std::vector<PCC_OUTPUT_PORT> m_ports;
    const PCC_OUTPUT_PORT_ROTATION_PARAMETER_INFO* m_parameters;
    int m_parameter_count;
    ROTATED_CALLBACK m_callback;
    std::vector<MOVE> m_moves;
};

// One parameter update the framework was asked for after a rotation.
struct PCC_PORT_ROTATION_PARAMETER_UPDATE {
    int m_kind;
    const CDB_ATOM_NODE* m_atom;
    std::string m_first;
    std::string m_second;
    uint16_t m_old_index;
    uint16_t m_new_index;
};

class PCC_PORT_ROTATION_UTIL {
public:
    // The attribute that names a rotator's source; a port restricted to it is not rotated.
    static FPP_SYMBOL source_rotator();

    // A rotator of the ports (given by their rr-nodes and port pairs) of the blocks at the locations;
    // null without a utility, nodes or ports. The parameters stay the caller's.
    static PCC_OUTPUT_PORTS_ROTATOR*
    create_output_ports_rotator(AMM_ATOM_MOD_UTILITY* utility, std::vector<FPP_RR_NODE*> nodes,
                                std::vector<FPP_LOCATION*> locations, std::vector<PCC_OUTPUT_PORT> ports,
                                const PCC_OUTPUT_PORT_ROTATION_PARAMETER_INFO* parameters, int count,
                                PCC_OUTPUT_PORTS_ROTATOR::ROTATED_CALLBACK callback);

    // The updates of a parameter that follows the port index, by kind; false for a null atom.
    static bool on_set_atom_cga_bitvec_data(CDB_ATOM_NODE* atom, const std::string& first, const std::string& second,
                                            uint16_t old_index, uint16_t new_index);
    static bool on_set_atom_cga_bool_data(CDB_ATOM_NODE* atom, const std::string& first, const std::string& second,
                                          uint16_t old_index, uint16_t new_index);
    static bool on_set_atom_cga_enum_data(CDB_ATOM_NODE* atom, const std::string& first, const std::string& second,
                                          uint16_t old_index, uint16_t new_index);
    static bool on_set_atom_cga_int_data(CDB_ATOM_NODE* atom, const std::string& first, const std::string& second,
                                         uint16_t old_index, uint16_t new_index);
    static bool on_set_atom_cga_time_data(CDB_ATOM_NODE* atom, const std::string& first, const std::string& second,
                                          uint16_t old_index, uint16_t new_index);
};
