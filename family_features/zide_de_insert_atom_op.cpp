/*
 * Works on the netlist after placement, reading from the placer's cell lists which channels of a
 * quad have an occupied FEC block and adding PLD datapath atoms where a partly used quad leaves
 * channels idle. The entry point guards a single run of the main walk. For each quad, a first pass
 * over the channels records usage and picks a model atom and a clock source, and a second pass
 * hands both to the creation step. The passes must stay separate, because idle channels that come
 * before the first used one need the model too. An error ends the walk and leaves atoms already
 * added in place.
 */
#include "family_features/zide_de_insert_atom_op.h"

#include "device_model/hssi_device_data_checker.h"
#include "features/hssi_fixed_device_names.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/amm/amm_connection.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/gen/gen_profile.h"
#include "platform/msg/msg.h"
#include "platform/pflow/pflow_env.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const DUMMY_SUFFIX = "_DUMMY_PLDIF_TO_RELEASE_FEC_RESET";

// The traces of the run need both the switch and debug level 2 for "HSSI".
bool traces_on() { return cfg_is_on("hssi_debug_msg", false) && hssi_debug_level_enabled(2); }

// The location of a grid position; null when the grid has none or the gid names no placer location.
FPP_LOCATION* location_at(const FPP_DEVICE* device, const HSSI_BLOCK_GRID_KEY_TO_GID_MAP& grid,
                          const HSSI_BLOCK_GRID_KEY& key) {
    // The gid found here is the payload of the placer's location; create_dummy_pldif hands the
    // same payload back when it fixes the new atom.
    const auto found = grid.find(key);
    if (found == grid.end() || device == nullptr) return nullptr;
    return device->get_location_by_payload(found->second);
}

}  // namespace

ZIDE_DE_INSERT_ATOM_OP::ZIDE_DE_INSERT_ATOM_OP() = default;
ZIDE_DE_INSERT_ATOM_OP::~ZIDE_DE_INSERT_ATOM_OP() = default;

bool ZIDE_DE_INSERT_ATOM_OP::post_process_legal_placement() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DE_INSERT_ATOM_OP::post_process_legal_placement");
    if (m_done) return true;
    const bool result = work();
    // Set after a failed run too, so a run that stopped halfway is not started again over the
    // atoms it had already created.
    m_done = true;
    return result;
}

bool ZIDE_DE_INSERT_ATOM_OP::work() {
    const bool debug = cfg_is_on("hssi_debug_msg", false);
    const DEV_ELEMENT_ENUM fec_element = hssi_fixed_element("ZE_HSSI_FEC_INGRESS");
    const DEV_ELEMENT_ENUM pldif_element = hssi_fixed_element("ZE_HSSI_PLD_CHNL_DP");
    const DB_INPUT_PORT_TYPE reset_clock = hssi_fixed_iport_type("DB_IPORT_HIO_PLD_RESET_CLK_ROW");
    const FPP_DEVICE* device = fpp_device();

    const HSSI_DEVICE_DATA_CHECKER checker(device_data(), device_info());
    std::set<int> xs;
    std::set<int> ys;
    std::set<int> zs;
    checker.collect_block_coordinates(hssi_fixed_element("IPKORATOP_YXTOP_WRAP"), xs, ys, zs);
    // Just the sizes of the coordinate sets matter: the loops count from 0 to size minus one, so
    // the grid keys are indexes, not raw coordinates. Three distinct x values give shorelines 0, 1
    // and 2, whatever the values are.
    const int shorelines = static_cast<int>(xs.size());
    const int quads = static_cast<int>(ys.size());
    const int channels = static_cast<int>(zs.size());
    HSSI_GID_TO_BLOCK_GRID_KEY_MAP fec_keys;
    HSSI_BLOCK_GRID_KEY_TO_GID_MAP fec_grid;
    HSSI_GID_TO_BLOCK_GRID_KEY_MAP pldif_keys;
    HSSI_BLOCK_GRID_KEY_TO_GID_MAP pldif_grid;
    checker.build_block_grid_index(fec_element, fec_keys, fec_grid);
    checker.build_block_grid_index(pldif_element, pldif_keys, pldif_grid);

    for (int x = 0; x < shorelines; ++x) {
        for (int y = 0; y < quads; ++y) {
            // A position without a FEC block at channel 0 is skipped. Once channel 0 exists, the
            // remaining channels must have a location too, or the run fails.
            if (fec_grid.count(HSSI_BLOCK_GRID_KEY(x, y, 0)) == 0) continue;
            std::vector<bool> used_channels;
            bool any_used = false;
            bool all_used = true;
            CDB_ATOM_NODE* sibling = nullptr;
            CDB_ATOM_OTERM* driver = nullptr;
            for (int c = 0; c < channels; ++c) {
                const FPP_LOCATION* fec_loc = location_at(device, fec_grid, HSSI_BLOCK_GRID_KEY(x, y, c));
                HSSI_ASSERT(fec_loc != NULL);
                if (fec_loc == nullptr) return false;
                const bool used = !fec_loc->get_cells().empty();
                used_channels.push_back(used);
                any_used = any_used || used;
                all_used = all_used && used;
                // The first used channel that yields an atom supplies the model. This test must
                // stay below the push_back: a channel skipped earlier would leave used_channels
                // shorter than the channel count the second loop indexes it by.
                if (sibling != nullptr || !used) continue;
                // PLD datapath positions are one higher than FEC positions: FEC channel 0 goes
                // with PLD position 1, FEC channel 3 with position 4. The second loop uses the
                // same offset.
                const FPP_LOCATION* pldif_loc = location_at(device, pldif_grid, HSSI_BLOCK_GRID_KEY(x, y, c + 1));
                HSSI_ASSERT(pldif_loc != NULL);
                if (pldif_loc == nullptr) return false;
                if (pldif_loc->get_cells().empty()) {
                    std::unique_ptr<MSG_BASE>(
                        msg_EHSSI_HSSI_XCVR_CHANNEL_USES_FEC_WITHOUT_PLDIF(fec_loc->get_cells().front()->name()))
                        ->post();
                    return false;
                }
                CDB_ATOM_NODE* atom = atom_of_cell(pldif_loc->get_cells().front());
                // A cell without an atom is no failure here: sibling stays null and the next used
                // channel is tried.
                if (atom == nullptr) continue;
                sibling = atom;
                if (!hssi_atom_implements_iport(atom, reset_clock)) {
                    HSSI_INTERNAL_ERROR("Atom doesn't implement the input port type.");
                    return false;
                }
                const CDB_ATOM_ITERM* iterm = atom->get_input_term_by_type(reset_clock, 0);
                // The new atoms share this source, so an input that is unconnected or tied to
                // ground or VCC is reported to the user: it offers no clock to copy.
                if (iterm == nullptr || !iterm->is_connected(false) || iterm->is_gnd() || iterm->is_vcc()) {
                    std::unique_ptr<MSG_BASE>(
                        msg_EHSSI_HSSI_PLDIF_RESET_CLK_PORT_DISCONNECTED(
                            atom->get_string_hpath(), dsym_enum_to_string(reset_clock, DSYM_STRING_NAME)))
                        ->post();
                    return false;
                }
                driver = iterm->get_source();
            }
            if (debug) {
                hssi_debug_trace("Inspecting shoreline :%d, quad: %d. The FEC channels usage dashboard:", x, y);
                for (bool used : used_channels) hssi_debug_trace("    %s", used ? "used" : "unused");
            }
            // An idle or fully used quad needs nothing. With four channels used as yes, no, no,
            // yes, the model normally comes from PLD position 1 and the loop below visits
            // positions 2 and 3.
            if (!any_used || all_used || channels <= 0) continue;
            for (int c = 0; c < channels; ++c) {
                if (used_channels[c]) continue;
                FPP_LOCATION* pldif_loc = location_at(device, pldif_grid, HSSI_BLOCK_GRID_KEY(x, y, c + 1));
                HSSI_ASSERT(pldif_loc != NULL);
                if (pldif_loc == nullptr) return false;
                if (!pldif_loc->get_cells().empty()) {
                    if (debug && hssi_debug_level_enabled(2))
                        hssi_debug_trace("There is already an ZE_HSSI_PLD_CHNL_DP atom placed on shoreline: %d, "
                                         "quad: %d, channel: %d (starting from 0)",
                                         x, y, c + 1);
                    continue;
                }
                if (debug && hssi_debug_level_enabled(2))
                    hssi_debug_trace("Adding a dummy ZE_HSSI_PLD_CHNL_DP atom and place it onto shoreline: %d, "
                                     "quad: %d, channel: %d (starting from 0)",
                                     x, y, c + 1);
                if (!create_dummy_pldif(pldif_loc, sibling, driver)) return false;
            }
        }
    }
    return true;
}

bool ZIDE_DE_INSERT_ATOM_OP::create_dummy_pldif(FPP_LOCATION* location, CDB_ATOM_NODE* sibling,
                                                CDB_ATOM_OTERM* driver) {
    const bool debug = traces_on();
    if (location == nullptr) {
        if (debug) hssi_debug_trace("The speficied PLDIF location doesn't exist.");
        return false;
    }
    // Reached when the quad has used channels but none of their PLD cells gave an atom.
    if (sibling == nullptr) {
        if (debug) hssi_debug_trace("Couldn't find any sibling PLDIF atom that is already occupied.");
        return false;
    }
    if (driver == nullptr) {
        if (debug) hssi_debug_trace("Couldn't find the driver to sibling atom I_HIO_PLD_RESET_CLK_ROW port.");
        return false;
    }
    AMM_ATOM_MOD_UTILITY* utility = PFLOW_ENV::get()->atom_mod_utility();
    if (utility == nullptr) return false;
    CDB_ATOM_NODE* dummy = utility->create_atom_by_port_type(
        sibling->get_basic_atom_type(), hssi_fixed_oport_type("DB_OPORT_HIO_DET_LAT_RX_ASYNC_DL_SYNC"), sibling,
        DUMMY_SUFFIX);
    if (dummy == nullptr) return false;
    dummy->set_location(hssi_fixed_element("ZE_HSSI_PLD_CHNL_DP"), static_cast<int>(location->payload()));
    AMM_CONNECTION connection;
    // The same port type and index 0 from which work() read the driver, so the new atom's reset
    // clock has the sibling's source.
    connection.m_src_oterm = driver;
    connection.m_dst_atom = dummy;
    connection.m_dst_port_type = hssi_fixed_iport_type("DB_IPORT_HIO_PLD_RESET_CLK_ROW");
    connection.m_dst_index = 0;
    utility->connect(connection, false);
    return true;
}
