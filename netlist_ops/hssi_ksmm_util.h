// The process-wide utility of the memory-mapped (KSMM) interface atoms, through which every
// transceiver channel, PLL and clock-generation block is reconfigured: what an interface reaches
// (HSSI_KSMM_IF_TYPE), which pins lie behind it, the user's location of an atom, and conflicting
// locations of an interface the fitter merged. One variant per family (hssi_ksmm_util_za.h,
// hssi_ksmm_util_zb_zc.h), chosen by the flow's base family when the utility is first asked for; it
// keeps no state and computes every answer from the netlist, the assignments and the device data.
//
//   HSSI_KSMM_UTIL* util = HSSI_KSMM_UTIL::get_instance();
//   if (util->classify_interface(ksmm) == HSSI_KSMM_IF_TYPE::RX_ONLY) ...
//   HSSI_KSMM_UTIL::release_instance();  // module destruction
#pragma once

#include "foundation/hssi_load_time.h"
#include "platform/dev/dev_enums.h"

#include <string>
#include <vector>

class CDB_ATOM_NODE;
class HDB_OPTION;
class HSSI_DEVICE_INFO;

// What an interface's reconfiguration output reaches.
enum class HSSI_KSMM_IF_TYPE : int {
    NONE = 0,
    TX_ONLY = 1,
    RX_ONLY = 2,
    TX_AND_RX = 3,
    LCPLL_ONLY = 4,
    MCGB_ONLY = 5,
    MCGB_AND_LCPLL = 6,
    CDRPLL_ONLY = 7,
    CDRPLL_AND_TX = 8,
};

// "NONE", "TX_ONLY", … as the enumerators are written.
const char* hssi_ksmm_if_type_name(HSSI_KSMM_IF_TYPE type);

// One step of a pin route: an output step (input port type "none") goes to the atoms an output bit
// drives, an input step (output port type "none") to the atom that drives an input bit. In the
// load-time tables the atom type is a basic atom type; hssi_ksmm_family_route turns it into the
// family's atom type, which is what HSSI_KSMM_UTIL::collect_route_atoms expects.
using HSSI_KSMM_ROUTE_STEP = HSSI_KSMM_PORT_ROUTE;

// A count of steps and the first of them; the empty route is {0, null}.
struct HSSI_KSMM_ROUTE {
    int m_count = 0;
    const HSSI_KSMM_ROUTE_STEP* m_steps = nullptr;
};

// A load-time table as a route.
HSSI_KSMM_ROUTE hssi_ksmm_route(HSSI_KSMM_PORT_ROUTE_TABLE_ID table);
// A copy of the route whose atom types are the base family's.
std::vector<HSSI_KSMM_ROUTE_STEP> hssi_ksmm_family_route(HSSI_KSMM_ROUTE route, DEV_FAMILY_ENUM base_family);

// The atom's XCVR_RECONFIG_GROUP assignment; null when it has none.
const HDB_OPTION* hssi_reconfig_group_option(const CDB_ATOM_NODE* atom);

class HSSI_KSMM_UTIL {
public:
    // The utility, created on the first call from the flow's base family (HSSI_FAMILY_ZA_8 or _66: ZA; a
    // ZB base family: ZB; a ZC or ZE base family: ZC; anything else is an internal error); later calls
    // return it whatever the family.
    static HSSI_KSMM_UTIL* get_instance();
    // Deletes the utility when there is one; the next get_instance creates a new one.
    static void release_instance();
    static bool exists() { return s_instance != nullptr; }

    virtual ~HSSI_KSMM_UTIL();
    HSSI_KSMM_UTIL(const HSSI_KSMM_UTIL&) = delete;
    HSSI_KSMM_UTIL& operator=(const HSSI_KSMM_UTIL&) = delete;

    // An atom beside which the fitter inserts the blocks a design lacks, or null; may raise `flag`
    // (never clears it) when the atom asks for those blocks without being one to insert beside.
    virtual CDB_ATOM_NODE* get_reference_atom(CDB_ATOM_NODE* atom, bool* flag) = 0;
    // What the interface's reconfiguration output reaches; the atom must be a KSMM interface.
    virtual HSSI_KSMM_IF_TYPE classify_interface(CDB_ATOM_NODE* hssi_ksmm_if_atom) = 0;
    // Posts the conflicts between the group and location assignments of a merged duplex or TX and
    // CDR PLL interface; true when it posted an error.
    virtual bool check_merged_interface_locations(CDB_ATOM_NODE* hssi_ksmm_if_atom) = 0;
    // Appends the atoms the steps (of family atom types) reach from `start`.
    virtual bool collect_route_atoms(CDB_ATOM_NODE* start, const HSSI_KSMM_ROUTE_STEP* steps, int step_count,
                                     std::vector<CDB_ATOM_NODE*>& atoms) = 0;
    // The atom's location assignment text ("" when none); `location_index` becomes the die's index of
    // the location among its element's places, -1 when it names none.
    virtual std::string get_location_assignment(HSSI_DEVICE_INFO* device_info, CDB_ATOM_NODE* atom,
                                                int* location_index) = 0;
    // The routes from an interface to its receive and transmit pins; empty in the base.
    virtual HSSI_KSMM_ROUTE rx_pin_route();
    virtual HSSI_KSMM_ROUTE tx_pin_route();

protected:
    HSSI_KSMM_UTIL() = default;

private:
    static HSSI_KSMM_UTIL* s_instance;
};
