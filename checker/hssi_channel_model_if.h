// What the channel build asks of the model its records are made in: the pad searches that name a
// design channel and find its location constraint, its PMA-aux cell, the pad locations of a device
// channel, the type symbols and debug switch it reads, and the serial each new record takes. A record
// holds no way back to the checker; the build hands it these answers (HSSI_CHECKER_CHANNEL_MODEL reads
// them off a checker).
#pragma once

#include "platform/fpp/fpp_symbol.h"

#include <cstdint>
#include <vector>

class FPP_CELL;
class FPP_LOCATION;
class HSSI_ERROR_MESSAGE_CHECKER;

class HSSI_CHANNEL_MODEL_IF {
public:
    virtual ~HSSI_CHANNEL_MODEL_IF() = default;
    // The positive pad cell with an output buffer that names a design channel of the cell; null without.
    virtual FPP_CELL* naming_pad_cell(const FPP_CELL* cell) const = 0;
    // The pad cell whose location constraint a design channel of the cell reports; null for none.
    virtual FPP_CELL* constrained_pad_cell(const FPP_CELL* cell) const = 0;
    // The clock source of the PMA-aux cell that drives one of the cell's descendants, and in
    // `pma_aux_cell` the PMA-aux cell; nulls without.
    virtual FPP_CELL* find_pma_aux_cell(const FPP_CELL* cell, FPP_CELL*& pma_aux_cell) const = 0;
    // Appends the pad locations below the location whose I/O cluster has (or has not) an output buffer.
    virtual void collect_pad_locations(const FPP_LOCATION* location, std::vector<FPP_LOCATION*>& out,
                                       bool want_output_buffer) const = 0;
    virtual FPP_SYMBOL gt_pin_type() const = 0;
    virtual FPP_SYMBOL ksmm_interface_group_type() const = 0;
    virtual bool debug_trace() const = 0;
    // The serial of the record being made: records are numbered in the order they are made over the
    // whole process, so that records of different models never share one.
    virtual uint64_t next_channel_serial() const = 0;
};

// The answers of a checker. The pad searches are those of the current checker (the model being built)
// when there is one: the naming search falls back on the given checker's, the constraint search on none.
class HSSI_CHECKER_CHANNEL_MODEL final : public HSSI_CHANNEL_MODEL_IF {
public:
    explicit HSSI_CHECKER_CHANNEL_MODEL(const HSSI_ERROR_MESSAGE_CHECKER& checker) : m_checker(checker) {}
    FPP_CELL* naming_pad_cell(const FPP_CELL* cell) const override;
    FPP_CELL* constrained_pad_cell(const FPP_CELL* cell) const override;
    FPP_CELL* find_pma_aux_cell(const FPP_CELL* cell, FPP_CELL*& pma_aux_cell) const override;
    void collect_pad_locations(const FPP_LOCATION* location, std::vector<FPP_LOCATION*>& out,
                               bool want_output_buffer) const override;
    FPP_SYMBOL gt_pin_type() const override;
    FPP_SYMBOL ksmm_interface_group_type() const override;
    bool debug_trace() const override;
    uint64_t next_channel_serial() const override;

private:
    const HSSI_ERROR_MESSAGE_CHECKER& m_checker;
};
