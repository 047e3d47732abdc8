// Fixtures that set the state of a device information directly, without building it from a
// part: the members a test needs to fill, and the fallback list the pad look-ups hand out.
#pragma once

#include "device_model/hssi_device_info.h"

// Hands out references to single members of a device information, so that a test can read or fill
// them in place. A write goes straight into the object with no check and no update of related
// members. The references stay valid as long as the object they came from.
struct HSSI_DEVICE_INFO_TEST_ACCESS {
    using INFO = HSSI_DEVICE_INFO;

    // The auto& return follows the member's declared type without naming it here. Plain auto would
    // return a copy, and a test's writes to it would be lost.
    static auto& section_block_types(INFO& info) { return info.m_section_block_types; }
    static auto& unmodelled_hssi_elements(INFO& info) { return info.m_unmodelled_hssi_elements; }
    static HSSI_ROUTING_GRAPH& routing_graph(INFO& info) { return info.m_routing_graph; }
    static auto& iport_re_info_array(INFO& info) { return info.m_iport_re_info_array; }
    static auto& oport_re_info_array(INFO& info) { return info.m_oport_re_info_array; }
    // This map and the reverse one below are separate members. Filling one does not fill the
    // other, so a test whose code reads both directions has to enter each link twice.
    static auto& oport_dst_iport_set_map(INFO& info) { return info.m_oport_dst_iport_set_map; }
    static auto& iport_src_oport_set_map(INFO& info) { return info.m_iport_src_oport_set_map; }
    // The test atom maps are stored apart from the ordinary pair above, so an entry made there
    // does not appear here.
    static auto& te_test_atom_oport_dst_iport_set_map(INFO& info) {
        return info.m_te_test_atom_oport_dst_iport_set_map;
    }
    static auto& te_test_atom_iport_src_oport_set_map(INFO& info) {
        return info.m_te_test_atom_iport_src_oport_set_map;
    }
    static auto& iports_with_route_info(INFO& info) { return info.m_iports_with_route_info; }
    static auto& oports_with_route_info(INFO& info) { return info.m_oports_with_route_info; }
    static auto& oports_driving_core(INFO& info) { return info.m_oports_driving_core; }
    static auto& iports_driven_by_core(INFO& info) { return info.m_iports_driven_by_core; }
    static auto& logical_bundle_oports(INFO& info) { return info.m_logical_bundle_oports; }
    static auto& logical_bundle_iports(INFO& info) { return info.m_logical_bundle_iports; }
    static bool& enable_logical_port_bundles(INFO& info) { return info.m_enable_logical_port_bundles; }
    static auto& shared_iport_sets(INFO& info) { return info.m_shared_iport_sets; }
    static auto& shared_iport_info_map(INFO& info) { return info.m_shared_iport_info_map; }
    static auto& unique_iport_mappings(INFO& info) { return info.m_unique_iport_mappings; }
    static auto& unique_oport_mappings(INFO& info) { return info.m_unique_oport_mappings; }
    static auto& disabled_top_blc_gids(INFO& info) { return info.m_disabled_top_blc_gids; }
    // A stored number, not one computed on request: adding ports or routes through the other
    // accessors leaves it unchanged, so a test sets it separately.
    static int& pld_to_hssi_path_cnt(INFO& info) { return info.m_pld_to_hssi_path_cnt; }
    static int& hssi_to_pld_path_cnt(INFO& info) { return info.m_hssi_to_pld_path_cnt; }
    static auto& promoted_clock_oterms(INFO& info) { return info.m_promoted_clock_oterms; }
    static auto& hssi_subblock_types(INFO& info) { return info.m_hssi_subblock_types; }
    static auto& oports_to_dcm(INFO& info) { return info.m_oports_to_dcm; }
    static auto& iports_from_dcm(INFO& info) { return info.m_iports_from_dcm; }
    static auto& te_test_atom_oports_to_dcm(INFO& info) { return info.m_te_test_atom_oports_to_dcm; }
    static auto& te_test_atom_iports_from_dcm(INFO& info) { return info.m_te_test_atom_iports_from_dcm; }
    static auto& port_io_standards(INFO& info) { return info.m_port_io_standards; }
    // Takes and returns const, so it works on a const object and gives no write access. Since it
    // is a reference to the member itself, a test can compare addresses to tell whether a look-up
    // returned this very list.
    static const auto& no_io_standards(const INFO& info) { return info.m_no_io_standards; }
};
