/*
 * Steers CXL cells to capable places through a named resource. create_device goes through the
 * enabled transceiver tiles, and add_cxl_resources finds the channel locations named with a
 * supporting tile's coordinates and puts the resource on their parent clusters. create_design goes
 * through the cells, and add_cxl_requirement puts a requirement with the same key on the parent of
 * a cell whose atom has a CXL topology. The device side rests on matching coordinate text in
 * location names, so a change in their format would break it.
 */
#include "features/hssi_fpp_cxl_placement.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "features/hssi_features_process_state.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_load_time.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cga/cga_interface.h"
#include "platform/dbcm/dbcm_bundle.h"
#include "platform/dbcm/dbcm_device.h"
#include "platform/dbcm/dbcm_intent_instance.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dstr.h"
#include "platform/dygr/dygr_place_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hinf/hinf_device_data.h"

#include <cctype>

namespace {

// The values of the atom's topology (HSSI_PARAM_TOPOLOGY) that are CXL.
constexpr int TOPOLOGY_CXL_A = 21;
constexpr int TOPOLOGY_CXL_B = 25;

// The cast is needed because isalnum is undefined for negative char values. An underscore does not
// count as a word character, so a coordinate may directly follow one, as in "CH_X1_Y12".
bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool hssi_name_holds_coordinate(const std::string& name, const std::string& text) {
    if (text.empty()) return true;
    // The search resumes one character further after a rejected hit, since a later one may fit:
    // "X1_Y12" in "CH_X1_Y123_X1_Y12" fails at the first hit because of the 3 and succeeds at the
    // second.
    for (size_t at = name.find(text); at != std::string::npos; at = name.find(text, at + 1)) {
        const size_t end = at + text.size();
        // "X1_Y12" inside "X11_Y12" or "X1_Y123" names another tile.
        const bool starts_clean = at == 0 || !is_word_char(name[at - 1]);
        // Just a digit would change the coordinate here, so a letter directly after the text is
        // accepted, unlike one directly before it.
        const bool ends_clean = end == name.size() || !std::isdigit(static_cast<unsigned char>(name[end]));
        if (starts_clean && ends_clean) return true;
    }
    return false;
}

HSSI_FPP_CXL_PLACEMENT::HSSI_FPP_CXL_PLACEMENT() = default;
HSSI_FPP_CXL_PLACEMENT::~HSSI_FPP_CXL_PLACEMENT() = default;

// Looks the text up before creating it, so the device and design steps share one symbol whichever
// of them asks first.
FPP_SYMBOL HSSI_FPP_CXL_PLACEMENT::get_or_create_symbol(const std::string& text) {
    FPP_SYMBOL symbol = FPP_SYMBOL::lookup(text.c_str());
    if (symbol.is_null()) symbol = FPP_SYMBOL::create(text.c_str());
    return symbol;
}

bool HSSI_FPP_CXL_PLACEMENT::create_device() {
    const bool dump = HSSI_FEATURES_PROCESS_STATE::cxl_location_dump();
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    HSSI_ASSERT(device != NULL);
    const DEV_PART_ENUM part = device->get_basic_info()->get_part_enum();
    const std::vector<std::string> cxl_die_locations = DEV_PART_MANAGER().get_cxl_die_location(part);
    if (dump) {
        hssi_debug_printf(2, " the part_enum %s ", dstr_get_user_string(part).c_str());
        for (const std::string& location : cxl_die_locations)
            hssi_debug_printf(2, "The locations that supports CXL %s", location.c_str());
    }

    const DBCM_DEVICE* intent_device = DBCM_BUNDLE_SINGLETON::get_bundle()->get_device();
    const HSSI_DEVICE_INFO* info = device_info();
    HSSI_ASSERT(info != NULL);
    const DEV_DIE_INFO* die = info->get_die_info();
    const DEV_BASIC_INFO* basic_info = info->get_basic_info();
    const DYGR_PLACE_INFO* place_info = info->get_place_info();
    HSSI_ASSERT(die != NULL && basic_info != NULL && place_info != NULL);

    for (DEV_ELEMENT_ENUM tile_type : device_data()->tile_element_types()) {
        for (DEV_GLOBAL_ID hssi_tile_gid : die->get_global_ids(basic_info->get_element_by_enum(tile_type))) {
            HSSI_ASSERT(hssi_tile_gid != DEV_ILLEGAL_GLOBAL_ID);
            if (!die->is_global_id_enabled(hssi_tile_gid)) continue;
            const DYGR_PLACE_BLOCK* block = place_info->get_place_block(hssi_tile_gid);
            // The block supplies the coordinates that the channel names are matched against, so a
            // tile without one cannot be handled.
            if (block == nullptr) {
                hssi_debug_printf(2, "In CXL placement create device: gid %d has no placement block",
                                  static_cast<int>(hssi_tile_gid));
                continue;
            }
            const DBCM_INTENT_INSTANCE* instance =
                intent_device != nullptr ? intent_device->get_instance(block->get_x(), block->get_y(), block->get_z())
                                         : nullptr;
            // The instance only names the tile in the trace; a tile the design-intent view lacks still counts.
            if (instance != nullptr)
                hssi_debug_printf(2, "In CXL placement create device for instance %s gid %d   ",
                                  instance->get_name().cname(), static_cast<int>(hssi_tile_gid));
            else
                hssi_debug_printf(2, "In CXL placement create device: no design-intent instance for gid %d",
                                  static_cast<int>(hssi_tile_gid));
            const FPP_LOCATION* tile_location = fpp_device()->get_location_by_payload(hssi_tile_gid);
            // A block at x 1, y 12 gives "X1_Y12", the form in which channel location names carry
            // their tile.
            const std::string tile_xy = "X" + std::to_string(block->get_x()) + "_Y" + std::to_string(block->get_y());
            add_cxl_resources(tile_location, tile_xy, cxl_die_locations);
        }
    }
    return true;
}

// Filters twice by name: the tile's name must hold a die location, then a channel's name must hold
// the tile's coordinates. A tile that matches no die location adds nothing, so its clusters get no
// resource on its account.
void HSSI_FPP_CXL_PLACEMENT::add_cxl_resources(const FPP_LOCATION* tile_location, const std::string& tile_xy,
                                               std::vector<std::string> cxl_die_locations) {
    const FPP_SYMBOL cxl_location = get_or_create_symbol(hssi_cxl_location_key);
    if (tile_location == nullptr) return;
    for (const std::string& die_location : cxl_die_locations) {
        if (!hssi_name_holds_coordinate(tile_location->name(), die_location)) continue;
        for (DEV_ELEMENT_ENUM channel_type : device_data()->channel_element_types()) {
            const FPP_SYMBOL type = PCC_TRANSLATOR::get().element_to_symbol(channel_type);
            if (type.is_null()) continue;  // the null type would stand for every location
            for (const FPP_LOCATION* channel : fpp_device()->get_locations(type)) {
                if (!hssi_name_holds_coordinate(channel->name(), tile_xy)) continue;
                FPP_LOCATION* cluster = channel->parent();
                if (cluster == nullptr) {
                    hssi_debug_printf(2, "CXL placement: channel location %s has no parent", channel->cname());
                    continue;
                }
                // The resource goes to the parent because the requirement is also set on a cell's
                // parent. The call is made per matching channel, so a cluster with several of them
                // is reached several times. Key and null value must stay the same as in
                // add_cxl_requirement.
                cluster->add_resource(FPP_RESOURCE::create_simple(cxl_location, FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 1),
                                      true);
            }
        }
    }
}

bool HSSI_FPP_CXL_PLACEMENT::create_design() {
    for (FPP_CELL* cell : fpp_design()->cells()) {
        // Cells that stand for no atom, for which atom_of_cell gives null, have no topology to
        // check.
        const CDB_ATOM_NODE* atom = atom_of_cell(cell);
        if (atom != nullptr) add_cxl_requirement(atom, cell);
    }
    return true;
}

void HSSI_FPP_CXL_PLACEMENT::add_cxl_requirement(const CDB_ATOM_NODE* atom, const FPP_CELL* cell) {
    int topology = 0;
    // An atom for which the topology cannot be read is treated as not CXL and its cluster stays
    // unrestricted.
    if (!cga_current_interface()->get_enum_data(atom, HSSI_PARAM_TOPOLOGY, &topology)) return;
    if (topology != TOPOLOGY_CXL_A && topology != TOPOLOGY_CXL_B) return;
    FPP_CELL* cluster = cell->parent();
    if (cluster == nullptr) {
        hssi_debug_printf(2, "CXL placement: CXL cell %s has no parent", cell->cname());
        return;
    }
    cluster->add_requirement(
        FPP_REQUIREMENT(get_or_create_symbol(hssi_cxl_location_key), FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0));
}
