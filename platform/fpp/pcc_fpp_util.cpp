#include "platform/fpp/pcc_fpp_util.h"

#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_rr_node.h"

#include <string>

FPP_RR_NODE* PCC_FPP_UTIL::create_or_get_rr_node(PCC_DYGR_CACHE*, FPP_DEVICE* device, DEV_GLOBAL_ID gid,
                                                 FPP_LOCATION* location, FPP_SYMBOL type) {
    if (device == nullptr || gid == DEV_ILLEGAL_GLOBAL_ID) return nullptr;
    // A node found by payload is returned unchanged, with the location and type arguments ignored.
    if (FPP_RR_NODE* existing = device->get_rr_node_by_payload(gid)) return existing;
    FPP_RR_NODE* node =
        location != nullptr ? FPP_RR_NODE::create(location, type, false, true) : FPP_RR_NODE::create(device, true);
    // The payload lets the next call for this gid find the node instead of creating a second one.
    node->set_payload(gid);
    node->set_name("RE_" + std::to_string(gid));
    return node;
}
