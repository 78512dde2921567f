#include "ResourceRoot.h"

#include <filesystem>
#include <system_error>

std::string shippedResourceRoot() {
    namespace fs = std::filesystem;
    std::error_code error;
    // Linux names the running executable here, whatever the working folder or PATH.
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        fs::path installed =
            (executable.parent_path() / DORVANTEEL_INSTALLED_ROOT).lexically_normal();
        if (fs::is_directory(installed / "res", error)) return installed.string();
    }
    return fs::path(DORVANTEEL_RES_DIR).parent_path().string();
}
