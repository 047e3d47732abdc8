#include "platform/pflow/pflow_env.h"

#include "platform/pflow/pflow_location_constraints.h"

#include <memory>

namespace {
std::unique_ptr<PFLOW_ENV>& instance() {
    static std::unique_ptr<PFLOW_ENV> env;
    return env;
}
}  // namespace

PFLOW_ENV::PFLOW_ENV() : m_location_constraints(std::make_unique<PFLOW_LOCATION_CONSTRAINTS>()) {}

PFLOW_ENV::~PFLOW_ENV() = default;

PFLOW_ENV* PFLOW_ENV::get() {
    if (!instance()) {
        create();
    }
    return instance().get();
}

bool PFLOW_ENV::exists() { return instance() != nullptr; }

void PFLOW_ENV::create() {
    if (!instance()) {
        instance().reset(new PFLOW_ENV());
    }
}

void PFLOW_ENV::destroy() { instance().reset(); }

void PFLOW_ENV::set_families(DEV_FAMILY_ENUM base_family, DEV_FAMILY_ENUM user_family) {
    m_base_family = base_family;
    m_user_family = user_family;
    m_cmp_family = user_family;
}
