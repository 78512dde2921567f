/*
 * Keeps the host's functions in a map under one joined text key, so registering and looking up
 * must be given the same three strings.
 */
#include "platform/HostBridge.h"

namespace fw {

namespace {

// For example "App", "exit" and "()V" give "App.exit()V".
std::string keyOf(const std::string& className, const std::string& method,
                  const std::string& signature) {
    return className + "." + method + signature;
}

}  // namespace

HostBridge* HostBridge::getInstance() {
    static HostBridge instance;
    return &instance;
}

void HostBridge::registerStaticMethod(const std::string& className, const std::string& method,
                                      const std::string& signature, std::function<void()> call) {
    // Registering the same key again replaces the earlier function.
    methods_[keyOf(className, method, signature)] = std::move(call);
}

std::function<void()> HostBridge::getStaticMethod(const std::string& className,
                                                  const std::string& method,
                                                  const std::string& signature) const {
    auto found = methods_.find(keyOf(className, method, signature));
    // Looking up with find adds no entry for an unknown key, as operator[] would.
    return found == methods_.end() ? std::function<void()>() : found->second;
}

}  // namespace fw
