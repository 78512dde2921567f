/*
 * Registers callables under a class name, a method name and a signature, then looks them up with
 * the same three strings. A lookup that matches nothing gives an empty callable, which tests
 * false. Both tests work on the one shared bridge, and their different method names keep them
 * apart.
 */
#include "platform/HostBridge.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

TEST(HostBridgeTest, MethodsAreFoundByClassNameAndSignature) {
    auto* bridge = fw::HostBridge::getInstance();
    int calls = 0;
    bridge->registerStaticMethod("test/Host", "ping", "()V", [&calls] { ++calls; });

    auto ping = bridge->getStaticMethod("test/Host", "ping", "()V");
    ASSERT_TRUE(ping);
    ping();
    EXPECT_EQ(calls, 1);

    // The last row joins to the same text as "test/Host" plus "ping", so a key made by plain
    // joining would find a method there.
    const std::array<std::array<const char*, 3>, 4> misses{{{"test/Other", "ping", "()V"},
                                                            {"test/Host", "pong", "()V"},
                                                            {"test/Host", "ping", "(I)V"},
                                                            {"test/Hos", "tping", "()V"}}};
    for (const auto& [className, method, signature] : misses) {
        EXPECT_FALSE(bridge->getStaticMethod(className, method, signature))
            << className << " " << method << signature;
    }
}

TEST(HostBridgeTest, RegisteringAgainReplacesTheMethod) {
    auto* bridge = fw::HostBridge::getInstance();
    std::string called;
    bridge->registerStaticMethod("test/Host", "exit", "()V", [&called] { called = "first"; });
    bridge->registerStaticMethod("test/Host", "exit", "()V", [&called] { called = "second"; });
    bridge->getStaticMethod("test/Host", "exit", "()V")();
    EXPECT_EQ(called, "second");
}

}  // namespace
