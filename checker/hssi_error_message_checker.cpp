/*
 * Sets up, builds and tears down the checker model, and answers which strip a device location
 * belongs to. Construction with a holder runs in a fixed order: options, type symbols and family
 * mode, publication as the current checker, then the build, which turns the design's cells and the
 * device's locations into channel records, strips and groups. The family mode lives in
 * process-wide state rather than in the object, so the strip look-ups depend on symbol setup
 * having run first. The model owns its records through raw pointers, which one routine frees both
 * on destruction and after a failed build.
 */
#include "checker/hssi_error_message_checker.h"

#include "checker/hssi_channel_set.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_device_location_index.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_face.h"
#include "checker/hssi_family_mode.h"
#include "checker/hssi_fpp_symbol_of_element.h"
#include "checker/hssi_xcvr_channel.h"
#include "checker/hssi_xcvr_group.h"
#include "checker/hssi_xn_bonding_rules.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_module_symbol_table.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dygr/dygr_die_info.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_directive.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/fpp/pcc_type_description.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/hinf/hinf_device_data_current.h"
#include "platform/msg/msg.h"
#include "platform/pflow/pflow_env.h"

namespace {

FPP_SYMBOL element_symbol(DEV_ELEMENT_ENUM element) {
    FPP_SYMBOL symbol;
    return hssi_fpp_symbol_of_element(symbol, element);
}

// The symbol table exists while a placement module does; a model built without one (a test's) asks a
// table of its own, which answers alike.
FPP_SYMBOL gt_pin_symbol() {
    if (HSSI_MODULE_SYMBOL_TABLE* table = HSSI_MODULE_SYMBOL_TABLE::instance())
        return table->dev_pin_symbol(HSSI_PIN_BOOL_GT);
    // The symbol is taken by value before the release, so nothing here refers to the table once it
    // has been given back.
    const FPP_SYMBOL symbol = HSSI_MODULE_SYMBOL_TABLE::acquire()->dev_pin_symbol(HSSI_PIN_BOOL_GT);
    HSSI_MODULE_SYMBOL_TABLE::release();
    return symbol;
}

}  // namespace

int32_t hssi_strip_index_of_xy(int32_t x, int32_t y) {
    // In every mode but six strips only x counts: x = 10 is still strip 0 and x = 11 is strip 1.
    if (HSSI_CHECKER_PROCESS_STATE::hssi_error_message_family_mode() != HSSI_FAMILY_MODE_SIX_STRIPS)
        return x > 10 ? 1 : 0;
    const int32_t side = x > 50 ? 3 : 0;
    // Both limits belong to the band above them: y = 139 is band 0, y = 140 band 1 and y = 280
    // band 2. A point at x = 60, y = 150 gives side 3 plus band 1, so strip 4, while x = 50 still
    // counts as the low side and gives strip 1.
    const int32_t band = y < 140 ? 0 : y < 280 ? 1 : 2;
    return side + band;
}

// --- construction ---------------------------------------------------------------------------------

HSSI_ERROR_MESSAGE_CHECKER::HSSI_ERROR_MESSAGE_CHECKER(STANDALONE) { read_options(); }

HSSI_ERROR_MESSAGE_CHECKER HSSI_ERROR_MESSAGE_CHECKER::construct_standalone() {
    // The class cannot be copied, so the object is constructed directly in the caller's variable.
    // Its destructor later runs the same cleanup as for a full model, over empty lists.
    return HSSI_ERROR_MESSAGE_CHECKER(STANDALONE{});
}

HSSI_ERROR_MESSAGE_CHECKER::HSSI_ERROR_MESSAGE_CHECKER(HSSI_ERROR_MESSAGE_SINGLETON* holder) {
    // Must come before the holder is stored, because reading the options also resets the holder
    // and the place info to null.
    read_options();
    m_holder = holder;
    // Needs the holder already in place: registering the placer directives reaches the design
    // through it.
    init_symbols();
    // Published before the build, so code that runs during the build can already find this checker
    // as the current one.
    HSSI_CHECKER_PROCESS_STATE::publish_error_message_checker(this);
    // The place info stays null when there is no current device, no die info or no DYGR die info.
    // It is settled before the build, so the build steps can read it.
    if (DEV_DEVICE* device = DMGR_UTILITY::get_current_device()) {
        if (const DEV_DIE_INFO* die = device->get_die_info(); die != nullptr && die->get_dygr_die_info() != nullptr)
            m_place_info = die->get_dygr_die_info()->get_place_info();
    }
    // A build that stops on an internal error leaves no records behind and no current checker.
    try {
        build();
    } catch (...) {
        // C++ runs no destructor for an object whose constructor throws, and the member containers
        // would drop only their pointers, not the records behind them. The cleanup therefore has
        // to be called here before the exception goes on.
        free_model();
        throw;
    }
}

HSSI_ERROR_MESSAGE_CHECKER::~HSSI_ERROR_MESSAGE_CHECKER() { free_model(); }

// Leaves the deleted pointers in the containers, so it may run only once per object. That holds
// because the failed-build path and the destructor exclude each other.
void HSSI_ERROR_MESSAGE_CHECKER::free_model() {
    for (HSSI_XCVR_CHANNEL* channel : m_design_channels) delete channel;
    for (HSSI_XCVR_CHANNEL* channel : m_device_channels) delete channel;
    for (HSSI_XCVR_GROUP* group : m_groups) delete group;
    for (HSSI_XCVR_GROUP* group : m_dropped_groups) delete group;
    for (HSSI_FACE* face : m_faces) delete face;
    for (HSSI_CHANNEL_SET* block : m_pma_aux_blocks) delete block;
    // Slots of strips that were never made hold null, and deleting null does nothing.
    for (HSSI_CHANNEL_SET* strip : m_strips) delete strip;
    m_report.delete_held_back_messages();
    HSSI_CHECKER_PROCESS_STATE::withdraw_error_message_checker(this);
}

void HSSI_ERROR_MESSAGE_CHECKER::read_options() {
    m_holder = nullptr;
    m_place_info = nullptr;
    m_max_lc_pll_channels = 6;
    m_flags.bonded_io_pads = false;

    // Options with "disable" or "no" in their name are negated, so the detail floorplan, the trial
    // floorplan and floorplanning with locations are on unless switched off. Debug output and
    // macrocell directives are off unless asked for.
    m_flags.detail_floorplan = !cfg_is_on("hssi_disable_detail_floorplan");
    m_flags.debug_trace = cfg_is_on("hssi_debug_msg");
    m_flags.dump_detail_floorplan = cfg_is_on("hssi_debug_dump_detail_floorplan");
    m_flags.trial_floorplan = !cfg_is_on("hssi_disable_floorplan");
    m_flags.macrocell_directives = cfg_is_on("hssi_enable_directive");
    m_flags.floorplan_with_locations = !cfg_is_on("hssi_no_floorplan_with_location");

    m_flags.print_pll_locations = cfg_is_on("hssi_print_pll_location", true);
}

void HSSI_ERROR_MESSAGE_CHECKER::init_symbols() {
    TYPE_SYMBOLS& t = m_types;
    t.HSSI_TX_CHANNEL_CLUSTER = FPP_SYMBOL::use("HSSI_TX_CHANNEL_CLUSTER");
    t.HSSI_M3_DUPLEX_CHANNEL_CLUSTER = FPP_SYMBOL::use("HSSI_M3_DUPLEX_CHANNEL_CLUSTER");
    t.HSSI_RX_CHANNEL_CLUSTER = FPP_SYMBOL::use("HSSI_RX_CHANNEL_CLUSTER");
    t.HSSI_DUPLEX_CHANNEL_CLUSTER = FPP_SYMBOL::use("HSSI_DUPLEX_CHANNEL_CLUSTER");
    t.HSSI_TX_ATT_CHANNEL_CLUSTER = FPP_SYMBOL::use("HSSI_TX_ATT_CHANNEL_CLUSTER");
    t.HSSI_RX_ATT_CHANNEL_CLUSTER = FPP_SYMBOL::use("HSSI_RX_ATT_CHANNEL_CLUSTER");
    t.HSSI_REFCLK_CLUSTER = FPP_SYMBOL::use("HSSI_REFCLK_CLUSTER");
    t.HSSI_STRIP_CLUSTER = FPP_SYMBOL::use("HSSI_STRIP_CLUSTER");
    t.HSSI_Y4410C = FPP_SYMBOL::use("HSSI_Y4410C");
    t.HSSI_Y4410C_CLUSTER = FPP_SYMBOL::use("HSSI_Y4410C_CLUSTER");
    t.IO_CLUSTER = FPP_SYMBOL::use("IO_CLUSTER");
    t.NEGATIVE_PAD = FPP_SYMBOL::use("NEGATIVE_PAD");
    t.CDR_PLL_MUX_CLUSTER = FPP_SYMBOL::use("CDR_PLL_MUX_CLUSTER");
    t.CLKMUX_GROUP = FPP_SYMBOL::use("CLKMUX_GROUP");
    t.HSSI_SIX_PACK_CLUSTER = FPP_SYMBOL::use("HSSI_SIX_PACK_CLUSTER");
    t.HSSI_PCIE_HIP_X1_CLUSTER = FPP_SYMBOL::use("HSSI_PCIE_HIP_X1_CLUSTER");
    t.HSSI_PCIE_HIP_X2_CLUSTER = FPP_SYMBOL::use("HSSI_PCIE_HIP_X2_CLUSTER");
    t.HSSI_PCIE_HIP_X4_CLUSTER = FPP_SYMBOL::use("HSSI_PCIE_HIP_X4_CLUSTER");
    t.HSSI_PCIE_HIP_X8_CLUSTER = FPP_SYMBOL::use("HSSI_PCIE_HIP_X8_CLUSTER");
    t.FFPLL_GROUP = FPP_SYMBOL::use("FFPLL_GROUP");
    t.F_PLL_GROUP = FPP_SYMBOL::use("F_PLL_GROUP");
    t.HSSI_KSMM_INTERFACE_GROUP = FPP_SYMBOL::use("HSSI_KSMM_INTERFACE_GROUP");
    t.HSSI_BONDED_IO_PADS = FPP_SYMBOL::use("HSSI_BONDED_IO_PADS");
    t.HSSI_PCIE_HIP_CLUSTER = FPP_SYMBOL::use("HSSI_PCIE_HIP_CLUSTER");
    t.HSSI_MHIP_CLUSTER = FPP_SYMBOL::use("HSSI_MHIP_CLUSTER");
    t.HSSI_RSFEC = FPP_SYMBOL::use("HSSI_RSFEC");
    t.KSMM_INTERFACE_1 = element_symbol(DEV_ELEMENT_KSMM_IF);
    t.KSMM_INTERFACE_2 = element_symbol(DEV_ELEMENT_SECOND_KSMM_IF);
    t.IO_PAD = element_symbol(DEV_ELEMENT_IO_PAD);
    t.GT_PIN = gt_pin_symbol();

    // Set before the hard-IP symbol is chosen, since that choice reads the mode back just below.
    // Any user family other than the two-strip one gets six-strip mode.
    HSSI_CHECKER_PROCESS_STATE::set_error_message_family_mode(
        PFLOW_ENV::get()->user_family() == HSSI_FAMILY_ZB_TWO_STRIPS ? HSSI_FAMILY_MODE_TWO_STRIPS
                                                                     : HSSI_FAMILY_MODE_SIX_STRIPS);
    t.TX_CGB_PORT = FPP_SYMBOL::NULL_VALUE;
    t.HARD_IP =
        element_symbol(HSSI_CHECKER_PROCESS_STATE::hssi_error_message_family_mode() == HSSI_FAMILY_MODE_SIX_STRIPS
                           ? DEV_ELEMENT_HARD_IP_CORE
                           : DEV_ELEMENT_PCIE_HIP);

    // Comes after the reference-clock cluster and second KSMM interface symbols are filled in,
    // because both are among the types it registers. The TX_CGB port symbol is still the null
    // value during this call.
    register_placer_directives();

    t.TX_CGB_PORT = PCC_TRANSLATOR::get().iport_to_symbol(HSSI_IPORT_TX_CGB, 0);
    pcc_translator_set_type_description(t.HSSI_REFCLK_CLUSTER, "HSSI reference clock network");
    pcc_translator_set_type_description(t.HSSI_PCIE_HIP_CLUSTER, "HSSI PCIe hard IP block");
    pcc_translator_set_type_description(t.HSSI_DUPLEX_CHANNEL_CLUSTER, "HSSI duplex channel");
    pcc_translator_set_type_description(t.HSSI_RX_CHANNEL_CLUSTER, "HSSI receive channel");
    pcc_translator_set_type_description(t.HSSI_TX_CHANNEL_CLUSTER, "HSSI transmit channel");
    pcc_translator_set_type_description(element_symbol(DEV_ELEMENT_FPLL_REFCLK_SELECT),
                                        "CMU fractional PLL reference clock select");
    pcc_translator_set_type_description(element_symbol(DEV_ELEMENT_CMU_FPLL), "CMU fractional PLL");
    pcc_translator_set_type_description(FPP_SYMBOL::use("HSSI_CHANNEL_BONDED_GROUP"), "HSSI bonded channel group");
    pcc_translator_set_type_description(FPP_SYMBOL::use("HSSI_CHANNEL_UNBONDED_GROUP"), "HSSI unbonded channel group");

    m_xn_master_cgb_limit = 2;

    // Without device data the set of channel location types simply stays empty.
    if (HINF_DEVICE_DATA* device_data = hinf_device_data_create_from_current_device(true)) {
        for (DEV_ELEMENT_ENUM element : device_data->channel_location_element_types())
            m_channel_location_types.insert(element_symbol(element));
        // The data object is this function's to destroy. The element types have been turned into
        // symbols held by the model by then, so nothing in the set depends on it.
        hinf_device_data_destroy(device_data);
    }
}

// The placer directives of the transceiver types, with their descriptions.
void HSSI_ERROR_MESSAGE_CHECKER::register_placer_directives() {
    const FPP_SYMBOL cmu_fpll_mux = FPP_SYMBOL::use("CMU_FPLL_MUX_CLUSTER");
    const FPP_SYMBOL lc_pll_mux = FPP_SYMBOL::use("LC_PLL_MUX_CLUSTER");
    const FPP_SYMBOL pld_interface = FPP_SYMBOL::use("HSSI_PLD_INTERFACE");
    const FPP_SYMBOL ksmm2_interface = FPP_SYMBOL::use("HSSI_KSMM2_IF");
    const FPP_SYMBOL master_cgb = FPP_SYMBOL::use("HSSI_MK2_PMA_CGB_MASTER");
    const FPP_SYMBOL cmu_fpll_adapter = FPP_SYMBOL::use("CMU_FPLL_PLD_ADAPT");
    const FPP_SYMBOL element_3430 = element_symbol(DEV_ELEMENT_3430);

    // Directives are set on a design, so they are skipped when there is no holder or no design.
    // The type descriptions below are registered either way.
    if (FPP_DESIGN* design = m_holder != nullptr ? m_holder->design() : nullptr) {
        for (FPP_SYMBOL type : {m_types.HSSI_REFCLK_CLUSTER, master_cgb, cmu_fpll_mux, m_types.KSMM_INTERFACE_2,
                                lc_pll_mux, ksmm2_interface, element_3430})
            fpp_directive_type2bool_set(design, FPP_DIRECTIVE::PLACE_SECOND, type);
        fpp_directive_type2bool_set(design, FPP_DIRECTIVE::PLACE_LAST, cmu_fpll_adapter);
        fpp_directive_type2bool_set(design, FPP_DIRECTIVE::GLOBAL_TYPE, pld_interface);
    }
    pcc_translator_set_type_description(cmu_fpll_mux, "CMU fractional PLL mux block");
    pcc_translator_set_type_description(lc_pll_mux, "LC PLL mux block");
    pcc_translator_set_type_description(pld_interface, "HSSI core interface");
}

// --- the model's build ----------------------------------------------------------------------------

void HSSI_ERROR_MESSAGE_CHECKER::build() {
    // The design side first: it decides whether the device side is held to bonded IO pads.
    if (m_holder != nullptr && m_holder->design() != nullptr) build_design_channels(m_holder->design()->get_cells());
    // Lives only for the build: the device step fills it and the strip step reads it. Without a
    // device it stays empty and the strip step still runs.
    HSSI_PMA_AUX_MAP pma_aux_map;
    if (m_holder != nullptr && m_holder->device() != nullptr)
        build_device_channels(m_holder->device()->get_locations(), pma_aux_map);
    build_pma_aux_map_and_strips(pma_aux_map);
    build_groups();
    build_group_macrocells();
    dump_placer_model_once();
}

// An early return leaves the dump pending, so a later model with a holder and the debug trace on
// can still write the files.
void HSSI_ERROR_MESSAGE_CHECKER::dump_placer_model_once() {
    // Once per process however many models are built.
    if (!HSSI_CHECKER_PROCESS_STATE::placer_model_dump_pending() || !m_flags.debug_trace || m_holder == nullptr) return;
    if (m_holder->device() != nullptr) m_holder->device()->write("hssi_dev.txt", true);
    if (m_holder->design() != nullptr) m_holder->design()->write("hssi_design.txt");
    // Marked as done even if the holder had only a device or only a design, so the other file is
    // not written by a later model.
    HSSI_CHECKER_PROCESS_STATE::mark_placer_model_dumped();
}

// --- strips ---------------------------------------------------------------------------------------

int32_t HSSI_ERROR_MESSAGE_CHECKER::get_strip_index(const FPP_LOCATION* location) const {
    // The -1 can be passed on to the strip look-ups, which answer null for it.
    if (location == nullptr) return -1;
    if (HSSI_CHECKER_PROCESS_STATE::hssi_error_message_family_mode() < HSSI_FAMILY_MODE_SIX_STRIPS)
        return location->x() > 10 ? 1 : 0;
    // The cast only matches the map's key type; the location is not changed. Overrides are
    // consulted in six-strip mode alone, as the lower modes have already returned.
    auto override_it = m_strip_overrides.find(const_cast<FPP_LOCATION*>(location));
    if (override_it != m_strip_overrides.end()) return override_it->second;
    return hssi_strip_index_of_xy(location->x(), location->y());
}

HSSI_CHANNEL_SET* HSSI_ERROR_MESSAGE_CHECKER::strip(int32_t index) const {
    // Checked against the slots present so far, not against MAX_STRIPS, so a valid index whose
    // strip has not been made yet also answers null.
    if (index < 0 || index >= static_cast<int32_t>(m_strips.size())) return nullptr;
    return m_strips[static_cast<size_t>(index)];
}

HSSI_CHANNEL_SET* HSSI_ERROR_MESSAGE_CHECKER::strip_or_create(int32_t index) {
    if (index < 0 || index >= MAX_STRIPS) return nullptr;
    // Grows just far enough and fills the gap with null: asking for index 4 on an empty table
    // gives five slots, of which 0 to 3 stay empty.
    if (index >= static_cast<int32_t>(m_strips.size())) m_strips.resize(static_cast<size_t>(index) + 1, nullptr);
    // The reference is taken after the resize, which may move the vector's storage and would leave
    // an earlier reference dangling. Assigning through it stores the new strip in the table, which
    // makes the model its owner.
    HSSI_CHANNEL_SET*& slot = m_strips[static_cast<size_t>(index)];
    if (slot == nullptr) slot = new HSSI_CHANNEL_SET();
    return slot;
}

void HSSI_ERROR_MESSAGE_CHECKER::annotate_xn_bonding_offsets() {
    // The rules object lasts for this one call; it works on this model and its report, so what
    // must outlast the call has to be kept there.
    HSSI_XN_BONDING_RULES(*this, m_report).annotate_xn_bonding_offsets();
}

void HSSI_ERROR_MESSAGE_CHECKER::check_xn_bonding_datarates() {
    HSSI_XN_BONDING_RULES(*this, m_report).check_xn_bonding_datarates();
}
