// The periphery placement flow's phases, in the order the framework usually drives them: the device
// model, the netlist, the design model, the checks before placement, the constraints the placer may
// use, and the passes after a legal placement. Each phase answers whether the flow may go on; every
// default answers yes and does nothing.
#pragma once

#include "platform/fpp/fpp_module.h"

class PCC_PERIPH_MODULE : public FPP_MODULE {
public:
    PCC_PERIPH_MODULE() = default;
    ~PCC_PERIPH_MODULE() override;

    // --- device model
    virtual bool create_device();
    virtual bool alter_device();
    virtual bool cleanup_device();

    // --- netlist, before any design model exists
    virtual bool netlist_read_assignments();
    virtual bool netlist_legalize_without_design();

    // --- design model
    virtual bool create_design();
    virtual bool alter_design();
    virtual bool cleanup_design();

    // --- placement
    virtual bool pre_placement_legality_checks();
    virtual bool add_optional_constraints();
    virtual bool modify_placement();
    virtual bool post_process_legal_placement();
    virtual bool post_placement_annotation_op();
    virtual bool post_placement_convergence_operations();
};
