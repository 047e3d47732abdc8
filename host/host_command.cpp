#include "host/host_command.h"

#include "host/host_analog_settings.h"
#include "host/host_atom_legality.h"
#include "host/host_bti.h"
#include "host/host_design_reader.h"
#include "host/host_edge_assignments.h"
#include "host/host_error.h"
#include "host/host_flow.h"
#include "host/host_ini.h"
#include "host/host_location_constraints.h"
#include "host/host_log.h"
#include "host/host_options.h"
#include "host/host_paths.h"
#include "host/host_pins.h"
#include "host/host_plugin.h"
#include "host/host_powered_down_banks.h"
#include "host/host_reconfig_interfaces.h"
#include "host/host_script.h"
#include "host/host_settings_reader.h"
#include "host/host_tx_deskew.h"
#include "host/host_unclocked_blocks.h"
#include "host/host_voltage_assignments.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_io_kinds.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/cdb/cdb_chip_db_entry_testing.h"
#include "platform/cfg/cfg.h"
#include "platform/cfg/cfg_testing.h"
#include "platform/cut/cut_atom_io_testing.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_enum_translator.h"
#include "platform/dev/dev_pkg_info.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/gen/gen_db_dir_testing.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/hdb/hdb_namespace.h"
#include "platform/msg/msg.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/msg/msg_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform/pflow/pflow_location_constraints.h"
#include "platform_fixtures/synth/synth_clkusr_pin.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_bti.h"
#include "platform_fixtures/synth/synth_xcvr_device.h"
#include "platform_fixtures/synth/synth_xcvr_hip_links.h"
#include "platform_fixtures/synth/synth_xcvr_io_cells.h"
#include "platform_fixtures/synth/synth_xcvr_io_locations.h"
#include "platform_fixtures/synth/synth_xcvr_late_blocks.h"
#include "platform_fixtures/synth/synth_xcvr_pads.h"
#include "platform_fixtures/synth/synth_xcvr_rails.h"
#include "platform_fixtures/synth/synth_xcvr_rx_pin_links.h"
#include "platform_fixtures/synth/synth_xcvr_variant.h"
#include "platform_fixtures/synth/synth_xcvr_zc_3vio.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

SYNTH_XCVR_FAMILY family_of(const std::string& tag) {
    if (tag == "ZC") return SYNTH_XCVR_FAMILY::ZC;
    if (tag == "ZE") return SYNTH_XCVR_FAMILY::ZE;
    return SYNTH_XCVR_FAMILY::ZB;
}

const char* status_text(HOST_PHASE_STATUS status) {
    switch (status) {
    case HOST_PHASE_STATUS::OK:
        return "ok";
    case HOST_PHASE_STATUS::FAILED:
        return "FAILED";
    case HOST_PHASE_STATUS::DECLINED:
        return "declined";
    case HOST_PHASE_STATUS::SKIPPED:
        break;
    }
    return "skipped";
}

const char* plural(int count, const char* one, const char* many) { return count == 1 ? one : many; }

// The debug level the environment asks for; the message system shows debug text only once the host
// has initialised it.
int debug_level_from_environment() {
    const char* text = std::getenv("GXLINK_DEBUG_LEVEL");
    if (text == nullptr || *text == '\0') return 0;
    const std::string value = text;
    if (value.size() != 1 || value[0] < '0' || value[0] > '9') {
        throw HOST_INPUT_ERROR("environment variable GXLINK_DEBUG_LEVEL: expected a number from 0 to 9, not \"" +
                               value + "\"");
    }
    return value[0] - '0';
}

std::string db_dir_from_environment() {
    const char* text = std::getenv("GXLINK_DB_DIR");
    return text != nullptr && *text != '\0' ? text : "db";
}

// The fitter's voltage summary: every power region and supply the plug-in set in the chip database
// (0 mV: switched off); nothing when it set none.
void print_chosen_voltages() {
    const CDB_CHIP_DB_ENTRY* chip_db = PFLOW_ENV::get()->chip_db_entry();
    if (chip_db == nullptr) return;
    bool header = false;
    for (int region = 0; region < DEV_POWER_REGION_MAX; ++region) {
        for (int supply = 0; supply < DEV_POWER_SUPPLY_COUNT; ++supply) {
            const int mv = chip_db->get_power_region_voltage(static_cast<DEV_POWER_SUPPLY_ENUM>(supply),
                                                             static_cast<DEV_POWER_REGION_ENUM>(region), 0);
            if (mv < 0) continue;
            if (!header) std::printf("Voltages (region, supply):\n");
            header = true;
            const std::string region_name =
                DEV_ENUM_TRANSLATOR<DEV_POWER_REGION_ENUM>::to_string(static_cast<DEV_POWER_REGION_ENUM>(region));
            const std::string supply_name =
                DEV_ENUM_TRANSLATOR<DEV_POWER_SUPPLY_ENUM>::to_string(static_cast<DEV_POWER_SUPPLY_ENUM>(supply));
            if (mv == 0)
                std::printf("  %-16s %-10s off\n", region_name.c_str(), supply_name.c_str());
            else
                std::printf("  %-16s %-10s %d mV\n", region_name.c_str(), supply_name.c_str(), mv);
        }
    }
}

// The voltages the plug-in gave the package pins of the power rails (ZC, ZD and ZE; RREF pins on every
// family); nothing when it gave none. A pin written as unset does not show.
void print_pin_voltages() {
    const CDB_CHIP_DB_ENTRY* chip_db = PFLOW_ENV::get()->chip_db_entry();
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const DEV_PKG_INFO* pkg = device != nullptr ? device->get_pkg_info() : nullptr;
    if (chip_db == nullptr || pkg == nullptr) return;
    bool header = false;
    for (int pin = 0; pin < pkg->get_number_of_pins(); ++pin) {
        const int voltage = chip_db->get_voltage_at_pin(pin);
        if (voltage == 0) continue;
        if (!header) std::printf("Pin voltages:\n");
        header = true;
        const std::string& name = pkg->get_pin_string_data(pin, DEV_PIN_STRING_DATA_ENUM{0});
        const int mv = DEV_VOLTAGE_INFO::voltage_enum_to_mv(static_cast<DEV_VOLTAGE_ENUM>(voltage));
        if (mv == 0)
            std::printf("  %-16s off\n", name.c_str());
        else
            std::printf("  %-16s %d mV\n", name.c_str(), mv);
    }
}

void print_summary(const HOST_RUN& run, size_t atom_count) {
    std::printf("\n==== Summary ====\n");
    if (!run.module_name.empty()) std::printf("Module: %s\n", run.module_name.c_str());
    for (const HOST_PHASE& phase : run.phases) {
        std::printf("  %-40s %s%s%s\n", phase.name.c_str(), status_text(phase.status), phase.note.empty() ? "" : ": ",
                    phase.note.c_str());
    }
    std::printf("Cells placed: %d of %d", run.cells_placed, run.cells);
    std::string shares;
    if (run.module_cells > 0)
        shares = std::to_string(run.module_cells) + " of them the module's own, of no design atom";
    if (run.io_cells > 0) {
        shares += (shares.empty() ? std::to_string(run.io_cells) + " of them" : "; " + std::to_string(run.io_cells)) +
                  " the I/O module's, of the transceiver pins";
    }
    if (!shares.empty()) std::printf(" (%s)", shares.c_str());
    std::printf("\n");
    if (run.counted) {
        int outside = 0;
        std::string types;
        for (const auto& [type, count] : run.atoms_without_cell) {
            outside += count;
            types += (types.empty() ? "" : ", ") + std::to_string(count) + " " + type;
        }
        // Atoms a post-placement work-around inserted have no cell of the placement.
        const long later = static_cast<long>(atom_count) - run.atoms_in_cells - outside;
        const std::string inserted = later > 0 ? ", " + std::to_string(later) + " inserted after placement" : "";
        std::printf("Design atoms: %zu: %d in cells of the module, %d outside them%s%s%s%s\n", atom_count,
                    run.atoms_in_cells, outside, types.empty() ? "" : " (", types.c_str(), types.empty() ? "" : ")",
                    inserted.c_str());
    } else {
        std::printf("Design atoms: %zu (the placement did not run)\n", atom_count);
    }
    print_chosen_voltages();
    print_pin_voltages();
    const HOST_LOG_COUNTS counts = host_log_counts();
    std::printf("Messages: %d %s, %d %s, %d info, %d debug\n", counts.errors, plural(counts.errors, "error", "errors"),
                counts.warnings, plural(counts.warnings, "warning", "warnings"), counts.info, counts.debug);
}

// The plug-in of the command: the library the options name (or the one beside the executable), or the
// program itself.
void load_plugin(const HOST_OPTIONS& options, HOST_PLUGIN_SOURCE source, HOST_PLUGIN& plugin) {
    std::string error;
    if (source == HOST_PLUGIN_SOURCE::LINKED) {
        if (!plugin.load_linked(error)) throw HOST_INPUT_ERROR(error);
        return;
    }
    const std::string plugin_path =
        options.plugin.empty() ? host_first_existing(host_plugin_candidates()) : options.plugin;
    host_check_regular_file("cannot load the plug-in '" + plugin_path + "'", plugin_path);
    if (!plugin.load(plugin_path, error)) throw HOST_INPUT_ERROR(error);
}

// The message system, with the debug level the environment asks for, and the ini switches over it.
HOST_INI start_messages(const HOST_OPTIONS& options, int debug_level) {
    msg_initialize();
    host_log_take_message_lines();
    msg_set_debug_level(debug_level);
    return host_apply_ini(options.ini, host_plugin_switch_names());
}

// What the options ask of the part that no option reads alone (the ini switches count).
void check_part_options(const HOST_OPTIONS& options) {
    // A ZB or ZC tile's channels form triplets: a strip ending in a partial triplet is a part that
    // cannot exist, and the plug-in stops on it as on broken device data (unless the GT rules are off).
    if (options.family != "ZE" && options.channels % 3 != 0 && !cfg_is_on("cut_zb_hssi_allow_gt_on_any_part")) {
        throw HOST_INPUT_ERROR("option --channels: " + options.family +
                               " strips hold their channels in triplets: expected a multiple of 3, not " +
                               std::to_string(options.channels));
    }

    // The ZB deskew times the placed design, the ZC deskew counts the clock lines' multiplexer settings;
    // ZE parts have no such operation.
    if (options.tx_deskew && options.family == "ZE")
        throw HOST_INPUT_ERROR("option --tx-deskew: ZB and ZC parts only, not " + options.family);
    // ZC, ZD and ZE parts power their tiles by package rails of their own kind already.
    if (options.bank_rails && options.family != "ZB")
        throw HOST_INPUT_ERROR("option --bank-rails: ZB parts only, not " + options.family);
    // The ZC module alone serves two base families; a ZB or ZE part has its family's own.
    if (options.base_family != 0 && options.family != "ZC")
        throw HOST_INPUT_ERROR("option --base-family: ZC parts only, not " + options.family);
}

// The generated part the options describe, with its pads and pins, made the current device.
std::unique_ptr<SYNTH_XCVR_DEVICE> make_part(const HOST_OPTIONS& options) {
    SYNTH_XCVR_PART_SHAPE shape;
    shape.family = family_of(options.family);
    shape.strips = options.strips;
    shape.channels_per_strip = options.channels;
    shape.tx_deskew = options.tx_deskew;
    shape.gt_pins = options.gt_pins;
    shape.bank_rails = options.bank_rails;
    // A ZC part on base family 29 is a ZD part, of the ZD family and its package-ball rails.
    shape.base_family = options.base_family;
    shape.zd = options.base_family == 29;
    if (options.fabric > 0) {
        // A square grid of tiles of 16 tracks and a wire, 17 routing elements a tile.
        int side = 1;
        while (side * side * 17 < options.fabric) ++side;
        shape.fabric_columns = shape.fabric_rows = side;
        shape.fabric_tracks = 16;
    }
    std::unique_ptr<SYNTH_XCVR_DEVICE> part = synth_make_xcvr_device(shape);
    synth_add_xcvr_pads(*part);
    if (options.gt_pins) synth_add_xcvr_gt_pins(*part);
    synth_add_clkusr_pin(*part);
    if (options.base_device != 0) synth_set_xcvr_base_device(*part, options.base_device);
    synth_set_xcvr_variant(*part, {options.tile, options.sip_tile, options.part_traits, options.device_traits,
                                   options.device_resources, options.speed_grade});
    synth_place_xcvr_late_blocks(*part);
    part->make_current();
    return part;
}

// The design, read against the part, with its instances registered and handed to the flow.
std::unique_ptr<HOST_DESIGN> read_design(const HOST_OPTIONS& options, SYNTH_XCVR_DEVICE& part) {
    std::unique_ptr<HOST_DESIGN> design;
    try {
        design = host_read_design(options.design, {&part.device.device(), options.family, ""});
    } catch (const HOST_INPUT_ERROR& e) {
        throw HOST_INPUT_ERROR(e.what() + host_default_example_note(options));
    }
    host_register_design_instances(*design);
    pflow_env_set_netlist(*PFLOW_ENV::get(), &design->netlist());
    return design;
}

// The log's account of what the run reads: the part, the design, the settings, the ini switches.
void report_inputs(const HOST_OPTIONS& options, const SYNTH_XCVR_DEVICE& part, const HOST_DESIGN& design,
                   const HOST_SETTINGS& settings, const HOST_INI& ini, int debug_level) {
    host_info("device: a generated " + options.family + " part, " + std::to_string(options.strips) + " strip" +
              (options.strips == 1 ? "" : "s") + " of " + std::to_string(options.channels) + " channels");
    if (options.fabric > 0) host_info("core fabric: " + std::to_string(part.fabric.res.size()) + " routing elements");
    host_info("design " + design.name + ": " + std::to_string(design.atoms.size()) + " atoms, " +
              std::to_string(design.connection_count) + " connections");
    host_info("settings: " + std::to_string(settings.count) + " assignment" + (settings.count == 1 ? "" : "s"));
    host_report_powered_down_banks();
    host_warn_voltage_assignments_without_effect(design, part.device.device());
    host_warn_unclocked_blocks(design, part.table);
    for (const std::string& line : host_untyped_interfaces_on_plls(design.atoms, &part.device.device(), options.family))
        host_warning("design: " + line);
    for (const HOST_INI_SWITCH& ini_switch : ini.in_effect) {
        if (!ini_switch.plugin_reads) continue;  // warned of below as without effect
        host_info("ini switch " + ini_switch.name + "=" + (ini_switch.on ? "on" : "off") + " (" + ini_switch.source +
                  ")");
    }
    for (const std::string& warning : ini.warnings) host_warning("ini " + warning);
    if (debug_level > 0) host_info("debug level " + std::to_string(debug_level) + " (GXLINK_DEBUG_LEVEL)");
}

// The plug-in's module factory, once the plug-in is loaded as the fitter loads it.
HOST_MODULE_FACTORY open_plugin(const HOST_OPTIONS& options, HOST_PLUGIN_SOURCE source, HOST_PLUGIN& plugin) {
    load_plugin(options, source, plugin);
    // What the fitter does when it loads the library: the library's atom legality plug-ins join the
    // legality framework before anything else is asked of it.
    host_install_atom_legality_plugins(plugin);
    std::string error;
    const HOST_MODULE_FACTORY factory = plugin.find_factory(error);
    if (factory == nullptr) throw HOST_INPUT_ERROR(error);
    return factory;
}

// The flow's services over the design, lent to the plug-in while they live: its name space, its pin
// constraints and the utility through which the plug-in changes it, and the chip database of the
// compilation (the plug-in writes the rail voltages it chooses there, and the voltage summary reads them
// back).
// The I/O module's cluster of a pad on a pin (a PCI Express reset pin, which only a hard IP reads) stands on
// the pin's cluster, its pad and buffers on the pin's blocks: no cell of the transceiver module stands behind
// such a pin to take the cluster there.
void place_io_cluster_on_pin(FPP_CELL& pad, FPP_LOCATION& pin) {
    FPP_CELL* cluster = pad.top_ancestor();
    FPP_LOCATION* pin_cluster = pin.parent();
    if (cluster == &pad || cluster->location() != nullptr || pin_cluster == nullptr ||
        !pin_cluster->has_type(cluster->type()) || !pin_cluster->get_cells().empty())
        return;
    cluster->place(pin_cluster);
    for (FPP_CELL* member : cluster->children()) {
        for (FPP_LOCATION* block : pin_cluster->get_descendants(member->type())) {
            if (block->get_cells().empty()) {
                member->place(block);
                break;
            }
        }
    }
}

// The I/O module's cells of the pads the settings put on a transceiver pin that no cell of the transceiver
// module stands behind, each on its pin: the pad holds the pin, and the module's floorplan and the placer
// put no other pad there. ZE parts have no locations of their pins (synth_xcvr_io_locations.h): the placer
// keeps their blocks free instead (host_flow.cpp).
void place_pads_without_cells(const HOST_SETTINGS& settings, const CDB_ATOM_NETLIST& netlist, PCC_MODULE& io_module,
                              const FPP_DEVICE& device) {
    FPP_DESIGN* design = io_module.get_fpp_design();
    const auto live = netlist.nodes(CDB_TRAVERSAL_HIERARCHY);
    for (const HOST_PIN_ASSIGNMENT& assignment : settings.pins.assignments()) {
        if (assignment.cell_atom != nullptr || assignment.off_pin || !assignment.pin->placer_location) continue;
        if (std::find(live.begin(), live.end(), assignment.pad) == live.end()) continue;
        FPP_LOCATION* pin = device.get_location_by_payload(static_cast<FPP_PAYLOAD>(assignment.pin->pad_block));
        if (pin == nullptr || !pin->get_cells().empty()) continue;
        FPP_CELL* pad = design->cell_with_payload(static_cast<FPP_PAYLOAD>(assignment.pad->get_id()));
        if (pad == nullptr) {
            io_module.create_cell(PCC_TRANSLATOR::get().element_to_symbol(synth::IO_PAD), assignment.pad)->place(pin);
        } else {
            place_io_cluster_on_pin(*pad, *pin);
        }
    }
}

class FLOW_SERVICES {
public:
    FLOW_SERVICES(HOST_DESIGN& design, SYNTH_XCVR_DEVICE& part, const HOST_SETTINGS& settings)
        : m_atom_mod(&design.netlist()), m_chip_db_entry(&design.netlist()) {
        design.netlist().set_name_space(&m_name_space);
        host_constrain_pinned_atoms(design.netlist(), part.device.device().get_pad_info(), settings.pins,
                                    m_constraints);
        host_constrain_assigned_blocks(settings.blocks, m_constraints);
        host_constrain_edge_pads(settings.edges, m_constraints);
        pflow_env_set_location_constraints(*PFLOW_ENV::get(), &m_constraints);
        pflow_env_set_atom_mod_utility(*PFLOW_ENV::get(), &m_atom_mod);
        // The chip's clock-routing networks are the part's (none unless it has the TX-deskew data).
        cdb_chip_db_entry_set_re_networks(m_chip_db_entry, part.blc_network.get(), part.fcd_network.get());
        pflow_env_set_chip_db_entry(*PFLOW_ENV::get(), &m_chip_db_entry);
    }
    ~FLOW_SERVICES() {
        pflow_env_set_chip_db_entry(*PFLOW_ENV::get(), nullptr);
        pflow_env_set_atom_mod_utility(*PFLOW_ENV::get(), nullptr);
        pflow_env_set_location_constraints(*PFLOW_ENV::get(), nullptr);
    }
    FLOW_SERVICES(const FLOW_SERVICES&) = delete;
    FLOW_SERVICES& operator=(const FLOW_SERVICES&) = delete;

private:
    HDB_NAMESPACE m_name_space{HDB_INSTANCE_NAME::root()};
    PFLOW_LOCATION_CONSTRAINTS m_constraints;
    AMM_ATOM_MOD_UTILITY m_atom_mod;
    CDB_CHIP_DB_ENTRY m_chip_db_entry;
};

// What a compilation reads (the part, its pins, the design and the settings), the services it lends the
// plug-in, and what the module's run carries from one step to the next. The part is the current device,
// and the design the flow's netlist, while it lives.
class FLOW {
public:
    explicit FLOW(const HOST_OPTIONS& options)
        : m_options(options), m_part(make_part(options)), m_pins(host_pins_of(*m_part)),
          m_design(read_design(options, *m_part)),
          m_settings(options.settings.empty() ? HOST_SETTINGS{}
                                              : host_read_settings(options.settings, m_pins, *m_design)),
          m_db_dir(db_dir_from_environment()) {
        host_apply_bti_requests();
        gen_set_db_dir_path(m_db_dir);
        m_services.emplace(*m_design, *m_part, m_settings);
    }
    ~FLOW() {
        m_services.reset();
        cut_atom_io_clear_hssi_pin_types();
        pflow_env_set_netlist(*PFLOW_ENV::get(), nullptr);
        dmgr_utility_set_current_device(nullptr);
    }
    FLOW(const FLOW&) = delete;
    FLOW& operator=(const FLOW&) = delete;

    const SYNTH_XCVR_DEVICE& part() const { return *m_part; }
    const HOST_DESIGN& design() const { return *m_design; }
    const HOST_SETTINGS& settings() const { return m_settings; }

    // What the module's run reads, and the periphery, I/O design and after-phase steps the host adds to it.
    HOST_RUN_INPUT module_input(HOST_PLUGIN& plugin, HOST_MODULE_FACTORY factory);

private:
    const HOST_OPTIONS& m_options;
    std::unique_ptr<SYNTH_XCVR_DEVICE> m_part;
    HOST_PINS m_pins;
    std::unique_ptr<HOST_DESIGN> m_design;
    HOST_SETTINGS m_settings;
    std::string m_db_dir;
    std::optional<FLOW_SERVICES> m_services;
    // Where the periphery step leaves the placer's device for the I/O design step.
    FPP_DEVICE* m_placer_device = nullptr;
    // Where the I/O design step leaves the placer's design for the links made after every module's.
    FPP_DESIGN* m_placer_design = nullptr;
};

HOST_RUN_INPUT FLOW::module_input(HOST_PLUGIN& plugin, HOST_MODULE_FACTORY factory) {
    HOST_RUN_INPUT input;
    input.factory = factory;
    input.family = static_cast<DEV_FAMILY_ENUM>(m_part->table.family);
    input.device = &m_part->device.device();
    input.design = m_design.get();
    input.settings = &m_settings;
    input.pins = &m_pins;
    input.db_dir = m_db_dir;
    // The I/O periphery's locations, and the I/O banks and HPS that the power rails lead to.
    input.periphery = [this](FPP_DEVICE& fpp_device) {
        synth_add_xcvr_io_locations(*m_part, fpp_device);
        synth_add_xcvr_rail_locations(*m_part, fpp_device);
        synth_add_clkusr_location(*m_part, fpp_device);
        synth_add_xcvr_variant_locations(*m_part, fpp_device);
        m_placer_device = &fpp_device;
    };
    // The CLKUSR pad the settings put on its pin stands there before the placer runs (unless the
    // plug-in removed it from the netlist).
    const CDB_ATOM_NODE* clkusr_pad = host_clkusr_pad(m_settings, "PIN_CLKUSR");
    const bool clkusr_pad_off_pin = clkusr_pad != nullptr && m_settings.pins.of_pad(clkusr_pad)->off_pin;
    input.io_design = [this, clkusr_pad, clkusr_pad_off_pin](PCC_MODULE& io_module) {
        synth_add_xcvr_io_cells(*m_part, io_module, m_design->netlist());
        m_placer_design = io_module.get_fpp_design();
        if (m_placer_device != nullptr)
            place_pads_without_cells(m_settings, m_design->netlist(), io_module, *m_placer_device);
        const auto live = m_design->netlist().nodes(CDB_TRAVERSAL_HIERARCHY);
        if (m_placer_device == nullptr || std::find(live.begin(), live.end(), clkusr_pad) == live.end()) return;
        if (clkusr_pad_off_pin) {
            host_warning("pin CLKUSR takes the pad of an input or output pin (an IO_PAD of basic type " +
                         std::to_string(CDB_BASIC_TYPE_IO_PAD) + " feeding an IO_INPUT_BUFFER of basic type " +
                         std::to_string(CDB_BASIC_TYPE_IO_INPUT_BUFFER) + ", or driven at OUTPUT_PIN_IN by an " +
                         "IO_OUTPUT_BUFFER of basic type " + std::to_string(CDB_BASIC_TYPE_IO_OUTPUT_BUFFER) +
                         "), which pad " + clkusr_pad->get_instance_name() +
                         " is not: the I/O module does not place it there");
        }
        synth_place_clkusr_cell(*m_part, io_module, *m_placer_device, clkusr_pad);
    };
    input.after_phase = [this](const std::string& phase) {
        if (phase == "create_device" && m_placer_device != nullptr) {
            synth_route_xcvr_hip_reset_pins(*m_part, *m_placer_device);
            synth_route_zc_3vio_enables(*m_part, *m_placer_device);
        }
        if (phase == "create_design" && m_placer_design != nullptr) {
            synth_link_xcvr_hip_reset_pins(*m_part, *m_placer_design, m_design->netlist());
            synth_link_xcvr_rx_pins(*m_part, *m_placer_design, m_design->netlist());
            synth_link_zc_3vio_enables(*m_part, *m_placer_design, m_design->netlist());
        }
        if (phase == "post_process_legal_placement")
            host_report_workaround_atoms(m_design->netlist(), m_part->device.device());
    };
    if (m_options.tx_deskew && m_options.family == "ZB") {
        input.after_placement.push_back({"tx_deskew", [this, &plugin](const FPP_DESIGN& placed, HOST_PHASE& phase) {
                                             return host_run_tx_deskew(plugin, m_design->netlist(), placed, phase);
                                         }});
    }
    if (m_options.tx_deskew && m_options.family == "ZC") {
        input.after_placement.push_back({"tx_deskew", [this, &plugin](const FPP_DESIGN& placed, HOST_PHASE& phase) {
                                             return host_run_zc_tx_deskew(plugin, *PFLOW_ENV::get()->chip_db_entry(),
                                                                          m_design->netlist(), placed, phase);
                                         }});
    }
    // The fitter's reports follow the operations that still change the netlist.
    if (m_options.analog_settings) {
        input.after_placement.push_back(
            {"analog_settings", [this, &plugin](const FPP_DESIGN& placed, HOST_PHASE& phase) {
                 return host_report_analog_settings(plugin, m_design->netlist(), placed, phase);
             }});
    }
    return input;
}

// The end of the run: its error, the summary and the result. Returns the exit code.
int finish_run(const HOST_RUN& result, const HOST_DESIGN& design) {
    if (!result.error.empty()) host_print_to_stderr("error: " + result.error);
    print_summary(result, design.netlist().nodes(CDB_TRAVERSAL_HIERARCHY).size());
    const bool failed = result.failed() || host_log_counts().errors > 0;
    std::printf("Result: %s\n", failed ? "FAILED" : "PASSED");
    return failed ? HOST_EXIT_FAILED : HOST_EXIT_OK;
}

int run(const std::vector<std::string>& args, HOST_PLUGIN_SOURCE source) {
    const HOST_OPTIONS options = host_parse_options(args);
    if (options.help) {
        std::fputs(host_usage().c_str(), stdout);
        return HOST_EXIT_OK;
    }
    const int debug_level = debug_level_from_environment();
    const HOST_INI ini = start_messages(options, debug_level);
    if (!options.script.empty()) {
        HOST_PLUGIN plugin;
        load_plugin(options, source, plugin);
        return host_run_script(plugin, options.script);
    }
    check_part_options(options);

    FLOW flow(options);
    report_inputs(options, flow.part(), flow.design(), flow.settings(), ini, debug_level);
    HOST_PLUGIN plugin;
    const HOST_MODULE_FACTORY factory = open_plugin(options, source, plugin);
    return finish_run(host_run_module(flow.module_input(plugin, factory)), flow.design());
}

}  // namespace

int host_run_command(const std::vector<std::string>& args, HOST_PLUGIN_SOURCE source) {
    try {
        return run(args, source);
    } catch (const HOST_INPUT_ERROR& e) {
        host_print_to_stderr(std::string("error: ") + e.what());
        return HOST_EXIT_BAD_INPUT;
    } catch (const std::invalid_argument& e) {
        host_print_to_stderr(std::string("error: device: ") + e.what());
        return HOST_EXIT_BAD_INPUT;
    } catch (const std::exception& e) {
        host_print_to_stderr(std::string("internal error: ") + e.what());
        return HOST_EXIT_INTERNAL;
    }
}
