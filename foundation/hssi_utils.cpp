/*
 * Answers questions about atoms, elements, routing nodes and the current part by asking the
 * platform's databases afresh on each call. The parameter instructor is a closure that passes each
 * parameter to hssi_fitter_inserted_atom_param_instruction. The element look-ups build on one
 * another, from atom to name to exact name, and share the generic element as their answer for an
 * unknown name. The speed-grade helpers all start from hssi_get_current_speed_grade, where 0
 * stands for an unknown grade.
 */
#include "foundation/hssi_utils.h"

#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_foundation_vocabulary.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dstr.h"
#include "platform/dev/dsym.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_module.h"
#include "platform/gen/gen_string.h"
#include "platform/hinf/hinf_port_info.h"
#include "platform/vsym/vsym.h"

// Failed checks of the device-data records are the plug-in's internal errors, like failed
// Boost assertions.
void hinf_assertion_failed(const char* expression, const char* file, long line) {
    MSG_INTERNAL_ERROR::report(expression, HSSI_COMPONENT, file, static_cast<int>(line));
}

namespace {

constexpr int TRAVERSE_HIERARCHY = 1;
constexpr int TRAVERSE_NEXT_FANOUT = 3;

// Parameters of two block types whose values the fitter must settle as soon as it inserts them,
// whatever their stage.
bool is_forced_resolution(const std::string& basic_type, const std::string& param) {
    // The comparison is exact, so the block type must arrive in lower case; the caller passes
    // atom_lwr_basic_type.
    if (basic_type == "hssi_mk2_pma_cdr_pll")
        return param == "loopback_mode" || param == "tx_pll_prot_mode" || param == "prot_mode";
    if (basic_type == "hssi_mk2_pma_rx_buf") return param == "refclk_en" || param == "pm_mk2_rx_path_prot_mode";
    return false;
}

// Both 0 and the generic element count as no match; hssi_element_enum_from_name relies on this to
// go on to the next suffix.
bool is_real_element(DEV_ELEMENT_ENUM element) {
    return element != 0 && element != dsym_get_generic_dev_element_enum();
}

}  // namespace

// --- parameter resolution -------------------------------------------------------------------

BRANEL::ATOM_PARAM_INSTRUCTOR get_instructor_for_fitter_inserted_hssi_atoms(
    CONSTRA::CAT_TABLE::PRM_RSLTN_STAGE cur_stage) {
    HSSI_ASSERT(cur_stage != CONSTRA::CAT_TABLE::PRS_FITTER_USER_ASSIGNED);
    // Loaded once per instructor, so that all parameters the instructor is asked about are judged
    // by the same table.
    std::shared_ptr<const CONSTRA::CAT_TABLE> p_cat_table = CONSTRA::load_categorization_table_for_current_device();
    if (p_cat_table == nullptr) HSSI_INTERNAL_ERROR("Could not load device database.");
    // The table is captured as a shared pointer by value, which keeps it alive for as long as a
    // copy of the instructor exists, well after this function has returned.
    return [p_cat_table, cur_stage](const BRANEL::ATOM_PARAM_VIEW& apv) {
        return hssi_fitter_inserted_atom_param_instruction(p_cat_table, cur_stage, apv);
    };
}

BRANEL::ATOM_PARAM_PROCESS_CMD hssi_fitter_inserted_atom_param_instruction(
    const std::shared_ptr<const CONSTRA::CAT_TABLE>& p_cat_table, CONSTRA::CAT_TABLE::PRM_RSLTN_STAGE cur_stage,
    const BRANEL::ATOM_PARAM_VIEW& apv) {
    HSSI_ASSERT(p_cat_table != nullptr);
    HSSI_ASSERT(apv.atom != nullptr && apv.atom_lwr_basic_type != nullptr && apv.user_param_name != nullptr);

    CONSTRA::CAT_TABLE::PRM_RSLTN_STAGE rsltn_stage = CONSTRA::CAT_TABLE::PRS_FITTER_USER_ASSIGNED;
    // The initial value is only a placeholder that the look-up overwrites. A parameter the table
    // cannot place is an internal error, not a parameter of the user-assigned stage.
    if (!p_cat_table->get_atom_param_rsltn_stage(*apv.atom_lwr_basic_type, *apv.user_param_name, &rsltn_stage))
        HSSI_INTERNAL_ERROR("p_cat_table->get_atom_param_rsltn_stage( *apv.atom_lwr_basic_type, "
                            "*apv.user_param_name, &rsltn_stage )");

    BRANEL::ATOM_PARAM_PROCESS_CMD cmd;
    // This return also skips the forced resolutions below, so for a preserved atom the stage test
    // alone decides. The process and is_current_stage fields keep the values a new command has.
    if (!apv.atom->is_modifiable()) {
        // A preserved atom keeps its values; only what belongs to the fitter's early stages is settled.
        cmd.resolve_now = rsltn_stage < 9;
        return cmd;
    }
    cmd.process = true;
    // With a current stage of 5, a parameter of stage 5 is current but not resolved at once, one
    // of stage 4 is resolved at once, and one of stage 6 is neither. The user-assigned stage is
    // tested by name, so it resolves at once wherever its value lies in the order.
    cmd.is_current_stage = rsltn_stage == cur_stage;
    cmd.resolve_now = rsltn_stage == CONSTRA::CAT_TABLE::PRS_FITTER_USER_ASSIGNED || rsltn_stage < cur_stage;
    // This only ever switches resolve_now on and leaves is_current_stage alone, so a listed
    // parameter of the current stage has both set.
    if (is_forced_resolution(*apv.atom_lwr_basic_type, *apv.user_param_name)) cmd.resolve_now = true;
    return cmd;
}

// --- element types --------------------------------------------------------------------------

DEV_ELEMENT_ENUM hssi_element_enum_from_exact_name(const char* name) {
    // The symbol is looked up in upper case, which is what makes the match independent of the
    // caller's case. Null is treated as an empty name.
    const std::string upper = gen_toupper(name != nullptr ? name : "");
    const VSYM symbol = VSYM::get(upper.c_str(), VSYM_NAMESPACE_DEV_ELEMENT);
    if (symbol.is_null()) return dsym_get_generic_dev_element_enum();
    if (symbol.get_namespace() != VSYM_NAMESPACE_DEV_ELEMENT)
        HSSI_INTERNAL_ERROR(hssi_format_to_string("Symbol %s does not belong to namespace %s", symbol.full_name(),
                                                  vsym_namespace_name(VSYM_NAMESPACE_DEV_ELEMENT))
                                .c_str());
    const boost::optional<DEV_ELEMENT_ENUM> element = dsym_symbol_to_enum<DEV_ELEMENT_ENUM>(symbol);
    // A symbol without an enum value and one that maps to 0 both become the generic element, so
    // callers of this function have a single answer for "not found".
    if (!element || *element == 0) return dsym_get_generic_dev_element_enum();
    return *element;
}

DEV_ELEMENT_ENUM hssi_element_enum_from_name(const std::string& name) {
    // The whole name goes first, so that an element whose own name contains underscores is not
    // mistaken for a shorter one that matches its tail.
    DEV_ELEMENT_ENUM element = hssi_element_enum_from_exact_name(name.c_str());
    if (is_real_element(element)) return element;
    // Instance-style names carry a prefix: try what follows each underscore, longest first.
    for (size_t underscore = name.find('_'); underscore != std::string::npos;
         underscore = name.find('_', underscore + 1)) {
        // An underscore at the very end leaves no suffix to look up, and no further underscore can
        // follow it.
        if (underscore + 1 == name.size()) break;
        // For "a_b_io_pad" the loop tries "b_io_pad" and then "io_pad", and stops there if that is
        // an element; "pad" is not reached.
        element = hssi_element_enum_from_exact_name(name.c_str() + underscore + 1);
        if (is_real_element(element)) return element;
    }
    return dsym_get_generic_dev_element_enum();
}

DEV_ELEMENT_ENUM hssi_get_atom_element_enum(const CDB_ATOM_NODE* atom) {
    if (atom == nullptr) return DEV_ELEMENT_NONE;
    const DEV_ELEMENT_ENUM element = atom->get_element_enum();
    if (element != DEV_ELEMENT_TE_TEST_ATOM) return element;
    std::string ip_type;
    // The two failures differ: without an IP-type string the atom keeps its test-engine type,
    // while a string that names no element gives the generic element.
    if (!cga_current_interface()->get_string_data(atom, CGA_STRING_TE_TEST_ATOM_IP_TYPE, &ip_type)) return element;
    return hssi_element_enum_from_name(ip_type);
}

// --- atom look-ups --------------------------------------------------------------------------

CDB_ATOM_NODE* hssi_get_atom_via_iterm(const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE iport, bool flag,
                                       uint16_t index) {
    // The utility takes the index before the flag, the reverse of this function's own parameters.
    // Both convert to each other silently, so a swap would still compile.
    return CUT_ATOM_UTIL::get_atom_via_atom_iterm(atom, iport, index, flag, CUT_ATOM_FILTER(), TRAVERSE_HIERARCHY);
}

CDB_ATOM_NODE* hssi_get_atom_via_iterm_oterm(const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE iport,
                                             DB_OUTPUT_PORT_TYPE oport, bool flag, uint16_t index) {
    return CUT_ATOM_UTIL::get_atom_via_atom_iterm_oterm(atom, iport, oport, index, flag, CUT_ATOM_FILTER(),
                                                        TRAVERSE_HIERARCHY);
}

CDB_ATOM_NODE* hssi_get_atom_via_oterm(const CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE oport) {
    // Looks only at bit 0 of the output port; the caller cannot choose another.
    return CUT_ATOM_UTIL::get_atom_via_atom_oterm(atom, oport, 0, CUT_ATOM_FILTER(), TRAVERSE_HIERARCHY);
}

CDB_ATOM_NODE* hssi_get_atom_via_driver_iterm(const CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE oport,
                                              DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE iport) {
    return CUT_ATOM_UTIL::get_atom_via_driver_atom_iterm(atom, oport, element, iport, TRAVERSE_HIERARCHY);
}

// --- fan-out collections --------------------------------------------------------------------

void hssi_collect_fanout_atoms(std::vector<CDB_ATOM_NODE*>& atoms, const CDB_ATOM_NODE* atom,
                               DB_OUTPUT_PORT_TYPE oport, uint16_t index) {
    if (atom == nullptr) return;
    // A null atom or a missing output leaves the vector as it was. Earlier contents are never
    // cleared, so a caller can gather the fan-out of several outputs in one vector.
    const CDB_ATOM_OTERM* oterm = atom->get_output_term_by_type(oport, index);
    if (oterm == nullptr) return;
    for (const CDB_ATOM_ITERM* iterm = oterm->begin_iterm_fanout(TRAVERSE_HIERARCHY); iterm != nullptr;
         iterm = iterm->get_next_fanout(TRAVERSE_NEXT_FANOUT)) {
        if (iterm->get_atom() != nullptr) atoms.push_back(iterm->get_atom());
    }
}

void hssi_collect_destination_atoms(const CDB_ATOM_NODE* current_atom, HSSI_ATOM_SET& atom_dsts,
                                    DB_OUTPUT_PORT_TYPE oport_type, DB_INPUT_PORT_TYPE iport_type,
                                    const HSSI_ATOM_PREDICATE& pred) {
    HSSI_ASSERT(current_atom);
    // The set must start empty so that on return it holds this atom's destinations and nothing
    // left from an earlier call.
    HSSI_ASSERT(atom_dsts.empty());
    // The maximum enum value acts as a wildcard and switches off the matching is_used_as test
    // below.
    const bool any_oport = oport_type == dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>();
    const bool any_iport = iport_type == dsym_get_max_enum<DB_INPUT_PORT_TYPE>();
    for (auto it = current_atom->begin_oterm(); it != current_atom->end_oterm(); ++it) {
        const CDB_ATOM_OTERM* oterm = *it;
        if (oterm == nullptr || !cdb_is_connected(oterm, TRAVERSE_HIERARCHY)) continue;
        if (!any_oport && !oterm->is_used_as(oport_type)) continue;
        for (const CDB_ATOM_ITERM* iterm : oterm->fanout(TRAVERSE_HIERARCHY)) {
            // Skips inputs that are not really driven before their port type or atom is looked at.
            if (!iterm->is_connected(false) || iterm->is_detached_without_source()) continue;
            if (!any_iport && !iterm->is_used_as(iport_type)) continue;
            CDB_ATOM_NODE* destination = iterm->get_atom();
            // A terminal without an atom has nothing to insert.
            if (destination == nullptr || (pred && !pred(destination))) continue;
            // An atom reached through several inputs is kept once, and the set orders atoms by
            // CDB_ATOM_NODE_ID_LESS, not by the order of discovery.
            atom_dsts.insert(destination);
        }
    }
}

// --- device, part and placer helpers --------------------------------------------------------

bool hssi_gid_xyz_less::operator()(DEV_GLOBAL_ID a, DEV_GLOBAL_ID b) const {
    // Both gids must have a placement block, since there is no position to fall back on.
    const DYGR_PLACE_BLOCK* block_a = m_place_info->get_place_block(a);
    if (block_a == nullptr) HSSI_INTERNAL_ERROR(hssi_format_to_string("No placement block for gid %u", a).c_str());
    const DYGR_PLACE_BLOCK* block_b = m_place_info->get_place_block(b);
    if (block_b == nullptr) HSSI_INTERNAL_ERROR(hssi_format_to_string("No placement block for gid %u", b).c_str());
    // A later coordinate counts only when the earlier ones are equal: (2,9,0) comes before
    // (3,0,0), and (2,9,0) before (2,9,1). Two gids at the same position are equivalent, so an
    // ordered set with this comparator keeps just one of them.
    if (block_a->get_x() != block_b->get_x()) return block_a->get_x() < block_b->get_x();
    if (block_a->get_y() != block_b->get_y()) return block_a->get_y() < block_b->get_y();
    return block_a->get_z() < block_b->get_z();
}

uint32_t hssi_get_gid_of_rr_node(const FPP_RR_NODE* node) {
    const uint32_t none = static_cast<uint32_t>(-1);
    uint32_t gid = PCC_MODULE::get_gid_from_fpp_rr_node(node);
    // The node's own gid wins over its children's. A null node has no children to search, so the
    // first answer is returned as it stands.
    if (gid != none || node == nullptr) return gid;
    for (const FPP_RR_NODE* child : node->children()) {
        gid = PCC_MODULE::get_gid_from_fpp_rr_node(child);
        if (gid != none) return gid;
    }
    return none;
}

void hssi_normalize_big_time(BIG_TIME& time) {
    std::string text;
    // A rate of 10 Gbps is halved to 5 Gbps, written as 5000 in Mbps and read back below as 5000
    // MHz. A frequency is only rescaled: 2.5 GHz becomes 2500 MHz.
    switch (time.get_unit()) {
    case TIME_UNIT_KBPS:
    case TIME_UNIT_MBPS:
    case TIME_UNIT_GBPS:
        // A serial data rate is carried by a clock of half its rate (both edges).
        text = time.halved().to_string_without_unit(TIME_UNIT_MBPS, BIG_TIME::get_max_precision_for(TIME_UNIT_MBPS));
        break;
    case TIME_UNIT_HZ:
    case TIME_UNIT_KHZ:
    case TIME_UNIT_GHZ:
        // Expressed in MHz before it is read back as MHz, so that the value keeps its size.
        text = time.to_string_without_unit(TIME_UNIT_MHZ, BIG_TIME::get_max_precision_for(TIME_UNIT_MHZ));
        break;
    // A value already in MHz also ends here and needs no conversion.
    default: return;
    }
    BIG_TIME normalized;
    // The caller's value is replaced only after the text has been read successfully; otherwise it
    // stays unchanged.
    if (BIG_TIME::from_string(text, TIME_UNIT_MHZ, normalized)) time = normalized;
}

DEV_SPEED_ENUM hssi_get_current_speed_grade() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    if (device == nullptr) return static_cast<DEV_SPEED_ENUM>(0);
    const DEV_BASIC_INFO* info = device->get_basic_info();
    // The generic part has no grade to look up, so it gets 0 just as a missing device does.
    if (info == nullptr || info->get_part_enum() == DEV_PART_GENERIC) return static_cast<DEV_SPEED_ENUM>(0);
    return DEV_PART_MANAGER().get_speed_of(info->get_part_enum());
}

std::string hssi_get_current_speed_grade_name() { return dstr_get_user_string(hssi_get_current_speed_grade()); }

DEV_TIMING_INFO* hssi_get_current_timing_info() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    return device != nullptr ? device->get_timing_info() : nullptr;
}

bool hssi_speed_grade_allows_extended_atx_pll_range() {
    // The cases are DEV_SPEED_ENUM values. The 0 of an unknown grade is not among them, so the
    // answer is false without a current device.
    switch (hssi_get_current_speed_grade()) {
    case 2:
    case 3:
    case 7:
    case 8:
    case 13:
    case 17: return true;
    default: return false;
    }
}

bool hssi_speed_grade_is_dash_one(bool flag) {
    // A true flag settles the answer before the current device is consulted.
    if (flag) return false;
    const DEV_SPEED_ENUM speed = hssi_get_current_speed_grade();
    // Both values are also in the list of hssi_speed_grade_allows_extended_atx_pll_range, so a
    // grade accepted here is accepted there too.
    return speed == 2 || speed == 7;
}
