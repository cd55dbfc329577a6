#include "platform/QtSettingsStore.h"

#include "i18n/Formats.h"

#include <QFile>
#include <QSysInfo>

namespace tarvik::platform {
namespace {
QString key(const std::string& name) {
    return QString::fromStdString(name);
}
} // namespace

QtSettingsStore::QtSettingsStore() : settings_(QSettings::UserScope, "Velmora", "Tarvik") {}

QtSettingsStore::QtSettingsStore(const QString& organisation, const QString& application,
                                 const QString& group)
    : settings_(QSettings::UserScope, organisation, application) {
    settings_.beginGroup(group);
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
    settings_.setValue(key(name), value);
}

void QtSettingsStore::writeBool(const std::string& name, bool value) {
    // Booleans are 32-bit integers 1 and 0 (REG_DWORD in the registry), as the store always kept them.
    settings_.setValue(key(name), value ? 1 : 0);
}

void QtSettingsStore::writeText(const std::string& name, const std::string& value) {
    settings_.setValue(key(name), QString::fromStdString(value));
}

void QtSettingsStore::writeBinary(const std::string& name, const std::vector<std::uint8_t>& value) {
    settings_.setValue(key(name), QByteArray(reinterpret_cast<const char*>(value.data()),
                                             static_cast<qsizetype>(value.size())));
}

bool QtSettingsStore::sync() {
    settings_.sync();
    // The store also keeps the helper program's password: only its owner may read the file.
    if (settings_.format() != QSettings::NativeFormat || QSysInfo::productType() != "windows") {
        QFile::setPermissions(settings_.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return settings_.status() == QSettings::NoError;
}

} // namespace tarvik::platform
