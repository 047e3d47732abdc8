/*
 * Works out whether the design needs transceiver support, then builds the placement features,
 * legalizes the netlist, merges atoms after placement and solves their parameters according to
 * that answer. The answer sits in m_hssi_present and is computed at most once by the netlist scan;
 * m_hssi_presence_known marks it as settled. create_features makes the merge groups, create_design
 * fills them from the netlist, and post_process_legal_placement empties them after the merge
 * passes, so the phases depend on that order. A design without transceivers leaves m_merge_groups
 * null, and the phases that use it test for that.
 */
#include "family_modules/zide_dc_fpp_module.h"

#include "device_model/hssi_device_data_access.h"
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_util.h"
#include "family_features/hssi_fpp_zc_dev_create.h"
#include "family_features/zide_db_fpp_bti_mitigation.h"
#include "family_features/zide_db_fpp_core_clock.h"
#include "family_features/zide_db_fpp_gt.h"
#include "family_features/zide_db_fpp_rx_pin_ref.h"
#include "family_features/zide_dc_20bit_double_rate_legality.h"
#include "family_features/zide_dc_mk3xcvr_refclk_mux_irefclk_rotation.h"
#include "features/hssi_feature_p2x_registration.h"
#include "features/hssi_feature_pkg_short.h"
#include "features/hssi_fpp_bonding.h"
#include "features/hssi_fpp_cxl_placement.h"
#include "features/hssi_fpp_disable_iport_rotate.h"
#include "features/hssi_fpp_extract_re.h"
#include "features/hssi_fpp_iport_rotation.h"
#include "features/hssi_fpp_oport_rotation.h"
#include "features/hssi_fpp_reserve_pin.h"
#include "features/hssi_fpp_rr_adjust.h"
#include "features/hssi_fpp_te_test.h"
#include "features/hssi_fpp_use_hq_refclk.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "host_ops/hssi_parameter_solver.h"
#include "messages/hssi_messages.h"
#include "modules/hssi_fpp_basic_model.h"
#include "modules/pcc_merge_log_group.h"
#include "netlist_ops/hssi_core_clock_op.h"
#include "netlist_ops/hssi_default_io_std_op.h"
#include "netlist_ops/hssi_insert_atoms_op.h"
#include "netlist_ops/hssi_pad_lookup.h"
#include "netlist_ops/hssi_preprocess_netlist.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_acf_assignment_util.h"
#include "platform/cut/cut_atom_dumper.h"
#include "platform/cut/cut_atom_io.h"
#include "platform/cut/cut_atom_util.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_env.h"
#include "platform/fpp/pcc_merge_atom_groups.h"
#include "platform/fpp/pcc_merge_log.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/gen/gen_db_dir.h"
#include "platform/gen/gen_profile.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/pflow/pflow_env.h"
#include "power/hssi_fpp_power_supply_zc.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr int GT_CHANNEL_TRIPLET_LIMIT = 3;

// check_hssi_io_standards cuts this prefix off with a fixed substr(4), so a prefix of another
// length needs that number changed too.
constexpr const char* PIN_PREFIX = "PIN_";
// Switched on when the presence answer comes from BTI mitigation or a pad option, cases in which
// the netlist itself need not hold a transceiver atom.
constexpr const char* ENABLE_ALL_ELEMENTS = "hssi_enable_all_elements";

// File names of the debug dumps after the solver; they go to the database directory.
constexpr const char* DEBUG_ATOM_FILE = "after_hssi_solver.pcc.atom";
constexpr const char* DEBUG_PLACEMENT_FILE = "after_hssi_solver.place.txt";
constexpr const char* DEBUG_DESIGN_FILE = "after_hssi_solver.design.txt";

HSSI_DEVICE_INFO* current_device_info() { return hssi_get_util()->get_device_info(); }

// One flag of the three is enough. False is passed as the default for each, so a pad without the
// data does not count as a transceiver pad.
bool is_transceiver_pad(const DEV_PAD* pad) {
    return hssi_pad_bool_data_or_default(pad, HSSI_PAD_BOOL_HSSI_INPUT, false) ||
           hssi_pad_bool_data_or_default(pad, HSSI_PAD_BOOL_REFCLK, false) ||
           hssi_pad_bool_data_or_default(pad, HSSI_PAD_BOOL_HSSI_OUTPUT, false);
}

// Whether the instance carries the boolean work-around assignment with the value true.
bool has_true_option(const HDB_INSTANCE_NAME* instance, ACF_VARIABLE_TYPE_ENUM variable) {
    // Both halves of the test matter: an assignment that exists with the value false must not
    // count as a request.
    bool value = false;
    return HDB_DERIVED_OPTION<bool>::get_single_option(instance, variable, &value) && value;
}

void trace_presence(bool present) { hssi_debug_trace("Will HSSI create features and create device? %d", present); }
void trace_power_supply_added() { hssi_debug_trace("Added HSSI ZC/ZD Power Supply Feature."); }
void trace_dumping_atom_netlist(const char* file) { hssi_debug_trace("Dumping CDB_ATOM netlist for FPP to %s", file); }
// Reads the location's name without a test, so the caller must pass a placed cell.
void trace_placed_cell(const FPP_CELL* cell) {
    hssi_debug_trace("Cell Id %s %d location:%s", cell->cname(), static_cast<int32_t>(cell->id()),
                     cell->location()->cname());
}

}  // namespace

// m_name belongs to the base class, so it is assigned in the body, after the base constructor has
// run. Presence starts as true, which is what the module works with if the check is switched off.
ZIDE_DC_FPP_MODULE::ZIDE_DC_FPP_MODULE() {
    m_name = "ZIDE_DC_FPP_MODULE";
    GEN_PROFILER profiler("HSSI", "ZIDE_DC_FPP_MODULE::ZIDE_DC_FPP_MODULE");
    m_hssi_present = true;
    m_hssi_presence_known = false;
}

// The module owns the merge groups although the basic-model feature receives the same pointer. The
// pointer is still null here if the feature list was never built, and deleting null does nothing.
ZIDE_DC_FPP_MODULE::~ZIDE_DC_FPP_MODULE() {
    delete m_merge_groups;
    m_merge_groups = nullptr;
}

// --- transceiver presence ---------------------------------------------------------------------

void ZIDE_DC_FPP_MODULE::check_hssi_present() {
    // With the check switched off the flag keeps its current value, which is true from the
    // constructor unless an earlier call changed it.
    if (cfg_is_on("hssi_disable_hssi_exist_check", false)) return;
    // Whole-device mode answers yes without marking the answer as known, so a later call outside
    // that mode still does the real check.
    if (PCC_ENV::get()->whole_device()) {
        m_hssi_present = true;
        return;
    }
    // Marking the answer as known and setting it to false before the work lets each early return
    // below only set it to true.
    if (m_hssi_presence_known) return;
    m_hssi_presence_known = true;
    m_hssi_present = false;

    DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    HSSI_ASSERT(device != NULL);
    const DEV_PART_MANAGER part_manager;
    const DEV_DEVICE_ENUM device_enum = device->get_basic_info()->get_device_enum();
    // For this base family the device trait alone settles the answer, before the netlist is read.
    if (static_cast<int>(part_manager.get_base_family_of(device_enum)) == HSSI_FAMILY_ZC_OR_ZE_29 &&
        part_manager.test_device_trait_of(device_enum, HSSI_DEVICE_TRAIT_HSSI_ALWAYS)) {
        m_hssi_present = true;
        return;
    }

    // The utility must be initialized before the scan, because scan_netlist_for_hssi takes its
    // element sections from the utility's device information.
    hssi_get_util()->init(get_dev_device(), PFLOW_ENV::get()->netlist(), 1, true, true);
    // Mitigation under either argument value counts as use even if no atom needs a transceiver,
    // hence the switch that enables all elements.
    if (CUT_ATOM_UTIL::is_bti_mitigation_enabled(true) || CUT_ATOM_UTIL::is_bti_mitigation_enabled(false)) {
        m_hssi_present = true;
        cfg_set_on(ENABLE_ALL_ELEMENTS);
        return;
    }
    scan_netlist_for_hssi();
    trace_presence(m_hssi_present);
}

// Goes from strong evidence to weak and stops at the first hit: transceiver elements in the
// netlist, then the pads assigned to I/O buffers, then the assignments of generic atoms. The first
// walk collects the buffers and generic atoms on the way, so the later steps need no second
// traversal. A null netlist leaves both lists empty and the answer becomes false.
void ZIDE_DC_FPP_MODULE::scan_netlist_for_hssi() {
    const HSSI_DEVICE_INFO* device_info = current_device_info();
    CDB_ATOM_NETLIST* netlist = PFLOW_ENV::get()->netlist();
    const DEV_ELEMENT_ENUM generic = dsym_get_generic_dev_element_enum();
    std::vector<CDB_ATOM_NODE*> io_buffers;
    std::vector<CDB_ATOM_NODE*> generic_atoms;
    if (netlist != nullptr) {
        for (auto it = netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); it != netlist->end_node_list(); ++it) {
            CDB_ATOM_NODE* atom = *it;
            // The buffer test does not end the iteration: a buffer is also put through the element
            // tests below.
            if (atom->is_io_ibuf() || atom->is_io_obuf()) io_buffers.push_back(atom);
            const DEV_ELEMENT_ENUM element = atom->get_element_enum();
            if (element == generic) {
                generic_atoms.push_back(atom);
            } else if (device_info->is_element_in_section(element, HSSI_SECTION_TRANSCEIVER) ||
                       device_info->is_element_in_section(element, HSSI_SECTION_PERIPHERY_5)) {
                m_hssi_present = true;
                return;
            }
        }
    }

    for (const CDB_ATOM_NODE* buffer : io_buffers) {
        // A buffer can have a pad for each polarity, and either one can prove the use, so both are
        // looked up.
        for (bool positive : {true, false}) {
            const DEV_PAD* pad = hssi_pad_of_location_assignment(CUT_ATOM_IO::get_pad_from_buffer(buffer, positive));
            if (pad == nullptr) continue;
            if (is_transceiver_pad(pad)) {
                m_hssi_present = true;
                return;
            }
            // The work-around options are looked up on the instance named after the pad. They ask
            // for hardware the design does not instantiate, so this hit also enables all elements,
            // unlike a hit on the pad's own type.
            const std::string& pad_name = pad->get_string_data(HSSI_PAD_STRING_NAME);
            const HDB_INSTANCE_NAME* instance = HDB_INSTANCE_NAME::root()->find_in_descendants(pad_name);
            if (instance != nullptr && (has_true_option(instance, HSSI_VARIABLE_UNUSED_RX_CLOCK_WORKAROUND) ||
                                        has_true_option(instance, HSSI_VARIABLE_PRESERVE_UNUSED_XCVR_CHANNEL))) {
                m_hssi_present = true;
                cfg_set_on(ENABLE_ALL_ELEMENTS);
                return;
            }
        }
    }

    // The last step overwrites the flag with its own result. Without a device there is no pad
    // information, and only the I/O standards can still give a yes.
    DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    m_hssi_present = check_hssi_io_standards(generic_atoms, device != nullptr ? device->get_pad_info() : nullptr);
}

// Gathers two kinds of evidence in one pass over the atoms: a matching I/O standard sets the
// result directly, while pin locations are collected by name and compared with the device's pads
// afterwards. Either one is enough.
bool ZIDE_DC_FPP_MODULE::check_hssi_io_standards(const std::vector<CDB_ATOM_NODE*>& atoms,
                                                 const DEV_PAD_INFO* pad_info) {
    bool result = false;
    std::set<std::string> pin_names;
    for (const CDB_ATOM_NODE* atom : atoms) {
        // For example, the location PIN_AB12 puts AB12 into the set, the form in which the pad
        // names are compared below; a location that does not begin with the prefix adds nothing.
        const HDB_OPTION* location =
            HDB_LOCATION_OPTION::get_option(CUT_ACF_ASSIGNMENT_UTIL::get_instance_of_atom(atom));
        // Only a pin location ("PIN_<pad name>") names a pad; the prefix is cut where it stands.
        if (location != nullptr && location->get_string_value().rfind(PIN_PREFIX, 0) == 0)
            pin_names.insert(location->get_string_value().substr(4));
        // The value type is tested before the string is read. The comparison is exact, so another
        // spelling or letter case of the same standard does not match.
        const HDB_OPTION* io_standard = CUT_ACF_ASSIGNMENT_UTIL::get_option_from_acf(atom, HSSI_VARIABLE_IO_STANDARD);
        if (io_standard != nullptr && io_standard->get_value_type() == HDB_VALUE_STRING) {
            const std::string& text = io_standard->get_string_value();
            if (text == "3.0-V LVTTL" || text == "HIGH SPEED DIFFERENTIAL I/O") result = true;
        }
    }
    if (pad_info == nullptr) return result;
    // Pad ids run from 0 to the count minus one, and an id may have no pad. A pin on an ordinary
    // pad proves nothing, so the result of the I/O standards then stands.
    for (int id = 0; id < pad_info->get_number_of_pads(); ++id) {
        const DEV_PAD* pad = pad_info->get_pad(id);
        if (pad == nullptr) continue;
        const std::string name = pad->is_valid_string_enum(HSSI_PAD_STRING_NAME)
                                     ? pad->get_string_data(HSSI_PAD_STRING_NAME)
                                     : std::string();
        if (is_transceiver_pad(pad) && pin_names.count(name) != 0) return true;
    }
    return result;
}

// --- features ---------------------------------------------------------------------------------

bool ZIDE_DC_FPP_MODULE::create_features() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DC_FPP_MODULE::create_features");
    // These statics are read once per process, at the first call. A later change of the switches
    // has no effect, not even for a new module object.
    static const bool allow_gt_on_any_part = cfg_is_on("cut_zb_hssi_allow_gt_on_any_part");
    static const bool power_supply_enabled = cfg_is_on("zide_dc_enable_power_supply", true);
    static const bool skip_cxl_placement_check = cfg_is_on("hssi_skip_cxl_placement_check");

    // Must come before the test below, which builds the list only when transceivers are present.
    check_hssi_present();
    if (m_features.empty() && m_hssi_present) {
        DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
        HSSI_ASSERT(device != NULL);
        const DEV_BASIC_INFO* basic_info = device->get_basic_info();
        const DEV_PART_ENUM part = basic_info->get_part_enum();
        const DEV_DEVICE_ENUM device_enum = basic_info->get_device_enum();
        const DEV_PART_MANAGER part_manager;
        const int base_family = static_cast<int>(part_manager.get_base_family_of(device_enum));
        const int sip_tile = part_manager.get_sip_tile_of(part);

        // The device data of this part's families, kept with the library's others rather than a
        // second copy that nobody would release.
        const HINF_DEVICE_DATA* device_data =
            hssi_get_device_data(static_cast<DEV_FAMILY_ENUM>(base_family), basic_info->get_family_enum());
        HSSI_ASSERT(device_data != NULL);
        const std::string tile_name = device_data->get_part_tile_name(part);
        const auto mergeable = device_data->get_mergeable_elements();
        // Created before the basic model, which takes the pointer. The groups refer to the
        // module's own m_merge_legality, the same comparer the merge passes use after placement,
        // and get a copy of the element list.
        m_merge_groups = new PCC_MERGE_ATOM_GROUPS("HSSI", &m_merge_legality,
                                                   std::vector<DEV_ELEMENT_ENUM>(mergeable.begin(), mergeable.end()));

        // The order of these additions is the order in which the phases walk the features, so
        // moving a line changes which hook runs first.
        m_features.add(new HSSI_FPP_BASIC_MODEL(m_merge_groups));
        m_features.add(new HSSI_FPP_RESERVE_PIN());
        m_features.add(new HSSI_FPP_IPORT_ROTATION());
        m_features.add(new HSSI_FPP_OPORT_ROTATION());
        m_features.add(new HSSI_FPP_BONDING());
        m_features.add(new ZIDE_DB_FPP_CORE_CLOCK());
        if (!skip_cxl_placement_check) m_features.add(new HSSI_FPP_CXL_PLACEMENT());
        // The switch that allows GT on any part works by leaving this feature out altogether.
        if (!allow_gt_on_any_part) m_features.add(new ZIDE_DB_FPP_GT(GT_CHANNEL_TRIPLET_LIMIT));
        m_features.add(new HSSI_FPP_TE_TEST());
        m_features.add(new HSSI_FPP_EXTRACT_RE());
        m_features.add(new HSSI_FPP_RR_ADJUST());
        m_features.add(new ZIDE_DB_FPP_RX_PIN_REF());
        m_features.add(new ZIDE_DB_FPP_BTI_MITIGATION());
        if (sip_tile == HSSI_SIP_TILE_W) m_features.add(new ZIDE_DC_20BIT_DOUBLE_RATE_LEGALITY());
        m_features.add(new HSSI_FPP_ZC_DEV_CREATE());
        m_features.add(new HSSI_FPP_DISABLE_IPORT_ROTATE());
        m_features.add(new HSSI_FPP_USE_HQ_REFCLK());
        // Both conditions are needed: the part must have the trait and also carry the matching
        // tile.
        if (part_manager.test_part_trait_of(part, HSSI_PART_TRAIT_PKG_SHORT) && sip_tile == HSSI_SIP_TILE_PKG_SHORT)
            m_features.add(new HSSI_FEATURE_PKG_SHORT());
        // A case-sensitive substring test, so the tile name may have other text before or after
        // either marker.
        if (tile_name.find("mk3") != std::string::npos || tile_name.find("slca") != std::string::npos)
            m_features.add(new ZIDE_DC_MK3XCVR_REFCLK_MUX_IREFCLK_ROTATION());
        if (base_family == HSSI_FAMILY_ZC_OR_ZE_29 &&
            part_manager.test_device_trait_of(device_enum, HSSI_DEVICE_TRAIT_HSSI_ALWAYS))
            m_features.add(new HSSI_FEATURE_P2X_REGISTRATION());
    }
    // Stands outside the block above, so a design without transceivers still gets its power-supply
    // feature.
    if (power_supply_enabled) add_power_supply_feature();
    return true;
}

// The choice follows the family being compiled, not the base family create_features uses; every
// family but the one tested gets the ZD variant.
void ZIDE_DC_FPP_MODULE::add_power_supply_feature() {
    // Every call appends one: a module whose device is created twice runs two power-supply features, the
    // newer one current.
    if (static_cast<int>(PFLOW_ENV::get()->cmp_family()) == HSSI_FAMILY_ZC_OR_ZE_52)
        m_features.add(new HSSI_FPP_POWER_SUPPLY_ZC());
    else
        m_features.add(new HSSI_FPP_POWER_SUPPLY_ZD());
    trace_power_supply_added();
}

// --- phases -----------------------------------------------------------------------------------

bool ZIDE_DC_FPP_MODULE::create_design() {
    // The atoms are added before the base phase runs, so that phase starts with the groups already
    // filled.
    if (m_merge_groups != nullptr) m_merge_groups->add_atoms_from_design(PFLOW_ENV::get()->netlist());
    return ZIDE_DB_FPP_MODULE::create_design();
}

bool ZIDE_DC_FPP_MODULE::netlist_legalize_without_design() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DC_FPP_MODULE::netlist_legalize_without_design");
    // Asked again here so that this phase does not depend on create_features having run first;
    // once the answer is known the call is cheap.
    check_hssi_present();
    if (!m_hssi_present) return true;

    CDB_ATOM_NETLIST* netlist = PFLOW_ENV::get()->netlist();
    hssi_get_util()->init(get_dev_device(), netlist, 1, true, false);

    // The atom-level promotion interface of the core-clock module, and no parameter step.
    return run_netlist_operations(netlist, false);
}

// Merging starts only after the base phase has succeeded. On failure, the result is returned at
// once and the groups keep their contents.
bool ZIDE_DC_FPP_MODULE::post_process_legal_placement() {
    const bool result = ZIDE_DB_FPP_MODULE::post_process_legal_placement();
    if (!result || m_merge_groups == nullptr) return result;

    // The group stores the address of this local log, so the log must live through all the merge
    // passes. Being declared first, it is also destroyed last.
    PCC_LOGDB_MERGE_LOG logdb_log;
    PCC_MERGE_LOG_GROUP log_group;
    log_group.add(&logdb_log);
    for (DEV_ELEMENT_ENUM element : m_device_data->get_mergeable_elements()) {
        // The merge pass selects by location type, so each element needs a symbol; the assertion
        // catches an element the translator does not know.
        const FPP_SYMBOL location_symbol = PCC_TRANSLATOR::get().element_to_symbol(element);
        HSSI_ASSERT(location_symbol != FPP_NULL);
        merge_atoms_with_custom_checker(location_symbol, &m_merge_legality, &log_group, nullptr, false);
    }
    // Empties the groups but keeps the object, so a later create_design can fill it again without
    // atoms of this placement.
    m_merge_groups->clear();
    return result;
}

bool ZIDE_DC_FPP_MODULE::post_placement_annotation_op() { return true; }

bool ZIDE_DC_FPP_MODULE::post_placement_convergence_operations() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DC_FPP_MODULE::post_placement_convergence_operations");
    // A missing clock route ends the phase here, before the solver and before the debug files.
    bool result = check_fpll_refclk_routes(get_fpp_design());
    if (!result) return false;
    // The solver's result replaces the route check's, which is known to be true at this point.
    if (m_hssi_present && !cfg_is_on("hssi_disable_atom_solver", false))
        result = HSSI_PARAMETER_SOLVER::get_instance()->solve_post_fit_atom_parameters();
    // Written even after the solver has failed, which is when the dump is most useful; the result
    // is not affected.
    if (cfg_is_on("hssi_debug_msg")) write_debug_files();
    return result;
}

void ZIDE_DC_FPP_MODULE::write_debug_files() {
    trace_dumping_atom_netlist(DEBUG_ATOM_FILE);
    // Fixed file names in the compilation's database directory; nothing of the design goes into a path.
    const std::filesystem::path directory(gen_get_db_dir_path());
    // The error-code overload reports a failure without throwing, so a directory that cannot be
    // created does not end the compilation here.
    std::error_code ignored;
    std::filesystem::create_directories(directory, ignored);
    CUT_ATOM_DUMPER dumper(get_chip_db_entry());
    dumper.dump_current_atom_netlist((directory / DEBUG_ATOM_FILE).string(), true, true);
    // Without a placer design only the atom netlist is dumped.
    if (FPP_DESIGN* design = get_fpp_design()) {
        design->write_placement((directory / DEBUG_PLACEMENT_FILE).string());
        design->write((directory / DEBUG_DESIGN_FILE).string());
    }
}

// Looks at the clock regions' outgoing links and reports each link to a matching destination whose
// region has no location. It does not stop at the first error: an unplaced region with two such
// links gives two messages.
bool ZIDE_DC_FPP_MODULE::check_fpll_refclk_routes(FPP_DESIGN* design) {
    bool result = true;
    HSSI_ASSERT(design != NULL);
    const FPP_SYMBOL clock_region_type = FPP_SYMBOL::use("CLK_REGION");
    for (FPP_CELL* clock_region : design->cells(clock_region_type)) {
        for (const FPP_LINK* link : clock_region->links()) {
            // A cell's links may include ones that end at it; only those that start at the region
            // say what it feeds.
            if (link->src() != clock_region) continue;
            const char* destination_type = link->dst()->type().cname();
            if (destination_type == nullptr ||
                std::string(destination_type).find("CMU_FPLL_REFCLK_SELECT_PLD_ADAPT") == std::string::npos)
                continue;
            if (clock_region->location() != nullptr) continue;
            result = false;
            // The message names the destination cell rather than the region. The unique_ptr
            // releases it after it is posted.
            std::unique_ptr<MSG_E> msg(msg_EHSSI_HSSI_ERR_MK_FPLL_NO_CLK_ROUTE(link->dst()->cname()));
            msg->post();
        }
    }
    // A trace only, made even when the check has failed. Cells without a location are skipped
    // because trace_placed_cell reads it.
    if (cfg_is_on("hssi_dump_placement", false)) {
        for (const FPP_CELL* cell : design->cells())
            if (cell->location() != nullptr) trace_placed_cell(cell);
    }
    return result;
}
