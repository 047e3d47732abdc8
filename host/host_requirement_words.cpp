#include "host/host_requirement_words.h"

#include "platform/dev/dev_enum_translator.h"
#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/fpp_resource.h"
#include "platform_fixtures/synth/synth_vocabulary.h"

#include <string>
#include <vector>

namespace {

// The plug-in's names: the channel-type option a duplex channel's two sides share, its GT value, and the
// resource of the clusters that hold a GT-capable pin (named after the package pin datum).
FPP_SYMBOL channel_type() {
    static const FPP_SYMBOL symbol = FPP_SYMBOL::use("HSSI_CHANNEL_TYPE");
    return symbol;
}

FPP_SYMBOL gt() {
    static const FPP_SYMBOL symbol = FPP_SYMBOL::use("HSSI_CHANNEL_TYPE_GT");
    return symbol;
}

FPP_SYMBOL gt_pin_symbol() {
    static const FPP_SYMBOL symbol =
        FPP_SYMBOL::use(("HSSI_DEV_PIN_" + DEV_ENUM_TRANSLATOR<DEV_PIN_BOOL_DATA_ENUM>::to_string(
                                               static_cast<DEV_PIN_BOOL_DATA_ENUM>(synth::PIN_BOOL_GT_CAPABLE)))
                            .c_str());
    return symbol;
}

bool wants_gt(const FPP_CELL* cell) {
    const FPP_REQUIREMENT* requirement = cell->requirement(channel_type());
    return requirement != nullptr && requirement->value().symbol() == gt();
}

// The cell on the channel's other side that settled the channel's kind: a cell at the location's channel
// (the locations that share its channel-type option) that wants the other kind.
const FPP_CELL* other_side(const FPP_CELL* cell, const FPP_LOCATION* location) {
    for (const FPP_LOCATION* holder : location->get_ancestors_with_type(FPP_SYMBOL::NULL_VALUE)) {
        const FPP_RESOURCE* option = holder->resource(channel_type());
        if (option == nullptr || !option->is_multivalue()) continue;
        std::vector<FPP_LOCATION*> channel = holder->descendants();
        channel.push_back(const_cast<FPP_LOCATION*>(holder));
        for (const FPP_LOCATION* side : channel) {
            if (side->resource(channel_type()) != option) continue;
            for (const FPP_CELL* other : side->get_cells())
                if (other != cell && other->requirement(channel_type()) != nullptr && wants_gt(other) != wants_gt(cell))
                    return other;
        }
    }
    return nullptr;
}

}  // namespace

FPP_PLACER_WORDS host_requirement_words(const FPP_CELL* cell, const FPP_LOCATION* location,
                                        const FPP_REQUIREMENT& requirement) {
    if (requirement.name() == gt_pin_symbol())
        return {"a GT channel needs a GT-capable pin, and the pins here are not GT-capable",
                "to place it, give it a GT-capable pin (a part with GT-capable channel pins: --gt-pins), or make the "
                "channel GX (cdr_gt_mode 0 on its CDR PLL)"};
    if (requirement.name() != channel_type()) return {};
    const FPP_CELL* other = other_side(cell, location);
    if (other == nullptr) return {};
    const char* kind = wants_gt(cell) ? "GT" : "GX";
    const char* other_kind = wants_gt(cell) ? "GX" : "GT";
    return {
        std::string("its channel is ") + other_kind + " (cell " + other->name() + " stands on its other side) and " +
            "this cell is " + kind + ": a channel's receiver and transmitter are both GT or both GX",
        "to place it, put it on the pins of another channel, or make cell " + other->name() + " " + kind + " as well"};
}
