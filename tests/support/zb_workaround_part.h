// What the tests of the unused-channel and RX-pin-reference work-arounds share: a listed ZB part of six
// channels with a three-channel design, pads, a CLKUSR pin whose pad cell is placed, and both strips
// powered. The feature under test is the module's only feature after the basic model; the test places
// the design's cells it wants used and calls the feature's post-placement hook itself (the driver's
// placer would stack every unplaced cell on one location).
#pragma once

#include "platform/dev/dev_power_enums.h"
#include "platform/hdb/hdb_namespace.h"
#include "tests/support/clkusr_design.h"
#include "tests/support/feature_fixture.h"

#include <memory>
#include <string>
#include <vector>

struct ZB_WORKAROUND_PART {
    explicit ZB_WORKAROUND_PART(bool listed = true);
    ~ZB_WORKAROUND_PART();

    // Supply 34 of a strip's power region (17 left, 18 right), in mV.
    static void power(DEV_POWER_REGION_ENUM region, int mv);
    // Adds the feature, builds the models and puts the CLKUSR pad's cell (or that of another pad atom)
    // on the CLKUSR pad.
    template <typename FEATURE> FEATURE* build(FEATURE* feature, CDB_ATOM_NODE* clkusr_pad = nullptr) {
        f.add(feature);
        build_models(clkusr_pad);
        return feature;
    }
    // The location of a channel's CDR PLL (3492) or TX buffer (3376) on strip 0.
    FPP_LOCATION* location(int channel, DEV_ELEMENT_ENUM element);
    // Puts the design's cell of that element of a design channel on the channel's location.
    void place(int channel, DEV_ELEMENT_ENUM element);
    // The flow netlist's top-level atoms whose names contain the text, and those of them of an element.
    std::vector<CDB_ATOM_NODE*> inserted(const std::string& name_part) const;
    std::vector<CDB_ATOM_NODE*> inserted_of(DEV_ELEMENT_ENUM element,
                                            const std::string& name_part = "WORKAROUND_FITTER_INSERTED_") const;

    FEATURE_FIXTURE f;
    HDB_NAMESPACE name_space;  // the design's, rooted at the design's root instance
    std::unique_ptr<CLKUSR_DESIGN> clkusr;
    FPP_LOCATION* clkusr_location = nullptr;

private:
    void build_models(CDB_ATOM_NODE* clkusr_pad);
};
