#include "platform/QtSettingsStore.h"

#include "draws/DrawFile.h"
#include "draws/FileError.h"
#include "i18n/Formats.h"
#include "output/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvik::platform {
namespace {
QString key(const std::string& name) {
    return QString::fromStdString(name);
}

// The largest store file read: far more than any settings take.
constexpr std::uintmax_t MaxStoreBytes = std::uintmax_t{1} << 20;

// A value the toolkit would decode with its binary variant reader, which trusts the lengths it
// finds (a crafted one asks for gigabytes and aborts the program). The store never writes such a
// value: one found there comes from elsewhere.
bool holdsSerializedVariant(std::string_view line) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view value = line.substr(equals + 1);
    return value.find("@Variant(") != std::string_view::npos ||
           value.find("@DateTime(") != std::string_view::npos;
}

// Makes a store file safe for the toolkit to read: lines with serialized variants are dropped and
// a file larger than MaxStoreBytes is emptied. The original is kept beside it as "<file>.damaged"
// (private too, as it may keep a password).
void dropUnsafeValues(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return;
    std::string kept;
    bool dropped = size > MaxStoreBytes;
    if (!dropped) {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            if (holdsSerializedVariant(line)) {
                dropped = true;
                continue;
            }
            kept += line + "\n";
        }
    }
    if (!dropped) return;
    const std::filesystem::path damaged = file.string() + ".damaged";
    std::filesystem::copy_file(file, damaged, std::filesystem::copy_options::overwrite_existing, ec);
    std::filesystem::permissions(
        damaged, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
    drawfile::locked::replaceContent(
        file, [&kept](const drawfile::locked::ByteSink& sink) { sink(kept.data(), kept.size()); });
}

// The toolkit reads the store's files as soon as the store is made: one that is a pipe would be
// waited for for ever and one that is a device read without end, so both are refused first. The
// store's folder is set to the user's configuration folder as it is now, so that the files checked
// are the files read.
bool checkStoreFiles([[maybe_unused]] const QString& organisation,
                     [[maybe_unused]] const QString& application) {
#if !defined(_WIN32) && !defined(__APPLE__)
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty()) return true;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    for (const QString& name :
         {folder + "/" + organisation + "/" + application + ".conf", folder + "/" + organisation + ".conf"}) {
        const QByteArray path = QFile::encodeName(name);
        struct stat info {};
        if (::stat(path.constData(), &info) == 0 && !S_ISREG(info.st_mode))
            throw FileError(path.toStdString(), "read", "it is not a regular file");
        dropUnsafeValues(path.toStdString());
    }
#endif
    return true;
}
} // namespace

QtSettingsStore::QtSettingsStore()
    : checked_(checkStoreFiles("Velmora", "Tarvik")), settings_(QSettings::UserScope, "Velmora", "Tarvik") {
    protectOwnFile(QFile::encodeName(settings_.fileName()).toStdString(), "the settings store");
}

QtSettingsStore::QtSettingsStore(const QString& organisation, const QString& application,
                                 const QString& group)
    : checked_(checkStoreFiles(organisation, application)),
      settings_(QSettings::UserScope, organisation, application) {
    protectOwnFile(QFile::encodeName(settings_.fileName()).toStdString(), "the settings store");
    settings_.beginGroup(group);
}

void QtSettingsStore::prepareFile() {
    if (prepared_) return;
    prepared_ = true;
#ifndef _WIN32
    if (settings_.format() != QSettings::NativeFormat && settings_.format() != QSettings::IniFormat) return;
    const QString name = settings_.fileName();
    if (name.isEmpty() || QFileInfo::exists(name)) return;
    // Created empty and private before the toolkit writes the first value into it: the toolkit
    // then keeps the permissions of the file it finds.
    QDir().mkpath(QFileInfo(name).absolutePath());
    const int fd = ::open(QFile::encodeName(name).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
#endif
}

bool QtSettingsStore::contains(const std::string& name) {
    return settings_.contains(key(name));
}

std::optional<std::int32_t> QtSettingsStore::readInteger(const std::string& name) {
    const QVariant value = settings_.value(key(name));
    if (!value.isValid()) return std::nullopt;
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::UInt ||
        value.typeId() == QMetaType::LongLong) {
        bool ok = false;
        const int result = value.toInt(&ok);
        return ok ? std::optional<std::int32_t>(result) : std::nullopt;
    }
    return formats::parseWholeNumber(value.toString().toStdString());
}

std::optional<bool> QtSettingsStore::readBool(const std::string& name) {
    const QVariant value = settings_.value(key(name));
    if (!value.isValid()) return std::nullopt;
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    const QString text = value.toString();
    if (text == "true") return true;
    if (text == "false") return false;
    if (auto number = readInteger(name)) return *number != 0;
    return std::nullopt;
}

std::optional<std::string> QtSettingsStore::readText(const std::string& name) {
    const QVariant value = settings_.value(key(name));
    if (!value.isValid() || value.typeId() == QMetaType::QByteArray) return std::nullopt;
    return value.toString().toStdString();
}

std::optional<std::vector<std::uint8_t>> QtSettingsStore::readBinary(const std::string& name) {
    const QVariant value = settings_.value(key(name));
    if (!value.isValid() || value.typeId() != QMetaType::QByteArray) return std::nullopt;
    const QByteArray bytes = value.toByteArray();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void QtSettingsStore::writeInteger(const std::string& name, std::int32_t value) {
    prepareFile();
    settings_.setValue(key(name), value);
}

void QtSettingsStore::writeBool(const std::string& name, bool value) {
    prepareFile();
    // Booleans are 32-bit integers 1 and 0 (REG_DWORD in the registry), as the store always kept them.
    settings_.setValue(key(name), value ? 1 : 0);
}

void QtSettingsStore::writeText(const std::string& name, const std::string& value) {
    prepareFile();
    settings_.setValue(key(name), QString::fromStdString(value));
}

void QtSettingsStore::writeBinary(const std::string& name, const std::vector<std::uint8_t>& value) {
    prepareFile();
    settings_.setValue(key(name), QByteArray(reinterpret_cast<const char*>(value.data()),
                                             static_cast<qsizetype>(value.size())));
}

bool QtSettingsStore::sync() {
    // Another program may have written the file since: the toolkit reads it again here.
    if (!settings_.fileName().isEmpty())
        dropUnsafeValues(QFile::encodeName(settings_.fileName()).toStdString());
    settings_.sync();
    // The store also keeps the helper program's password: only its owner may read the file.
    if (settings_.format() != QSettings::NativeFormat || QSysInfo::productType() != "windows") {
        QFile::setPermissions(settings_.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return settings_.status() == QSettings::NoError;
}

} // namespace tarvik::platform
