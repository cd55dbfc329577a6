#include "platform/QtSettingsStore.h"

#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tarvik::ui {
namespace {

// The helper program writes its settings while the program runs: the next read after a sync sees them.
TEST(QtSettingsStore, SeesWhatAnotherProgramWroteAfterASync) {
    test::TempDir dir;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.path().string()));
    platform::QtSettingsStore helper("Velmora", "Klikomat", "Settings");
    EXPECT_FALSE(helper.readText("Path"));
    {
        QSettings other(QSettings::UserScope, "Velmora", "Klikomat");
        other.setValue("Settings/Path", "/opt/klikomat/klikomat");
    }
    EXPECT_TRUE(helper.sync());
    EXPECT_EQ(helper.readText("Path"), "/opt/klikomat/klikomat");
}

// The real store, in a configuration folder of the test's own.
TEST(QtSettingsStore, KeepsValuesWithTheirKindsInTheUsersIniFile) {
    test::TempDir dir;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.path().string()));
    {
        platform::QtSettingsStore store;
        store.writeBool("Chekcbox1", true);
        store.writeInteger("UpDown7", -12);
        store.writeText("Edit1", "Übersicht 7");
        store.writeBinary("DateTimePicker2", {0, 0, 0, 0, 0, 0x31, 0xE1, 0x40});
        EXPECT_TRUE(store.sync());
    }
    const auto file = dir / "Velmora/Tarvik.conf";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(QFile::permissions(QString::fromStdString(file.string())) &
                  (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    platform::QtSettingsStore store;
    EXPECT_EQ(store.readBool("Chekcbox1"), true);
    EXPECT_EQ(store.readInteger("Chekcbox1"), 1); // kept as the integer 1
    EXPECT_EQ(store.readInteger("UpDown7"), -12);
    EXPECT_EQ(store.readText("Edit1"), "Übersicht 7");
    EXPECT_EQ(store.readBinary("DateTimePicker2"),
              (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0x31, 0xE1, 0x40}));
    EXPECT_FALSE(store.readInteger("Edit1")); // a text where a number is expected cannot be read
    EXPECT_FALSE(store.readBool("Edit1"));
    EXPECT_FALSE(store.readBinary("Edit1"));
    EXPECT_FALSE(store.contains("Sprache"));
}

} // namespace
} // namespace tarvik::ui
