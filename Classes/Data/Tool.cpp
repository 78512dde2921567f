#include "Data/Tool.h"

std::vector<std::string> Tool::split(std::string str, std::string pattern) {
    std::vector<std::string> pieces;
    if (pattern.empty()) return {str};  // nothing to cut at: the whole text is one piece
    // A trailing separator makes the last piece end like every other one.
    str += pattern;
    size_t start = 0;
    while (start < str.size()) {
        const size_t pos = str.find(pattern, start);
        if (pos == std::string::npos) break;
        pieces.push_back(str.substr(start, pos - start));
        start = pos + pattern.size();
    }
    return pieces;
}
