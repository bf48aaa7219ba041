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

class TextField final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { plain, email, password, digits };

    // The style must outlive the field (the style:: ones do).
    TextField(Text label, Kind kind = Kind::plain, QWidget* parent = nullptr,
              const TextFieldStyle& st = style::defaultField);

    void setNote(std::optional<Text> note, int maxLines = 2);
    void setLabel(Text label);
    // An error under the field in the error colour (none clears it).
    void setError(const std::optional<QString>& error);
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
    const TextFieldStyle& _st;
    Text _label;
    std::optional<Text> _note;
    QLabel* _labelView;
    QLineEdit* _edit;
    QLabel* _noteView;
    QLabel* _errorView;
};

}  // namespace quandrel
