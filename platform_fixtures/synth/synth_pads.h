// Pads and I/O standards of synthetic parts: the transceiver pads of a tile (RX and TX
// serial pins per channel, reference-clock pins, optionally PCI Express and GPIO pins),
// each with the pad data the device database gives such a pad and a list of allowed I/O
// standards whose user strings are registered here.
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/dev/dev_pad_info.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace synth {

// --- pad data numbers (the device database's) ---
inline constexpr int PAD_BOOL_BONDED = 0;
inline constexpr int PAD_BOOL_REFCLK = 9;
inline constexpr int PAD_BOOL_HSSI_INPUT = 74;
inline constexpr int PAD_BOOL_HSSI_OUTPUT = 75;
inline constexpr int PAD_BOOL_HSSI_GPIO = 77;
inline constexpr int PAD_BOOL_PCIE = 152;
inline constexpr int PAD_BOOL_CDR_REFCLK_BIDIR = 154;
inline constexpr int PAD_INT_BLOCK_GID = 0;
inline constexpr int PAD_STRING_PIN_NAME = 0;
inline constexpr int PAD_STRING_PAD_TEXT = 4;  // the pin's name in messages ("GXBL0_TX_CH2p", "REFCLK0L")
inline constexpr int PAD_STRING_FUNCTION = 7;
inline constexpr int PAD_STRING_TILE = 12;
inline constexpr int PAD_STRING_IO_BANK = 24;  // the I/O bank the pin powers from ("U20_VQT")
inline constexpr int PAD_STRING_HSSI_LOCATION = 26;

// --- I/O standards of synthetic parts (values chosen here; 0 is none, 1 the default) ---
constexpr DEV_IO_STANDARD_ENUM io_standard(int value) { return static_cast<DEV_IO_STANDARD_ENUM>(value); }
inline constexpr DEV_IO_STANDARD_ENUM IO_STD_HSSI_DIFF = io_standard(40);    // "HIGH SPEED DIFFERENTIAL I/O"
inline constexpr DEV_IO_STANDARD_ENUM IO_STD_CML = io_standard(41);          // "CURRENT MODE LOGIC (CML)"
inline constexpr DEV_IO_STANDARD_ENUM IO_STD_1_8V_CML = io_standard(42);     // "1.8-V CML"
inline constexpr DEV_IO_STANDARD_ENUM IO_STD_HCSL = io_standard(43);         // "HCSL"
inline constexpr DEV_IO_STANDARD_ENUM IO_STD_LVPECL = io_standard(44);       // "LVPECL"
inline constexpr DEV_IO_STANDARD_ENUM IO_STD_1_8V_LVCMOS = io_standard(45);  // "1_8V LVCMOS"
inline constexpr DEV_IO_STANDARD_ENUM IO_STD_LVTTL_3_0 = io_standard(46);    // "3.0-V LVTTL"

// Registers the user strings of the standards above (idempotent).
void register_io_standard_names();

enum class PAD_KIND { RX, TX, REFCLK, REFCLK_CDR_BIDIR, PCIE, GPIO };

// Adds one transceiver pad: the kind's booleans, string 26 (transceiver location text),
// tile (omitted when empty) and function name, the standards in the given order, and the
// block gid when one is given.
DEV_PAD& add_hssi_pad(DEV_PAD_INFO& pads, PAD_KIND kind, const std::string& tile, const std::string& function_name,
                      std::initializer_list<DEV_IO_STANDARD_ENUM> standards, DEV_GLOBAL_ID gid = DEV_ILLEGAL_GLOBAL_ID);

// The pads of one transceiver tile: per channel c an RX pad "rx_serial_ch<c>" and a TX pad
// "tx_serial_ch<c>", then `refclk_count` reference-clock pads "refclk_inp_<k>", then, when
// asked, one PCI Express pad "perst_n" and one GPIO pad "gpio_0". RX and TX pads allow
// {HSSI_DIFF, 1.8-V CML, CML}, reference clocks {HCSL, LVPECL, 1_8V LVCMOS}, the PCI Express
// pad {3.0-V LVTTL, 1_8V LVCMOS}, the GPIO pad {1_8V LVCMOS}. Pad gids are taken from
// `gids` in pad order while it lasts.
void add_hssi_tile_pads(DEV_PAD_INFO& pads, const std::string& tile, int channel_count, int refclk_count,
                        bool with_pcie_and_gpio, const std::vector<DEV_GLOBAL_ID>& gids = {});

}  // namespace synth
