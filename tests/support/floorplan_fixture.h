// What the trial-floorplan tests share: a checker model without device channels, on which a test makes
// strips (of filler channel records, or of PMA-aux blocks), groups of TX channels with their PLLs and
// reference-clock pins, and faces of those groups.
#pragma once

#include "checker/hssi_channel_set.h"
#include "checker/hssi_xcvr_channel.h"
#include "tests/support/checker_fixture.h"

#include <map>
#include <string>
#include <vector>

class CDB_ATOM_NODE;
class FPP_CELL;
class HSSI_ERROR_MESSAGE_CHECKER;
class HSSI_FACE;
class HSSI_XCVR_GROUP;

// The checker's process-wide floorplan flags (run count, constraint found, constraints added, detail
// floorplan attempted and succeeded) back to a fresh process's values.
void reset_floorplan_process_flags();

struct FLOORPLAN_MODEL {
    // The flow's family: 54 gives family mode 1, any other family mode 2.
    explicit FLOORPLAN_MODEL(int family = 54);
    ~FLOORPLAN_MODEL();
    FLOORPLAN_MODEL(const FLOORPLAN_MODEL&) = delete;
    FLOORPLAN_MODEL& operator=(const FLOORPLAN_MODEL&) = delete;

    // A design channel record of a new cell of the type, driven by the PLLs.
    HSSI_XCVR_CHANNEL* record(const std::string& name, std::vector<FPP_CELL*> plls = {},
                              HSSI_CHANNEL_KIND kind = HSSI_CHANNEL_KIND::TX,
                              const std::string& type = "HSSI_TX_CHANNEL_CLUSTER");
    // A group of the model's group list: `members` channels of the kind, each driven by the PLLs, fed by
    // the reference-clock pin `refclk` (one atom per name; none for "").
    HSSI_XCVR_GROUP* group(int members, const std::string& refclk, std::vector<FPP_CELL*> plls = {},
                           HSSI_CHANNEL_KIND kind = HSSI_CHANNEL_KIND::TX);
    FPP_CELL* pll(const std::string& type);
    CDB_ATOM_NODE* atom(const std::string& name);
    // The strip at the index, of `channels` filler TX records named "S<index>_CH<n>", of the type.
    HSSI_CHANNEL_SET* strip(int32_t index, int channels, HSSI_STRIP_TYPE type = HSSI_STRIP_TYPE::PLAIN);
    // A PMA-aux block of `channels` filler records, owned by the model, added to the strip's sub-sets.
    HSSI_CHANNEL_SET* block_of(HSSI_CHANNEL_SET* strip, int channels);
    // A face of the groups (which share a reference clock), with its summed demand; the fixture owns it.
    HSSI_FACE* face(const std::vector<HSSI_XCVR_GROUP*>& groups);

    CHECKER_FIXTURE f;
    HSSI_ERROR_MESSAGE_CHECKER* checker;
    std::vector<HSSI_FACE*> faces;
    std::map<std::string, CDB_ATOM_NODE*> atoms;
    int made = 0;
};
