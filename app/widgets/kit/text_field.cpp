/*
 * Stacks a label, a line edit, a note and an error line in one column, and keeps their texts,
 * colours and visibility in step. The constructor ends with retranslate() and restyle(), and
 * changeEvent() runs them again when the language or palette changes. Both setError() forms meet
 * in showError(), which swaps the note for the error and back. Whether the error label is hidden
 * serves as the record of whether there is an error.
 */
#include "widgets/kit/text_field.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/kit_style.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {

TextField::TextField(Text label, Kind kind, QWidget* parent, const TextFieldStyle& st)
    : QWidget(parent),
      _st(st),
      _label(label),
      _labelView(new QLabel(this)),
      _edit(new QLineEdit(this)),
      _noteView(new QLabel(this)),
      _errorView(new QLabel(this)) {
    auto* column = flushColumn(this, _st.gap);
    column->addWidget(_labelView);
    column->addWidget(_edit);
    column->addWidget(_noteView);
    column->addWidget(_errorView);
    _labelView->setBuddy(_edit);
    for (QLabel* l : {_noteView, _errorView}) {
        // Plain text shows any markup in a message as typed instead of rendering it.
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->hide();
    }
    _errorView->setProperty(kErrorLineProperty, true);
    _edit->setMinimumHeight(_st.height);
    _edit->setFont(AppTheme::textFont(_st.inputSize));
    KitStyle::markField(_edit, _st);
    switch (kind) {
        case Kind::plain:
            break;
        case Kind::email:
            _edit->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
            break;
        case Kind::password:
            _edit->setEchoMode(QLineEdit::Password);
            _edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
            break;
        case Kind::digits:
            _edit->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText);
            break;
    }
    connect(_edit, &QLineEdit::returnPressed, this, &TextField::submitted);
    connect(_edit, &QLineEdit::textEdited, this, &TextField::edited);
    // textEdited is emitted for the user's edits and not for setText(), so an error stays when
    // code replaces the text.
    connect(_edit, &QLineEdit::textEdited, this, [this] { setError(std::nullopt); });
    setFocusProxy(_edit);
    retranslate();
    restyle();
}

void TextField::setNote(std::optional<Text> note, int maxLines) {
    _note = note;
    const QFontMetrics fm(_noteView->font());
    // With a line spacing of 16 and two lines the cap is 34; a longer note is cut there instead of
    // pushing the form down.
    _noteView->setMaximumHeight(fm.lineSpacing() * maxLines + 2);
    retranslate();
}

void TextField::setLabelSuffix(const QString& suffix) {
    _labelSuffix = suffix;
    retranslate();
}

void TextField::setLabel(Text label) {
    _label = label;
    retranslate();
}

void TextField::setError(const std::optional<QString>& error) {
    // The stored text is dropped first, or the next language change would write the old error over
    // this one.
    _errorPair.reset();
    showError(error.value_or(QString()));
}

void TextField::setError(const Text& error) {
    // Kept so that retranslate() can look the error up again in the new language.
    _errorPair = error;
    showError(tx(error));
}

// isHidden() tells whether the label itself was hidden, so the answer is right even before the
// window is shown, when isVisible() would be false.
QString TextField::error() const { return _errorView->isHidden() ? QString() : _errorView->text(); }

void TextField::showError(const QString& text) {
    _errorView->setText(text);
    _errorView->setVisible(!text.isEmpty());
    // The error stands where the note was: one line under the field, never both.
    _noteView->setVisible(_note.has_value() && text.isEmpty());
}

void TextField::setReadOnly(bool readOnly) {
    _edit->setReadOnly(readOnly);
    restyle();
}

QString TextField::text() const { return _edit->text(); }
void TextField::setText(const QString& text) { _edit->setText(text); }

void TextField::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    if (event->type() == QEvent::PaletteChange) restyle();
    QWidget::changeEvent(event);
}

void TextField::retranslate() {
    _labelView->setText(tx(_label) + _labelSuffix);
    _edit->setAccessibleName(tx(_label) + _labelSuffix);
    _noteView->setText(_note ? tx(*_note) : QString());
    if (_errorPair) _errorView->setText(tx(*_errorPair));
    // The note may have just been set or removed; it shows only while no error holds its place.
    _noteView->setVisible(_note.has_value() && _errorView->isHidden());
}

void TextField::restyle() {
    const AppTheme& t = AppTheme::current();
    _labelView->setFont(AppTheme::textFont(_st.labelSize, _st.labelWeight));
    // Starting from the label's own palette changes the text colour alone. The palettes go on the
    // labels and not on this widget, so handling PaletteChange here doesn't raise it again for the
    // field.
    QPalette muted = _labelView->palette();
    muted.setColor(QPalette::WindowText, t.mutedText);
    _labelView->setPalette(muted);
    _noteView->setFont(AppTheme::textFont(_st.noteSize));
    _noteView->setPalette(muted);
    _errorView->setFont(AppTheme::textFont(_st.noteSize));
    QPalette err = _errorView->palette();
    err.setColor(QPalette::WindowText, t.role(t.error));
    _errorView->setPalette(err);
    // The box itself is drawn by KitStyle from the current look at every paint.
    _edit->update();
}

}  // namespace quandrel
