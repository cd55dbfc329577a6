#include "i18n/MessageTable.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(MessageTable, HoldsTheGermanDefaultsWithTheirBlanks) {
    const MessageTable table;
    EXPECT_EQ(table.size(), 86u); // 62 entries, then the added ones
    EXPECT_EQ(table.Get(0), "Soll die Analyse der Datenbank jetzt ab dem ");
    EXPECT_EQ(table.Get(5), "Ein Treffer am  ");
    EXPECT_EQ(table.Get(6), " gefunden. Weiter?");
    EXPECT_EQ(table.Get(23), " gesetzt");
    EXPECT_EQ(table.Get(42), "Stoppen");
    EXPECT_EQ(table.Get(43), "Quersumme");
    EXPECT_EQ(table.Get(58), "Ändern Sie die Parameter um 12 Tipps zuberechnen");
    EXPECT_EQ(table.Get(61), "Stop");
    for (std::size_t reserved : {13u, 14u, 15u, 27u, 44u})
        EXPECT_EQ(table.Get(reserved), "");
    // Equal texts are separate entries.
    EXPECT_EQ(table.Get(1), table.Get(18));
    EXPECT_EQ(table.Get(32), table.Get(53));
}

TEST(MessageTable, ReadsBeyondTheEndAsEmptyText) {
    MessageTable table;
    EXPECT_EQ(table.Get(86), "");
    table.Replace({"a", "b"});
    EXPECT_EQ(table.Get(1), "b");
    EXPECT_EQ(table.Get(2), "");
    EXPECT_EQ(table.Get(42), "");
    table.Replace(std::vector<std::string>(70, "x"));
    EXPECT_EQ(table.Get(69), "x");
}

TEST(MessageTable, CutsEntriesAt4096Characters) {
    MessageTable table;
    std::string longAscii(5000, 'a');
    std::string longUmlauts;
    for (int i = 0; i < 5000; ++i)
        longUmlauts += "ä";
    table.Replace({longAscii, longUmlauts, std::string(4096, 'b')});
    EXPECT_EQ(table.Get(0), std::string(4096, 'a'));
    EXPECT_EQ(table.Get(1).size(), 4096u * 2); // whole characters, not bytes
    EXPECT_EQ(table.Get(2), std::string(4096, 'b'));
}

} // namespace
} // namespace tarvik
