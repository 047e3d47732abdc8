// What a ZB part's die tells of its hard-IP blocks beyond their routing: the hard IP of the first strip
// (the bottom one of the left side) is the part's CvP-capable one, the one that can configure the
// device over its PCI Express link (die block bool 6); the other strips' hard IPs cannot.
#pragma once

class SYNTH_XCVR_DEVICE;

void synth_add_xcvr_hip_sites(SYNTH_XCVR_DEVICE& part);
