// A set of device channel records of the checker model: a strip, or a PMA-aux block. A set holds
// either channels of its own or sub-sets (a strip built of PMA-aux blocks), never both. The checker
// owns every set and every channel record; a set deletes neither its channels nor its sub-sets.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class FPP_LOCATION;
class HSSI_CHANNEL_SET;
class HSSI_CHECK_RUN_STATE;
class HSSI_FACE;
struct HSSI_SLOT_BLOCK;
class HSSI_XCVR_CHANNEL;
class HSSI_XCVR_GROUP;
struct HSSI_RESOURCE_USAGE;
// A test-only way to set up records as fixtures; defined under tests/.
struct HSSI_CHANNEL_SET_TEST_ACCESS;

// The type of a strip (HSSI_CHANNEL_SET::m_type), by its channels: a location's buffers without "MK"
// in their type, with "MK", with "MK2", an HSSI_XCVR leaf, a Y44 block; a location without buffers is
// no channel. The numbers are the ones the debug traces print.
enum class HSSI_STRIP_TYPE : int32_t { PLAIN = 0, MK = 3, MK2 = 4, XCVR = 6, Y44 = 7, NO_CHANNEL = 8 };

// Whether a demand fits a set: it does not, it does, or it does but lacks PLL positions. The numbers
// are the ones the debug traces print.
enum class HSSI_FIT : int32_t { NONE = 0, FITS = 1, SHORT_OF_PLL_POSITIONS = 2 };

// Device records by their locations: ascending x, then y, then sub-location index; at one point a
// location named "HSSI_TX..." first. Records without a location go last.
bool hssi_location_order_less(const HSSI_XCVR_CHANNEL* a, const HSSI_XCVR_CHANNEL* b);
// Sets by the location of their first channel, by the same order; sets without channels go last.
bool hssi_first_channel_location_less(const HSSI_CHANNEL_SET* a, const HSSI_CHANNEL_SET* b);

class HSSI_CHANNEL_SET {
public:
    HSSI_CHANNEL_SET();
    ~HSSI_CHANNEL_SET();
    HSSI_CHANNEL_SET(const HSSI_CHANNEL_SET&) = delete;
    HSSI_CHANNEL_SET& operator=(const HSSI_CHANNEL_SET&) = delete;

    // The own channels, or, for a set of sub-sets, the sum of theirs.
    int32_t channel_count() const;
    // The location names of the own GT channels, each followed by a blank; empty for a set of sub-sets.
    std::string gt_channel_names() const;
    // The i-th own channel (an index past them is an internal error); of a set of sub-sets, counted
    // through the own channels of each sub-set in turn, null past them all.
    HSSI_XCVR_CHANNEL* get_channel(int32_t i) const;
    // Whether the records come in pairs of a channel's two clusters (TX, RX, TX, ...): the first two
    // differ in kind. A strip of M3 duplex or ATT channels has one record a channel.
    bool records_in_pairs() const;

    // Puts the own channels in channel order and numbers them in `index`: a duplex layout (as many RX
    // channel clusters as others) alternates other, RX, other, ... and numbers the others 0, 1, ...; a set
    // without RX clusters is ordered and numbered by the number after "CH" in the channel names (0
    // without one); any other set keeps location order, unnumbered.
    void order_channels(std::map<FPP_LOCATION*, int32_t>& index);
    // Fit of a demand. With `half`, the set offers half its channels less its ATT channels.
    HSSI_FIT fit_usage(const HSSI_RESOURCE_USAGE& usage, bool half) const;
    // The channels the set offers a demand, and its PLL positions (one for every three channels, an ATT
    // channel counting as four), as the fit counts them.
    uint64_t offered_channels(bool half) const;
    uint64_t pll_positions(bool half) const;

    // A hard-IP site of the set, also of its first sub-set and so on down the chain of first sub-sets.
    void add_hip_site(FPP_LOCATION* location);
    // --- the build
    void add_channel(HSSI_XCVR_CHANNEL* channel) { m_channels.push_back(channel); }
    // A channel of a strip built of channels: the strip takes the type of its first channels (the first type
    // given while it is still PLAIN). False, the channel added all the same, when the type differs from the
    // strip's.
    bool add_typed_channel(HSSI_XCVR_CHANNEL* channel, HSSI_STRIP_TYPE type);
    void add_sub_set(HSSI_CHANNEL_SET* sub_set) { m_sub_sets.push_back(sub_set); }
    // The ATT channel clusters of the device, which the right strip offers besides its channels.
    void set_att_channel_count(uint16_t count) { m_att_channel_count = count; }

    // --- the fields
    const std::vector<HSSI_XCVR_CHANNEL*>& channels() const { return m_channels; }
    const std::vector<HSSI_CHANNEL_SET*>& sub_sets() const { return m_sub_sets; }
    const std::vector<FPP_LOCATION*>& hip_sites() const { return m_hip_sites; }
    uint16_t att_channel_count() const { return m_att_channel_count; }
    HSSI_STRIP_TYPE type() const { return m_type; }

private:
    friend struct HSSI_CHANNEL_SET_TEST_ACCESS;

    std::vector<HSSI_XCVR_CHANNEL*> m_channels;  // in channel order
    std::vector<HSSI_CHANNEL_SET*> m_sub_sets;
    std::vector<FPP_LOCATION*> m_hip_sites;
    uint16_t m_att_channel_count = 0;
    HSSI_STRIP_TYPE m_type = HSSI_STRIP_TYPE::PLAIN;
};
