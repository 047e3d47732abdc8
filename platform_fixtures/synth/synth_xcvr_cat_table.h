// The parameter categorization table of a generated part: the resolution stage of the parameters the
// fitter resolves on the PMA buffers it inserts behind reserved pins.
#pragma once

class DEV_DEVICE;

// Gives `device` its table (CONSTRA::load_categorization_table_for_current_device finds it).
void synth_register_xcvr_cat_table(const DEV_DEVICE& device);
