/*
 * Turns decisions about transceiver clocks into global settings on netlist inputs or into
 * promotion rules. promote_oterm and promote_port_type cover the source side of a clock,
 * classify_iterm and handle_illegal_iterms the load side. The base class builds source rules for
 * single outputs and leaves the other calls without effect; the atom strategy overrides just the
 * load side and writes to the inputs, while the rule strategy overrides all four and expresses
 * everything as rules. A rule is filled in right after its creation and not kept here, so only the
 * netlist and the created rules carry results from one call to the next.
 */
#include "netlist_ops/hssi_core_clock_promote_if.h"

#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "platform/cclk/cclk_promotion_rule.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_part_manager.h"

namespace {

constexpr const char* RULE_DEBUG_TEXT = "HSSI";

const CCLK_CLOCK_TYPE_VECTOR& no_global_clock() {
    static const CCLK_CLOCK_TYPE_VECTOR types = {CDB_CLKBUF_NO_GLOBAL_CLOCK};
    return types;
}

// A rule, still without destinations, that keeps its inputs off the global clock networks.
CCLK_PROMOTION_RULE* create_no_global_rule(bool allow_user_override) {
    // The caller must add the destination inputs. Override is allowed for a load that
    // classify_iterm turns down, but not for illegal inputs.
    CCLK_PROMOTION_RULE* rule = CCLK_PROMOTION_RULE::create();
    rule->set_debug_str(RULE_DEBUG_TEXT);
    rule->set_allow_user_override(allow_user_override);
    rule->set_preferred_clock_types(no_global_clock());
    return rule;
}

// Priority is left to the caller, because the rule strategy can run without priorities and then
// must not set one. `drives_core` doubles as the permission for the user to override.
CCLK_PROMOTION_RULE* create_source_rule(CDB_ATOM_OTERM* oterm, bool drives_core, const CCLK_CLOCK_TYPE_VECTOR& types,
                                        bool low_fanout) {
    CCLK_PROMOTION_RULE* rule = CCLK_PROMOTION_RULE::create();
    rule->add_src_oterm(oterm);
    rule->set_debug_str(RULE_DEBUG_TEXT);
    rule->set_allow_user_override(drives_core);
    rule->set_preferred_clock_types(types);
    rule->set_low_fanout(low_fanout);
    return rule;
}

// A missing device or missing basic info counts as another family, so dedicated loads then become
// local in the atom strategy.
bool is_base_family_29_device() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_BASIC_INFO* basic_info = device != nullptr ? device->get_basic_info() : nullptr;
    return basic_info != nullptr &&
           DEV_PART_MANAGER().get_base_family_of(basic_info->get_device_enum()) == HSSI_FAMILY_ZC_OR_ZE_29;
}

// One clock buffer among the loads is enough; a load without an atom is passed over.
bool any_direct_load_is_clock_buffer(const CDB_ATOM_OTERM* oterm) {
    for (const CDB_ATOM_ITERM* load : oterm->fanout(1)) {
        if (load->get_atom() != nullptr && load->get_atom()->is_clock_buffer()) return true;
    }
    return false;
}

}  // namespace

// --- base -----------------------------------------------------------------------------------------------

HSSI_CORE_CLOCK_PROMOTE_IF::~HSSI_CORE_CLOCK_PROMOTE_IF() = default;

// Null and empty differ: null yields the module's own order, an empty list yields an empty vector.
// The result is a copy, so callers can append to it without touching the device data.
std::vector<CDB_CLKBUF_CLOCK_TYPE_ENUM>
HSSI_CORE_CLOCK_PROMOTE_IF::clock_types_or_default(const HSSI_CLOCK_TYPE_LIST* clock_types) {
    if (clock_types == nullptr) return CCLK_PROMOTION_RULE::get_ordered_clock_type_vector(true);
    return {clock_types->begin(), clock_types->end()};
}

void HSSI_CORE_CLOCK_PROMOTE_IF::promote_oterm(CDB_ATOM_OTERM* oterm, bool drives_core,
                                               const HSSI_CLOCK_TYPE_LIST* clock_types, int priority, bool low_fanout) {
    // With `drives_core`, a list {A, B} becomes {A, B, CDB_CLKBUF_NO_GLOBAL_CLOCK}; the entry goes
    // last so that the given order stays in front.
    CCLK_CLOCK_TYPE_VECTOR types = clock_types_or_default(clock_types);
    // A clock that also reaches the core may stay on core routing.
    if (drives_core) types.push_back(CDB_CLKBUF_NO_GLOBAL_CLOCK);
    // A priority of -1 becomes 50 here, while 0 stays 0.
    create_source_rule(oterm, drives_core, types, low_fanout)->set_priority(rule_priority(priority));
}

// Empty on purpose of the interface: a port-type request made through the atom strategy is
// dropped, so callers need not know which strategy they hold.
void HSSI_CORE_CLOCK_PROMOTE_IF::promote_port_type(DEV_ELEMENT_ENUM, DB_OUTPUT_PORT_TYPE, const HSSI_CLOCK_TYPE_LIST*,
                                                   int) {}

bool HSSI_CORE_CLOCK_PROMOTE_IF::classify_iterm(CDB_ATOM_ITERM*, bool, bool, bool) { return false; }

void HSSI_CORE_CLOCK_PROMOTE_IF::handle_illegal_iterms(const std::vector<CDB_ATOM_ITERM*>&) {}

// --- atom strategy ----------------------------------------------------------------------------------------

bool HSSI_CORE_CLOCK_PROMOTE_IF_ATOM::classify_iterm(CDB_ATOM_ITERM* iterm, bool candidate, bool dedicated,
                                                     bool drives_core) {
    CDB_ATOM_NODE* atom = iterm->get_atom();
    HSSI_ASSERT(atom);
    // A type already decided, by the user or an earlier pass, stays.
    if (iterm->get_global() == 0 && atom->is_modifiable()) {
        // A dedicated load is promoted only as a candidate on the one device family, else it
        // becomes local. A load that is not dedicated stays undecided when the output drives the
        // core and the load is no candidate; the method then returns false.
        if (dedicated) {
            iterm->set_global(candidate && is_base_family_29_device() ? HSSI_GLOBAL_TYPE_PROMOTED
                                                                      : HSSI_GLOBAL_TYPE_LOCAL);
        } else if (!drives_core || candidate) {
            iterm->set_global(HSSI_GLOBAL_TYPE_PROMOTED);
        }
    }
    // Reads the type back instead of repeating the decision, so an input that was already set, or
    // whose atom cannot be modified, is reported as it stands.
    return iterm->get_global() != 0 && iterm->get_global() != HSSI_GLOBAL_TYPE_LOCAL;
}

// Unlike classify_iterm, this overwrites a type that is already set.
void HSSI_CORE_CLOCK_PROMOTE_IF_ATOM::handle_illegal_iterms(const std::vector<CDB_ATOM_ITERM*>& iterms) {
    for (CDB_ATOM_ITERM* iterm : iterms) iterm->set_global(HSSI_GLOBAL_TYPE_LOCAL);
}

// --- rule strategy ----------------------------------------------------------------------------------------

void HSSI_CORE_CLOCK_PROMOTE_IF_CCLK::promote_oterm(CDB_ATOM_OTERM* oterm, bool drives_core,
                                                    const HSSI_CLOCK_TYPE_LIST* clock_types, int priority,
                                                    bool low_fanout) {
    CCLK_CLOCK_TYPE_VECTOR types = clock_types_or_default(clock_types);
    // Without priorities the given one is ignored and the type list is never widened, even for an
    // output that drives the core.
    if (!m_use_priority) {
        create_source_rule(oterm, drives_core, types, low_fanout);
        return;
    }
    // Only a clock that a clock buffer already takes to the core may stay on core routing.
    if (drives_core && any_direct_load_is_clock_buffer(oterm)) types.push_back(CDB_CLKBUF_NO_GLOBAL_CLOCK);
    create_source_rule(oterm, drives_core, types, low_fanout)->set_priority(rule_priority(priority));
}

void HSSI_CORE_CLOCK_PROMOTE_IF_CCLK::promote_port_type(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type,
                                                        const HSSI_CLOCK_TYPE_LIST* clock_types, int priority) {
    CCLK_PROMOTION_RULE* rule = CCLK_PROMOTION_RULE::create();
    rule->add_src_atom_type(element);
    rule->add_src_port_type(port_type);
    rule->set_preferred_clock_types(clock_types_or_default(clock_types));
    rule->set_debug_str(RULE_DEBUG_TEXT);
    if (m_use_priority) rule->set_priority(rule_priority(priority));
}

bool HSSI_CORE_CLOCK_PROMOTE_IF_CCLK::classify_iterm(CDB_ATOM_ITERM* iterm, bool candidate, bool dedicated,
                                                     bool drives_core) {
    // Here a dedicated load gets the no-global rule even when it is a candidate. For a load that
    // is not dedicated, drives_core=true with candidate=false also gets one; drives_core=false
    // gets none and returns true.
    if (!dedicated && (!drives_core || candidate)) return true;
    create_no_global_rule(true)->add_dst_iterm(iterm);
    return false;
}

void HSSI_CORE_CLOCK_PROMOTE_IF_CCLK::handle_illegal_iterms(const std::vector<CDB_ATOM_ITERM*>& iterms) {
    // One rule takes the whole vector; the check avoids creating a rule that has no destinations.
    if (!iterms.empty()) create_no_global_rule(false)->add_dst_iterm_vec(iterms);
}
