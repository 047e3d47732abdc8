/*
 * Turns an element value into its symbol's name, checking the range first so that neither the none
 * value nor the generic element is looked up.
 */
#include "foundation/hssi_element_name.h"

#include "foundation/hssi_assert.h"
#include "foundation/hssi_format.h"
#include "foundation/hssi_foundation_vocabulary.h"
#include "platform/dev/dsym.h"

std::string hssi_element_name(DEV_ELEMENT_ENUM element) {
    if (element == DEV_ELEMENT_NONE || element >= dsym_get_generic_dev_element_enum())
        HSSI_INTERNAL_ERROR(hssi_format_to_string("Invalid element %d", static_cast<int>(element)).c_str());
    return dsym_enum_to_symbol(element).get().cname();
}
