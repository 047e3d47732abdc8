/*
 * Marks the channels that can run as GT, derives from the design which ones must, and limits how
 * many channels of a group of three may be used once one of them is GT. create_device marks
 * clusters from package pins, offers each channel the GX or GT choice, and then keeps the triplets
 * with a GT-capable channel. create_design turns atom settings and clock links into requirements,
 * sets m_has_gt_channels and registers the RX and TX cells for the placement check.
 * can_likely_place then combines that flag, the limit and the stored triplets with the current
 * occupancy, and explains a refusal through add_channel_sub_message.
 */
#include "family_features/zide_db_fpp_gt.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "family_features/hssi_family_features_process_state.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_module_symbol_table.h"
#include "messages/hssi_messages.h"
#include "modules/hssi_module_base.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cfg/cfg.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_msgr.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_pad.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dev_pkg_info.h"
#include "platform/dygr/dygr_block_hierarchy_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/msg/msg.h"
#include "power/hssi_sort_gids_by_xyz.h"

#include <string>

namespace {

constexpr size_t CHANNELS_PER_TRIPLET = 3;
// As a limit this equals a full triplet, so nothing can exceed it and can_likely_place skips the
// count.
constexpr int ALL_CHANNELS = 3;

}  // namespace

ZIDE_DB_FPP_GT::ZIDE_DB_FPP_GT(int max_channels_per_triplet)
    : m_gx_symbol(FPP_SYMBOL::use("HSSI_CHANNEL_TYPE_GX")), m_gt_symbol(FPP_SYMBOL::use("HSSI_CHANNEL_TYPE_GT")),
      m_channel_type_symbol(FPP_SYMBOL::use("HSSI_CHANNEL_TYPE")),
      m_max_channels_per_triplet(max_channels_per_triplet) {
    // The pin symbol is a name only; the table is taken for the moment of the look-up.
    m_gt_pin_symbol = HSSI_MODULE_SYMBOL_TABLE::acquire()->dev_pin_symbol(HSSI_PIN_BOOL_GT);
    // Pairs with the acquire above. The symbol stays in m_gt_pin_symbol and is the fallback in
    // add_gt_pin_resources when no table exists.
    HSSI_MODULE_SYMBOL_TABLE::release();
    if (cfg_is_on("zb_hssi_gt_can_use_all_channel")) m_max_channels_per_triplet = ALL_CHANNELS;
}

ZIDE_DB_FPP_GT::~ZIDE_DB_FPP_GT() = default;

bool ZIDE_DB_FPP_GT::create_device() {
    add_gt_pin_resources(HSSI_PIN_BOOL_GT);
    add_channel_type_options();
    // Has to follow the pin step: run earlier, it would find no GT mark, keep no triplet and leave
    // the placement check with nothing to limit.
    build_channel_triplets();
    return true;
}

void ZIDE_DB_FPP_GT::add_gt_pin_resources(DEV_PIN_BOOL_DATA_ENUM attribute) {
    const bool all_w_tile_pins_gt = HSSI_FAMILY_FEATURES_PROCESS_STATE::all_w_tile_pins_gt();
    DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_PKG_INFO* package = device != nullptr ? device->get_pkg_info() : nullptr;
    if (package == nullptr) return;
    const DEV_PAD_INFO* pad_info = device->get_pad_info();
    const DEV_PART_MANAGER part_manager;
    const bool w_tile = hssi_is_zc_or_ze_base_family() &&
                        part_manager.get_sip_tile_of(device->get_basic_info()->get_part_enum()) == HSSI_SIP_TILE_W;
    HSSI_MODULE_SYMBOL_TABLE* table = symbol_table() != nullptr ? symbol_table() : HSSI_MODULE_SYMBOL_TABLE::instance();
    // Without a table just the GT pin symbol is known; another attribute gets the null symbol.
    const FPP_SYMBOL symbol = table != nullptr ? table->dev_pin_symbol(attribute)
                                               : (attribute == HSSI_PIN_BOOL_GT ? m_gt_pin_symbol : FPP_NULL);

    for (int pin = 0; pin < package->get_number_of_pins(); ++pin) {
        if (!package->get_pin_bool_data(pin, attribute)) continue;
        const std::string& bank = package->get_pin_string_data(pin, HSSI_PIN_STRING_BANK);
        // Also guarantees that the second character, read below, exists.
        if (bank.size() < 3) continue;
        // On a W tile only every other bank letter from 'D' on has GT channels.
        if (w_tile && !all_w_tile_pins_gt) {
            // 'D' gives 1 and 'F' gives 3, both odd and kept; 'E' gives 2 and is skipped, as are
            // 'C' with 0 and the letters before it.
            const int above_c = static_cast<unsigned char>(bank[1]) - 'C';
            if (above_c <= 0 || above_c % 2 == 0) continue;
        }
        add_pin_resource_to_clusters(package, pad_info, pin, symbol);
    }
}

// Follows a pin to its pads, each pad to its location, and from there marks the enclosing clusters
// of the types in the device data. This puts the mark on the RX and TX locations that
// check_channel_triplets looks at.
void ZIDE_DB_FPP_GT::add_pin_resource_to_clusters(const DEV_PKG_INFO* package, const DEV_PAD_INFO* pad_info, int pin,
                                                  FPP_SYMBOL symbol) {
    if (pad_info == nullptr) return;
    for (int pad_id : package->get_list_of_pad_ids(pin)) {
        const DEV_PAD* pad = pad_info->get_pad(pad_id);
        // Validity is tested before the value is read; a pad with gid -1 has no block to look up.
        if (pad == nullptr || !pad->is_valid_int_enum(HSSI_PAD_INT_GID) || pad->get_int_data(HSSI_PAD_INT_GID) == -1)
            continue;
        FPP_LOCATION* location = fpp_device()->get_location_by_payload(pad->get_int_data(HSSI_PAD_INT_GID));
        if (location == nullptr) continue;
        for (const HINF_CLUSTER_RECORD& record : device_data()->get_cluster_infos()) {
            const FPP_SYMBOL cluster_type = cluster_type_symbol(record.m_cluster_type);
            if (cluster_type.is_null()) continue;  // the null symbol would take the pad location itself
            FPP_LOCATION* cluster = location->ancestor(cluster_type);
            // Several pads can lie under one cluster. The second one finds the symbol present, so
            // the cluster keeps a single unit.
            if (cluster == nullptr || cluster->has_resource(symbol)) continue;
            cluster->add_resource(FPP_RESOURCE::create_simple(symbol, FPP_VAL(FPP_SYMBOL::NULL_VALUE), 1, 0), true);
        }
    }
}

void ZIDE_DB_FPP_GT::add_channel_type_options() {
    const FPP_SYMBOL duplex = cluster_type_symbol(HSSI_DUPLEX_CHANNEL_CLUSTER);
    const FPP_SYMBOL rx = cluster_type_symbol(HSSI_RX_CHANNEL_CLUSTER);
    const FPP_SYMBOL tx = cluster_type_symbol(HSSI_TX_CHANNEL_CLUSTER);
    for (FPP_LOCATION* location : fpp_device()->get_locations(duplex)) {
        // One resource shared by the duplex location and its two sides: a channel is GX or GT as a whole.
        FPP_RESOURCE* option = FPP_RESOURCE::create_multivalue(m_channel_type_symbol, {m_gx_symbol, m_gt_symbol}, 1);
        location->add_resource(option, true);
        const std::vector<FPP_LOCATION*> rx_locations = location->get_descendants(rx);
        // The first descendant stands for the side; a duplex location that lacks a side simply
        // shares the resource with fewer holders.
        if (!rx_locations.empty()) rx_locations.front()->add_resource(option, false);
        const std::vector<FPP_LOCATION*> tx_locations = location->get_descendants(tx);
        if (!tx_locations.empty()) tx_locations.front()->add_resource(option, false);
    }
}

// Lists the RX buffers of each tile, one per channel, in physical order and hands them over for
// grouping. A device without tile elements or the needed device data gets no triplets, and so no
// limit.
void ZIDE_DB_FPP_GT::build_channel_triplets() {
    const auto tile_elements = device_data()->tile_element_types();
    if (tile_elements.empty() || device_info() == nullptr) return;
    const DEV_ELEMENT_ENUM tile_element = tile_elements[0];
    const DEV_BASIC_INFO* basic_info = device_info()->get_basic_info();
    const DEV_ELEMENT_DESC* tile_desc = basic_info != nullptr ? basic_info->get_element_by_enum(tile_element) : nullptr;
    if (tile_desc == nullptr) return;

    DEV_ELEMENT_ENUM rx_buf_element = DEV_ELEMENT_INVALID;
    // The RX buffer's element type is read from the RX cluster's connections: it is the block fed
    // by the data output of the IO input buffer. The first such connection decides.
    if (const HINF_CLUSTER_RECORD* record = device_data()->find_cluster_info(HSSI_RX_CHANNEL_CLUSTER)) {
        for (const HINF_CLUSTER_INFO& connection : record->m_connections) {
            if (connection.m_src_element == DEV_ELEMENT_IO_INPUT_BUFFER &&
                connection.m_src_oport == HSSI_OPORT_IO_INPUT_BUFFER_DATA_OUT) {
                rx_buf_element = connection.m_dst_element;
                break;
            }
        }
    }
    // Past this point the element is used to search the tiles, so a device with tiles must
    // describe that connection.
    HSSI_ASSERT(rx_buf_element != DEV_ELEMENT_INVALID);

    const DYGR_BLOCK_HIERARCHY_INFO* hierarchy = device_info()->get_block_hierarchy_info();
    const DEV_DIE_INFO* die_info = device_info()->get_die_info();
    if (hierarchy == nullptr || die_info == nullptr) return;
    for (DEV_GLOBAL_ID tile : die_info->get_global_ids(tile_desc)) {
        std::vector<DEV_GLOBAL_ID> rx_buf_gids;
        hierarchy->get_sub_block_gids(tile, rx_buf_element, rx_buf_gids, true);
        std::vector<int> gids(rx_buf_gids.begin(), rx_buf_gids.end());
        // Triplets are cut by position in this list, so the order decides which channels belong
        // together.
        hssi_sort_gids_by_xyz(gids.begin(), gids.end());
        check_channel_triplets(gids);
    }
}

// Cuts the sorted list into consecutive threes: six gids give positions 0 to 2 and 3 to 5. An
// empty list gives no triplet.
void ZIDE_DB_FPP_GT::check_channel_triplets(const std::vector<int>& gids) {
    // The loop below reads three gids per step and relies on a count divisible by three; seven
    // would leave an incomplete last group.
    if (gids.size() % CHANNELS_PER_TRIPLET != 0)
        HSSI_INTERNAL_ERROR(
            "Number of channels in the tile must be divisible by the number of channels in the triplet");
    const FPP_SYMBOL duplex = cluster_type_symbol(HSSI_DUPLEX_CHANNEL_CLUSTER);
    const FPP_SYMBOL rx = cluster_type_symbol(HSSI_RX_CHANNEL_CLUSTER);
    const FPP_SYMBOL tx = cluster_type_symbol(HSSI_TX_CHANNEL_CLUSTER);
    for (size_t first = 0; first < gids.size(); first += CHANNELS_PER_TRIPLET) {
        auto triplet = std::make_unique<TRIPLET>();
        bool gt_capable = false;
        for (size_t i = first; i < first + CHANNELS_PER_TRIPLET; ++i) {
            FPP_LOCATION* rx_buf = fpp_device()->get_location_by_payload(gids[i]);
            // A gid without a location adds no entry, so a triplet can hold fewer than three
            // channels.
            if (rx_buf == nullptr) continue;
            FPP_LOCATION* rx_location = rx_buf->ancestor(rx);
            FPP_LOCATION* duplex_location = rx_buf->ancestor(duplex);
            FPP_LOCATION* tx_location = nullptr;
            if (duplex_location != nullptr) {
                // The gids are RX buffers, so the TX side is reached through the duplex channel
                // they share.
                const std::vector<FPP_LOCATION*> tx_locations = duplex_location->get_descendants(tx);
                if (!tx_locations.empty()) tx_location = tx_locations.front();
            }
            // A GT pin on either side of one channel makes the whole triplet count.
            if ((rx_location != nullptr && rx_location->has_resource(m_gt_pin_symbol)) ||
                (tx_location != nullptr && tx_location->has_resource(m_gt_pin_symbol)))
                gt_capable = true;
            if (rx_location != nullptr || tx_location != nullptr) triplet->emplace_back(rx_location, tx_location);
        }
        // The dropped triplet is freed here and its locations stay out of the map, so triplet_of
        // returns null for them and placement there is not limited.
        if (!gt_capable) continue;
        for (const CHANNEL_ENTRY& entry : *triplet) {
            // Plain pointers to an object that m_triplets takes over below. Moving the unique_ptr
            // does not move the object, but the entry must outlive the map's use of it.
            if (entry.first != nullptr) m_triplet_of_location[entry.first->id()] = triplet.get();
            if (entry.second != nullptr) m_triplet_of_location[entry.second->id()] = triplet.get();
        }
        m_triplets.push_back(std::move(triplet));
    }
}

// Finds GT channels from two sides: the GT setting of the PLL in an RX cell, and the links from GT
// clock outputs to TX cells. The rest become GX if at least one GT channel was found; otherwise no
// channel type is required.
bool ZIDE_DB_FPP_GT::create_design() {
    // Reset on each call, so a design without GT channels does not inherit the limit from an
    // earlier one.
    m_has_gt_channels = false;
    const FPP_SYMBOL duplex = cluster_type_symbol(HSSI_DUPLEX_CHANNEL_CLUSTER);
    const FPP_SYMBOL rx = cluster_type_symbol(HSSI_RX_CHANNEL_CLUSTER);
    const FPP_SYMBOL tx = cluster_type_symbol(HSSI_TX_CHANNEL_CLUSTER);
    const FPP_SYMBOL cdr_pll = PCC_TRANSLATOR::get().element_to_symbol(DEV_ELEMENT_CDR_PLL);
    const FPP_SYMBOL alt_cdr_pll = PCC_TRANSLATOR::get().element_to_symbol(DEV_ELEMENT_MK2_CDR_PLL);
    auto first_of = [](const FPP_CELL* cell, FPP_SYMBOL type) -> FPP_CELL* {
        if (type.is_null()) return nullptr;  // the null symbol would take any descendant
        const std::vector<FPP_CELL*> found = cell->get_descendants(type);
        return found.empty() ? nullptr : found.front();
    };
    // Takes a null cell, so the result of first_of can go straight in. A missing atom, an
    // unreadable parameter and a value other than 1 all mean not GT.
    auto is_gt = [this](FPP_CELL* cell, CGA_PARAM_ID parameter) {
        const CDB_ATOM_NODE* atom = cell != nullptr ? atom_of_cell(cell) : nullptr;
        int value = 0;
        return atom != nullptr && cga_current_interface()->get_enum_data(atom, parameter, &value) && value == 1;
    };

    bool alternative_layout = false;
    const std::vector<FPP_CELL*> rx_cells = fpp_design()->cells(rx);
    for (FPP_CELL* rx_cell : rx_cells) {
        bool gt = false;
        if (FPP_CELL* pll = first_of(rx_cell, cdr_pll)) {
            gt = is_gt(pll, HSSI_PARAM_CDR_PLL_GT);
        } else {
            // One RX cell without the ordinary CDR PLL is enough to set this, and it then applies
            // to all the GT clock links handled below.
            alternative_layout = true;
            gt = is_gt(first_of(rx_cell, alt_cdr_pll), HSSI_PARAM_MK2_CDR_PLL_GT);
        }
        if (!gt) continue;
        require_gt(rx_cell);
        require_gt(rx_cell->ancestor(duplex));
        m_has_gt_channels = true;
    }

    for (const HINF_ELEMENT_OPORT_INFO& oport : device_data()->get_gt_clock_oports()) {
        const auto [cell_type, port] =
            module()->oport_symbol_of(static_cast<uint16_t>(oport.m_element), oport.m_port_type, oport.m_port_index);
        const std::vector<FPP_CELL*> sources = fpp_design()->cells(cell_type);
        for (const FPP_CELL* source : sources) {
            for (const FPP_LINK* link : source->get_links(port)) {
                // Keeps the links this cell drives and that have a destination.
                if (link->src() != source || link->dst() == nullptr) continue;
                FPP_CELL* tx_cell = link->dst()->ancestor(tx);
                FPP_CELL* duplex_cell = link->dst()->ancestor(duplex);
                require_gt(tx_cell);
                require_gt(duplex_cell);
                m_has_gt_channels = true;
                if (!alternative_layout || duplex_cell == nullptr) continue;
                // In the alternative layout the GT need is spread to the other children of the
                // duplex cell, except those whose type name contains "KSMM". The TX cell was
                // handled above.
                for (FPP_CELL* child : duplex_cell->children())
                    if (child != tx_cell && std::string(child->type().cname()).find("KSMM") == std::string::npos)
                        require_gt(child);
            }
        }
    }

    if (m_has_gt_channels) {
        // Must come after all GT requirements: require_gt adds no channel type where one exists,
        // so a cell set to GX first would stay GX.
        require_gx_by_default(rx);
        require_gx_by_default(tx);
        require_gx_by_default(duplex);
        // Duplex cells are left out, as the triplet map is keyed by RX and TX locations.
        for (FPP_SYMBOL type : {rx, tx}) {
            const std::vector<FPP_CELL*> cells = fpp_design()->cells(type);
            for (FPP_CELL* cell : cells) module()->register_can_likely_place(cell, this);
        }
    }
    return true;
}

// Can be called repeatedly for one cell, as happens when a duplex channel is found through both
// its RX PLL and its TX clock. Null is accepted, so ancestors can be passed unchecked.
void ZIDE_DB_FPP_GT::require_gt(FPP_CELL* cell) {
    if (cell == nullptr) return;
    const FPP_VAL any(FPP_SYMBOL::NULL_VALUE);
    if (!cell->has_requirement(m_gt_pin_symbol, any))
        cell->add_requirement(FPP_REQUIREMENT(m_gt_pin_symbol, any, 1, 0));
    if (!cell->has_requirement(m_channel_type_symbol, any))
        cell->add_requirement(FPP_REQUIREMENT(m_channel_type_symbol, FPP_VAL(m_gt_symbol), 1, 0));
}

// The test matches a channel type of any value, so cells already set to GT keep it.
void ZIDE_DB_FPP_GT::require_gx_by_default(FPP_SYMBOL cell_type) {
    const FPP_VAL any(FPP_SYMBOL::NULL_VALUE);
    const std::vector<FPP_CELL*> cells = fpp_design()->cells(cell_type);
    for (FPP_CELL* cell : cells)
        if (!cell->has_requirement(m_channel_type_symbol, any))
            cell->add_requirement(FPP_REQUIREMENT(m_channel_type_symbol, FPP_VAL(m_gx_symbol), 1, 0));
}

const ZIDE_DB_FPP_GT::TRIPLET* ZIDE_DB_FPP_GT::triplet_of(const FPP_LOCATION* location) const {
    if (location == nullptr) return nullptr;
    auto it = m_triplet_of_location.find(location->id());
    return it != m_triplet_of_location.end() ? it->second : nullptr;
}

// Answers as if the cell already stood on the candidate: there the cell being tried takes
// precedence over whatever is placed, elsewhere the first placed cell counts.
FPP_CELL* ZIDE_DB_FPP_GT::occupant(FPP_LOCATION* location, FPP_CELL* cell, FPP_LOCATION* candidate) {
    if (location == nullptr) return nullptr;
    if (location == candidate && cell != nullptr) return cell;
    return location->get_cells().empty() ? nullptr : location->get_cells().front();
}

// Refuses when the triplet would hold a GT channel and more used channels than the limit. With a
// limit of 2, one GT and two GX channels give used 3 and gt 1, a refusal; three GX channels give
// gt 0 and pass.
bool ZIDE_DB_FPP_GT::can_likely_place(FPP_CELL* cell, FPP_LOCATION* location, int*, MSG_POST** msg) {
    if (m_max_channels_per_triplet == ALL_CHANNELS || !m_has_gt_channels) return true;
    const TRIPLET* triplet = triplet_of(location);
    if (triplet == nullptr) return true;

    int used = 0;
    int gt = 0;
    for (const CHANNEL_ENTRY& entry : *triplet) {
        bool entry_used = false;
        bool entry_gt = false;
        // RX and TX of one entry count as one channel, so a full duplex channel adds 1 to used,
        // not 2.
        for (FPP_LOCATION* side : {entry.first, entry.second}) {
            const FPP_CELL* occupying = occupant(side, cell, location);
            if (occupying == nullptr) continue;
            entry_used = true;
            // This requirement comes from require_gt, so GX cells lack it.
            if (occupying->has_requirement(m_gt_pin_symbol, FPP_VAL(FPP_SYMBOL::NULL_VALUE))) entry_gt = true;
        }
        used += entry_used ? 1 : 0;
        gt += entry_gt ? 1 : 0;
    }
    if (gt == 0 || used <= m_max_channels_per_triplet) return true;
    // A caller that wants just the verdict is spared the text.
    if (msg == nullptr) return false;

    CUT_MSGR msgr(0);
    // Repeats the walk with the same occupant rule, so the cell being tried is listed along with
    // those placed, one sub-message for each occupied side.
    for (const CHANNEL_ENTRY& entry : *triplet) {
        for (FPP_LOCATION* side : {entry.first, entry.second}) {
            if (FPP_CELL* occupying = occupant(side, cell, location)) add_channel_sub_message(occupying, side, &msgr);
        }
    }
    MSG_BASE* error = msg_EHSSI_HSSI_EXCEED_MAX_GX_GT_CHANNELS_IN_TRIPLET(used, m_max_channels_per_triplet);
    // The collected sub-messages move under the error before the error itself is added; that
    // leaves the single message asserted below, which the caller receives.
    msgr.transfer_to(error);
    msgr.add_msg(error);
    std::vector<MSG_POST*> msgs;
    msgr.move_msgs_to(msgs);
    HSSI_ASSERT(msgs.size() == 1);
    *msg = msgs.front();
    return false;
}

void ZIDE_DB_FPP_GT::add_channel_sub_message(FPP_CELL* cell, FPP_LOCATION* location, CUT_MSGR* msgr) {
    HSSI_ASSERT(cell != NULL && location != NULL && msgr != NULL);
    // The message names the positive pad's cell if there is one. Otherwise the channel cell is
    // named and no atom is attached.
    FPP_CELL* named = module()->positive_pad_cell(cell);
    const CDB_ATOM_NODE* atom = nullptr;
    if (named != nullptr)
        atom = atom_of_cell(named);
    else
        named = cell;

    // Defaults that stay if no pad is found. Name and pad text are replaced independently, so one
    // may come from the pad while the other keeps its default.
    std::string location_text = location->name();
    std::string detail_text = "unknown";
    const FPP_LOCATION* pad_location = hssi_positive_pad_location(module(), location);
    const DEV_PAD_INFO* pad_info = device_info() != nullptr ? device_info()->get_pad_info() : nullptr;
    if (pad_location != nullptr && pad_info != nullptr) {
        const DEV_GLOBAL_ID gid = PCC_MODULE::get_gid_from_fpp_location(pad_location);
        const DEV_PAD* pad = gid != DEV_ILLEGAL_GLOBAL_ID ? pad_info->get_pad_by_global_id(gid) : nullptr;
        if (pad != nullptr) {
            if (pad->is_valid_string_enum(HSSI_PAD_STRING_NAME))
                location_text = pad->get_string_data(HSSI_PAD_STRING_NAME);
            if (pad->is_valid_string_enum(HSSI_PAD_STRING_PAD_TEXT))
                detail_text = pad->get_string_data(HSSI_PAD_STRING_PAD_TEXT);
        }
    }

    // Read from the channel cell, not the pad cell named in the message, because that one carries
    // the requirement and the cluster type. The result is for example "GT RX" or "GX TX".
    std::string kind = cell->has_requirement(m_gt_pin_symbol, FPP_VAL(FPP_SYMBOL::NULL_VALUE)) ? "GT" : "GX";
    if (cell->type() == cluster_type_symbol(HSSI_RX_CHANNEL_CLUSTER))
        kind += " RX";
    else if (cell->type() == cluster_type_symbol(HSSI_TX_CHANNEL_CLUSTER))
        kind += " TX";
    msgr->add(msg_IHSSI_HSSI_EXCEED_MAX_GX_GT_CHANNELS_IN_TRIPLET_SUB(named->name(), location_text, detail_text, kind),
              atom);
}
