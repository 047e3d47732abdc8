#include "host/host_ports.h"

#include "platform/dev/dsym.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

#include <cstdlib>
#include <map>

namespace {

using namespace synth_xcvr;

// A port type given by its number: one the device library knows, below the enum's "none" value
// (beyond it the port has no name, and the plug-in's messages would name it "").
template <typename PORT_TYPE> std::optional<uint32_t> number(const std::string& name) {
    if (name.empty() || name.size() > 9) return std::nullopt;
    for (char c : name) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    const auto value = static_cast<uint32_t>(std::strtoul(name.c_str(), nullptr, 10));
    if (value >= static_cast<uint32_t>(dsym_get_max_enum<PORT_TYPE>())) return std::nullopt;
    return value;
}

template <typename PORT_TYPE>
std::optional<uint32_t> find(const std::map<std::string, uint32_t>& table, const std::string& name) {
    auto it = table.find(name);
    if (it != table.end()) return it->second;
    return number<PORT_TYPE>(name);
}

const std::map<std::string, uint32_t>& input_ports() {
    static const std::map<std::string, uint32_t> table = {
        {"CORE_IN", 12},
        {"PAD_IN", IPORT_OBUF_DATA_IN},
        {"OBUF_DATA_IN", IPORT_OBUF_DATA_IN},
        {"IBUF_PAD_IN", IPORT_IBUF_PAD_IN},
        {"HIP_IN", IPORT_HIP_IN},
        {"RX_DATA_IN", IPORT_RX_DATA_IN},
        {"PLL_REFCLK", IPORT_PLL_REFCLK},
        {"REFCLK_IN", IPORT_IBUF_PAD_IN},
        {"KSMM", IPORT_KSMM},
        {"TX_CGB_CLOCK", IPORT_TX_CGB_CLOCK},
        {"CDR_LOOPBACK", IPORT_CDR_LOOPBACK},
        {"RX_CDR_CLOCK", IPORT_RX_CDR_CLOCK},
        {"TX_CGB_CLOCK_IN", IPORT_TX_CGB_CLOCK_IN},
        {"TX_DATA_IN", IPORT_TX_DATA_IN},
        {"TX_CGB_BONDING", IPORT_TX_CGB_BONDING},
        {"PLD_ADAPT_CORE", IPORT_PLD_ADAPT_CORE},
        {"PLD_ADAPT_RX", IPORT_PLD_ADAPT_RX},
        {"MASTER_CGB_CLOCK", IPORT_MASTER_CGB_CLOCK},
        {"PMA_AUX", IPORT_PMA_AUX},
        {"TX_PCS_DATA", IPORT_TX_PCS_DATA},
        {"TX_PCS_BOND", IPORT_TX_PCS_BOND},
        {"DESKEW_CLOCK", IPORT_TX_DESKEW_CLOCK},
        {"F2SDRAM_CLK", IPORT_F2SDRAM_CLK},
        {"F2SOC_CLK", IPORT_F2SOC_CLK},
    };
    return table;
}

const std::map<std::string, uint32_t>& output_ports() {
    static const std::map<std::string, uint32_t> table = {
        {"CORE_OUT", 9},
        {"PAD_OUT", 10},
        {"OBUF_PAD_OUT", 9},
        {"IBUF_DATA_OUT", OPORT_IBUF_DATA_OUT},
        {"KSMM", OPORT_KSMM},
        {"PMA_AUX", OPORT_PMA_AUX},
        {"PLL_CLOCK", OPORT_PLL_CLOCK},
        {"CDR_CLOCK", OPORT_CDR_CLOCK},
        {"CGB_CLOCK", OPORT_CGB_CLOCK},
        {"RX_LOOPBACK", OPORT_RX_LOOPBACK},
        {"TX_DATA_OUT", OPORT_TX_DATA_OUT},
        {"PLD_ADAPT_MUX", OPORT_PLD_ADAPT_MUX},
        {"REFCLK_CORE", OPORT_REFCLK_CORE},
        {"PLD_ADAPT_DCM", OPORT_PLD_ADAPT_DCM},
        {"RX_DATA_OUT", OPORT_RX_DATA_OUT},
        {"HIP_CORE", OPORT_HIP_CORE},
        {"TX_PCS_DATA", OPORT_TX_PCS_DATA},
        {"TX_PCS_BOND_A", OPORT_TX_PCS_BOND_A},
        {"TX_PCS_BOND_MID", OPORT_TX_PCS_BOND_MID},
        {"TX_PCS_BOND_B", OPORT_TX_PCS_BOND_B},
        {"OSC_CLOCK", 388},
        {"F2SDRAM_RDATA", OPORT_F2SDRAM_RDATA},
        {"F2SOC_RDATA", OPORT_F2SOC_RDATA},
    };
    return table;
}

std::string name_of(const std::map<std::string, uint32_t>& table, uint32_t port_type) {
    for (const auto& [name, number] : table) {
        if (number == port_type) return name;
    }
    return std::to_string(port_type);
}

}  // namespace

std::optional<uint32_t> host_input_port_type(const std::string& name) {
    return find<DB_INPUT_PORT_TYPE>(input_ports(), name);
}
std::optional<uint32_t> host_output_port_type(const std::string& name) {
    return find<DB_OUTPUT_PORT_TYPE>(output_ports(), name);
}
std::string host_input_port_name(uint32_t port_type) { return name_of(input_ports(), port_type); }
std::string host_output_port_name(uint32_t port_type) { return name_of(output_ports(), port_type); }

std::string host_port_bit(const std::string& name, uint32_t index) {
    return index == 0 ? name : name + "[" + std::to_string(index) + "]";
}
