// The flow's location constraints: where the fitter must place an atom. An atom is constrained to one
// location (a device block, by its global id) or to a region, a box of device coordinates when the
// user gave one; most atoms have no constraint.
//
//   const PFLOW_REGION_CONSTRAINT* constraint = PFLOW_ENV::get()->location_constraints()->get_region_constraint(pad);
//   if (constraint != nullptr && constraint->is_location()) ... constraint->location_gid()
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/fpp/fpp_region_constraint.h"

#include <cstdint>
#include <map>

class CDB_ATOM_NODE;

class PFLOW_REGION_CONSTRAINT {
public:
    static PFLOW_REGION_CONSTRAINT location(DEV_GLOBAL_ID gid) { return PFLOW_REGION_CONSTRAINT(true, gid); }
    static PFLOW_REGION_CONSTRAINT region() { return PFLOW_REGION_CONSTRAINT(false, DEV_ILLEGAL_GLOBAL_ID); }
    // A region the user gave as a box of device coordinates.
    static PFLOW_REGION_CONSTRAINT region(const FPP_BBOX& box) {
        PFLOW_REGION_CONSTRAINT constraint(false, DEV_ILLEGAL_GLOBAL_ID);
        constraint.m_box = box;
        constraint.m_has_box = true;
        return constraint;
    }

    // Constrained to exactly one location (otherwise to a region of several).
    bool is_location() const { return m_location; }
    // The block of that location; DEV_ILLEGAL_GLOBAL_ID for a region.
    DEV_GLOBAL_ID location_gid() const { return m_gid; }
    // Whether the region is a box of device coordinates, and that box (the empty box otherwise).
    bool has_box() const { return m_has_box; }
    const FPP_BBOX& box() const { return m_box; }

private:
    PFLOW_REGION_CONSTRAINT(bool location, DEV_GLOBAL_ID gid) : m_location(location), m_gid(gid) {}
    bool m_location;
    DEV_GLOBAL_ID m_gid;
    FPP_BBOX m_box;
    bool m_has_box = false;
};

class PFLOW_LOCATION_CONSTRAINTS {
public:
    // The atom's constraint; null when it has none.
    const PFLOW_REGION_CONSTRAINT* get_region_constraint(const CDB_ATOM_NODE* atom) const;

    // What the fitter's own operations add for atoms they insert: a location (a block, by its global
    // id) or a region. A later constraint of an atom replaces the earlier one; a null atom gets none.
    void add(const CDB_ATOM_NODE* atom, DEV_GLOBAL_ID location);
    void add_region(const CDB_ATOM_NODE* atom, const PFLOW_REGION_CONSTRAINT& region);

private:
    friend struct PFLOW_LOCATION_CONSTRAINTS_TESTING;           // read back (pflow_location_constraints_testing.h)
    std::map<uint32_t, PFLOW_REGION_CONSTRAINT> m_constraints;  // by atom id
};
