// One transceiver channel of the checker model: a design channel, made from a placer cell of the
// design, or a device channel, made from a channel location of the device. The checker owns every
// record; a record never owns the cells, locations, pads or atoms it points to.
#pragma once

#include "checker/hssi_channel_model_if.h"
#include "checker/hssi_checker_module_if.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class CDB_ATOM_NODE;
class DEV_PAD;
class FPP_CELL;
class FPP_DESIGN_ELEMENT;
class FPP_LOCATION;
class HSSI_XCVR_GROUP;
// A test-only way to set up records as fixtures; defined under tests/.
struct HSSI_XCVR_CHANNEL_TEST_ACCESS;

// The kind of a channel (m_kind).
enum class HSSI_CHANNEL_KIND : int32_t { NONE = 0, RX = 1, TX = 2, M3_DUPLEX = 3, Y4410C = 4 };
// The class of a channel's cluster (m_cluster_class): ordinary channel clusters, and the ATT ones.
enum class HSSI_CLUSTER_CLASS : int32_t { NONE = 0, CHANNEL = 1, ATT = 2 };

class HSSI_XCVR_CHANNEL {
public:
    // KSMM group ids above this are not the design builder's.
    static constexpr int32_t MAX_KSMM_GROUP_ID = 200000;

    // What the model's build found about the channel.
    struct FLAGS {
        bool has_hard_ip = false;              // the channel has a hard-IP cell
        bool has_mhip_core = false;            // an MHIP core cell serves it
        bool fed_by_rsfec = false;             // an RS-FEC block feeds it
        bool clkmux_drives_io_output = false;  // a clock mux its cell drives drives an I/O output buffer
        bool gt_channel = false;
        bool ksmm_drives_tx_buf = false;  // its KSMM interface cell drives its HSSI_PMA_TX_BUF
        bool named_refclk_input = false;  // its reference-clock walk met a named reference-clock input
        bool operator==(const FLAGS&) const = default;
    };

    // What the channel build found around a design channel's cell; the record copies it.
    struct CELL_FACTS {
        FPP_CELL* ksmm_cell = nullptr;
        std::set<CDB_ATOM_NODE*> refclk_pad_atoms;
        std::vector<FPP_CELL*> pll_cells;
        std::vector<FPP_CELL*> cascade_pll_cells;
        HSSI_CELL_GROUP* bonding_cells = nullptr;
        uint8_t bonding_flag = 0;
        FPP_CELL* paired_cell = nullptr;
        FPP_DESIGN_ELEMENT* tx_cgb_cell = nullptr;
        bool hard_ip = false;
        bool mhip_core = false;
        bool rsfec = false;
        bool clkmux_to_io_output = false;
        bool named_refclk = false;
    };

    // A design channel of the cell. Its name is that of the cell's positive pad (one whose I/O cluster
    // has an output buffer), else the cell's own; its location text is that of its pad's constraint.
    static HSSI_XCVR_CHANNEL* construct_from_cell(const HSSI_CHANNEL_MODEL_IF& model, FPP_CELL* cell,
                                                  HSSI_CLUSTER_CLASS cluster_class, HSSI_CHANNEL_KIND kind,
                                                  const CELL_FACTS& facts);
    // A device channel of the location, named after the pad the location's positive pads give it. The
    // current device must exist.
    static HSSI_XCVR_CHANNEL* construct_from_location(const HSSI_CHANNEL_MODEL_IF& model, FPP_LOCATION* location,
                                                      HSSI_CLUSTER_CLASS cluster_class, HSSI_CHANNEL_KIND kind,
                                                      FPP_LOCATION* partner_location, FPP_LOCATION* pma_aux_location);
    ~HSSI_XCVR_CHANNEL();
    HSSI_XCVR_CHANNEL(const HSSI_XCVR_CHANNEL&) = delete;
    HSSI_XCVR_CHANNEL& operator=(const HSSI_XCVR_CHANNEL&) = delete;

    // The location or box that constrains the channel's positive pad (its first blank made "_"); empty
    // when the pad is unconstrained or the channel has none.
    std::string location_constraint_text(const HSSI_CHANNEL_MODEL_IF& model) const;

    // The merge ids of the PLLs and of the KSMM, PMA-aux and TX_CGB cells, and the KSMM group id.
    void read_requirements(const HSSI_CHANNEL_MODEL_IF& model);

    // The bonding cell list, when the first and the last channel of the record's group both have one
    // (the group is bonded); null otherwise.
    HSSI_CELL_GROUP* bonding_cells() const;

    // --- the build
    // The partner record (the paired cell's or partner location's record; null without).
    void link_partner(HSSI_XCVR_CHANNEL* partner) { m_partner = partner; }
    // What the design channel's cell requirements and KSMM interface show: a GT channel, a KSMM
    // interface that drives the TX buffer. A flag once set stays set.
    void mark_clocking(bool gt_channel, bool ksmm_drives_tx_buf) {
        if (gt_channel) m_flags.gt_channel = true;
        if (ksmm_drives_tx_buf) m_flags.ksmm_drives_tx_buf = true;
    }
    // The group the record joined.
    void join_group(HSSI_XCVR_GROUP* group) { m_group = group; }

    // --- the fields
    uint64_t serial() const { return m_serial; }
    HSSI_XCVR_CHANNEL* partner() const { return m_partner; }
    HSSI_CLUSTER_CLASS cluster_class() const { return m_cluster_class; }
    HSSI_CHANNEL_KIND kind() const { return m_kind; }
    const std::string& name() const { return m_name; }
    const std::string& second_pad_name() const { return m_second_pad_name; }
    const std::string& location_text() const { return m_location_text; }
    FPP_CELL* cell() const { return m_cell; }
    FPP_CELL* paired_cell() const { return m_paired_cell; }
    FPP_CELL* pma_aux_cell() const { return m_pma_aux_cell; }
    FPP_CELL* clkmux_cell() const { return m_clkmux_cell; }
    FPP_CELL* ksmm_cell() const { return m_ksmm_cell; }
    FPP_DESIGN_ELEMENT* tx_cgb_cell() const { return m_tx_cgb_cell; }
    const std::set<CDB_ATOM_NODE*>& refclk_pad_atoms() const { return m_refclk_pad_atoms; }
    // The record's own bonding cell list, whether or not its group is bonded (see bonding_cells).
    HSSI_CELL_GROUP* bonding_cell_list() const { return m_bonding_cells; }
    uint8_t bonding_flag() const { return m_bonding_flag; }
    const std::vector<FPP_CELL*>& pll_cells() const { return m_pll_cells; }
    const std::vector<FPP_CELL*>& cascade_pll_cells() const { return m_cascade_pll_cells; }
    const std::vector<int32_t>& pll_merge_ids() const { return m_pll_merge_ids; }
    int32_t ksmm_group_id() const { return m_ksmm_group_id; }
    int32_t ksmm_merge_group() const { return m_ksmm_merge_group; }
    int32_t pma_aux_merge_group() const { return m_pma_aux_merge_group; }
    int32_t tx_cgb_merge_group() const { return m_tx_cgb_merge_group; }
    const FLAGS& flags() const { return m_flags; }
    HSSI_XCVR_GROUP* group() const { return m_group; }
    FPP_LOCATION* location() const { return m_location; }
    FPP_LOCATION* partner_location() const { return m_partner_location; }
    FPP_LOCATION* pad_location() const { return m_pad_location; }
    FPP_LOCATION* second_pad_location() const { return m_second_pad_location; }
    DEV_PAD* pad() const { return m_pad; }
    FPP_LOCATION* pma_aux_location() const { return m_pma_aux_location; }

private:
    friend struct HSSI_XCVR_CHANNEL_TEST_ACCESS;

    // The order in which the records of a process were made (see HSSI_CHANNEL_MADE_BEFORE).
    uint64_t m_serial = 0;
    HSSI_XCVR_CHANNEL* m_partner = nullptr;
    HSSI_CLUSTER_CLASS m_cluster_class = HSSI_CLUSTER_CLASS::NONE;
    HSSI_CHANNEL_KIND m_kind = HSSI_CHANNEL_KIND::NONE;
    std::string m_name;
    std::string m_second_pad_name;
    std::string m_location_text;
    // --- design side
    FPP_CELL* m_cell = nullptr;
    FPP_CELL* m_paired_cell = nullptr;
    FPP_CELL* m_pma_aux_cell = nullptr;
    FPP_CELL* m_clkmux_cell = nullptr;
    FPP_CELL* m_ksmm_cell = nullptr;
    FPP_DESIGN_ELEMENT* m_tx_cgb_cell = nullptr;
    std::set<CDB_ATOM_NODE*> m_refclk_pad_atoms;
    HSSI_CELL_GROUP* m_bonding_cells = nullptr;
    uint8_t m_bonding_flag = 0;
    std::vector<FPP_CELL*> m_pll_cells;
    std::vector<FPP_CELL*> m_cascade_pll_cells;
    std::vector<int32_t> m_pll_merge_ids;
    int32_t m_ksmm_group_id = -1;
    int32_t m_ksmm_merge_group = -1;
    int32_t m_pma_aux_merge_group = -1;
    int32_t m_tx_cgb_merge_group = -1;
    FLAGS m_flags;
    HSSI_XCVR_GROUP* m_group = nullptr;
    // --- device side
    FPP_LOCATION* m_location = nullptr;
    FPP_LOCATION* m_partner_location = nullptr;
    FPP_LOCATION* m_pad_location = nullptr;
    FPP_LOCATION* m_second_pad_location = nullptr;
    DEV_PAD* m_pad = nullptr;
    FPP_LOCATION* m_pma_aux_location = nullptr;

    explicit HSSI_XCVR_CHANNEL(uint64_t serial);
    // Picks the device channel's pad among the location's positive pads.
    void choose_pad(const HSSI_CHANNEL_MODEL_IF& model);
};

// Records in the order they were made. The model's record sets are walked in this order, which is the
// order of their addresses when the records are allocated one after another, without depending on
// where the allocator puts them: the strips, groups and messages built from the sets come out the same
// on every run.
struct HSSI_CHANNEL_MADE_BEFORE {
    bool operator()(const HSSI_XCVR_CHANNEL* a, const HSSI_XCVR_CHANNEL* b) const;
};
using HSSI_CHANNEL_RECORD_SET = std::set<HSSI_XCVR_CHANNEL*, HSSI_CHANNEL_MADE_BEFORE>;
