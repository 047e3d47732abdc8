#include "family_features/zide_de_insert_atom_op.h"

ZIDE_DE_INSERT_ATOM_OP::ZIDE_DE_INSERT_ATOM_OP() = default;
ZIDE_DE_INSERT_ATOM_OP::~ZIDE_DE_INSERT_ATOM_OP() = default;
