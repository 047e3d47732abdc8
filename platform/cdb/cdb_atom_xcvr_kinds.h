// The basic atom types behind the transceiver atom kinds of CDB_ATOM_NODE (is_hps_cpu_core_user and
// the others), for the builders of netlists that need such atoms.
#pragma once

#include <cstdint>

inline constexpr uint16_t CDB_BASIC_TYPE_HSSI_KSMM_IF = 101;
inline constexpr uint16_t CDB_BASIC_TYPE_HSSI_KSMM1_IF = 102;
inline constexpr uint16_t CDB_BASIC_TYPE_HSSI_KSMM2_IF = 103;
inline constexpr uint16_t CDB_BASIC_TYPE_HSSI_PMA_AUX = 160;
inline constexpr uint16_t CDB_BASIC_TYPE_HSSI_PMA_UC = 178;
inline constexpr uint16_t CDB_BASIC_TYPE_HPS_CPU_CORE_USER = 311;    // logic that runs on an HPS CPU core
inline constexpr uint16_t CDB_BASIC_TYPE_HPS_COMPANION = 312;        // the HPS block serving those users
inline constexpr uint16_t CDB_BASIC_TYPE_PCIE_HIP_WITH_PERST = 313;  // hard IP with a PIN_PERST_N input
inline constexpr uint16_t CDB_BASIC_TYPE_GDR_ATOM_A = 314;
inline constexpr uint16_t CDB_BASIC_TYPE_GDR_ATOM_B = 315;
// The PCS blocks whose core clocks the legality checker follows.
inline constexpr uint16_t CDB_BASIC_TYPE_HSSI_8G_RX_PCS = 316;
inline constexpr uint16_t CDB_BASIC_TYPE_HSSI_8G_TX_PCS = 317;
inline constexpr uint16_t CDB_BASIC_TYPE_HSSI_10G_TX_PCS = 318;
inline constexpr uint16_t CDB_BASIC_TYPE_HSSI_10G_RX_PCS = 319;
// The elements of the second-generation memory-mapped interface, whatever its basic type: ZC's own, and
// that of the other families.
inline constexpr uint16_t CDB_ELEMENT_HSSI_KSMM2_IF = 3538;
inline constexpr uint16_t CDB_ELEMENT_HSSI_ZC_KSMM2_IF = 3442;
// The elements of the PMA_AUX and PMA_UC blocks, whatever the basic type of their atoms.
inline constexpr uint16_t CDB_ELEMENT_HSSI_PMA_AUX = 3372;
inline constexpr uint16_t CDB_ELEMENT_HSSI_PMA_UC = 3542;
// The device element of the test-engine atoms.
inline constexpr uint16_t CDB_ELEMENT_TE_TEST_ATOM = 3537;
