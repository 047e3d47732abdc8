// The placement-module bases every family module derives from. HSSI_MODULE_BASE adds the transceiver
// operations to the framework's module; HSSI_MODULE_BASE_ZA_ZB implements them and holds what every
// family module reads: the placer symbols of I/O blocks, the common symbols, the device data and one
// reference to the module symbol table.
#pragma once

#include "checker/hssi_checker_module_if.h"
#include "foundation/hssi_fpp_common_symbols.h"
#include "modules/hssi_feature_list.h"
#include "platform/dev/dev_enums.h"
#include "platform/fpp/fpp_symbol.h"
#include "platform/fpp/pcc_module.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class CDB_ATOM_ITERM;
class CDB_ATOM_OTERM;
class HINF_DEVICE_DATA;
class HSSI_FPP_FEATURE;
class HSSI_MODULE_SYMBOL_TABLE;

class HSSI_MODULE_BASE : public PCC_MODULE, public HSSI_CHECKER_MODULE_IF {
public:
    ~HSSI_MODULE_BASE() override;

    virtual CDB_ATOM_TYPE max_atom_type() = 0;
    FPP_CELL* paired_channel_cell(FPP_CELL* cell) override = 0;
    virtual FPP_CELL* positive_pad_cell(FPP_CELL* cell) = 0;
    FPP_LOCATION* paired_channel_location(FPP_LOCATION* location) override = 0;
    HSSI_CELL_GROUP* cell_group_of(FPP_CELL* cell, uint8_t& flag) override = 0;
    virtual void dump_atom_netlist(const char* text, int id) = 0;
    virtual void reachable_locations(FPP_LOCATION* src_loc, FPP_SYMBOL src_port_type, FPP_SYMBOL dst_loc_type,
                                     FPP_SYMBOL dst_port_type, std::vector<FPP_LOCATION*>& out, int max_rr_depth) = 0;
};

class HSSI_MODULE_BASE_ZA_ZB : public HSSI_MODULE_BASE {
public:
    HSSI_MODULE_BASE_ZA_ZB();
    // Gives back the symbol-table reference.
    ~HSSI_MODULE_BASE_ZA_ZB() override;

    std::pair<FPP_SYMBOL, FPP_SYMBOL> iport_enum_to_symbol(FPP_SYMBOL element_symbol, DB_INPUT_PORT_TYPE port_type,
                                                           uint16_t index) override;
    std::pair<FPP_SYMBOL, FPP_SYMBOL> oport_enum_to_symbol(FPP_SYMBOL element_symbol, DB_OUTPUT_PORT_TYPE port_type,
                                                           uint16_t index) override;
    CDB_ATOM_TYPE max_atom_type() override;
    // The channel on the other side of a duplex channel; none in the base.
    FPP_CELL* paired_channel_cell(FPP_CELL* cell) override;
    // The first I/O pad below the cell that is not a negative pad; null when none.
    FPP_CELL* positive_pad_cell(FPP_CELL* cell) override;
    FPP_LOCATION* paired_channel_location(FPP_LOCATION* location) override;
    // The group a feature registered the cell in; none in the base (flag 0).
    HSSI_CELL_GROUP* cell_group_of(FPP_CELL* cell, uint8_t& flag) override;
    // Writes the atom netlist to "<prefix><text><id>.abo" in the database directory.
    void dump_atom_netlist(const char* text, int id) override;
    // Appends the locations of the destination type reached at a node of the destination port type
    // through at most `max_rr_depth` rr-node hops from the source location's node of the source port
    // type; each location once, the walk stopping at every node that belongs to a location.
    void reachable_locations(FPP_LOCATION* src_loc, FPP_SYMBOL src_port_type, FPP_SYMBOL dst_loc_type,
                             FPP_SYMBOL dst_port_type, std::vector<FPP_LOCATION*>& out, int max_rr_depth) override;
    // Spare operations kept for later modules; nothing calls them.
    virtual bool spare_operation_11a();
    virtual bool spare_operation_11b();
    // Registers the feature that answers can_likely_place for the cell; no effect in the base.
    virtual bool register_can_likely_place(FPP_CELL* cell, HSSI_FPP_FEATURE* feature);
    virtual bool spare_operation_13();
    // Registers the cells as one group with the flag; no effect in the base.
    virtual void register_cell_group(std::span<FPP_CELL* const> cells, uint8_t flag);

    // The port symbols of a device element's port.
    std::pair<FPP_SYMBOL, FPP_SYMBOL> iport_symbol_of(uint16_t element, DB_INPUT_PORT_TYPE port_type, uint16_t index);
    std::pair<FPP_SYMBOL, FPP_SYMBOL> oport_symbol_of(uint16_t element, DB_OUTPUT_PORT_TYPE port_type, uint16_t index);
    // Whether every cell is placed. An unplaced transceiver cell posts one error and answers false;
    // other unplaced cells count only while "check_all_fpp_cells_are_placed" is on.
    bool all_cells_placed();
    // Asks the framework to pair the cell of the output term with the cell of each input term.
    void cluster_oterm_fanout(CDB_ATOM_OTERM* oterm, const std::vector<CDB_ATOM_ITERM*>& iterms);

    const HSSI_FPP_COMMON_SYMBOLS& common_symbols() const { return m_common_symbols; }
    // The module's features in creation order.
    const std::vector<HSSI_FPP_FEATURE*>& features() const { return m_features.features(); }
    const HINF_DEVICE_DATA* device_data() const { return m_device_data; }
    HSSI_MODULE_SYMBOL_TABLE* symbol_table() const { return m_symbol_table; }

    FPP_SYMBOL m_merge_group_symbol;
    FPP_SYMBOL m_ksmm_interface_group_symbol;
    FPP_SYMBOL m_io_cluster_symbol;
    FPP_SYMBOL m_io_pad_symbol;
    FPP_SYMBOL m_io_output_buffer_symbol;
    FPP_SYMBOL m_io_input_buffer_symbol;
    FPP_SYMBOL m_io_function_symbol;
    FPP_SYMBOL m_gpio_symbol;

protected:
    HSSI_FEATURE_LIST m_features{this};
    HSSI_FPP_COMMON_SYMBOLS m_common_symbols;
    const HINF_DEVICE_DATA* m_device_data = nullptr;
    HSSI_MODULE_SYMBOL_TABLE* m_symbol_table = nullptr;
};

// The first I/O pad below the location that has no "NEGATIVE_PAD" resource; null when none.
FPP_LOCATION* hssi_positive_pad_location(HSSI_MODULE_BASE_ZA_ZB* module, FPP_LOCATION* location);
