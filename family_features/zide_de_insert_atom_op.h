// Atom insertion of the ZE family; lets every phase go on unchanged until its rules exist.
#pragma once

#include "modules/hssi_fpp_feature.h"

class ZIDE_DE_INSERT_ATOM_OP : public HSSI_FPP_FEATURE {
public:
    ZIDE_DE_INSERT_ATOM_OP();
    ~ZIDE_DE_INSERT_ATOM_OP() override;
};
