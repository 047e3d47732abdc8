/*
 * Finds the I/O standard that the pads behind I/O buffers need and writes it to them, in two
 * passes over the netlist. The first pass asks required_io_standard about each input or output
 * buffer, which looks at the pad assignment and then at the connected port. The second matches the
 * device data's cluster connections against the netlist and gives the buffers found one common
 * standard. Both go through apply_to_buffer_pads to apply_io_standard, the single place that
 * decides whether a pad may change. The pads themselves carry the result between passes, so what
 * the first pass sets limits what the second can do.
 */
#include "netlist_ops/hssi_default_io_std_op.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "netlist_ops/hssi_pad_lookup.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cfg/cfg.h"
#include "platform/cga/cga_interface.h"
#include "platform/cio/cio_io_standard_changer.h"
#include "platform/cut/cut_acf_assignment_util.h"
#include "platform/cut/cut_atom_io.h"
#include "platform/dev/dstr.h"
#include "platform/dev/dsym.h"
#include "platform/gen/gen_profile.h"
#include "platform/hinf/hinf_device_data.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int IO_STANDARD_CHANGE_REASON = 1;
// Pad booleans that mark a transceiver pad (besides a transceiver location).
constexpr DEV_PAD_BOOL_DATA_ENUM PAD_BOOL_HSSI_MARKS[] = {HSSI_PAD_BOOL_HSSI_INPUT, HSSI_PAD_BOOL_HSSI_OUTPUT,
                                                          HSSI_PAD_BOOL_PCIE, HSSI_PAD_BOOL_HSSI_GPIO};

// Serves the trace texts only; an atom without an instance name falls back to its full path.
std::string short_path(const CDB_ATOM_NODE* atom) {
    const HDB_INSTANCE_NAME* instance = CUT_ACF_ASSIGNMENT_UTIL::get_instance_of_atom(atom);
    return instance != nullptr ? instance->get_short_hpath(0) : atom->get_string_hpath();
}

// A location string is enough by itself; otherwise one of the marks must be both defined for the
// pad and true. The validity test comes first so that a datum the pad does not have is never read.
bool is_hssi_pad(const DEV_PAD* pad) {
    if (pad->is_valid_string_enum(HSSI_PAD_STRING_HSSI_LOCATION)) return true;
    for (DEV_PAD_BOOL_DATA_ENUM datum : PAD_BOOL_HSSI_MARKS) {
        if (pad->is_valid_bool_enum(datum) && pad->get_bool_data(datum)) return true;
    }
    return false;
}

// The device pad that the location assignment of one of the buffer's pads names, the positive pad first.
const DEV_PAD* assigned_device_pad(const CDB_ATOM_NODE* buffer_atom) {
    const DEV_PAD* pad = hssi_pad_of_location_assignment(CUT_ATOM_IO::get_pad_from_buffer(buffer_atom, true));
    return pad != nullptr ? pad : hssi_pad_of_location_assignment(CUT_ATOM_IO::get_pad_from_buffer(buffer_atom, false));
}

}  // namespace

// Without a chip entry the default standard is 0, so apply_io_standard then treats a pad whose
// value is 0 as free to change.
HSSI_DEFAULT_IO_STD_OP::HSSI_DEFAULT_IO_STD_OP(HSSI_DEVICE_INFO* device_info, const HINF_DEVICE_DATA* device_data,
                                               CDB_CHIP_DB_ENTRY* chip_db_entry, CDB_ATOM_NETLIST* netlist,
                                               AMM_ATOM_MOD_UTILITY* atom_mod, bool set_parameter_directly)
    : m_device_data(device_data), m_device_info(device_info), m_netlist(netlist), m_atom_mod(atom_mod),
      m_chip_default_io_standard(chip_db_entry != nullptr ? chip_db_entry->get_default_io_standard()
                                                          : DEV_IO_STANDARD_ENUM{}),
      m_set_parameter_directly(set_parameter_directly) {}

bool HSSI_DEFAULT_IO_STD_OP::work() {
    GEN_PROFILER profiler("HSSI", "HSSI_DEFAULT_IO_STD_OP::work");
    // A pad reached from two buffers, such as an input and an output buffer, is visited twice. If
    // the first visit gives it a standard that is neither the default nor unset, a different
    // standard from the second visit is refused.
    for (CDB_ATOM_NODE_LIST_ITERATOR it = m_netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); !it.at_end(); ++it) {
        const CDB_ATOM_NODE* atom = *it;
        if (!atom->is_io_obuf() && !atom->is_io_ibuf()) continue;
        const DEV_IO_STANDARD_ENUM io_standard = required_io_standard(atom);
        // Zero means that no requirement was found, and the pads stay untouched.
        if (io_standard != DEV_IO_STANDARD_ENUM{}) apply_to_buffer_pads(atom, io_standard);
    }
    // Must follow the port pass, because the first change to a pad wins. With a default of 5, a
    // pad that the port pass moved to 12 no longer looks free, so a cluster standard of 20 leaves
    // it at 12.
    apply_io_cluster_standard();
    return true;
}

// Tries the sources in order of strength: the assigned transceiver pad, then the connected port.
// The debug switch is static, so it is read once per process and later changes to the setting have
// no effect here.
DEV_IO_STANDARD_ENUM HSSI_DEFAULT_IO_STD_OP::required_io_standard(const CDB_ATOM_NODE* buffer_atom) {
    static const bool debug = cfg_is_on("hssi_debug_msg", false);
    if (buffer_atom == nullptr) return DEV_IO_STANDARD_ENUM{};

    // A pin the user placed on a transceiver pad takes that pad's standard, whatever it connects to.
    if (const DEV_PAD* pad = assigned_device_pad(buffer_atom); pad != nullptr && is_hssi_pad(pad)) {
        // Only the first listed standard counts. An empty list or a leading zero does not end the
        // search; the port lookup below still gets its chance.
        const std::vector<DEV_IO_STANDARD_DESC>& standards = pad->get_io_standard_descs();
        if (!standards.empty() && standards.front().get_io_standard_enum() != DEV_IO_STANDARD_ENUM{})
            return standards.front().get_io_standard_enum();
    }

    DEV_IO_STANDARD_ENUM result{};
    const std::string buffer_name = short_path(buffer_atom);
    if (buffer_atom->is_io_ibuf()) {
        const CDB_ATOM_OTERM* data = buffer_atom->get_output_term_by_type(HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT, 0);
        if (data != nullptr && cdb_is_connected(data, 1)) {
            // Walks the loads until one has a non-empty list, so fanout order decides between
            // conflicting loads. If the first load lists nothing and the second lists {7, 9}, the
            // result is 7 and the third load is not asked.
            for (CDB_ATOM_ITERM* load = data->begin_iterm_fanout(1); load != nullptr; load = load->get_next_fanout(3)) {
                CDB_ATOM_NODE* port_atom = load->get_atom();
                if (port_atom == nullptr) continue;
                const std::string port_name = dsym_enum_to_string(load->get_port_type(), DSYM_STRING_NAME);
                if (debug) {
                    hssi_debug_trace("Query IO_STD for %s (iport: %s on atom of type: %s)", buffer_name, port_name,
                                     port_atom->get_atom_type_debug_string());
                }
                // The lookup goes by port name and atom together, so loads without an atom have to
                // be skipped above.
                const std::vector<DEV_IO_STANDARD_ENUM>& standards =
                    m_device_info->get_port_io_standards(port_name, port_atom);
                if (!standards.empty()) {
                    result = standards.front();
                    break;
                }
            }
        }
    } else if (buffer_atom->is_io_obuf()) {
        // An output buffer has a single driver on its data input, so there is no search as for
        // input buffers: either that driver's port lists a standard or the result stays zero.
        const CDB_ATOM_ITERM* data = buffer_atom->get_input_term_by_type(HSSI_IPORT_IO_OUTPUT_BUFFER_DATA_IN, 0);
        const CDB_ATOM_OTERM* driver = data != nullptr ? data->get_source() : nullptr;
        if (driver != nullptr && driver->get_atom() != nullptr) {
            CDB_ATOM_NODE* port_atom = driver->get_atom();
            const std::string port_name = driver->get_port_symbol().cname();
            if (debug) {
                hssi_debug_trace("Query IO_STD for %s (oport: %s on atom of type: %s)", buffer_name, port_name,
                                 port_atom->get_atom_type_debug_string());
            }
            const std::vector<DEV_IO_STANDARD_ENUM>& standards =
                m_device_info->get_port_io_standards(port_name, port_atom);
            if (!standards.empty()) result = standards.front();
        }
    }
    if (debug) hssi_debug_trace("    The IO_STD for %s is: %d", buffer_name, static_cast<int>(result));
    return result;
}

// Callers may pass only I/O buffers. Either pad may be null, for instance when there is no
// negative pad; apply_io_standard ignores it.
void HSSI_DEFAULT_IO_STD_OP::apply_to_buffer_pads(const CDB_ATOM_NODE* buffer_atom, DEV_IO_STANDARD_ENUM io_standard) {
    HSSI_ASSERT(buffer_atom != nullptr && (buffer_atom->is_io_ibuf() || buffer_atom->is_io_obuf()));
    apply_io_standard(CUT_ATOM_IO::get_pad_from_buffer(buffer_atom, true), io_standard);
    apply_io_standard(CUT_ATOM_IO::get_pad_from_buffer(buffer_atom, false), io_standard);
}

void HSSI_DEFAULT_IO_STD_OP::apply_io_standard(CDB_ATOM_NODE* pad_atom, DEV_IO_STANDARD_ENUM io_standard) {
    if (pad_atom == nullptr) return;
    HSSI_ASSERT(pad_atom->is_io_pad());
    // A pad whose parameter cannot be read counts as unset and may therefore be changed. The value
    // is reset after a failed read so that nothing the call may have stored is used.
    int current_value = HSSI_IO_STANDARD_UNSET;
    if (!cga_current_interface()->get_enum_data(pad_atom, HSSI_PARAM_IO_STANDARD, &current_value))
        current_value = HSSI_IO_STANDARD_UNSET;
    const DEV_IO_STANDARD_ENUM current = static_cast<DEV_IO_STANDARD_ENUM>(current_value);
    // Comes before the user-choice test, so a pad that already has the wanted standard is left
    // alone without a trace message.
    if (current == io_standard) return;
    // Any standard but the chip's default and the unset value is the user's choice.
    if (current != m_chip_default_io_standard && current != HSSI_IO_STANDARD_UNSET) return;

    const std::string pad_name = short_path(pad_atom);
    hssi_debug_trace("    Change HSSI %s to io std %s from %s", pad_name, dstr_get_user_string(io_standard),
                     dstr_get_user_string(current));
    bool changed = false;
    // The direct way writes just the parameter; the other lets the standard changer legalize the
    // pad as well. Both report success the same way, so the refusal trace below serves either.
    if (m_set_parameter_directly) {
        changed = cga_current_interface()->set_enum_data(pad_atom, HSSI_PARAM_IO_STANDARD, io_standard);
    } else {
        CIO_IO_STANDARD_CHANGER changer;
        changed = changer.change_io_standard_and_legalize(pad_atom, IO_STANDARD_CHANGE_REASON, nullptr, io_standard);
    }
    // A refusal leaves the pad as it was; the I/O periphery's own checks report the standard later.
    if (!changed) {
        hssi_debug_trace("    HSSI %s cannot take io std %s; it keeps %s", pad_name, dstr_get_user_string(io_standard),
                         dstr_get_user_string(current));
    }
}

// Works in three steps: collect the port pairs that the clusters allow, find the buffers whose
// real connections match one of them, then apply the cluster standard to those buffers.
void HSSI_DEFAULT_IO_STD_OP::apply_io_cluster_standard() {
    // Inputs (by element) that an input buffer's data output feeds, and the outputs that drive an output
    // buffer's data input, within the I/O clusters.
    std::map<DEV_ELEMENT_ENUM, std::set<std::pair<DB_INPUT_PORT_TYPE, uint16_t>>> feeding_iports;
    std::set<HINF_ELEMENT_OPORT_INFO> driving_oports;
    for (const HINF_CLUSTER_RECORD& record : m_device_data->get_additional_cluster_infos()) {
        if (record.m_cluster_type != HSSI_HPS_IO_CLUSTER) continue;
        for (const HINF_CLUSTER_INFO& connection : record.m_connections) {
            // Recorded under the destination element, since the netlist walk below starts from the
            // atom that is fed. A connection from the input buffer's data output to port P of
            // element E adds {P, 0} to the entry for E; the index is always 0.
            if (connection.m_src_element == DEV_ELEMENT_IO_INPUT_BUFFER &&
                connection.m_src_oport == HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT)
                feeding_iports[connection.m_dst_element].insert({connection.m_dst_iport, 0});
            if (connection.m_dst_element == DEV_ELEMENT_IO_OUTPUT_BUFFER &&
                connection.m_dst_iport == HSSI_IPORT_IO_OUTPUT_BUFFER_DATA_IN)
                driving_oports.insert(HINF_ELEMENT_OPORT_INFO(connection.m_src_element, connection.m_src_oport, 0));
        }
    }
    // With no matching cluster connection the netlist walk could find nothing, so it is skipped.
    if (feeding_iports.empty() && driving_oports.empty()) return;

    // A set, because one input buffer can feed several matching ports and should still be handled
    // once.
    std::set<const CDB_ATOM_NODE*, CDB_ATOM_NODE_ID_LESS> buffers;
    for (CDB_ATOM_NODE_LIST_ITERATOR it = m_netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); !it.at_end(); ++it) {
        const CDB_ATOM_NODE* atom = *it;
        if (atom->is_io_obuf()) {
            const CDB_ATOM_ITERM* data = atom->get_input_term_by_type(HSSI_IPORT_IO_OUTPUT_BUFFER_DATA_IN, 0);
            const CDB_ATOM_OTERM* driver = data != nullptr ? data->get_source() : nullptr;
            // The key must be built from the same three parts as the recorded one, whose index is
            // 0; the driver's own literal index takes that place here.
            if (driver != nullptr && driver->get_atom() != nullptr &&
                driving_oports.count(HINF_ELEMENT_OPORT_INFO(driver->get_atom()->get_element_enum(),
                                                             driver->get_any_usage_as(),
                                                             driver->get_literal_index())) != 0) {
                buffers.insert(atom);
            }
            // An output buffer is matched by its driver only, and never looked up as a fed
            // element.
            continue;
        }
        auto feeding = feeding_iports.find(atom->get_element_enum());
        if (feeding == feeding_iports.end()) continue;
        for (const auto& [port_type, port_index] : feeding->second) {
            const CDB_ATOM_ITERM* iterm = atom->get_input_term_by_type(port_type, port_index);
            const CDB_ATOM_OTERM* source = iterm != nullptr ? iterm->get_source() : nullptr;
            // The recorded pair describes a possible connection, so the netlist must confirm it:
            // the source has to be the data output of an actual input buffer. That source buffer
            // is collected, not the atom it feeds.
            if (source != nullptr && source->is_used_as(HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT) &&
                source->get_atom() != nullptr && source->get_atom()->is_io_ibuf()) {
                buffers.insert(source->get_atom());
            }
        }
    }
    const DEV_IO_STANDARD_ENUM io_standard = m_device_data->get_io_cluster_io_standard();
    // A device data without a standard for these cells leaves them to the port pass.
    if (io_standard == DEV_IO_STANDARD_ENUM{}) return;
    // The same rules as in the port pass hold for each pad, so a user's standard survives here
    // too.
    for (const CDB_ATOM_NODE* buffer : buffers) apply_to_buffer_pads(buffer, io_standard);
}
