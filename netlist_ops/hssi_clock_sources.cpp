/*
 * Finds clock sources in the placed design and the netlist, picks the first block of an element on
 * the die, and classifies the current device. The SDM clock takes two steps:
 * hssi_find_sdm_oscillator_atom finds the oscillator by type and name, then
 * hssi_sdm_oscillator_clock_oterm follows its clock loads to a blackbox output. The functions that
 * return an atom or a gid answer null or -1 when nothing fits, while an SDM clock without a
 * blackbox output is an internal error. The device queries share hssi_current_device_enum, which
 * answers HSSI_DEVICE_NONE when no usable part is current.
 */
#include "netlist_ops/hssi_clock_sources.h"

#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/cdb/cdb_atom_blackbox.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cdb/cdb_hier.h"
#include "platform/cdb/cdb_pcc_atom_info.h"
#include "platform/cfg/cfg.h"
#include "platform/cga/cga_interface.h"
#include "platform/cut/cut_acf_assignment_util.h"
#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_pad.h"
#include "platform/dev/dev_pad_info.h"
#include "platform/dev/dev_part_manager.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/pflow/pflow_env.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

constexpr int FANOUT_TRAVERSAL = 1;
constexpr int NEXT_FANOUT_TRAVERSAL = 3;
constexpr const char* TRS_OSCILLATOR_NAME = "TESSIK_INSERTED_INTOSC_FOR_TRS";
constexpr const char* SDM_OSCILLATOR_TEST_NAME = "oscillator_dut";

std::string short_hpath(const HDB_INSTANCE_NAME* instance) { return instance->get_short_hpath(0); }

// The die's gids of an element in the die's order; null when the part does not describe the element.
const std::vector<DEV_GLOBAL_ID>* gids_of_element(const HSSI_DEVICE_INFO* device_info, DEV_ELEMENT_ENUM element) {
    const DEV_BASIC_INFO* basic_info = device_info->get_basic_info();
    const DEV_DIE_INFO* die_info = device_info->get_die_info();
    const DEV_ELEMENT_DESC* desc = basic_info != nullptr ? basic_info->get_element_by_enum(element) : nullptr;
    if (desc == nullptr || die_info == nullptr) return nullptr;
    // The vector belongs to the die info, so the pointer must not outlive it. An empty vector
    // means that the element is described but has no gids, which callers must tell apart from
    // null.
    return &die_info->get_global_ids(desc);
}

bool is_in_top_netlist(const CDB_ATOM_NODE* atom) {
    // An atom without a parent netlist counts as top level too. The callers that print a blackbox
    // name rely on this test, since it guarantees that both parents exist when it answers false.
    return atom->get_parent_netlist() == nullptr || atom->get_parent_netlist()->get_parent_blackbox() == nullptr;
}

// Where a blackbox output lies: in the top-level netlist, or inside which blackbox.
void print_partition(const char* what, const CDB_ATOM_OTERM* oterm) {
    const CDB_ATOM_NODE* atom = oterm->get_atom();
    if (is_in_top_netlist(atom)) {
        std::printf("%s: bbox oterm is at top-partition\n", what);
    } else {
        std::printf("%s: bbox NOT at top-partition. bbox name: %s\n", what,
                    atom->get_parent_netlist()->get_parent_blackbox()->get_string_hpath().c_str());
    }
}

}  // namespace

// --- clock sources ----------------------------------------------------------------------------------

CDB_ATOM_NODE* hssi_find_clkusr_pin_atom(const HSSI_DEVICE_INFO* device_info, const FPP_DEVICE* fpp_device,
                                         bool verbose) {
    const DEV_PAD_INFO* pads = device_info != nullptr ? device_info->get_pad_info() : nullptr;
    if (pads == nullptr || fpp_device == nullptr) return nullptr;
    const FPP_SYMBOL pad_type = PCC_TRANSLATOR::get().element_to_symbol(DEV_ELEMENT_IO_PAD);
    const FPP_LOCATION* clkusr_location = nullptr;
    const DEV_PAD* clkusr_pad = nullptr;
    for (const FPP_LOCATION* location : fpp_device->get_locations(pad_type)) {
        const DEV_PAD* pad = pads->get_pad_by_global_id(PCC_MODULE::get_gid_from_fpp_location(location));
        // The flag's validity is asked before its value, so pads that do not define the CLKUSR
        // flag are passed over. The first flagged pad in the device's location order wins.
        if (pad != nullptr && pad->is_valid_bool_enum(HSSI_PAD_BOOL_CLKUSR) &&
            pad->get_bool_data(HSSI_PAD_BOOL_CLKUSR)) {
            clkusr_location = location;
            clkusr_pad = pad;
            break;
        }
    }
    // A device without a CLKUSR pad gives null silently; a pad that exists but holds no cell posts
    // an error further down. A caller sees null in both cases.
    if (clkusr_location == nullptr) return nullptr;
    // An id of -1 on a pad flagged as CLKUSR means that the device data contradict themselves, so
    // this is an internal error and not a user message.
    if (clkusr_pad->get_int_data(HSSI_PAD_INT_PIN_ID) == -1) HSSI_INTERNAL_ERROR("Illegal Pin-ID for CLKUSR pin");
    if (verbose) std::printf("CLKUSR Pin-name = %s\n", clkusr_pad->get_string_data(HSSI_PAD_STRING_NAME).c_str());
    if (clkusr_location->get_cells().empty()) {
        std::unique_ptr<MSG_BASE> msg(msg_EHSSI_HSSI_CLKUSR_NOT_INSTANTITATED());
        msg->post();
        return nullptr;
    }
    // The framework's atom of a cell is the flow netlist's atom with the cell's payload as its id.
    const CDB_PCC_ATOM_INFO atoms(PFLOW_ENV::get()->netlist());
    // Only the first cell at the location is considered, even if there are more.
    const FPP_CELL* cell = clkusr_location->get_cells().front();
    // The payload is checked before the lookup because a cell without one has no atom id to look
    // up.
    return cell->payload() == FPP_NO_PAYLOAD ? nullptr : atoms.atom_of(cell->payload());
}

void hssi_find_sdm_oscillator_atom(const CDB_ATOM_NETLIST* netlist, CDB_ATOM_NODE** sdm_oscillator) {
    if (netlist == nullptr || sdm_oscillator == nullptr) return;
    // The walk goes through the whole hierarchy and stops at the first match. Without a match the
    // output is not written, so the caller must set it to null beforehand to recognise that case.
    for (CDB_ATOM_NODE_LIST_ITERATOR it = netlist->begin_node_list(CDB_TRAVERSAL_HIERARCHY); !it.at_end(); ++it) {
        if (hssi_is_known_sdm_oscillator(*it)) {
            *sdm_oscillator = *it;
            return;
        }
    }
}

bool hssi_sdm_oscillator_clock_oterm(const CDB_ATOM_NODE* sdm_oscillator, CDB_ATOM_OTERM** clock_oterm) {
    // Both switches are static, so they are read on the first call and keep that value for the
    // rest of the process, even if the configuration changes.
    static const bool debug = cfg_is_on("hssi_enable_BTI_mitigation_debug", false);
    static const bool div_by_2 = cfg_is_on("use_sdm_osc_div_by_2_clock", false);
    const CDB_ATOM_OTERM* clock =
        sdm_oscillator != nullptr ? sdm_oscillator->get_output_term_by_type(HSSI_OPORT_SDM_OSCILLATOR_CLOCK) : nullptr;
    // An empty list takes the place of the fanout when the oscillator or its clock output is
    // missing. The loop is then skipped and the check at the end raises the error.
    const std::vector<CDB_ATOM_ITERM*> no_loads;
    CDB_ATOM_OTERM* result = nullptr;
    for (const CDB_ATOM_ITERM* load : clock != nullptr ? clock->fanout() : no_loads) {
        const CDB_ATOM_NODE* load_atom = load->get_atom();
        if (div_by_2) {
            const CDB_ATOM_OTERM* divided = load_atom->is_clock_divider()
                                                ? load_atom->get_output_term_by_type(HSSI_OPORT_CLOCK_DIVIDER_OUT)
                                                : nullptr;
            // In divided mode, loads that are not clock dividers, or dividers without the output,
            // are passed over and leave an earlier result in place.
            if (divided == nullptr) continue;
            // The last divider walked decides, even one whose loads reach no blackbox output.
            result = nullptr;
            // Within one divider the first load with an equivalent blackbox output wins, and the
            // break leaves just this inner loop. If divider A reaches output X and a later divider
            // B reaches none, the reset above has dropped X and the call ends in the internal
            // error. Unlike the undivided branch, this one also accepts an output inside a nested
            // blackbox.
            for (const CDB_ATOM_ITERM* divided_load : divided->fanout()) {
                result = cdb_hier_get_equivalent_oterm(divided_load);
                if (result == nullptr) continue;
                std::printf("DIV-by-2 clock: bbox name: %s\n", result->get_atom()->get_string_hpath().c_str());
                if (debug) print_partition("DIV-by-2 clock", result);
                break;
            }
            continue;
        }
        if (load_atom->get_atom_type() != HSSI_ATOM_TYPE_2) continue;
        result = cdb_hier_get_equivalent_oterm(load);
        if (result == nullptr) continue;
        if (debug) {
            std::printf("Orig SDM OSC clock: bbox name: %s\n", result->get_atom()->get_string_hpath().c_str());
            print_partition("Orig SDM OSC clock", result);
        }
        // An undivided clock is accepted only at an output in the top-level netlist. One inside a
        // nested blackbox is dropped and the next load tried, so for a nested output followed by a
        // top-level one the second is returned.
        if (is_in_top_netlist(result->get_atom())) break;
        result = nullptr;
    }
    if (result == nullptr) HSSI_INTERNAL_ERROR("bbox_oterm");
    *clock_oterm = result;
    // True is the sole return value; a missing output is raised as an internal error above and not
    // reported as false.
    return true;
}

bool hssi_is_trs_internal_oscillator(const CDB_ATOM_NODE* atom) {
    const HDB_INSTANCE_NAME* instance = CUT_ACF_ASSIGNMENT_UTIL::get_instance_of_atom(atom);
    if (instance == nullptr || atom->get_atom_type() != HSSI_ATOM_TYPE_TRS_OSCILLATOR) return false;
    const std::string name = short_hpath(instance);
    hssi_debug_trace("INTERNAL OSCILLATOR driving TRS clock: %s\n", name.c_str());
    // The name is searched for anywhere in the short path, so text before or after it does not
    // prevent a match.
    return name.find(TRS_OSCILLATOR_NAME) != std::string::npos;
}

bool hssi_is_known_sdm_oscillator(const CDB_ATOM_NODE* atom) {
    const HDB_INSTANCE_NAME* instance = CUT_ACF_ASSIGNMENT_UTIL::get_instance_of_atom(atom);
    if (instance == nullptr || atom->get_atom_type() != HSSI_ATOM_TYPE_SDM_OSCILLATOR) return false;
    const std::string name = short_hpath(instance);
    hssi_debug_trace("SDM OSCILLATOR instance name: %s\n", name.c_str());
    // Either name is accepted. The first is the one hssi_is_trs_internal_oscillator looks for as
    // well, so the atom type tested above is what separates the two kinds of oscillator.
    return name.find(TRS_OSCILLATOR_NAME) != std::string::npos ||
           name.find(SDM_OSCILLATOR_TEST_NAME) != std::string::npos;
}

CDB_ATOM_NODE* hssi_find_type1_clock_buffer(const CDB_ATOM_OTERM* ibuf_oterm) {
    HSSI_ASSERT(ibuf_oterm);
    for (CDB_ATOM_ITERM* load = ibuf_oterm->begin_iterm_fanout(FANOUT_TRAVERSAL); load != nullptr;
         load = load->get_next_fanout(NEXT_FANOUT_TRAVERSAL)) {
        CDB_ATOM_NODE* atom = load->get_atom();
        if (atom->get_atom_type() != HSSI_ATOM_TYPE_CLOCK_BUFFER) continue;
        int clock_type = 0;
        // The parameter must both be readable and equal 1; a buffer whose clock type cannot be
        // read is skipped and the search goes on.
        if (cga_current_interface()->get_enum_data(atom, HSSI_PARAM_CLKBUF_CLOCK_TYPE, &clock_type) &&
            clock_type == 1) {
            return atom;
        }
    }
    return nullptr;
}

// --- first usable blocks ------------------------------------------------------------------------------

int hssi_first_valid_cdr_pll_gid(const HSSI_DEVICE_INFO* device_info, bool verbose) {
    const std::vector<DEV_GLOBAL_ID>* gids = gids_of_element(device_info, DEV_ELEMENT_CDR_PLL);
    // Takes the first gid in the die's order without asking whether it is enabled;
    // hssi_first_enabled_gid_of_element is the search that does.
    const int gid = gids == nullptr || gids->empty() ? -1 : static_cast<int>(gids->front());
    // An empty gid list is still printed, as -1, while an element the part does not describe
    // prints nothing.
    if (verbose && gids != nullptr) std::printf("First valid CDR PLL location (block-gid) = %d\n", gid);
    return gid;
}

int hssi_first_enabled_gid_of_element(const HSSI_DEVICE_INFO* device_info, DEV_ELEMENT_ENUM element, bool verbose) {
    const std::vector<DEV_GLOBAL_ID>* gids = gids_of_element(device_info, element);
    if (gids == nullptr) return -1;
    int result = -1;
    // Stops at the first enabled gid: for 12, 15 and 18 with 12 disabled the result is 15 and 18
    // is not queried. The availability lines are printed whatever `verbose` says; it controls just
    // the summary after the loop.
    for (DEV_GLOBAL_ID gid : *gids) {
        const bool enabled = device_info->get_die_info()->is_global_id_enabled(gid);
        std::printf("Available gid: %d\n", static_cast<int>(gid));
        // The line above goes through stdio and the next through std::cout; flushing in between
        // keeps them in order when the two streams are buffered separately.
        std::fflush(stdout);
        std::cout << "Is id enabled? " << (enabled ? 1 : 0) << std::endl;
        if (enabled) {
            result = static_cast<int>(gid);
            break;
        }
    }
    if (verbose) std::printf("First valid location (block-gid) = %d\n", result);
    return result;
}

// --- the current device --------------------------------------------------------------------------------

DEV_DEVICE_ENUM hssi_current_device_enum() {
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    // The power supply info is not used further; a device lacking it is treated like no device at
    // all.
    if (device == nullptr || device->get_power_supply_info() == nullptr || device->get_basic_info() == nullptr) {
        return HSSI_DEVICE_NONE;
    }
    const DEV_PART_ENUM part = device->get_basic_info()->get_part_enum();
    // Besides the invalid value and everything below it, the generic part is refused, so the part
    // manager is asked about specific parts alone.
    if (part <= DEV_PART_INVALID || part == DEV_PART_GENERIC) return HSSI_DEVICE_NONE;
    return DEV_PART_MANAGER().get_device_of(part);
}

bool hssi_current_device_has_trait_34() {
    // Without a current device the trait test receives HSSI_DEVICE_NONE, so the part manager
    // decides the answer for that case.
    return DEV_PART_MANAGER().test_device_trait_of(hssi_current_device_enum(), HSSI_DEVICE_TRAIT_34);
}

bool hssi_is_listed_zb_base_device() {
    // A ZB device by its base family, whatever family the part's basic information reports.
    const DEV_DEVICE_ENUM device = hssi_current_device_enum();
    const DEV_PART_MANAGER parts;
    if (!hssi_is_zb_base_family(parts.get_base_family_of(device))) return false;
    // Belonging to a ZB base family is not enough: the base device must also be one of those
    // listed, and any other gives false. Devices that share a listed base device get the same
    // answer.
    switch (parts.get_base_device_of(device)) {
    case HSSI_BASE_DEVICE_LISTED_ZB_930:
    case HSSI_BASE_DEVICE_LISTED_ZB_944:
    case HSSI_BASE_DEVICE_LISTED_ZB_959:
    case HSSI_BASE_DEVICE_LISTED_ZB_962:
    case HSSI_BASE_DEVICE_LISTED_ZB_971:
        return true;
    default:
        return false;
    }
}

CDB_CHIP_DB_ENTRY* hssi_chip_db_entry() {
    // The stand-in flow keeps its chip-database entry itself: without one it has no database entries.
    CDB_CHIP_DB_ENTRY* db_entries = PFLOW_ENV::get()->chip_db_entry();
    // Callers need the flow environment to hold an entry before they ask; a missing one trips the
    // assertion here and not at some later use of the pointer.
    HSSI_ASSERT(db_entries != 0);
    return db_entries;
}
