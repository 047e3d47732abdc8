// Where a design element may go: a region constraint names one location of the placer's device, or a
// box of device coordinates (inclusive corners), or nothing (unconstrained).
#pragma once

#include <string>
#include <utility>

class FPP_LOCATION;

class FPP_BBOX {
public:
    FPP_BBOX() = default;
    FPP_BBOX(int x0, int y0, int x1, int y1) : m_x0(x0), m_y0(y0), m_x1(x1), m_y1(y1) {}
    // The box that holds every location of any device.
    static FPP_BBOX huge_box();

    int x0() const { return m_x0; }
    int y0() const { return m_y0; }
    int x1() const { return m_x1; }
    int y1() const { return m_y1; }
    // Whether `other` lies wholly inside this box.
    bool contains(const FPP_BBOX& other) const;
    // "X<x0>_Y<y0> to X<x1>_Y<y1>".
    std::string describe() const;

    bool operator==(const FPP_BBOX&) const = default;

private:
    int m_x0 = 0;
    int m_y0 = 0;
    int m_x1 = 0;
    int m_y1 = 0;
};

class FPP_REGION_CONSTRAINT {
public:
    // Unconstrained.
    FPP_REGION_CONSTRAINT() = default;
    // Exactly that location.
    explicit FPP_REGION_CONSTRAINT(FPP_LOCATION* location) : m_location(location), m_constrained(location != nullptr) {}
    // Anywhere in the box; the name is the user's name for the region (may be empty).
    FPP_REGION_CONSTRAINT(const FPP_BBOX& box, std::string name)
        : m_box(box), m_name(std::move(name)), m_constrained(true) {}

    bool constrained() const { return m_constrained; }
    // The one location the constraint names; null for a box or no constraint.
    FPP_LOCATION* location() const { return m_location; }
    // The box of a box constraint; the empty box otherwise.
    const FPP_BBOX& box() const { return m_box; }
    const std::string& name() const { return m_name; }
    // Whether the region holds every point of the box: always when unconstrained, never for one location.
    bool contains(const FPP_BBOX& box) const;
    // Whether a location may go to the region: unconstrained, the named location or one under it (where the
    // children of a cell constrained to one location go), or inside the box.
    bool allows(const FPP_LOCATION* location) const;

private:
    FPP_LOCATION* m_location = nullptr;
    FPP_BBOX m_box;
    std::string m_name;
    bool m_constrained = false;
};
