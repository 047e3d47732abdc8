// The first two steps of the model's build: a record for every transceiver channel cell of the design
// and for every transceiver channel location of the device. The design side also decides whether the
// trial floorplan may run at all and whether the device side is held to bonded IO pads, so it runs
// first.
#include "checker/hssi_cell_queries.h"
#include "checker/hssi_checker_assert.h"
#include "checker/hssi_checker_module_if.h"
#include "checker/hssi_checker_process_state.h"
#include "checker/hssi_error_message_checker.h"
#include "checker/hssi_error_message_singleton.h"
#include "checker/hssi_fpp_symbol_of_element.h"
#include "checker/hssi_legality_checker_if.h"
#include "checker/hssi_name_number.h"
#include "checker/hssi_xcvr_channel.h"
#include "device_model/hssi_device_vocabulary.h"
#include "device_model/hssi_navigation.h"
#include "foundation/hssi_format.h"
#include "messages/hssi_messages.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/pcc_module.h"
#include "platform/fpp/pcc_translator.h"
#include "platform/gen/gen_string.h"
#include "platform/pflow/pflow_env.h"

#include <algorithm>

namespace {

// Turns channel cells and channel locations into HSSI_XCVR_CHANNEL records and links the records
// to their partners. Both builds work in two passes: the first makes the records and enters them
// in a map, the second resolves partners, because a partner may come later in the input than the
// record that names it. On the design side a cell is classified, its blocks, PLLs and reference
// clocks are gathered into CELL_FACTS, and the record is constructed from these. The device side
// reads the bonded_io_pads flag that the design side sets, and maps channel clusters to their PMA
// aux locations before making records.
FPP_SYMBOL element_symbol(int element) {
    FPP_SYMBOL symbol;
    return hssi_fpp_symbol_of_element(symbol, element);
}

bool type_contains(const FPP_CELL* cell, const char* text) { return hssi_cell_type_contains(cell, text); }

// A requirement's value read as a whole number; none when its text is not one (or does not fit).
std::optional<int64_t> requirement_number(const FPP_REQUIREMENT& requirement) {
    // A null value is read as empty text and so gives none.
    const std::string text = requirement.value().is_null() ? std::string() : requirement.value().cname();
    // Eighteen digits are at most 999999999999999999, which fits int64_t, so the sum below cannot
    // overflow. A 19-digit text might not fit and is refused whole.
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // The text "120" builds 1, then 12, then 120. A sign or a blank has already ended the
        // reading above, so the result is never negative.
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

// A null location sorts before the others and two nulls count as equal, which keeps the strict
// ordering that std::map requires. Comparing ids instead of addresses makes the order of a walk
// independent of where the locations lie in memory. Two locations with the same id would share one
// map entry.
bool HSSI_LOCATION_ID_LESS::operator()(const FPP_LOCATION* a, const FPP_LOCATION* b) const {
    if (a == nullptr || b == nullptr) return a == nullptr && b != nullptr;
    return a->id() < b->id();
}

// --- design side --------------------------------------------------------------------------------

void HSSI_ERROR_MESSAGE_CHECKER::build_design_channels(const std::vector<FPP_CELL*>& cells) {
    for (FPP_CELL* cell : cells) {
        if (cell == nullptr) continue;
        bool floorplan_allowed = true;
        bool bonded_io = false;
        HSSI_XCVR_CHANNEL* record = make_design_channel(cell, floorplan_allowed, bonded_io);
        // Both flags move one way only: a single restricted channel turns the trial floorplan off
        // for the whole design, and a single bonded one turns the pad rule on. Later cells cannot
        // undo either.
        if (!floorplan_allowed) m_flags.trial_floorplan = false;
        if (bonded_io) m_flags.bonded_io_pads = true;
        if (record == nullptr) continue;
        // A record made for the parent of a channel-location cell is found from both cells.
        m_cell_channels[cell] = record;
        // Cells that share a parent write this entry in turn, so the parent finds the record
        // written last.
        if (cell->parent() != nullptr) m_cell_channels[cell->parent()] = record;
        m_design_channels.insert(record);
    }
    // A paired cell without a record of its own is entered with none, so that every paired cell has an
    // entry; the map keeps its iterators while it grows.
    for (auto& [cell, record] : m_cell_channels) {
        // Entries added during this walk hold no record and are skipped here if the loop reaches
        // them. A record entered under both a cell and its parent is linked twice, to the same
        // partner.
        if (record == nullptr || record->paired_cell() == nullptr) continue;
        record->link_partner(m_cell_channels.try_emplace(record->paired_cell(), nullptr).first->second);
    }
}

// Works as a chain of refusals: an unknown type, neither pin nor bonding list, a TX ATT cluster
// without a single clock source, or no reference clock pad each give a null record. The two output
// flags are written only after the record has been constructed, so a refused cell leaves them as
// the caller set them.
HSSI_XCVR_CHANNEL* HSSI_ERROR_MESSAGE_CHECKER::make_design_channel(FPP_CELL* cell, bool& floorplan_allowed,
                                                                   bool& bonded_io) {
    HSSI_CLUSTER_CLASS cluster_class = HSSI_CLUSTER_CLASS::CHANNEL;
    HSSI_CHANNEL_KIND kind = HSSI_CHANNEL_KIND::NONE;
    // This may replace cell by its parent. The steps that follow, down to the requirements, then
    // look at the parent, while the caller still holds the cell it passed in.
    if (!classify_design_channel(cell, cluster_class, kind)) return nullptr;

    HSSI_XCVR_CHANNEL::CELL_FACTS facts;
    // Must come before the pin test, which accepts a missing pin when a bonding list was found,
    // and before the PLL trace, which reads the hard IP, MHIP core and RSFEC facts.
    find_channel_blocks(cell, facts);

    // A channel needs a pin or a bonding list (a Y4410C block is its own pin).
    const FPP_CELL* pad = kind != HSSI_CHANNEL_KIND::Y4410C ? find_pad_cell(cell, true) : nullptr;
    if (kind != HSSI_CHANNEL_KIND::Y4410C && pad == nullptr && facts.bonding_cells == nullptr) return nullptr;

    std::vector<FPP_CELL*> plls;
    // PLLs are traced for TX channels alone. For the other kinds plls stays empty, and the
    // clocking step then adds no PLL to the facts.
    if (kind == HSSI_CHANNEL_KIND::TX && !trace_tx_plls(cell, cluster_class, pad, facts, plls)) return nullptr;

    collect_channel_refclk_atoms(cell, kind, plls, facts);
    // A channel without a reference clock is no channel the model places.
    if (facts.refclk_pad_atoms.empty()) return nullptr;

    // Fills facts.pll_cells, so the test for two different PLLs and the sort by name both have to
    // follow it. That test compares the first two entries in the order they were traced, which the
    // sort would change.
    const bool ksmm_drives_tx_buf = read_channel_clocking(cell, plls, facts);

    // A bonded channel on two different PLLs carries a location constraint of its own making.
    if (HSSI_CHECKER_PROCESS_STATE::hssi_error_message_run_count() == 0 && facts.bonding_cells != nullptr &&
        facts.pll_cells.size() >= 2 && facts.pll_cells[0] != facts.pll_cells[1])
        HSSI_CHECKER_PROCESS_STATE::mark_location_constraint_found();

    // PLLs by name; equal names keep their order.
    std::stable_sort(facts.pll_cells.begin(), facts.pll_cells.end(),
                     [](const FPP_CELL* a, const FPP_CELL* b) { return gen_ilexcmp(a->cname(), b->cname()) < 0; });

    HSSI_XCVR_CHANNEL* record =
        HSSI_XCVR_CHANNEL::construct_from_cell(HSSI_CHECKER_CHANNEL_MODEL(*this), cell, cluster_class, kind, facts);

    // What the channel's requirements decide.
    if (cell->requirement(FPP_SYMBOL::use("CPRI_CHANNEL_RESTRICTION")) != nullptr) {
        floorplan_allowed = false;
        if (m_flags.debug_trace) hssi_debug_trace("Design has CPRI channel\n");
    }
    record->mark_clocking(cell->requirement(m_types.GT_PIN) != nullptr, ksmm_drives_tx_buf);
    // A Y4410C channel counts as bonded even without the requirement. One such channel therefore
    // makes the device side drop TX, RX and M3 duplex locations that lack the bonded IO pads
    // resource.
    if (cell->requirement(m_types.HSSI_BONDED_IO_PADS) != nullptr || kind == HSSI_CHANNEL_KIND::Y4410C)
        bonded_io = true;
    return record;
}

// Compares the type with the known cluster types and writes cluster_class for the ATT types only,
// so the caller must pass in CHANNEL as the default. When the result is false, none of the three
// arguments has been changed.
bool HSSI_ERROR_MESSAGE_CHECKER::classify_design_channel(FPP_CELL*& cell, HSSI_CLUSTER_CLASS& cluster_class,
                                                         HSSI_CHANNEL_KIND& kind) const {
    const FPP_SYMBOL type = cell->type();
    if (type == m_types.HSSI_TX_CHANNEL_CLUSTER) {
        kind = HSSI_CHANNEL_KIND::TX;
    } else if (type == m_types.HSSI_RX_CHANNEL_CLUSTER) {
        kind = HSSI_CHANNEL_KIND::RX;
    } else if (type == m_types.HSSI_TX_ATT_CHANNEL_CLUSTER) {
        cluster_class = HSSI_CLUSTER_CLASS::ATT;
        kind = HSSI_CHANNEL_KIND::TX;
    } else if (type == m_types.HSSI_RX_ATT_CHANNEL_CLUSTER) {
        cluster_class = HSSI_CLUSTER_CLASS::ATT;
        kind = HSSI_CHANNEL_KIND::RX;
    } else if (type == m_types.HSSI_M3_DUPLEX_CHANNEL_CLUSTER) {
        kind = HSSI_CHANNEL_KIND::M3_DUPLEX;
    } else if (type == m_types.HSSI_Y4410C_CLUSTER) {
        kind = HSSI_CHANNEL_KIND::Y4410C;
    } else if (m_channel_location_types.count(type) != 0 && cell->parent() != nullptr) {
        // The record is made for the parent. A cell of these types without a parent does not get
        // here and is refused below.
        cell = cell->parent();
        kind = HSSI_CHANNEL_KIND::Y4410C;
    } else {
        return false;
    }
    return true;
}

// Without a holder or a module the paired cell and the bonding list stay null, but the hard IP,
// MHIP core and RSFEC searches still run.
void HSSI_ERROR_MESSAGE_CHECKER::find_channel_blocks(FPP_CELL* cell, HSSI_XCVR_CHANNEL::CELL_FACTS& facts) const {
    HSSI_CHECKER_MODULE_IF* module = m_holder != nullptr ? m_holder->module() : nullptr;
    facts.paired_cell = module != nullptr ? module->paired_channel_cell(cell) : nullptr;
    FPP_CELL* hip_cell = nullptr;
    facts.hard_ip = find_hip_cell(cell, hip_cell);
    FPP_CELL* mhip_core = nullptr;
    facts.mhip_core = find_mhip_core_cell(cell, mhip_core);
    FPP_CELL* rsfec_cell = nullptr;
    facts.rsfec = get_rsfec_index(cell, rsfec_cell) != -1;

    // Bonding list, of the cell or else of its parent.
    if (module != nullptr) {
        // The cell's own list wins; the parent is asked only when the cell has none.
        facts.bonding_cells = module->cell_group_of(cell, facts.bonding_flag);
        if (facts.bonding_cells == nullptr && cell->parent() != nullptr)
            facts.bonding_cells = module->cell_group_of(cell->parent(), facts.bonding_flag);
    }
    // Keeps the rule that a nonzero flag goes with a list, whatever the lookups above wrote into
    // it.
    if (facts.bonding_cells == nullptr) facts.bonding_flag = 0;
}

// Finds the channel's CGB and lets trace_cgb_clock_sources fill plls from it. False means that a
// TX ATT cluster did not hold exactly one clock source. A channel of the other class without a CGB
// still returns true, with plls left empty, and may become a record.
bool HSSI_ERROR_MESSAGE_CHECKER::trace_tx_plls(FPP_CELL* cell, HSSI_CLUSTER_CLASS cluster_class, const FPP_CELL* pad,
                                               HSSI_XCVR_CHANNEL::CELL_FACTS& facts, std::vector<FPP_CELL*>& plls) {
    std::vector<FPP_CELL*> other_sources;
    FPP_CELL* cgb = nullptr;
    if (cluster_class == HSSI_CLUSTER_CLASS::CHANNEL) {
        cgb = hssi_find_descendant_cell_of_type(cell, "TX_CGB", true);
        // Set for the CHANNEL class alone; an ATT cluster leaves this fact as it was.
        facts.tx_cgb_cell = cgb;
    } else {
        const std::vector<FPP_CELL*> sources = cell->get_descendants(element_symbol(DEV_ELEMENT_TX_ATT_CGB_SOURCE));
        // The design decides what a TX ATT cluster holds: one that holds not exactly one clock
        // source is no channel the model can place.
        if (sources.size() != 1) {
            hssi_debug_trace("TX ATT channel %s has %zu CGB clock sources instead of one: no channel record\n",
                             cell->cname(), sources.size());
            return false;
        }
        cgb = sources.front();
    }
    if (cgb != nullptr) trace_cgb_clock_sources(plls, other_sources, cgb);
    // Channels with a hard IP, an MHIP core or RSFEC are left out of this trace, and so are those
    // without a pin, whose name the text needs. It does not affect the result.
    if (plls.empty() && !facts.hard_ip && !facts.mhip_core && !facts.rsfec &&
        HSSI_CHECKER_PROCESS_STATE::hssi_error_message_run_count() == 0 && pad != nullptr)
        hssi_debug_trace("Channel has no driving pll %s\n", pad->cname());
    return true;
}

// Unites the pads found by several walks. A TX channel starts at its PLLs, M3 duplex and Y4410C
// channels start at the blocks inside the cell, and a cell with an RX_DESER adds what lies behind
// its CDR mux. If the union is empty, the caller makes no record.
void HSSI_ERROR_MESSAGE_CHECKER::collect_channel_refclk_atoms(FPP_CELL* cell, HSSI_CHANNEL_KIND kind,
                                                              const std::vector<FPP_CELL*>& plls,
                                                              HSSI_XCVR_CHANNEL::CELL_FACTS& facts) {
    // One seen-flag serves every walk: the record keeps what the last walk saw.
    bool seen_refclk = false;
    bool mk3_divider = false;
    std::vector<FPP_CELL*> unused_cascade;
    if (kind == HSSI_CHANNEL_KIND::TX) {
        // This assignment replaces the set while the later walks insert into it, so it must stay
        // ahead of them. It is also the one walk whose cascade PLLs are kept in the facts.
        facts.refclk_pad_atoms =
            collect_refclk_pad_atoms(plls, true, facts.cascade_pll_cells, seen_refclk, mk3_divider);
        if (HSSI_CHECKER_PROCESS_STATE::hssi_error_message_run_count() == 0) {
            // Each PLL is walked alone so that the note can name the one without a clock; the
            // joint walk above gives only the union.
            for (FPP_CELL* pll : plls) {
                if (collect_refclk_pad_atoms({pll}, false, unused_cascade, seen_refclk, mk3_divider).empty() &&
                    !seen_refclk)
                    m_report.post_note(msg_WHSSI_HSSI_TX_PLL_NO_REF_CLK(pll->name()));
            }
        }
    } else if (kind == HSSI_CHANNEL_KIND::M3_DUPLEX || kind == HSSI_CHANNEL_KIND::Y4410C) {
        for (const char* block_type : {"HSSI_XCVR", "HSSI_Y4410C"}) {
            FPP_CELL* block = hssi_find_descendant_cell_of_type(cell, block_type, true);
            // A cell may hold one of the two blocks, both or neither, and the pads of those
            // present are added together.
            if (block == nullptr) continue;
            const std::set<CDB_ATOM_NODE*> atoms =
                collect_refclk_pad_atoms({block}, false, unused_cascade, seen_refclk, mk3_divider);
            facts.refclk_pad_atoms.insert(atoms.begin(), atoms.end());
        }
    }
    // Depends on what the cell holds, not on its kind, so an M3 duplex cell with an RX_DESER adds
    // these pads to the ones found above.
    if (hssi_find_descendant_cell_of_type(cell, "RX_DESER", true) != nullptr) {
        if (FPP_CELL* mux = hssi_find_descendant_cell_of_type(cell, "CDR_REFCLK_SELECT_MUX", true)) {
            const std::set<CDB_ATOM_NODE*> atoms =
                collect_refclk_pad_atoms({mux}, false, unused_cascade, seen_refclk, mk3_divider);
            facts.refclk_pad_atoms.insert(atoms.begin(), atoms.end());
        }
    }
    facts.named_refclk = seen_refclk;
}

// Fills the clocking facts and returns whether a KSMM interface found from one of the PLLs reaches
// a TX buffer. With no PLLs the loop does not run and the answer is false, so this can be true for
// TX channels only.
bool HSSI_ERROR_MESSAGE_CHECKER::read_channel_clocking(FPP_CELL* cell, const std::vector<FPP_CELL*>& plls,
                                                       HSSI_XCVR_CHANNEL::CELL_FACTS& facts) {
    // Clock outputs and the channel's KSMM interface.
    std::vector<FPP_CELL*> unused_fplls;
    facts.clkmux_to_io_output = hssi_collect_fanout_fplls(cell, unused_fplls);
    // The channel's own interface is looked up once, before the loop, because each PLL's interface
    // is compared with it.
    int32_t ksmm_index = -1;
    FPP_SYMBOL ksmm_port;
    FPP_CELL* ksmm_clock_cell = nullptr;
    facts.ksmm_cell = find_ksmm_interface_cell(cell, ksmm_index, ksmm_port, ksmm_clock_cell);

    // The record's PLLs: fractional PLL groups by their CMU_FPLL, each tested for a KSMM interface it
    // cannot share with the channel.
    // Only this family checks the LC PLL's frequency at its location.
    const bool lc_pll_frequency_family = PFLOW_ENV::get()->user_family() == HSSI_FAMILY_ZA_66;
    const std::string ksmm_tx_buf_port = PCC_TRANSLATOR::get().oport_to_symbol(HSSI_OPORT_KSMM_TO_TX_BUFFER, 0).cname();
    bool ksmm_drives_tx_buf = false;
    for (FPP_CELL* pll : plls) {
        if (lc_pll_frequency_family && type_contains(pll, "LC_PLL")) {
            // The legality checker is asked only when there is an LC PLL to test.
            CDB_ATOM_NODE* atom = pll->module() != nullptr ? pll->module()->get_atom_from_fpp_cell(pll) : nullptr;
            // The map is keyed by name, so a PLL that drives several channels is entered once. A
            // PLL without a module is still tested, with a null atom.
            if (hssi_legality_checker()->hssi_lc_pll_exceeds_max_frequency_at_location(atom, pll, nullptr, 1, 0, 0))
                m_fast_lc_plls[pll->name()] = pll;
        }
        FPP_CELL* tested = pll;
        if (pll->type() == m_types.FFPLL_GROUP) {
            tested = hssi_find_descendant_cell_of_type(pll, "CMU_FPLL", true);
            if (tested == nullptr) {
                // A group without a CMU_FPLL is kept as itself, so pll_cells gets one entry for
                // each entry of plls, but it takes no part in the KSMM tests.
                facts.pll_cells.push_back(pll);
                continue;
            }
        }
        facts.pll_cells.push_back(tested);

        int32_t pll_ksmm_index = -1;
        FPP_SYMBOL pll_ksmm_port;
        FPP_CELL* pll_ksmm_clock_cell = nullptr;
        FPP_CELL* pll_ksmm = find_ksmm_interface_cell(tested, pll_ksmm_index, pll_ksmm_port, pll_ksmm_clock_cell);
        // Interfaces 2 and 5 give the note only if both sides have a KSMM clock cell, since the
        // message names both. The PLL stays in the record either way.
        if (pll_ksmm_index != ksmm_index && ksmm_clock_cell != nullptr && pll_ksmm_clock_cell != nullptr)
            m_report.post_note(msg_WHSSI_HSSI_KSMM_CANT_MERGE_MSG(cell->name(), ksmm_clock_cell->name(), tested->name(),
                                                                  pll_ksmm_clock_cell->name()));
        if (pll_ksmm == nullptr) continue;
        if (const FPP_REQUIREMENT* group = pll_ksmm->requirement(m_types.HSSI_KSMM_INTERFACE_GROUP)) {
            // Text that is not a number is passed over, and an id equal to MAX_KSMM_GROUP_ID is
            // still in range. A larger one is traced but does not stop the TX buffer search.
            const std::optional<int64_t> id = requirement_number(*group);
            if (id && *id > HSSI_XCVR_CHANNEL::MAX_KSMM_GROUP_ID)
                hssi_debug_trace("Ksmm group id is not correct for ksmm cell %s: %d\n", pll_ksmm->cname(), *id);
        }
        std::vector<FPP_CELL*> tx_bufs;
        hssi_collect_fanout_cells_of_type(tx_bufs, pll_ksmm, "HSSI_PMA_TX_BUF", ksmm_tx_buf_port);
        // One PLL is enough, and the ones after it never set this back.
        if (!tx_bufs.empty()) ksmm_drives_tx_buf = true;
    }
    return ksmm_drives_tx_buf;
}

// --- device side --------------------------------------------------------------------------------

void HSSI_ERROR_MESSAGE_CHECKER::build_device_channels(const std::vector<FPP_LOCATION*>& locations,
                                                       HSSI_PMA_AUX_MAP& pma_aux_map) {
    // Fills the map that the loop below reads, so it has to run first. The lookup there uses the
    // location as listed, before make_device_channel may step up to its parent.
    check_buffer_clusters(pma_aux_map);
    std::map<FPP_LOCATION*, HSSI_XCVR_CHANNEL*, HSSI_LOCATION_ID_LESS> record_of;
    for (FPP_LOCATION* location : locations) {
        if (location == nullptr) continue;
        auto pma_aux = pma_aux_map.find(location);
        HSSI_XCVR_CHANNEL* record =
            make_device_channel(location, pma_aux != pma_aux_map.end() ? pma_aux->second : nullptr);
        if (record == nullptr) continue;
        // By the record's own location: a block-kind record made for a parent is its own partner.
        record_of[record->location()] = record;
        m_device_channels.insert(record);
    }
    for (const auto& [location, record] : record_of) {
        if (record->partner_location() == nullptr) continue;
        // The partner may have got no record, for instance because it lacks the bonded IO pads,
        // and the link is then made with null.
        auto partner = record_of.find(record->partner_location());
        record->link_partner(partner != record_of.end() ? partner->second : nullptr);
    }
}

// Goes from each PMA aux location to the buffers it fans out to, then up to the cluster around
// each buffer, and enters that cluster with its PMA aux location. The map stays as it was when
// there is no device or no symbol for the PMA aux element.
void HSSI_ERROR_MESSAGE_CHECKER::check_buffer_clusters(HSSI_PMA_AUX_MAP& pma_aux_map) {
    if (m_holder == nullptr || m_holder->device() == nullptr) return;
    const FPP_SYMBOL pma_aux_type = element_symbol(DEV_ELEMENT_PMA_AUX);
    if (pma_aux_type.is_null()) return;
    // The cluster type is the parent to look for around a buffer of this element; att just selects
    // the wording of the internal error.
    struct BUFFER_KIND {
        DEV_ELEMENT_ENUM element;
        FPP_SYMBOL cluster;
        bool att;
    };
    const BUFFER_KIND kinds[] = {{DEV_ELEMENT_TX_BUFFER, m_types.HSSI_TX_CHANNEL_CLUSTER, false},
                                 {DEV_ELEMENT_RX_BUFFER, m_types.HSSI_RX_CHANNEL_CLUSTER, false},
                                 {DEV_ELEMENT_PMA_TX_ATT, m_types.HSSI_TX_ATT_CHANNEL_CLUSTER, true},
                                 {DEV_ELEMENT_PMA_RX_ATT, m_types.HSSI_RX_ATT_CHANNEL_CLUSTER, true}};
    for (FPP_LOCATION* pma_aux : m_holder->device()->get_locations(pma_aux_type)) {
        for (const BUFFER_KIND& kind : kinds) {
            const FPP_SYMBOL buffer_type = element_symbol(kind.element);
            // A buffer element without a symbol adds no entries, and the other kinds are still
            // searched.
            if (buffer_type.is_null()) continue;
            std::vector<FPP_LOCATION*> buffers;
            hssi_find_fanout_locations_of_type(pma_aux, buffer_type.cname(), buffers, FPP_NULL, FPP_NULL);
            for (const FPP_LOCATION* buffer : buffers) {
                FPP_LOCATION* cluster = buffer->parent(kind.cluster);
                // The device's own data: a PMA buffer belongs to a channel cluster of its kind.
                if (cluster == nullptr) {
                    HSSI_CHECKER_INTERNAL_ERROR(kind.att ? "PMA_RX/TX_ATT not in a RX/TX ATT channel cluster"
                                                         : "PMA_RX/TX_BUF not in a RX/TX channel cluster");
                    continue;
                }
                // If two PMA aux locations reach the same cluster, the later one stands.
                pma_aux_map[cluster] = pma_aux;
            }
        }
    }
}

// Device counterpart of make_design_channel: the location's type decides the kind, the cluster
// class and where the partner is. The result is null for a type that is no channel, and for a
// location that fails the bonded pad rule.
HSSI_XCVR_CHANNEL* HSSI_ERROR_MESSAGE_CHECKER::make_device_channel(FPP_LOCATION* location,
                                                                   FPP_LOCATION* pma_aux_location) {
    HSSI_CLUSTER_CLASS cluster_class = HSSI_CLUSTER_CLASS::CHANNEL;
    HSSI_CHANNEL_KIND kind = HSSI_CHANNEL_KIND::NONE;
    FPP_LOCATION* partner = nullptr;
    const FPP_SYMBOL type = location->type();
    if (type == m_types.HSSI_TX_CHANNEL_CLUSTER) {
        kind = HSSI_CHANNEL_KIND::TX;
        partner = get_partner_channel_location(location);
        // Keeps the first TX cluster seen. This happens before the bonded pad test below, so it
        // may be a location that gets no record.
        if (m_first_tx_cluster_location == nullptr) m_first_tx_cluster_location = location;
    } else if (type == m_types.HSSI_RX_CHANNEL_CLUSTER) {
        kind = HSSI_CHANNEL_KIND::RX;
        partner = get_partner_channel_location(location);
        if (m_first_rx_cluster_location == nullptr) m_first_rx_cluster_location = location;
    } else if (type == m_types.HSSI_TX_ATT_CHANNEL_CLUSTER || type == m_types.HSSI_RX_ATT_CHANNEL_CLUSTER) {
        cluster_class = HSSI_CLUSTER_CLASS::ATT;
        kind = type == m_types.HSSI_TX_ATT_CHANNEL_CLUSTER ? HSSI_CHANNEL_KIND::TX : HSSI_CHANNEL_KIND::RX;
        partner = get_partner_channel_location(location);
    } else if (type == m_types.HSSI_M3_DUPLEX_CHANNEL_CLUSTER) {
        kind = HSSI_CHANNEL_KIND::M3_DUPLEX;
        // The location is its own partner, so the link pass in build_device_channels joins the
        // record to itself.
        partner = location;
    } else if (type == m_types.HSSI_Y4410C_CLUSTER) {
        kind = HSSI_CHANNEL_KIND::Y4410C;
        partner = location;
    } else if (location->types().size() == 1 && m_channel_location_types.count(type) != 0 &&
               location->parent() != nullptr) {
        // From here on the parent stands for the channel: the pad rule, the record and the partner
        // use it, while pma_aux_location was looked up for the child.
        location = location->parent();
        kind = HSSI_CHANNEL_KIND::Y4410C;
        partner = location;
    } else {
        return nullptr;
    }
    // The flag comes from the design's channels, so those must have been built before this runs.
    // With it set, a TX location without the resource is dropped, while a Y4410C location is kept
    // without being asked.
    if (m_flags.bonded_io_pads && kind != HSSI_CHANNEL_KIND::Y4410C &&
        !location->has_resource(m_types.HSSI_BONDED_IO_PADS))
        return nullptr;
    return HSSI_XCVR_CHANNEL::construct_from_location(HSSI_CHECKER_CHANNEL_MODEL(*this), location, cluster_class, kind,
                                                      partner, pma_aux_location);
}
