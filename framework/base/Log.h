// The debug log: printf-style lines to standard error, with a hook so tests can read them.
#pragma once

#include <functional>
#include <string>

namespace fw {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Logs `message` only the first time this exact text is seen in the run ("missing file" lines).
void logOnce(const std::string& message);
// Forgets the lines logOnce has seen (Engine::reset, so each test sees its own first time).
void forgetLoggedOnce();

// Receives every line; returns the previous sink. A null sink restores printing to stderr.
using LogSink = std::function<void(const std::string&)>;
LogSink setLogSink(LogSink sink);

}  // namespace fw
