// Connections of the ZC family behind the memory-mapped reconfiguration interfaces. A fixed table of
// port pairs between transceiver elements is used on both sides: the device side adds the routing edge
// from each pair's source block to its destination block that an interface reaches; the design side
// links the cells of atoms connected that way, marks padless output buffers with their polarity, places
// the PLD adapters in the placer's second pass and reports PLD adapters and interfaces that connect to
// no transceiver element. Its errors are posted but never stop the phase.
#pragma once

#include "modules/hssi_fpp_feature.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class HSSI_FPP_ZC_DEV_CREATE : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_ZC_DEV_CREATE();
    ~HSSI_FPP_ZC_DEV_CREATE() override;

    // Routing edges behind the interfaces; always true.
    bool create_device() override;
    // Links, polarity requirements, second-pass directives and the connection checks; always true,
    // also when it posted errors.
    bool create_design() override;

    size_t row_count() const { return m_oport_types.size(); }

private:
    void add_ksmm2_row_edges(FPP_LOCATION* ksmm, size_t row, bool set_payload);
    void add_ksmm1_row_edges(FPP_LOCATION* ksmm, size_t row);
    // The one source block and the one destination block of the row that the interface reaches; false
    // unless each walk finds exactly one.
    bool find_row_blocks(FPP_LOCATION* ksmm, size_t row, FPP_LOCATION** source, FPP_LOCATION** destination) const;

    void link_table_rows();
    void require_obuf_polarity();
    void check_pld_adapters(const std::vector<FPP_CELL*>& pld_adapters, const std::vector<FPP_CELL*>& refclks);
    void check_ksmm2_interfaces(const std::vector<FPP_CELL*>& interfaces);
    void print_y4410c_location_suggestions();

    // Row k: output port k and input port k, source element 2k and destination element 2k+1.
    std::vector<int32_t> m_iport_types;
    std::vector<uint32_t> m_oport_types;
    std::vector<uint16_t> m_element_types;
};
