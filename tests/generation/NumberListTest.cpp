#include "generation/NumberList.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(NumberList, FileHas45LinesWithTheWeightsOfTickedNumbers) {
    NumberList list;
    list.ticked[1] = true;
    list.weights[1] = "3";
    list.ticked[2] = true; // ticked without a weight: written, and kept, as 1
    list.weights[3] = "7"; // not ticked: an empty line
    list.ticked[45] = true;
    list.weights[45] = "12";

    std::string expected = "3\r\n1\r\n";
    for (int n = 3; n <= 44; ++n)
        expected += "\r\n";
    expected += "12\r\n";
    EXPECT_EQ(formatNumberListFile(list), expected);
    EXPECT_EQ(list.weights[2], "1");

    NumberList read;
    read.ticked[3] = true;
    parseNumberListFile(expected, read);
    EXPECT_EQ(read.ticked, list.ticked);
    EXPECT_EQ(read.weights[45], "12");
    EXPECT_EQ(read.weights[3], "1"); // an empty line unticks and resets the weight
}

TEST(NumberList, MissingLinesAtTheEndUntickTheirNumbers) {
    NumberList list;
    list.ticked.fill(true);
    list.weights.fill("9");

    parseNumberListFile("2\r\n\r\n5", list); // three lines, the last without a line end

    EXPECT_TRUE(list.ticked[1]);
    EXPECT_EQ(list.weights[1], "2");
    EXPECT_FALSE(list.ticked[2]);
    EXPECT_TRUE(list.ticked[3]);
    EXPECT_EQ(list.weights[3], "5");
    for (std::size_t n = 4; n <= 45; ++n) {
        EXPECT_FALSE(list.ticked[n]) << n;
        EXPECT_EQ(list.weights[n], "1") << n;
    }
}

TEST(NumberList, RowEditorWritesTheLowestTickedNumbers) {
    const auto ticks = [](std::initializer_list<int> numbers) {
        std::array<bool, 46> t{};
        for (int n : numbers)
            t[static_cast<std::size_t>(n)] = true;
        return t;
    };
    const std::string drawn = std::to_string(RandomGenerator{5}.Random(44) + 1);
    struct Case {
        const char* what;
        RowTexts row;
        std::array<bool, 46> ticked;
        RowTexts expected;
        bool drawsOnce;
    };
    const Case cases[] = {
        {"three ticked: field 4 is not empty",
         {"1", "2", "3", "4", "5", "", "x"},
         ticks({40, 7, 12}),
         {"7", "12", "40", "4", "5", "", "x"},
         false},
        {"three ticked into an empty row",
         {"", "", "", "", "", "", ""},
         ticks({7, 12, 40}),
         {"7", "12", "40", drawn, "", "", ""},
         true},
        {"six ticked: the five lowest, then the Powerball",
         {"1", "2", "3", "4", "5", "", ""},
         ticks({45, 3, 9, 17, 30, 41}),
         {"3", "9", "17", "30", "41", drawn, ""},
         true},
        {"six ticked, Powerball kept",
         {"1", "2", "3", "4", "5", "20", ""},
         ticks({45, 3, 9, 17, 30, 41}),
         {"3", "9", "17", "30", "41", "20", ""},
         false},
        {"none ticked", {"", "", "", "", "", "", ""}, ticks({}), {drawn, "", "", "", "", "", ""}, true},
        {"none ticked on a full row",
         {"1", "2", "3", "4", "5", "6", ""},
         ticks({}),
         {"1", "2", "3", "4", "5", "6", ""},
         false},
    };
    for (const Case& c : cases) {
        RandomGenerator rng{5};
        EXPECT_EQ(applyRowSelection(c.row, c.ticked, rng), c.expected) << c.what;
        RandomGenerator reference{5};
        if (c.drawsOnce) reference.Random(44);
        EXPECT_EQ(rng.seed, reference.seed) << c.what;
    }
}

} // namespace
} // namespace tarvik
