/*
 * Checks what the KSMM outputs of reconfiguration interfaces drive on ZB and ZC parts. One check
 * gathers the loads of an interface that has a basic type into a REACHED_BLOCKS and refuses the
 * first interface that mixes clocking and channel blocks. The other picks out interface elements
 * without such a type and returns a line of text for each that drives a PLL, so it speaks where
 * the first stays silent. Both yield nothing without device data.
 */
#include "host/host_reconfig_interfaces.h"

#include "host/host_device_data.h"
#include "host/host_word_list.h"
#include "platform/cdb/cdb_atom_node.h"
#include "platform/cdb/cdb_atom_term.h"
#include "platform/dev/dsym.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform_fixtures/synth/synth_xcvr_table.h"

namespace {

std::string element_name(DEV_ELEMENT_ENUM element) { return dsym_enum_to_string(element, DSYM_STRING_NAME); }

// The kinds of block an interface's loads reach, told as the plug-in tells them: each load is taken
// for the first kind not yet seen that it is.
class REACHED_BLOCKS {
public:
    explicit REACHED_BLOCKS(const HINF_DEVICE_DATA& data) : m_data(data) {}

    // The order of the tests matters, and so does that of the loads. Once a kind is seen its test
    // is skipped, so a later load of that kind falls to the tests after it: if an element counts
    // as both TX and RX, its first load sets m_tx and its second m_rx. A load that matches no open
    // test changes nothing.
    void add(const CDB_ATOM_NODE* load) {
        const DEV_ELEMENT_ENUM element = load->get_element_enum();
        if (!m_tx && m_data.is_tx_channel_element(element)) {
            m_tx = true;
            note(m_channel_block, load);
        } else if (!m_rx && m_data.is_rx_channel_element(element)) {
            m_rx = true;
            note(m_channel_block, load);
        } else if (!m_lc_pll && element == m_data.get_lc_pll_element()) {
            m_lc_pll = true;
            note(m_clocking_block, load);
        } else if (!m_cdr_pll && element_name(element).find("CDR_PLL") != std::string::npos) {
            m_cdr_pll = true;
            note(m_channel_block, load);
        } else if (!m_master_cgb && m_data.is_master_cgb_element(element)) {
            m_master_cgb = true;
            note(m_clocking_block, load);
        }
    }

    // A clocking block beside a channel block is a mix, except when the channel side is a receiver
    // with its CDR PLL. LC PLL and RX: mixed. LC PLL, RX and CDR PLL: not mixed. With a TX channel
    // added: mixed again.
    bool mixed() const {
        const bool receiver = m_rx && m_cdr_pll && !m_tx;
        return m_clocking_block != nullptr && m_channel_block != nullptr && !receiver;
    }
    const CDB_ATOM_NODE* clocking_block() const { return m_clocking_block; }
    const CDB_ATOM_NODE* channel_block() const { return m_channel_block; }

private:
    // Keeps the first load noted for each side, so the refusal names the earliest ones in fanout
    // order.
    static void note(const CDB_ATOM_NODE*& first, const CDB_ATOM_NODE* load) {
        if (first == nullptr) first = load;
    }

    // Held by reference: the device data must outlive this object, which lives for one pass of the
    // caller's loop.
    const HINF_DEVICE_DATA& m_data;
    bool m_tx = false;
    bool m_rx = false;
    bool m_lc_pll = false;
    bool m_cdr_pll = false;
    bool m_master_cgb = false;
    const CDB_ATOM_NODE* m_clocking_block = nullptr;
    const CDB_ATOM_NODE* m_channel_block = nullptr;
};

std::string atom_text(const CDB_ATOM_NODE* atom) {
    return "\"" + atom->get_instance_name() + "\" (" + element_name(atom->get_element_enum()) + ")";
}

// The interfaces the plug-in classifies: those its netlist preparation reads on a ZB or ZC part.
bool classified(const CDB_ATOM_NODE* atom, const std::string& family) {
    if (family != "ZB" && family != "ZC") return false;
    // An interface that may not be modified is left out, whatever it drives.
    return (atom->is_hssi_ksmm_if() || atom->is_hssi_ksmm1_if() || atom->is_hssi_ksmm2_if()) && atom->is_modifiable();
}

}  // namespace

std::optional<HOST_ATOM_REFUSAL> host_mixed_reconfiguration_interface(const std::vector<CDB_ATOM_NODE*>& atoms,
                                                                      const DEV_DEVICE* device,
                                                                      const std::string& family) {
    const HOST_DEVICE_DATA data = host_device_data_of(device);
    if (data == nullptr) return std::nullopt;
    for (const CDB_ATOM_NODE* atom : atoms) {
        if (!classified(atom, family)) continue;
        // Made anew for each interface, so blocks reached by different interfaces are not counted
        // together.
        REACHED_BLOCKS reached(*data);
        // Every bit of the output: a wire from any of them reconfigures what it reaches.
        for (const CDB_ATOM_OTERM* reconfig : atom->oterms()) {
            if (reconfig->get_port_type() != static_cast<DB_OUTPUT_PORT_TYPE>(synth_xcvr::OPORT_KSMM)) continue;
            for (const CDB_ATOM_ITERM* load : reconfig->fanout()) reached.add(load->get_atom());
        }
        // A true mixed() means both block pointers are set, which the text below relies on.
        if (!reached.mixed()) continue;
        return HOST_ATOM_REFUSAL{
            atom->get_instance_name(),
            "a reconfiguration interface (basic type " +
                std::to_string(static_cast<unsigned>(atom->get_basic_atom_type())) +
                ") reconfigures a PLL's clocking (an LC PLL or a master CGB) or channels (TX and RX channels, "
                "CDR PLLs), not both, but its KSMM output drives " +
                atom_text(reached.clocking_block()) + " and " + atom_text(reached.channel_block())};
    }
    return std::nullopt;
}

std::vector<std::string> host_untyped_interfaces_on_plls(const std::vector<CDB_ATOM_NODE*>& atoms,
                                                         const DEV_DEVICE* device, const std::string& family) {
    std::vector<std::string> lines;
    if (family != "ZB" && family != "ZC") return lines;
    const HOST_DEVICE_DATA data = host_device_data_of(device);
    if (data == nullptr) return lines;
    for (const CDB_ATOM_NODE* atom : atoms) {
        // An interface atom of the design, by its element; the plug-in knows one by its basic type alone.
        const std::string type = element_name(atom->get_element_enum());
        if (type.find("KSMM") == std::string::npos || !type.ends_with("_IF")) continue;
        // Interfaces with a basic type are left to the check above. Unlike there, is_modifiable()
        // plays no part here.
        if (atom->is_hssi_ksmm_if() || atom->is_hssi_ksmm1_if() || atom->is_hssi_ksmm2_if()) continue;
        std::vector<std::string> plls;
        for (const CDB_ATOM_OTERM* reconfig : atom->oterms()) {
            if (reconfig->get_port_type() != static_cast<DB_OUTPUT_PORT_TYPE>(synth_xcvr::OPORT_KSMM)) continue;
            for (const CDB_ATOM_ITERM* load : reconfig->fanout()) {
                const DEV_ELEMENT_ENUM element = load->get_atom()->get_element_enum();
                const std::string name = element_name(element);
                // The LC PLL is matched by the element the device data gives, the other PLLs by
                // element name: CDR_PLL may stand anywhere in it, CMU_FPLL must end it.
                if (element == data->get_lc_pll_element() || name.find("CDR_PLL") != std::string::npos ||
                    name.ends_with("CMU_FPLL"))
                    plls.push_back(load->get_atom()->get_instance_name() + " (" + element_name(element) + ")");
            }
        }
        if (plls.empty()) continue;
        lines.push_back(atom->get_instance_name() + " (" + type +
                        ") has no basic type, so the plug-in's rules take it for no reconfiguration "
                        "interface and pass over the PLL" +
                        (plls.size() == 1 ? " " : "s ") + host_word_list(plls) +
                        " it reconfigures: with \"basic_type\": 101 (102, 103) they read it, and a PLL it reconfigures "
                        "takes its reference clock from a multiplexer it reconfigures too (Error (16073))");
    }
    return lines;
}
