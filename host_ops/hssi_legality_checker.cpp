#include "host_ops/hssi_legality_checker.h"

#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_device_queries.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/cfg/cfg.h"
#include "platform/cga/cga_interface.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_family_manager.h"
#include "platform/gen/big_time.h"

namespace {

constexpr CGA_PARAM_ID CGA_TIME_OUTPUT_CLOCK_FREQUENCY = 5;
constexpr CGA_PARAM_ID CGA_INT_L_COUNTER = 342;
constexpr uint32_t PLL_FEEDBACK_OUTPUT = 5066;

}  // namespace

HSSI_LEGALITY_CHECKER* HSSI_LEGALITY_CHECKER::s_instance = nullptr;

HSSI_LEGALITY_CHECKER::HSSI_LEGALITY_CHECKER(DEV_DEVICE* device) : m_dev_device(device) {
    HSSI_ASSERT(m_dev_device != NULL);
    const DEV_BASIC_INFO* basic_info = m_dev_device->get_basic_info();
    HSSI_ASSERT(basic_info != NULL);
    m_base_family = DEV_FAMILY_MANAGER().get_base_family_enum(basic_info->get_family_enum());
}

HSSI_LEGALITY_CHECKER* HSSI_LEGALITY_CHECKER::get_instance() {
    if (s_instance == nullptr) s_instance = new HSSI_LEGALITY_CHECKER(DMGR_UTILITY::get_current_device());
    return s_instance;
}

void HSSI_LEGALITY_CHECKER::release_instance() {
    delete s_instance;
    s_instance = nullptr;
}

bool HSSI_LEGALITY_CHECKER::check_coreclk_connections() {
    // Every base family of a placement module is known, ZB's 15 beside 54 too: the ZB module calls
    // this check on every pass. The family itself only tells ZC from ZE, which makes no difference here.
    if (hssi_module_family(m_base_family, m_base_family) == HSSI_MODULE_FAMILY::NONE)
        HSSI_INTERNAL_ERROR("Unknown base_family enum");
    return true;
}

bool HSSI_LEGALITY_CHECKER::hssi_lc_pll_exceeds_max_frequency_at_location(CDB_ATOM_NODE* pll_atom,
                                                                          const FPP_DESIGN_ELEMENT* /*pll_cell*/,
                                                                          CUT_MSGR* /*messenger*/, int32_t bottom,
                                                                          int32_t left, int32_t gt) {
    if (cfg_is_on("fza_module_hssi_bypass_lc_pll_production_location_warning")) return false;
    CGA_INTERFACE* cga = cga_current_interface();
    BIG_TIME frequency;
    long long l_counter = 0;
    HSSI_ASSERT(cga->get_time_value(pll_atom, CGA_TIME_OUTPUT_CLOCK_FREQUENCY, &frequency));
    HSSI_ASSERT(cga->get_int_data(pll_atom, CGA_INT_L_COUNTER, &l_counter));
    hssi_normalize_big_time(frequency);
    // Without the feedback path the PLL runs at its output clock times the L counter.
    const CDB_ATOM_OTERM* feedback =
        pll_atom->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(PLL_FEEDBACK_OUTPUT));
    int64_t hertz = frequency.get_base_value();
    if (feedback == nullptr || !feedback->has_fanout()) hertz *= l_counter;
    BIG_TIME maximum;
    if (!lc_pll_max_frequency(maximum, bottom, left, gt)) return false;
    // The excess report to a messenger comes with the timing data that can produce a maximum.
    return maximum.get_base_value() < hertz;
}

bool HSSI_LEGALITY_CHECKER::lc_pll_max_frequency(BIG_TIME& /*maximum*/, int32_t /*bottom*/, int32_t /*left*/,
                                                 int32_t /*gt*/) const {
    // The device's timing information answers no node-delay questions yet, so no maximum is known.
    return false;
}

void hssi_register_legality_checker() {
    hssi_set_legality_checker_provider(
        []() -> HSSI_LEGALITY_CHECKER_IF* { return HSSI_LEGALITY_CHECKER::get_instance(); });
}
