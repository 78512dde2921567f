/*
 * Finds resource files by relative name and reads them whole. A lookup checks the name, then tries
 * the search paths in order, with relative ones placed under the root, and the first regular file
 * wins. Nothing is remembered between lookups, so a changed root or path list counts from the next
 * one.
 */
#include "storage/Files.h"

#include "base/Log.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fw {

namespace {

std::string joinPath(const std::string& folder, const std::string& name) {
    // Adding a slash to an empty folder would turn a relative name into an absolute one.
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

Files* Files::getInstance() {
    static Files instance;
    return &instance;
}

void Files::addSearchPath(const std::string& folder, bool front) {
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), folder);
    } else {
        searchPaths_.push_back(folder);
    }
}

void Files::setSearchPaths(const std::vector<std::string>& folders) {
    searchPaths_ = folders;
}

std::string Files::resolveFolder(const std::string& folder) const {
    if (!folder.empty() && folder.front() == '/') return folder;
    if (folder.empty()) return root_;
    return joinPath(root_, folder);
}

std::string Files::fullPathForFilename(const std::string& name) const {
    if (!isSafeName(name)) {
        log("refused file name (absolute or outside the resources): %s", name.c_str());
        return "";
    }
    // The root alone stands in for an empty list, so tools can read files before launch.
    static const std::vector<std::string> rootOnly{""};
    const auto& folders = searchPaths_.empty() ? rootOnly : searchPaths_;
    std::error_code error;
    for (const auto& folder : folders) {
        std::string candidate = joinPath(resolveFolder(folder), name);
        // The error code overload does not throw, so a folder that cannot be examined counts as
        // not holding the file.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return "";
}

std::string Files::locate(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    // A refused name was already logged by fullPathForFilename, so it gets no second line here.
    if (path.empty() && isSafeName(name)) logOnce("missing file: " + name);
    return path;
}

bool Files::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::string Files::getStringFromFile(const std::string& name) const {
    std::string path = locate(name);
    if (path.empty()) return "";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The input stream is tested, not `text`, because inserting an empty file's buffer sets the
    // fail bit on `text`.
    if (!in) log("cannot read file: %s", path.c_str());
    return text.str();
}

std::string Files::folderOf(const std::string& name) {
    auto slash = name.rfind('/');
    return slash == std::string::npos ? "" : name.substr(0, slash + 1);
}

bool Files::isSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        // Whole pieces between slashes are compared, so "a..b" passes while "a/../b" is refused at
        // its second piece.
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace fw
