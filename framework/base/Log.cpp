/*
 * Formats debug lines and passes each to one output point, which picks the installed sink or
 * standard error. The sink and the set of texts already logged once are function-local statics, so
 * all callers share them.
 */
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <set>
#include <vector>

namespace fw {

namespace {

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

std::set<std::string>& seenOnce() {
    static std::set<std::string> seen;
    return seen;
}

void emit(const std::string& line) {
    if (currentSink()) {
        currentSink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures. It uses up the list it reads, hence the copy, which leaves `args`
    // fresh for the second pass.
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A length of 5 gives 6 bytes, the last for the terminator; an error or empty text gives one
    // zero byte.
    std::vector<char> buffer(length > 0 ? static_cast<size_t>(length) + 1 : 1, '\0');
    if (length > 0) std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    emit(buffer.data());
}

void logOnce(const std::string& message) {
    if (seenOnce().insert(message).second) emit(message);
}

void forgetLoggedOnce() {
    seenOnce().clear();
}

LogSink setLogSink(LogSink sink) {
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

}  // namespace fw
