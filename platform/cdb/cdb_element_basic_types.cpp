#include "platform/cdb/cdb_element_basic_types.h"

#include "platform/cdb/cdb_atom_clock_kinds.h"
#include "platform/cdb/cdb_atom_core_kinds.h"
#include "platform/cdb/cdb_atom_io_kinds.h"
#include "platform/cdb/cdb_atom_xcvr_kinds.h"
#include "platform/dev/dsym.h"

#include <algorithm>

namespace {

struct FIT {
    uint16_t element;
    uint16_t basic_type;
    // The element the atom-modification utility gives an atom it creates of this basic type; an atom of
    // a basic type no row creates gets the generic element.
    bool created = false;
};

constexpr uint16_t HSSI_KSMM_IF = 1111;
constexpr uint16_t HSSI_KSMM1_IF = 3441;
constexpr uint16_t HSSI_CMU_FPLL = 1385;
constexpr uint16_t HSSI_8G_TX_PCS = 3368;
constexpr uint16_t HSSI_PMA_TX_BUF = 3376;
constexpr uint16_t HSSI_ATX_LC_PLL = 3470;
constexpr uint16_t HSSI_LC_PLL = 3540;
constexpr uint16_t HSSI_PCIE_HIP_CORE = 3504;
constexpr uint16_t HSSI_PCIE_HIP = 3539;
constexpr uint16_t ZE_HSSI_PCIE_CTL = 3836;
constexpr uint16_t SOC_MPFE = 3843;

constexpr FIT FITS[] = {
    // The I/O cells.
    {CDB_ELEMENT_IO_INPUT_BUFFER, CDB_BASIC_TYPE_IO_INPUT_BUFFER, true},
    {CDB_ELEMENT_IO_OUTPUT_BUFFER, CDB_BASIC_TYPE_IO_OUTPUT_BUFFER, true},
    {CDB_ELEMENT_IO_PAD, CDB_BASIC_TYPE_IO_PAD, true},
    // The memory-mapped interfaces: two of one kind merge, whichever generation's element they stand on.
    {HSSI_KSMM_IF, CDB_BASIC_TYPE_HSSI_KSMM_IF},
    {HSSI_KSMM_IF, CDB_BASIC_TYPE_HSSI_KSMM1_IF},
    {HSSI_KSMM_IF, CDB_BASIC_TYPE_HSSI_KSMM2_IF},
    {HSSI_KSMM1_IF, CDB_BASIC_TYPE_HSSI_KSMM_IF},
    {HSSI_KSMM1_IF, CDB_BASIC_TYPE_HSSI_KSMM1_IF},
    {HSSI_KSMM1_IF, CDB_BASIC_TYPE_HSSI_KSMM2_IF},
    {CDB_ELEMENT_HSSI_KSMM2_IF, CDB_BASIC_TYPE_HSSI_KSMM_IF},
    {CDB_ELEMENT_HSSI_KSMM2_IF, CDB_BASIC_TYPE_HSSI_KSMM1_IF},
    {CDB_ELEMENT_HSSI_KSMM2_IF, CDB_BASIC_TYPE_HSSI_KSMM2_IF},
    {CDB_ELEMENT_HSSI_ZC_KSMM2_IF, CDB_BASIC_TYPE_HSSI_KSMM_IF},
    {CDB_ELEMENT_HSSI_ZC_KSMM2_IF, CDB_BASIC_TYPE_HSSI_KSMM1_IF},
    {CDB_ELEMENT_HSSI_ZC_KSMM2_IF, CDB_BASIC_TYPE_HSSI_KSMM2_IF},
    // The PMA buffers, CDR PLLs, reference-clock dividers and auxiliary blocks of the families.
    {CDB_ELEMENT_HSSI_PMA_AUX, CDB_BASIC_TYPE_HSSI_PMA_AUX, true},
    {3374, 170, true},             // ZB RX buffer
    {HSSI_PMA_TX_BUF, 175, true},  // ZB TX buffer
    {3453, 117, true},             // CDR PLL, second generation
    {3457, 121, true},             // RX buffer of "mk2" and "mk3" tiles
    {3462, 126, true},             // TX buffer of "mk2" and "mk3" tiles
    {3465, 129, true},             // reference-clock input element (LVPECL)
    {3469, 133, true},             // reference-clock divider
    {3472, 136, true},             // RX buffer of "mk1" tiles
    {3475, 139, true},             // TX buffer of "mk1" tiles
    {3478, 142, true},             // refclk-to-core path
    {3492, 161, true},             // CDR PLL, first generation
    {CDB_ELEMENT_HSSI_PMA_UC, CDB_BASIC_TYPE_HSSI_PMA_UC, true},
    // The ATX kinds of the LC PLLs, each of which keeps its VCO and protocol mode in parameters of its own.
    {HSSI_LC_PLL, 119},
    {HSSI_LC_PLL, 134},
    {HSSI_LC_PLL, 167},
    {HSSI_ATX_LC_PLL, 119},
    {HSSI_ATX_LC_PLL, 134},
    {HSSI_ATX_LC_PLL, 167},
    // The fractional-PLL kinds.
    {HSSI_CMU_FPLL, CDB_BASIC_TYPE_HSSI_FPLL},
    {HSSI_CMU_FPLL, CDB_BASIC_TYPE_HSSI_CMU_FPLL},
    {HSSI_CMU_FPLL, CDB_BASIC_TYPE_HSSI_CORE_FPLL},
    // The hard IPs whose reset comes from a PIN_PERST_N pin.
    {HSSI_PCIE_HIP, CDB_BASIC_TYPE_PCIE_HIP_WITH_PERST},
    {HSSI_PCIE_HIP_CORE, CDB_BASIC_TYPE_PCIE_HIP_WITH_PERST},
    {ZE_HSSI_PCIE_CTL, CDB_BASIC_TYPE_PCIE_HIP_WITH_PERST},
    // The 8G TX PCS kind on the PCS element of the parts that describe it.
    {HSSI_8G_TX_PCS, CDB_BASIC_TYPE_HSSI_8G_TX_PCS},
    // The core atoms a core logic block of a design file stands for.
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, CDB_BASIC_TYPE_INPUT_PORT_ATOM},
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, CDB_BASIC_TYPE_OUTPUT_PORT_ATOM},  // also a load of the SDM oscillator
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, CDB_BASIC_TYPE_CLOCK_BUFFER},
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, CDB_BASIC_TYPE_CLOCK_DIVIDER},
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, 30},         // the internal oscillator of a TRS clock
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, 210, true},  // LUT logic cell
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, 283},        // the SDM oscillator
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, CDB_BASIC_TYPE_HSSI_CLOCK_PASSTHROUGH},
    // Kinds whose blocks the generated parts do not have: a core logic block stands for them, so that a
    // design file still reaches the rules that read them (the plug-in sees such an atom as core logic).
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, 107},  // simplex RX cluster tie-offs
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, 108},
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, 120},  // reference-clock divider loads of the ZC and ZE families
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, 138},  // RX channel-cluster blocks that take the RX power mode
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, 164},  // PLD-adapter select multiplexer
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, 168},
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, 173},
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, 174},
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, 199},  // I/O PLL
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, 201},  // reference atoms of the ZB memory-mapped interfaces
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, 259},
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, CDB_BASIC_TYPE_HPS_CPU_CORE_USER},
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, CDB_BASIC_TYPE_HPS_COMPANION},
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, CDB_BASIC_TYPE_GDR_ATOM_A},
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, CDB_BASIC_TYPE_GDR_ATOM_B},
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, CDB_BASIC_TYPE_HSSI_8G_RX_PCS},
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, CDB_BASIC_TYPE_HSSI_8G_TX_PCS},
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, CDB_BASIC_TYPE_HSSI_10G_TX_PCS},
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, CDB_BASIC_TYPE_HSSI_10G_RX_PCS},
    {CDB_ELEMENT_CORE_LOGIC_BLOCK, 359},  // reference-clock multiplexer
    // The SoC memory front end.
    {SOC_MPFE, 320},
    // Blocks whose atoms carry their element's number as their type.
    {HSSI_CMU_FPLL, HSSI_CMU_FPLL},
    {HSSI_LC_PLL, HSSI_LC_PLL},
    {3377, 3377},  // TX CGB
    {HSSI_8G_TX_PCS, HSSI_8G_TX_PCS},
    {HSSI_PMA_TX_BUF, HSSI_PMA_TX_BUF},  // the ZB TX buffer as the TX deskew finds it
    {3378, 3378},                        // TX deskew setting
    {3830, 3830},                        // ZE quad
    {3834, 3834},                        // ZE PLL wrapper
    {3835, 3835},                        // ZE serdes wrapper
};

// The `other` side of every row whose `side` is `value`, ascending.
std::vector<uint16_t> partners(uint16_t FIT::*side, uint16_t value, uint16_t FIT::*other) {
    std::vector<uint16_t> found;
    for (const FIT& fit : FITS) {
        if (fit.*side == value) found.push_back(fit.*other);
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

bool cdb_basic_type_fits_element(CDB_ATOM_BASIC_TYPE basic_type, DEV_ELEMENT_ENUM element) {
    if (basic_type == CDB_ATOM_BASIC_TYPE{}) return true;
    return std::any_of(std::begin(FITS), std::end(FITS), [&](const FIT& fit) {
        return fit.element == static_cast<uint16_t>(element) && fit.basic_type == static_cast<uint16_t>(basic_type);
    });
}

std::vector<CDB_ATOM_BASIC_TYPE> cdb_basic_types_of_element(DEV_ELEMENT_ENUM element) {
    std::vector<CDB_ATOM_BASIC_TYPE> types;
    for (uint16_t type : partners(&FIT::element, static_cast<uint16_t>(element), &FIT::basic_type))
        types.push_back(static_cast<CDB_ATOM_BASIC_TYPE>(type));
    return types;
}

std::vector<DEV_ELEMENT_ENUM> cdb_elements_of_basic_type(CDB_ATOM_BASIC_TYPE basic_type) {
    std::vector<DEV_ELEMENT_ENUM> elements;
    for (uint16_t element : partners(&FIT::basic_type, static_cast<uint16_t>(basic_type), &FIT::element))
        elements.push_back(static_cast<DEV_ELEMENT_ENUM>(element));
    return elements;
}

DEV_ELEMENT_ENUM cdb_element_of_basic_type(CDB_ATOM_BASIC_TYPE basic_type) {
    for (const FIT& fit : FITS) {
        if (fit.created && fit.basic_type == static_cast<uint16_t>(basic_type))
            return static_cast<DEV_ELEMENT_ENUM>(fit.element);
    }
    return dsym_get_generic_dev_element_enum();
}
