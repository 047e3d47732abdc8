/*
 * Holds the parts of the power-supply feature that the hooks and rule checks share: finding the
 * tile of a block, turning supplies, regions and voltages into names and back, and reading or
 * writing region voltages in the chip database. Constructing an object makes it the process's
 * current feature and registers a free function through which the rule checks ask for voltages.
 * Placer resources carry names, while the chip database takes enum values, so the conversions here
 * sit between the two. Unknown names and regions travel as -1, which the region accessors turn
 * away.
 */
#include "power/hssi_fpp_power_supply.h"

#include "checker/hssi_supply_voltage_provider.h"
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "platform/cdb/cdb_chip_db_entry.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_enum_translator.h"
#include "platform/dev/dev_voltage_info.h"
#include "platform/dygr/dygr_block_hierarchy_info.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_resource.h"
#include "power/hssi_power_device_models.h"
#include "power/hssi_power_process_state.h"

namespace {

// Where a power-region location's name carries its bank.
constexpr size_t BANK_NAME_OFFSET = 5;
// Two characters from index 5: a name such as "ABCD_1CX" gives "1C".
constexpr size_t BANK_NAME_LENGTH = 2;

// The placer symbol of that name, made when the placer does not know it yet.
FPP_SYMBOL symbol_named(const std::string& name) {
    // Looked up first so that one name keeps one symbol, since supply_resources finds resources by
    // comparing symbols.
    const FPP_SYMBOL symbol = FPP_SYMBOL::lookup(name.c_str());
    return symbol != FPP_SYMBOL::NULL_VALUE ? symbol : FPP_SYMBOL::create(name.c_str());
}

// The rule checks' view of the voltages: the current feature's, none while no feature is current.
int current_supply_voltage_at_gid(int supply, int gid) {
    // Read afresh at each call, so the answer follows whichever feature is current. The result 0
    // is also what the feature itself gives for an unknown voltage.
    const HSSI_FPP_POWER_SUPPLY* current = HSSI_POWER_PROCESS_STATE::current_power_supply();
    return current != nullptr ? current->get_supply_voltage_at_gid(supply, gid) : 0;
}

}  // namespace

HSSI_FPP_POWER_SUPPLY* hssi_current_power_supply() { return HSSI_POWER_PROCESS_STATE::current_power_supply(); }

HSSI_FPP_POWER_SUPPLY::HSSI_FPP_POWER_SUPPLY() {
    // Published before a derived class's constructor body has run, so the pointer can already be
    // seen while a family's object is still being built.
    HSSI_POWER_PROCESS_STATE::publish_power_supply(this);
    hssi_set_supply_voltage_provider(current_supply_voltage_at_gid);
}

// Whichever object goes, the rule checks must not read a feature that may be half gone: the
// pointer is cleared even when another object was current.
HSSI_FPP_POWER_SUPPLY::~HSSI_FPP_POWER_SUPPLY() { HSSI_POWER_PROCESS_STATE::clear_power_supply(); }

DEV_ELEMENT_ENUM HSSI_FPP_POWER_SUPPLY::tile_element_type() const { return DEV_ELEMENT_ZB_TILE; }

FPP_SYMBOL HSSI_FPP_POWER_SUPPLY::supply_symbol(int supply) {
    // The range is tested before the cast, with the count itself outside it. An index out of range
    // gives the null symbol and creates no new name in the placer.
    if (supply < 0 || supply >= DEV_POWER_SUPPLY_COUNT) return FPP_SYMBOL::NULL_VALUE;
    return symbol_named(
        DEV_ENUM_TRANSLATOR<DEV_POWER_SUPPLY_ENUM>::to_string(static_cast<DEV_POWER_SUPPLY_ENUM>(supply)));
}

FPP_SYMBOL HSSI_FPP_POWER_SUPPLY::voltage_symbol(int voltage) {
    if (voltage < 0 || voltage >= DEV_VOLTAGE_COUNT) return FPP_SYMBOL::NULL_VALUE;
    return symbol_named(dstr_get_debug_string(static_cast<DEV_VOLTAGE_ENUM>(voltage)));
}

int HSSI_FPP_POWER_SUPPLY::tile_of_gid(int gid) const {
    const HSSI_DEVICE_INFO* info = device_info();
    const DYGR_BLOCK_HIERARCHY_INFO* hierarchy = info != nullptr ? info->get_block_hierarchy_info() : nullptr;
    // Climbs from block to parent until it meets a named tile or the id becomes -1. If block 40
    // lies in block 12 and only 12 is a named tile, the answer is 12. A gid that is itself a tile
    // returns at once, even without a hierarchy; any other gives -1 when there is none.
    while (gid != -1 && model().tile_names().count(gid) == 0) {
        if (hierarchy == nullptr) return -1;
        gid = static_cast<int>(hierarchy->get_parent(static_cast<DEV_GLOBAL_ID>(gid)));
    }
    return gid;
}

int HSSI_FPP_POWER_SUPPLY::strip_of_gid(int gid) const {
    const HSSI_DEVICE_INFO* info = device_info();
    const DEV_DIE_INFO* die_info = info != nullptr ? info->get_die_info() : nullptr;
    // Unlike the tile query, this one has no answer for a missing device: the die information must
    // be loaded before a strip is asked for.
    HSSI_ASSERT(die_info != NULL);
    return die_info->get_location(static_cast<DEV_GLOBAL_ID>(gid))[DEV_LOCATION::STRIP_COORDINATE];
}

// --- helpers shared by the hooks -------------------------------------------------------------

std::vector<FPP_RESOURCE*> HSSI_FPP_POWER_SUPPLY::supply_resources(const FPP_LOCATION* location, int supply) {
    std::vector<FPP_RESOURCE*> resources;
    const FPP_SYMBOL name = supply_symbol(supply);
    for (FPP_RESOURCE* resource : location->resources()) {
        // Several resources of one location may carry the same supply, so all matches are
        // returned, in the location's own order. The result is empty when none match.
        if (resource->name() == name) resources.push_back(resource);
    }
    return resources;
}

int HSSI_FPP_POWER_SUPPLY::region_of_name(const std::string& name) {
    DEV_POWER_REGION_ENUM region{};
    // The enum is used only when the translator knows the name, so an unknown name cannot pass for
    // the region with value 0.
    return DEV_ENUM_TRANSLATOR<DEV_POWER_REGION_ENUM>::to_enum(name, region) ? static_cast<int>(region) : -1;
}

std::string HSSI_FPP_POWER_SUPPLY::bank_of_location_name(const std::string& name) {
    // The size test keeps substr from throwing on a name shorter than the offset. The length is an
    // upper limit, so a six-character name yields one character.
    return name.size() > BANK_NAME_OFFSET ? name.substr(BANK_NAME_OFFSET, BANK_NAME_LENGTH) : std::string();
}

int HSSI_FPP_POWER_SUPPLY::supply_of_name(const std::string& name) {
    DEV_POWER_SUPPLY_ENUM supply{};
    return DEV_ENUM_TRANSLATOR<DEV_POWER_SUPPLY_ENUM>::to_enum(name, supply) ? static_cast<int>(supply) : -1;
}

std::vector<int> HSSI_FPP_POWER_SUPPLY::valid_voltages_mv(int supply) const {
    const HSSI_DEVICE_INFO* info = device_info();
    // Without device information the query still runs, with a null supply table.
    return DEV_VOLTAGE_INFO::get_valid_voltages_of_power_supply(
        info != nullptr ? info->get_power_supply_info() : nullptr, static_cast<DEV_POWER_SUPPLY_ENUM>(supply));
}

std::vector<int> HSSI_FPP_POWER_SUPPLY::available_voltages_mv(const FPP_RESOURCE* resource) {
    std::vector<int> voltages;
    for (const FPP_VAL& value : resource->values()) {
        // A value stays listed on the resource after its count has dropped to zero, so the count
        // decides: with counts 1, 0 and 2, the first and third voltages are returned. The order is
        // that of the resource's values.
        if (resource->value_count(value) <= 0) continue;
        voltages.push_back(DEV_VOLTAGE_INFO::voltage_enum_to_mv(dstr_get_dev_voltage_enum_by_string(value.cname())));
    }
    return voltages;
}
int HSSI_FPP_POWER_SUPPLY::region_voltage(int supply, int region) const {
    // The -1 that region_of_name gives for an unknown name ends here, and the caller sees the same
    // -1 as for an unset voltage. Only the region is checked, so the supply must already be a
    // valid enum value.
    if (chip_db_entry() == nullptr || region < 0 || region >= DEV_POWER_REGION_MAX) return -1;
    return chip_db_entry()->get_power_region_voltage(static_cast<DEV_POWER_SUPPLY_ENUM>(supply),
                                                     static_cast<DEV_POWER_REGION_ENUM>(region), 0);
}

void HSSI_FPP_POWER_SUPPLY::set_region_voltage(int supply, int region, int mv) {
    // A name the region translator does not know has no place in the chip database.
    if (chip_db_entry() == nullptr || region < 0 || region >= DEV_POWER_REGION_MAX) return;
    // Uses the same final index 0 as region_voltage, so a value written here is the one read back
    // there.
    chip_db_entry()->set_power_region_voltage(static_cast<DEV_POWER_SUPPLY_ENUM>(supply),
                                              static_cast<DEV_POWER_REGION_ENUM>(region), mv, 0);
}

// The builder is a temporary that works on this object, so what it builds has to be kept in the
// feature or the device, not in the builder.
bool HSSI_FPP_POWER_SUPPLY::create_device() { return HSSI_POWER_ZB_DEVICE_MODEL(*this).build(); }
