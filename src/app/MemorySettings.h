#pragma once

#include "app/Ports.h"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tarvik::app {

// A settings store kept in memory: each value with its kind, read back as written. The command
// line uses it when it runs without the user's store, the tests in place of the real one.
class MemorySettings : public SettingsStore {
  public:
    using Value = std::variant<std::int32_t, bool, std::string, std::vector<std::uint8_t>>;
    std::map<std::string, Value> values;
    bool failSync = false; // a store that cannot be written

    bool contains(const std::string& name) override { return values.count(name) != 0; }
    std::optional<std::int32_t> readInteger(const std::string& name) override {
        return get<std::int32_t>(name);
    }
    std::optional<bool> readBool(const std::string& name) override { return get<bool>(name); }
    std::optional<std::string> readText(const std::string& name) override { return get<std::string>(name); }
    std::optional<std::vector<std::uint8_t>> readBinary(const std::string& name) override {
        return get<std::vector<std::uint8_t>>(name);
    }
    void writeInteger(const std::string& name, std::int32_t v) override { values[name] = v; }
    void writeBool(const std::string& name, bool v) override { values[name] = v; }
    void writeText(const std::string& name, const std::string& v) override { values[name] = v; }
    void writeBinary(const std::string& name, const std::vector<std::uint8_t>& v) override {
        values[name] = v;
    }
    bool sync() override { return !failSync; }

  private:
    template <typename T> std::optional<T> get(const std::string& name) const {
        const auto it = values.find(name);
        if (it == values.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
        return std::get<T>(it->second);
    }
};

} // namespace tarvik::app
