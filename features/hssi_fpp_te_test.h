// Test-element atoms stand for another block; one may only be placed on a test-element location of the
// same IP type. Each such location offers its IP type and each such cell requires its atom's, both
// lower-cased so that letter case never keeps a cell from its location.
//
// Built by: ZIDE_DB_FPP_MODULE, ZIDE_DC_FPP_MODULE.
#pragma once

#include "modules/hssi_fpp_feature.h"
#include "platform/fpp/fpp_symbol.h"

class HSSI_FPP_TE_TEST : public HSSI_FPP_FEATURE {
public:
    HSSI_FPP_TE_TEST();
    ~HSSI_FPP_TE_TEST() override;

    // The IP type of every test-element location that the die names one for; true.
    bool create_device() override;
    // The IP type of every test-element cell whose atom names one, as a requirement; true.
    bool create_design() override;

private:
    FPP_SYMBOL m_ip_type_symbol;
};
