// Builders of the package (dev_pkg_info.h), for the tests, the generators and the stand-in fitter.
#pragma once

#include "platform/dev/dev_pkg_info.h"

#include <string>
#include <vector>

// The next pin id (the existing id for a name already added).
int dev_pkg_info_add_pin(DEV_PKG_INFO& pkg, const std::string& pin_name);
// A pin id that was not added throws std::out_of_range.
void dev_pkg_info_set_pin_bool_data(DEV_PKG_INFO& pkg, int pin_id, int datum, bool value);
void dev_pkg_info_set_pin_int_data(DEV_PKG_INFO& pkg, int pin_id, int datum, int value);
void dev_pkg_info_set_pin_string_data(DEV_PKG_INFO& pkg, int pin_id, int datum, std::string value);
// Bonds the pin to one more pad.
void dev_pkg_info_add_pin_pad_id(DEV_PKG_INFO& pkg, int pin_id, int pad_id);
// Adds the net once and keeps its data; the setters add the net when it is new.
void dev_pkg_info_add_net(DEV_PKG_INFO& pkg, const std::string& net);
void dev_pkg_info_set_net_string_data(DEV_PKG_INFO& pkg, const std::string& net, int datum, std::string value);
void dev_pkg_info_set_net_vec_string_data(DEV_PKG_INFO& pkg, const std::string& net, int datum,
                                          std::vector<std::string> value);
void dev_pkg_info_set_net_2d_string_data(DEV_PKG_INFO& pkg, const std::string& net, int datum,
                                         DEV_PKG_INFO::STRING_TABLE value);
