// Which nodes of locations an rr-node reaches, walked once a source: the placer asks the same source about
// many locations. A source that enters the core fabric walks most of the graph, so a walk marks what it saw
// in one array kept from walk to walk, and keeps only the nodes of locations, which are all a question asks
// about.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class FPP_DEVICE;
class FPP_RR_NODE;

class FPP_RR_REACH {
public:
    explicit FPP_RR_REACH(const FPP_DEVICE* device) : m_device(device) {}

    // Over one fan-out or more (a node reaches itself only on a cycle); `to` is a node of a location.
    bool reaches(const FPP_RR_NODE* from, const FPP_RR_NODE* to);

private:
    const std::unordered_set<const FPP_RR_NODE*>& located_reach(const FPP_RR_NODE* from);

    const FPP_DEVICE* m_device;
    std::unordered_map<const FPP_RR_NODE*, std::unordered_set<const FPP_RR_NODE*>> m_located;  // by source
    std::vector<uint32_t> m_walk_of;  // by node id: the last walk that saw the node
    uint32_t m_walks = 0;
    std::vector<const FPP_RR_NODE*> m_queue;
};
