// The checker model: the one view through which the rule checks, the trial floorplan and the ordering
// of the placer's candidate locations see the transceiver part of a design. A holder builds it once
// from the placer's design and device (the channel records, strips, PMA-aux blocks and groups); the
// check runs then change only its per-run state and its report (see HSSI_CHECKER_REPORT).
#pragma once

#include "checker/hssi_atom_names.h"
#include "checker/hssi_candidate_ordering.h"
#include "checker/hssi_channel_set.h"
#include "checker/hssi_check_run_state.h"
#include "checker/hssi_checker_flags.h"
#include "checker/hssi_checker_report.h"
#include "checker/hssi_xcvr_channel.h"
#include "platform/fpp/fpp_symbol.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CDB_ATOM_NODE;
class DYGR_PLACE_INFO;
class FPP_CELL;
class FPP_DESIGN_ELEMENT;
class FPP_LOCATION;
class HSSI_CHANNEL_SET;
class HSSI_DEVICE_LOCATION_INDEX;
class HSSI_ERROR_MESSAGE_SINGLETON;
class HSSI_FACE;
class HSSI_XCVR_CHANNEL;
class HSSI_XCVR_GROUP;
class MSG_POST;
struct HSSI_RESOURCE_USAGE;
// A test-only way to reach the model's internals; defined under tests/.
struct HSSI_ERROR_MESSAGE_CHECKER_TEST_ACCESS;

// The strip of a point of the device by the current family mode: in mode 1, 1 right of x = 10, else 0;
// in mode 2, 3 x side (x > 50) + band (y below 140, below 280, above).
int32_t hssi_strip_index_of_xy(int32_t x, int32_t y);

// What a design or reference-clock set overflows: channels (an error) or CDR PLLs (held back).
enum class HSSI_CAPACITY_OVERFLOW { CHANNELS, CDR_PLLS };

// Locations in the order the device made them, for maps whose walk order shows in the model.
struct HSSI_LOCATION_ID_LESS {
    bool operator()(const FPP_LOCATION* a, const FPP_LOCATION* b) const;
};
// Each channel-cluster location of the device and the PMA-aux location that feeds its buffers.
using HSSI_PMA_AUX_MAP = std::map<FPP_LOCATION*, FPP_LOCATION*, HSSI_LOCATION_ID_LESS>;

class HSSI_ERROR_MESSAGE_CHECKER {
public:
    // The placer types the checker matches cells and locations against, named by their text.
    struct TYPE_SYMBOLS {
        FPP_SYMBOL HSSI_TX_CHANNEL_CLUSTER;
        FPP_SYMBOL HSSI_M3_DUPLEX_CHANNEL_CLUSTER;
        FPP_SYMBOL HSSI_RX_CHANNEL_CLUSTER;
        FPP_SYMBOL HSSI_DUPLEX_CHANNEL_CLUSTER;
        FPP_SYMBOL HSSI_TX_ATT_CHANNEL_CLUSTER;
        FPP_SYMBOL HSSI_RX_ATT_CHANNEL_CLUSTER;
        FPP_SYMBOL HSSI_REFCLK_CLUSTER;
        FPP_SYMBOL HSSI_STRIP_CLUSTER;
        FPP_SYMBOL HSSI_Y4410C;
        FPP_SYMBOL HSSI_Y4410C_CLUSTER;
        FPP_SYMBOL IO_CLUSTER;
        FPP_SYMBOL IO_PAD;  // the pin type: DEV_ELEMENT_IO_PAD
        FPP_SYMBOL NEGATIVE_PAD;
        FPP_SYMBOL CDR_PLL_MUX_CLUSTER;
        FPP_SYMBOL KSMM_INTERFACE_1;  // DEV_ELEMENT_KSMM_IF
        FPP_SYMBOL KSMM_INTERFACE_2;  // DEV_ELEMENT_SECOND_KSMM_IF
        FPP_SYMBOL CLKMUX_GROUP;
        FPP_SYMBOL HSSI_SIX_PACK_CLUSTER;
        FPP_SYMBOL HSSI_PCIE_HIP_X1_CLUSTER;
        FPP_SYMBOL HSSI_PCIE_HIP_X2_CLUSTER;
        FPP_SYMBOL HSSI_PCIE_HIP_X4_CLUSTER;
        FPP_SYMBOL HSSI_PCIE_HIP_X8_CLUSTER;
        FPP_SYMBOL FFPLL_GROUP;
        FPP_SYMBOL F_PLL_GROUP;
        FPP_SYMBOL HSSI_KSMM_INTERFACE_GROUP;
        FPP_SYMBOL HSSI_BONDED_IO_PADS;
        FPP_SYMBOL GT_PIN;  // the device-pin symbol of HSSI_PIN_BOOL_GT
        FPP_SYMBOL HSSI_PCIE_HIP_CLUSTER;
        FPP_SYMBOL HSSI_MHIP_CLUSTER;
        FPP_SYMBOL HSSI_RSFEC;
        FPP_SYMBOL HARD_IP;      // DEV_ELEMENT_HARD_IP_CORE in six-strip mode, else DEV_ELEMENT_PCIE_HIP
        FPP_SYMBOL TX_CGB_PORT;  // the input port HSSI_IPORT_TX_CGB
        // Never assigned: the PLL cascade rule leaves these types open.
        FPP_SYMBOL CASCADE_OPEN_TYPES[6];
    };

    // Strip indexes run from 0 to MAX_STRIPS - 1 (family mode 2 has six strips).
    static constexpr int32_t MAX_STRIPS = 6;

    // Builds the whole model for the holder's design and device, and becomes the current checker.
    explicit HSSI_ERROR_MESSAGE_CHECKER(HSSI_ERROR_MESSAGE_SINGLETON* holder);
    // A checker that only reads the options: no holder, symbols, model or family mode, and it never
    // becomes the current checker.
    static HSSI_ERROR_MESSAGE_CHECKER construct_standalone();
    ~HSSI_ERROR_MESSAGE_CHECKER();
    HSSI_ERROR_MESSAGE_CHECKER(const HSSI_ERROR_MESSAGE_CHECKER&) = delete;
    HSSI_ERROR_MESSAGE_CHECKER& operator=(const HSSI_ERROR_MESSAGE_CHECKER&) = delete;

    // --- strip geometry
    // The strip of a location: its override when it has one (family mode 2), else by its x and y.
    int32_t get_strip_index(const FPP_LOCATION* location) const;
    // The strip type of a device channel location.
    HSSI_STRIP_TYPE channel_kind_code(const FPP_LOCATION* location) const;
    // The lowest channel index among the TX channel clusters whose TX_CGBs the location's routing
    // reaches at the TX_CGB clock port (their clusters are appended to `tx_clusters`); without any, the
    // index of the TX channel nearest to the location. -1 for a location on the other side than `side`
    // (side 0: x up to 10, side 1: x from 10) and for no location.
    int32_t get_cgb_channel_index(const FPP_LOCATION* location, std::vector<FPP_LOCATION*>& tx_clusters,
                                  int32_t side) const;
    // The first channel index of the bank pair that a PLL number (below 1000) stands for on a side: with p
    // the whole six-packs of strip 0, (number mod p) / 2 x 6 when number / p is the side, else -1; -1
    // when strip 0 holds fewer than six channels or for a negative number. The list stays as it is.
    int32_t get_cgb_channel_index(int32_t pll_number, std::vector<FPP_LOCATION*>& tx_clusters, int32_t side) const;
    // Strips by index; an entry may be null.
    const std::vector<HSSI_CHANNEL_SET*>& strips() const { return m_strips; }
    // The strip at the index; null for an empty slot or an index outside the table.
    HSSI_CHANNEL_SET* strip(int32_t index) const;
    // The strip at the index, made (and owned) when the slot is empty; null, and nothing made, for an
    // index outside 0 .. MAX_STRIPS - 1.
    HSSI_CHANNEL_SET* strip_or_create(int32_t index);

    // --- the model's parts that other rooms read
    const TYPE_SYMBOLS& types() const { return m_types; }
    const std::map<FPP_CELL*, HSSI_XCVR_CHANNEL*>& cell_channels() const { return m_cell_channels; }
    const std::map<std::string, FPP_CELL*>& fast_lc_plls() const { return m_fast_lc_plls; }
    const HSSI_CHECKER_FLAGS& flags() const { return m_flags; }
    HSSI_ERROR_MESSAGE_SINGLETON* holder() const { return m_holder; }
    DYGR_PLACE_INFO* place_info() const { return m_place_info; }
    // The records; the model owns each, and the check runs change only their run marks.
    const HSSI_CHANNEL_RECORD_SET& design_channels() const { return m_design_channels; }
    const HSSI_CHANNEL_RECORD_SET& device_channels() const { return m_device_channels; }
    const std::vector<HSSI_XCVR_GROUP*>& groups() const { return m_groups; }  // in group order
    const std::vector<HSSI_CHANNEL_SET*>& pma_aux_blocks() const { return m_pma_aux_blocks; }
    // The reset pad location of each PCIe hard-IP site, by the site's lowest TX channel cluster.
    const std::map<FPP_LOCATION*, FPP_LOCATION*>& tx_cluster_refclk_pads() const { return m_tx_cluster_refclk_pads; }
    const std::map<FPP_LOCATION*, int32_t>& channel_location_index() const { return m_channel_location_index; }
    const std::map<FPP_LOCATION*, int32_t>& strip_overrides() const { return m_strip_overrides; }
    const std::set<FPP_SYMBOL>& channel_location_types() const { return m_channel_location_types; }
    FPP_LOCATION* dedicated_refclk_location() const { return m_dedicated_refclk_location; }
    FPP_LOCATION* first_rx_cluster_location() const { return m_first_rx_cluster_location; }
    FPP_LOCATION* first_tx_cluster_location() const { return m_first_tx_cluster_location; }
    int32_t xn_master_cgb_limit() const { return m_xn_master_cgb_limit; }
    int32_t max_lc_pll_channels() const { return m_max_lc_pll_channels; }

    // --- reporting and what the runs write
    HSSI_CHECKER_REPORT& report() { return m_report; }
    const HSSI_CHECKER_REPORT& report() const { return m_report; }
    HSSI_CHECK_RUN_STATE& run() { return m_run; }
    const HSSI_CHECK_RUN_STATE& run() const { return m_run; }
    // The trial and the detail floorplan as the options, the build and the runs so far leave them.
    bool trial_floorplan_on() const { return m_flags.trial_floorplan && !m_run.trial_floorplan_ended(); }
    bool detail_floorplan_on() const { return m_flags.detail_floorplan && !m_run.detail_floorplan_ended(); }

    // --- check runs
    // Empties what one check run leaves behind: the per-run tables, the held-back messages, the
    // strips' faces and positions and the groups' run marks.
    void reset_check_state();

    // --- the xN bonding rules the bonding feature asks for (see HSSI_XN_BONDING_RULES)
    void annotate_xn_bonding_offsets();
    void check_xn_bonding_datarates();

    // --- design cells and device channels the location checks look up
    // The device channel record of the location, or null.
    HSSI_XCVR_CHANNEL* find_channel_at_location(const FPP_LOCATION* location) const;
    // The design cell made for the atom, or null.
    FPP_CELL* design_cell_of_atom(const CDB_ATOM_NODE* atom) const;

    // --- the trial floorplan's faces (the floorplan builds them from the groups, orders and deletes them)
    const std::vector<HSSI_FACE*>& faces() const { return m_faces; }
    std::vector<HSSI_FACE*>& run_faces() { return m_faces; }

    // Deletes the run's faces, and every strip's and PMA-aux block's pointers to them with them.
    void delete_faces();

    // --- candidate ordering (see HSSI_CANDIDATE_ORDERING)
    void prepare_sort_locations(FPP_DESIGN_ELEMENT* element) { m_ordering.prepare(element); }
    void sort_locations(std::vector<FPP_LOCATION*>& locations) { m_ordering.sort(locations); }

    // --- navigation over the device's channel and PLL locations
    // The partner of a channel location: for an RX ATT channel cluster the TX ATT channel cluster its
    // RX ATT block reaches (null unless it reaches exactly one); for any other location the module's
    // pairing. Null without a module.
    FPP_LOCATION* get_partner_channel_location(FPP_LOCATION* location) const;
    // The channel index of a channel location (an RX channel cluster answers its TX partner's); -1 when
    // it has none, also for no location.
    int32_t get_channel_index(const FPP_LOCATION* location) const;
    // A channel index stands for itself.
    static int32_t get_channel_index(int32_t channel_index) { return channel_index; }
    // Appends the design's cells whose type name contains the text, in the design's order.
    void collect_design_cells_of_type(const std::string& text, std::vector<FPP_CELL*>& out) const;
    // Appends, in device order, the device's locations with at most one type whose type name ends with
    // the text (first occurrence).
    void collect_device_locations_of_type(const std::string& text, std::vector<FPP_LOCATION*>& out) const;
    // The PLL's index in its column: with `a` the PLLs of its type before it at its x (in x, y and
    // sub-location order), a for a CDR PLL, 3a + 1 for the others. -1 for no location.
    int32_t get_pll_index_in_column(const FPP_LOCATION* location) const;

    // --- clocking queries over the design's cells
    // The cell when its type ends with "PLL", else its FFPLL_GROUP or F_PLL_GROUP parent, else null.
    FPP_CELL* pll_cell_of(FPP_CELL* cell) const;
    // The first descendant of type "REFCLK_SELECT", else "MASTER", else "HSSI_XCVR_REFCLK_MUX" (ends with).
    FPP_CELL* find_clock_select_descendant(const FPP_CELL* cell) const;
    // A reference-clock select beside the cell (under its parent), else the cell's own HSSI_XCVR.
    FPP_CELL* find_refclk_select_cell(const FPP_CELL* cell) const;
    // Appends the PLL cells that drive the cells, directly or through clock muxes and reference-clock
    // clusters; each once.
    void collect_feeding_plls(const std::vector<FPP_CELL*>& cells, std::vector<FPP_CELL*>& out) const;
    // Walks back from a TX_CGB cell through the clock selects: PLLs that reach a CGB as its clock go to
    // `plls`, other clock sources (loop-back, BTI and CDR-direct inputs among them) to `others`.
    // Returns the first CGB clock select met, or null.
    FPP_CELL* trace_cgb_clock_sources(std::vector<FPP_CELL*>& plls, std::vector<FPP_CELL*>& others,
                                      FPP_CELL* start) const;
    // The atoms of the positive reference-clock pads behind the cells. With `cascade`, PLLs met upstream
    // of the cells' PLLs are appended to `cascade_plls` and walked through. `saw_refclk` tells whether a
    // reference-clock input or mux was met; `mk3_divider` is set (never cleared) when an MK3 reference-
    // clock divider feeds an HSSI_XCVR.
    std::set<CDB_ATOM_NODE*> collect_refclk_pad_atoms(const std::vector<FPP_CELL*>& cells, bool cascade,
                                                      std::vector<FPP_CELL*>& cascade_plls, bool& saw_refclk,
                                                      bool& mk3_divider) const;
    // Inserts the atoms of the positive pads of the cells' I/O clusters; an I/O cluster given itself
    // counts as its own cluster.
    void collect_pad_atoms(std::set<CDB_ATOM_NODE*>& out, std::vector<FPP_CELL*> cells) const;
    // Appends the locations whose type name ends with the type's name that reach the TX_CGB port of the
    // location's TX_CGB leaf; nothing without such a leaf.
    void find_cgb_feeding_locations(const FPP_LOCATION* location, FPP_SYMBOL type,
                                    std::vector<FPP_LOCATION*>& out) const;

    // --- groups and faces
    // Model build step 4: the design channels formed into groups (oldest accepting group first; RX
    // channels with a partner stay out), then analysed.
    void build_groups();
    // The last build step: with placer directives (flag 0x08) a macrocell of each group's channels, PLL
    // and master CGBs; unbonded groups only with "enable_nonbond_macro", hard-IP groups never.
    void build_group_macrocells();
    // The first group of the list that takes the channel, else a new group appended to the list.
    HSSI_XCVR_GROUP* find_or_create_group(HSSI_XCVR_CHANNEL* channel);
    // Sorts the group list into group order, analyses each group and drops the PLL cascade pairs.
    void analyse_groups();
    // The source of a master CGB's clock: the TX_CGB that drives it, else the cell itself when its atom
    // makes it a master by parameter; null otherwise.
    FPP_CELL* find_cgb_master_source(const FPP_CELL* master_cgb) const;
    // Puts the group into the first face it shares a reference-clock pad atom with, else into a new face
    // appended to `faces` (owned by the caller); the face's demand grows by the group's.
    void add_group_to_face(std::vector<HSSI_FACE*>& faces, HSSI_XCVR_GROUP* group);
    // The device location a design cell is constrained to: the ancestor of the cell's type above the
    // location of its last located descendant. Inconsistent constraints are reported (status 2). Every
    // out-parameter may be null: the last located descendant's location and cell, and its x and y (or
    // those of its pin's region).
    FPP_LOCATION* locate_constrained_cell(const FPP_CELL* cell, FPP_LOCATION** out_location = nullptr,
                                          FPP_CELL** out_cell = nullptr, int32_t* out_x = nullptr,
                                          int32_t* out_y = nullptr);
    // The PLL cell a group's macrocell takes: of the first member's unclaimed PLLs that drive no master
    // CGB of the group, the last constrained one, else the last unconstrained CDR PLL, else the last one;
    // without PLLs, the cell of the group's first reference-clock pad atom; else null.
    FPP_CELL* choose_group_pll_cell(HSSI_XCVR_GROUP* group, const std::set<int32_t>& claimed_ids);

    // --- strip queries
    // The TX channel cluster of the point's strip nearest in y (less than 1000 away), or null.
    FPP_LOCATION* find_nearest_tx_channel_location(int32_t x, int32_t y) const;
    // Whether some channel of some strip is a GT channel.
    bool has_gt_channel() const;

    // --- the blocks that serve a channel cell
    // The hard IP of the cell: its hard-IP cluster's first non-channel child (may be null), else the
    // hard-IP block a descendant links to. False when it has none.
    bool find_hip_cell(const FPP_CELL* cell, FPP_CELL*& hip_cell) const;
    // The KSMM interface cell serving the cell, or null; `index` its merge group (-1: none), `port` and
    // `linked` the port and cell that drive its KSMM input (through a clock mux to the mux's source).
    FPP_CELL* find_ksmm_interface_cell(const FPP_CELL* cell, int32_t& index, FPP_SYMBOL& port, FPP_CELL*& linked) const;
    // The RS-FEC output index "O_FEC_TX_CLK[n]" that drives the cell's HSSI_XCVR, with the RS-FEC cell;
    // -1 (and null) when none.
    int32_t get_rsfec_index(const FPP_CELL* cell, FPP_CELL*& rsfec_cell) const;
    // The MHIP cluster or core that serves the cell; false when none.
    bool find_mhip_core_cell(const FPP_CELL* cell, FPP_CELL*& core_cell) const;

    // --- cell and location look-ups the records need
    // The positive pad cell (pin type, no NEGATIVE_PAD requirement) below the cell: the only one, or
    // of several the last whose I/O cluster has (or, without `want_output_buffer`, has not) an output
    // buffer; null when none qualifies or for no cell.
    FPP_CELL* find_pad_cell(const FPP_CELL* cell, bool want_output_buffer) const;
    // Appends the positive pad locations (no NEGATIVE_PAD resource) of the location's I/O clusters that
    // have (or have not) an output-buffer leaf.
    void collect_pad_locations(const FPP_LOCATION* location, std::vector<FPP_LOCATION*>& out,
                               bool want_output_buffer) const;
    // The clock source of the PMA-aux cell that drives one of the cell's descendants (the mux itself
    // when nothing drives it); null without such a cell or mux. `pma_aux_cell` receives the PMA-aux
    // cell (null when none).
    FPP_CELL* find_pma_aux_cell(const FPP_CELL* cell, FPP_CELL*& pma_aux_cell) const;

private:
    friend struct HSSI_ERROR_MESSAGE_CHECKER_TEST_ACCESS;

    struct STANDALONE {};
    explicit HSSI_ERROR_MESSAGE_CHECKER(STANDALONE);

    void read_options();
    void init_symbols();
    // Deletes what the model owns and stops being the current checker.
    void free_model();
    void register_placer_directives();
    void build();
    // The model's build steps, in order.
    // Design channel records of the cells (and the model-wide bits they decide).
    void build_design_channels(const std::vector<FPP_CELL*>& cells);
    // A design record of the cell, or null; clears `floorplan_allowed` for a CPRI channel and sets
    // `bonded_io` when the channel asks for bonded IO pads.
    HSSI_XCVR_CHANNEL* make_design_channel(FPP_CELL* cell, bool& floorplan_allowed, bool& bonded_io);
    // The steps of make_design_channel, in order.
    // The channel's class and kind by the cell's type; false for a cell that is no channel. A cell of a
    // channel-location type stands for its parent: `cell` becomes the parent.
    bool classify_design_channel(FPP_CELL*& cell, HSSI_CLUSTER_CLASS& cluster_class, HSSI_CHANNEL_KIND& kind) const;
    // The paired cell, the hard IP, MHIP core and RS-FEC that serve the cell, and its bonding list.
    void find_channel_blocks(FPP_CELL* cell, HSSI_XCVR_CHANNEL::CELL_FACTS& facts) const;
    // The TX PLLs, traced back from the channel's CGB; false when the cell can be no channel.
    bool trace_tx_plls(FPP_CELL* cell, HSSI_CLUSTER_CLASS cluster_class, const FPP_CELL* pad,
                       HSSI_XCVR_CHANNEL::CELL_FACTS& facts, std::vector<FPP_CELL*>& plls);
    // The reference-clock pads behind the channel, and whether a walk met a named reference-clock input.
    void collect_channel_refclk_atoms(FPP_CELL* cell, HSSI_CHANNEL_KIND kind, const std::vector<FPP_CELL*>& plls,
                                      HSSI_XCVR_CHANNEL::CELL_FACTS& facts);
    // The clock-mux flag, the KSMM interface and the record's PLLs; returns whether the KSMM interface of
    // one of them drives a TX buffer.
    bool read_channel_clocking(FPP_CELL* cell, const std::vector<FPP_CELL*>& plls,
                               HSSI_XCVR_CHANNEL::CELL_FACTS& facts);
    // Device channel records of the locations, with the PMA-aux location of each channel cluster.
    void build_device_channels(const std::vector<FPP_LOCATION*>& locations, HSSI_PMA_AUX_MAP& pma_aux_map);
    // Maps each channel cluster whose buffers a PMA-aux location reaches to that location; a buffer
    // outside a channel cluster of its kind is an internal error.
    void check_buffer_clusters(HSSI_PMA_AUX_MAP& pma_aux_map);
    HSSI_XCVR_CHANNEL* make_device_channel(FPP_LOCATION* location, FPP_LOCATION* pma_aux_location);
    // The PMA-aux blocks and strips, their types and channel order, hard-IP sites, the ATT count and the
    // LC PLL reach.
    void build_pma_aux_map_and_strips(const HSSI_PMA_AUX_MAP& pma_aux_map);
    void build_pma_aux_blocks(const HSSI_PMA_AUX_MAP& pma_aux_map);
    void number_channels_across_blocks();
    void build_strips_of_channels();
    // Strip overrides from the pads' transceiver location texts (family mode 2).
    void build_cluster_maps();
    void record_hip_sites();
    void measure_lc_pll_reach();
    // Of locate_constrained_cell: a sub-cell located outside every cluster of its channel's type.
    void check_pin_location_complement(const FPP_CELL* cell, const FPP_CELL* sub, FPP_LOCATION* location);
    void dump_placer_model_once();

    // The device's locations by type and column, built on first use and again if the device grew.
    const HSSI_DEVICE_LOCATION_INDEX* location_index() const;

    // --- the model (members in the order the model keeps them)
    TYPE_SYMBOLS m_types;
    FPP_LOCATION* m_dedicated_refclk_location = nullptr;
    FPP_LOCATION* m_first_rx_cluster_location = nullptr;
    FPP_LOCATION* m_first_tx_cluster_location = nullptr;
    int32_t m_xn_master_cgb_limit = 0;
    HSSI_ERROR_MESSAGE_SINGLETON* m_holder = nullptr;
    // The design record of a cell (also of the cell's parent); a paired cell without a record maps to null.
    std::map<FPP_CELL*, HSSI_XCVR_CHANNEL*> m_cell_channels;
    // LC PLL cells, by name, that run faster than their location allows.
    std::map<std::string, FPP_CELL*> m_fast_lc_plls;
    HSSI_CHANNEL_RECORD_SET m_design_channels;  // owned
    HSSI_CHANNEL_RECORD_SET m_device_channels;  // owned
    std::vector<HSSI_XCVR_GROUP*> m_groups;     // owned; in group order
    // Groups the analysis dropped: owned, kept alive because their members still name them.
    std::vector<HSSI_XCVR_GROUP*> m_dropped_groups;
    std::vector<HSSI_FACE*> m_faces;                  // owned within one floorplan run
    std::vector<HSSI_CHANNEL_SET*> m_pma_aux_blocks;  // owned
    // The reset pad location of each PCIe hard-IP site, by the site's lowest TX channel cluster.
    std::map<FPP_LOCATION*, FPP_LOCATION*> m_tx_cluster_refclk_pads;
    std::map<FPP_LOCATION*, int32_t> m_channel_location_index;
    std::map<FPP_LOCATION*, int32_t> m_strip_overrides;
    int32_t m_max_lc_pll_channels = 6;
    HSSI_CHECKER_FLAGS m_flags;
    DYGR_PLACE_INFO* m_place_info = nullptr;
    std::set<FPP_SYMBOL> m_channel_location_types;

    std::vector<HSSI_CHANNEL_SET*> m_strips;  // owned; indexed by strip index
    HSSI_CHECKER_REPORT m_report;
    HSSI_CHECK_RUN_STATE m_run;
    HSSI_CANDIDATE_ORDERING m_ordering{*this};
    mutable std::unique_ptr<HSSI_DEVICE_LOCATION_INDEX> m_location_index;
};
