// The device database's location translator: turns the text of a location assignment into a device
// location, and the die's index of a location among the places of its element.
//
//   DEV_LOCATION location;
//   if (dloc_get_translator(part)->parse("PIN_rx_serial_ch0", &location) == 0 && location.element() != 0)
//       index = dloc_get_location_index(die, location, basic_info->get_element_by_enum(location.element()));
//
// The stand-in's locations are pins ("PIN_<name>" or the bare name, the place of the pad's
// block) and block names as the die prints them ("E<element>_<gid>").
#pragma once

#include "platform/dev/dev_enums.h"
#include "platform/dev/dev_location.h"

#include <string>

class DEV_DEVICE;
class DEV_DIE_INFO;
class DEV_ELEMENT_DESC;

class DLOC_TRANSLATOR {
public:
    explicit DLOC_TRANSLATOR(const DEV_DEVICE* device) : m_device(device) {}
    // 0 when the text names a place of the device (filling `location`), else nonzero with `location`
    // left as it is.
    int parse(const std::string& text, DEV_LOCATION* location) const;

private:
    const DEV_DEVICE* m_device;
};

// The translator of a part: the current device's when it is that part, else one that parses nothing.
const DLOC_TRANSLATOR* dloc_get_translator(DEV_PART_ENUM part);

// The position of the location's gid among the die's places of the element, in the die's order; -1
// when the element is null or the gid is not one of its places.
int dloc_get_location_index(const DEV_DIE_INFO* die, const DEV_LOCATION& location, const DEV_ELEMENT_DESC* element);
