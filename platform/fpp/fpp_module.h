// The placer's view of a placement module: the questions the placer asks while it places cells (which
// candidate locations to try first, whether a cell may go to a location, how flexible a cell is). Every
// default leaves the placer's own decision unchanged.
#pragma once

#include <string>
#include <vector>

class FPP_CELL;
class FPP_DESIGN_ELEMENT;
class FPP_LOCATION;
class MSG_POST;

// The region the placer considers for a cell, in device coordinates (inclusive).
struct FPP_BOUNDING_BOX {
    int m_x_min = 0;
    int m_y_min = 0;
    int m_x_max = 0;
    int m_y_max = 0;
};

class FPP_MODULE {
public:
    FPP_MODULE() = default;
    virtual ~FPP_MODULE();
    FPP_MODULE(const FPP_MODULE&) = delete;
    FPP_MODULE& operator=(const FPP_MODULE&) = delete;

    // The module's name in the placer's reports.
    virtual const std::string& name() const;
    // Gives the module a chance to reorder the candidate locations of the element about to be placed.
    virtual void sort_locations(FPP_DESIGN_ELEMENT* element, std::vector<FPP_LOCATION*>& locations);
    // Whether the cell may likely go to the location; `data` is the placer's and passed on unchanged,
    // `msg` may receive a message explaining a refusal (the caller then owns it).
    virtual bool can_likely_place(FPP_CELL* cell, FPP_LOCATION* location, const FPP_BOUNDING_BOX* box, int* data,
                                  MSG_POST** msg);
    // Lets the module widen or narrow how freely the placer may move the cell.
    virtual void adjust_flexibility(FPP_CELL* cell, int& flexibility);
};
