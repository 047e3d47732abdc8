/*
 * Runs the device and design builders through interfaces that fill the placer's models, then
 * corrects the requirements of the I/O clusters that came out of the design build. The device step
 * checks the data before it builds from it. The design step ends with the adjustment pass, which
 * looks at the ancestors, input buffers and pads of each I/O cluster cell and so needs the
 * finished cell hierarchy. Both steps hand the same common-input setting to their builders.
 */
#include "modules/hssi_fpp_basic_model.h"

#include "device_model/hssi_device_builder.h"
#include "device_model/hssi_device_data_checker.h"
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_fpp_device_builder_if.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_module_symbol_table.h"
#include "modules/hssi_design_builder.h"
#include "modules/hssi_fpp_design_builder_if.h"
#include "modules/hssi_module_base.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_atom_io.h"
#include "platform/cut/cut_hssi_util.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/pflow/pflow_env.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The transceiver blocks whose reference input an I/O input buffer may feed.
std::vector<DEV_ELEMENT_ENUM> reference_user_elements() {
    // The two elements here are always in the list. Each of the four named ones joins only if its
    // name resolves to a symbol and the symbol to an enum value, so the result has two to six
    // entries.
    std::vector<DEV_ELEMENT_ENUM> elements{DEV_ELEMENT_REFERENCE_USER, DEV_ELEMENT_HARD_IP_CORE};
    for (const char* name : {"Y4416C", "Y4416D", "Y4420C", "Y4420D"}) {
        const VSYM symbol = VSYM::get(name, VSYM_NAMESPACE_DEV_ELEMENT);
        if (symbol.is_null()) continue;
        boost::optional<DEV_ELEMENT_ENUM> element = dsym_symbol_to_enum<DEV_ELEMENT_ENUM>(symbol);
        if (element) elements.push_back(*element);
    }
    return elements;
}

FPP_REQUIREMENT requirement(FPP_SYMBOL name, FPP_SYMBOL value) { return FPP_REQUIREMENT(name, FPP_VAL(value), 1, 0); }

// Removes only the exact pair of name and value, so a requirement of the same name with another
// specific value stays on the cell.
void remove_if_present(FPP_CELL* cell, FPP_SYMBOL name, FPP_SYMBOL value) {
    if (cell->has_requirement(name, FPP_VAL(value))) cell->remove_requirement(requirement(name, value));
}

// The cell was chosen by has_requirement(name, null), which accepts any value, so the requirement
// removed is the one found, whatever its value.
void remove_found(FPP_CELL* cell, FPP_SYMBOL name) {
    // The argument is a copy, so the call does not work from a reference into the entry it is
    // removing.
    if (const FPP_REQUIREMENT* found = cell->requirement(name)) cell->remove_requirement(FPP_REQUIREMENT(*found));
}

}  // namespace

// The setting is read once and kept, so the device and the design are built with the same choice
// even if the configuration is read differently later.
HSSI_FPP_BASIC_MODEL::HSSI_FPP_BASIC_MODEL(PCC_MERGE_ATOM_GROUPS* merge_groups)
    : m_merge_groups(merge_groups), m_use_common_hssi_to_pld_in(cfg_is_on("hssi_use_common_hssi_to_pld_in", false)) {}

HSSI_FPP_BASIC_MODEL::~HSSI_FPP_BASIC_MODEL() = default;

bool HSSI_FPP_BASIC_MODEL::create_device() {
    HSSI_DEVICE_DATA_CHECKER checker(device_data(), device_info());
    checker.run();
    // The interface object is declared before the builder that holds its address, so it is
    // destroyed after it.
    HSSI_FPP_DEVICE_BUILDER_IF builder_if(device_data(), device_info(), module(), &module()->common_symbols(),
                                          fpp_device(), true, true, true);
    HSSI_DEVICE_BUILDER builder(device_data(), device_info(), &builder_if, m_use_common_hssi_to_pld_in);
    builder.build();
    return true;
}

bool HSSI_FPP_BASIC_MODEL::create_design() {
    // Without an environment the netlist is null and is passed to the builder as such.
    CDB_ATOM_NETLIST* netlist = env() != nullptr ? env()->netlist() : nullptr;
    HSSI_FPP_DESIGN_BUILDER_IF builder_if(module(), device_info(), &module()->common_symbols(), fpp_design(),
                                          m_merge_groups);
    HSSI_DESIGN_BUILDER builder(netlist, device_data(), device_info(), &builder_if, module(),
                                m_use_common_hssi_to_pld_in);
    builder.build();
    // Has to follow the build: the pass searches for enclosing cluster cells, and I/O clusters get
    // their parents during the build.
    adjust_io_cluster_requirements();
    return true;
}

bool HSSI_FPP_BASIC_MODEL::adjust_io_cluster_requirements() {
    // The report names the context field the rule reads.
    if (fpp_design() == nullptr) HSSI_INTERNAL_ERROR("m_fpp_design != NULL");
    const FPP_SYMBOL se_io = FPP_SYMBOL::use("SE_IO");
    const FPP_SYMBOL dib = FPP_SYMBOL::use("DIB");
    const FPP_SYMBOL diff_io_in = FPP_SYMBOL::use("DIFF_IO_IN");
    const FPP_SYMBOL hps_io = FPP_SYMBOL::use("HPS_IO");
    const FPP_SYMBOL io_function_name = FPP_SYMBOL::use("IO_FUNCTION");
    const FPP_SYMBOL null = FPP_SYMBOL::NULL_VALUE;
    const FPP_SYMBOL gpio = module()->m_gpio_symbol;
    const FPP_SYMBOL io_function = module()->m_io_function_symbol;
    const HINF_CONST_ARRAY<HINF_CLUSTER_RECORD> records = device_data()->get_cluster_infos();
    const std::vector<DEV_ELEMENT_ENUM> reference_users = reference_user_elements();
    // A feature without its own table falls back to the shared instance.
    HSSI_MODULE_SYMBOL_TABLE* symbols =
        symbol_table() != nullptr ? symbol_table() : HSSI_MODULE_SYMBOL_TABLE::instance();

    // A copy: requirements change below, the cell list does not, but the walk
    // must not depend on it.
    const std::vector<FPP_CELL*> io_clusters = fpp_design()->cells(module()->m_io_cluster_symbol);
    for (FPP_CELL* cell : io_clusters) {
        const FPP_CELL* parent = cell->parent();
        // A prefix test on the direct parent only: "HSSI_TX_CHANNEL_CLUSTER" passes, "IO_CLUSTER"
        // does not. The record search below looks at ancestors further up too.
        const bool under_hssi = parent != nullptr && std::string(parent->type().cname()).rfind("HSSI_", 0) == 0;
        // A cluster without a general-purpose requirement is left wholly alone, so it gets no
        // "DIB" or "HPS_IO" requirement either.
        if (!cell->has_requirement(gpio, FPP_VAL(null))) continue;

        bool enclosed = false;
        HINF_CLUSTER_TYPE_ENUM enclosing_type = HINF_CLUSTER_TYPE_NONE;
        // The first record in table order whose type encloses the cell decides. If records 2 and 5
        // both match, the type of record 2 is used, however the two clusters are nested.
        for (const HINF_CLUSTER_RECORD& record : records) {
            // A record without a cluster type has no cluster cells (and the null type
            // would match any ancestor).
            const FPP_SYMBOL type = symbols->cluster_type_symbol(record.m_cluster_type);
            if (type.is_null() || cell->ancestor(type) == nullptr) continue;
            enclosed = true;
            enclosing_type = record.m_cluster_type;
            break;
        }

        bool reference_use = false;
        for (const FPP_CELL* buffer : cell->get_descendants(module()->m_io_input_buffer_symbol)) {
            const CDB_ATOM_NODE* atom = module()->get_atom_from_fpp_cell(buffer);
            const CDB_ATOM_OTERM* out =
                atom != nullptr ? atom->get_output_term_by_type(HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT, 0) : nullptr;
            if (out == nullptr) continue;
            for (const CDB_ATOM_ITERM* iterm = out->begin_iterm_fanout(1); iterm != nullptr;
                 iterm = iterm->get_next_fanout(3)) {
                // Both conditions must hold for a load to count: the port type here and one of the
                // listed elements below. One such load anywhere in the cluster is enough.
                if (iterm->get_port_type() != HSSI_IPORT_PIN_PERST) continue;
                const DEV_ELEMENT_ENUM load = iterm->get_atom()->get_element_enum();
                if (std::find(reference_users.begin(), reference_users.end(), load) != reference_users.end()) {
                    reference_use = true;
                    break;
                }
            }
            // The break above leaves only the fanout walk; this one ends the search through the
            // buffers.
            if (reference_use) break;
        }

        if (enclosed) {
            // A cluster that feeds a reference input keeps its general-purpose requirements, but
            // still gets the additions for its enclosing type below.
            if (!reference_use) {
                remove_found(cell, gpio);
                remove_if_present(cell, io_function, gpio);
            }
            if (enclosing_type == HSSI_DIB_CLUSTER) {
                cell->add_requirement(requirement(dib, null));
            } else if (enclosing_type == HSSI_HPS_IO_CLUSTER) {
                cell->add_requirement(requirement(hps_io, null));
                // An "HPS_IO" cluster gets two requirements, the plain one and an I/O function
                // with that value, whereas a "DIB" cluster gets one.
                cell->add_requirement(requirement(io_function_name, hps_io));
            }
        }

        const std::vector<FPP_CELL*> pads = cell->get_descendants(module()->m_io_pad_symbol);
        if (pads.empty()) continue;
        // The first pad speaks for the whole cluster; a cluster without pads has already been
        // skipped.
        const CDB_ATOM_NODE* pad_atom = module()->get_atom_from_fpp_cell(pads.front());
        const bool hssi_pin = CUT_ATOM_IO::is_hssi_pin_no_comp(pad_atom) != CUT_HSSI_PIN_NONE;
        // Any one of the three signs is enough, so a cluster that no record encloses can still
        // lose its requirements here.
        if (!(hssi_pin || under_hssi || CUT_HSSI_UTIL::is_hssi_io(pad_atom))) continue;
        if (reference_use) continue;
        // The enclosed case may already have removed some of these, which is why each removal
        // checks for presence first.
        remove_if_present(cell, gpio, null);
        remove_if_present(cell, io_function, gpio);
        remove_if_present(cell, se_io, null);
        remove_if_present(cell, diff_io_in, null);
    }
    return true;
}
