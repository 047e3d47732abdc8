// What the group analysis asks of the model its groups are formed in: the cells that serve a design
// channel's cell, the pads and the design channel records by their cells. A group holds no way back to
// the checker; the build hands it these answers (HSSI_CHECKER_GROUP_MODEL reads them off a checker).
#pragma once

class FPP_CELL;
class HSSI_ERROR_MESSAGE_CHECKER;
class HSSI_XCVR_CHANNEL;

class HSSI_GROUP_MODEL_IF {
public:
    virtual ~HSSI_GROUP_MODEL_IF() = default;
    // The MHIP core cell that serves the cell; null without.
    virtual FPP_CELL* mhip_core_cell(const FPP_CELL* cell) const = 0;
    // The RS-FEC block that feeds the cell; null without.
    virtual FPP_CELL* rsfec_cell(const FPP_CELL* cell) const = 0;
    // The source of the master CGB's clock (the TX_CGB that drives it, or itself as a master by
    // parameter); null without.
    virtual FPP_CELL* cgb_master_source(const FPP_CELL* master_cgb) const = 0;
    // The positive pad cell below the cell whose I/O cluster has an output buffer; null without.
    virtual FPP_CELL* output_pad_cell(const FPP_CELL* cell) const = 0;
    // The design channel record made from the cell; null without.
    virtual HSSI_XCVR_CHANNEL* design_channel_of_cell(FPP_CELL* cell) const = 0;
};

// The answers of a checker whose model is built.
class HSSI_CHECKER_GROUP_MODEL final : public HSSI_GROUP_MODEL_IF {
public:
    explicit HSSI_CHECKER_GROUP_MODEL(const HSSI_ERROR_MESSAGE_CHECKER& checker) : m_checker(checker) {}
    FPP_CELL* mhip_core_cell(const FPP_CELL* cell) const override;
    FPP_CELL* rsfec_cell(const FPP_CELL* cell) const override;
    FPP_CELL* cgb_master_source(const FPP_CELL* master_cgb) const override;
    FPP_CELL* output_pad_cell(const FPP_CELL* cell) const override;
    HSSI_XCVR_CHANNEL* design_channel_of_cell(FPP_CELL* cell) const override;

private:
    const HSSI_ERROR_MESSAGE_CHECKER& m_checker;
};
