#pragma once

#include "app/LongCommand.h"
#include "app/StoredSettings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarvik::app {

enum class ControlKind {
    Window,
    Page,
    MenuItem,
    Label,
    Panel,
    Button,
    Edit,
    CheckBox,
    RadioButton,
    UpDown,
    DatePicker,
};

enum class Color : std::uint8_t { Default, WindowText, Window, Black, Red, Lime, Green };

// The state of one control of the main window. The name is the control's identity: widgets
// carry it as their object name, settings and language files use it as their key.
struct Control {
    std::string name;
    ControlKind kind = ControlKind::Label;
    std::string caption; // caption of labels, buttons, pages, menu entries; text of edits
    std::string hint;
    int tag = 0;            // non-zero: left alone by the language switch
    std::int32_t value = 0; // position of an UpDown, day count of a date picker
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    bool checked = false;
    bool visible = true;
    bool enabled = true;
    Color fontColor = Color::Default;
    Color background = Color::Default;
    std::string buddy; // an UpDown's edit field, which carries its hint
    // Off while a long command runs, unless it stops that command (`stops`).
    bool offWhileBusy = false;
    std::optional<LongCommand> stops; // stays live to stop this kind of long command
    bool statusHint = false;          // its hint goes to status panel 1 when the mouse moves over it
    StoredAs stored;                  // how the settings store keeps its value
};

// A control found once by name, for code that reaches the same controls over and over. It stays
// valid for the life of its set: controls are never removed.
class ControlHandle {
  public:
    ControlHandle() = default;

  private:
    friend class ControlSet;
    explicit ControlHandle(Control* control) : control_(control) {}
    Control* control_ = nullptr;
};

// All controls of the main window, in declaration order. Every change goes through a setter,
// which tells the listener (the window binding) which control changed.
class ControlSet {
  public:
    Control& declare(Control control);

    const Control& operator[](std::string_view name) const;
    // The control of this name, to be reached later without looking it up. Throws for an unknown name.
    ControlHandle handle(std::string_view name);
    const Control& operator[](ControlHandle control) const { return *control.control_; }
    const std::string& caption(ControlHandle control) const { return control.control_->caption; }
    void setCaption(ControlHandle control, std::string text);
    void setFontColor(ControlHandle control, Color color);
    void setBackground(ControlHandle control, Color color);
    bool contains(std::string_view name) const;
    const std::vector<std::string>& names() const { return order_; }

    const std::string& caption(std::string_view name) const { return (*this)[name].caption; }
    bool checked(std::string_view name) const { return (*this)[name].checked; }
    std::int32_t value(std::string_view name) const { return (*this)[name].value; }

    void setCaption(std::string_view name, std::string text);
    void setHint(std::string_view name, std::string text);
    void setChecked(std::string_view name, bool checked);
    void setVisible(std::string_view name, bool visible);
    void setEnabled(std::string_view name, bool enabled);
    void setFontColor(std::string_view name, Color color);
    void setBackground(std::string_view name, Color color);
    // Clamps nothing: a value outside the control's range is refused (returns false).
    bool setValue(std::string_view name, std::int32_t value);
    // A new range; the value is taken into it.
    void setRange(std::string_view name, std::int32_t minimum, std::int32_t maximum);

    std::function<void(const std::string& name)> onChanged;

  private:
    Control& mutableControl(std::string_view name);
    void changed(const Control& control);

    // Found by name on every access: hashed, with lookups by string_view that build no string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, Control, NameHash, std::equal_to<>> controls_;
    std::vector<std::string> order_;
};

} // namespace tarvik::app
