#pragma once

#include "app/Ports.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::cli {

// A value of the window's settings store as its INI file keeps it.
struct StoredValue {
    enum class Kind { Text, Bytes, List, Invalid, Other };
    Kind kind = Kind::Text;
    std::string text; // UTF-8 for Text; one byte per character for Bytes
};

// The values of an INI file the toolkit wrote, by key ("Group/Name"; keys of [General] without a
// group): sections, %-escaped keys, quoted values, backslash escapes, lists, @ByteArray(...) and
// @String(...). Other @-types (@Variant, @Rect ...) are kept as Other, never decoded.
std::map<std::string, StoredValue> parseSettingsText(std::string_view text);

// The window's settings store (organisation "Velmora", application "Tarvik"), read without the
// toolkit so that a command starts without it: the user's file in $XDG_CONFIG_HOME (or
// ~/.config), then the organisation's, then the system's in /etc/xdg, as the toolkit falls back.
// A store file that is not a regular file, or larger than any store, is refused with FileError.
// The command line only reads settings: a write is kept for the run, and sync() says it was not
// stored.
class SettingsFile : public app::SettingsStore {
  public:
    SettingsFile();
    explicit SettingsFile(const std::vector<std::filesystem::path>& files); // most important first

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
    const StoredValue* find(const std::string& name) const;

    std::map<std::string, StoredValue> values_;
    bool written_ = false;
};

// The user's configuration folder as the toolkit finds it: $XDG_CONFIG_HOME, or ~/.config.
std::filesystem::path userConfigFolder();

} // namespace tarvik::cli
