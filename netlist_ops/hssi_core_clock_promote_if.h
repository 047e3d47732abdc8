// How the core-clock operation tells the fitter which transceiver clocks to promote: the atom strategy
// marks input terminals global or local in the netlist itself (and registers source rules); the rule
// strategy hands everything to the core-clock periphery module as promotion rules.
//
// Clock-type lists come from the device data ({count, records}); null stands for the module's own order.
#pragma once

#include "foundation/hssi_foundation_vocabulary.h"
#include "platform/cdb/cdb_clkbuf_clock_type.h"
#include "platform/dev/dev_enums.h"
#include "platform/hinf/hinf_port_info.h"

#include <vector>

class CDB_ATOM_ITERM;
class CDB_ATOM_OTERM;

using HSSI_CLOCK_TYPE_LIST = HINF_CONST_ARRAY<CDB_CLKBUF_CLOCK_TYPE_ENUM>;

class HSSI_CORE_CLOCK_PROMOTE_IF {
public:
    virtual ~HSSI_CORE_CLOCK_PROMOTE_IF();

    // A source rule for a clock output. An output that also drives core routing may stay off the global
    // networks and lets the user override the rule. A negative priority counts as 50.
    virtual void promote_oterm(CDB_ATOM_OTERM* oterm, bool drives_core, const HSSI_CLOCK_TYPE_LIST* clock_types,
                               int priority, bool low_fanout);
    // A source rule for every output of a port type of an element; only the rule strategy has them.
    virtual void promote_port_type(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type,
                                   const HSSI_CLOCK_TYPE_LIST* clock_types, int priority);
    // Decides about one load of a promoted clock output: `dedicated` when the device routes the output
    // to that input on a dedicated path, `candidate` when the clock there may be promoted.
    virtual bool classify_iterm(CDB_ATOM_ITERM* iterm, bool candidate, bool dedicated, bool drives_core);
    // Transceiver inputs that no transceiver clock output can reach: never promoted.
    virtual void handle_illegal_iterms(const std::vector<CDB_ATOM_ITERM*>& iterms);

protected:
    static std::vector<CDB_CLKBUF_CLOCK_TYPE_ENUM> clock_types_or_default(const HSSI_CLOCK_TYPE_LIST* clock_types);
    // The priority a rule gets from a device-data priority.
    static int rule_priority(int priority) { return priority < 0 ? 50 : priority; }
};

class HSSI_CORE_CLOCK_PROMOTE_IF_ATOM final : public HSSI_CORE_CLOCK_PROMOTE_IF {
public:
    // Sets the global type of a modifiable, undecided input; true when the input ends up promoted.
    bool classify_iterm(CDB_ATOM_ITERM* iterm, bool candidate, bool dedicated, bool drives_core) override;
    void handle_illegal_iterms(const std::vector<CDB_ATOM_ITERM*>& iterms) override;
};

class HSSI_CORE_CLOCK_PROMOTE_IF_CCLK final : public HSSI_CORE_CLOCK_PROMOTE_IF {
public:
    explicit HSSI_CORE_CLOCK_PROMOTE_IF_CCLK(bool use_priority) : m_use_priority(use_priority) {}

    void promote_oterm(CDB_ATOM_OTERM* oterm, bool drives_core, const HSSI_CLOCK_TYPE_LIST* clock_types, int priority,
                       bool low_fanout) override;
    void promote_port_type(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type,
                           const HSSI_CLOCK_TYPE_LIST* clock_types, int priority) override;
    // False when it registered a rule that keeps the input off the global networks.
    bool classify_iterm(CDB_ATOM_ITERM* iterm, bool candidate, bool dedicated, bool drives_core) override;
    void handle_illegal_iterms(const std::vector<CDB_ATOM_ITERM*>& iterms) override;

    bool uses_priority() const { return m_use_priority; }

private:
    bool m_use_priority;
};
