/*
 * Turns location text into an element and a gid, trying pad names first and block names second,
 * then confirms the gid through the die's element description. The location is written only once
 * everything has resolved. The translator works on the current device, and the index look-up is a
 * separate step that searches the gid among its element's places.
 */
#include "platform/dev/dloc_translator.h"

#include "platform/dev/dev_basic_info.h"
#include "platform/dev/dev_device.h"
#include "platform/dev/dev_die_info.h"
#include "platform/dev/dev_element_desc.h"
#include "platform/dev/dev_pad_info.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int PAD_STRING_NAME = 0;
constexpr const char* PIN_PREFIX = "PIN_";

// At most nine digits are accepted, so the value stays below 1000000000 and the later strtoul
// cannot overflow.
bool all_digits(const std::string& text) {
    return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

// Each pad name is compared with the text as given, without the prefix and with it added, so
// "PIN_a" and "a" both match a pad stored under either spelling. The lowest matching pad id wins,
// and a lone "PIN_" matches nothing.
DEV_GLOBAL_ID pad_gid(const DEV_PAD_INFO* pads, const std::string& text) {
    if (pads == nullptr) return DEV_ILLEGAL_GLOBAL_ID;
    const std::string bare = text.rfind(PIN_PREFIX, 0) == 0 ? text.substr(4) : text;
    for (int id = 0; id < pads->get_number_of_pads() && !bare.empty(); ++id) {
        const DEV_PAD* pad = pads->get_pad(id);
        if (pad == nullptr) continue;
        const std::string& name = pad->get_string_data(PAD_STRING_NAME);
        if (name == text || name == bare || name == PIN_PREFIX + bare) return pad->get_global_id();
    }
    return DEV_ILLEGAL_GLOBAL_ID;
}

// "E<element>_<gid>", the element being the gid's own.
DEV_GLOBAL_ID block_gid(const DEV_DIE_INFO* die, const std::string& text) {
    // "E646_1200" splits into element 646 and gid 1200. Four characters is the shortest possible
    // form, as in "E1_2".
    const size_t underscore = text.find('_');
    if (die == nullptr || text.size() < 4 || text[0] != 'E' || underscore == std::string::npos) {
        return DEV_ILLEGAL_GLOBAL_ID;
    }
    const std::string element = text.substr(1, underscore - 1);
    const std::string gid = text.substr(underscore + 1);
    if (!all_digits(element) || !all_digits(gid)) return DEV_ILLEGAL_GLOBAL_ID;
    const auto value = static_cast<DEV_GLOBAL_ID>(std::strtoul(gid.c_str(), nullptr, 10));
    const DEV_ELEMENT_DESC* desc = die->get_element_desc(value);
    // The gid alone selects the block. The element number is a cross-check, so text that disagrees
    // with the die is refused.
    if (desc == nullptr ||
        static_cast<unsigned long>(desc->get_element_enum()) != std::strtoul(element.c_str(), nullptr, 10))
        return DEV_ILLEGAL_GLOBAL_ID;
    return value;
}

}  // namespace

int DLOC_TRANSLATOR::parse(const std::string& text, DEV_LOCATION* location) const {
    if (m_device == nullptr || location == nullptr) return 1;
    const DEV_DIE_INFO* die = m_device->get_die_info();
    DEV_GLOBAL_ID gid = pad_gid(m_device->get_pad_info(), text);
    if (gid == DEV_ILLEGAL_GLOBAL_ID) gid = block_gid(die, text);
    // Without a die nothing resolves, not even a pad found by name, because the element comes from
    // the die's description.
    const DEV_ELEMENT_DESC* desc =
        die != nullptr && gid != DEV_ILLEGAL_GLOBAL_ID ? die->get_element_desc(gid) : nullptr;
    if (desc == nullptr) return 1;
    location->m_element = desc->get_element_enum();
    location->m_gid = gid;
    return 0;
}

const DLOC_TRANSLATOR* dloc_get_translator(DEV_PART_ENUM part) {
    // A single static translator is reassigned on each call, so a pointer obtained earlier follows
    // the part asked for last.
    static DLOC_TRANSLATOR translator(nullptr);
    const DEV_DEVICE* device = DMGR_UTILITY::get_current_device();
    const bool current =
        device != nullptr && device->get_basic_info() != nullptr && device->get_basic_info()->get_part_enum() == part;
    translator = DLOC_TRANSLATOR(current ? device : nullptr);
    return &translator;
}

int dloc_get_location_index(const DEV_DIE_INFO* die, const DEV_LOCATION& location, const DEV_ELEMENT_DESC* element) {
    if (die == nullptr || element == nullptr) return -1;
    const std::vector<DEV_GLOBAL_ID>& gids = die->get_global_ids(element);
    auto it = std::find(gids.begin(), gids.end(), location.gid());
    return it == gids.end() ? -1 : static_cast<int>(it - gids.begin());
}
