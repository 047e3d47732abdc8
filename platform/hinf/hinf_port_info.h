// Records of the transceiver device-data library that name device objects: element port
// keys, cluster types, and the constant arrays in which the device data hands out its lists.
#pragma once

#include "platform/dev/dev_enums.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>

// A port bit of every block of an element type.
struct HINF_ELEMENT_IPORT_INFO {
    DEV_ELEMENT_ENUM m_element = static_cast<DEV_ELEMENT_ENUM>(0);
    DB_INPUT_PORT_TYPE m_port_type = static_cast<DB_INPUT_PORT_TYPE>(0);
    uint16_t m_port_index = 0;

    HINF_ELEMENT_IPORT_INFO() = default;
    HINF_ELEMENT_IPORT_INFO(DEV_ELEMENT_ENUM element, DB_INPUT_PORT_TYPE port_type, uint16_t port_index)
        : m_element(element), m_port_type(port_type), m_port_index(port_index) {}
};

struct HINF_ELEMENT_OPORT_INFO {
    DEV_ELEMENT_ENUM m_element = static_cast<DEV_ELEMENT_ENUM>(0);
    DB_OUTPUT_PORT_TYPE m_port_type = static_cast<DB_OUTPUT_PORT_TYPE>(0);
    uint16_t m_port_index = 0;

    HINF_ELEMENT_OPORT_INFO() = default;
    HINF_ELEMENT_OPORT_INFO(DEV_ELEMENT_ENUM element, DB_OUTPUT_PORT_TYPE port_type, uint16_t port_index)
        : m_element(element), m_port_type(port_type), m_port_index(port_index) {}
};

// Ordered by element, then port type, then index.
inline bool operator<(const HINF_ELEMENT_IPORT_INFO& a, const HINF_ELEMENT_IPORT_INFO& b) {
    return std::tie(a.m_element, a.m_port_type, a.m_port_index) < std::tie(b.m_element, b.m_port_type, b.m_port_index);
}
inline bool operator==(const HINF_ELEMENT_IPORT_INFO& a, const HINF_ELEMENT_IPORT_INFO& b) {
    return a.m_element == b.m_element && a.m_port_type == b.m_port_type && a.m_port_index == b.m_port_index;
}
inline bool operator!=(const HINF_ELEMENT_IPORT_INFO& a, const HINF_ELEMENT_IPORT_INFO& b) { return !(a == b); }

inline bool operator<(const HINF_ELEMENT_OPORT_INFO& a, const HINF_ELEMENT_OPORT_INFO& b) {
    return std::tie(a.m_element, a.m_port_type, a.m_port_index) < std::tie(b.m_element, b.m_port_type, b.m_port_index);
}
inline bool operator==(const HINF_ELEMENT_OPORT_INFO& a, const HINF_ELEMENT_OPORT_INFO& b) {
    return a.m_element == b.m_element && a.m_port_type == b.m_port_type && a.m_port_index == b.m_port_index;
}
inline bool operator!=(const HINF_ELEMENT_OPORT_INFO& a, const HINF_ELEMENT_OPORT_INFO& b) { return !(a == b); }

template <> struct std::hash<HINF_ELEMENT_IPORT_INFO> {
    size_t operator()(const HINF_ELEMENT_IPORT_INFO& p) const noexcept {
        return (static_cast<size_t>(p.m_element) << 48) ^ (static_cast<size_t>(p.m_port_type) << 16) ^ p.m_port_index;
    }
};
template <> struct std::hash<HINF_ELEMENT_OPORT_INFO> {
    size_t operator()(const HINF_ELEMENT_OPORT_INFO& p) const noexcept {
        return (static_cast<size_t>(p.m_element) << 48) ^ (static_cast<size_t>(p.m_port_type) << 16) ^ p.m_port_index;
    }
};

// An input port of an element without the element: a port type and a bit index (the member
// ports of a rotation, for example).
struct HINF_IPORT_TYPE_INDEX {
    DB_INPUT_PORT_TYPE m_port_type = static_cast<DB_INPUT_PORT_TYPE>(0);
    uint16_t m_port_index = 0;
};

// The same for an output port.
struct HINF_OPORT_TYPE_INDEX {
    DB_OUTPUT_PORT_TYPE m_port_type = static_cast<DB_OUTPUT_PORT_TYPE>(0);
    uint16_t m_port_index = 0;
};

// Cluster types of the device data; 0 is none.
enum HINF_CLUSTER_TYPE_ENUM : int32_t { HINF_CLUSTER_TYPE_NONE = 0 };

// The debug name of a cluster type: 7 "HSSI_RX_CHANNEL_CLUSTER", 8 "HSSI_TX_CHANNEL_CLUSTER",
// 11 "HSSI_DUPLEX_CHANNEL_CLUSTER", a name given with hinf_set_debug_string (hinf_port_info_testing.h),
// or "HINF_CLUSTER_TYPE_<n>".
std::string hinf_get_debug_string(HINF_CLUSTER_TYPE_ENUM cluster_type);

// A failed check of the device-data records. Like Boost's assertion hook it is defined by the
// library that uses the records, which reports it as its own internal error.
[[noreturn]] void hinf_assertion_failed(const char* expression, const char* file, long line);

#define HINF_ASSERT(condition)                                                                                         \
    ((condition) ? static_cast<void>(0) : hinf_assertion_failed(#condition, __FILE__, __LINE__))

// A constant list of the device data: a size and the records (owned by the device data).
template <typename RECORD> class HINF_CONST_ARRAY {
public:
    HINF_CONST_ARRAY() = default;
    HINF_CONST_ARRAY(int size, const RECORD* records) : m_size(records != nullptr ? size : 0), m_records(records) {}

    int size() const { return m_size; }
    bool empty() const { return m_size <= 0; }
    const RECORD& operator[](int i) const {
        HINF_ASSERT(i >= 0 && i < m_size);
        return m_records[i];
    }
    const RECORD* begin() const { return m_records; }
    const RECORD* end() const { return m_records != nullptr ? m_records + m_size : nullptr; }

private:
    int m_size = 0;
    const RECORD* m_records = nullptr;
};
