// The merge of the memory-mapped interfaces of one reconfiguration group: a simplex TX interface with
// a simplex RX or CDR PLL interface, or a master CGB interface with an LC PLL interface, become one
// interface once their inputs are aligned.
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "netlist_ops/hssi_preprocess_netlist.h"
#include "netlist_ops/hssi_unsupported_family.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/cut/cut_hssi_netlist_util.h"
#include "platform/cut/cut_msgr.h"
#include "platform/cut/cut_signal.h"
#include "platform/cut/cut_zb_hssi_merge_legality.h"
#include "platform/cut/cut_zc_hssi_merge_legality.h"
#include "platform/pflow/pflow_env.h"
#include "platform/wys/wys_info.h"

#include <map>
#include <memory>

namespace {

using KIND = HSSI_KSMM_IF_TYPE;

// MERGE goes to the whole-atom check that opens can_merge_interfaces, EQUIVALENT to the last
// resort in align_pair, and PORT to the question whether a single port takes part in the
// comparison.
constexpr int CHECK_TYPE_MERGE = 1;
constexpr int CHECK_TYPE_EQUIVALENT = 0;
constexpr int CHECK_TYPE_PORT = 3;
constexpr int PORT_MAP_IMPLEMENTATION = 1;

// The fixed text of the internal error for a merge candidate that is no memory-mapped interface.
constexpr const char* NOT_AN_INTERFACE =
    "basic_type1 == CDB_ATOM_HSSI_KSMM_IF_ENUM || basic_type1 == CDB_ATOM_HSSI_KSMM1_IF_ENUM || basic_type1 == "
    "CDB_ATOM_HSSI_KSMM2_IF_ENUM";

bool is_ksmm_basic_type(int basic_type) {
    return basic_type == HSSI_BASIC_TYPE_KSMM_IF || basic_type == HSSI_BASIC_TYPE_KSMM1_IF ||
           basic_type == HSSI_BASIC_TYPE_KSMM2_IF;
}

int basic_type_of(const CDB_ATOM_NODE* atom) { return static_cast<int>(atom->get_basic_atom_type()); }

// Accepts the kinds in either order, because the records of a group are sorted by atom id and not
// by kind.
bool is_pair(const HSSI_RECONFIG_GROUP_RECORD& a, const HSSI_RECONFIG_GROUP_RECORD& b, KIND first, KIND second) {
    return (a.m_kind == first && b.m_kind == second) || (a.m_kind == second && b.m_kind == first);
}

// The error of a group whose two interfaces cannot be merged.
MSG_E* invalid_pair_error(const HSSI_RECONFIG_GROUP_RECORD& r1, const HSSI_RECONFIG_GROUP_RECORD& r2,
                          const std::string& first, const std::string& second) {
    const std::string& group = r1.m_group_name;
    // Two interfaces of one simplex kind get a message that names the kind. A mixed pair that
    // cannot merge, such as RX_ONLY with LCPLL_ONLY, and any kind the switch does not list get the
    // general error at the end.
    if (r1.m_kind == r2.m_kind) {
        switch (r1.m_kind) {
        case KIND::RX_ONLY:
            return msg_EHSSI_HSSI_XCVR_RECONFIG_GROUP_VSF_FOR_TWO_RX_MSG(group, first, second);
        case KIND::TX_ONLY:
            return msg_EHSSI_HSSI_XCVR_RECONFIG_GROUP_VSF_FOR_TWO_TX_MSG(group, first, second);
        case KIND::LCPLL_ONLY:
            return msg_EHSSI_HSSI_XCVR_RECONFIG_GROUP_VSF_FOR_TWO_LCPLL_MSG(group, first, second);
        case KIND::MCGB_ONLY:
            return msg_EHSSI_HSSI_XCVR_RECONFIG_GROUP_VSF_FOR_TWO_MCGB_MSG(group, first, second);
        case KIND::CDRPLL_ONLY:
            return msg_EHSSI_HSSI_XCVR_RECONFIG_GROUP_VSF_FOR_TWO_CDRPLL_MSG(group, first, second);
        default:
            break;
        }
    }
    return msg_EHSSI_HSSI_XCVR_RECONFIG_GROUP_VSF_ERROR_MSG(group, first, second);
}

// The interfaces' input ports that take part in a comparison, with their bits.
template <typename VISIT> void for_each_input_bit(const CDB_ATOM_NODE* atom, VISIT visit) {
    // The ports come from this atom alone, and the callers look up the same port and bit on the
    // other one, which is why can_merge_interfaces and align_interface_inputs first insist on
    // equal basic types. Without a port map nothing is visited, so a caller finds no objection.
    const WYS_PORT_MAP* ports = WYS_INFO::get_port_map(atom->get_atom_type(), PORT_MAP_IMPLEMENTATION);
    if (ports == nullptr) return;
    for (const WYS_PORT& port : *ports) {
        if (!port.m_is_input || port.m_flagged) continue;
        // A port of width 8 is visited eight times, with index 0 to 7; each bit is judged and
        // aligned separately.
        for (uint16_t index = 0; index < port.m_width; ++index)
            visit(static_cast<DB_INPUT_PORT_TYPE>(port.m_port_type), index);
    }
}

// A term that does not exist counts as unconnected, so callers can pass the result of a lookup
// without testing it.
bool connected(const CDB_ATOM_ITERM* iterm) { return iterm != nullptr && iterm->is_connected(false); }

// The debug line and information message of an input the two interfaces take from different atoms;
// posted at once, beside the merge failure it explains.
void report_different_sources(const CDB_ATOM_NODE* a1, const CDB_ATOM_NODE* a2, DB_INPUT_PORT_TYPE port,
                              const char* port_name) {
    // Looks at bit 0 only. A missing term or one without a source output, such as a constant,
    // gives a null atom, and then nothing is reported.
    const CDB_ATOM_ITERM* t1 = a1->get_input_term_by_type(port, 0);
    const CDB_ATOM_ITERM* t2 = a2->get_input_term_by_type(port, 0);
    const CDB_ATOM_NODE* s1 = t1 != nullptr && t1->get_source() != nullptr ? t1->get_source()->get_atom() : nullptr;
    const CDB_ATOM_NODE* s2 = t2 != nullptr && t2->get_source() != nullptr ? t2->get_source()->get_atom() : nullptr;
    if (s1 == nullptr || s2 == nullptr || s1 == s2) return;
    const std::string p1 = s1->get_string_hpath();
    const std::string p2 = s2->get_string_hpath();
    // The port name becomes part of the format string, so it must not contain a percent sign; the
    // callers pass literals.
    const std::string line = std::string(port_name) + " inputs are driven by two different atoms %s, %s";
    hssi_debug_trace(line.c_str(), p1.c_str(), p2.c_str());
    // Held here because the message is posted directly and not handed to the collector.
    std::unique_ptr<MSG_I> info(msg_IHSSI_HSSI_KSMM_SRC_INFO(port_name, p1, p2));
    info->post();
}

}  // namespace

// --- the merge step -------------------------------------------------------------------------------------

bool HSSI_PREPROCESS_NETLIST::merge_ksmm_interfaces(CUT_MSGR* collector) {
    // Handles each group by itself: one record gives a warning, three or more an error, and two
    // are merged if their kinds fit. A pair is aligned first, then gets its channel connection and
    // location report, and only then is merged, since those steps need both interfaces to exist.
    // At the end the records are rewritten to name the surviving interfaces.
    const PFLOW_ENV* env = PFLOW_ENV::get();
    std::unique_ptr<CUT_HSSI_MERGE_LEGALITY> legality;
    if (hssi_is_zb_base_family(env->base_family())) {
        legality = std::make_unique<CUT_ZB_HSSI_MERGE_LEGALITY>();
    } else if (hssi_is_zc_or_ze_base_family(env->base_family())) {
        legality = std::make_unique<CUT_ZC_HSSI_MERGE_LEGALITY>();
    } else {
        HSSI_UNSUPPORTED_BASE_FAMILY(env->base_family(), env->user_family());
    }

    bool result = true;
    // Once a group failed, no later pair is merged.
    bool failed = false;
    // An interface merged away lives on in the one it was merged into, which later groups then use.
    std::map<const CDB_ATOM_NODE*, CDB_ATOM_NODE*> merged_into;
    // Follows a chain of merges: if A went into B and B later into C, A leads to C. The loop ends
    // because only two different live atoms are ever merged, so no entry can lead back to itself.
    // Atoms that are gone serve only as keys here and are not dereferenced.
    const auto live = [&merged_into](CDB_ATOM_NODE* atom) {
        for (auto it = merged_into.find(atom); it != merged_into.end(); it = merged_into.find(atom)) atom = it->second;
        return atom;
    };
    const auto path_of = [&live](CDB_ATOM_NODE* atom) { return live(atom)->get_string_hpath(); };
    for (const auto& [group, records] : m_groups) {
        // A lone record has no partner to merge with; this is only a warning and leaves the result
        // true.
        if (records.size() == 1) {
            collector->add_msg(
                msg_WHSSI_HSSI_XCVR_RECONFIG_GROUP_ONE_VSF_MSG(group, path_of(records.begin()->m_assigning_atom)));
            continue;
        }
        if (records.size() >= 3) {
            for (const HSSI_RECONFIG_GROUP_RECORD& record : records) {
                collector->add_msg(
                    msg_EHSSI_HSSI_XCVR_RECONFIG_GROUP_VSF_INVALID_MSG(group, path_of(record.m_assigning_atom)));
            }
            result = false;
            failed = true;
            continue;
        }
        // insert_record leaves no group empty, so exactly two records remain at this point.
        const HSSI_RECONFIG_GROUP_RECORD& r1 = *records.begin();
        const HSSI_RECONFIG_GROUP_RECORD& r2 = *std::next(records.begin());
        if (!is_pair(r1, r2, KIND::TX_ONLY, KIND::RX_ONLY) && !is_pair(r1, r2, KIND::MCGB_ONLY, KIND::LCPLL_ONLY) &&
            !is_pair(r1, r2, KIND::TX_ONLY, KIND::CDRPLL_ONLY)) {
            collector->add_msg(invalid_pair_error(r1, r2, path_of(r1.m_assigning_atom), path_of(r2.m_assigning_atom)));
            result = false;
            failed = true;
            continue;
        }

        // An interface can belong to two groups. If B went into A for the first group, a second
        // group of B and C now works on A and C, while the kinds tested above remain the recorded
        // ones.
        CDB_ATOM_NODE* a1 = live(r1.m_ksmm_if_atom);
        CDB_ATOM_NODE* a2 = live(r2.m_ksmm_if_atom);
        // Taken before the merge, because the success message names both interfaces and one of
        // them is gone by then.
        const std::string a1_path = a1->get_string_hpath();
        const std::string a2_path = a2->get_string_hpath();
        // Alignment is tried even after an earlier group failed; only the merge is held back, and
        // the pair then gets the failure message too.
        const bool aligned = a1 != a2 && align_pair(*legality, a1, a2);
        if (!failed && aligned) {
            // Works on a copy, since the elements of the group's set must not be changed in place.
            const auto live_record = [&live](HSSI_RECONFIG_GROUP_RECORD record) {
                record.m_ksmm_if_atom = live(record.m_ksmm_if_atom);
                record.m_assigning_atom = live(record.m_assigning_atom);
                return record;
            };
            const HSSI_RECONFIG_GROUP_RECORD first = live_record(r1);
            const HSSI_RECONFIG_GROUP_RECORD second = live_record(r2);
            // Must come before merge_atoms: it follows the TX and the RX interface separately to
            // find their buffers.
            connect_simplex_channel_pair(first, second);
            report_group_locations(collector, first, second);
            // The interface whose path sorts first survives, so the choice depends on the names
            // and not on the order of the records: of "top|a" and "top|b", "top|a" is kept.
            CDB_ATOM_NODE* target = a1_path < a2_path ? a1 : a2;
            if (m_atom_mod != nullptr && m_atom_mod->merge_atoms({a1, a2}, target)) {
                merged_into[target == a1 ? a2 : a1] = target;
                hssi_debug_trace("%s", "KSMM_IF atoms WERE MERGED SUCCESSFULLY.");
                collector->add_msg(msg_IHSSI_HSSI_XCVR_RECONFIG_GROUP_MERGED_MSG(a1_path, a2_path));
                continue;
            }
        }
        // Reached when the pair could not be aligned, when an earlier group failed, when there is
        // no modification utility, or when merge_atoms refused.
        hssi_debug_trace("%s", "Failed to merge KSMM_IF atoms.");
        collector->add_msg(msg_EHSSI_HSSI_XCVR_RECONFIG_GROUP_MERGE_FAIL_MSG(a1_path, a2_path));
        result = false;
        failed = true;
        report_different_sources(a1, a2, HSSI_IPORT_KSMM_READ, "KSMMREAD");
        report_different_sources(a1, a2, HSSI_IPORT_KSMM_WRITE, "KSMMWRITE");
    }
    // The records must not keep an interface that is gone: they name the one it was merged into.
    if (!merged_into.empty()) {
        // The set's order reads the id of each interface, so a record of a vanished atom must not
        // be compared. Swapping and clearing compare nothing, and each record gets its live atoms
        // before insert_record sorts it in again. A merged TX_ONLY and RX_ONLY pair then names one
        // interface in two records, which the kind keeps apart.
        HSSI_RECONFIG_GROUP_RECORD_SET records;
        records.swap(m_records);
        m_groups.clear();
        for (HSSI_RECONFIG_GROUP_RECORD record : records) {
            record.m_ksmm_if_atom = live(record.m_ksmm_if_atom);
            record.m_assigning_atom = live(record.m_assigning_atom);
            insert_record(record);
        }
    }
    return result;
}

// Tries second into first, then first into second. The direction matters because the user inputs
// of the interface that gives way must be grounded: if only second has a driven user input, the
// first attempt fails on it and the reverse can pass. UNALIGNABLE ends the search at once, as a
// missing connection or a difference in type does not depend on direction. The last resort takes
// two interfaces that are already equivalent and aligns only the inputs the comparison skips.
bool HSSI_PREPROCESS_NETLIST::align_pair(const CUT_HSSI_MERGE_LEGALITY& legality, CDB_ATOM_NODE* first,
                                         CDB_ATOM_NODE* second) {
    // The ground ties a check asks for are made only for the direction that goes ahead.
    const auto tie_and_align = [&](CDB_ATOM_NODE* from, CDB_ATOM_NODE* into, const std::vector<HSSI_GROUND_TIE>& ties) {
        // The ties come first because align_interface_inputs refuses a bit that only one of the
        // two interfaces has.
        for (const HSSI_GROUND_TIE& tie : ties) {
            AMM_CONNECTION connection;
            connection.m_dst_atom = tie.m_atom;
            connection.m_dst_port_type = tie.m_port_type;
            connection.m_dst_index = tie.m_index;
            connection.m_tie_to_gnd = 1;
            if (m_atom_mod == nullptr || !m_atom_mod->connect(connection)) return false;
        }
        return align_interface_inputs(legality, from, into);
    };
    std::vector<HSSI_GROUND_TIE> ties;
    HSSI_MERGE_CHECK check = can_merge_interfaces(legality, second, first, &ties);
    if (check == HSSI_MERGE_CHECK::MERGEABLE) return tie_and_align(second, first, ties);
    if (check == HSSI_MERGE_CHECK::UNALIGNABLE) return false;
    // can_merge_interfaces only appends, so the ties of the rejected direction have to go first.
    ties.clear();
    check = can_merge_interfaces(legality, first, second, &ties);
    if (check == HSSI_MERGE_CHECK::MERGEABLE) return tie_and_align(first, second, ties);
    if (check == HSSI_MERGE_CHECK::UNALIGNABLE) return false;
    if (legality.are_two_atoms_equivalent(first, second, CHECK_TYPE_EQUIVALENT, nullptr))
        return align_uncompared_inputs(legality, first, second);
    return false;
}

// --- the comparison and the alignments --------------------------------------------------------------------

HSSI_MERGE_CHECK HSSI_PREPROCESS_NETLIST::can_merge_interfaces(const CUT_HSSI_MERGE_LEGALITY& legality,
                                                               CDB_ATOM_NODE* atom1, CDB_ATOM_NODE* atom2,
                                                               std::vector<HSSI_GROUND_TIE>* ties) const {
    // Judges the pair without touching the netlist: first the atoms as a whole, then bit by bit.
    // The ties it collects count only with MERGEABLE, and a bit that cannot be aligned outranks
    // all other findings.
    HSSI_ASSERT(atom1 && atom2);
    const int basic_type1 = basic_type_of(atom1);
    const int basic_type2 = basic_type_of(atom2);
    if (!is_ksmm_basic_type(basic_type1)) HSSI_INTERNAL_ERROR(NOT_AN_INTERFACE);
    // Interfaces of two kinds have no common port map to align on.
    if (basic_type2 != basic_type1) return HSSI_MERGE_CHECK::UNALIGNABLE;
    if (!legality.are_atoms_equivalent({atom1, atom2}, CHECK_TYPE_MERGE, nullptr))
        return HSSI_MERGE_CHECK::NOT_MERGEABLE;

    bool mergeable = true;
    bool alignable = true;
    for_each_input_bit(atom1, [&](DB_INPUT_PORT_TYPE port, uint16_t index) {
        const CDB_ATOM_ITERM* iterm1 = atom1->get_input_term_by_type(port, index);
        const CDB_ATOM_ITERM* iterm2 = atom2->get_input_term_by_type(port, index);
        if (iterm1 == nullptr && iterm2 == nullptr) return;
        // A bit only one interface has is copied to the other when it is tied to ground.
        bool gnd1 = iterm1 != nullptr && iterm1->is_gnd();
        bool gnd2 = iterm2 != nullptr && iterm2->is_gnd();
        if (iterm1 != nullptr && iterm2 == nullptr && gnd1) {
            // The bit is judged from here on as if the tie were already made: if atom1 has bit 3
            // grounded and atom2 lacks it, atom2 is noted for a tie at index 3 and both sides
            // count as ground.
            ties->push_back({atom2, port, index});
            gnd2 = true;
        } else if (iterm1 == nullptr && iterm2 != nullptr && gnd2) {
            ties->push_back({atom1, port, index});
            gnd1 = true;
        } else if (!connected(iterm1) || !connected(iterm2)) {
            alignable = false;
            return;
        }
        // Comes after the connection test, so even an ignored input must be connected on both
        // sides or be covered by a tie.
        if (legality.is_ignored_input(port)) return;
        if (legality.is_user_input(port)) {
            // align_interface_inputs replaces atom1's driver by that of atom2 here, so a signal on
            // atom1 would be lost; only ground may be given up.
            mergeable = mergeable && gnd1;
        } else if (legality.is_iport_valid_for_compare(port, 0, CHECK_TYPE_PORT)) {
            // The alignment leaves compared ports alone, so they have to carry the same signal
            // already. A bit that one side lacks gets here only through a tie, with ground on both
            // sides.
            const bool same = iterm1 != nullptr && iterm2 != nullptr
                                  ? CUT_SIGNAL(iterm1).is_equal_to(CUT_SIGNAL(iterm2))
                                  : gnd1 && gnd2;
            mergeable = mergeable && same;
        } else {
            // One side must be ground so that it can take the other's driver. Ground against a
            // signal passes; two driven inputs do not, even if they share the signal, and that
            // case is left to the equivalence check in align_pair.
            mergeable = mergeable && (gnd1 || gnd2);
        }
    });
    if (!alignable) return HSSI_MERGE_CHECK::UNALIGNABLE;
    return mergeable ? HSSI_MERGE_CHECK::MERGEABLE : HSSI_MERGE_CHECK::NOT_MERGEABLE;
}

// Replaces the driver of one input bit. The utility must not be null, which the callers check
// beforehand. The term is still read after the disconnect, for its atom, port and bit.
void HSSI_PREPROCESS_NETLIST::take_driver(CDB_ATOM_ITERM* iterm, const CDB_ATOM_ITERM* from) {
    m_atom_mod->disconnect(iterm);
    if (CDB_ATOM_OTERM* source = from->get_source()) {
        m_atom_mod->connect_iterm(iterm, source, 0);
        return;
    }
    // Without a source output the other input is a constant, which is copied as a tie: an input at
    // VCC gives ground 0 and VCC 1.
    AMM_CONNECTION tie;
    tie.m_dst_atom = iterm->get_atom();
    tie.m_dst_port_type = iterm->get_port_type();
    tie.m_dst_index = iterm->get_literal_index();
    tie.m_tie_to_gnd = from->is_gnd() ? 1 : 0;
    tie.m_tie_to_vcc = from->is_vcc() ? 1 : 0;
    m_atom_mod->connect(tie);
}

// Runs over the bits twice, first to check and then to change. User and ignored inputs go from
// atom2 to atom1, while other uncompared inputs go from the driven side to the grounded one,
// whichever that is. The direction must therefore be the one can_merge_interfaces accepted, with
// its ties already made.
bool HSSI_PREPROCESS_NETLIST::align_interface_inputs(const CUT_HSSI_MERGE_LEGALITY& legality, CDB_ATOM_NODE* atom1,
                                                     CDB_ATOM_NODE* atom2) {
    HSSI_ASSERT(atom1 && atom2);
    const int basic_type1 = basic_type_of(atom1);
    if (!is_ksmm_basic_type(basic_type1)) HSSI_INTERNAL_ERROR(NOT_AN_INTERFACE);
    if (basic_type_of(atom2) != basic_type1 || m_atom_mod == nullptr) return false;
    // Every bit is checked before the first change, so that a pair that cannot be aligned stays as it was.
    bool alignable = true;
    for_each_input_bit(atom1, [&](DB_INPUT_PORT_TYPE port, uint16_t index) {
        const CDB_ATOM_ITERM* iterm1 = atom1->get_input_term_by_type(port, index);
        const CDB_ATOM_ITERM* iterm2 = atom2->get_input_term_by_type(port, index);
        if (iterm1 == nullptr && iterm2 == nullptr) return;
        // A bit that only one interface has fails here, since a missing term counts as
        // unconnected.
        if (!connected(iterm1) || !connected(iterm2)) alignable = false;
        if (legality.is_user_input(port) && iterm1 != nullptr && !iterm1->is_gnd()) alignable = false;
    });
    if (!alignable) return false;
    for_each_input_bit(atom1, [&](DB_INPUT_PORT_TYPE port, uint16_t index) {
        CDB_ATOM_ITERM* iterm1 = atom1->get_input_term_by_type(port, index);
        CDB_ATOM_ITERM* iterm2 = atom2->get_input_term_by_type(port, index);
        if (iterm1 == nullptr || iterm2 == nullptr) return;
        if (legality.is_user_input(port)) {
            // If both are grounded there is nothing to take over, and the term is left untouched.
            if (!iterm2->is_gnd()) take_driver(iterm1, iterm2);
        } else if (legality.is_ignored_input(port)) {
            // Ignored inputs may differ, so atom1 takes atom2's driver whatever it had before, and
            // the two agree afterwards.
            take_driver(iterm1, iterm2);
        } else if (legality.is_iport_valid_for_compare(port, 0, CHECK_TYPE_PORT)) {
            return;
        } else if (iterm1->is_gnd() && !iterm2->is_gnd()) {
            // With atom1 at ground and atom2 driven by a signal, atom1 gets that signal; the
            // branch below is the mirror case. Two grounds or two signals are left as they are.
            take_driver(iterm1, iterm2);
        } else if (!iterm1->is_gnd() && iterm2->is_gnd()) {
            take_driver(iterm2, iterm1);
        }
    });
    return true;
}

// Serves the last resort in align_pair, where the interfaces have already been found equivalent
// and compared ports need no work. As in align_interface_inputs, all bits are checked before the
// first one changes, but a user input gets no special treatment: if uncompared, it is handled like
// the rest and may be driven on atom1.
bool HSSI_PREPROCESS_NETLIST::align_uncompared_inputs(const CUT_HSSI_MERGE_LEGALITY& legality, CDB_ATOM_NODE* atom1,
                                                      CDB_ATOM_NODE* atom2) {
    HSSI_ASSERT(atom1);
    HSSI_ASSERT(atom2);
    // An atom of another type is no error here, unlike in the other two methods: it has nothing to
    // align.
    if (!is_ksmm_basic_type(basic_type_of(atom1))) return true;
    if (m_atom_mod == nullptr) return false;
    const auto uncompared = [&](DB_INPUT_PORT_TYPE port) {
        return !legality.is_iport_valid_for_compare(port, 0, CHECK_TYPE_PORT);
    };
    bool alignable = true;
    for_each_input_bit(atom1, [&](DB_INPUT_PORT_TYPE port, uint16_t index) {
        const CDB_ATOM_ITERM* iterm1 = atom1->get_input_term_by_type(port, index);
        const CDB_ATOM_ITERM* iterm2 = atom2->get_input_term_by_type(port, index);
        // No ties are made on this path, so a bit that only one interface has is passed over
        // instead of failing the pair.
        if (!uncompared(port) || iterm1 == nullptr || iterm2 == nullptr) return;
        if (!connected(iterm1) || !connected(iterm2)) alignable = false;
    });
    if (!alignable) return false;
    for_each_input_bit(atom1, [&](DB_INPUT_PORT_TYPE port, uint16_t index) {
        CDB_ATOM_ITERM* iterm1 = atom1->get_input_term_by_type(port, index);
        CDB_ATOM_ITERM* iterm2 = atom2->get_input_term_by_type(port, index);
        if (!uncompared(port) || iterm1 == nullptr || iterm2 == nullptr) return;
        if (legality.is_ignored_input(port)) {
            take_driver(iterm1, iterm2);
        } else if (iterm1->is_gnd() && !iterm2->is_gnd()) {
            take_driver(iterm1, iterm2);
        } else if (!iterm1->is_gnd() && iterm2->is_gnd()) {
            take_driver(iterm2, iterm1);
        }
    });
    return true;
}

// --- what a merge brings along ------------------------------------------------------------------------------

bool HSSI_PREPROCESS_NETLIST::connect_simplex_channel_pair(const HSSI_RECONFIG_GROUP_RECORD& first,
                                                           const HSSI_RECONFIG_GROUP_RECORD& second) {
    // Only a TX and RX pair shares a channel; for other pairs there is nothing to connect. Each
    // early exit returns true, because a connection that does not apply is no failure.
    if (!is_pair(first, second, KIND::TX_ONLY, KIND::RX_ONLY)) return true;
    CDB_ATOM_NODE* tx_interface = first.m_kind == KIND::TX_ONLY ? first.m_ksmm_if_atom : second.m_ksmm_if_atom;
    CDB_ATOM_NODE* rx_interface = first.m_kind == KIND::RX_ONLY ? first.m_ksmm_if_atom : second.m_ksmm_if_atom;
    if (tx_interface == nullptr || rx_interface == nullptr || m_atom_mod == nullptr) return true;

    const PFLOW_ENV* env = PFLOW_ENV::get();
    // Follows the interface's output to an atom of the given element that takes it at its own
    // interface input; null if there is none.
    const auto reached = [](CDB_ATOM_NODE* interface, DEV_ELEMENT_ENUM element) {
        return CUT_ATOM_UTIL::get_atom_via_driver_atom_iterm(interface, HSSI_OPORT_KSMM_IF_OUT, element,
                                                             HSSI_IPORT_KSMM_IF, 1);
    };
    CDB_ATOM_NODE* tx_side = nullptr;
    CDB_ATOM_NODE* rx_side = nullptr;
    if (hssi_is_zb_base_family(env->base_family())) {
        tx_side = reached(tx_interface, DEV_ELEMENT_TX_BUFFER);
        rx_side = reached(rx_interface, DEV_ELEMENT_RX_BUFFER);
    } else if (hssi_is_zc_or_ze_base_family(env->base_family())) {
        tx_side = reached(tx_interface, DEV_ELEMENT_MK_TX_BUFFER);
        rx_side = reached(rx_interface, DEV_ELEMENT_MK_RX_BUFFER);
        // Without an MK TX buffer both sides are looked up again as MK2, so that an MK buffer is
        // never paired with an MK2 one.
        if (tx_side == nullptr) {
            tx_side = reached(tx_interface, DEV_ELEMENT_MK2_TX_BUFFER);
            rx_side = reached(rx_interface, DEV_ELEMENT_MK2_RX_BUFFER);
        }
    } else {
        HSSI_UNSUPPORTED_BASE_FAMILY(env->base_family(), env->user_family());
    }

    // Has to be released by the destroy call at the end, so a return added in between must release
    // it too.
    CUT_HSSI_NETLIST_UTIL* netlist_util =
        CUT_HSSI_NETLIST_UTIL::create(env->netlist(), env->base_family(), env->user_family());
    const CUT_HSSI_CLUSTER* rx_channel = tx_side != nullptr && rx_side != nullptr
                                             ? netlist_util->find_cluster(HSSI_RX_CHANNEL_CLUSTER, rx_side)
                                             : nullptr;
    if (rx_channel != nullptr) {
        CDB_ATOM_NODE* clock_atom = nullptr;
        CDB_ATOM_NODE* ground_atom = nullptr;
        // The whole cluster is searched, so if an atom type occurs more than once the last one
        // counts.
        for (CDB_ATOM_NODE* atom : rx_channel->get_atoms()) {
            if (atom->get_basic_atom_type() == HSSI_BASIC_TYPE_107) clock_atom = atom;
            if (atom->get_basic_atom_type() == HSSI_BASIC_TYPE_108) ground_atom = atom;
        }
        CDB_ATOM_ITERM* tx_input = tx_side->get_input_term_by_type(HSSI_IPORT_TX_SIDE_TIED, 0);
        CDB_ATOM_OTERM* clock_output =
            clock_atom != nullptr ? clock_atom->get_output_term_by_type(HSSI_OPORT_RX_CLUSTER_TIE_OFF, 0) : nullptr;
        const CDB_ATOM_ITERM* ground_input =
            ground_atom != nullptr ? ground_atom->get_input_term_by_type(HSSI_IPORT_RX_CLUSTER_TIE_OFF, 0) : nullptr;
        // The TX side of the pair takes the RX channel's clock where both sides still wait on ground.
        if (tx_input != nullptr && clock_output != nullptr && ground_input != nullptr && tx_input->is_gnd() &&
            ground_input->is_gnd()) {
            // The inversion is cleared between the two steps, so that one set for the old ground
            // tie does not invert the clock.
            m_atom_mod->disconnect(tx_input);
            tx_input->clear_invert();
            m_atom_mod->connect_iterm(tx_input, clock_output, 0);
        }
    }
    CUT_HSSI_NETLIST_UTIL::destroy(netlist_util);
    return true;
}

bool HSSI_PREPROCESS_NETLIST::report_group_locations(CUT_MSGR* collector, const HSSI_RECONFIG_GROUP_RECORD& first,
                                                     const HSSI_RECONFIG_GROUP_RECORD& second) {
    // Index -1 means that no location was found, and the report makes sense only with both. It is
    // information for the user and does not affect the merge.
    if (first.m_location_index == -1 || second.m_location_index == -1) return true;
    for (const HSSI_RECONFIG_GROUP_RECORD* record : {&first, &second}) {
        hssi_debug_trace("FOUND location constraint %s for XCVR_RECONFIG_GROUP id %s of HSSI KSMM interface %s",
                         record->m_location.c_str(), record->m_group_name.c_str(),
                         record->m_assigning_atom->get_string_hpath().c_str());
    }
    hssi_debug_trace("%s", "FOUND location constraint and XCVR_RECONFIG_GROUP id of HSSI KSMM interface");
    MSG_I* info = msg_IHSSI_HSSI_XCVR_RECONFIG_GROUP_AND_LOC_VSF(first.m_group_name);
    info->add_msg(msg_IHSSI_HSSI_XCVR_RECONFIG_GROUP_AND_LOC_VSF_FOR_KSMM1(first.m_location,
                                                                           first.m_assigning_atom->get_string_hpath()));
    info->add_msg(msg_IHSSI_HSSI_XCVR_RECONFIG_GROUP_AND_LOC_VSF_FOR_KSMM2(
        second.m_location, second.m_assigning_atom->get_string_hpath()));
    collector->add_msg(info);
    return true;
}
