// What the checker-model tests share: a current device with pad information, the placer's device and
// design, an atom netlist with a framework module that makes cells for its atoms, the module the holder
// asks (answering "none" to everything), and builders for channel locations with pads.
#pragma once

#include "checker/hssi_checker_module_if.h"
#include "checker/hssi_legality_checker_if.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_pad.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/pcc_module.h"
#include "platform/pflow/pflow_location_constraints.h"

#include <string>
#include <vector>

class HSSI_ERROR_MESSAGE_CHECKER;
class HSSI_ERROR_MESSAGE_SINGLETON;
class HSSI_XCVR_GROUP;

// The ids of the messages posted so far, in posting order, and the text of one of them.
std::vector<unsigned> posted_message_ids();
std::string posted_message_text(size_t i);
// A new group of the model, last in its group list; the model owns it.
HSSI_XCVR_GROUP* new_model_group(HSSI_ERROR_MESSAGE_CHECKER* checker);

class NO_PAIRING_MODULE : public HSSI_CHECKER_MODULE_IF {
public:
    FPP_CELL* paired_channel_cell(FPP_CELL*) override { return nullptr; }
    FPP_LOCATION* paired_channel_location(FPP_LOCATION*) override { return nullptr; }
    HSSI_CELL_GROUP* cell_group_of(FPP_CELL*, uint8_t& flag) override {
        flag = 0;
        return nullptr;
    }
};

// A legality checker whose PLL rules find nothing: data rates match, no PLL is too fast or too close.
struct QUIET_LEGALITY_CHECKER : HSSI_LEGALITY_CHECKER_IF {
    bool hssi_lc_pll_exceeds_max_frequency_at_location(CDB_ATOM_NODE*, const FPP_DESIGN_ELEMENT*, CUT_MSGR*, int32_t,
                                                       int32_t, int32_t) override {
        return false;
    }
    bool hssi_check_pll_data_rate_matches_channel(const CDB_ATOM_NODE*, const std::string&, const CDB_ATOM_NODE*,
                                                  const CDB_ATOM_NODE*, bool) override {
        return true;
    }
    bool hssi_are_atx_plls_too_close(const CDB_ATOM_NODE*, const CDB_ATOM_NODE*, int32_t, int32_t&, bool,
                                     bool) override {
        return false;
    }
    bool hssi_warn_atx_plls_too_close(const CDB_ATOM_NODE*, const CDB_ATOM_NODE*, int32_t, bool, bool) override {
        return false;
    }
    bool hssi_check_atx_pll_pair_modes(const CDB_ATOM_NODE*, const CDB_ATOM_NODE*, const CDB_ATOM_NODE*,
                                       const CDB_ATOM_NODE*, bool&, bool&) override {
        return false;
    }
    bool hssi_pll_feeds_channel_within_50mhz(const CDB_ATOM_NODE*, const CDB_ATOM_NODE*) override { return false; }
};

struct CHECKER_FIXTURE {
    // The flow's family: 54 gives family mode 1, any other family mode 2.
    explicit CHECKER_FIXTURE(int family = 54);
    ~CHECKER_FIXTURE();

    // One more reference to the holder, made for this fixture's module, design and device.
    HSSI_ERROR_MESSAGE_SINGLETON* acquire();

    // A location of the type; `x` and `y` place it.
    FPP_LOCATION* location(const std::string& type, const std::string& name, int x = 0, int y = 0);
    // An I/O cluster under `parent` with one positive pad location named `pad_name`, whose device pad
    // (a new gid) is returned; the cluster gets an output-buffer leaf when asked.
    DEV_PAD& add_pad(FPP_LOCATION* parent, const std::string& pad_name, bool output_buffer);
    // A negative pad location under a new I/O cluster of `parent`, which channel records never choose.
    void add_negative_pad(FPP_LOCATION* parent, const std::string& pad_name);

    // A cell of the type; with an atom of that name when `with_atom`.
    FPP_CELL* cell(const std::string& type, const std::string& name, bool with_atom = false);
    // An I/O cluster cell under `parent` with a pad cell (with an atom) and, when asked, an output buffer.
    FPP_CELL* add_pad_cell(FPP_CELL* parent, const std::string& pad_name, bool output_buffer);

    NO_PAIRING_MODULE module;
    DEV_DEVICE dev_device;
    FPP_DEVICE fpp_device;
    FPP_DESIGN fpp_design;
    CDB_ATOM_NETLIST netlist;
    CDB_CHIP_DB_ENTRY chip_db_entry{&netlist};
    PCC_MODULE framework;
    // The flow's location constraints while the fixture lives.
    PFLOW_LOCATION_CONSTRAINTS location_constraints;
    int acquired = 0;
    DEV_GLOBAL_ID next_gid = 100;
};
