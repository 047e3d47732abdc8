// Transceiver atom kinds: told by basic type (cdb_atom_xcvr_kinds.h); the memory-mapped interface also
// by its device element, which the fitter gives it before it has a basic type of its own, and so the
// PMA_AUX and PMA_UC blocks, whose element holds no atom of another kind; the PMA RX buffers by their
// device elements; and the suite's numbered kinds.
#include "platform/cdb/cdb_atom_xcvr_kinds.h"
#include "platform/cdb/cdb_atom_node.h"

namespace {

constexpr int IO_PAD_KIND = 116;
constexpr int PMA_RX_BUFFER_ELEMENTS[] = {3374, 3457, 3472};

bool has_basic_type(const CDB_ATOM_NODE* atom, uint16_t basic_type) {
    return static_cast<uint16_t>(atom->get_basic_atom_type()) == basic_type;
}

}  // namespace

bool CDB_ATOM_NODE::is_hssi_ksmm2_if() const {
    const auto element = static_cast<uint16_t>(m_element);
    return has_basic_type(this, CDB_BASIC_TYPE_HSSI_KSMM2_IF) || element == CDB_ELEMENT_HSSI_KSMM2_IF ||
           element == CDB_ELEMENT_HSSI_ZC_KSMM2_IF;
}
bool CDB_ATOM_NODE::is_hssi_ksmm_if() const { return has_basic_type(this, CDB_BASIC_TYPE_HSSI_KSMM_IF); }
bool CDB_ATOM_NODE::is_hssi_ksmm1_if() const { return has_basic_type(this, CDB_BASIC_TYPE_HSSI_KSMM1_IF); }
bool CDB_ATOM_NODE::is_hssi_pma_aux() const {
    return has_basic_type(this, CDB_BASIC_TYPE_HSSI_PMA_AUX) ||
           static_cast<uint16_t>(m_element) == CDB_ELEMENT_HSSI_PMA_AUX;
}
bool CDB_ATOM_NODE::is_hssi_pma_uc() const {
    return has_basic_type(this, CDB_BASIC_TYPE_HSSI_PMA_UC) ||
           static_cast<uint16_t>(m_element) == CDB_ELEMENT_HSSI_PMA_UC;
}
bool CDB_ATOM_NODE::is_te_test_atom() const { return static_cast<uint16_t>(m_element) == CDB_ELEMENT_TE_TEST_ATOM; }
// The stand-in's transceiver pins are the pads the channels' buffers reach.
bool CDB_ATOM_NODE::is_hssi_pin() const { return is_io_pad(); }
bool CDB_ATOM_NODE::is_hps_cpu_core_user() const { return has_basic_type(this, CDB_BASIC_TYPE_HPS_CPU_CORE_USER); }
bool CDB_ATOM_NODE::is_hps_companion() const { return has_basic_type(this, CDB_BASIC_TYPE_HPS_COMPANION); }
bool CDB_ATOM_NODE::is_pcie_hip_with_perst() const { return has_basic_type(this, CDB_BASIC_TYPE_PCIE_HIP_WITH_PERST); }
bool CDB_ATOM_NODE::is_gdr_atom_a() const { return has_basic_type(this, CDB_BASIC_TYPE_GDR_ATOM_A); }
bool CDB_ATOM_NODE::is_gdr_atom_b() const { return has_basic_type(this, CDB_BASIC_TYPE_GDR_ATOM_B); }
bool CDB_ATOM_NODE::is_8g_rx_pcs() const { return has_basic_type(this, CDB_BASIC_TYPE_HSSI_8G_RX_PCS); }
bool CDB_ATOM_NODE::is_8g_tx_pcs() const { return has_basic_type(this, CDB_BASIC_TYPE_HSSI_8G_TX_PCS); }
bool CDB_ATOM_NODE::is_10g_tx_pcs() const { return has_basic_type(this, CDB_BASIC_TYPE_HSSI_10G_TX_PCS); }
bool CDB_ATOM_NODE::is_10g_rx_pcs() const { return has_basic_type(this, CDB_BASIC_TYPE_HSSI_10G_RX_PCS); }

VSYM_SCOPED_SYMBOL CDB_ATOM_NODE::get_block_type_symbol() const {
    // The block type is named like the atom type; an atom type without a name has no block type.
    return m_type_debug_string.empty() ? VSYM_SCOPED_SYMBOL()
                                       : VSYM::use(m_type_debug_string.c_str(), VSYM_NAMESPACE_GENERAL);
}

bool CDB_ATOM_NODE::is_pma_rx_buffer() const {
    for (int element : PMA_RX_BUFFER_ELEMENTS) {
        if (static_cast<int>(m_element) == element) return true;
    }
    return false;
}

bool CDB_ATOM_NODE::is_of_kind(int kind) const { return kind == IO_PAD_KIND && is_io_pad(); }
