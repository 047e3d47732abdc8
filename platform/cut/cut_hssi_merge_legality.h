// What the fitter utility library knows about merging transceiver atoms of one kind into one: the
// atom comparison, and how each input port of the memory-mapped (KSMM) interface primitives counts
// when two interfaces are compared and their inputs aligned:
// - valid for compare: both interfaces must carry the same signal (the stand-in: 3360 clock, 3361 reset);
// - user input: must be tied to ground on the interface that is merged away (3364);
// - ignored: not compared (3365);
// - every other input: at least one of the two must be tied to ground.
// The family variants (CUT_ZB_HSSI_MERGE_LEGALITY, CUT_ZC_HSSI_MERGE_LEGALITY) answer alike here.
#pragma once

#include "platform/cut/cut_compare_atoms.h"
#include "platform/dev/dev_enums.h"

#include <cstdint>

class CUT_HSSI_MERGE_LEGALITY : public CUT_COMPARE_ATOMS {
public:
    ~CUT_HSSI_MERGE_LEGALITY() override;

    // The check type is the library's comparison kind; the stand-in answers alike for every kind.
    virtual bool is_iport_valid_for_compare(DB_INPUT_PORT_TYPE port_type, uint16_t index, int check_type) const;
    virtual bool is_user_input(DB_INPUT_PORT_TYPE port_type) const;
    virtual bool is_ignored_input(DB_INPUT_PORT_TYPE port_type) const;
};
