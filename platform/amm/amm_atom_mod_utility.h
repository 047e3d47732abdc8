// The flow's atom-modification utility: the netlist-change service through which operations detach,
// make connections and create atoms. The stand-in only stands for the service's identity.
#pragma once

class AMM_ATOM_MOD_UTILITY {
public:
    AMM_ATOM_MOD_UTILITY() = default;
    virtual ~AMM_ATOM_MOD_UTILITY() = default;
    AMM_ATOM_MOD_UTILITY(const AMM_ATOM_MOD_UTILITY&) = delete;
    AMM_ATOM_MOD_UTILITY& operator=(const AMM_ATOM_MOD_UTILITY&) = delete;
};
