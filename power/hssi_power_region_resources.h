// The power regions as placer resources (create_device): a "HSSI_POWER_REGION" location per power
// net and supply, carrying one multi-valued voltage resource, which the transceiver blocks the region
// feeds share; cluster locations take their children's resources. Writes the model's block supplies,
// the blocks of each region location and the locations of each resource.
#pragma once

#include <string>

class DEV_ELEMENT_DESC;
class FPP_LOCATION;
class FPP_RESOURCE;
class HSSI_FPP_POWER_SUPPLY;
class HSSI_POWER_MODEL;

class HSSI_POWER_REGION_RESOURCES {
public:
    explicit HSSI_POWER_REGION_RESOURCES(HSSI_FPP_POWER_SUPPLY& power);

    // The "HSSI_POWER_REGION" location of that name, found or created at (0, 0, 0).
    FPP_LOCATION* power_region_location(const std::string& name);
    // The location's voltage resource of the supply, created (values: the supply's valid voltages)
    // on first call.
    FPP_RESOURCE* region_supply_resource(int supply, FPP_LOCATION* location);
    // Gives a transceiver block the voltage resources of the region locations that feed its tile.
    void add_block_supply_resources(int block_gid, const DEV_ELEMENT_DESC* element);
    // Cluster locations take the resources of their children.
    void propagate_cluster_resources();
    // Every enabled transceiver block gets the resources of the regions that feed its tile, then the
    // clusters take their children's.
    void share_region_resources_with_blocks();

private:
    HSSI_FPP_POWER_SUPPLY& m_power;
    HSSI_POWER_MODEL& m_model;
};
