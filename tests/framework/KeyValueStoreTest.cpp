/*
 * Drives the one shared key-value store against real files in a temporary folder. setFolder is the
 * hinge: it drops what is in memory, takes the folder's lock and reads userdata.json, so calling
 * it again shows a test what is really on disk. Sets and removals then write the whole file at
 * once. Files with content the store cannot use are kept as numbered copies, and the log lines
 * gathered by the fixture show how often the store reported something.
 */
#include "HeadlessTest.h"

#include "base/Log.h"
#include "storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Binary mode keeps the bytes as they are, since some tests compare the exact text. A file that
// cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is closed at the end of the statement, so the text is in the file before
// the store looks at it.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fwtest::makeTempDir("kv");
        savedSink_ = fw::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so the old one goes back before the fixture is
        // destroyed.
        fw::setLogSink(savedSink_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string file() const { return folder_ + "/userdata.json"; }

    fw::KeyValueStore* store = fw::KeyValueStore::getInstance();
    std::string folder_;
    std::vector<std::string> lines_;

private:
    fw::LogSink savedSink_;
};

TEST_F(KeyValueStoreTest, EverySetIsOnDiskAtOnce) {
    store->setFolder(folder_);
    store->setIntegerForKey("isBaseSignDay", 20261122);
    store->setStringForKey("LocalData", "1+2#0#3");
    store->setIntegerForKey("negative", -5);

    store->setFolder(folder_ + "/other");  // forget what is in memory
    store->setFolder(folder_);
    EXPECT_EQ(store->getIntegerForKey("isBaseSignDay"), 20261122);
    EXPECT_EQ(store->getStringForKey("LocalData"), "1+2#0#3");
    EXPECT_EQ(store->getIntegerForKey("negative"), -5);
    EXPECT_EQ(
        nlohmann::json::parse(readFile(file())),
        (nlohmann::json{{"isBaseSignDay", 20261122}, {"LocalData", "1+2#0#3"}, {"negative", -5}}));
    EXPECT_FALSE(std::filesystem::exists(file() + ".tmp"));

    // A removal must reach the disk too, or reading the folder again would bring the key back.
    store->removeKey("negative");
    store->setFolder(folder_);
    EXPECT_FALSE(store->hasKey("negative"));
}

TEST_F(KeyValueStoreTest, SeveralKeysGoIntoOneWrite) {
    store->setFolder(folder_);
    int writes = 0;
    store->setOnSaved([&writes] { ++writes; });
    store->setValues({{"LocalData", "1#2"}, {"isBaseSignDay", 20261103}});
    // The callback refers to the local counter and the store outlives the test, so it is taken off
    // here.
    store->setOnSaved(nullptr);
    EXPECT_EQ(writes, 1);
    // The keys are sorted by their bytes: capital L comes before small i.
    EXPECT_EQ(readFile(file()), "{\n  \"LocalData\": \"1#2\",\n  \"isBaseSignDay\": 20261103\n}\n");
}

TEST_F(KeyValueStoreTest, AWriteThatFailsSaysWhyAndTheNextOneRetries) {
    struct Case {
        int error;
        fw::KeyValueStore::WriteProblem problem;
    };
    using Problem = fw::KeyValueStore::WriteProblem;
    for (const Case& c :
         {Case{0, Problem::None}, Case{EROFS, Problem::ReadOnly}, Case{EACCES, Problem::ReadOnly},
          Case{EPERM, Problem::ReadOnly}, Case{ENOSPC, Problem::Full}, Case{EDQUOT, Problem::Full},
          Case{EIO, Problem::Failed}})
        EXPECT_EQ(fw::KeyValueStore::problemOf(c.error), c.problem) << c.error;

    store->setFolder(folder_);
    store->setIntegerForKey("coins", 5);
    if (!fwtest::setReadOnly(folder_, true)) GTEST_SKIP() << "this machine cannot refuse files";
    store->setIntegerForKey("coins", 6);
    EXPECT_EQ(store->lastWriteProblem(), Problem::ReadOnly);
    EXPECT_EQ(store->getIntegerForKey("coins"), 6) << "kept in memory";
    EXPECT_EQ(readFile(file()), "{\n  \"coins\": 5\n}\n");
    fwtest::setReadOnly(folder_, false);
    // A later set writes the whole store, so setting "other" also brings the 6 that was refused
    // before to disk.
    store->setIntegerForKey("other", 1);
    EXPECT_EQ(store->lastWriteProblem(), Problem::None);
    EXPECT_EQ(readFile(file()), "{\n  \"coins\": 6,\n  \"other\": 1\n}\n");
}

TEST_F(KeyValueStoreTest, MissingKeysGiveTheCallersDefault) {
    store->setFolder(folder_ + "/created/on/demand");
    EXPECT_TRUE(std::filesystem::is_directory(folder_ + "/created/on/demand"));
    EXPECT_EQ(store->getIntegerForKey("GuideKey3"), 0);
    EXPECT_EQ(store->getIntegerForKey("giftHide", 1), 1);
    EXPECT_EQ(store->getStringForKey("LocalData"), "");
    EXPECT_EQ(store->getStringForKey("LocalData", "fresh"), "fresh");
    EXPECT_FALSE(store->hasKey("LocalData"));
    EXPECT_TRUE(lines_.empty());
}

TEST_F(KeyValueStoreTest, EveryDamagedFileIsKeptAndNoneIsOverwritten) {
    const std::string damaged[] = {
        "",         "{\"LocalData\": \"1#2",
        "[1, 2]",   "42",
        "\"text\"", std::string(fw::KeyValueStore::kMaxFileBytes + 1, ' ')};
    // Every pass adds one copy: the file of pass 0 becomes .bad.1 and that of pass 5 becomes
    // .bad.6. The earlier copies are compared again each time, so a reused number would show.
    for (size_t i = 0; i < std::size(damaged); ++i) {
        SCOPED_TRACE(i);
        writeFile(file(), damaged[i]);
        lines_.clear();
        store->setFolder(folder_);

        EXPECT_EQ(store->toJson(), nlohmann::json::object());
        EXPECT_FALSE(std::filesystem::exists(file()));
        EXPECT_EQ(lines_.size(), 1u);
        for (size_t kept = 0; kept <= i; ++kept)
            EXPECT_EQ(readFile(file() + ".bad." + std::to_string(kept + 1)), damaged[kept]);

        store->setIntegerForKey("lives", 5);
        EXPECT_EQ(nlohmann::json::parse(readFile(file())), (nlohmann::json{{"lives", 5}}));
    }
}

TEST_F(KeyValueStoreTest, OnlyTheNewestCopiesAreKept) {
    store->setFolder(folder_);
    // Three more than the limit, so numbers 1 to 3 are deleted and the rest stay under their own
    // numbers.
    const int copies = fw::KeyValueStore::kKeptCopies + 3;
    for (int i = 1; i <= copies; ++i)
        EXPECT_EQ(store->keepCopy("LocalData.bad", std::to_string(i)),
                  folder_ + "/LocalData.bad." + std::to_string(i));
    for (int i = 1; i <= copies; ++i) {
        const std::string kept = folder_ + "/LocalData.bad." + std::to_string(i);
        if (i <= 3)
            EXPECT_FALSE(std::filesystem::exists(kept)) << i;
        else
            EXPECT_EQ(readFile(kept), std::to_string(i));
    }
}

TEST_F(KeyValueStoreTest, EntriesOfOtherTypesAreSkippedAndTheFileIsKeptFirst) {
    const std::string text = R"({"coins": 30, "LocalData": "a#b", "ratio": 0.5, "flag": true,
                          "huge": 99999999999, "low": -99999999999, "list": [1]})";
    writeFile(file(), text);
    store->setFolder(folder_);
    EXPECT_EQ(store->toJson(), (nlohmann::json{{"coins", 30}, {"LocalData", "a#b"}}));
    // Five entries are skipped: ratio, flag, list, and also huge and low, which do not fit a
    // 32-bit int. One line more makes six.
    EXPECT_EQ(lines_.size(), 6u);
    EXPECT_EQ(readFile(file() + ".bad.1"), text);
    // A set rewrites userdata.json without the skipped entries, so from then on the copy is where
    // they survive.
    store->setIntegerForKey("coins", 31);
    EXPECT_EQ(readFile(file() + ".bad.1"), text);
}

// Two copies of the game on one folder would lose each other's updates: the second one reads
// but writes nothing.
TEST_F(KeyValueStoreTest, ASecondCopyOnTheSameFolderWritesNothing) {
    writeFile(file(), R"({"coins": 30})");
    // A flock lock belongs to the open file, not to the process, so this second open conflicts
    // with the store's as another process would. The number written below is what lockHolder reads
    // back.
    const int other = open((folder_ + "/userdata.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    ASSERT_EQ(write(other, "4321\n", 5), 5);

    store->setFolder(folder_);
    EXPECT_TRUE(store->isReadOnly());
    EXPECT_EQ(store->lockHolder(), 4321);
    EXPECT_EQ(store->getIntegerForKey("coins"), 30);
    store->setIntegerForKey("coins", 99);
    store->setIntegerForKey("lives", 1);
    EXPECT_EQ(store->getIntegerForKey("coins"), 99) << "kept in memory";
    EXPECT_EQ(readFile(file()), R"({"coins": 30})");
    EXPECT_EQ(lines_.size(), 2u) << "one line that the folder is taken, one that nothing is saved";

    // Closing the descriptor gives up the lock. The next setFolder takes it and reads coins 30
    // from disk; the 99 and the lives held in memory are gone, so the file ends with coins 31
    // alone.
    close(other);
    store->setFolder(folder_);
    EXPECT_FALSE(store->isReadOnly());
    EXPECT_EQ(store->lockHolder(), getpid());
    store->setIntegerForKey("coins", 31);
    EXPECT_EQ(nlohmann::json::parse(readFile(file())), (nlohmann::json{{"coins", 31}}));
}

// A crash between writing the temporary file and the rename leaves it behind; the last
// complete file is what counts.
TEST_F(KeyValueStoreTest, LeftoverTemporaryFileIsIgnored) {
    writeFile(file(), R"({"coins": 30})");
    writeFile(file() + ".tmp", R"({"coins": 9)");
    store->setFolder(folder_);
    EXPECT_EQ(store->getIntegerForKey("coins"), 30);
    // The next write goes through the same temporary name and renames it, which clears the
    // leftover.
    store->setIntegerForKey("coins", 31);
    EXPECT_EQ(nlohmann::json::parse(readFile(file())), (nlohmann::json{{"coins", 31}}));
    EXPECT_FALSE(std::filesystem::exists(file() + ".tmp"));
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        // Copied before the setenv below, which may make the pointer from getenv invalid.
        if (old) saved_ = old;
        hadValue_ = old != nullptr;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (hadValue_) {
            setenv(name_, saved_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::string saved_;
    // Tells an unset variable from one set to an empty string; the two are put back differently.
    bool hadValue_;
};

TEST_F(KeyValueStoreTest, DefaultFolderFollowsThePlatformConvention) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/home");
        EXPECT_EQ(fw::KeyValueStore::defaultFolder(), "/data/home/dorvanteel");
    }
    // An empty XDG_DATA_HOME counts as unset, so the path is built from HOME.
    ScopedEnv xdg("XDG_DATA_HOME", "");
    EXPECT_EQ(fw::KeyValueStore::defaultFolder(), "/home/player/.local/share/dorvanteel");
}

}  // namespace
