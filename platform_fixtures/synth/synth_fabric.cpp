#include "platform_fixtures/synth/synth_fabric.h"

#include "platform_fixtures/synth/synth_device.h"
#include "platform_fixtures/synth/synth_vocabulary.h"

#include <algorithm>
#include <stdexcept>

SYNTH_FABRIC synth_add_routing_fabric(SYNTH_DEVICE& device, const SYNTH_FABRIC_SHAPE& shape) {
    if (shape.columns <= 0 || shape.rows <= 0 || shape.tracks <= 0) throw std::invalid_argument("empty fabric");
    device.define_re_element(synth::CORE_ROUTE_RE, synth::RE_TYPE_CORE_A);
    device.define_re_element(synth::WIRE);
    device.define_block_element(synth::CORE_LAB);

    const uint64_t tiles = uint64_t(shape.columns) * uint64_t(shape.rows);
    const uint64_t per_tile = uint64_t(shape.tracks) + 1;  // tracks and the wire
    // Room for the periphery a generator adds after the fabric as well (up to a fifth more REs and a
    // few per cent more fan-outs): growing a die-sized array copies it into fresh pages. Room left
    // unused is address space only.
    const uint64_t gids = tiles * (per_tile + 1);
    const uint64_t fanouts = tiles * (3 * uint64_t(shape.tracks) + 1);
    device.reserve(static_cast<uint32_t>(std::min<uint64_t>(gids + gids / 4 + 4096, UINT32_MAX - 1)),
                   fanouts + fanouts / 8 + 4096);

    SYNTH_FABRIC fabric;
    fabric.res.reserve(tiles * per_tile);
    // first track gid and wire gid of every tile, row-major
    std::vector<DEV_GLOBAL_ID> first_track(tiles);
    std::vector<DEV_GLOBAL_ID> wire(tiles);
    for (int row = 0; row < shape.rows; ++row) {
        for (int column = 0; column < shape.columns; ++column) {
            const size_t tile = size_t(row) * shape.columns + column;
            const int x = shape.first_column + column;
            const int y = shape.first_row + row;
            const DEV_GLOBAL_ID lab = device.add_block(synth::CORE_LAB, x, y);
            for (int track = 0; track < shape.tracks; ++track) {
                const DEV_GLOBAL_ID gid = device.add_re(synth::CORE_ROUTE_RE, x, y, lab);
                if (track == 0) first_track[tile] = gid;
                fabric.res.push_back(gid);
            }
            wire[tile] = device.add_re(synth::WIRE, x, y, lab);
            fabric.res.push_back(wire[tile]);
            ++fabric.wire_count;
        }
    }
    const auto connect = [&](DEV_GLOBAL_ID from, DEV_GLOBAL_ID to) {
        device.connect(from, to);
        ++fabric.fanout_count;
    };
    // Sources in gid order (a tile's tracks, then its wire), each with all its fan-outs at once: the
    // die then fills its compressed rows in place.
    for (int row = 0; row < shape.rows; ++row) {
        for (int column = 0; column < shape.columns; ++column) {
            const size_t tile = size_t(row) * shape.columns + column;
            const bool has_east = column + 1 < shape.columns;
            const bool has_north = row + 1 < shape.rows;
            for (int track = 0; track < shape.tracks; ++track) {
                const DEV_GLOBAL_ID gid = first_track[tile] + track;
                if (has_east) connect(gid, track == 0 ? wire[tile] : first_track[tile + 1] + track);
                if (has_north) connect(gid, first_track[tile + shape.columns] + track);
                if (track + 1 < shape.tracks) connect(gid, gid + 1);
            }
            if (has_east) connect(wire[tile], first_track[tile + 1]);
        }
    }
    return fabric;
}
