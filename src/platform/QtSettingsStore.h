#pragma once

#include "app/Ports.h"

#include <QSettings>

namespace tarvik::platform {

// The per-user settings store of organisation "Velmora", application "Tarvik": the registry on
// Windows, an INI file in the user's config folder elsewhere. A store file that is not a regular
// file (a pipe, a device) is refused with FileError before anything reads it; a new store file is
// created readable by its owner only, as it keeps a password. No output of the program replaces it.
class QtSettingsStore : public app::SettingsStore {
  public:
    QtSettingsStore();
    // Another program's store of the same kind: organisation, application and group.
    QtSettingsStore(const QString& organisation, const QString& application, const QString& group);

    bool contains(const std::string& name) override;
    std::optional<std::int32_t> readInteger(const std::string& name) override;
    std::optional<bool> readBool(const std::string& name) override;
    std::optional<std::string> readText(const std::string& name) override;
    std::optional<std::vector<std::uint8_t>> readBinary(const std::string& name) override;
    void writeInteger(const std::string& name, std::int32_t value) override;
    void writeBool(const std::string& name, bool value) override;
    void writeText(const std::string& name, const std::string& value) override;
    void writeBinary(const std::string& name, const std::vector<std::uint8_t>& value) override;
    bool sync() override;

  private:
    // Makes the store file, when there is none yet, with owner-only permissions.
    void prepareFile();

    [[maybe_unused]] bool checked_; // the store's files were checked before the toolkit reads them
    QSettings settings_;
    bool prepared_ = false;
};

} // namespace tarvik::platform
