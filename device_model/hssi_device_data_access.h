// The process-wide transceiver device data of the flow's family.
#pragma once

class HINF_DEVICE_DATA;

// Created on first use from the flow environment's base and user family and kept to the
// end of the process; a later call with another family still gets the first one.
const HINF_DEVICE_DATA* hssi_get_device_data();
