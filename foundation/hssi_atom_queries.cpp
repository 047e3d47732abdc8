/*
 * Answers questions about netlist atoms through the platform's symbol, traversal and terminal
 * calls. Names go from text to symbol to element value, with the generic element standing for no
 * match; an atom's element comes from the same name search when the atom is a test atom. The
 * look-ups of a single atom forward to one utility class with hierarchy traversal. The two
 * collectors walk the fan-out themselves: one appends to a vector and keeps repeats, the other
 * fills a set that must start empty.
 */
#include "foundation/hssi_atom_queries.h"

#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_foundation_vocabulary.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/dev/dsym.h"
#include "platform/gen/gen_string.h"

namespace {

constexpr int TRAVERSE_HIERARCHY = 1;
constexpr int TRAVERSE_NEXT_FANOUT = 3;

// The exact look-up reports failure as the generic element, so testing for the none value alone
// would take a failed look-up for a match and stop the suffix search early.
bool is_real_element(DEV_ELEMENT_ENUM element) {
    return element != DEV_ELEMENT_NONE && element != dsym_get_generic_dev_element_enum();
}

}  // namespace

// --- element types --------------------------------------------------------------------------

DEV_ELEMENT_ENUM hssi_element_enum_from_exact_name(const char* name) {
    // A null name is looked up as an empty string, and upper case makes the search ignore case:
    // "io_pad" is looked up as "IO_PAD".
    const std::string upper = gen_toupper(name != nullptr ? name : "");
    const VSYM symbol = VSYM::get(upper.c_str(), VSYM_NAMESPACE_DEV_ELEMENT);
    if (symbol.is_null()) return dsym_get_generic_dev_element_enum();
    if (symbol.get_namespace() != VSYM_NAMESPACE_DEV_ELEMENT)
        HSSI_INTERNAL_ERROR(hssi_format_to_string("Symbol %s does not belong to namespace %s", symbol.full_name(),
                                                  vsym_namespace_name(VSYM_NAMESPACE_DEV_ELEMENT))
                                .c_str());
    const boost::optional<DEV_ELEMENT_ENUM> element = dsym_symbol_to_enum<DEV_ELEMENT_ENUM>(symbol);
    // The none value is turned into the generic element, so callers see one result for every kind
    // of failed match.
    if (!element || *element == DEV_ELEMENT_NONE) return dsym_get_generic_dev_element_enum();
    return *element;
}

DEV_ELEMENT_ENUM hssi_element_enum_from_name(const std::string& name) {
    // The whole name goes first, so an element name that has an underscore of its own is not cut:
    // "io_pad" matches as it stands, before "pad" is tried.
    DEV_ELEMENT_ENUM element = hssi_element_enum_from_exact_name(name.c_str());
    if (is_real_element(element)) return element;
    // Instance-style names carry a prefix: try what follows each underscore, longest first.
    for (size_t underscore = name.find('_'); underscore != std::string::npos;
         underscore = name.find('_', underscore + 1)) {
        // A trailing underscore leaves no suffix to look up, and it is the last one, so the search
        // ends here.
        if (underscore + 1 == name.size()) break;
        element = hssi_element_enum_from_exact_name(name.c_str() + underscore + 1);
        if (is_real_element(element)) return element;
    }
    return dsym_get_generic_dev_element_enum();
}

// Keeps three outcomes apart: a null atom gives the none element, a test atom whose IP-type string
// cannot be read keeps the test element, and one whose string names no element gives the generic
// element.
DEV_ELEMENT_ENUM hssi_get_atom_element_enum(const CDB_ATOM_NODE* atom) {
    if (atom == nullptr) return DEV_ELEMENT_NONE;
    const DEV_ELEMENT_ENUM element = atom->get_element_enum();
    if (element != DEV_ELEMENT_TE_TEST_ATOM) return element;
    std::string ip_type;
    if (!cga_current_interface()->get_string_data(atom, CGA_STRING_TE_TEST_ATOM_IP_TYPE, &ip_type)) return element;
    return hssi_element_enum_from_name(ip_type);
}

// --- atom look-ups --------------------------------------------------------------------------

CDB_ATOM_NODE* hssi_get_atom_via_iterm(const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE iport, bool flag, uint16_t index) {
    // The utility takes the index before the flag, the reverse of this function's parameters. An
    // integer and a bool convert to each other silently, so swapped arguments would still compile.
    return CUT_ATOM_UTIL::get_atom_via_atom_iterm(atom, iport, index, flag, CUT_ATOM_FILTER(), TRAVERSE_HIERARCHY);
}

CDB_ATOM_NODE* hssi_get_atom_via_iterm_oterm(const CDB_ATOM_NODE* atom, DB_INPUT_PORT_TYPE iport,
                                             DB_OUTPUT_PORT_TYPE oport, bool flag, uint16_t index) {
    return CUT_ATOM_UTIL::get_atom_via_atom_iterm_oterm(atom, iport, oport, index, flag, CUT_ATOM_FILTER(),
                                                        TRAVERSE_HIERARCHY);
}

CDB_ATOM_NODE* hssi_get_atom_via_oterm(const CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE oport) {
    return CUT_ATOM_UTIL::get_atom_via_atom_oterm(atom, oport, 0, CUT_ATOM_FILTER(), TRAVERSE_HIERARCHY);
}

CDB_ATOM_NODE* hssi_get_atom_via_driver_iterm(const CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE oport,
                                              DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE iport) {
    return CUT_ATOM_UTIL::get_atom_via_driver_atom_iterm(atom, oport, element, iport, TRAVERSE_HIERARCHY);
}

// --- fan-out collections --------------------------------------------------------------------

void hssi_collect_fanout_atoms(std::vector<CDB_ATOM_NODE*>& atoms, const CDB_ATOM_NODE* atom, DB_OUTPUT_PORT_TYPE oport,
                               uint16_t index) {
    // A null atom or a missing output terminal adds nothing. What the vector already holds stays,
    // so several calls can gather into one list.
    if (atom == nullptr) return;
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
    // Unlike the vector version above, one set cannot gather the results of several calls: a set
    // that still holds atoms is an internal error.
    HSSI_ASSERT(atom_dsts.empty());
    // The maximum enum value works as a wildcard: the matching is_used_as test is then skipped for
    // every terminal.
    const bool any_oport = oport_type == dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>();
    const bool any_iport = iport_type == dsym_get_max_enum<DB_INPUT_PORT_TYPE>();
    for (auto it = current_atom->begin_oterm(); it != current_atom->end_oterm(); ++it) {
        const CDB_ATOM_OTERM* oterm = *it;
        if (oterm == nullptr || !cdb_is_connected(oterm, TRAVERSE_HIERARCHY)) continue;
        if (!any_oport && !oterm->is_used_as(oport_type)) continue;
        for (const CDB_ATOM_ITERM* iterm : oterm->fanout(TRAVERSE_HIERARCHY)) {
            if (!iterm->is_connected(false) || iterm->is_detached_without_source()) continue;
            if (!any_iport && !iterm->is_used_as(iport_type)) continue;
            CDB_ATOM_NODE* destination = iterm->get_atom();
            // A terminal without an atom has nothing to insert.
            if (destination == nullptr || (pred && !pred(destination))) continue;
            // An atom reached through several terminals is tested by the predicate each time but
            // kept once, in the order of the set's comparator and not in fan-out order.
            atom_dsts.insert(destination);
        }
    }
}
