// A macrocell of the placer's design: cells the placer moves as one block, one of them preferred as
// the block's anchor. The design owns it; it points to its cells and owns none of them.
#pragma once

#include "platform/fpp/fpp_design_element.h"
#include "platform/fpp/fpp_symbol.h"

#include <vector>

class PCC_MODULE;

class FPP_MACROCELL : public FPP_DESIGN_ELEMENT {
public:
    // A new, empty macrocell of the design, without a type or name yet; `module` is the module that made
    // it. Its id counts the design's macrocells.
    static FPP_MACROCELL* create(FPP_DESIGN* design, PCC_MODULE* module);

    PCC_MODULE* module() const { return m_module; }
    FPP_SYMBOL type() const { return m_type; }
    void set_type(FPP_SYMBOL type) { m_type = type; }
    // Adds the cell to the block; a cell already in it is not added twice.
    void add_child(FPP_CELL* cell);
    // The anchor of the block; it need not be one of the block's own cells.
    void set_preferred_child(FPP_CELL* cell);

private:
    friend class FPP_DESIGN;
    friend struct FPP_MACROCELL_TESTING;  // read-backs (fpp_macrocell_testing.h)
    FPP_MACROCELL(FPP_DESIGN* design, int id, PCC_MODULE* module) : FPP_DESIGN_ELEMENT(design, id), m_module(module) {}

    PCC_MODULE* m_module;
    FPP_SYMBOL m_type;
    std::vector<FPP_CELL*> m_children;
    FPP_CELL* m_preferred_child = nullptr;
};
