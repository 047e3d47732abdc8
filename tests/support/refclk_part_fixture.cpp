/*
 * Prepares a generated part with one reference-clock divider and offers helpers that build the
 * pad, buffer and divider chain in its netlist. The constructor completes the device description,
 * registers it, reads it back and only then builds the device information from it. It also
 * publishes the atom-modification utility in the process-wide flow environment, which the
 * destructor clears again.
 */
#include "tests/support/refclk_part_fixture.h"

#include "device_model/hssi_device_data_access.h"
#include "platform/dev/dev_device_testing.h"
#include "platform/dev/dev_power_supply_info.h"
#include "platform/dev/dsym.h"
#include "platform/hdb/hdb_assignment.h"
#include "platform/hdb/hdb_assignment_testing.h"
#include "platform/hdb/hdb_instance_name.h"
#include "platform/hdb/hdb_instance_name_testing.h"
#include "platform/hdb/hdb_option_testing.h"
#include "platform/hinf/hinf_device_data_testing.h"
#include "platform/pflow/pflow_env.h"
#include "platform/pflow/pflow_env_testing.h"
#include "platform_fixtures/synth/synth_vocabulary.h"
#include "platform_fixtures/synth/synth_xcvr_pads.h"

#include <memory>

namespace {

constexpr uint16_t IO_IBUF_BASIC_TYPE = 203;
constexpr uint16_t IO_PAD_BASIC_TYPE = 205;
// Equal numbers, but one is an output port of the pad and the other an input port of the buffer.
constexpr uint32_t PAD_OUT = 10;
constexpr uint32_t IBUF_PAD_IN = 10;

}  // namespace

REFCLK_PART_FIXTURE::REFCLK_PART_FIXTURE(SYNTH_XCVR_FAMILY family, const std::function<void(HINF_REFCLK_DESC&)>& adjust)
    : fx(family), atom_mod(&fx.builder.netlist()) {
    SYNTH_XCVR_DEVICE& part = *fx.part;
    synth_add_xcvr_pads(part);
    // A part with its supplies is a real part: the current device's traits and family are read.
    dev_device_set_power_supply_info(part.device.device(), std::make_unique<DEV_POWER_SUPPLY_INFO>());
    // A reference, so the edits below change the part's own description and not a copy.
    HINF_DEVICE_DATA_DESC& data = part.device_data;
    const auto& table = part.table;
    HINF_REFCLK_DESC& refclk = data.m_refclk;
    refclk.m_dividers = {{static_cast<uint16_t>(table.refclk_divider), DIVIDER_BASIC_TYPE,
                          static_cast<DB_OUTPUT_PORT_TYPE>(DIVIDER_OUT), 0, static_cast<DB_INPUT_PORT_TYPE>(DIVIDER_IN),
                          0}};
    // Names the same element as the divider entry above and as add_divider, so all three must
    // change together.
    refclk.m_pad_divider_elements[synth_xcvr_pad_tile(part)] = table.refclk_divider;
    refclk.m_core_atom_type = static_cast<CDB_ATOM_BASIC_TYPE>(CORE_PATH_BASIC_TYPE);
    // A device whose dividers reach the core directly; a test that needs the refclk-to-core atom says so.
    refclk.m_needs_core_path_atom = false;
    // Runs after the defaults, so a test can override any of them, and before registration.
    // Calling an empty std::function would throw, hence the check.
    if (adjust) adjust(refclk);
    // The description must be complete by now: the lookup and the device information that follow
    // come after this registration.
    hinf_device_data_register(static_cast<DEV_FAMILY_ENUM>(table.family), data);
    device_data = hssi_get_device_data();
    device_info = std::make_unique<HSSI_DEVICE_INFO>(&part.device.device(), device_data, 1, true);
    // Initialises the device information with every element the symbol table lists, not just those
    // the part uses.
    HSSI_ELEMENT_ENUM_SET elements;
    for (DEV_ELEMENT_ENUM element : dsym_get_dev_element_enums()) elements.insert(element);
    device_info->init(elements, false);
    netlist().set_name_space(&name_space);
    pflow_env_set_atom_mod_utility(*PFLOW_ENV::get(), &atom_mod);
}

// The environment holds a pointer to this fixture's member, which would dangle after destruction.
// Fixtures should not overlap, as the first one destroyed clears the pointer for both.
REFCLK_PART_FIXTURE::~REFCLK_PART_FIXTURE() { pflow_env_set_atom_mod_utility(*PFLOW_ENV::get(), nullptr); }

CDB_ATOM_NODE* REFCLK_PART_FIXTURE::add(const std::string& name, DEV_ELEMENT_ENUM element, uint16_t basic_type) {
    CDB_ATOM_NODE* atom = fx.add_atom(name, element, basic_type);
    // Registers the atom's path, which add_pin later looks up to attach a location.
    hdb_instance_name_add_path(atom->get_string_hpath());
    return atom;
}

// For the name "clk" this makes "clk_pad" driving "clk_ibuf"; the location goes on the pad, while
// the buffer is returned for further connections.
CDB_ATOM_NODE* REFCLK_PART_FIXTURE::add_pin(const std::string& name, const std::string& location) {
    CDB_ATOM_NODE* pad = add(name + "_pad", synth::IO_PAD, IO_PAD_BASIC_TYPE);
    CDB_ATOM_NODE* ibuf = add(name + "_ibuf", synth::IO_INPUT_BUFFER, IO_IBUF_BASIC_TYPE);
    CDB_NETLIST_BUILDER::connect(pad, PAD_OUT, ibuf, IBUF_PAD_IN);
    if (!location.empty()) {
        acf_manager_add_instance_assignment(ACF_MANAGER::get(), HDB_INSTANCE_NAME::find_path(pad->get_string_hpath()),
                                            ACF_LOCATION_VARIABLE, hdb_option_make_string(location));
    }
    return ibuf;
}

CDB_ATOM_NODE* REFCLK_PART_FIXTURE::add_divider(const std::string& name, CDB_ATOM_NODE* ibuf) {
    CDB_ATOM_NODE* divider = add(name, fx.part->table.refclk_divider, DIVIDER_BASIC_TYPE);
    CDB_NETLIST_BUILDER::connect(ibuf, IBUF_OUT, divider, DIVIDER_IN);
    // Sets up the output port without a load; the test connects whatever the divider should drive.
    CDB_NETLIST_BUILDER::edit(divider).out(DIVIDER_OUT);
    return divider;
}

// Null covers both a missing input term and a term that nothing drives.
CDB_ATOM_NODE* REFCLK_PART_FIXTURE::driver_of(const CDB_ATOM_NODE* load, uint32_t iport, uint16_t index) {
    const CDB_ATOM_ITERM* iterm = load->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(iport), index);
    return iterm != nullptr && iterm->get_source() != nullptr ? iterm->get_source()->get_atom() : nullptr;
}
