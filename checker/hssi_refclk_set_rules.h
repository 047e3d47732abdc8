// The reference-clock set of a face, as the trial floorplan asks it: the channels that share
// reference-clock pads must be constrained to one strip, PLLs must not take their reference clock from a
// pad locked on another strip, and the set must fit the capacity of one transceiver tile.
#pragma once

#include <cstdint>
#include <string>

class CDB_ATOM_NODE;
class FPP_LOCATION;
class HSSI_CHECKER_REPORT;
class HSSI_ERROR_MESSAGE_CHECKER;
class HSSI_FACE;
enum class HSSI_CAPACITY_OVERFLOW;
struct HSSI_RESOURCE_USAGE;

class HSSI_REFCLK_SET_RULES {
public:
    // Over the checker itself, not the const model: a pad's lock is found by locate_constrained_cell,
    // which reports inconsistent constraints.
    HSSI_REFCLK_SET_RULES(HSSI_ERROR_MESSAGE_CHECKER& model, HSSI_CHECKER_REPORT& report)
        : m_model(model), m_report(report) {}

    // The face's constrained channels must share one strip; PLLs fed from a reference-clock pad locked on
    // another strip are errors.
    void check_refclk_divider_strips(const HSSI_FACE& face);
    // A channel overflow of the face's reference-clock set is posted; a CDR PLL overflow is held back when
    // TX channels and CDR PLLs together exceed the capacity.
    void report_refclk_set_overflow(const HSSI_FACE& face, const HSSI_RESOURCE_USAGE& usage, int32_t capacity,
                                    HSSI_CAPACITY_OVERFLOW overflow);
    // The pin shown for a channel location: its first I/O cluster without "DIFF" in the name, else itself.
    std::string get_io_pin_name(const FPP_LOCATION* location) const;
    // The face's reference clock is bound to the side without GT locations: names its first GT channel
    // in an error; the status is an error even when the face has none.
    void post_illegal_gt_side(const HSSI_FACE& face, const std::string& refclk_path);

private:
    // Of check_refclk_divider_strips, in order.
    // Every constrained channel off the first one's strip is an error; the strip of the first (-1: none).
    int32_t check_channel_strips(const HSSI_FACE& face);
    // The PLLs behind the reference-clock divider of a pad locked off the channels' strip are errors.
    void check_refclk_pad_strip(const CDB_ATOM_NODE* atom, int32_t strip);

    HSSI_ERROR_MESSAGE_CHECKER& m_model;
    HSSI_CHECKER_REPORT& m_report;
};
