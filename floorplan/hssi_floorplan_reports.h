// Readable reports of the trial floorplan: the design report (faces, their reference clocks and
// groups), posted line by line as information when a floorplan run ended with a finding or the debug
// option is on, and the debug line of a placement in the form of a location assignment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FPP_CELL;
class FPP_LOCATION;
class HSSI_CHANNEL_SET;
class HSSI_ERROR_MESSAGE_CHECKER;
class HSSI_FACE;
class HSSI_XCVR_GROUP;

// The device floorplan report: every strip's (or PMA-aux block's) channels with their pins.
void hssi_report_device_floorplan(const HSSI_ERROR_MESSAGE_CHECKER* checker);
// Posts the title and, per face, its reference clocks and its groups' reports; nothing for no faces.
void hssi_report_design_info(const HSSI_ERROR_MESSAGE_CHECKER* checker, const std::vector<HSSI_FACE*>& faces);
// Posts the group's report lines: its summary, its PMA-aux input, its members and its PLLs.
void hssi_report_group(const HSSI_ERROR_MESSAGE_CHECKER* checker, const HSSI_XCVR_GROUP& group);
// The report text of the set's own channel `index`, numbered from `offset`, in the right or left column.
std::string hssi_report_channel_pins(const HSSI_ERROR_MESSAGE_CHECKER* checker, const HSSI_CHANNEL_SET& set,
                                     int32_t offset, int32_t right_column, int32_t index);
// Prints "set_location_assignment <location> -to <cell> # <cell> <site>" with the cell's id.
void hssi_print_location_assignment(const FPP_CELL* cell, const FPP_LOCATION* location);
