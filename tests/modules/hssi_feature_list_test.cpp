// The feature list a module owns: who deletes the features and in which order, and what a feature
// outside a module reads.
#include "modules/hssi_feature_list.h"

#include "modules/hssi_fpp_feature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Appends its name to a shared vector when destroyed, so the vector shows the order in which the
// list deletes its features. The vector is borrowed and must outlive the features.
class DYING_FEATURE : public HSSI_FPP_FEATURE {
public:
    DYING_FEATURE(std::string name, std::vector<std::string>* deaths) : m_name(std::move(name)), m_deaths(deaths) {}
    ~DYING_FEATURE() override { m_deaths->push_back(m_name); }

private:
    std::string m_name;
    std::vector<std::string>* m_deaths;
};

TEST(HssiFeatureList, DeletesItsFeaturesLastCreatedFirst) {
    std::vector<std::string> deaths;
    {
        HSSI_FEATURE_LIST list(nullptr);
        list.add(new DYING_FEATURE("a", &deaths));
        list.add(new DYING_FEATURE("b", &deaths));
        list.add(new DYING_FEATURE("c", &deaths));
        list.clear();
        EXPECT_EQ(deaths, (std::vector<std::string>{"c", "b", "a"}));
        EXPECT_TRUE(list.empty());
        // Added after clear() to show that the list stays usable; the list's destructor then
        // deletes it at the end of the scope.
        list.add(new DYING_FEATURE("d", &deaths));
    }
    EXPECT_EQ(deaths.back(), "d");
}

// With no context set, the accessors return null instead of failing, and create_device() still
// reports success.
TEST(HssiFeatureList, AFeatureOutsideAModuleReadsAnEmptyContext) {
    HSSI_FPP_FEATURE feature;
    EXPECT_EQ(feature.module(), nullptr);
    EXPECT_EQ(feature.fpp_design(), nullptr);
    EXPECT_EQ(feature.device_info(), nullptr);
    EXPECT_TRUE(feature.create_device());
    EXPECT_FALSE(feature.spare_operation_10());
}

}  // namespace
