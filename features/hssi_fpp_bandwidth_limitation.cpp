/*
 * Refuses a netlist whose transceiver channels could together carry more than the device limit.
 * The legalization step first decides whether the current part is subject to the check, then picks
 * the channel rate from the part's device group, counts the channel wraps in the netlist and
 * compares count times rate with the limit. The sum uses the part's maximum rate, not the rate a
 * channel is configured for.
 */
#include "features/hssi_fpp_bandwidth_limitation.h"

#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dsym.h"
#include "platform/gen/gen_profile.h"
#include "platform/pflow/pflow_env.h"
#include "platform/vsym/vsym.h"

#include <cmath>
#include <memory>

HSSI_FPP_BANDWIDTH_LIMITATION::HSSI_FPP_BANDWIDTH_LIMITATION() = default;
HSSI_FPP_BANDWIDTH_LIMITATION::~HSSI_FPP_BANDWIDTH_LIMITATION() = default;

std::string HSSI_FPP_BANDWIDTH_LIMITATION::format_gbps(double gbps) { return hssi_format_to_string("%f", gbps); }

int HSSI_FPP_BANDWIDTH_LIMITATION::count_kora_channels() const {
    const DEV_ELEMENT_ENUM wrap =
        dsym_symbol_to_enum<DEV_ELEMENT_ENUM>(VSYM::use("IPKORATOP_YXTOP_WRAP", VSYM_NAMESPACE_DEV_ELEMENT)).get();
    PFLOW_ENV* flow = PFLOW_ENV::get();
    CDB_ATOM_NETLIST* netlist = flow != nullptr ? flow->netlist() : nullptr;
    // Without a netlist the count is 0, so the total is 0 Gbps and the check passes.
    if (netlist == nullptr) return 0;
    int count = 0;
    for (auto it = netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); it != netlist->end_node_list(); ++it) {
        if ((*it)->get_element_enum() == wrap) ++count;
    }
    return count;
}

bool HSSI_FPP_BANDWIDTH_LIMITATION::netlist_legalize_without_design() {
    GEN_PROFILER profiler("HSSI", "HSSI_FPP_BANDWIDTH_LIMITATION::netlist_legalize_without_design");
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    HSSI_ASSERT(device);
    const DEV_BASIC_INFO* dev_basic_info = device->get_basic_info();
    HSSI_ASSERT(dev_basic_info);
    const DEV_PART_ENUM part = dev_basic_info->get_part_enum();
    const DEV_PART_MANAGER parts;
    // Turning this switch on removes the part test, so the limit is then enforced on every part
    // instead of on those with the trait alone.
    const bool check_any_device = cfg_is_on("hssi_fpp_bandwidth_limitation_disable_device_check", false);
    if (!parts.test_part_trait_of(part, HSSI_PART_TRAIT_DATARATE_LIMITED) && !check_any_device) return true;

    const std::string group = parts.get_device_group_of(part);
    // Only group "B" has the lower rate of 17.1 Gbps; any other group text, an empty one included,
    // gets 28.1.
    const double rate = group == "B" ? GROUP_B_CHANNEL_GBPS : CHANNEL_GBPS;
    hssi_debug_trace("HSSI_FPP_BANDWIDTH_LIMITATION: Current device is of device group %s with max transceiver "
                     "channel datarate: %f",
                     group, rate);
    const int channels = count_kora_channels();
    const double total = static_cast<double>(channels) * rate;
    // A total equal to the limit is still accepted. At 28.1 Gbps, 17 channels make 477.7 and pass,
    // while 18 make 505.8 and fail.
    if (total > DEVICE_LIMIT_GBPS) {
        // Rounded down, because a part of a channel cannot be used: 499 / 28.1 is about 17.76 and
        // gives 17, and 499 / 17.1 is about 29.18 and gives 29.
        const int max_channels = static_cast<int>(std::floor(DEVICE_LIMIT_GBPS / rate));
        std::unique_ptr<MSG_BASE>(msg_EHSSI_HSSI_FPP_BANDWIDTH_LIMITATION(channels, format_gbps(total),
                                                                          format_gbps(DEVICE_LIMIT_GBPS), max_channels))
            ->post();
        return false;
    }
    hssi_debug_trace("HSSI_FPP_BANDWIDTH_LIMIATION: netlist instantiates %d Transceiver channel(s) (%f Gbps)", channels,
                     total);
    return true;
}
