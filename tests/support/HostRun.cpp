/*
 * Starts the host program through the shell with a script written to disk, and reads text files
 * back for the tests.
 */
#include "HostRun.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace fwtest {

fs::path builtHost() {
    // Resolved from the running test program, so the working directory does not matter.
    return fs::read_symlink("/proc/self/exe").parent_path() / "dorvanteel";
}

HostRun playOnHost(const std::string& script, const fs::path& scriptFile, const fs::path& store,
                   const std::string& options, const fs::path& log) {
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the host starts.
    std::ofstream(scriptFile) << script;
    std::string command = builtHost().string() + " --headless --data-dir '" + store.string() +
                          "' " + options + " --script '" + scriptFile.string() + "' > ";
    // Appended, not "'" + path: g++ 12 at -O3 warns falsely of overlapping copies there.
    if (log.empty()) {
        command += "/dev/null";
    } else {
        command += "'";
        command += log.string();
        command += "'";
    }
    // Must follow the output redirection, so that errors go to the same place.
    command += " 2>&1";
    return {std::system(command.c_str()), command};
}

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace fwtest
