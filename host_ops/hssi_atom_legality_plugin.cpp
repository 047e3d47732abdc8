#include "host_ops/hssi_atom_legality_plugin.h"

#include "foundation/hssi_assert.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dsym.h"
#include "platform/vsym/vsym.h"

namespace {

// The names resolve through the device library; one it does not know is its optional-value assertion.
template <typename ENUM> ENUM resolve(const char* name, int name_space) {
    return dsym_symbol_to_enum<ENUM>(VSYM::use(name, name_space)).get();
}

CDB_ATOM_TYPE soc_mpfe_atom_type() { return resolve<CDB_ATOM_TYPE>("VUZUR_ZE_SOC_MPFE", CDB_ATOM_TYPE_NAMESPACE); }

// Each interface of the memory front end: the clock that makes it used, the read data that must go
// somewhere, and its name in the message.
struct INTERFACE {
    const char* clock_iport;
    const char* rdata_oport;
    const char* name;
};
constexpr INTERFACE INTERFACES[] = {
    {"DB_IPORT_F2SDRAM_CLK", "DB_OPORT_F2SDRAM_RDATA", "f2sdram"},
    {"DB_IPORT_F2SOC_CLK", "DB_OPORT_F2SOC_RDATA", "fpga2hps"},
};

}  // namespace

HSSI_ATOM_LEGALITY_PLUGIN::HSSI_ATOM_LEGALITY_PLUGIN() {
    m_atom_types = new uint16_t[1]{static_cast<uint16_t>(soc_mpfe_atom_type())};
    m_atom_type_count = 1;
}

HSSI_ATOM_LEGALITY_PLUGIN::~HSSI_ATOM_LEGALITY_PLUGIN() { delete[] m_atom_types; }

bool HSSI_ATOM_LEGALITY_PLUGIN::check(CUT_ATOM_LEGALITY* legality, const CDB_ATOM_NODE* atom) {
    HSSI_ASSERT(atom);
    if (atom->get_atom_type() != soc_mpfe_atom_type()) return true;
    if (!cfg_is_on("hssi_check_ze_soc_mpfe_connection", true)) return true;
    for (const INTERFACE& interface : INTERFACES) {
        const CDB_ATOM_ITERM* clock = atom->get_input_term_by_type(
            resolve<DB_INPUT_PORT_TYPE>(interface.clock_iport, DB_INPUT_PORT_TYPE_NAMESPACE));
        if (clock == nullptr || !clock->is_connected(false)) continue;
        CUT_ATOM_OPORT_MUST_HAVE_FANOUT_LEGALITY_RULE rule(
            resolve<DB_OUTPUT_PORT_TYPE>(interface.rdata_oport, DB_OUTPUT_PORT_TYPE_NAMESPACE), 0, 0, 0);
        rule.add_sub_msg_for_display_if_necessary(msg_EHSSI_HSSI_INTERFACE_NOT_CONNECTED(interface.name));
        rule.process(legality, atom);
    }
    return legality->is_legal();
}

namespace HSSI {

void load_cut_atom_legality_plugin() {
    // The framework keeps the plug-in to the end of the process.
    CUT_ATOM_LEGALITY::add_plugin(new HSSI_ATOM_LEGALITY_PLUGIN());
}

}  // namespace HSSI
