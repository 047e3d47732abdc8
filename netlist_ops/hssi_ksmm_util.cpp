#include "netlist_ops/hssi_ksmm_util.h"

HSSI_KSMM_UTIL* HSSI_KSMM_UTIL::s_instance = nullptr;

HSSI_KSMM_UTIL* HSSI_KSMM_UTIL::get_instance() {
    if (s_instance == nullptr) s_instance = new HSSI_KSMM_UTIL();
    return s_instance;
}

void HSSI_KSMM_UTIL::release_instance() {
    delete s_instance;
    s_instance = nullptr;
}
