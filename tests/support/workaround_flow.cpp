/*
 * Sets up a part, a netlist, location constraints and a scratch project directory for flow tests,
 * and reads back the files and debug lines they leave. The constructor publishes its utility,
 * constraints and directory process-wide and the destructor withdraws them, so only one such
 * object should live at a time.
 */
#include "tests/support/workaround_flow.h"

#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dev_part_manager_testing.h"
#include "platform/dev/dev_power_supply_info.h"
#include "platform/gen/gen_project_dir.h"
#include "platform/gen/gen_project_dir_testing.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/msg/msg_sink_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform_fixtures/synth/synth_xcvr_pads.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

WORKAROUND_FLOW::WORKAROUND_FLOW(SYNTH_XCVR_FAMILY family)
    : fx(family), name_space(HDB_INSTANCE_NAME::root()), atom_mod(&fx.builder.netlist()) {
    synth_add_xcvr_pads(*fx.part);
    dev_device_set_power_supply_info(fx.part->device.device(), std::make_unique<DEV_POWER_SUPPLY_INFO>());
    fx.builder.netlist().set_name_space(&name_space);
    pflow_env_set_atom_mod_utility(*PFLOW_ENV::get(), &atom_mod);
    pflow_env_set_location_constraints(*PFLOW_ENV::get(), &constraints);
    // The process id keeps parallel test processes apart. Within one process the path repeats, so
    // leftovers are removed before the directory is created.
    project_dir = (std::filesystem::temp_directory_path() / ("gxlink_workaround_" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(project_dir);
    std::filesystem::create_directories(project_dir);
    gen_set_project_dir_path(project_dir);
}

WORKAROUND_FLOW::~WORKAROUND_FLOW() {
    // Cleared before the members these pointers refer to are destroyed.
    pflow_env_set_atom_mod_utility(*PFLOW_ENV::get(), nullptr);
    pflow_env_set_location_constraints(*PFLOW_ENV::get(), nullptr);
    gen_set_project_dir_path("");
    // With an error code the removal reports failure instead of throwing, which would end the
    // process inside a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(project_dir, ignored);
}

void WORKAROUND_FLOW::set_tile_name(const std::string& tile_name) {
    fx.part->device_data.m_default_tile_name = tile_name;
    // Made current again after the edit, so that this happens with the new name in place.
    fx.part->make_current();
}

void WORKAROUND_FLOW::set_base_device(int base_device) {
    // Copies the part's record, changes only the base device and adds it back. The part must
    // already be registered, since the result is dereferenced unchecked.
    DEV_DEVICE_RECORD record = *dev_part_manager_find_device(static_cast<DEV_DEVICE_ENUM>(fx.part->shape.part));
    record.base_device = static_cast<DEV_DEVICE_ENUM>(base_device);
    dev_part_manager_add_device(record);
}

// Covers the atoms present at the time of the call, so call it after building the netlist.
void WORKAROUND_FLOW::name_atoms() const {
    for (const CDB_ATOM_NODE* atom : fx.builder.netlist().nodes(CDB_TRAVERSAL_HIERARCHY))
        hdb_instance_name_add_path(atom->get_string_hpath());
}

// A missing file and an empty one both give an empty string; project_file_exists tells them apart.
std::string WORKAROUND_FLOW::project_file(const std::string& name) const {
    std::ifstream in(std::filesystem::path(project_dir) / name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WORKAROUND_FLOW::project_file_exists(const std::string& name) const {
    return std::filesystem::exists(std::filesystem::path(project_dir) / name);
}

// Looks at index 0 of the port only; null means no such term or no source.
const CDB_ATOM_OTERM* source_of(const CDB_ATOM_NODE* atom, uint32_t iport) {
    const CDB_ATOM_ITERM* iterm = atom->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(iport), 0);
    return iterm != nullptr ? iterm->get_source() : nullptr;
}

const CDB_ATOM_NODE* driver_of(const CDB_ATOM_NODE* atom, uint32_t iport) {
    const CDB_ATOM_OTERM* source = source_of(atom, iport);
    return source != nullptr ? source->get_atom() : nullptr;
}

// Matches case-sensitive substrings and keeps the sink's order; an empty text matches every line.
std::vector<std::string> debug_lines_with(const std::string& text) {
    std::vector<std::string> lines;
    for (const std::string& line : MSG_SINK::get().debug_lines())
        if (line.find(text) != std::string::npos) lines.push_back(line);
    return lines;
}
