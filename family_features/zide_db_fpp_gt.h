// GT channels (the high data-rate kind) and GX channels kept apart. Every duplex channel location
// offers one channel type, GX or GT; clusters that hold a GT-capable pin carry the pin's resource; the
// channels of a tile are taken three by three as triplets. A GT channel cell requires the GT type and
// the pin resource, every other channel cell GX; while the design has a GT channel, a triplet that
// holds one may hold at most the limit of used channels, and the feature refuses a placement beyond.
#pragma once

#include "modules/hssi_fpp_feature.h"
#include "platform/dev/dev_enums.h"
#include "platform/fpp/fpp_symbol.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class CUT_MSGR;
class DEV_PAD_INFO;
class DEV_PKG_INFO;

class ZIDE_DB_FPP_GT : public HSSI_FPP_FEATURE {
public:
    // One channel of a triplet: its RX and TX channel cluster locations (either may be null, not both).
    using CHANNEL_ENTRY = std::pair<FPP_LOCATION*, FPP_LOCATION*>;
    using TRIPLET = std::vector<CHANNEL_ENTRY>;

    // At most `max_channels_per_triplet` used channels in a triplet with a GT channel;
    // "zb_hssi_gt_can_use_all_channel" raises it to 3, which accepts every placement.
    explicit ZIDE_DB_FPP_GT(int max_channels_per_triplet);
    ~ZIDE_DB_FPP_GT() override;

    bool create_device() override;
    bool create_design() override;
    // Refuses a placement that makes a triplet with a GT channel hold more used channels than the limit;
    // the refusal's error (13054 with one 13055 per occupied location) goes to `msg`, owned by the caller.
    bool can_likely_place(FPP_CELL* cell, FPP_LOCATION* location, int* data, MSG_POST** msg) override;

    void add_gt_pin_resources(DEV_PIN_BOOL_DATA_ENUM attribute);
    void add_pin_resource_to_clusters(const DEV_PKG_INFO* package, const DEV_PAD_INFO* pad_info, int pin,
                                      FPP_SYMBOL symbol);
    void add_channel_type_options();
    void build_channel_triplets();
    // The RX buffer gids of one tile, sorted by position.
    void check_channel_triplets(const std::vector<int>& gids);
    void require_gt(FPP_CELL* cell);
    void require_gx_by_default(FPP_SYMBOL cell_type);
    void add_channel_sub_message(FPP_CELL* cell, FPP_LOCATION* location, CUT_MSGR* msgr);

    int channel_triplet_limit() const { return m_max_channels_per_triplet; }
    bool has_gt_channels() const { return m_has_gt_channels; }
    const std::vector<std::unique_ptr<TRIPLET>>& triplets() const { return m_triplets; }
    // The triplet of an RX or TX channel cluster location; null when none.
    const TRIPLET* triplet_of(const FPP_LOCATION* location) const;

private:
    // The cell placed at the location for this question: the candidate at its candidate location.
    static FPP_CELL* occupant(FPP_LOCATION* location, FPP_CELL* cell, FPP_LOCATION* candidate);

    std::vector<std::unique_ptr<TRIPLET>> m_triplets;
    std::map<int, TRIPLET*> m_triplet_of_location;
    bool m_has_gt_channels = false;
    FPP_SYMBOL m_gx_symbol;
    FPP_SYMBOL m_gt_symbol;
    FPP_SYMBOL m_channel_type_symbol;
    FPP_SYMBOL m_gt_pin_symbol;
    int m_max_channels_per_triplet;
};
