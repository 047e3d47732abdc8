// Designs that the host tests and the placer's benchmark write inline: a clocked transmitter, groups of
// duplex channels with their clocking and reconfiguration interface, reference clocks of two LC PLLs.
#pragma once

#include <string>

// A reference clock (pad, input buffer, divider) into an LC PLL, whose TX CGB clocks a TX buffer and its output
// buffer and pad (ZB); no pin assigned.
extern const char* const CLOCKED_TRANSMITTER;

// `groups` groups of the family's blocks, each a reference clock, an LC PLL, a master CGB (ZE: none) and a
// reconfiguration interface with `channels` duplex channels, whose TX CGBs the master CGB bonds; no pin
// assigned. Group g's atoms end in g (refclk_pad3), its channels' in g_c (rx_pad3_1).
std::string several_groups(const std::string& family, int groups, int channels);
// The settings lines that put each group's RX pads on a strip of their own, group g from the first channel of
// strip g, on a part of `strip_channels` channels a strip.
std::string groups_pinned_a_strip_each(int groups, int channels, int strip_channels);
// `clocks` reference clocks (pad, input buffer, divider), each into two LC PLLs: clock i's atoms end in i
// (pad3), its PLLs' in i_k (pll3_1).
std::string reference_clocks_of_two_plls(int clocks);
