#include "platform/QtSettingsStore.h"

#include "draws/FileError.h"
#include "output/FileAccess.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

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

// The store file keeps a password: it is private from its first byte, never replaced by an
// output, and a pipe in its place is refused instead of waited for.
TEST(QtSettingsStore, IsPrivateFromTheStartAndRefusesAPipe) {
    test::TempDir dir;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.path().string()));
    const auto file = dir / "Velmora/Klikomat.conf";
    {
        platform::QtSettingsStore store("Velmora", "Klikomat", "Settings");
        store.writeText("Password", "secret");
        ASSERT_TRUE(std::filesystem::exists(file)); // before any sync
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_TRUE(store.sync());
    }
    EXPECT_THROW(writeFileReplacing(file, "replaced"), FileError);

    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    try {
        platform::QtSettingsStore store("Velmora", "Klikomat", "Settings");
        FAIL() << "the pipe was taken for the store";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

// A crafted value that the toolkit's variant reader would trust (a byte array of 64 GiB) never
// reaches it: the line is dropped, the other values stay, and the original is kept aside.
TEST(QtSettingsStore, DropsSerializedVariantsBeforeTheToolkitReadsThem) {
    test::TempDir dir;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.path().string()));
    const auto file = dir / "Velmora/Tarvik.conf";
    std::filesystem::create_directories(file.parent_path());
    const std::string crafted =
        "[General]\nEdit1=kept\nLanguage=@Variant(\\0\\0\\0\\f\\xff\\xff\\xff\\xf0)\nUpDown7=5\n";
    test::writeFile(file, crafted);
    ::chmod(file.c_str(), 0600);
    {
        platform::QtSettingsStore store;
        EXPECT_FALSE(store.contains("Language"));
        EXPECT_EQ(store.readText("Edit1"), "kept");
        EXPECT_EQ(store.readInteger("UpDown7"), 5);
    }
    EXPECT_EQ(test::readFile(file.string() + ".damaged"), crafted);
    struct stat info {};
    ASSERT_EQ(::stat((file.string() + ".damaged").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(test::readFile(file).find("@Variant"), std::string::npos);
}

} // namespace
} // namespace tarvik::ui
