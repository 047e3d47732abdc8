// A transceiver group of the checker model: design channels that must be placed together. The checker
// owns its groups; a group points to its channel records and cells and owns none of them.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CDB_ATOM_NODE;
class FPP_CELL;
class HSSI_ERROR_MESSAGE_CHECKER;
class HSSI_XCVR_CHANNEL;

class HSSI_XCVR_GROUP {
public:
    // The per-run mark of m_flags that every check run clears.
    static constexpr uint8_t RUN_MARK = 0x10;

    explicit HSSI_XCVR_GROUP(HSSI_ERROR_MESSAGE_CHECKER* checker);
    ~HSSI_XCVR_GROUP();
    HSSI_XCVR_GROUP(const HSSI_XCVR_GROUP&) = delete;
    HSSI_XCVR_GROUP& operator=(const HSSI_XCVR_GROUP&) = delete;

    // Appends the CDR, then the CMU fractional, then the LC PLL cells that drive each master CGB, each
    // once per master CGB (a PLL that drives two of them is appended twice).
    void collect_linked_plls(std::vector<FPP_CELL*>& out) const;

    HSSI_ERROR_MESSAGE_CHECKER* m_checker;
    // The group's design channels; the first and the last decide whether it is bonded.
    std::vector<HSSI_XCVR_CHANNEL*> m_xcvr_channels;
    std::set<CDB_ATOM_NODE*> m_refclk_pad_atoms;
    int32_t m_extra_channels = 0;
    std::vector<FPP_CELL*> m_master_cgbs;
    std::vector<int32_t> m_master_cgb_merge_ids;
    std::string m_name;
    int32_t m_cgb_master_index = -1;
    int32_t m_fpll_count = 0;
    int32_t m_master_channel_index = -1;
    uint8_t m_flags = 0;
    int32_t m_constraint_x = -1;
    int32_t m_constraint_y = -1;
    int32_t m_refclk_mean_y = -1;
    // Member -> (that member, its bank number), for members whose CDR PLL is constrained into a bank.
    std::unordered_map<HSSI_XCVR_CHANNEL*, std::pair<HSSI_XCVR_CHANNEL*, int32_t>> m_cdr_bank_of_channel;
};
