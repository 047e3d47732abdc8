/*
 * Maps enumeration values to interned symbols and back for elements, input ports, output ports and
 * atom types. Each kind has its own NAME_TABLE in one registry, which starts with a set of known
 * names and grows through the registrations. Queries from value to name check the range first, and
 * the table then makes up and stores a name for a value that has none. Reverse look-ups find only
 * names already stored. Port names particular to one element sit in separate maps that are
 * consulted before the general name.
 */
#include "platform/dev/dsym.h"
#include "platform/dev/dsym_testing.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

// The value returned is itself outside the input port table, which takes only values below it.
template <> DB_INPUT_PORT_TYPE dsym_get_max_enum<DB_INPUT_PORT_TYPE>() {
    return static_cast<DB_INPUT_PORT_TYPE>(DB_INPUT_PORT_TYPE_MAX_VALUE);
}

template <> DB_OUTPUT_PORT_TYPE dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>() {
    return static_cast<DB_OUTPUT_PORT_TYPE>(DB_OUTPUT_PORT_TYPE_MAX_VALUE);
}

DEV_ELEMENT_ENUM dsym_get_generic_dev_element_enum() {
    return static_cast<DEV_ELEMENT_ENUM>(DEV_GENERIC_ELEMENT_VALUE);
}

// One past the generic element, so the generic element still lies below this bound.
DEV_ELEMENT_ENUM dsym_get_max_dev_element_enum() {
    return static_cast<DEV_ELEMENT_ENUM>(DEV_GENERIC_ELEMENT_VALUE + 1);
}

CDB_ATOM_TYPE dsym_get_max_cdb_atom_type() { return static_cast<CDB_ATOM_TYPE>(CDB_ATOM_TYPE_MAX_VALUE); }

namespace {

// Names of one enum: value -> current name, symbol id -> value.
class NAME_TABLE {
public:
    // The limit is exclusive. The prefix begins the made-up names: with "DB_IPORT_", an unnamed
    // value 5 becomes "DB_IPORT_5".
    NAME_TABLE(int name_space, uint32_t limit, const char* generated_prefix)
        : m_namespace(name_space), m_limit(limit), m_prefix(generated_prefix) {}

    bool in_range(uint32_t value) const { return value < m_limit; }

    // Renaming a value replaces its symbol in m_names but leaves the old one in m_values, so the
    // earlier name still leads back to the value. If two values get the same name, the reverse
    // look-up returns the later one. Callers must check the range and the text first, as nothing
    // is checked here.
    void name(uint32_t value, const char* text) {
        const VSYM symbol = VSYM::use(text, m_namespace);
        m_names[value] = symbol;
        m_values[symbol.id()] = value;
    }

    // Not const, because the first request for an unnamed value stores the generated name. From
    // then on value_of finds that name as well.
    VSYM symbol_of(uint32_t value) {
        auto it = m_names.find(value);
        if (it != m_names.end()) return it->second;
        const std::string generated = m_prefix + std::to_string(value);
        name(value, generated.c_str());
        return m_names[value];
    }

    // Plain out-parameter: the platform library must not reach Boost's assertion hook.
    bool value_of(VSYM symbol, uint32_t& value) const {
        // Ids are looked up only for symbols of the table's own namespace, so the same text
        // interned in another namespace is refused. On failure the out-parameter keeps its old
        // content.
        if (symbol.is_null() || symbol.get_namespace() != m_namespace) return false;
        auto it = m_values.find(symbol.id());
        if (it == m_values.end()) return false;
        value = it->second;
        return true;
    }

    const std::map<uint32_t, VSYM>& names() const { return m_names; }

private:
    int m_namespace;
    uint32_t m_limit;
    std::string m_prefix;
    std::map<uint32_t, VSYM> m_names;
    // Can hold more entries than m_names, since superseded names stay.
    std::unordered_map<uint32_t, uint32_t> m_values;
};

struct REGISTRY {
    // The generic element's value is the exclusive limit, so the generic element itself gets no
    // name from this table.
    NAME_TABLE elements{VSYM_NAMESPACE_DEV_ELEMENT, DEV_GENERIC_ELEMENT_VALUE, "DEV_ELEMENT_"};
    NAME_TABLE iports{DB_INPUT_PORT_TYPE_NAMESPACE, DB_INPUT_PORT_TYPE_MAX_VALUE, "DB_IPORT_"};
    NAME_TABLE oports{DB_OUTPUT_PORT_TYPE_NAMESPACE, DB_OUTPUT_PORT_TYPE_MAX_VALUE, "DB_OPORT_"};
    NAME_TABLE atom_types{CDB_ATOM_TYPE_NAMESPACE, CDB_ATOM_TYPE_MAX_VALUE, "CDB_ATOM_"};
    // Sorted by value and free of duplicates, which list_element maintains. An element that only
    // received a generated name from a query is not listed.
    std::vector<DEV_ELEMENT_ENUM> listed_elements;
    // A port type's name on one element, where the element names it its own way.
    std::map<std::pair<uint32_t, uint32_t>, std::string> element_iports;
    // Keyed by element first and port type second. These names are plain text and are not entered
    // in the port tables, so dsym_symbol_to_enum does not learn them.
    std::map<std::pair<uint32_t, uint32_t>, std::string> element_oports;

    REGISTRY() {
        // Elements every part of the supported families names the same way.
        static const struct {
            uint16_t value;
            const char* name;
        } known[] = {
            {646, "IO_INPUT_BUFFER"},
            {647, "IO_OUTPUT_BUFFER"},
            {649, "IO_PAD"},
            {3368, "HSSI_8G_TX_PCS"},
            {3372, "HSSI_PMA_AUX"},
            {3377, "HSSI_PMA_TX_CGB"},
            {3383, "HSSI_TX_PLD_PCS_IF"},
            {3433, "HSSI_ADAPT_TX"},
            {3489, "HSSI_PLDADAPT_RX"},
            {3490, "HSSI_PLDADAPT_TX"},
            {3495, "HSSI_PMA_CGB_MASTER"},
            {3537, "TE_TEST_ATOM"},
            {3542, "PMA_UC"},
            {3555, "PMA_RX_ATT"},
            {3557, "PMA_TX_ATT"},
        };
        // Going through list_element both names and lists these elements; the ports and atom type
        // below are only named.
        for (const auto& k : known) list_element(k.value, k.name);
        // The SoC memory front end and its core-side clock inputs and read-data outputs.
        atom_types.name(320, "VUZUR_ZE_SOC_MPFE");
        iports.name(17390, "DB_IPORT_F2SDRAM_CLK");
        iports.name(17391, "DB_IPORT_F2SOC_CLK");
        oports.name(31390, "DB_OPORT_F2SDRAM_RDATA");
        oports.name(31391, "DB_OPORT_F2SOC_RDATA");
    }

    // A value already listed is only renamed. With 647 and 649 listed, 648 is inserted between
    // them, and a second call for 648 leaves the list as it is.
    void list_element(uint16_t value, const char* name) {
        elements.name(value, name);
        const auto element = static_cast<DEV_ELEMENT_ENUM>(value);
        auto it = std::lower_bound(listed_elements.begin(), listed_elements.end(), element);
        if (it == listed_elements.end() || *it != element) listed_elements.insert(it, element);
    }
};

// Built and seeded on the first call, so code running in another file's static initializers gets a
// complete registry too.
REGISTRY& registry() {
    static REGISTRY r;
    return r;
}

// The known element names are interned when the library loads: a name is looked up as a
// symbol (VSYM::get) before anyone may have asked the library anything.
const bool g_known_elements_named = (registry(), true);

// Zero counts as no element, whereas in_range accepts zero for ports and atom types.
bool valid_element(uint32_t value) { return value != 0 && value < DEV_GENERIC_ELEMENT_VALUE; }

// The caller works out `valid`, since elements and ports have different range rules. Without the
// check, symbol_of would store a made-up name for whatever number it was given.
boost::optional<VSYM_SCOPED_SYMBOL> symbol_in(NAME_TABLE& table, uint32_t value, bool valid) {
    if (!valid) return boost::none;
    return table.symbol_of(value);
}

// The decimal form bypasses the table. Any other representation yields the name, which may be
// generated and stored on the way.
std::string string_in(NAME_TABLE& table, uint32_t value, bool valid, int representation) {
    if (!valid) return "";
    if (representation == DSYM_STRING_DECIMAL) return std::to_string(value);
    return table.symbol_of(value).cname();
}

}  // namespace

// The registrations (dsym_testing.h) stay beside the registry they fill.
void dsym_register_element(uint16_t element, const char* name) {
    // An unusable value or an empty name is ignored without notice, and an earlier name stays in
    // force. The other registrations behave the same way.
    if (!valid_element(element) || name == nullptr || *name == '\0') return;
    registry().list_element(element, name);
}

void dsym_register_input_port_type(uint32_t port_type, const char* name) {
    if (!registry().iports.in_range(port_type) || name == nullptr || *name == '\0') return;
    registry().iports.name(port_type, name);
}

void dsym_register_atom_type(uint32_t atom_type, const char* name) {
    if (!registry().atom_types.in_range(atom_type) || name == nullptr || *name == '\0') return;
    registry().atom_types.name(atom_type, name);
}

void dsym_register_output_port_type(uint32_t port_type, const char* name) {
    if (!registry().oports.in_range(port_type) || name == nullptr || *name == '\0') return;
    registry().oports.name(port_type, name);
}

// Overrides the port's name on this one element and leaves the general name alone. A second call
// for the same pair replaces the first.
void dsym_register_element_input_port(uint16_t element, uint32_t port_type, const char* name) {
    if (!valid_element(element) || !registry().iports.in_range(port_type) || name == nullptr || *name == '\0') return;
    registry().element_iports[{element, port_type}] = name;
}

void dsym_register_element_output_port(uint16_t element, uint32_t port_type, const char* name) {
    if (!valid_element(element) || !registry().oports.in_range(port_type) || name == nullptr || *name == '\0') return;
    registry().element_oports[{element, port_type}] = name;
}

// Refers to the live list: registering a new element later changes it and can invalidate iterators
// held by the caller.
const std::vector<DEV_ELEMENT_ENUM>& dsym_get_dev_element_enums() { return registry().listed_elements; }

boost::optional<VSYM_SCOPED_SYMBOL> dsym_enum_to_symbol(DEV_ELEMENT_ENUM element) {
    return symbol_in(registry().elements, element, valid_element(element));
}

boost::optional<VSYM_SCOPED_SYMBOL> dsym_enum_to_symbol(DB_INPUT_PORT_TYPE port_type) {
    return symbol_in(registry().iports, port_type, registry().iports.in_range(port_type));
}

boost::optional<VSYM_SCOPED_SYMBOL> dsym_enum_to_symbol(DB_OUTPUT_PORT_TYPE port_type) {
    return symbol_in(registry().oports, port_type, registry().oports.in_range(port_type));
}

// A generated name resolves only after its value has been turned into a symbol or name. If element
// 700 is unregistered, "DEV_ELEMENT_700" gives none until then.
template <> boost::optional<DEV_ELEMENT_ENUM> dsym_symbol_to_enum<DEV_ELEMENT_ENUM>(VSYM_SCOPED_SYMBOL symbol) {
    uint32_t value = 0;
    if (!registry().elements.value_of(symbol, value)) return boost::none;
    return static_cast<DEV_ELEMENT_ENUM>(value);
}

template <> boost::optional<DB_INPUT_PORT_TYPE> dsym_symbol_to_enum<DB_INPUT_PORT_TYPE>(VSYM_SCOPED_SYMBOL symbol) {
    uint32_t value = 0;
    if (!registry().iports.value_of(symbol, value)) return boost::none;
    return static_cast<DB_INPUT_PORT_TYPE>(value);
}

template <> boost::optional<DB_OUTPUT_PORT_TYPE> dsym_symbol_to_enum<DB_OUTPUT_PORT_TYPE>(VSYM_SCOPED_SYMBOL symbol) {
    uint32_t value = 0;
    if (!registry().oports.value_of(symbol, value)) return boost::none;
    return static_cast<DB_OUTPUT_PORT_TYPE>(value);
}

// Finds only seeded or registered atom types, since nothing here asks their table to generate a
// name.
template <> boost::optional<CDB_ATOM_TYPE> dsym_symbol_to_enum<CDB_ATOM_TYPE>(VSYM_SCOPED_SYMBOL symbol) {
    uint32_t value = 0;
    if (!registry().atom_types.value_of(symbol, value)) return boost::none;
    return static_cast<CDB_ATOM_TYPE>(value);
}

std::string dsym_enum_to_string(DEV_ELEMENT_ENUM element, int representation) {
    return string_in(registry().elements, element, valid_element(element), representation);
}

std::string dsym_enum_to_string(DB_INPUT_PORT_TYPE port_type, int representation) {
    return string_in(registry().iports, port_type, registry().iports.in_range(port_type), representation);
}

std::string dsym_enum_to_string(DB_OUTPUT_PORT_TYPE port_type, int representation) {
    return string_in(registry().oports, port_type, registry().oports.in_range(port_type), representation);
}

// The element's own name wins; otherwise the general name is used, which may be a generated one.
// The element is not range-checked, so an unknown one simply gets the general name, while a port
// type out of range gives "".
std::string dsym_port_name_on_element(DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE port_type) {
    const auto own = registry().element_iports.find({element, port_type});
    if (own != registry().element_iports.end()) return own->second;
    return dsym_enum_to_string(port_type, DSYM_STRING_NAME);
}

// Uses the output map, so one port number can carry different input and output names on the same
// element.
std::string dsym_port_name_on_element(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type) {
    const auto own = registry().element_oports.find({element, port_type});
    if (own != registry().element_oports.end()) return own->second;
    return dsym_enum_to_string(port_type, DSYM_STRING_NAME);
}
