#include "i18n/MessageTable.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(MessageTable, HoldsTheGermanDefaultsWithTheirBlanks) {
    const MessageTable table;
    EXPECT_EQ(table.size(), MessageTable::DefaultCount); // one entry for every name
    EXPECT_EQ(table.Get(Msg::SimilarityAskBefore), "Soll die Analyse der Datenbank jetzt ab dem ");
    EXPECT_EQ(table.Get(Msg::SimilarityHitBefore), "Ein Treffer am  ");
    EXPECT_EQ(table.Get(Msg::SimilarityHitAfter), " gefunden. Weiter?");
    EXPECT_EQ(table.Get(Msg::LuckyNumberSetAfter), " gesetzt");
    EXPECT_EQ(table.Get(Msg::Stop), "Stoppen");
    EXPECT_EQ(table.Get(Msg::CrossSum), "Quersumme");
    EXPECT_EQ(table.Get(Msg::ComputationIncomplete), "Ändern Sie die Parameter um 12 Tipps zuberechnen");
    EXPECT_EQ(table.Get(Msg::RunningSuffix), "Stop");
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
    EXPECT_EQ(table.at(1).size(), 4096u * 2); // whole characters, not bytes
    EXPECT_EQ(table.at(2), std::string(4096, 'b'));
}

} // namespace
} // namespace tarvik
