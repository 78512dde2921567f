/*
 * Keeps integers and strings by key in memory and saves them as one JSON object in a chosen
 * folder. setFolder comes first: it drops the previous lock and values, takes the new folder's
 * lock and then loads. Setters change the map and then rewrite the whole file through save. When
 * that write fails, the new value stays in memory and lastProblem_ tells why.
 */
#include "storage/KeyValueStore.h"

#include "base/Log.h"
#include "base/Numbers.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace fw {

namespace {

constexpr const char* kFileName = "userdata.json";
constexpr const char* kBadName = "userdata.json.bad";
constexpr const char* kLockName = "userdata.lock";

// Writes `text` to `path` so that a crash leaves either the old file or the new one: a
// temporary file is written and synced first, then renamed over the old one. 0, or the errno of
// the first step that failed.
int writeAtomically(const std::string& path, const std::string& text) {
    // The temporary file sits beside the target because a rename is atomic only within one file
    // system.
    const std::string temporary = path + ".tmp";
    errno = 0;
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return errno ? errno : EIO;
    int error = 0;
    // Keeps the first failure, since later steps may overwrite errno; EIO stands in when a step
    // failed without setting it.
    const auto note = [&error](bool ok) {
        if (!ok && error == 0) error = errno ? errno : EIO;
    };
    note(std::fwrite(text.data(), 1, text.size(), file) == text.size());
    // The order matters: fflush hands stdio's buffer to the system, and only then can fsync put
    // those bytes on the disk. fclose runs even after a failure, so the descriptor is not leaked.
    note(std::fflush(file) == 0);
    note(fsync(fileno(file)) == 0);
    note(std::fclose(file) == 0);
    // After any failed step the rename is skipped, which leaves the old file untouched.
    if (error == 0) note(std::rename(temporary.c_str(), path.c_str()) == 0);
    if (error != 0) {
        std::remove(temporary.c_str());
        return error;
    }
    // The rename itself lives in the folder: sync it too, so the new name survives a power cut.
    std::string folder = std::filesystem::path(path).parent_path().string();
    int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
    return 0;
}

}  // namespace

KeyValueStore* KeyValueStore::getInstance() {
    static KeyValueStore instance;
    return &instance;
}

std::string KeyValueStore::defaultFolder() {
    // A variable that is set but empty counts as unset. With neither variable the folder lies
    // under the working directory.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) return std::string(dataHome) + "/dorvanteel";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/dorvanteel";
}

void KeyValueStore::setFolder(const std::string& folder) {
    if (lockFile_ >= 0) close(lockFile_);  // lets go of the folder before
    lockFile_ = -1;
    readOnly_ = false;
    folder_ = folder;
    values_.clear();
    // With no folder the store works in memory only, and save checks for this case.
    if (folder_.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        log("cannot create the data folder %s: %s", folder_.c_str(), error.message().c_str());
    }
    // The lock comes before loading because load reads readOnly_ to decide whether it may rename
    // or copy files.
    lock();
    load();
}

void KeyValueStore::lock() {
    const std::string path = folder_ + "/" + kLockName;
    // The lock belongs to the open file, so an inherited descriptor could hold it after this
    // process ends; O_CLOEXEC closes it in programs started from here.
    lockFile_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFile_ < 0) return;  // an unwritable folder: saving fails and says so anyway
    // LOCK_NB returns at once instead of waiting for the other copy to quit. The system drops the
    // lock when its process ends, even by a crash, so a leftover lock file blocks nobody.
    if (flock(lockFile_, LOCK_EX | LOCK_NB) != 0) {
        close(lockFile_);
        lockFile_ = -1;
        readOnly_ = true;
        log("%s is in use by another running copy of the game (process %d): this one saves "
            "nothing",
            folder_.c_str(), lockHolder());
        return;
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    // Emptying the file first removes leftovers: "99" written over "12345" would otherwise leave
    // "45" on a second line. The lock stays held even if the note fails.
    if (ftruncate(lockFile_, 0) != 0 || write(lockFile_, pid.data(), pid.size()) < 0) {
        log("cannot note this process in %s", path.c_str());
    }
}

int KeyValueStore::lockHolder() const {
    std::ifstream in(folder_ + "/" + kLockName);
    long long pid = 0;
    // 0 means that the file could not be read or does not start with a number.
    return in >> pid ? clampToInt(pid) : 0;
}

std::optional<KeyValueStore::Parsed> KeyValueStore::parseFile(const std::string& text) {
    if (text.size() > kMaxFileBytes) return std::nullopt;
    // The last argument turns exceptions off; bad text then gives a discarded value, which fails
    // the object test below just as a top-level array does.
    nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (!data.is_object()) return std::nullopt;
    Parsed parsed;
    for (const auto& [key, value] : data.items()) {
        // The parser stores negative whole numbers as signed and others as unsigned, hence two
        // number branches. -5 takes the first and 5 the second, while 3000000000 is beyond int and
        // is skipped, as are 1.5, true, null and nested values.
        if (value.is_string()) {
            parsed.values[key] = value.get<std::string>();
        } else if (value.is_number_integer() && !value.is_number_unsigned() &&
                   value.get<long long>() == clampToInt(value.get<long long>())) {
            parsed.values[key] = value.get<int>();
        } else if (value.is_number_unsigned() &&
                   value.get<unsigned long long>() <= std::numeric_limits<int>::max()) {
            parsed.values[key] = static_cast<int>(value.get<unsigned long long>());
        } else {
            parsed.skipped.push_back(key);
        }
    }
    return parsed;
}

void KeyValueStore::load() {
    const std::string path = folder_ + "/" + kFileName;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return;  // first run
    std::string text;
    if (size <= kMaxFileBytes) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        text = read.str();
    }
    // An oversized file is never read into memory; it takes the same path as a damaged one.
    std::optional<Parsed> parsed = parseFile(size <= kMaxFileBytes ? text : std::string());
    if (!parsed) {
        // The folder belongs to another running copy here, so its file must stay where it is.
        if (readOnly_) {
            log("%s is damaged: starting with empty user data", path.c_str());
            return;
        }
        // Renamed, not copied: the damaged bytes stay exactly as they were.
        const std::string kept = nextCopyPath(kBadName);
        std::filesystem::rename(path, kept, error);
        log("%s is damaged: starting with empty user data (the old file is kept as %s)",
            path.c_str(), error ? "nothing: it cannot be renamed" : kept.c_str());
        return;
    }
    values_ = std::move(parsed->values);
    for (const std::string& key : parsed->skipped) {
        log("%s: ignoring key \"%s\", which holds neither an integer nor text", path.c_str(),
            key.c_str());
    }
    // The next write drops what was skipped: keep the file as it was first.
    if (!parsed->skipped.empty() && !readOnly_) {
        const std::string kept = keepCopy(kBadName, text);
        log("%s as it was is kept as %s", path.c_str(), kept.empty() ? "nothing" : kept.c_str());
    }
}

// Picks the name for the next numbered copy and deletes old copies to make room, so call it only
// when a copy is about to be made.
std::string KeyValueStore::nextCopyPath(const std::string& name) const {
    std::vector<long long> numbers;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::string file = entry.path().filename().string();
        if (file.size() <= name.size() + 1 || file.compare(0, name.size() + 1, name + ".") != 0)
            continue;
        const std::string number = file.substr(name.size() + 1);
        // At most nine digits are accepted, so stoll gets a plain number that cannot overflow.
        if (number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos)
            continue;
        numbers.push_back(std::stoll(number));
    }
    // Directory order is unspecified, and sorting as numbers puts 10 after 9, which sorting as
    // text would not.
    std::sort(numbers.begin(), numbers.end());
    const auto pathOf = [&](long long n) { return folder_ + "/" + name + "." + std::to_string(n); };
    // The oldest copies go first, so that the newest kKeptCopies stay.
    size_t dropped = 0;
    // Stops at one fewer than kKeptCopies, leaving room for the new copy. That constant must be at
    // least 1, or the index would run past the list.
    for (; numbers.size() - dropped >= static_cast<size_t>(kKeptCopies); ++dropped) {
        std::filesystem::remove(pathOf(numbers[dropped]), error);
        log("dropping the oldest kept copy %s", pathOf(numbers[dropped]).c_str());
    }
    // Counts on from the highest number and leaves gaps alone: after 3, 4 and 7 comes 8.
    return pathOf(numbers.empty() ? 1 : numbers.back() + 1);
}

std::string KeyValueStore::keepCopy(const std::string& name, const std::string& text) const {
    if (folder_.empty() || readOnly_) return "";
    const std::string path = nextCopyPath(name);
    return writeAtomically(path, text) == 0 ? path : "";
}

KeyValueStore::WriteProblem KeyValueStore::problemOf(int error) {
    switch (error) {
        case 0:
            return WriteProblem::None;
        case EROFS:
        case EACCES:
        case EPERM:
            return WriteProblem::ReadOnly;
        case ENOSPC:
        case EDQUOT:
            return WriteProblem::Full;
        default:
            return WriteProblem::Failed;
    }
}

void KeyValueStore::save() {
    lastProblem_ = WriteProblem::None;
    if (folder_.empty()) {
        logOnce("user data has no folder yet: values are kept in memory only");
        return;
    }
    if (readOnly_) {
        lastProblem_ = WriteProblem::InUse;
        logOnce("another copy of the game owns " + folder_ + ": changes are kept in memory only");
        return;
    }
    const std::string path = folder_ + "/" + kFileName;
    // writeAtomically returns 0 on success, so this branch handles failure and onSaved_ runs only
    // after a completed write.
    if (const int error = writeAtomically(path, toJson().dump(2) + "\n")) {
        lastProblem_ = problemOf(error);
        log("cannot write %s (%s): the last change is kept in memory only", path.c_str(),
            std::strerror(error));
    } else if (onSaved_) {
        onSaved_();
    }
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    if (const int* number = std::get_if<int>(&found->second)) return *number;
    // Stored text is converted to a number; the default serves absent keys only.
    return textToInt(std::get<std::string>(found->second).c_str());
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    values_[key] = value;
    save();
}

std::string KeyValueStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // The reverse conversion: an integer stored as 7 reads back as "7".
    if (const int* number = std::get_if<int>(&found->second)) return std::to_string(*number);
    return std::get<std::string>(found->second);
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    values_[key] = value;
    save();
}

void KeyValueStore::setValues(const Values& values) {
    // Merges into the map, keeping keys not named in `values`, and writes the file once for the
    // whole batch.
    for (const auto& [key, value] : values) values_[key] = value;
    save();
}

bool KeyValueStore::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void KeyValueStore::removeKey(const std::string& key) {
    // Removing an unknown key changes nothing, so no write follows.
    if (values_.erase(key) != 0) save();
}

nlohmann::json KeyValueStore::toJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& entry : values_) {
        // Each value is written in its own JSON type, so parseFile gives an integer back as an
        // integer and text as text.
        std::visit([&out, &entry](const auto& v) { out[entry.first] = v; }, entry.second);
    }
    return out;
}

}  // namespace fw
