#include "platform/cdb/cdb_element_basic_types.h"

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
constexpr uint16_t CORE_LOGIC_BLOCK = 3810;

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
    // The PMA buffers, CDR PLLs, reference-clock dividers and auxiliary blocks of the families.
    {3372, CDB_BASIC_TYPE_HSSI_PMA_AUX, true},
    {3374, 170, true},  // ZB RX buffer
    {3376, 175, true},  // ZB TX buffer
    {3453, 117, true},  // CDR PLL, second generation
    {3457, 121, true},  // RX buffer of "mk2" and "mk3" tiles
    {3462, 126, true},  // TX buffer of "mk2" and "mk3" tiles
    {3469, 133, true},  // reference-clock divider
    {3472, 136, true},  // RX buffer of "mk1" tiles
    {3475, 139, true},  // TX buffer of "mk1" tiles
    {3478, 142, true},
    {3492, 161, true},  // CDR PLL, first generation
    {3542, CDB_BASIC_TYPE_HSSI_PMA_UC, true},
    // The core atoms a core logic block of a design file stands for.
    {CORE_LOGIC_BLOCK, 2},    // a load of the SDM oscillator
    {CORE_LOGIC_BLOCK, 12},   // clock buffer
    {CORE_LOGIC_BLOCK, 13},   // clock divider
    {CORE_LOGIC_BLOCK, 30},   // the internal oscillator of a TRS clock
    {CORE_LOGIC_BLOCK, 210},  // LUT logic cell
    {CORE_LOGIC_BLOCK, 283},  // the SDM oscillator
    // The SoC memory front end.
    {3843, 320},
    // Blocks whose atoms carry their element's number as their type.
    {1385, 1385},  // fractional PLL
    {3540, 3540},  // LC PLL
    {3377, 3377},  // TX CGB
    {3368, 3368},  // 8G TX PCS
    {3378, 3378},  // TX deskew setting
    {3830, 3830},  // ZE quad
    {3834, 3834},  // ZE PLL wrapper
    {3835, 3835},  // ZE serdes wrapper
};

}  // namespace

bool cdb_basic_type_fits_element(CDB_ATOM_BASIC_TYPE basic_type, DEV_ELEMENT_ENUM element) {
    if (basic_type == CDB_ATOM_BASIC_TYPE{}) return true;
    return std::any_of(std::begin(FITS), std::end(FITS), [&](const FIT& fit) {
        return fit.element == static_cast<uint16_t>(element) && fit.basic_type == static_cast<uint16_t>(basic_type);
    });
}

std::vector<CDB_ATOM_BASIC_TYPE> cdb_basic_types_of_element(DEV_ELEMENT_ENUM element) {
    std::vector<CDB_ATOM_BASIC_TYPE> types;
    for (const FIT& fit : FITS) {
        if (fit.element == static_cast<uint16_t>(element))
            types.push_back(static_cast<CDB_ATOM_BASIC_TYPE>(fit.basic_type));
    }
    std::sort(types.begin(), types.end());
    return types;
}

DEV_ELEMENT_ENUM cdb_element_of_basic_type(CDB_ATOM_BASIC_TYPE basic_type) {
    for (const FIT& fit : FITS) {
        if (fit.created && fit.basic_type == static_cast<uint16_t>(basic_type))
            return static_cast<DEV_ELEMENT_ENUM>(fit.element);
    }
    return dsym_get_generic_dev_element_enum();
}
