/*
 * Connects the fitter's phases to the HSSI features, checkers and parameter solver. Device, design
 * and placement calls are mostly passed along one feature list, with shared helpers run before or
 * after the walk; create_device fills that list, and several later phases return at once while it
 * is empty. The netlist operations and connectivity checks read device information from the global
 * util, so it has to be initialized first. create_design acquires the checker holder that the
 * placement phases consult. Cell registrations kept here answer placement and group lookups until
 * the design is created again or cleaned up.
 */
#include "family_modules/zide_db_fpp_module.h"

#include "checker/hssi_error_message_singleton.h"
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "device_model/hssi_util.h"
#include "family_features/zide_db_fpp_bti_mitigation.h"
#include "family_features/zide_db_fpp_cdr_pll.h"
#include "family_features/zide_db_fpp_core_clock.h"
#include "family_features/zide_db_fpp_gt.h"
#include "family_features/zide_db_fpp_pcie_hip.h"
#include "family_features/zide_db_fpp_rx_pin_ref.h"
#include "features/hssi_fpp_bonding.h"
#include "features/hssi_fpp_disable_iport_rotate.h"
#include "features/hssi_fpp_extract_re.h"
#include "features/hssi_fpp_iport_rotation.h"
#include "features/hssi_fpp_merge_pma_aux.h"
#include "features/hssi_fpp_oport_rotation.h"
#include "features/hssi_fpp_rr_adjust.h"
#include "features/hssi_fpp_te_test.h"
#include "features/hssi_multi_profile_reconfig.h"
#include "floorplan/hssi_check_run_driver.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_module_symbol_table.h"
#include "host_ops/hssi_connectivity_check_zb.h"
#include "host_ops/hssi_connectivity_check_zc.h"
#include "host_ops/hssi_legality_checker.h"
#include "host_ops/hssi_parameter_solver.h"
#include "modules/hssi_fpp_basic_model.h"
#include "modules/hssi_fpp_feature.h"
#include "netlist_ops/hssi_core_clock_op.h"
#include "netlist_ops/hssi_default_io_std_op.h"
#include "netlist_ops/hssi_insert_atoms_op.h"
#include "netlist_ops/hssi_ksmm_util.h"
#include "netlist_ops/hssi_netlist_util.h"
#include "netlist_ops/hssi_preprocess_netlist.h"
#include "platform/cfg/cfg.h"
#include "platform/cut/cut_hssi_netlist_util.h"
#include "platform/cut/cut_zb_hssi_pma_util.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_env.h"
#include "platform/gen/gen_profile.h"
#include "platform/pflow/pflow_env.h"
#include "power/hssi_fpp_power_supply.h"

#include <cstring>

namespace {

// The phase's profiling bin, named after the module and the phase.

void init_hssi_util(DEV_DEVICE* device) { hssi_get_util()->init(device, PFLOW_ENV::get()->netlist(), 1, true, false); }

HSSI_DEVICE_INFO* current_device_info() { return hssi_get_util()->get_device_info(); }

// The first cell that drives `cell` through a link and whose type ends with the text; null when none.
FPP_CELL* first_driver_of_type(const FPP_CELL* cell, const char* type_text) {
    // Null in gives null out, so refclk_divider_behind_cmu_fpll can chain the lookups without
    // testing each link.
    if (cell == nullptr) return nullptr;
    std::vector<FPP_CELL*> drivers;
    hssi_collect_fanin_cells_of_type(drivers, cell, type_text, "");
    return drivers.empty() ? nullptr : drivers.front();
}

// The reference-clock divider that drives the CMU fractional PLL feeding `cmu_adapter_cell`: through
// its PLL and the reference-clock select; null when a link of the chain is missing.
FPP_CELL* refclk_divider_behind_cmu_fpll(const FPP_CELL* cmu_adapter_cell) {
    FPP_CELL* fpll = first_driver_of_type(cmu_adapter_cell, "CMU_FPLL");
    FPP_CELL* refclk_select = first_driver_of_type(fpll, "REFCLK_SELECT");
    return first_driver_of_type(refclk_select, "REFCLK_DIV");
}

// With both dividers found, whether they are the same cell; otherwise the verdict stands.
bool same_refclk_divider_or(FPP_CELL* cmu_side_divider, FPP_CELL* divider_side_divider, bool verdict) {
    if (cmu_side_divider == nullptr || divider_side_divider == nullptr) return verdict;
    return cmu_side_divider == divider_side_divider;
}

}  // namespace

bool ZIDE_DB_FPP_MODULE::CELL_ID_LESS::operator()(const FPP_CELL* a, const FPP_CELL* b) const {
    // Null sorts before any cell and two nulls are equivalent, which keeps the strict weak
    // ordering that ordered containers require.
    if (a == nullptr || b == nullptr) return a == nullptr && b != nullptr;
    // Ordering by id keeps the result independent of where cells are allocated. Through the
    // unsigned cast an id of -1 would compare as 4294967295, after the non-negative ids.
    return static_cast<uint32_t>(a->id()) < static_cast<uint32_t>(b->id());
}

ZIDE_DB_FPP_MODULE::ZIDE_DB_FPP_MODULE() : m_name("ZIDE_DB_FPP_MODULE") {
    GEN_PROFILER profiler("HSSI", "ZIDE_DB_FPP_MODULE::ZIDE_DB_FPP_MODULE");
    hssi_register_netlist_util_factory();
    hssi_register_legality_checker();
    hssi_register_check_runs();
}

ZIDE_DB_FPP_MODULE::~ZIDE_DB_FPP_MODULE() {
    // Teardown goes from the users to what they use. The registrations hold raw feature pointers,
    // so they are emptied right after the features; the util is destroyed last.
    m_features.clear();
    reset_cell_registrations();
    // The holder keeps the design and device it was made with; it must not outlive this module's
    // reference to them.
    if (m_checker_holder != nullptr) {
        HSSI_ERROR_MESSAGE_SINGLETON::release();
        m_checker_holder = nullptr;
    }
    HSSI_KSMM_UTIL::release_instance();
    HSSI_PARAMETER_SOLVER::release_instance();
    HSSI_LEGALITY_CHECKER::release_instance();
    hssi_destroy_util();
}

bool ZIDE_DB_FPP_MODULE::create_features() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DB_FPP_MODULE::create_features");
    // Both switches are read at the first call and kept for the life of the process, so a later
    // configuration change has no effect.
    static const bool allow_gt_on_any_part = cfg_is_on("cut_zb_hssi_allow_gt_on_any_part");
    static const bool cdr_pll_place_checks = cfg_is_on("zide_db_enable_cdr_pll_place_checks", true);
    // create_device calls this each time; a filled list is kept, so a repeated device creation
    // does not add the features twice.
    if (!m_features.empty()) return true;
    m_features.add(new HSSI_FPP_BASIC_MODEL(nullptr));
    m_features.add(new HSSI_FPP_IPORT_ROTATION());
    m_features.add(new HSSI_FPP_OPORT_ROTATION());
    m_features.add(new HSSI_FPP_POWER_SUPPLY());
    m_features.add(new HSSI_FPP_BONDING());
    m_features.add(new ZIDE_DB_FPP_CORE_CLOCK());
    m_features.add(new HSSI_FPP_MERGE_PMA_AUX());
    if (!allow_gt_on_any_part) m_features.add(new ZIDE_DB_FPP_GT(2));
    if (cdr_pll_place_checks) m_features.add(new ZIDE_DB_FPP_CDR_PLL());
    m_features.add(new ZIDE_DB_FPP_PCIE_HIP());
    m_features.add(new HSSI_FPP_TE_TEST());
    m_features.add(new HSSI_FPP_EXTRACT_RE());
    m_features.add(new HSSI_FPP_RR_ADJUST());
    m_features.add(new ZIDE_DB_FPP_RX_PIN_REF());
    m_features.add(new ZIDE_DB_FPP_BTI_MITIGATION());
    m_features.add(new HSSI_FPP_DISABLE_IPORT_ROTATE());
    m_features.add(new HSSI_MULTI_PROFILE_RECONFIG());
    return true;
}

// --- device model -----------------------------------------------------------------------------

bool ZIDE_DB_FPP_MODULE::create_device() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DB_FPP_MODULE::create_device");
    create_features();
    if (m_features.empty()) return true;
    // The util must describe the current device before the features' create_device runs. Without
    // m_hssi_present it is not set up here, yet the features are still walked.
    if (m_hssi_present) init_hssi_util(get_dev_device());
    return m_features.walk(&HSSI_FPP_FEATURE::create_device, true, HSSI_FEATURE_LIST::WALK::STOP);
}

bool ZIDE_DB_FPP_MODULE::alter_device() {
    return m_features.walk(&HSSI_FPP_FEATURE::alter_device, true, HSSI_FEATURE_LIST::WALK::STOP,
                           HSSI_FEATURE_LIST::NULL_CHECK::YES);
}

bool ZIDE_DB_FPP_MODULE::cleanup_device() {
    if (m_features.empty()) return true;
    // The next HSSI_UTIL::init then builds a new device information.
    HSSI_DEVICE_INFO* device_info = current_device_info();
    device_info->release_routing_graph();
    return m_features.walk(&HSSI_FPP_FEATURE::cleanup_device, false, HSSI_FEATURE_LIST::WALK::STOP,
                           HSSI_FEATURE_LIST::NULL_CHECK::YES);
}

// --- netlist ----------------------------------------------------------------------------------

bool ZIDE_DB_FPP_MODULE::netlist_read_assignments() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DB_FPP_MODULE::netlist_read_assignments");
    // Initialized again because the util is given the netlist that PFLOW_ENV holds at the time of
    // the call, which need not be the one from create_device.
    if (m_hssi_present) init_hssi_util(get_dev_device());
    return true;
}

bool ZIDE_DB_FPP_MODULE::netlist_legalize_without_design() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DB_FPP_MODULE::netlist_legalize_without_design");
    CDB_ATOM_NETLIST* netlist = PFLOW_ENV::get()->netlist();
    // Unlike netlist_read_assignments, this does not depend on m_hssi_present, because
    // run_netlist_operations takes the device information from the util.
    init_hssi_util(get_dev_device());

    const bool result = run_netlist_operations(netlist, true);
    CUT_ZB_HSSI_PMA_UTIL pma_util(nullptr);
    // Runs even when a netlist operation failed; the failure still reaches the caller through the
    // saved result.
    pma_util.set_param_of_hssi_atoms_before_placement(netlist);
    return result;
}

bool ZIDE_DB_FPP_MODULE::run_netlist_operations(CDB_ATOM_NETLIST* netlist, bool core_clock_rules) {
    PFLOW_ENV* env = PFLOW_ENV::get();
    // The four operations work one after another on the same netlist, so the order matters: atoms
    // inserted here are already present when I/O standards are defaulted, core clocks are handled
    // and the netlist is preprocessed.
    HSSI_INSERT_ATOMS_OP insert_atoms(m_device_data, current_device_info(), netlist, env->atom_mod_utility());
    const bool inserted = insert_atoms.work();
    HSSI_DEFAULT_IO_STD_OP default_io_std(current_device_info(), m_device_data, env->chip_db_entry(), netlist,
                                          env->atom_mod_utility(), 0);
    const bool io_standards_set = default_io_std.work();
    HSSI_CORE_CLOCK_OP core_clock(m_device_data, current_device_info(), netlist, core_clock_rules);
    const bool clocks_promoted = core_clock.work();
    HSSI_PREPROCESS_NETLIST preprocess(m_device_data, current_device_info(), netlist, env->atom_mod_utility());
    const bool preprocessed = preprocess.work();
    // The results are combined only after the four runs. Written as one && chain of work() calls,
    // a failed insertion would keep the other three from running.
    return inserted && io_standards_set && clocks_promoted && preprocessed;
}

// --- design model -----------------------------------------------------------------------------

bool ZIDE_DB_FPP_MODULE::create_design() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DB_FPP_MODULE::create_design");
    static const bool clustering = cfg_is_on("hssi_netlist_util_enable_clustering");
    // The registrations refer to cells of the previous design model, so they are dropped before
    // the features see the new one, and also when the feature list is empty.
    reset_cell_registrations();
    if (m_features.empty()) return true;

    PFLOW_ENV* env = PFLOW_ENV::get();
    CDB_ATOM_NETLIST* netlist = env->netlist();
    if (clustering) {
        CUT_HSSI_NETLIST_UTIL* netlist_util =
            CUT_HSSI_NETLIST_UTIL::create(netlist, env->base_family(), env->user_family());
        netlist_util->dump_clusters("create_design");
        CUT_HSSI_NETLIST_UTIL::destroy(netlist_util);
    }

    // Stays true for families that neither branch below covers; they have no connectivity check in
    // this phase.
    bool connected = true;
    const int cmp_family = static_cast<int>(env->cmp_family());
    if (cmp_family == HSSI_FAMILY_ZB_TWO_STRIPS || cmp_family == HSSI_FAMILY_ZB_15) {
        connected = HSSI_CONNECTIVITY_CHECK_ZB(m_device_data, current_device_info(), netlist).run();
    } else if (hssi_is_zc_or_ze_base_family()) {
        connected = HSSI_CONNECTIVITY_CHECK_ZC(m_device_data, current_device_info(), netlist).run();
    }
    // The && stops at failed connectivity, so the features do not get create_design for such a
    // netlist.
    const bool result =
        connected && m_features.walk(&HSSI_FPP_FEATURE::create_design, true, HSSI_FEATURE_LIST::WALK::STOP);

    // A repeated create_design gives back the reference of the earlier design model first, so that a
    // holder this module alone kept is made again for the new design and device.
    if (m_checker_holder != nullptr) HSSI_ERROR_MESSAGE_SINGLETON::release();
    // Acquired even when result is false, so there is a reference to give back after a failed
    // create_design too. A non-null m_checker_holder means that this module still owes one
    // release.
    m_checker_holder = HSSI_ERROR_MESSAGE_SINGLETON::acquire(this, get_fpp_design(), get_fpp_device());
    return result;
}

bool ZIDE_DB_FPP_MODULE::alter_design() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DB_FPP_MODULE::alter_design");
    return m_features.walk(&HSSI_FPP_FEATURE::alter_design, false, HSSI_FEATURE_LIST::WALK::STOP);
}

bool ZIDE_DB_FPP_MODULE::cleanup_design() {
    if (m_checker_holder != nullptr) {
        HSSI_ERROR_MESSAGE_SINGLETON::release();
        // Nulled so that neither the destructor nor the next create_design releases the same
        // reference a second time.
        m_checker_holder = nullptr;
    }
    reset_cell_registrations();
    return true;
}

// --- placement --------------------------------------------------------------------------------

bool ZIDE_DB_FPP_MODULE::pre_placement_legality_checks() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DB_FPP_MODULE::pre_placement_legality_checks");
    bool result = true;
    // The switch turns off the holder's checks alone. The features' own checks still run
    // afterwards, but are skipped once the holder has reported a failure.
    if (m_checker_holder != nullptr && !cfg_is_on("hssi_disable_pre_place_check"))
        result = m_checker_holder->pre_placement_legality_checks();
    if (result)
        result =
            m_features.walk(&HSSI_FPP_FEATURE::pre_placement_legality_checks, false, HSSI_FEATURE_LIST::WALK::STOP);
    return result;
}

bool ZIDE_DB_FPP_MODULE::modify_placement() {
    if (m_features.empty()) return true;
    if (PCC_ENV::get()->whole_device() && m_checker_holder != nullptr) return m_checker_holder->post_placement_checks();
    return true;
}

bool ZIDE_DB_FPP_MODULE::post_process_legal_placement() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DB_FPP_MODULE::post_process_legal_placement");
    if (m_features.empty() || !all_cells_placed()) return true;
    bool result = m_features.walk(&HSSI_FPP_FEATURE::post_process_legal_placement, true, HSSI_FEATURE_LIST::WALK::STOP);
    // Runs whatever the features returned, and does not change the result.
    HSSI_LEGALITY_CHECKER::get_instance()->check_coreclk_connections();
    // The holder's checks run on the pass that finds the counter at 0, and only if the features
    // succeeded. Nothing in this module sets the counter back, and passes that returned early
    // above are not counted.
    if (m_checker_holder != nullptr && hssi_post_placement_pass_count == 0 && result)
        result = m_checker_holder->post_placement_checks();
    ++hssi_post_placement_pass_count;
    m_placement_processed = true;
    return result;
}

bool ZIDE_DB_FPP_MODULE::post_placement_annotation_op() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DB_FPP_MODULE::post_placement_annotation_op");
    if (m_features.empty() || !all_cells_placed()) return true;
    // WALK::ALL and the ignored return value mean that a feature's failure does not fail this
    // phase; the outcome comes from the parameter solver, or is true when the solver is switched
    // off.
    m_features.walk(&HSSI_FPP_FEATURE::post_placement_annotation_op, false, HSSI_FEATURE_LIST::WALK::ALL);
    if (cfg_is_on("hssi_disable_atom_solver", false)) return true;
    return HSSI_PARAMETER_SOLVER::get_instance()->solve_post_fit_atom_parameters();
}

bool ZIDE_DB_FPP_MODULE::add_optional_constraints() {
    if (m_checker_holder == nullptr) return true;
    return m_checker_holder->add_optional_constraints();
}

void ZIDE_DB_FPP_MODULE::sort_locations(FPP_DESIGN_ELEMENT* element, std::vector<FPP_LOCATION*>& locations) {
    // Without an enabled holder the candidates keep the order the caller gave them.
    if (m_checker_holder == nullptr || m_checker_holder->enabled() == 0) return;
    // Must precede sort_locations, which is not given the element and so depends on this call to
    // know what the locations are sorted for.
    m_checker_holder->prepare_sort_locations(element);
    m_checker_holder->sort_locations(locations);
}

bool ZIDE_DB_FPP_MODULE::can_likely_place(FPP_CELL* cell, FPP_LOCATION* location, const FPP_BOUNDING_BOX*, int* data,
                                          MSG_POST** msg) {
    bool verdict = true;
    // A registered feature judges first. For most locations its answer is returned, but at the two
    // adapter kinds below the divider comparison can replace it.
    auto registered = m_can_likely_place_map.find(cell);
    if (registered != m_can_likely_place_map.end()) {
        verdict = registered->second->can_likely_place(cell, location, data, msg);
    }

    const std::string name = location->cname();
    // The text from the first underscore on links the two adapters of a pair:
    // HSSIMKREFCLKDIVIDERPLDADAPT_X1_Y2 gives _X1_Y2 and so the partner CMUFPLLPLDADAPT_X1_Y2.
    // Without an underscore no partner can be named and the verdict stands.
    const size_t underscore = name.find('_');
    if (name.find("HSSIMKREFCLKDIVIDERPLDADAPT") != std::string::npos) {
        if (underscore == std::string::npos) return verdict;
        // The CMU PLL adapter with the same suffix may only be used by the same divider.
        FPP_LOCATION* cmu_adapter = get_fpp_device()->get_location("CMUFPLLPLDADAPT" + name.substr(underscore));
        // An empty partner sets no limit yet. When its cell is tried later, the mirrored branch
        // below compares it with the one placed here, so the order of placing the two does not
        // matter.
        if (cmu_adapter == nullptr || cmu_adapter->get_cells().empty()) return verdict;
        return same_refclk_divider_or(refclk_divider_behind_cmu_fpll(cmu_adapter->get_cells().front()),
                                      first_driver_of_type(cell, "REFCLK_DIV"), verdict);
    }
    if (name.find("CMUFPLLPLDADAPT") != std::string::npos) {
        if (underscore == std::string::npos) return verdict;
        FPP_LOCATION* divider_adapter =
            get_fpp_device()->get_location("HSSIMKREFCLKDIVIDERPLDADAPT" + name.substr(underscore));
        if (divider_adapter == nullptr || divider_adapter->get_cells().empty()) return verdict;
        // The roles are swapped: the cell being tried supplies the CMU chain, and the occupant of
        // the divider adapter supplies the other divider.
        return same_refclk_divider_or(refclk_divider_behind_cmu_fpll(cell),
                                      first_driver_of_type(divider_adapter->get_cells().front(), "REFCLK_DIV"),
                                      verdict);
    }
    return verdict;
}

void ZIDE_DB_FPP_MODULE::adjust_flexibility(FPP_CELL* cell, int& flexibility) {
    const char* type_name = cell->type().cname();
    // A substring match, so any type name containing PLD_ADAPT counts: a flexibility of 3 becomes
    // 5. The null test is needed because strstr on a null pointer is undefined.
    if (type_name != nullptr && std::strstr(type_name, "PLD_ADAPT") != nullptr) flexibility += 2;
}

// --- module-base operations -------------------------------------------------------------------

FPP_CELL* ZIDE_DB_FPP_MODULE::paired_channel_cell(FPP_CELL* cell) {
    const FPP_SYMBOL duplex_type = m_symbol_table->cluster_type_symbol(HSSI_DUPLEX_CHANNEL_CLUSTER);
    const FPP_SYMBOL rx_type = m_symbol_table->cluster_type_symbol(HSSI_RX_CHANNEL_CLUSTER);
    const FPP_SYMBOL tx_type = m_symbol_table->cluster_type_symbol(HSSI_TX_CHANNEL_CLUSTER);
    // The two halves of a channel are found through their common duplex cluster, so an RX or TX
    // channel outside one has no pair and gives null.
    FPP_CELL* duplex = cell->ancestor(duplex_type);
    if (duplex == nullptr) return nullptr;
    auto first_descendant = [duplex](FPP_SYMBOL type) -> FPP_CELL* {
        std::vector<FPP_CELL*> descendants = duplex->get_descendants(type);
        return descendants.empty() ? nullptr : descendants.front();
    };
    // TX gives RX and RX gives TX, or null when the duplex has no such half. Any other type under
    // the duplex gets the duplex cluster itself, so a non-null result is not necessarily a half.
    if (cell->type() == tx_type) return first_descendant(rx_type);
    if (cell->type() == rx_type) return first_descendant(tx_type);
    return duplex;
}

FPP_LOCATION* ZIDE_DB_FPP_MODULE::paired_channel_location(FPP_LOCATION* location) {
    const FPP_SYMBOL duplex_type = m_symbol_table->cluster_type_symbol(HSSI_DUPLEX_CHANNEL_CLUSTER);
    const FPP_SYMBOL rx_type = m_symbol_table->cluster_type_symbol(HSSI_RX_CHANNEL_CLUSTER);
    const FPP_SYMBOL tx_type = m_symbol_table->cluster_type_symbol(HSSI_TX_CHANNEL_CLUSTER);
    // The same pairing rule as paired_channel_cell, applied to locations through parent and child.
    // Change both together, or a cell's pair and its location's pair may no longer correspond.
    FPP_LOCATION* duplex = location->parent(duplex_type);
    if (duplex == nullptr) return nullptr;
    if (location->type() == tx_type) return duplex->child(rx_type);
    if (location->type() == rx_type) return duplex->child(tx_type);
    return duplex;
}

HSSI_CELL_GROUP* ZIDE_DB_FPP_MODULE::cell_group_of(FPP_CELL* cell, uint8_t& flag) {
    auto flag_it = m_cell_group_flags.find(cell);
    // A flag of 0 can mean an unregistered cell or a group registered with flag 0; the returned
    // pointer tells them apart.
    flag = flag_it != m_cell_group_flags.end() ? flag_it->second : 0;
    auto group_it = m_cell_groups_of_cells.find(cell);
    return group_it != m_cell_groups_of_cells.end() ? group_it->second : nullptr;
}

bool ZIDE_DB_FPP_MODULE::register_can_likely_place(FPP_CELL* cell, HSSI_FPP_FEATURE* feature) {
    auto it = m_can_likely_place_map.find(cell);
    // One feature per cell. emplace does not overwrite, so if the assertion lets the run go on,
    // the first registration stays.
    HSSI_ASSERT(it == m_can_likely_place_map.end());
    m_can_likely_place_map.emplace(cell, feature);
    return true;
}

// A chain of channels outside duplex clusters hands null top cells: they are no cells, so they are
// left out (a recorded null would make every later group with a null look registered already).
void ZIDE_DB_FPP_MODULE::register_cell_group(std::span<FPP_CELL* const> cells, uint8_t flag) {
    // The first loop checks and the second writes, so a call records its whole group or nothing.
    // After A, null, B is recorded as a group of A and B, a call with B and C returns without
    // effect and C stays without a group.
    bool any = false;
    for (FPP_CELL* cell : cells) {
        if (cell == nullptr) continue;
        if (m_cell_groups_of_cells.count(cell) != 0) return;
        any = true;
    }
    if (!any) return;
    // Groups are separate heap objects, so the raw pointers in m_cell_groups_of_cells stay valid
    // while m_cell_groups grows.
    m_cell_groups.push_back(std::make_unique<HSSI_CELL_GROUP>());
    HSSI_CELL_GROUP* group = m_cell_groups.back().get();
    for (FPP_CELL* cell : cells) {
        if (cell == nullptr) continue;
        group->push_back(cell);
        m_cell_groups_of_cells[cell] = group;
        m_cell_group_flags[cell] = flag;
    }
}

void ZIDE_DB_FPP_MODULE::reset_cell_registrations() {
    // These containers must be emptied together: m_cell_groups_of_cells holds raw pointers to
    // groups owned by m_cell_groups, and an entry left in it would make register_cell_group turn
    // away a new group containing that cell.
    m_can_likely_place_map.clear();
    m_cell_groups.clear();
    m_cell_groups_of_cells.clear();
    m_cell_group_flags.clear();
}
