/*
 * Checks how fw::Files turns names into files: the order of search paths, the refusal of names
 * that lead outside them, missing files, folders, and the folder part of a name. The fixture
 * points the shared object at a temporary root and collects log lines through its own sink, so
 * tests can count messages as well as read contents. Teardown puts the sink, root and search paths
 * back.
 */
#include "HeadlessTest.h"

#include "base/Log.h"
#include "storage/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

void writeFile(const std::string& path, const std::string& text) {
    // An ofstream does not create folders; without this step it would fail silently and write
    // nothing.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before Files reads it.
    std::ofstream(path, std::ios::binary) << text;
}

// Files is process-wide: each test gets its own root and leaves the previous setup behind it.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot_ = files->getRoot();
        savedPaths_ = files->getSearchPaths();
        root_ = fwtest::makeTempDir("files");
        files->setRoot(root_);
        // The sink captures the fixture, so teardown has to put the previous one back before the
        // fixture is destroyed.
        savedSink_ = fw::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    void TearDown() override {
        fw::setLogSink(savedSink_);
        files->setRoot(savedRoot_);
        files->setSearchPaths(savedPaths_);
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of teardown.
        std::filesystem::remove_all(root_, ignored);
    }
    int linesContaining(const std::string& text) const {
        int count = 0;
        // Adds 1 for each line that holds the text, however often it occurs in that line.
        for (const auto& line : lines_) count += line.find(text) != std::string::npos;
        return count;
    }

    fw::Files* files = fw::Files::getInstance();
    std::string root_;
    std::vector<std::string> lines_;

private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
    fw::LogSink savedSink_;
};

TEST_F(FilesTest, EarlierSearchPathsOverrideLaterOnes) {
    writeFile(root_ + "/res/a.txt", "shipped");
    writeFile(root_ + "/res/only.txt", "only shipped");
    const std::string overrides = root_ + "/overrides";
    writeFile(overrides + "/a.txt", "override");
    files->setSearchPaths({});
    files->addSearchPath("res");
    // The true argument puts this folder ahead of "res", although it is added later. "a.txt" is
    // found here, while "only.txt" falls through to "res".
    files->addSearchPath(overrides, true);

    EXPECT_EQ(files->getStringFromFile("a.txt"), "override");
    EXPECT_EQ(files->getStringFromFile("only.txt"), "only shipped");
    EXPECT_EQ(files->fullPathForFilename("only.txt"), root_ + "/res/only.txt");
    EXPECT_TRUE(files->isFileExist("a.txt"));
}

TEST_F(FilesTest, NamesOutsideTheSearchPathAreRefused) {
    writeFile(root_ + "/secret.txt", "secret");
    writeFile(root_ + "/res/sub/x.txt", "x");
    files->setSearchPaths({"res"});
    // "secret.txt" really exists under the root, so the empty reads come from the refusal. The
    // last name shows that an absolute path is refused even when it points inside the root.
    const std::string refused[] = {"../secret.txt", "sub/../../secret.txt", "..", "/etc/hostname",
                                   root_ + "/secret.txt"};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        lines_.clear();
        EXPECT_FALSE(fw::Files::isSafeName(name));
        EXPECT_EQ(files->getStringFromFile(name), "");
        EXPECT_EQ(linesContaining("refused"), 1);
        // A refused name must not be looked up and then reported as missing too.
        EXPECT_EQ(linesContaining("missing"), 0);
    }
    // Dots are fine inside a name; only a whole ".." part is refused.
    for (const char* name : {"sub/x.txt", "a..b/c", ".hidden", "sub/./x.txt"}) {
        EXPECT_TRUE(fw::Files::isSafeName(name)) << name;
    }
    EXPECT_EQ(files->getStringFromFile("sub/./x.txt"), "x");
}

TEST_F(FilesTest, MissingFileReadsEmptyAndLogsOnce) {
    files->setSearchPaths({"res"});
    // Files is shared by the process, so the name is one no other test here asks for; an earlier
    // request could use up its single message.
    EXPECT_EQ(files->getStringFromFile("nowhere/missing-once.txt"), "");
    EXPECT_EQ(files->getStringFromFile("nowhere/missing-once.txt"), "");
    EXPECT_FALSE(files->isFileExist("nowhere/missing-once.txt"));
    EXPECT_EQ(linesContaining("missing file: nowhere/missing-once.txt"), 1);
}

TEST_F(FilesTest, FoldersAreNotFiles) {
    std::filesystem::create_directories(root_ + "/res/dir");
    files->setSearchPaths({"res"});
    EXPECT_FALSE(files->isFileExist("dir"));
    EXPECT_EQ(files->getStringFromFile("dir"), "");
}

TEST_F(FilesTest, FolderOfKeepsTheTrailingSlash) {
    // The slash stays so that a file name can be appended directly; a name without a slash has an
    // empty folder.
    const std::pair<std::string, std::string> cases[] = {
        {"a/b/c.png", "a/b/"}, {"c.png", ""}, {"a/", "a/"}, {"", ""}};
    for (const auto& [name, folder] : cases) EXPECT_EQ(fw::Files::folderOf(name), folder) << name;
}

}  // namespace
