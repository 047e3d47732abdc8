// The fixed routing between the core fabric and transceiver blocks. Where a transceiver port's routing
// element leads through exactly one element to or from the core, the placer has no choice to make and
// some of these connections are not placer links at all; after a legal placement the feature lists
// these two-element paths for every placed transceiver atom and hands them to the framework, checking
// their number against what the design builder counted.
//
// Built by: ZIDE_DB_FPP_MODULE, ZIDE_DC_FPP_MODULE.
#pragma once

#include "device_model/hssi_port_re_info.h"
#include "modules/hssi_fpp_feature.h"
#include "platform/dev/dev_enums.h"
#include "platform/fpp/pcc_simple_re_paths.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDB_ATOM_NODE;
class HSSI_ROUTING_GRAPH_VISITED_SET;

class HSSI_FPP_EXTRACT_RE : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_EXTRACT_RE();
    ~HSSI_FPP_EXTRACT_RE() override;

    bool post_process_legal_placement() override;
    // Appends the paths of one placed atom (its block gid) and counts them.
    void collect_simple_re_paths(const CDB_ATOM_NODE* atom, DEV_GLOBAL_ID block_gid);

private:
    void collect_hssi_to_pld_paths(const CDB_ATOM_NODE* atom, DEV_GLOBAL_ID block_gid);
    void collect_pld_to_hssi_paths(const CDB_ATOM_NODE* atom, DEV_GLOBAL_ID block_gid);

    std::vector<HSSI_PORT_RE_INFO> m_oport_re_records;
    std::vector<PCC_SIMPLE_RE_PATH> m_paths;
    int32_t m_in_path_cnt = 0;
    int32_t m_out_path_cnt = 0;
    // The marks of one walk, cleared after each (a pass makes it for its graph).
    std::unique_ptr<HSSI_ROUTING_GRAPH_VISITED_SET> m_visited;
};
