// Interned symbols of the suite: one table of (namespace, name) pairs, each a 32-bit id,
// so that symbols compare as integers. Id 0 is the null symbol.
#pragma once

#include <cstdint>
#include <string>

// Namespaces the plug-in relies on.
enum VSYM_NAMESPACE : int {
    VSYM_NAMESPACE_GENERAL = 0,
    VSYM_NAMESPACE_FPP = 1,  // placer symbols
    DB_INPUT_PORT_TYPE_NAMESPACE = 8,
    DB_OUTPUT_PORT_TYPE_NAMESPACE = 9,
    CDB_ATOM_TYPE_NAMESPACE = 10,     // atom type names
    VSYM_NAMESPACE_DEV_ELEMENT = 12,  // device element names
};

class VSYM {
public:
    VSYM() = default;
    // The existing symbol of that name in the namespace, or the null symbol.
    static VSYM get(const char* name, int name_space);
    // The existing symbol, or a new one.
    static VSYM use(const char* name, int name_space);
    static VSYM from_id(uint32_t id) {
        VSYM s;
        s.m_id = id;
        return s;
    }

    bool is_null() const { return m_id == 0; }
    uint32_t id() const { return m_id; }
    // An id the table does not know reads like the null symbol.
    const char* cname() const;      // "" for the null symbol
    int get_namespace() const;      // -1 for the null symbol
    std::string full_name() const;  // "namespace::name"

    friend bool operator==(VSYM a, VSYM b) { return a.m_id == b.m_id; }
    friend bool operator!=(VSYM a, VSYM b) { return a.m_id != b.m_id; }
    friend bool operator<(VSYM a, VSYM b) { return a.m_id < b.m_id; }

private:
    uint32_t m_id = 0;
};

// The printable name of a namespace ("namespace 7" for one without a name).
std::string vsym_namespace_name(int name_space);
// A scoped symbol is a symbol known to lie in a given namespace.
using VSYM_SCOPED_SYMBOL = VSYM;
