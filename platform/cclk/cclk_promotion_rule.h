// A clock-promotion rule of the core-clock periphery module: which sources (output terminals, or
// every output of an atom type and port type) the module's later promotion pass should put on a
// clock network, or which destinations (input terminals, atom types) it must leave alone, with the
// preferences that go with it. Periphery modules create rules while they prepare the netlist; the
// module keeps every rule for its own pass (CCLK::rules() reads them back).
//
//   CCLK_PROMOTION_RULE* rule = CCLK_PROMOTION_RULE::create();
//   rule->add_src_oterm(oterm);
//   rule->set_debug_str("HSSI");
//   rule->set_allow_user_override(false);
#pragma once

#include "platform/cdb/cdb_clkbuf_clock_type.h"
#include "platform/dev/dev_enums.h"

#include <string>
#include <vector>

class CDB_ATOM_ITERM;
class CDB_ATOM_OTERM;

class CCLK_PROMOTION_RULE {
public:
    // A new rule, owned and kept by the module.
    static CCLK_PROMOTION_RULE* create();
    // The clock types in the module's order of preference; with `with_periphery` the periphery
    // networks follow the global and regional ones.
    static std::vector<CDB_CLKBUF_CLOCK_TYPE_ENUM> get_ordered_clock_type_vector(bool with_periphery);

    // --- sources
    void add_src_oterm(CDB_ATOM_OTERM* oterm) { m_src_oterms.push_back(oterm); }
    void add_src_atom_type(CDB_ATOM_TYPE atom_type) { m_src_atom_types.push_back(atom_type); }
    void add_src_port_type(DB_OUTPUT_PORT_TYPE port_type) { m_src_port_types.push_back(port_type); }
    // --- destinations
    void add_dst_iterm(CDB_ATOM_ITERM* iterm) { m_dst_iterms.push_back(iterm); }
    void add_dst_iterm_vec(const std::vector<CDB_ATOM_ITERM*>& iterms);
    void add_dst_atom_type(CDB_ATOM_TYPE atom_type) { m_dst_atom_types.push_back(atom_type); }
    // --- attributes
    void set_debug_str(const std::string& text) { m_debug_str = text; }
    void set_allow_user_override(bool allow) { m_allow_user_override = allow; }
    void set_preferred_clock_types(const std::vector<CDB_CLKBUF_CLOCK_TYPE_ENUM>& types) {
        m_preferred_clock_types = types;
    }
    void set_priority(int priority) {
        m_priority = priority;
        m_has_priority = true;
    }
    void set_low_fanout(bool low_fanout) { m_low_fanout = low_fanout; }

    // --- read back
    const std::vector<CDB_ATOM_OTERM*>& src_oterms() const { return m_src_oterms; }
    const std::vector<CDB_ATOM_TYPE>& src_atom_types() const { return m_src_atom_types; }
    const std::vector<DB_OUTPUT_PORT_TYPE>& src_port_types() const { return m_src_port_types; }
    const std::vector<CDB_ATOM_ITERM*>& dst_iterms() const { return m_dst_iterms; }
    const std::vector<CDB_ATOM_TYPE>& dst_atom_types() const { return m_dst_atom_types; }
    const std::string& debug_str() const { return m_debug_str; }
    bool allow_user_override() const { return m_allow_user_override; }
    const std::vector<CDB_CLKBUF_CLOCK_TYPE_ENUM>& preferred_clock_types() const { return m_preferred_clock_types; }
    bool has_priority() const { return m_has_priority; }
    int priority() const { return m_priority; }
    bool low_fanout() const { return m_low_fanout; }

private:
    std::vector<CDB_ATOM_OTERM*> m_src_oterms;
    std::vector<CDB_ATOM_TYPE> m_src_atom_types;
    std::vector<DB_OUTPUT_PORT_TYPE> m_src_port_types;
    std::vector<CDB_ATOM_ITERM*> m_dst_iterms;
    std::vector<CDB_ATOM_TYPE> m_dst_atom_types;
    std::string m_debug_str;
    bool m_allow_user_override = false;
    std::vector<CDB_CLKBUF_CLOCK_TYPE_ENUM> m_preferred_clock_types;
    bool m_has_priority = false;
    int m_priority = 0;
    bool m_low_fanout = false;
};
