/*
 * Registers the strings by which the enum translator names silicon revisions 3 and 4.
 */
#include "platform_fixtures/synth/synth_xcvr_silicon_revisions.h"

#include "platform/vtl/vtl_enum_translator_testing.h"

void synth_name_xcvr_silicon_revisions() {
    vtl_enum_translator_set_string(synth_xcvr::SILICON_REV_MK2, "mk2");
    vtl_enum_translator_set_string(synth_xcvr::SILICON_REV_MK2EB, "mk2eb");
}
