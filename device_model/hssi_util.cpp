/*
 * Holds one lazily created utility for the process, which owns at most one device information
 * object at a time. Its init collects the element types to model from the device library, the
 * netlist and the device data, then builds the object from that set. hssi_get_util creates the
 * utility without device information, so init has to run before the asserting accessor of the
 * concrete class is used, and again after the utility was destroyed.
 */
#include "device_model/hssi_util.h"

#include "device_model/hssi_device_data_access.h"
#include "device_model/hssi_device_info.h"
#include "device_model/hssi_device_vocabulary.h"
#include "foundation/hssi_assert.h"
#include "foundation/hssi_element_enum_set.h"
#include "foundation/hssi_format.h"
#include "platform/cdb/cdb_atom_netlist.h"
#include "platform/cfg/cfg.h"
#include "platform/dev/dev_family_manager.h"
#include "platform/dev/dsym.h"
#include "platform/fpp/pcc_env.h"
#include "platform/hinf/hinf_device_data.h"
#include "platform/pflow/pflow_env.h"

namespace {

HSSI_UTIL* hssi_util_instance = nullptr;

// Every element the device library lists, without the test element: that one is
// modelled only for a design that uses it.
void insert_listed_device_elements(HSSI_ELEMENT_ENUM_SET& elements) {
    for (DEV_ELEMENT_ENUM element : dsym_get_dev_element_enums()) {
        elements.insert(element);
    }
    if (!elements.empty()) {
        elements.erase(DEV_ELEMENT_TE_TEST_ATOM);
    }
}

// Calls `visit` with the element value of every atom of the netlist, the child
// netlists of blackboxes included.
template <typename VISIT> void for_each_atom_element(CDB_ATOM_NETLIST* netlist, VISIT visit) {
    for (const CDB_ATOM_NODE* atom : netlist->nodes(CDB_TRAVERSAL_HIERARCHY)) {
        if (atom != nullptr) {
            visit(atom->get_element_enum());
        }
    }
}

}  // namespace

HSSI_UTIL::~HSSI_UTIL() { delete m_device_info; }

HSSI_DEVICE_INFO* HSSI_UTIL::get_device_info() { return m_device_info; }

void HSSI_UTIL::init(DEV_DEVICE* device, CDB_ATOM_NETLIST* netlist, int with_pld_routing, bool logical_port_bundles,
                     bool keep) {
    // Read on every call: a module may turn it on for the rest of the process.
    const bool enable_all_elements = cfg_is_on("hssi_enable_all_elements", false);
    HSSI_ELEMENT_ENUM_SET elements_to_model;

    if (m_device_info != nullptr) {
        // The existing object stays even when this call names another device or netlist. In the
        // other case it is replaced, and pointers obtained from get_device_info earlier become
        // invalid.
        if (m_device_info->is_routing_graph_built() || keep) {
            return;
        }
        delete m_device_info;
        // Nulled before the new object is made: should the code below throw, the destructor would
        // otherwise delete the old object a second time.
        m_device_info = nullptr;
    }

    const HINF_DEVICE_DATA* device_data = hssi_get_device_data();

    // In this branch the library list decides, and the netlist is walked just to see whether the
    // test element has to join it.
    if (enable_all_elements || netlist == nullptr) {
        insert_listed_device_elements(elements_to_model);
        if (netlist != nullptr) {
            for_each_atom_element(netlist, [&](DEV_ELEMENT_ENUM element) {
                if (element == DEV_ELEMENT_TE_TEST_ATOM) {
                    elements_to_model.insert(DEV_ELEMENT_TE_TEST_ATOM);
                }
            });
        }
    } else {
        // Here the atoms decide. A whole-device run starts from the listed elements, and the atom
        // walk can still put the test element back.
        if (PCC_ENV::get()->whole_device()) {
            insert_listed_device_elements(elements_to_model);
        }
        const DEV_ELEMENT_ENUM max_element = dsym_get_max_dev_element_enum();
        for_each_atom_element(netlist, [&](DEV_ELEMENT_ENUM element) {
            // The bound is exclusive: an atom whose value equals the maximum is left out.
            if (element < max_element) {
                elements_to_model.insert(element);
            }
        });
        // Added whatever the design contains, and without the bound applied to the atoms.
        for (DEV_ELEMENT_ENUM element : device_data->get_elements_to_model()) {
            elements_to_model.insert(element);
        }
    }

    m_device_info = new HSSI_DEVICE_INFO(device, device_data, with_pld_routing, logical_port_bundles);
    m_device_info->init(elements_to_model, keep);
}

HSSI_UTIL_ZA::~HSSI_UTIL_ZA() = default;

HSSI_DEVICE_INFO* HSSI_UTIL_ZA::get_device_info() {
    HSSI_ASSERT(m_device_info != nullptr);
    return m_device_info;
}

HSSI_UTIL* hssi_get_util() {
    if (hssi_util_instance != nullptr) {
        return hssi_util_instance;
    }
    PFLOW_ENV* env = PFLOW_ENV::get();
    const DEV_FAMILY_ENUM base_family = env->base_family();
    // Checked when the utility is created; later calls return the instance without looking at the
    // families again.
    if (hssi_module_family(base_family, env->user_family()) == HSSI_MODULE_FAMILY::NONE) {
        const DEV_FAMILY_MANAGER families;
        HSSI_INTERNAL_ERROR(hssi_format_to_string("Unsupported base family %s for user family %s",
                                                  families.get_user_string_name(base_family),
                                                  families.get_user_string_name(env->user_family()))
                                .c_str());
    }
    hssi_util_instance = new HSSI_UTIL_ZA();
    return hssi_util_instance;
}

// Nulling the pointer lets the next hssi_get_util create a fresh utility.
void hssi_destroy_util() {
    delete hssi_util_instance;
    hssi_util_instance = nullptr;
}

HSSI_DEVICE_INFO* hssi_current_device_info_or_null() {
    // The base class's accessor answers without the existence check of the concrete utility.
    return hssi_util_instance != nullptr ? hssi_util_instance->HSSI_UTIL::get_device_info() : nullptr;
}
