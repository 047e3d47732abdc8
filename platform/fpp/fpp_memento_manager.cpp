/*
 * Saves whole placements on a stack, one cell and location pair per cell of the attached design. A
 * check-point's id is its position in that stack, so closing one cuts the stack there and drops
 * the later ones too.
 */
#include "platform/fpp/fpp_memento_manager.h"

#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_types.h"

FPP_MEMENTO_MANAGER* FPP_MEMENTO_MANAGER::get_instance() {
    static FPP_MEMENTO_MANAGER instance;
    return &instance;
}

void FPP_MEMENTO_MANAGER::attach(FPP_DESIGN* design) {
    m_design = design;
    m_saved.clear();
}

int FPP_MEMENTO_MANAGER::checkpoint() {
    PLACEMENT placement;
    if (m_design != nullptr) {
        placement.reserve(m_design->cells().size());
        for (FPP_CELL* cell : m_design->cells()) placement.emplace_back(cell, cell->location());
    }
    m_saved.push_back(std::move(placement));
    return static_cast<int>(m_saved.size()) - 1;
}

void FPP_MEMENTO_MANAGER::undo(int id) {
    FPP_CHECK(id >= 0 && id < static_cast<int>(m_saved.size()));
    // Cells created after the check-point keep their placement state minus the location.
    PLACEMENT& saved = m_saved[static_cast<size_t>(id)];
    // All cells are taken off before any is put back, so two cells that swapped locations return
    // without meeting each other.
    if (m_design != nullptr) {
        for (FPP_CELL* cell : m_design->cells())
            if (cell->location() != nullptr) cell->unplace();
        for (auto& [cell, location] : saved)
            if (location != nullptr) cell->place(location);
    }
    // Cut only now, because saved refers into this vector. With ids 0 to 2 open, undoing 1 leaves
    // just 0.
    m_saved.resize(static_cast<size_t>(id));
}

void FPP_MEMENTO_MANAGER::commit(int id) {
    FPP_CHECK(id >= 0 && id < static_cast<int>(m_saved.size()));
    m_saved.resize(static_cast<size_t>(id));
}

FPP_CHECKPOINT::~FPP_CHECKPOINT() {
    // A check-point that outlived an earlier undo of an enclosing one has nothing left to commit.
    FPP_MEMENTO_MANAGER* manager = FPP_MEMENTO_MANAGER::get_instance();
    if (m_cpid >= 0 && m_cpid < manager->open_checkpoints()) manager->commit(m_cpid);
}

void FPP_CHECKPOINT::undo() {
    FPP_CHECK(m_cpid >= 0);
    FPP_MEMENTO_MANAGER::get_instance()->undo(m_cpid);
    // Ids are reused, so keeping the old one could make the destructor commit a newer check-point.
    m_cpid = -1;
}
