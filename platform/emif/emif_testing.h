// The stand-in answers of EMIF::do_io_columns_require_hssi_aux. Process-wide, so defined beside it.
#pragma once

void emif_set_io_columns_require_hssi_aux(bool answerable, bool left, bool right);
