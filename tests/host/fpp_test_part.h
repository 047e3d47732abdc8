// A device and a design that a test of the stand-in placer builds by hand, and what the placer makes of them:
// locations (with a parent, or at exact coordinates), cells (with a cluster), routes over the placer's
// model, links, resources and requirements.
#pragma once

#include "platform/fpp/fpp_cell.h"
#include "platform/fpp/fpp_design.h"
#include "platform/fpp/fpp_device.h"
#include "platform/fpp/fpp_link.h"
#include "platform/fpp/fpp_location.h"
#include "platform/fpp/fpp_requirement.h"
#include "platform/fpp/fpp_resource.h"
#include "platform/fpp/fpp_rr_node.h"
#include "platform_fixtures/fpp/fpp_placer.h"
#include "tests/support/symbols.h"

#include <map>
#include <string>

struct FPP_TEST_PART {
    FPP_LOCATION* loc(const char* type, const std::string& name, int x = 0, int y = 0) {
        FPP_LOCATION* location = device.create_location(sym(type), name);
        location->set_exact_coordinate(x, y, 0);
        return location;
    }
    FPP_LOCATION* loc(const char* type, const std::string& name, FPP_LOCATION* parent) {
        FPP_LOCATION* location = loc(type, name);
        parent->add_child(location);
        return location;
    }
    FPP_CELL* cell(const char* type, const std::string& name) {
        FPP_CELL* c = FPP_CELL::create(&design, nullptr);
        c->set_type(sym(type));
        c->set_name(name);
        return c;
    }
    FPP_CELL* cell(const char* type, const std::string& name, FPP_CELL* cluster) {
        FPP_CELL* c = cell(type, name);
        cluster->add_child(c);
        return c;
    }
    // A route over the placer's model from the output node of `from` to the input node of `to`.
    static void wire(FPP_LOCATION* from, FPP_LOCATION* to) { node(from, "O")->add_fanout(node(to, "I")); }
    static FPP_RR_NODE* node(FPP_LOCATION* location, const char* port) {
        FPP_RR_NODE* found = location->rr_node(sym(port));
        return found != nullptr ? found : FPP_RR_NODE::create(location, sym(port), false, false);
    }
    static void link(FPP_CELL* driver, FPP_CELL* load) { FPP_LINK::create(driver, sym("O"), load, sym("I"), false); }
    static void offer(FPP_LOCATION* location, const char* resource) {
        location->add_resource(FPP_RESOURCE::create_simple(sym(resource), FPP_VAL(), 1, 0), true);
    }
    static void require(FPP_CELL* c, const char* resource, const char* value = nullptr) {
        c->add_requirement(FPP_REQUIREMENT(sym(resource), value ? FPP_VAL(sym(value)) : FPP_VAL(), 1, 0));
    }

    FPP_PLACER_RESULT place(long budget = FPP_PLACER::DEFAULT_BUDGET) {
        FPP_PLACER placer(&device, &design, callbacks);
        placer.set_budget(budget);
        return placer.place();
    }
    static std::string where(const FPP_CELL* c) { return c->location() == nullptr ? "-" : c->location()->name(); }
    // Each cell's location by name, "-" for none.
    std::map<std::string, std::string> placement() const {
        std::map<std::string, std::string> found;
        for (const FPP_CELL* c : design.cells()) found[c->name()] = where(c);
        return found;
    }

    FPP_DEVICE device;
    FPP_DESIGN design;
    FPP_PLACER_CALLBACKS callbacks;
};
