// The stand-in's input file stream opens regular files only: a directory, a FIFO or a device is
// refused as a missing file is, so that the plug-in's readers neither block nor read without end.
#include "platform/vtl/vtl_zifstream.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(VtlZifstream, OpensRegularFilesOnly) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "vtl_zifstream";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::ofstream(dir / "settings.json") << "{}";

    VTL_ZIFSTREAM file((dir / "settings.json").c_str(), 1, nullptr, 16);
    EXPECT_TRUE(file.is_open());
    std::string text;
    EXPECT_TRUE(static_cast<bool>(std::getline(file, text)));
    EXPECT_EQ(text, "{}");

    for (const std::string& path : {(dir / "folder").string(), (dir / "fifo").string(), std::string("/dev/zero"),
                                    (dir / "missing.json").string()}) {
        VTL_ZIFSTREAM refused(path.c_str(), 1, nullptr, 16);
        EXPECT_FALSE(refused.is_open()) << path;
        EXPECT_TRUE(refused.fail()) << path;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
