// The checker model: the one view through which the rule checks, the trial floorplan and the ordering
// of the placer's candidate locations see the transceiver part of a design. A holder builds it once
// from the placer's design and device (the channel records, strips, PMA-aux blocks and groups); the
// check runs then change only its per-run state and its report (see HSSI_CHECKER_REPORT).
#pragma once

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

class BIG_TIME;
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

// The short hierarchy path of the atom's instance name, as messages name an atom; "" for no atom.
std::string hssi_atom_short_hpath(const CDB_ATOM_NODE* atom);
// Whether the atom's reference-clock pin check is switched off by the user (its XCVR_REFCLK_PIN_CHECK
// text is other than "OFF", in any letter case); false for no atom or no such assignment.
bool hssi_atom_has_option_931(const CDB_ATOM_NODE* atom);
// The partner of an even ATT reference-clock pad name: "REFCLK4L" gives "REFCLK5L". Empty for a name
// that does not start with "REFCLK" followed by a number, and for an odd number.
std::string hssi_att_refclk_partner_name(const std::string& pad_name);

// The located reference-clock pins of one channel-rule run, by pad name.
struct HSSI_PIN_MAPS {
    std::map<std::string, HSSI_CLUSTER_CLASS> classes;  // ATT when the last group that recorded it is ATT
    std::map<std::string, std::string> locations;
    std::map<std::string, std::string> signals;
};
// The design channel records filed under each transceiver bank, by bank key.
using HSSI_BANK_MAP = std::map<uint64_t, std::vector<HSSI_XCVR_CHANNEL*>>;

// The strip of a point of the device by the current family mode: in mode 1, 1 right of x = 10, else 0;
// in mode 2, 3 x side (x > 50) + band (y below 140, below 280, above).
int32_t hssi_strip_index_of_xy(int32_t x, int32_t y);

// What a design or reference-clock set overflows: channels (an error) or CDR PLLs (held back).
enum class HSSI_CAPACITY_OVERFLOW { CHANNELS, CDR_PLLS };
// The PLLs of which kind a transceiver bank holds more than two of.
enum class HSSI_BANK_PLL_OVERFLOW { CMU_PLLS, ATX_PLLS, FRACTIONAL_PLLS };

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
    // The channel rules; they act on the first three runs of the process only.
    void check_channel_rules();
    // Files the record under the bank of the location: its six-pack, else the transceiver tile that holds
    // its buffer. A location in no bank files nothing.
    void add_channel_to_bank(HSSI_XCVR_CHANNEL* record, FPP_LOCATION* location, HSSI_BANK_MAP& banks) const;
    // Queues a warning for each ATT reference clock on an even REFCLK pad whose odd partner is in use.
    void check_att_refclk_pairs(const HSSI_PIN_MAPS& pins);

    // --- whole-design checks after placement (the entry runs the first three after the strip rules;
    // the bonding feature asks for the xN ones)
    // Lists the xN clock-source selection of every master-CGB group member's TX CGB, on request.
    void print_cgb_clock_sources();
    // Reports each core-connected channel's data rate and the TX and RX totals; on a part whose
    // total rate is limited, a total above 499 Gbps is an error. Other parts only report, and only
    // with the debug option.
    void check_cumulative_datarate();
    // The SM4 cipher of an inline crypto core is an error on a part without it.
    void check_crypto_cipher_support();
    // Writes each bonded channel's offset to its master CGB into the channel's TX buffer atom, then
    // the location indexes; in family mode 1 the first bonded group with master CGBs ends it all.
    void annotate_xn_bonding_offsets();
    // Writes each placed HSSI_XCVR cell's position within its group of four into its atom.
    void annotate_xcvr_location_indexes();
    // Checks every master CGB's rate against the xN clock network's limit at the channel's supply
    // voltage, and its distance to each channel it drives.
    void check_xn_bonding_datarates();
    // One master CGB to channel link; false when it warned about the span.
    bool check_xn_datarate_and_span(const BIG_TIME& rate, const CDB_ATOM_NODE* master_atom, const FPP_CELL* master,
                                    const FPP_LOCATION* master_location, const FPP_LOCATION* channel_location,
                                    const std::string& channel_name, bool first_link);

    // --- group location checks
    void check_group_pins(HSSI_XCVR_GROUP* group, HSSI_PIN_MAPS& pins);
    void check_channel_location_consistency(HSSI_XCVR_CHANNEL* record);
    // Binds the group's reference clocks to the strip; a bound clock on the side without channels is an
    // error (and ends the trial floorplan for the process).
    void check_gt_side(HSSI_XCVR_GROUP* group, int32_t strip_index);
    // A hard-IP group's reset pin must be locked to the pin of its hard-IP site (first run only).
    void check_hip_reset_pin(HSSI_XCVR_GROUP* group);
    void bind_atom_to_strip(CDB_ATOM_NODE* atom, int32_t strip_index);
    void check_refclk_io_standard(const FPP_CELL* cell, const FPP_LOCATION* reference, const std::string& signal,
                                  const std::string& pin_kind);
    // The device channel record of the location, or null.
    HSSI_XCVR_CHANNEL* find_channel_at_location(const FPP_LOCATION* location) const;
    // The design cell made for the atom, or null.
    FPP_CELL* design_cell_of_atom(const CDB_ATOM_NODE* atom) const;

    // --- bank PLL usage
    void check_bank_pll_usage(const std::vector<HSSI_XCVR_CHANNEL*>& bank);
    void report_bank_pll_overflow(const std::vector<HSSI_XCVR_CHANNEL*>& bank, HSSI_BANK_PLL_OVERFLOW reason);
    void report_x1_six_pack_overflow(std::vector<HSSI_XCVR_GROUP*>& groups, int32_t usable);
    void collect_bank_constraints(const std::vector<HSSI_XCVR_GROUP*>& groups);

    // --- hard-IP placement
    void check_hip_locations(HSSI_XCVR_CHANNEL* record, FPP_LOCATION* location);
    void check_lc_pll_to_hip_connection(HSSI_XCVR_GROUP* group);
    void check_tx_on_hip_locations();

    // --- design location rules (first run of the process, but for the calibration clock)
    // The calibration clock, the I/O pins, the M3 look, each group's PLL data rate, top-level connection,
    // clock sharing and hard-IP KSMM, then the clock-network and bonding rules and the PLL cascades.
    void check_location_constraints();
    // Warns while the project takes the calibration clock from the internal oscillator, on every run.
    void check_calibration_clock_source();
    // GPIO resources of constrained I/O pins, and reset or reference-clock pins that also drive the core.
    void check_io_pins();
    // Bonded channels must be constrained in ascending, gap-free channel order; PCS bonding starts even.
    void check_bonding_order();
    // At most two enable signals of the design may meet in one 3V I/O set. Always true.
    bool check_3v_io_sets();

    // --- clock-network rules (started by the design location rules)
    void check_x1_pll_fanout();
    void check_x1_pll_banks();
    void check_hip_pll_ksmm(HSSI_XCVR_GROUP* group);
    void check_cascade_atx_pll_tank(FPP_CELL* pll);
    void check_clkout_feeding_cascade_fpll(FPP_CELL* pll);
    void check_fpll_refclk_source();
    void check_pll_to_pll_cascade();

    // --- device capacity (first run of the process)
    void check_device_capacity();
    // A channel overflow is posted against the capacity; a CDR PLL overflow is held back when the totals'
    // CDR PLLs exceed it.
    void report_capacity_overflow(const HSSI_RESOURCE_USAGE& totals, int32_t capacity, HSSI_CAPACITY_OVERFLOW overflow);

    // --- reference-clock sets of a face (asked by the trial floorplan)
    // The face's constrained channels must share one strip; PLLs fed from a reference-clock pad locked on
    // another strip are errors.
    void check_refclk_divider_strips(const HSSI_FACE& face);
    // A channel overflow of the face's reference-clock set is posted; a CDR PLL overflow is held back when
    // TX channels and CDR PLLs together exceed the capacity.
    void report_refclk_set_overflow(const HSSI_FACE& face, const HSSI_RESOURCE_USAGE& usage, int32_t capacity,
                                    HSSI_CAPACITY_OVERFLOW overflow);
    // The pin shown for a channel location: its first I/O cluster without "DIFF" in the name, else itself.
    std::string get_io_pin_name(const FPP_LOCATION* location) const;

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
    // The face's reference clock is bound to the side without GT locations: names its first GT channel
    // in an error; the status is an error even when the face has none.
    void post_illegal_gt_side(const HSSI_FACE& face, const std::string& refclk_path);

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

    // --- rule checks after placement, strip by strip
    // Runs each strip's chain of rules by its type code and the family mode, then counts the pass; false
    // when a rule that can fail did (on the first pass only).
    bool check_strips_after_placement();
    // The data rate of the placed TX buffer under a channel location, else of the RX buffer under its
    // partner; 0 when neither is there or its atom has no rate.
    uint64_t get_channel_tx_datarate(FPP_LOCATION* location) const;
    // The groups, in group order, whose first member's cell is placed on the strip.
    std::vector<HSSI_XCVR_GROUP*> collect_groups_on_strip(int32_t strip_index) const;
    // Hard-IP and PIPE rules of MK strips; all true but the PIPE master rule after its error.
    bool check_hip_bank_datarate_limit(int32_t strip_index);
    bool check_pcs_master_behind_hip(int32_t strip_index);
    bool check_pcs_bonding_across_hip(int32_t strip_index);
    bool check_pipe_master_location(int32_t strip_index);
    // The strip's ATX PLL ("LC_PLL") and fractional PLL ("CMU_FPLL") locations, in device order.
    void collect_pll_locations_on_strip(int32_t strip_index, std::vector<FPP_LOCATION*>& atx_plls,
                                        std::vector<FPP_LOCATION*>& fplls) const;
    // Whether the PLL and its reference clock sit in one bank; true when either is unplaced.
    bool are_in_same_bank(const FPP_CELL* pll, const FPP_CELL* refclk) const;
    // The PLLs in GT use, the plain groups' LC PLLs and the PLLs that feed the plain groups' PLLs.
    void read_lc_pll_modes(std::set<FPP_CELL*>& gt, std::set<FPP_CELL*>& plain, std::set<FPP_CELL*>& cascade) const;
    // ATX PLL spacing and reference-clock banks; all true but the hard-IP spacing rule after its error.
    bool check_hip_atx_pll_spacing(int32_t strip_index);
    bool check_pipe_atx_pll_spacing(int32_t strip_index);
    bool check_atx_pll_spacing(int32_t strip_index);
    bool check_pll_refclk_same_bank(int32_t strip_index);
    bool check_otn_sdi_pll_refclk_same_bank(int32_t strip_index);
    // Channel mix of the IO banks and PLL sharing; always true.
    bool check_bank_gt_channel_limit(int32_t strip_index);
    bool check_dynamic_reconfig_pll_fanout(int32_t strip_index);
    bool check_otn_sdi_tile_sharing(int32_t strip_index);
    bool check_mcgb_next_to_gt_atx_pll(int32_t strip_index);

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

    // --- steps of the pin, spacing and capacity rules
    // Of check_group_pins, in order.
    void check_cmu_pll_banks(HSSI_XCVR_GROUP* group);
    void check_master_cgb_side(HSSI_XCVR_GROUP* group);
    void check_pipe_mcgb_position(const HSSI_XCVR_GROUP* group);
    // Binds the reference clocks to strips, fills the pin maps and the group's mean reference-clock y.
    void check_group_refclks(HSSI_XCVR_GROUP* group, HSSI_PIN_MAPS& pins);
    void check_refclk_atom(const HSSI_XCVR_GROUP* group, CDB_ATOM_NODE* atom, HSSI_PIN_MAPS& pins,
                           std::vector<int32_t>& ys);
    void check_paired_refclks(const HSSI_XCVR_CHANNEL* first);
    // Of check_channel_location_consistency, in order.
    void check_channel_io_standards(const HSSI_XCVR_CHANNEL* record);
    void check_gt_channel_location(const HSSI_XCVR_CHANNEL* record, const FPP_LOCATION* location);
    void check_hip_channel_location(HSSI_XCVR_CHANNEL* record, HSSI_XCVR_GROUP* group, FPP_LOCATION* location);
    void check_rsfec_location(const HSSI_XCVR_CHANNEL* record, const HSSI_XCVR_GROUP* group,
                              const FPP_LOCATION* location);
    void record_channel_location(HSSI_XCVR_CHANNEL* record, FPP_LOCATION* location, FPP_LOCATION* paired_location);
    void check_tx_rx_merge(const HSSI_XCVR_CHANNEL* record, FPP_LOCATION* location);
    void check_paired_location(const HSSI_XCVR_CHANNEL* record, FPP_LOCATION* location, FPP_LOCATION* paired_location);
    // The channel's side of the device and, for a CDR PLL usable as a CMU PLL, its bank.
    void note_channel_side(HSSI_XCVR_CHANNEL* record, HSSI_XCVR_GROUP* group, const FPP_LOCATION* location,
                           const FPP_LOCATION* paired_location, int32_t x, int32_t y);
    void record_partner_of_paired_location(HSSI_XCVR_CHANNEL* record, FPP_LOCATION* paired_location);
    // The k-th PLL cell's side, its claim on its location and the merge conflicts with other groups.
    void check_pll_location(HSSI_XCVR_CHANNEL* record, HSSI_XCVR_GROUP* group, size_t k);
    void check_serving_cell_sides(HSSI_XCVR_CHANNEL* record, HSSI_XCVR_GROUP* group);
    // Of check_atx_pll_spacing, in order.
    struct ATX_SPACING_SCAN;
    bool atx_spacing_left_to_hip_rules(int32_t strip_index) const;
    // The first cell at each ATX location, the LC PLL mode sets, the legality checker and the family mode.
    void read_atx_spacing_cells(ATX_SPACING_SCAN& scan);
    void check_atx_pll_pair(ATX_SPACING_SCAN& scan, size_t i, size_t j);
    void check_otn_pair_spacing(const ATX_SPACING_SCAN& scan);
    void check_atx_fpll_neighbours(const ATX_SPACING_SCAN& scan, size_t k);
    // Of check_device_capacity, in order.
    struct DEVICE_CAPACITY;
    struct DESIGN_DEMAND;
    void check_cluster_type_capacity();
    DEVICE_CAPACITY measure_device_capacity();
    DESIGN_DEMAND sum_group_demand();
    void check_channel_and_pll_capacity(const DEVICE_CAPACITY& capacity, DESIGN_DEMAND& demand);
    void check_gt_capacity(const DEVICE_CAPACITY& capacity, const DESIGN_DEMAND& demand);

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
