/*
 * Checks the message table: built-in German defaults at the positions the message files use, with
 * reserved entries empty. Reading past the end gives empty text, Replace swaps in new entries cut
 * to 4096 characters, countText picks a plural form by number, and fillMessage fills numbered
 * placeholders.
 */
#include "i18n/MessageTable.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(MessageTable, HoldsTheGermanDefaultsWithTheirBlanks) {
    const MessageTable table;
    EXPECT_EQ(table.size(), MessageTable::DefaultCount); // one entry for every name
    // Leading and trailing spaces belong to the text, since these pieces are joined around other
    // values.
    EXPECT_EQ(table.Get(Msg::SimilarityAskBefore), "Soll die Analyse der Datenbank jetzt ab dem ");
    EXPECT_EQ(table.Get(Msg::SimilarityHitBefore), "Ein Treffer am  ");
    EXPECT_EQ(table.Get(Msg::SimilarityHitAfter), " gefunden. Weiter?");
    EXPECT_EQ(table.Get(Msg::LuckyNumberSetAfter), " gesetzt");
    EXPECT_EQ(table.Get(Msg::Stop), "Stoppen");
    EXPECT_EQ(table.Get(Msg::CrossSum), "Quersumme");
    EXPECT_EQ(table.Get(Msg::ComputationIncomplete), "Ändern Sie die Parameter um 12 Tipps zuberechnen");
    EXPECT_EQ(table.Get(Msg::RunningSuffix), "Stop");
    // Reserved positions keep their place, so later names stay at the numbers the message files
    // expect.
    for (Msg reserved : {Msg::Unused13, Msg::Unused14, Msg::Unused15, Msg::Unused27, Msg::Unused44})
        EXPECT_EQ(table.Get(reserved), "");
    // The names keep the positions of the message files.
    EXPECT_EQ(static_cast<std::size_t>(Msg::Stop), 42u);
    EXPECT_EQ(static_cast<std::size_t>(Msg::PrintNotWholeNumber), 85u);
    // Equal texts are separate entries.
    EXPECT_EQ(table.Get(Msg::SimilarityAskAfter), table.Get(Msg::BacktestAskAfter));
    EXPECT_EQ(table.Get(Msg::Draws), table.Get(Msg::StatisticDraws));
}

TEST(MessageTable, ReadsBeyondTheEndAsEmptyText) {
    // at() takes any index; after Replace with two entries, index 2 and beyond read as empty.
    MessageTable table;
    EXPECT_EQ(table.at(MessageTable::DefaultCount), "");
    table.Replace({"a", "b"});
    EXPECT_EQ(table.at(1), "b");
    EXPECT_EQ(table.at(2), "");
    EXPECT_EQ(table.at(42), "");
    table.Replace(std::vector<std::string>(70, "x"));
    EXPECT_EQ(table.at(69), "x");
}

TEST(MessageTable, CutsEntriesAt4096Characters) {
    MessageTable table;
    std::string longAscii(5000, 'a');
    std::string longUmlauts;
    for (int i = 0; i < 5000; ++i)
        longUmlauts += "ä";
    table.Replace({longAscii, longUmlauts, std::string(4096, 'b')});
    EXPECT_EQ(table.at(0), std::string(4096, 'a'));
    // ä is two bytes in UTF-8, so 4096 characters become 8192 bytes; the cut never splits a
    // character.
    EXPECT_EQ(table.at(1).size(), 4096u * 2); // whole characters, not bytes
    EXPECT_EQ(table.at(2), std::string(4096, 'b'));
}

// A count takes the form its language gives that number.
TEST(MessageTable, CountsTakeTheFormOfTheirNumber) {
    const struct {
        const char* forms;
        std::uint64_t count;
        const char* text;
    } cases[] = {
        {"%1 row|%1 rows", 1, "1 row"},
        {"%1 row|%1 rows", 0, "0 rows"},
        {"%1 row|%1 rows", 12, "12 rows"},
        {"%1 注", 7, "7 注"},
        {"%1 строка|%1 строки|%1 строк", 1, "1 строка"},
        {"%1 строка|%1 строки|%1 строк", 21, "21 строка"},
        {"%1 строка|%1 строки|%1 строк", 3, "3 строки"},
        {"%1 строка|%1 строки|%1 строк", 5, "5 строк"},
        {"%1 строка|%1 строки|%1 строк", 11, "11 строк"},
        {"%1 строка|%1 строки|%1 строк", 12, "12 строк"},
        {"%1 строка|%1 строки|%1 строк", 112, "112 строк"},
        {"%1 строка|%1 строки|%1 строк", 122, "122 строки"},
    };
    // In the three-form case, 1 and 21 take the first form, 3 and 122 the second, and 5, 11, 12
    // and 112 the third.
    for (const auto& c : cases)
        EXPECT_EQ(countText(c.forms, c.count), c.text) << c.forms << " " << c.count;
    // %10 is read as the tenth argument, not as %1 followed by 0.
    EXPECT_EQ(fillMessage("%1 of %2, %10", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}), "a of b, j");
}

} // namespace
} // namespace tarvik
