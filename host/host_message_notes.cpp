/*
 * Looks through the messages a phase has posted for those that leave something unsaid, and logs
 * info lines that fill the gap with facts from the current device, the settings' assignments or
 * the powered-down banks. host_explain_messages drives it; the helpers above it find the messages
 * and return pieces of text, and an empty piece makes the caller drop the note or word it in
 * general terms. any_of and collect_empty_port_lists descend into sub-messages, while the
 * reconfiguration group's check stays at the top level. What was already explained is remembered
 * for one call alone.
 */
#include "host/host_message_notes.h"

#include "host/host_die_reach.h"
#include "host/host_log.h"
#include "host/host_ports.h"
#include "host/host_word_list.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/cut/cut_quad_down.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dsym.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/msg/msg_sink_testing.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>

namespace {

// Catalogue identifiers of the messages explained here.
constexpr unsigned OUTPUT_CAN_CONNECT_TO = 12877;
constexpr unsigned OUTPUT_CONNECTION = 12878;
constexpr unsigned INPUT_CAN_CONNECT_TO = 12879;
constexpr unsigned INPUT_CONNECTION = 12880;
constexpr unsigned ATX_PLLS_TOO_CLOSE = 18234;
constexpr unsigned STRIP_POWER_NOT_SAME = 18969;
constexpr unsigned ONE_RECONFIG_GROUP_SETTING = 11947;
constexpr unsigned HIP_RESET_NOT_FROM_PIN = 18105;
// The connectivity check's errors for a connection the device cannot make.
constexpr unsigned CONNECTION_ERRORS[] = {11192, 11193, 11215, 11216, 11653, 11654};

// Searches depth first, a record before its sub-messages, and stops at the first match; an empty
// list gives false.
bool any_of(const std::vector<MSG_RECORD>& records, const std::function<bool(const MSG_RECORD&)>& test) {
    for (const MSG_RECORD& record : records)
        if (test(record) || any_of(record.sub_msgs, test)) return true;
    return false;
}

// The "can connect to:" headers among `records` and their sub-messages whose list holds no port: the last
// sub-message, or one not followed by a port of its list.
void collect_empty_port_lists(const std::vector<MSG_RECORD>& records, std::vector<const MSG_RECORD*>& headers) {
    // An index rather than a range loop, because whether a list is empty shows only in the record
    // that follows its header.
    for (size_t i = 0; i < records.size(); ++i) {
        // Sub-messages are searched before the record itself is judged, at every depth. The
        // collected pointers point into `records`, which must stay unchanged while `headers` is in
        // use.
        collect_empty_port_lists(records[i].sub_msgs, headers);
        const unsigned header = records[i].id;
        if (header != OUTPUT_CAN_CONNECT_TO && header != INPUT_CAN_CONNECT_TO) continue;
        const unsigned member = header == OUTPUT_CAN_CONNECT_TO ? OUTPUT_CONNECTION : INPUT_CONNECTION;
        // A header's ports are its next siblings, not its sub-messages. So 12877 followed by 12878
        // has a port, while 12877 followed by 12880, by another 12877 or by nothing is an empty
        // list.
        if (i + 1 == records.size() || records[i + 1].id != member) headers.push_back(&records[i]);
    }
}

// The output of an empty "can connect to:" list, from its header (Output port "NAME[i]" of "TYPE" can
// connect to:); none for an input's list or a header of another form.
struct LISTED_OUTPUT {
    std::string port;  // NAME[i] as the header writes it
    std::string type;
    DEV_ELEMENT_ENUM element{};
    uint32_t port_type = 0;
    uint16_t bit = 0;
};

// Takes the header apart and turns its names back into the numbers that the reach query needs. An
// unknown port name or element type gives none, just as a header that does not fit the pattern
// does.
std::optional<LISTED_OUTPUT> listed_output(const std::string& header) {
    // Static, so the pattern is compiled once. It takes at most five digits for the bit, which
    // keeps std::stoul below within its range.
    static const std::regex form(
        R"re(^Output port "([A-Za-z0-9_]+)\[(\d{1,5})\]" of "([A-Za-z0-9_]+)" can connect to:)re");
    std::smatch match;
    if (!std::regex_search(header, match, form)) return std::nullopt;
    LISTED_OUTPUT output;
    output.port = match[1].str() + "[" + match[2].str() + "]";
    output.type = match[3].str();
    output.bit = static_cast<uint16_t>(std::stoul(match[2].str()));
    const std::optional<uint32_t> port_type = host_output_port_type(match[1].str());
    if (!port_type) return std::nullopt;
    output.port_type = *port_type;
    // The header gives the type by name only, so the element is found by comparing the name of
    // each known element; the first that fits is taken.
    for (DEV_ELEMENT_ENUM element : dsym_get_dev_element_enums()) {
        if (dsym_enum_to_string(element, DSYM_STRING_NAME) != output.type) continue;
        output.element = element;
        return output;
    }
    return std::nullopt;
}

// "PLD_ADAPT_RX of ZE_PTP_INGRESS, ..." for what the output reaches on the current device, or "no input of a
// block".
std::string reached_on_device(const LISTED_OUTPUT& output) {
    // Without a current device the answer is the empty text, which the caller treats as
    // unexplained. That differs from "no input of a block", which is a real answer about the
    // device.
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    if (device == nullptr) return "";
    constexpr size_t SHOWN = 6;
    std::vector<std::string> inputs;
    for (const auto& [element, port, bit] :
         HOST_DIE_REACH(*device).reached_inputs(output.element, output.port_type, output.bit)) {
        const std::string type = dsym_enum_to_string(element, DSYM_STRING_NAME);
        inputs.push_back(host_port_bit(host_input_port_name(port, type), bit) + " of " + type);
    }
    if (inputs.empty()) return "no input of a block";
    std::string text;
    // Six inputs are written out in full; with eight, the first six are followed by ", ...".
    for (size_t i = 0; i < inputs.size() && i < SHOWN; ++i) text += (i == 0 ? "" : ", ") + inputs[i];
    return text + (inputs.size() > SHOWN ? ", ..." : "");
}

// "XCVR_VCCR_VOLTAGE 1_12V on rx_buf0, ..." for the settings' voltage assignments to instances.
std::string voltage_assignments() {
    std::string text;
    for (const HDB_ASSIGNMENT& assignment : acf_manager_assignments(ACF_MANAGER::get())) {
        const ACF_VARIABLE_INFO* info = acf_find_variable(assignment.get_variable());
        // Only assignments of a variable marked as a voltage and made to a named instance count; a
        // global one or one without a target names no atom that could be shown.
        if (info == nullptr || !info->voltage || assignment.is_global() || assignment.get_target() == nullptr) continue;
        text += (text.empty() ? "" : ", ") + std::string(info->name) + " " + assignment.get_value_str() + " on " +
                assignment.get_target()->get_hpath();
    }
    return text;
}

// "bank 1A (PRESERVE_UNUSED_XCVR_CHANNEL OFF on spare_pad)" for each bank the settings power down.
std::string powered_down_banks() {
    CUT_QUAD_DOWN_BOND_INFO_MAP quads;
    if (!CUT_ATOM_UTIL::ze_get_info_for_hssi_powered_down_quads(quads)) return "";
    // Keyed by the bank's name, so the banks come out in name order and a name that occurs twice
    // is listed once, with the later entry's pads.
    std::map<std::string, std::string> banks;
    for (const auto& [key, info] : quads) {
        if (!info.m_is_powered_down) continue;
        std::string pads;
        for (const std::string& pad : info.m_powered_down_pins) pads += (pads.empty() ? "" : ", ") + pad;
        banks[info.m_quad_name] = "bank " + info.m_quad_name + " (PRESERVE_UNUSED_XCVR_CHANNEL OFF on " + pads + ")";
    }
    std::string text;
    for (const auto& [name, bank] : banks) text += (text.empty() ? "" : ", ") + bank;
    return text;
}

// The other targets the settings give the group of a Warning (11947) (Only one XCVR_RECONFIG_GROUP "G" .vsf
// setting for interface instance "I".), as "x and y"; "" when there are none.
std::string other_group_targets(const std::string& warning) {
    // The first group is the reconfiguration group's name, the second the interface instance the
    // warning already names. The search is not anchored at the start, so text before the sentence
    // does no harm.
    static const std::regex form(R"re(XCVR_RECONFIG_GROUP "(.*)" \.vsf setting for interface instance "(.*)"\.)re");
    std::smatch match;
    if (!std::regex_search(warning, match, form)) return "";
    std::vector<std::string> targets;
    for (const HDB_ASSIGNMENT& assignment : acf_manager_assignments(ACF_MANAGER::get())) {
        const ACF_VARIABLE_INFO* info = acf_find_variable(assignment.get_variable());
        // The group must equal the warning's exactly, letter case included.
        if (info == nullptr || std::string(info->name) != "XCVR_RECONFIG_GROUP" || assignment.is_global() ||
            assignment.get_target() == nullptr || assignment.get_value_str() != match[1].str())
            continue;
        const std::string target = assignment.get_target()->get_hpath();
        // Leaves out the interface that the warning names itself, and a target that was already
        // collected; the rest keep the order of the assignments.
        if (target != match[2].str() && std::find(targets.begin(), targets.end(), target) == targets.end())
            targets.push_back(target);
    }
    return host_word_list(targets);
}

}  // namespace

// The notes come out in the fixed order of the blocks below, whatever order the messages were
// posted in. Each block works alone, so one can be added or removed without touching the others.
void host_explain_messages(const std::vector<MSG_RECORD>& posted) {
    std::vector<const MSG_RECORD*> empty_lists;
    collect_empty_port_lists(posted, empty_lists);
    const std::string why = "a \"can connect to:\" list above names no port: the plug-in lists the ports of the "
                            "element types it models, those of the design's atoms and a few of its own";
    // Holds "port type" keys, so an output whose empty list was posted several times is explained
    // once.
    std::set<std::string> explained;
    bool unexplained = false;
    for (const MSG_RECORD* header : empty_lists) {
        const std::optional<LISTED_OUTPUT> output = listed_output(header->text);
        const std::string reached = output ? reached_on_device(*output) : "";
        // An input's list, a header that could not be read and a missing device all end here. They
        // share one general line after the loop instead of one each.
        if (reached.empty()) {
            unexplained = true;
        } else if (explained.insert(output->port + " " + output->type).second) {
            host_info(why + "; on the device " + output->port + " of " + output->type + " reaches " + reached);
        }
    }
    if (unexplained) host_info(why + ", and the port connects to none of them");
    // The two blanks in the searched text enclose the place of a missing band, so a warning that
    // does name its band gets no note.
    if (any_of(posted, [](const MSG_RECORD& r) {
            return r.id == ATX_PLLS_TOO_CLOSE && r.text.find("between  and ,") != std::string::npos;
        })) {
        host_info("Warning (18234) names no VCO band: the ATX PLLs' VCO frequency (parameter 174, a design file's "
                  "\"vco_frequency\", 0 when unset) lies in neither band of the rule, 7.2 to 11.4 GHz and 11.4 to "
                  "14.4 GHz");
    }
    if (any_of(posted, [](const MSG_RECORD& r) { return r.id == STRIP_POWER_NOT_SAME; })) {
        const std::string assignments = voltage_assignments();
        host_info("the transceivers and PLLs of Error (18969) chose their voltages by the settings' voltage "
                  "assignments (" +
                  (assignments.empty() ? std::string("none") : assignments) +
                  "); an atom without one runs at the voltage its data rate needs");
    }
    // Keyed by the whole warning text: the same warning posted twice gets one note, while two
    // instances of one group get a note each.
    std::set<std::string> groups_explained;
    for (const MSG_RECORD& record : posted) {
        if (record.id != ONE_RECONFIG_GROUP_SETTING) continue;
        const std::string others = other_group_targets(record.text);
        // The set is touched only when there are other targets to name; a warning without them is
        // passed over.
        if (others.empty() || !groups_explained.insert(record.text).second) continue;
        host_info(
            "Warning (11947) counts the interfaces whose group the plug-in read; the settings give the group to " +
            others +
            " as well, which it did not count: it reads the group of an interface of basic type 101 to 103 that "
            "reconfigures one kind of block, given to the interface, to the CDR PLL it reconfigures or to a pin "
            "on the route from it, every atom on the way of its basic type (an RX buffer's RX_DATA_IN from an "
            "input buffer's IBUF_DATA_OUT, its IBUF_PAD_IN from the pad; a TX buffer's TX_PIN_ROUTE into an "
            "output buffer, its OBUF_PIN_ROUTE into the pad)");
    }
    if (any_of(posted, [](const MSG_RECORD& r) { return r.id == HIP_RESET_NOT_FROM_PIN; })) {
        host_info("Error (18105)'s port pin_perst is the hard IP's input a design file names HIP_PERST: drive it from "
                  "the IBUF_DATA_OUT of an IO_INPUT_BUFFER whose pad is a pin of the design (the reset pin, "
                  "PIN_perst_n_<s>)");
    }
    // Tested first, so that the powered-down banks are looked up only when a connection has
    // failed. If no bank is powered down, the failure has another cause and no note is given.
    const bool connection_error = any_of(posted, [](const MSG_RECORD& r) {
        return std::find(std::begin(CONNECTION_ERRORS), std::end(CONNECTION_ERRORS), r.id) !=
               std::end(CONNECTION_ERRORS);
    });
    if (connection_error) {
        const std::string banks = powered_down_banks();
        if (!banks.empty()) {
            host_info("the settings power down " + banks +
                      ": a powered-down bank's blocks have no routes, and the connections above have none left");
        }
    }
}
