/*
 * Passes the framework's placement phases on to a list of features, each phase walking the list
 * with its own hook and returning the walk's result. create_device builds the list through
 * create_features, which first asks check_hssi_used whether the design has transceivers; without
 * them the list stays empty. The features rely on the shared utility's device information, so
 * create_device and netlist_legalize_without_design initialize it before their walks, and
 * cleanup_device releases its routing graph. The two phases after placement do their work only
 * when all cells are placed.
 */
#include "family_modules/zide_de_fpp_module.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_util.h"
#include "family_features/zide_de_fpp_bond_group_clk_skew_balance.h"
#include "family_features/zide_de_fpp_quad_down_bonding.h"
#include "family_features/zide_de_insert_atom_op.h"
#include "features/hssi_feature_clock_promotion.h"
#include "features/hssi_feature_connectivity_check.h"
#include "features/hssi_feature_default_io_std.h"
#include "features/hssi_feature_multi_routing_paths_selection.h"
#include "features/hssi_feature_p2x_registration.h"
#include "features/hssi_fpp_analog_parameter.h"
#include "features/hssi_fpp_bandwidth_limitation.h"
#include "features/hssi_fpp_clkrx_distance_limitation.h"
#include "features/hssi_fpp_pll_refclk_src_precedence.h"
#include "features/hssi_fpp_reset_sequencer_legality.h"
#include "features/hssi_fpp_symbol_based_iport_rotation.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "modules/hssi_fpp_basic_model.h"
#include "modules/hssi_fpp_feature.h"
#include "netlist_ops/hssi_ksmm_util.h"
#include "netlist_ops/hssi_netlist_util.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/pcc_env.h"
#include "platform/gen/gen_profile.h"
#include "platform/pflow/pflow_env.h"
#include "power/hssi_fpp_power_supply_zc.h"

namespace {

class PHASE_PROFILER {
public:
    explicit PHASE_PROFILER(const char* name) { GEN_PROFILE_BINS::open_with_tag("HSSI", name, 0x7fffffff, nullptr); }
    ~PHASE_PROFILER() { GEN_PROFILE_BINS::close(); }
    PHASE_PROFILER(const PHASE_PROFILER&) = delete;
    PHASE_PROFILER& operator=(const PHASE_PROFILER&) = delete;
};

// With keep false, init may build new device information once cleanup_device has released the
// routing graph. The usage check passes true, since it only needs to read element sections.
void init_hssi_util(bool keep) {
    hssi_get_util()->init(DMGR_UTILITY::get_current_device(), PFLOW_ENV::get()->netlist(), 1, true, keep);
}

void trace_hssi_used(bool used) { hssi_debug_trace("HSSI is used in the design: %d", used); }

}  // namespace

// Presence starts as true and only the usage check can lower it. The utility factory is registered
// here so that it is in place before the first phase runs.
ZIDE_DE_FPP_MODULE::ZIDE_DE_FPP_MODULE() : m_name("ZIDE_DE_FPP_MODULE") {
    m_hssi_present = true;
    GEN_PROFILER profiler("HSSI", "ZIDE_DE_FPP_MODULE::ZIDE_DE_FPP_MODULE");
    hssi_register_netlist_util_factory();
}

// The features go first, while the utilities still exist. Left to the destruction of members, they
// would be destroyed after this body, when both utilities are already gone.
ZIDE_DE_FPP_MODULE::~ZIDE_DE_FPP_MODULE() {
    m_features.clear();
    // The ZC variant this module's features use must not serve a later module of another family.
    HSSI_KSMM_UTIL::release_instance();
    hssi_destroy_util();
}

// --- usage check and features -----------------------------------------------------------------

void ZIDE_DE_FPP_MODULE::check_hssi_used() {
    // The switch that disables the check defaults to true, so unless it is set otherwise,
    // transceivers count as used without a look at the netlist. The answer is not marked as known
    // here, so a later call can still scan.
    if (cfg_is_on("hssi_disable_hssi_usage_check", true) || PCC_ENV::get()->whole_device()) {
        m_hssi_present = true;
        return;
    }
    // The scan runs once per module. The flag is set to false before it, so a null netlist or a
    // walk without a hit means not used.
    if (m_hssi_presence_known) return;
    m_hssi_presence_known = true;
    m_hssi_present = false;
    // Has to come before the next line, which reads the device information from the utility.
    init_hssi_util(true);
    const HSSI_DEVICE_INFO* device_info = hssi_get_util()->get_device_info();
    const DEV_ELEMENT_ENUM generic = dsym_get_generic_dev_element_enum();
    if (CDB_ATOM_NETLIST* netlist = PFLOW_ENV::get()->netlist()) {
        for (auto it = netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); it != netlist->end_node_list(); ++it) {
            const DEV_ELEMENT_ENUM element = (*it)->get_element_enum();
            // A generic element says nothing about transceivers, so it is passed over; pin
            // locations and I/O standards are not consulted here either.
            if (element == generic) continue;
            if (device_info->is_element_in_section(element, HSSI_SECTION_TRANSCEIVER) ||
                device_info->is_element_in_section(element, HSSI_SECTION_PERIPHERY_5)) {
                // One transceiver atom settles the answer, so the rest of the netlist need not be
                // read.
                m_hssi_present = true;
                break;
            }
        }
    }
    trace_hssi_used(m_hssi_present);
}

// Builds the list at most once and returns true in every case, also when the design needs no
// features. The second argument of each switch is its default: the optional features are on unless
// switched off, except for the last two, which must be switched on.
bool ZIDE_DE_FPP_MODULE::create_features() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DE_FPP_MODULE::create_features");
    check_hssi_used();
    if (!m_hssi_present || !m_features.empty()) return true;
    // The null means that this module keeps no merge groups for the basic model.
    m_features.add(new HSSI_FPP_BASIC_MODEL(nullptr));
    if (cfg_is_on("hssi_enable_symbol_based_iport_rotation", true))
        m_features.add(new HSSI_FPP_SYMBOL_BASED_IPORT_ROTATION());
    m_features.add(new HSSI_FEATURE_DEFAULT_IO_STD());
    m_features.add(new HSSI_FEATURE_CLOCK_PROMOTION());
    m_features.add(new HSSI_FEATURE_P2X_REGISTRATION());
    m_features.add(new HSSI_FEATURE_MULTI_ROUTING_PATHS_SELECTION());
    if (cfg_is_on("hssi_enable_pll_refclk_src_precedence", true))
        m_features.add(new HSSI_FPP_PLL_REFCLK_SRC_PRECEDENCE());
    if (cfg_is_on("hssi_enable_connectivity_check", true)) m_features.add(new HSSI_FEATURE_CONNECTIVITY_CHECK());
    if (cfg_is_on("hssi_enable_clkrx_distance_limitation", true))
        m_features.add(new HSSI_FPP_CLKRX_DISTANCE_LIMITATION());
    // Added without a switch, but inside the guard above, so the list gets just one, and a design
    // without transceivers gets none.
    m_features.add(new HSSI_FPP_POWER_SUPPLY_ZE());
    if (cfg_is_on("hssi_enable_analog_parameter", true)) m_features.add(new HSSI_FPP_ANALOG_PARAMETER());
    if (cfg_is_on("hssi_enable_reset_sequencer_legality", true))
        m_features.add(new HSSI_FPP_RESET_SEQUENCER_LEGALITY());
    if (cfg_is_on("zide_de_enable_bond_group_clk_skew_balance", true))
        m_features.add(new ZIDE_DE_FPP_BOND_GROUP_CLK_SKEW_BALANCE());
    if (cfg_is_on("zide_de_enable_quad_down_bonding", true)) m_features.add(new ZIDE_DE_FPP_QUAD_DOWN_BONDING());
    if (cfg_is_on("zide_de_enable_insert_atom_op", false)) m_features.add(new ZIDE_DE_INSERT_ATOM_OP());
    if (cfg_is_on("hssi_fpp_bandwidth_limitation", false)) m_features.add(new HSSI_FPP_BANDWIDTH_LIMITATION());
    return true;
}

// --- device model -----------------------------------------------------------------------------

bool ZIDE_DE_FPP_MODULE::create_device() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DE_FPP_MODULE::create_device");
    // The result can be ignored because it is always true; what counts is whether the list is
    // empty afterwards.
    create_features();
    if (m_features.empty()) return true;
    // Done before the walk so that the create_device hooks find the utility set up for the current
    // device and netlist.
    if (m_hssi_present) init_hssi_util(false);
    return m_features.walk(&HSSI_FPP_FEATURE::create_device, true, HSSI_FEATURE_LIST::WALK::STOP);
}

bool ZIDE_DE_FPP_MODULE::alter_device() {
    return m_features.walk(&HSSI_FPP_FEATURE::alter_device, true, HSSI_FEATURE_LIST::WALK::STOP,
                           HSSI_FEATURE_LIST::NULL_CHECK::YES);
}

// With an empty list the utility is not touched at all, as create_device did not initialize it
// either.
bool ZIDE_DE_FPP_MODULE::cleanup_device() {
    if (m_features.empty()) return true;
    // The next HSSI_UTIL::init with keep 0 then builds a new device information.
    HSSI_DEVICE_INFO* device_info = hssi_get_util()->get_device_info();
    // The graph is released before the features are walked, so their cleanup_device hooks cannot
    // count on it.
    device_info->release_routing_graph();
    return m_features.walk(&HSSI_FPP_FEATURE::cleanup_device, false, HSSI_FEATURE_LIST::WALK::STOP,
                           HSSI_FEATURE_LIST::NULL_CHECK::YES);
}

// --- design model -----------------------------------------------------------------------------

bool ZIDE_DE_FPP_MODULE::create_design() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DE_FPP_MODULE::create_design");
    return m_features.walk(&HSSI_FPP_FEATURE::create_design, true, HSSI_FEATURE_LIST::WALK::STOP);
}

bool ZIDE_DE_FPP_MODULE::alter_design() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DE_FPP_MODULE::alter_design");
    return m_features.walk(&HSSI_FPP_FEATURE::alter_design, false, HSSI_FEATURE_LIST::WALK::STOP);
}

// Calls no feature hook, so a feature that holds design data has to drop it in another phase.
bool ZIDE_DE_FPP_MODULE::cleanup_design() { return true; }

// --- netlist ----------------------------------------------------------------------------------

bool ZIDE_DE_FPP_MODULE::netlist_read_assignments() {
    // This phase only takes part in profiling; no feature is asked to read assignments.
    GEN_PROFILER profiler("HSSI", "ZIDE_DE_FPP_MODULE::netlist_read_assignments");
    return true;
}

// The utility is initialized here even when the feature list is empty, unlike in create_device.
bool ZIDE_DE_FPP_MODULE::netlist_legalize_without_design() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DE_FPP_MODULE::netlist_legalize_without_design");
    // Builds a new device information when cleanup_device dropped the graph; the walk then gives the
    // features the new one.
    init_hssi_util(false);
    return m_features.walk(&HSSI_FPP_FEATURE::netlist_legalize_without_design, false, HSSI_FEATURE_LIST::WALK::STOP,
                           HSSI_FEATURE_LIST::NULL_CHECK::YES);
}

// --- placement --------------------------------------------------------------------------------

bool ZIDE_DE_FPP_MODULE::pre_placement_legality_checks() {
    // Cells need not have locations yet, so this phase does not ask all_cells_placed as the two
    // below do.
    GEN_PROFILER profiler("HSSI", "ZIDE_DE_FPP_MODULE::pre_placement_legality_checks");
    return m_features.walk(&HSSI_FPP_FEATURE::pre_placement_legality_checks, false, HSSI_FEATURE_LIST::WALK::STOP);
}

// An incomplete placement is not an error here: the phase returns true and skips the hooks, which
// can therefore take it that each cell has a location.
bool ZIDE_DE_FPP_MODULE::post_process_legal_placement() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DE_FPP_MODULE::post_process_legal_placement");
    if (m_features.empty() || !all_cells_placed()) return true;
    return m_features.walk(&HSSI_FPP_FEATURE::post_process_legal_placement, true, HSSI_FEATURE_LIST::WALK::STOP);
}

bool ZIDE_DE_FPP_MODULE::post_placement_annotation_op() {
    GEN_PROFILER profiler("HSSI", "ZIDE_DE_FPP_MODULE::post_placement_annotation_op");
    // The same test is repeated because the framework calls this phase separately, and the phase
    // before it reports true whether or not it did any work.
    if (m_features.empty() || !all_cells_placed()) return true;
    return m_features.walk(&HSSI_FPP_FEATURE::post_placement_annotation_op, false, HSSI_FEATURE_LIST::WALK::STOP);
}
