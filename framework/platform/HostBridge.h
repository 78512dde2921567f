// Static methods the host offers the game by class, name and signature (the app's exit, for
// one). A lookup that finds nothing returns an empty function.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace fw {

class HostBridge {
public:
    static HostBridge* getInstance();
    void registerStaticMethod(const std::string& className, const std::string& method,
                              const std::string& signature, std::function<void()> call);
    std::function<void()> getStaticMethod(const std::string& className, const std::string& method,
                                          const std::string& signature) const;

private:
    std::map<std::string, std::function<void()>> methods_;
};

}  // namespace fw
