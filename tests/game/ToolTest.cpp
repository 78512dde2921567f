/*
 * Pins down how Tool::split cuts a text: n separators give n + 1 pieces, with empty ones kept at
 * the start, middle and end.
 */
#include "Data/Tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SplitCase {
    std::string text;
    std::string separator;
    std::vector<std::string> pieces;
};

TEST(ToolTest, SplitKeepsEveryPieceIncludingEmptyOnes) {
    // A separator of several characters matches only as a whole: a lone \r or \n stays in its
    // piece, so "x\r\r\ny" gives "x\r" and "y". An empty text still gives one empty piece.
    const SplitCase cases[] = {
        {"1#2#3", "#", {"1", "2", "3"}},
        {"", "#", {""}},
        {"12", "#", {"12"}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a,b,", ",", {"a", "b", ""}},
        {",", ",", {"", ""}},
        {"0+-1+-1", "+", {"0", "-1", "-1"}},
        {"l0\r\nl1\r\n", "\r\n", {"l0", "l1", ""}},
        {"a\nb\rc\r\nd", "\r\n", {"a\nb\rc", "d"}},
        {"x\r\r\ny", "\r\n", {"x\r", "y"}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(Tool::split(c.text, c.separator), c.pieces) << "text: " << c.text;
    }
}

TEST(ToolTest, SplitLeavesTheCallersTextAlone) {
    const std::string text = "3#5";
    Tool::split(text, "#");
    EXPECT_EQ(text, "3#5");
}

TEST(ToolTest, SplitAtAnEmptySeparatorGivesTheWholeText) {
    EXPECT_EQ(Tool::split("abc", ""), std::vector<std::string>{"abc"});
}

}  // namespace
