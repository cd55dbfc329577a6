/*
 * Holds the main window's controls in a map keyed by name, plus a list in declaration order, and
 * routes every change through setters that notify onChanged. Lookup by an unknown name throws
 * logic_error; a handle skips the lookup. setValue refuses out-of-range positions of spins and
 * date pickers and copies an accepted value into the buddy's caption. setRange pulls the value
 * into the new range.
 */
#include "app/Controls.h"

#include <stdexcept>

namespace tarvik::app {

// The name is copied because the control is moved into the map. A duplicate name throws before the
// order list is touched.
Control& ControlSet::declare(Control control) {
    const std::string name = control.name;
    auto [it, inserted] = controls_.emplace(name, std::move(control));
    if (!inserted) throw std::logic_error("control declared twice: " + name);
    order_.push_back(name);
    return it->second;
}

const Control& ControlSet::operator[](std::string_view name) const {
    const auto it = controls_.find(name);
    if (it == controls_.end()) throw std::logic_error("unknown control: " + std::string(name));
    return it->second;
}

bool ControlSet::contains(std::string_view name) const {
    return controls_.find(name) != controls_.end();
}

Control& ControlSet::mutableControl(std::string_view name) {
    const auto it = controls_.find(name);
    if (it == controls_.end()) throw std::logic_error("unknown control: " + std::string(name));
    return it->second;
}

// Every write is told to the listener, also when the value stays the same: the widget may show
// something else (text the user typed that the field rule refused) and must show the model again.
void ControlSet::changed(const Control& control) {
    if (onChanged) onChanged(control.name);
}

ControlHandle ControlSet::handle(std::string_view name) {
    return ControlHandle(&mutableControl(name));
}

void ControlSet::setCaption(std::string_view name, std::string text) {
    setCaption(handle(name), std::move(text));
}

void ControlSet::setCaption(ControlHandle control, std::string text) {
    Control& c = *control.control_;
    c.caption = std::move(text);
    changed(c);
}

void ControlSet::setHint(std::string_view name, std::string text) {
    Control& c = mutableControl(name);
    c.hint = std::move(text);
    changed(c);
}

void ControlSet::setChecked(std::string_view name, bool checked) {
    Control& c = mutableControl(name);
    c.checked = checked;
    changed(c);
}

void ControlSet::setVisible(std::string_view name, bool visible) {
    Control& c = mutableControl(name);
    c.visible = visible;
    changed(c);
}

void ControlSet::setEnabled(std::string_view name, bool enabled) {
    Control& c = mutableControl(name);
    c.enabled = enabled;
    changed(c);
}

void ControlSet::setFontColor(std::string_view name, Color color) {
    setFontColor(handle(name), color);
}

void ControlSet::setFontColor(ControlHandle control, Color color) {
    Control& c = *control.control_;
    c.fontColor = color;
    changed(c);
}

void ControlSet::setBackground(std::string_view name, Color color) {
    setBackground(handle(name), color);
}

void ControlSet::setBackground(ControlHandle control, Color color) {
    Control& c = *control.control_;
    c.background = color;
    changed(c);
}

// Only UpDown and DatePicker controls are range-checked, inclusively: with a range of 1..10, 11 is
// refused. The listener is still notified, so the widget shows the kept value again. An accepted
// value also updates the buddy's caption, which notifies a second time, for the buddy.
bool ControlSet::setValue(std::string_view name, std::int32_t value) {
    Control& c = mutableControl(name);
    if ((c.kind == ControlKind::UpDown || c.kind == ControlKind::DatePicker) &&
        (value < c.minimum || value > c.maximum)) {
        changed(c); // refused: the widget shows the value kept
        return false;
    }
    c.value = value;
    changed(c);
    if (!c.buddy.empty()) setCaption(c.buddy, std::to_string(value)); // the edit shows the position
    return true;
}

// An inverted range collapses to its minimum: 5..3 becomes 5..5. If the value has to move,
// setValue sends the notice and updates the buddy; otherwise changed is called directly. Either
// way the listener hears of this control.
void ControlSet::setRange(std::string_view name, std::int32_t minimum, std::int32_t maximum) {
    Control& c = mutableControl(name);
    if (maximum < minimum) maximum = minimum;
    c.minimum = minimum;
    c.maximum = maximum;
    const std::int32_t clamped = c.value < minimum ? minimum : c.value > maximum ? maximum : c.value;
    if (clamped != c.value) {
        setValue(name, clamped);
    } else {
        changed(c);
    }
}

} // namespace tarvik::app
