#include "tests/host/host_tcl_session.h"

#include "tests/host/host_process.h"
#include "tests/support/hssi_child_process.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

struct TCL_SESSION {
    std::map<std::string, std::string> env;  // the NAME=value words before `tclsh` on the shell's command line
    std::string transcript;                  // each "% command" line followed by the lines the shell printed
};

// Where the README's session finds the library.
const std::string readme_lib_dir = "build/release/lib";

// The README's section on the scripting package, with `lib_dir` for the README's build folder.
std::string readme_section(const std::filesystem::path& lib_dir) {
    const std::string readme = read_text(host_source_dir() / "examples/README.md");
    const size_t start = readme.find("\n## The scripting package in a Tcl shell\n");
    if (start == std::string::npos) {
        ADD_FAILURE() << "examples/README.md has no section on the scripting package";
        return {};
    }
    std::string section = readme.substr(start, readme.find("\n## ", start + 1) - start);
    for (size_t at = section.find(readme_lib_dir); at != std::string::npos;
         at = section.find(readme_lib_dir, at + lib_dir.string().size())) {
        section.replace(at, readme_lib_dir.size(), lib_dir.string());
    }
    return section;
}

// The README's session, with its build folder's lib/ replaced by `lib_dir`.
TCL_SESSION readme_tcl_session(const std::filesystem::path& lib_dir) {
    const std::string section = readme_section(lib_dir);
    const size_t block = section.find("```\n$ ");
    const size_t end = section.find("\n```\n", block);
    if (block == std::string::npos || end == std::string::npos) {
        ADD_FAILURE() << "the section on the scripting package shows no shell session";
        return {};
    }
    std::istringstream lines(section.substr(block + 4, end + 1 - (block + 4)));
    TCL_SESSION session;
    std::string command_line;
    std::getline(lines, command_line);
    std::istringstream words(command_line.substr(2));
    for (std::string word; words >> word && word.find('=') != std::string::npos;)
        session.env[word.substr(0, word.find('='))] = word.substr(word.find('=') + 1);
    for (std::string line; std::getline(lines, line);) session.transcript += line + "\n";
    return session;
}

// The README's `load …/libgxlink.so Hssi`, which loads the package without the index.
std::string readme_load_command(const std::filesystem::path& lib_dir) {
    const std::string section = readme_section(lib_dir);
    const size_t start = section.find("`load ");
    if (start == std::string::npos) {
        ADD_FAILURE() << "the section on the scripting package names no load command";
        return {};
    }
    return section.substr(start + 1, section.find('`', start + 1) - (start + 1));
}

// Runs the transcript's commands in `tclsh` with the session's environment (and the sanitizer runtime an
// instrumented library needs) and answers, in `out`, what an interactive shell shows: each command after
// its prompt, then its result or its error message when that is not empty.
CHILD_RESULT run_tcl_session(const std::string& tclsh, const TCL_SESSION& session) {
    std::string commands;
    std::istringstream lines(session.transcript);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("% ")) commands += (commands.empty() ? "" : "\n") + line.substr(2);
    }
    std::map<std::string, std::string> env = sanitizer_preload_env();
    env.insert(session.env.begin(), session.env.end());
    env["GXLINK_TCL_COMMANDS"] = commands;
    // The shell reads this loop from a pipe, so it prints no prompts or results of its own; the loop prints
    // them as an interactive shell does (which writes an error message to standard error instead).
    const std::string shell_loop = "foreach command [split $env(GXLINK_TCL_COMMANDS) \\n] {\n"
                                   "    puts \"% $command\"\n"
                                   "    catch $command result\n"
                                   "    if {$result ne {}} {puts $result}\n"
                                   "}\n";
    return run_program(tclsh, {}, env, shell_loop);
}

}  // namespace

void expect_the_readme_tcl_sessions(const std::string& tclsh, const std::filesystem::path& lib_dir,
                                    const std::filesystem::path& package_dir) {
    TCL_SESSION session = readme_tcl_session(lib_dir);
    EXPECT_EQ(session.env.count("TCLLIBPATH"), 1u) << "the README's shell is not given the package's folder";
    if (!package_dir.empty()) session.env["TCLLIBPATH"] = package_dir.string();
    const CHILD_RESULT shown = run_tcl_session(tclsh, session);
    EXPECT_TRUE(shown.exited && shown.exit_code == 0) << shown.err;
    EXPECT_EQ(shown.out, session.transcript) << shown.err;

    // No folder of the shell's auto_path holds the library, so no index is read: the load alone provides
    // the package.
    const TCL_SESSION loaded{{},
                             "% " + readme_load_command(lib_dir) +
                                 "\n% package present ::vorlane::hssi\n1.0\n% hpp_report_pll -all\nall 1\n"};
    const CHILD_RESULT without_index = run_tcl_session(tclsh, loaded);
    EXPECT_TRUE(without_index.exited && without_index.exit_code == 0) << without_index.err;
    EXPECT_EQ(without_index.out, loaded.transcript) << without_index.err;
}
