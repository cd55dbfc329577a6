#include "app/LanguageTemplate.h"

namespace tarvik::app {

LanguageTemplate makeLanguageTemplate(TForm1& model) {
    LanguageTemplate result;
    const auto windows = model.languageWindows();
    for (const auto& component : model.translatableComponents()) {
        for (const auto& [window, controls] : windows) {
            if (window != component.window) continue;
            const Control& control = (*controls)[component.name];
            if (control.caption.empty() && control.hint.empty()) continue;
            result.index.insert(result.index.end(),
                                {window, component.name, control.caption, control.hint, "0"});
            result.german.insert(result.german.end(), {control.caption, control.hint});
        }
    }
    for (std::size_t i = 0; i < model.Messages.size(); ++i)
        result.messages.push_back(model.Messages.at(i));
    return result;
}

} // namespace tarvik::app
