#include "features/hssi_fpp_use_hq_refclk.h"

#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "foundation/hssi_format.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cut/cut_acf_assignment_util.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/gen/gen_string.h"
#include "platform/hdb/hdb_option.h"

#include <string>
#include <vector>

namespace {

// The crossbar inputs IQCLK[8] and IQCLK[9] are the high-quality ones.
constexpr int HQ_INPUT_FIRST = 8;
constexpr int HQ_INPUT_LAST = 9;
// "IQCLK" itself: a shorter name cannot be a bus input of it.
constexpr size_t MIN_IQCLK_NAME_LENGTH = 5;

// The bus index between the first '[' and the first ']' of the name; false when either is missing.
bool bracket_index(const std::string& name, int* index) {
    const size_t open = name.find('[');
    const size_t close = name.find(']');
    if (open == std::string::npos || close == std::string::npos) return false;
    const std::string text = close > open ? name.substr(open + 1, close - open - 1) : std::string();
    *index = gen_atoi(text.c_str());
    return true;
}

}  // namespace

HSSI_FPP_USE_HQ_REFCLK::HSSI_FPP_USE_HQ_REFCLK() = default;
HSSI_FPP_USE_HQ_REFCLK::~HSSI_FPP_USE_HQ_REFCLK() = default;

bool HSSI_FPP_USE_HQ_REFCLK::create_device() {
    const FPP_SYMBOL hq = FPP_SYMBOL::use("HSSI_HQ_REFCLK");
    const FPP_SYMBOL lq = FPP_SYMBOL::use("HSSI_LQ_REFCLK");
    for (FPP_RR_NODE* node : fpp_device()->get_rr_nodes()) {
        if (node->name().find("crossbar") == std::string::npos) continue;
        for (FPP_RR_NODE* fanout : node->fanout()) {
            const std::string& name = fanout->name();
            if (name.size() < MIN_IQCLK_NAME_LENGTH || name.find("IQCLK") == std::string::npos) continue;
            int index = 0;
            if (!bracket_index(name, &index)) continue;
            fanout->add_attribute(index >= HQ_INPUT_FIRST && index <= HQ_INPUT_LAST ? hq : lq);
        }
    }
    return true;
}

bool HSSI_FPP_USE_HQ_REFCLK::create_design() {
    const FPP_SYMBOL hq = FPP_SYMBOL::use("HSSI_HQ_REFCLK");
    const FPP_SYMBOL lq = FPP_SYMBOL::use("HSSI_LQ_REFCLK");
    const FPP_SYMBOL refclk_type = PCC_TRANSLATOR::get().element_to_symbol(DEV_ELEMENT_REFCLK_INPUT);
    for (FPP_CELL* cell : fpp_design()->get_cells(refclk_type)) {
        std::vector<FPP_CELL*> io_clusters;
        hssi_collect_fanin_cells_of_type(io_clusters, cell, "IO_CLUSTER", "");
        if (io_clusters.empty()) continue;

        // The last pin under the cluster that carries the boolean assignment decides.
        bool use_hq = false;
        for (FPP_CELL* descendant : io_clusters.front()->get_descendants(FPP_SYMBOL::NULL_VALUE)) {
            const CDB_ATOM_NODE* atom = atom_of_cell(descendant);
            if (atom == nullptr || !atom->is_modifiable() || !atom->is_io_pad()) continue;
            const HDB_OPTION* option =
                CUT_ACF_ASSIGNMENT_UTIL::get_option_from_acf(atom, HSSI_VARIABLE_XCVR_USE_HQ_REFCLK);
            if (option != nullptr && option->get_value_type() == HDB_VALUE_BOOL) use_hq = option->get_bool_value();
            if (use_hq)
                hssi_debug_trace("PIN FOUND: set_instance_assignment -name XCVR_USE_HQ_REFCLK ON  -to %s",
                                 atom->get_string_hpath());
            else
                hssi_debug_trace("PIN FOUND: set_instance_assignment -name XCVR_USE_HQ_REFCLK OFF -to %s",
                                 atom->get_string_hpath());
        }

        // Mode 0 with the attribute of the other kind: an ON pin's connections are kept off the
        // low-quality crossbar inputs, every other pin's off the two high-quality ones.
        const FPP_SYMBOL attribute = use_hq ? lq : hq;
        for (FPP_LINK* link : cell->links())
            if (link->src() == cell) link->dst()->add_port_restriction(link->dst_port(), attribute, 0);
    }
    return true;
}
