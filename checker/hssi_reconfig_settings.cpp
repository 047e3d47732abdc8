#include "checker/hssi_reconfig_settings.h"

#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_placed_queries.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "foundation/hssi_format.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cga/cga_interface.h"
#include "platform/fio/fio_file_system.h"
#include "platform/fio/fio_path.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/pcc_module.h"
#include "platform/vtl/vtl_zifstream.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <limits>
#include <sstream>

namespace {

constexpr uint64_t BPS_PER_MBPS = 1000000;

// The decimal number of a "datarate_bps" text; 0 for a text with anything but digits, or one too large
// for 64 bits (such a setting tells no rate, as one without the member).
uint64_t parse_datarate(const std::string& text) {
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        const auto digit = static_cast<uint64_t>(c - '0');
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return 0;
        value = value * 10 + digit;
    }
    return value;
}

long long whole_mbps(uint64_t rate) { return static_cast<long long>(rate / BPS_PER_MBPS); }

}  // namespace

bool hssi_parse_json_stream(std::istream& in, nlohmann::json& document, std::size_t max_bytes) {
    // The text is bounded before the parser sees it: a document longer than the bound does not parse,
    // and whatever follows a complete one inside it is ignored by the parser.
    std::string text;
    char chunk[1 << 16];
    while (text.size() < max_bytes && in) {
        const size_t wanted = std::min(sizeof chunk, max_bytes - text.size());
        in.read(chunk, static_cast<std::streamsize>(wanted));
        text.append(chunk, static_cast<size_t>(in.gcount()));
    }
    std::istringstream bounded(text);
    try {
        bounded >> document;
        return true;
    } catch (const std::exception& error) {
        document = nullptr;
        hssi_debug_printf(2, "%s", error.what() != nullptr ? error.what() : "");
        return false;
    }
}

bool hssi_load_json_file(const FIO_PATH& path, nlohmann::json* document) {
    // Only a regular file is opened: a FIFO would block the open, a device would never end.
    if (document == nullptr || !FIO_FILE_SYSTEM::exists(path) || !FIO_FILE_SYSTEM::is_regular_file(path)) return false;
    VTL_ZIFSTREAM stream(path.fullpath().c_str(), 1, nullptr, 16);
    if (!stream.is_open()) return false;
    const bool parsed = hssi_parse_json_stream(stream, *document);
    stream.close();
    return parsed;
}

uint64_t hssi_max_reconfig_datarate_of_document(const nlohmann::json& document, const std::string& atom_path,
                                                const std::string& side, int32_t* best_index) {
    if (best_index != nullptr) *best_index = 0;
    uint64_t best = 0;
    int32_t best_at = 0;
    try {
        const nlohmann::json* configurations = nullptr;
        for (const auto& item : document.items()) {
            if (item.key() == "configurations") {
                configurations = &item.value();
                break;
            }
        }
        if (configurations == nullptr) return 0;
        int32_t index = 0;
        for (const nlohmann::json& setting : *configurations) {
            for (const auto& member : setting.items()) {
                if (member.key() != "parameters") continue;
                uint64_t rate = 0;
                for (const auto& parameter : member.value().items()) {
                    const std::string& value = parameter.value().get_ref<const std::string&>();
                    if (parameter.key() != "datarate_bps") continue;
                    rate = parse_datarate(value);
                    hssi_debug_trace("\t\t%s reconfig setting %d %s data-rate :%lld Mbps", atom_path, index, side,
                                     whole_mbps(rate));
                }
                if (rate > best) {
                    best = rate;
                    best_at = index;
                }
                ++index;
            }
        }
    } catch (const nlohmann::json::exception& error) {
        // A shape the walk cannot take (a number where a text belongs, for one) tells nothing usable.
        hssi_debug_trace("%s", error.what());
        return 0;
    }
    if (best > 0)
        hssi_debug_trace("\tMaximum reconfig setting %d, %s data-rate %lld Mbps", best_at, side, whole_mbps(best));
    if (best_index != nullptr) *best_index = best_at;
    return best;
}

uint64_t hssi_read_max_reconfig_datarate(const CDB_ATOM_NODE* atom, const FPP_CELL* cell, const std::string& side) {
    const FPP_CELL* cluster = cell;
    while (cluster != nullptr && !hssi_cell_type_contains(cluster, "CHANNEL_CLUSTER")) cluster = cluster->parent();
    if (cluster == nullptr) return 0;
    const FPP_CELL* adapter =
        hssi_find_descendant_cell_of_type(cluster, side == "RX" ? "HSSI_PLDADAPT_RX" : "HSSI_PLDADAPT_TX", true);
    if (adapter == nullptr) return 0;
    std::string path;
    const CDB_ATOM_NODE* adapter_atom = hssi_atom_of_cell(adapter);
    if (adapter_atom == nullptr ||
        !cga_current_interface()->get_string_data(adapter_atom, HSSI_PARAM_RECONFIG_SETTINGS_FILE, &path))
        return 0;
    hssi_debug_trace("\tRECONFIG FILE: %s", path);
    // A file that is missing, cannot be opened or does not parse leaves the document null: no settings.
    nlohmann::json document;
    hssi_load_json_file(FIO_PATH(path), &document);
    return hssi_max_reconfig_datarate_of_document(document, hssi_atom_short_hpath(atom), side);
}
