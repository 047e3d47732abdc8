// Atom-kind predicates of the transceiver blocks the netlist preparation looks for.
#include "platform/cdb/cdb_atom_node.h"

namespace {

constexpr int KSMM_IF_BASIC_TYPE = 101;
constexpr int KSMM1_IF_BASIC_TYPE = 102;
constexpr int KSMM2_IF_BASIC_TYPE = 103;
constexpr int PMA_AUX_BASIC_TYPE = 160;
constexpr int PMA_UC_BASIC_TYPE = 178;
constexpr int TE_TEST_ATOM_ELEMENT = 3537;

int basic_type_of(const CDB_ATOM_NODE& atom) { return static_cast<int>(atom.get_basic_atom_type()); }

}  // namespace

bool CDB_ATOM_NODE::is_hssi_ksmm_if() const { return basic_type_of(*this) == KSMM_IF_BASIC_TYPE; }
bool CDB_ATOM_NODE::is_hssi_ksmm1_if() const { return basic_type_of(*this) == KSMM1_IF_BASIC_TYPE; }
bool CDB_ATOM_NODE::is_hssi_ksmm2_if() const { return basic_type_of(*this) == KSMM2_IF_BASIC_TYPE; }
bool CDB_ATOM_NODE::is_hssi_pma_aux() const { return basic_type_of(*this) == PMA_AUX_BASIC_TYPE; }
bool CDB_ATOM_NODE::is_hssi_pma_uc() const { return basic_type_of(*this) == PMA_UC_BASIC_TYPE; }
bool CDB_ATOM_NODE::is_te_test_atom() const { return static_cast<int>(m_element) == TE_TEST_ATOM_ELEMENT; }
// The stand-in's transceiver pins are the pads the channels' buffers reach.
bool CDB_ATOM_NODE::is_hssi_pin() const { return is_io_pad(); }
