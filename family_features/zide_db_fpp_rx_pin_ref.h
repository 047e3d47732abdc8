// Receiver pins the design uses only as a reference clock: the channel's RX buffer is used, the rest of
// its RX channel is not. After placement each such RX buffer needs a CDR PLL behind it: a placed one in
// the channel is fed from the buffer's loop-back output, else one is inserted (the RARP work-around),
// with a TX buffer when the channel's TX side is empty and the work-around is enabled. Inserted atoms
// are solved in netlists of their own, pinned to the first usable location, and go back to the design
// netlist unpinned.
#pragma once

#include "modules/hssi_fpp_feature.h"
#include "platform/dev/dev_enums.h"

#include <memory>
#include <vector>

class CDB_ATOM_NETLIST;
class CDB_ATOM_NODE;

class ZIDE_DB_FPP_RX_PIN_REF : public HSSI_FPP_FEATURE {
public:
    // What one post-placement pass builds up: the temporary netlists, the clock source, the first
    // usable locations and the atoms inserted.
    struct WORK {
        WORK();
        ~WORK();
        std::unique_ptr<CDB_ATOM_NETLIST> cdr_pll_netlist;
        std::unique_ptr<CDB_ATOM_NETLIST> tx_buf_netlist;
        CDB_ATOM_NODE* clock_source = nullptr;
        int cdr_pll_loc_id = -1;
        int tx_buf_loc_id = -1;
        std::vector<CDB_ATOM_NODE*> cdr_plls;
        std::vector<CDB_ATOM_NODE*> tx_bufs;
    };

    ZIDE_DB_FPP_RX_PIN_REF();
    ~ZIDE_DB_FPP_RX_PIN_REF() override;

    bool post_process_legal_placement() override;

    void prepare_reference_atom_netlists(CDB_ATOM_NODE* rx_buf, WORK& work);
    void insert_reference_atoms(CDB_ATOM_NODE* rx_buf, bool tx_buf_needed, WORK& work);

    bool rarp_enabled() const { return m_rarp_enabled; }

private:
    // Returns what the pass left in the temporary netlists to the design netlist.
    void abandon(WORK& work) const;

    bool m_rarp_enabled = false;
    bool m_mk2_tile = false;
    DEV_ELEMENT_ENUM m_tx_buf_element_type{};
};
