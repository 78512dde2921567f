// Integers and text by key, kept in one JSON file "userdata.json" in the data folder. Every set
// is written through atomically (temporary file, flush, rename): an interrupted write leaves the
// old or the new file. A damaged file starts an empty store and is kept as "userdata.json.bad".
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <variant>

namespace fw {

class KeyValueStore {
public:
    static KeyValueStore* getInstance();
    // The platform's folder: $XDG_DATA_HOME/dorvanteel, else ~/.local/share/dorvanteel.
    static std::string defaultFolder();
    // Loads the store from `folder` (created when missing).
    void setFolder(const std::string& folder);
    const std::string& getFolder() const { return folder_; }

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setIntegerForKey(const std::string& key, int value);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void removeKey(const std::string& key);
    nlohmann::json toJson() const;

private:
    void load();
    void save() const;
    std::string folder_;
    std::map<std::string, std::variant<int, std::string>> values_;
};

}  // namespace fw
