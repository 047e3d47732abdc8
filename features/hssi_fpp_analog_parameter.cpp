/*
 * Walks the netlist's transceiver pins and writes the settings assigned to each pin's buffer as
 * parameters on the blocks behind it. For a pin, the code finds the buffer, asks the PMA utility
 * for the assignments, finds the channel wraps through the buffer and channel, and calls
 * apply_assignment for each pair of wrap and setting. That method looks up the name, picks the
 * target block, checks the value and only then writes. A rejected setting makes the overall result
 * false but does not stop the walk.
 */
#include "features/hssi_fpp_analog_parameter.h"

#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_atom_queries.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_dynamic.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cut/cut_hssi_netlist_util.h"
#include "platform/cut/cut_zb_hssi_pma_util.h"
#include "platform/dev/dsym.h"
#include "platform/gen/gen_profile.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/pflow/pflow_env.h"
#include "platform/vsym/vsym.h"

#include <cctype>
#include <climits>
#include <locale>
#include <memory>
#include <vector>

namespace {

// Parameter names are interned in the general namespace, where the atoms' dynamic view reads them.
constexpr int PARAMETER_NAMESPACE = VSYM_NAMESPACE_GENERAL;
constexpr int VALUE_NAMESPACE = VSYM_NAMESPACE_GENERAL;

// The get() on the optional requires the name to be a known device element; there is no fallback
// for an unknown one.
DEV_ELEMENT_ENUM element_named(const char* name) {
    return dsym_symbol_to_enum<DEV_ELEMENT_ENUM>(VSYM::use(name, VSYM_NAMESPACE_DEV_ELEMENT)).get();
}

// Names and values are compared with the device table in upper case, so a user may write them in
// any case.
std::string upper(const std::string& text) {
    std::string result = text;
    const std::locale locale;
    for (char& c : result) c = std::toupper(c, locale);
    return result;
}

bool is_decimal(const std::string& value) {
    if (value.empty()) return false;
    for (char c : value) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// A decimal that a signed 32-bit number holds; leading zeros do not count against it.
bool fits_int32(const std::string& value, uint64_t* number) {
    // The test after each digit keeps n at or below 2147483647 before the next multiplication, so
    // the 64-bit sum cannot overflow however long the text is. "2147483647" passes, "2147483648"
    // is refused at its last digit, and "007" gives 7. The caller must have checked that the text
    // holds digits only.
    uint64_t n = 0;
    for (char c : value) {
        n = n * 10 + static_cast<uint64_t>(c - '0');
        if (n > static_cast<uint64_t>(INT32_MAX)) return false;
    }
    *number = n;
    return true;
}

// Takes ownership: the message is deleted once it has been posted.
void post(MSG_BASE* msg) { std::unique_ptr<MSG_BASE>(msg)->post(); }

// The channel wraps behind a pin: an input pin reaches them through its buffer and channel, an output
// pin is reached from one wrap through its channel and buffer.
std::vector<CDB_ATOM_NODE*> wraps_of(const CDB_ATOM_NODE* pin, bool input, DEV_ELEMENT_ENUM wrap_element) {
    std::vector<CDB_ATOM_NODE*> wraps;
    if (input) {
        const CDB_ATOM_NODE* buffer = hssi_get_atom_via_oterm(pin, HSSI_OPORT_PIN_TO_BUFFER);
        const CDB_ATOM_NODE* channel =
            buffer != nullptr ? hssi_get_atom_via_oterm(buffer, HSSI_OPORT_BUFFER_TO_CHANNEL) : nullptr;
        if (channel == nullptr) return wraps;
        std::vector<CDB_ATOM_NODE*> loads;
        // One input channel can feed several loads, so all are collected and those of the wrap
        // kind kept. The output branch below follows single drivers backwards and therefore yields
        // one wrap at most.
        hssi_collect_fanout_atoms(loads, channel, HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT, 0);
        for (CDB_ATOM_NODE* load : loads) {
            if (load->get_element_enum() == wrap_element) wraps.push_back(load);
        }
        return wraps;
    }
    const CDB_ATOM_NODE* buffer = hssi_get_atom_via_iterm(pin, HSSI_IPORT_OUTPUT_PIN_FROM_BUFFER, false, 0);
    const CDB_ATOM_NODE* channel =
        buffer != nullptr ? hssi_get_atom_via_iterm(buffer, HSSI_IPORT_BUFFER_FROM_CHANNEL, false, 0) : nullptr;
    CDB_ATOM_NODE* wrap =
        channel != nullptr ? hssi_get_atom_via_iterm(channel, HSSI_IPORT_IO_OUTPUT_BUFFER_DATA_IN, false, 0) : nullptr;
    if (wrap != nullptr && wrap->get_element_enum() == wrap_element) wraps.push_back(wrap);
    return wraps;
}

}  // namespace

HSSI_FPP_ANALOG_PARAMETER::HSSI_FPP_ANALOG_PARAMETER() = default;
HSSI_FPP_ANALOG_PARAMETER::~HSSI_FPP_ANALOG_PARAMETER() = default;

bool HSSI_FPP_ANALOG_PARAMETER::netlist_legalize_without_design() {
    GEN_PROFILER profiler("HSSI", "HSSI_FPP_ANALOG_PARAMETER::netlist_legalize_without_design");
    PFLOW_ENV* flow = PFLOW_ENV::get();
    CDB_ATOM_NETLIST* netlist = flow != nullptr ? flow->netlist() : nullptr;
    if (netlist == nullptr) return true;
    // The utility is created here and must be given back through destroy at the end, so the loop
    // has no early return.
    CUT_HSSI_NETLIST_UTIL* netlist_util =
        CUT_HSSI_NETLIST_UTIL::create(netlist, flow->base_family(), flow->user_family());
    auto pma_util = std::make_unique<CUT_ZB_HSSI_PMA_UTIL>(netlist_util);
    const DB_INPUT_PORT_TYPE to_serdes =
        dsym_symbol_to_enum<DB_INPUT_PORT_TYPE>(
            VSYM::use("DB_IPORT_VORLANE_CONNECTION_TO_SERDES", DB_INPUT_PORT_TYPE_NAMESPACE))
            .get();
    const DEV_ELEMENT_ENUM wrap_element = element_named("IPKORATOP_YXTOP_WRAP");

    bool result = true;
    BRANEL::XCVR_PARAM_MAP assignments;
    for (auto it = netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); it != netlist->end_node_list(); ++it) {
        const CDB_ATOM_NODE* pin = *it;
        if (!pin->is_hssi_pin()) continue;
        // An input pin feeds its buffer, an output pin is fed by it.
        const CDB_ATOM_NODE* buffer = hssi_get_atom_via_oterm(pin, HSSI_OPORT_PIN_TO_BUFFER);
        // The direction of the pin is derived from the netlist: a buffer on the pin's output side
        // makes it an input pin, otherwise the buffer is sought on its input side. A pin with
        // neither is passed over.
        const bool input = buffer != nullptr;
        if (!input) buffer = hssi_get_atom_via_iterm(pin, HSSI_IPORT_OUTPUT_PIN_FROM_BUFFER, false, 0);
        if (buffer == nullptr) continue;
        // The map is reused from pin to pin, so it is emptied first to keep the settings of an
        // earlier pin out.
        assignments.clear();
        pma_util->get_xcvr_param_assignment(buffer, assignments);
        const auto entry = assignments.find(buffer);
        if (entry == assignments.end() || entry->second.empty()) continue;
        // Each setting is applied once per wrap. When the chain from pin to wrap is broken, the
        // list is empty and the settings of this pin are neither checked nor written.
        for (CDB_ATOM_NODE* wrap : wraps_of(pin, input, wrap_element)) {
            // The driver may be null; apply_assignment needs it only for parameters that belong to
            // the ingress block.
            CDB_ATOM_NODE* driver = hssi_get_atom_via_iterm(wrap, to_serdes, false, 0);
            for (const auto& [name, value] : entry->second) {
                if (!apply_assignment(wrap, driver, pin, name, value)) result = false;
            }
        }
    }
    // The PMA utility was built on the netlist utility, so it has to go first.
    pma_util.reset();
    CUT_HSSI_NETLIST_UTIL::destroy(netlist_util);
    return result;
}

bool HSSI_FPP_ANALOG_PARAMETER::apply_assignment(CDB_ATOM_NODE* wrap, CDB_ATOM_NODE* driver, const CDB_ATOM_NODE* pin,
                                                 const std::string& name, const std::string& value) const {
    const std::string upper_name = upper(name);
    const std::string upper_value = upper(value);
    const HINF_ANALOG_PARAMETER_INFO* entry = nullptr;
    if (device_data() != nullptr) {
        for (const HINF_ANALOG_PARAMETER_INFO& candidate : device_data()->get_analog_parameter_infos()) {
            if (candidate.m_name == upper_name) {
                entry = &candidate;
                break;
            }
        }
    }
    const std::string pin_name = pin->get_string_hpath();
    if (entry == nullptr) {
        // No table entry means no target block is known, so the pin's path stands in both path
        // arguments of the message.
        post(msg_EHSSI_HSSI_INVALID_ANALOG_SETTING(name, value, pin_name, pin_name, "parameter", name));
        return false;
    }
    CDB_ATOM_NODE* target = nullptr;
    if (entry->m_block_type == element_named("IPKORATOP_YXTOP_WRAP")) {
        target = wrap;
    } else if (entry->m_block_type == element_named("ZE_KORA_INGRESS")) {
        target = driver;
    } else {
        HSSI_INTERNAL_ERROR("Invalid block type of an analog parameter");
    }

    bool valid = false;
    uint64_t number = 0;
    if (entry->m_type == "ENUM") {
        // One match among the legal values is enough, and a match stays found while the rest are
        // compared.
        for (const std::string& legal : entry->m_values) valid = valid || legal == upper_value;
    } else if (entry->m_type == "UINT") {
        // Beyond a signed 32-bit number the value is refused like any other bad value.
        valid = is_decimal(upper_value) && fits_int32(upper_value, &number);
    } else {
        HSSI_INTERNAL_ERROR("Invalid type of an analog parameter");
    }

    if (!valid) {
        HSSI_ASSERT(target != NULL);
        post(msg_EHSSI_HSSI_INVALID_ANALOG_SETTING(name, value, pin_name, target->get_string_hpath(), "parameter value",
                                                   value));
        return false;
    }
    // A valid setting for an ingress block the wrap does not have has nowhere to go.
    if (target == nullptr) return true;
    CDB_ATOM_DYNAMIC dynamic(target);
    // The upper-case name is the one that matched the table, so the parameter is written under
    // that spelling whatever the user typed.
    const VSYM parameter = VSYM::use(upper_name.c_str(), PARAMETER_NAMESPACE);
    if (entry->m_type == "ENUM") {
        dynamic.set_enum_parameter_value(parameter, VSYM::use(upper_value.c_str(), VALUE_NAMESPACE));
    } else {
        dynamic.set_uint_parameter_value(parameter, number);
    }
    return true;
}
