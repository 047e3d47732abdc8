// The last netlist operation of the ZB and ZC modules before placement. It
// 1. reads the XCVR_RECONFIG_GROUP assignments of every modifiable memory-mapped (KSMM) interface and
//    of the pins or CDR PLLs behind it, recording which interfaces belong to which group;
// 2. inserts the PMA_AUX and PMA_UC blocks the device needs and the design lacks;
// 3. merges each pair of simplex interfaces that the user put into one group into one interface,
//    after aligning their inputs;
// 4. optionally disconnects the ground ties of the test-engine atoms.
//
//   HSSI_PREPROCESS_NETLIST preprocess(device_data, device_info, netlist, atom_mod);
//   const bool ok = preprocess.work();
//
// Every change goes through the flow's atom-modification utility; the messages are collected and
// posted at the end of the run, whatever its result.
#pragma once

#include "netlist_ops/hssi_reconfig_group_record.h"
#include "platform/dev/dev_enums.h"

#include <string>
#include <vector>

class AMM_ATOM_MOD_UTILITY;
class CDB_ATOM_ITERM;
class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;
class CUT_HSSI_MERGE_LEGALITY;
class CUT_MSGR;
class HINF_DEVICE_DATA;
class HSSI_DEVICE_INFO;

// An input bit of an atom that a merge ties to ground, as the other interface has it.
struct HSSI_GROUND_TIE {
    CDB_ATOM_NODE* m_atom = nullptr;
    DB_INPUT_PORT_TYPE m_port_type{};
    uint16_t m_index = 0;
};

// Whether the first interface can be merged into the second.
enum class HSSI_MERGE_CHECK {
    MERGEABLE,
    NOT_MERGEABLE,
    // A term is unconnected, or present on one interface only without a ground tie: no alignment can
    // make the two alike.
    UNALIGNABLE,
};

class HSSI_PREPROCESS_NETLIST {
public:
    // Borrows all four; the utility may be null only for a netlist that needs no change.
    HSSI_PREPROCESS_NETLIST(const HINF_DEVICE_DATA* device_data, HSSI_DEVICE_INFO* device_info,
                            CDB_ATOM_NETLIST* netlist, AMM_ATOM_MOD_UTILITY* atom_mod);

    // False, the netlist untouched, when "zide_db_fpp_module_enable_netlist_preprocessor" is off; else
    // the result of preprocess.
    bool work();
    // The run; true unless a user error was found.
    bool preprocess();

    // What the last run recorded; a record of an interface the run merged away names the one it went into.
    const HSSI_RECONFIG_GROUP_RECORD_SET& records() const { return m_records; }
    const HSSI_RECONFIG_GROUP_MAP& groups() const { return m_groups; }

    // --- the merge of two interfaces (hssi_preprocess_netlist_merge.cpp)
    // Whether `atom1` can be merged into `atom2`; fills `ties` with the ground ties the merge needs
    // where only one of the two has an input bit, which the caller makes only when it aligns the pair.
    HSSI_MERGE_CHECK can_merge_interfaces(const CUT_HSSI_MERGE_LEGALITY& legality, CDB_ATOM_NODE* atom1,
                                          CDB_ATOM_NODE* atom2, std::vector<HSSI_GROUND_TIE>* ties) const;
    // Gives `atom1` the drivers it must share with `atom2` (and the reverse where `atom1` has the
    // driver); false, nothing changed, when a term stands in the way.
    bool align_interface_inputs(const CUT_HSSI_MERGE_LEGALITY& legality, CDB_ATOM_NODE* atom1, CDB_ATOM_NODE* atom2);
    // The same for the inputs that the comparison does not check, without the user-input rule.
    bool align_uncompared_inputs(const CUT_HSSI_MERGE_LEGALITY& legality, CDB_ATOM_NODE* atom1, CDB_ATOM_NODE* atom2);

private:
    bool read_reconfig_groups(CUT_MSGR* collector, CDB_ATOM_NODE* hssi_ksmm_if_atom,
                              const std::vector<HSSI_KSMM_ROUTE_STEP>& rx_route,
                              const std::vector<HSSI_KSMM_ROUTE_STEP>& tx_route);
    // Records once per key, in both containers; false when the key was there.
    bool insert_record(const HSSI_RECONFIG_GROUP_RECORD& record);

    bool insert_pma_blocks(DEV_ELEMENT_ENUM element, const std::vector<CDB_ATOM_NODE*>& existing,
                           CDB_ATOM_NODE* first_hssi_atom, CDB_ATOM_NODE* reference_atom, int places_taken,
                           CUT_MSGR* collector);
    CDB_ATOM_NODE* create_inserted_atom(CDB_ATOM_BASIC_TYPE basic_type, DB_OUTPUT_PORT_TYPE oport_type, int index,
                                        CDB_ATOM_NODE* anchor, const std::string& name_part);

    bool merge_ksmm_interfaces(CUT_MSGR* collector);
    // Aligns the inputs of a group's two interfaces, trying each direction and then their equivalence.
    bool align_pair(const CUT_HSSI_MERGE_LEGALITY& legality, CDB_ATOM_NODE* first, CDB_ATOM_NODE* second);
    bool connect_simplex_channel_pair(const HSSI_RECONFIG_GROUP_RECORD& first,
                                      const HSSI_RECONFIG_GROUP_RECORD& second);
    bool report_group_locations(CUT_MSGR* collector, const HSSI_RECONFIG_GROUP_RECORD& first,
                                const HSSI_RECONFIG_GROUP_RECORD& second);
    // The input takes the driver (output or constant) of `from`.
    void take_driver(CDB_ATOM_ITERM* iterm, const CDB_ATOM_ITERM* from);

    const HINF_DEVICE_DATA* m_device_data;
    HSSI_DEVICE_INFO* m_device_info;
    CDB_ATOM_NETLIST* m_netlist;
    AMM_ATOM_MOD_UTILITY* m_atom_mod;
    HSSI_RECONFIG_GROUP_RECORD_SET m_records;
    HSSI_RECONFIG_GROUP_MAP m_groups;
    bool m_force_pma_insertion = false;
    bool m_create_pma_aux_in_ip_partition;
};
