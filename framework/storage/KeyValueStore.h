// Integers and text by key, kept in one JSON file "userdata.json" in the data folder. Every set
// is written through atomically (temporary file, flush, rename): an interrupted write leaves the
// old or the new file. Nothing the store cannot read is ever lost: a damaged file, or one with
// entries of other types, is kept as a numbered copy "userdata.json.bad.N" before the store
// writes again. One running copy of the game owns a folder (a lock on "userdata.lock"); a second
// one reads but never writes, so that neither loses the other's updates.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace fw {

class KeyValueStore {
public:
    static KeyValueStore* getInstance();
    // The platform's folder: $XDG_DATA_HOME/dorvanteel, else ~/.local/share/dorvanteel.
    static std::string defaultFolder();
    // Loads the store from `folder` (created when missing) and locks it for this process,
    // letting go of the folder before.
    void setFolder(const std::string& folder);
    const std::string& getFolder() const { return folder_; }
    // True when another running process holds the folder's lock: nothing is written then.
    bool isReadOnly() const { return readOnly_; }
    // The process that holds the lock, as its lock file says (0 when unknown).
    int lockHolder() const;

    // Keeps `text` in the folder as "<name>.N", N one more than the highest kept; never
    // overwrites a copy, and keeps the newest kKeptCopies of each name. Returns the file's path,
    // or empty text when it could not be written.
    std::string keepCopy(const std::string& name, const std::string& text) const;
    static constexpr int kKeptCopies = 10;

    using Values = std::map<std::string, std::variant<int, std::string>>;

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setIntegerForKey(const std::string& key, int value);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    void setStringForKey(const std::string& key, const std::string& value);
    // Sets every key of `values` and writes them all in one write: a crash leaves all or none.
    void setValues(const Values& values);
    bool hasKey(const std::string& key) const;
    void removeKey(const std::string& key);
    nlohmann::json toJson() const;
    // Called after every write that reached the file (the browser copies it to its storage then).
    void setOnSaved(std::function<void()> onSaved) { onSaved_ = std::move(onSaved); }

    // Why the last write did not reach the file. Without a folder nothing is meant to be written,
    // which is no problem.
    enum class WriteProblem { None, InUse, ReadOnly, Full, Failed };
    WriteProblem lastWriteProblem() const { return lastProblem_; }
    // The problem an errno of a failed write stands for.
    static WriteProblem problemOf(int error);
    // What the text of a store file holds: its integers and texts, and the keys of entries of
    // other types. Nothing when it is no JSON object, or larger than any real store.
    struct Parsed {
        Values values;
        std::vector<std::string> skipped;
    };
    static std::optional<Parsed> parseFile(const std::string& text);
    static constexpr size_t kMaxFileBytes = 4 << 20;

private:
    void lock();
    void load();
    void save();
    // The path for the next numbered copy of `name`, after dropping the oldest over the bound.
    std::string nextCopyPath(const std::string& name) const;
    std::string folder_;
    int lockFile_ = -1;
    bool readOnly_ = false;
    Values values_;
    std::function<void()> onSaved_;
    WriteProblem lastProblem_ = WriteProblem::None;
};

}  // namespace fw
