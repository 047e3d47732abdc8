/*
 * Walks the atoms of the flow's current netlist and swaps a stored settings-file path for the
 * project's copy of the same file name. alter_design first gathers the assigned files through the
 * static collector, which reads the project's global assignments under a read lock, and then
 * resolves each atom against that one list. A file still missing after that posts an error and
 * turns the result false, but the loop goes on, so one run reports every atom with a missing file.
 */
#include "features/hssi_multi_profile_reconfig.h"

#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/amm/amm_atom_mod_utility.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cga/cga_interface.h"
#include "platform/fio/fio_file_system.h"
#include "platform/fio/fio_path.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/pflow/pflow_env.h"
#include "platform/vhd/vhd_root.h"

#include <memory>
#include <string>

namespace {

// The settings file the atom names; none for an atom without one or with an empty choice ("{}" is how
// an IP leaves the choice empty).
bool stored_settings_file(const CDB_ATOM_NODE* atom, std::string* text) {
    if (!cga_current_interface()->get_string_data(atom, HSSI_PARAM_RECONFIG_SETTINGS_FILE, text)) return false;
    return !text->empty() && *text != "{}";
}

// The one assigned file of that file name; empty when none or several have it (the choice would be a
// guess).
FIO_PATH unique_assigned_file(const std::vector<FIO_PATH>& files, const std::string& file_name) {
    int count = 0;
    FIO_PATH match("");
    for (const FIO_PATH& file : files) {
        if (file.get_file_name() != file_name) continue;
        ++count;
        match = file;
    }
    // match holds the last hit, so with two files of the same name it is set as well; only the
    // count tells whether it may be used.
    return count == 1 ? match : FIO_PATH("");
}

// The read lock on the project's revision, given back on leaving when this scope took it.
class READ_LOCK {
public:
    explicit READ_LOCK(ACF_MANAGER* manager) : m_manager(manager) {
        // A lock that is already held stays with its holder: m_taken remains false and the
        // destructor releases nothing.
        if (!m_manager->is_read_locked()) m_taken = m_manager->read_lock(true);
    }
    ~READ_LOCK() {
        if (m_taken) m_manager->read_unlock();
    }
    // A copy would carry m_taken along and unlock a second time.
    READ_LOCK(const READ_LOCK&) = delete;
    READ_LOCK& operator=(const READ_LOCK&) = delete;

private:
    ACF_MANAGER* m_manager;
    bool m_taken = false;
};

}  // namespace

HSSI_MULTI_PROFILE_RECONFIG::HSSI_MULTI_PROFILE_RECONFIG() = default;
HSSI_MULTI_PROFILE_RECONFIG::~HSSI_MULTI_PROFILE_RECONFIG() = default;

bool HSSI_MULTI_PROFILE_RECONFIG::alter_design() {
    PFLOW_ENV* flow = env();
    CDB_ATOM_NETLIST* netlist = flow != nullptr ? flow->netlist() : nullptr;
    const std::string* netlist_iname = netlist != nullptr ? &netlist->get_instance_name() : nullptr;
    // flow and netlist are dereferenced below without another test; this one check covers both,
    // since the name pointer is null when either is.
    HSSI_ASSERT(netlist_iname != nullptr);
    const std::string& instance_name = *netlist_iname;
    const std::string hierarchy_path = netlist->get_hpath();
    // The reconfiguration model is the suite's own netlist: its atoms name no user files.
    if (VHD_ROOT::get()->is_hssi_dynamic_reconfig_model(instance_name)) {
        hssi_debug_trace("skipping alter_design for netlist: %s", hierarchy_path);
        return true;
    }
    hssi_debug_trace("running alter_design on netlist: %s", hierarchy_path);

    const std::vector<FIO_PATH> files = collect_reconfig_settings_files();
    AMM_ATOM_MOD_UTILITY* modifier = flow->atom_mod_utility();
    bool result = true;
    for (CDB_ATOM_NODE* atom : netlist->nodes(CDB_TRAVERSAL_LOCAL)) {
        std::string text;
        if (!stored_settings_file(atom, &text)) continue;
        FIO_PATH stored = FIO_PATH(text).flatten();
        const FIO_PATH assigned = unique_assigned_file(files, stored.get_file_name());
        // For example, a stored "/gen/cfg.json" and a single assigned "ip/cfg.json" share a file
        // name but differ as paths, so the atom is rewritten. A null modifier, an atom that may
        // not be modified or a refused write just keeps the stored path.
        if (!assigned.fullpath().empty() && stored != assigned && atom->is_modifiable() && modifier != nullptr &&
            modifier->set_string_parameter(atom, HSSI_PARAM_RECONFIG_SETTINGS_FILE, assigned.fullpath())) {
            std::unique_ptr<MSG_BASE>(msg_IHSSI_FOUND_RECONFIG_SETTINGS_FILE(assigned.fullpath()))->post();
            stored = assigned;
        }
        // Tests the path now in effect, so an atom that kept its old path passes as long as that
        // file exists.
        if (!FIO_FILE_SYSTEM::exists(stored)) {
            std::unique_ptr<MSG_BASE>(
                msg_EHSSI_MISSING_RECONFIG_SETTINGS_FILE(stored.fullpath(), atom->get_string_hpath()))
                ->post();
            result = false;
        }
    }
    return result;
}

std::vector<FIO_PATH> HSSI_MULTI_PROFILE_RECONFIG::collect_reconfig_settings_files() {
    std::vector<FIO_PATH> files;
    ACF_MANAGER* manager = ACF_MANAGER::get_acf_manager();
    if (manager == nullptr || !manager->is_project_open()) return files;
    const READ_LOCK lock(manager);
    // Without the lock the assignments are not read; the empty list then means that no atom is
    // rewritten.
    if (!manager->is_read_locked()) return files;

    ACF_MGR_INPUT_PARAMETERS parameters;
    parameters.set_variable_type(HSSI_VARIABLE_RECONFIG_SETTINGS_FILE);
    const FIO_PATH current_directory = FIO_FILE_SYSTEM::get_current_directory();
    for (const HDB_ASSIGNMENT* assignment : manager->get_global_assignment_coll(parameters)) {
        const FIO_PATH file(assignment->get_value_str());
        if (!FIO_FILE_SYSTEM::exists(file)) continue;
        files.push_back(file.flatten().get_relative_to(current_directory));
    }
    return files;
}
