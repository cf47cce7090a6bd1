// The pool table as the generator writes it is read whole; a line a hand or a damaged download
// changed is read as the old stream-based reader read it, or refused.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "level/DailyPool.h"

namespace {

// Reads in binary mode so that line ends reach the reader unchanged. A file that cannot be opened
// gives an empty string, which the test's first assertion then stops on.
std::string generatedTable() {
    std::ifstream in(std::string(QUILMORE_ASSET_DIR) + "/Daily_Pool_01.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DailyPoolTable, ReadsFieldsAsStreamsDidAndRefusesTheRest) {
    const std::string table = generatedTable();
    const auto read = readDailyPoolTable(table);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), std::size_t(kDailyPoolSize));
    const DailyCandidate first = read->front();

    // The first candidate's line, replaced.
    const std::size_t lineStart = table.find('\n') + 1;
    // The end found here is the line feed itself, so the line's text excludes it and the remainder
    // starts with it. That is why a replacement line needs no line feed of its own, and an empty
    // replacement leaves an empty line instead of removing one.
    const std::size_t lineEnd = table.find('\n', lineStart);
    const std::string original = table.substr(lineStart, lineEnd - lineStart);
    struct Case {
        std::string name;
        std::string text;
        bool read;
    };
    const std::string rest = table.substr(lineEnd);
    const std::string header = table.substr(0, lineStart);
    auto withLine = [&](const std::string& line) { return header + line + rest; };
    // Refused field cases cut or replace from the last space: the number past int (99999999999
    // against 2147483647) takes the last field's place, so the field count stays right and only
    // the range can refuse it.
    const Case cases[] = {
        {"as generated", table, true},
        {"no line feed at the end", table.substr(0, table.size() - 1), true},
        {"tabs, spaces and a carriage return between fields", withLine("\t " + [&] {
             std::string spaced = original;
             for (char& c : spaced)
                 if (c == ' ') c = '\t';
             return spaced;
         }() + " \r"), true},
        {"a plus sign", withLine("+" + original), true},
        {"a field missing", withLine(original.substr(0, original.rfind(' '))), false},
        {"a field more", withLine(original + " 0"), false},
        {"letters after a number", withLine(original + "x"), false},
        {"a number past int", withLine(original.substr(0, original.rfind(' ')) + " 99999999999"), false},
        {"a sign alone", withLine("+ " + original), false},
        {"an empty line", withLine(""), false},
        {"an empty line at the end", table + "\n", false},
        {"another header", "quilmore-daily-pool 2" + table.substr(table.find('\n')), false},
        {"the header with a carriage return", "quilmore-daily-pool 1\r" + table.substr(table.find('\n')), false},
        {"nothing", "", false},
    };
    // A wrong verdict ends the whole test, so later cases do not run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = readDailyPoolTable(c.text);
        ASSERT_EQ(got.has_value(), c.read);
        if (!got) continue;
        // The first candidate comes from the replaced line, while the last shows that the lines
        // after it were still read.
        EXPECT_EQ(got->front().markerX, first.markerX);
        EXPECT_EQ(got->front().poolRow, first.poolRow);
        EXPECT_EQ(got->back().height, read->back().height);
    }
}

}  // namespace
