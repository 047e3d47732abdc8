// The placement module of the ZE family: the module base's operations and the framework's phase
// defaults until its features and phases exist.
#pragma once

#include "modules/hssi_module_base.h"

#include <string>

class ZIDE_DE_FPP_MODULE : public HSSI_MODULE_BASE_ZA_ZB {
public:
    ZIDE_DE_FPP_MODULE();
    ~ZIDE_DE_FPP_MODULE() override;

    const std::string& name() const override { return m_name; }

private:
    std::string m_name;
};
