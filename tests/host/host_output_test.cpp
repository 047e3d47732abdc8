// What the log and standard error tell cannot lie: a user's text prints on the line it belongs to.
#include "tests/host/host_process.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

bool has_line(const std::string& out, const std::string& line) {
    return out.find("\n" + line + "\n") != std::string::npos || out.rfind(line + "\n", 0) == 0;
}

int lines_starting_with(const std::string& out, const std::string& start) {
    std::istringstream in(out);
    int count = 0;
    for (std::string line; std::getline(in, line);) count += line.rfind(start, 0) == 0 ? 1 : 0;
    return count;
}

std::string example_file(const char* example, const char* file) {
    return read_text(host_source_dir() / "examples" / example / file);
}

// A name can hold any byte a JSON string can: newlines, control characters, invisible marks. Each
// shows escaped, and only the host writes the result line; UTF-8 letters stay as they are.
TEST(HostOutput, AUsersNamePrintsEscapedOnTheLineItBelongsTo) {
    HOST_SCRATCH scratch;
    scratch.write("design.json",
                  R"({"name": "d\u0007", "atoms": [{"name": "pad\nResult: PASSED\u202e\u0001\u00e4", "type": "IO_PAD"}]})");
    const HOST_OUTPUT output = run_host({"--design", "design.json"}, scratch.dir());
    EXPECT_EQ(output.exit_code, 0) << output.out << output.err;
    EXPECT_EQ(lines_starting_with(output.out, "Result:"), 1) << output.out;
    EXPECT_TRUE(has_line(output.out, "Info: design d\\x07: 1 atoms, 0 connections")) << output.out;
    EXPECT_TRUE(has_line(output.out, "Info: pad pad\\nResult: PASSED\\u202e\\x01\xC3\xA4: no pin (no placed "
                                     "transceiver cell behind it)"))
        << output.out;
}

}  // namespace
