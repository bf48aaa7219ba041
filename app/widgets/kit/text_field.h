#pragma once
// A labelled one-line text field with an optional note under it, as forms show them.
// The label and note follow the interface language by themselves.
#include <QWidget>
#include <optional>

#include "l10n/app_localizations.h"
#include "theme/metrics.h"

class QLabel;
class QLineEdit;

namespace quandrel {

// Marks the error line of a form: forms keep their fields in place when such a line appears.
inline constexpr char kErrorLineProperty[] = "formErrorLine";

class TextField final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { plain, email, password, digits };

    // The style must outlive the field (the style:: ones do).
    TextField(Text label, Kind kind = Kind::plain, QWidget* parent = nullptr,
              const TextFieldStyle& st = style::defaultField);

    void setNote(std::optional<Text> note, int maxLines = 2);
    void setLabel(Text label);
    // Text after the label in both languages (a currency code).
    void setLabelSuffix(const QString& suffix);
    // An error under the field in the error colour, in place of the note (none clears it).
    // Editing the field clears it: it spoke of the text that was there.
    void setError(const std::optional<QString>& error);
    // The same for one of the app's texts: it follows the interface language.
    void setError(const Text& error);
    [[nodiscard]] QString error() const;
    void setReadOnly(bool readOnly);

    [[nodiscard]] QString text() const;
    void setText(const QString& text);
    [[nodiscard]] QLineEdit* edit() const { return _edit; }

Q_SIGNALS:
    void submitted();
    void edited(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void restyle();
    void showError(const QString& text);
    const TextFieldStyle& _st;
    Text _label;
    QString _labelSuffix;
    std::optional<Text> _note;
    std::optional<Text> _errorPair;
    QLabel* _labelView;
    QLineEdit* _edit;
    QLabel* _noteView;
    QLabel* _errorView;
};

}  // namespace quandrel
