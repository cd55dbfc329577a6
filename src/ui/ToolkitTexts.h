#pragma once

#include <QTranslator>

namespace tarvik::ui {

// The toolkit's texts its own translations lack for a language: the file dialog's kinds of entry
// ("Folder") in every language but German and English, and the file dialog's and standard buttons'
// words in Hindi, for which the toolkit brings no translation at all.
class ToolkitTexts : public QTranslator {
    Q_OBJECT
  public:
    explicit ToolkitTexts(QString toolkitLocale, QObject* parent = nullptr);
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override;

  private:
    QString locale_;
};

} // namespace tarvik::ui
