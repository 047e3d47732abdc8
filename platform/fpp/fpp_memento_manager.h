// The placer's check-points: a try places cells under a check-point and then keeps (commit) or rolls
// back (undo) every placement made since. Check-points nest; undoing one also undoes the ones opened
// after it. The manager watches the placement of the design it is attached to.
#pragma once

#include <utility>
#include <vector>

class FPP_CELL;
class FPP_DESIGN;
class FPP_LOCATION;

class FPP_MEMENTO_MANAGER {
public:
    static FPP_MEMENTO_MANAGER* get_instance();

    // The design whose placement check-points save; dropping open check-points.
    void attach(FPP_DESIGN* design);
    FPP_DESIGN* design() const { return m_design; }

    // Opens a check-point; its id is 0 or more.
    int checkpoint();
    // Restores the placement saved at the check-point and closes it and every later one.
    void undo(int id);
    // Keeps the placement and closes the check-point and every later one.
    void commit(int id);
    int open_checkpoints() const { return static_cast<int>(m_saved.size()); }

private:
    FPP_MEMENTO_MANAGER() = default;
    using PLACEMENT = std::vector<std::pair<FPP_CELL*, FPP_LOCATION*>>;
    FPP_DESIGN* m_design = nullptr;
    std::vector<PLACEMENT> m_saved;
};

// A check-point as a scoped object: committed when it ends unless it was undone.
class FPP_CHECKPOINT {
public:
    FPP_CHECKPOINT() : m_cpid(FPP_MEMENTO_MANAGER::get_instance()->checkpoint()) {}
    ~FPP_CHECKPOINT();
    FPP_CHECKPOINT(const FPP_CHECKPOINT&) = delete;
    FPP_CHECKPOINT& operator=(const FPP_CHECKPOINT&) = delete;

    void undo();
    int id() const { return m_cpid; }

private:
    int m_cpid;
};
