// Resource files found through search paths ("res" is added at launch). A name that is absolute
// or climbs out of the search path ("..") is refused. A missing file reads as empty and logs once.
#pragma once

#include <string>
#include <vector>

namespace fw {

class Files {
public:
    static Files* getInstance();
    // Relative search paths are taken from this folder (the host sets it to the folder that
    // holds "res"); default: the working directory.
    void setRoot(const std::string& folder) { root_ = folder; }
    const std::string& getRoot() const { return root_; }
    // Appends (or, with front, prepends) a folder.
    void addSearchPath(const std::string& folder, bool front = false);
    void setSearchPaths(const std::vector<std::string>& folders);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // The full path of the first search path holding the file, or "" (refused or missing).
    // With no search path at all, the root itself is searched.
    std::string fullPathForFilename(const std::string& name) const;
    // Like fullPathForFilename, but a missing file logs once ("missing file: NAME"): for
    // callers that are about to load it.
    std::string locate(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;
    // The folder part of a resource name ("a/b/c.png" → "a/").
    static std::string folderOf(const std::string& name);
    // Whether a name stays inside a search path: relative, without "..".
    static bool isSafeName(const std::string& name);

private:
    std::string resolveFolder(const std::string& folder) const;
    std::vector<std::string> searchPaths_;
    std::string root_;
};

}  // namespace fw
