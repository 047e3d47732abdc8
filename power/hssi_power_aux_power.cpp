// The strips' auxiliary blocks after placement: calibration engines of idle strips powered down,
// auxiliary blocks kept up where transceivers or a neighbouring memory interface need them.
#include "power/hssi_power_aux_power.h"

#include "power/hssi_fpp_power_supply.h"

#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cga/cga_interface.h"
#include "platform/emif/emif.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/pcc_module.h"
#include "platform/hinf/hinf_device_data.h"

#include <vector>

namespace {

// Sets the atom's enum parameter unless it holds the value already or may not change.
void set_enum_if_changed(CDB_ATOM_NODE* atom, CGA_PARAM_ID key, int current_value, int newValue) {
    // Skipping an equal value avoids a needless write, and an atom that may not be modified keeps
    // its value without an error.
    if (current_value == newValue || !atom->is_modifiable()) return;
    HSSI_ASSERT(cga_current_interface()->set_enum_data(atom, key, newValue));
}

}  // namespace

// Keeps references to the feature and its model, so this object must not outlive the feature.
HSSI_POWER_AUX_POWER::HSSI_POWER_AUX_POWER(HSSI_FPP_POWER_SUPPLY& power) : m_power(power), m_model(power.model()) {}

// The two overloads differ only in the mode's type. The key is not checked against it, so the
// caller has to pair the parameter with its own mode enum.
void HSSI_POWER_AUX_POWER::set_atom_enum_if_changed(CDB_ATOM_NODE* atom, unsigned key, int current_value,
                                                    HSSI_PM_UC_POWER_DOWN_MODE mode) {
    set_enum_if_changed(atom, key, current_value, static_cast<int>(mode));
}

void HSSI_POWER_AUX_POWER::set_atom_enum_if_changed(CDB_ATOM_NODE* atom, unsigned key, int current_value,
                                                    HSSI_PMA_AUX_POWER_DOWN_MODE mode) {
    set_enum_if_changed(atom, key, current_value, static_cast<int>(mode));
}

// Goes by the strips that have supply atoms and looks up the auxiliary atoms of each; a strip with
// no auxiliary atoms is skipped, and without device data nothing changes.
void HSSI_POWER_AUX_POWER::power_down_unused_pm_uc() {
    const HINF_DEVICE_DATA* data = m_power.device_data();
    if (data == nullptr) return;
    for (const auto& [strip, users] : m_model.strip_supply_atoms()) {
        auto aux = m_model.strip_aux_atoms().find(strip);
        if (aux == m_model.strip_aux_atoms().end()) continue;
        const bool unused = m_model.strip_is_unused(strip);
        for (CDB_ATOM_NODE* atom : aux->second) {
            // A strip's auxiliary list can hold several block types; only the calibration engines
            // are handled here, the others in set_pma_aux_power_modes.
            if (atom->get_element_enum() != data->get_pm_uc_element()) continue;
            int value = 0;
            cga_current_interface()->get_enum_data(atom, HSSI_PARAM_PMA_UC_POWER_DOWN, &value);
            set_atom_enum_if_changed(atom, HSSI_PARAM_PMA_UC_POWER_DOWN, value,
                                     unused ? HSSI_PM_UC_POWER_DOWN_MODE::STRIP_UNUSED
                                            : HSSI_PM_UC_POWER_DOWN_MODE::STRIP_USED);
        }
    }
}

// Clears the old records, asks the memory interface which I/O columns need an auxiliary block,
// then decides block by block. Each decision goes both to the atom's parameter and to the strip
// and tile records, which must agree.
void HSSI_POWER_AUX_POWER::set_pma_aux_power_modes() {
    m_model.clear_power_up({});
    bool left_col_needs_hssi_aux = true;
    bool right_col_needs_hssi_aux = true;
    const HINF_DEVICE_DATA* data = m_power.device_data();
    const int number_of_strips = static_cast<int>(m_model.strip_supply_atoms().size());
    // With no strips the query is skipped and the two flags keep their initial true, which has no
    // effect because the strip loop then has nothing to visit.
    if (number_of_strips > 0) {
        const bool answered = EMIF::do_io_columns_require_hssi_aux(m_power.fpp_design(), m_power.fpp_device(),
                                                                   &left_col_needs_hssi_aux, &right_col_needs_hssi_aux);
        // The answer depends on where the I/O cells sit, so this method must run after they are
        // placed.
        if (!answered)
            HSSI_INTERNAL_ERROR("EMIF::do_io_columns_require_hssi_aux() called before all the I/O cells were placed");
        if (left_col_needs_hssi_aux)
            hssi_debug_trace("EMIF NEEDS PMA_AUX left_col_needs_hssi_aux, hssi_strips: %d", number_of_strips);
        if (right_col_needs_hssi_aux) hssi_debug_trace("EMIF NEEDS PMA_AUX right_col_needs_hssi_aux, number_of_strips");
    }
    // First and last keys of the ordered strip map, taken as the left and right edge. With a
    // single strip both are the same id; -1 stands for no strip.
    const int left_strip = number_of_strips > 0 ? m_model.strip_supply_atoms().begin()->first : -1;
    const int right_strip = number_of_strips > 0 ? m_model.strip_supply_atoms().rbegin()->first : -1;

    for (const auto& [strip, users] : m_model.strip_supply_atoms()) {
        // Recorded as down before the checks below, so a strip with no auxiliary atoms, or a
        // device without data, still has an entry.
        m_model.set_strip_power_up({}, strip, false);
        auto aux = m_model.strip_aux_atoms().find(strip);
        if (aux == m_model.strip_aux_atoms().end() || data == nullptr) continue;
        const bool unused = m_model.strip_is_unused(strip);
        for (CDB_ATOM_NODE* atom : aux->second) {
            if (atom->get_element_enum() != data->get_pma_aux_element()) continue;
            // The atom's id is the cell's payload, which leads from the netlist atom to its placed
            // cell and from there to the tile.
            const FPP_CELL* cell = m_power.fpp_design()->cell_with_payload(static_cast<FPP_PAYLOAD>(atom->get_id()));
            const int tile =
                cell != nullptr && cell->location() != nullptr
                    ? m_power.tile_of_gid(static_cast<int>(PCC_MODULE::get_gid_from_fpp_location(cell->location())))
                    : -1;
            // Starts as down, so a block that is not needed leaves an explicit entry; it is raised
            // at the end of the iteration if the block must be up.
            m_model.set_tile_power_up({}, tile, false);
            int current_value = 0;
            cga_current_interface()->get_enum_data(atom, HSSI_PARAM_PMA_AUX_POWER_DOWN, &current_value);
            // Stays false for an idle strip between the two outer ones, whatever the memory
            // interface answered.
            bool up = false;
            // A strip in use keeps its blocks up regardless of the I/O columns; the column flags
            // count only for idle strips. With idle strips 0, 1 and 2, left needed and right not,
            // strip 0 is up and strips 1 and 2 are down.
            if (!unused) {
                up = true;
                if (strip == left_strip)
                    hssi_debug_trace("HSSI NEEDS PMA_AUX LEFT STRIP POWERED UP, strip_id: %d", strip);
                else if (strip == right_strip)
                    hssi_debug_trace("HSSI NEEDS PMA_AUX RIGHT STRIP POWERED UP, strip_id: %d", strip);
            } else if (number_of_strips == 1) {
                // Must be tested before the left and right cases: a lone strip equals both ids and
                // would otherwise match the left case, ignoring a need of the right column.
                up = left_col_needs_hssi_aux || right_col_needs_hssi_aux;
                // One strip serves both columns; the trace names it as the left one whichever asked.
                if (up) hssi_debug_trace("EMIF NEEDS PMA_AUX LEFT STRIP POWERED UP, strip_id: %d", strip);
            } else if (strip == left_strip) {
                // With more than two strips only the outermost ones border an I/O column; the strips
                // between them serve no memory interface and are powered down.
                up = left_col_needs_hssi_aux;
                if (up) hssi_debug_trace("EMIF NEEDS PMA_AUX LEFT STRIP POWERED UP, strip_id: %d", strip);
            } else if (strip == right_strip) {
                up = right_col_needs_hssi_aux;
                if (up) hssi_debug_trace("EMIF NEEDS PMA_AUX RIGHT STRIP POWERED UP, strip_id: %d", strip);
            }
            // Written in both directions, so a block powered down earlier comes back up when it is
            // needed now.
            set_atom_enum_if_changed(atom, HSSI_PARAM_PMA_AUX_POWER_DOWN, current_value,
                                     up ? HSSI_PMA_AUX_POWER_DOWN_MODE::POWERED_UP
                                        : HSSI_PMA_AUX_POWER_DOWN_MODE::POWERED_DOWN);
            // Only raises the strip record: one block that is up is enough, and a later block of
            // the same strip does not lower it again.
            if (up) {
                m_model.set_strip_power_up({}, strip, true);
                m_model.set_tile_power_up({}, tile, true);
            }
        }
    }
    // Traced after the loop because a strip's record can still change from down to up while its
    // blocks are visited.
    for (const auto& [strip, up] : m_model.strip_power_up())
        hssi_debug_trace(up ? "PMA_AUX IN STRIP %d MUST BE POWERED UP, hssi_strips: %d"
                            : "PMA_AUX IN STRIP %d MUST BE POWERED DOWN, hssi_strips: %d",
                         strip, number_of_strips);
    for (const auto& [gid, up] : m_model.tile_power_up())
        hssi_debug_trace(up ? "PMA_AUX GID %d MUST BE POWERED UP" : "PMA_AUX GID %d MUST BE POWERED DOWN", gid);
}
