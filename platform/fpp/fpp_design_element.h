// What every object of the placer's design shares: an id within its design and a name.
#pragma once

#include "platform/fpp/fpp_types.h"

#include <string>

class FPP_DESIGN_ELEMENT {
public:
    virtual ~FPP_DESIGN_ELEMENT() = default;
    FPP_DESIGN_ELEMENT(const FPP_DESIGN_ELEMENT&) = delete;
    FPP_DESIGN_ELEMENT& operator=(const FPP_DESIGN_ELEMENT&) = delete;

    int id() const { return m_id; }  // creation index in the design
    FPP_DESIGN* design() const { return m_design; }
    const std::string& name() const { return m_name; }
    const char* cname() const { return m_name.c_str(); }
    // Renames the element; the design then finds it by the new name.
    void set_name(const std::string& name);

protected:
    FPP_DESIGN_ELEMENT(FPP_DESIGN* design, int id) : m_design(design), m_id(id) {}

private:
    friend class FPP_DESIGN;
    FPP_DESIGN* m_design;
    int m_id;
    std::string m_name;
};
