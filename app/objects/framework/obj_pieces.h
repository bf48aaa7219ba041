#pragma once
// The small views an object built on the frame puts into its sections: headings, groups, values,
// notes, buttons, inputs, switches, choice chips, folds and rows. They hold no data beyond
// whether a row or fold is open, which they keep in the object's ObjKeep under their key, so a
// rebuilt panel keeps it.
#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QCheckBox>
#include <QWidget>
#include <functional>
#include <optional>

#include "objects/framework/desk_object.h"
#include "widgets/kit/kept_column.h"

class QLabel;
class QLineEdit;
class QCheckBox;

namespace quandrel {

class ObjKeep;
class Spinner;

// A grey icon button (the close mark of a form panel), 44 px handheld, 34 otherwise.
class HeadMarkLite final : public QAbstractButton {
    Q_OBJECT
public:
    HeadMarkLite(QString icon, QString tip, std::function<void()> onTap, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _icon;
};

[[nodiscard]] QWidget* objHeading(const QString& title, const std::optional<QString>& trailing = std::nullopt,
                                  QWidget* trailingView = nullptr);
[[nodiscard]] QWidget* objGroup(const std::optional<QString>& title, const std::optional<QString>& trailing,
                                const QList<QWidget*>& children);
// A list of rows kept in the keep under `key` across renders: a row whose look is the same stays
// as it was, the others are made (see KeptColumn). The list is the section to show.
KeptColumn* objKeptList(ObjKeep* keep, const QString& key, int spacing, const QList<KeptPart>& rows);
[[nodiscard]] QWidget* objValue(const QString& value, const std::optional<QString>& note, QRgb colour);
// A server's note or message, whole up to a length a label can still lay out and paint (2,000
// characters), else cut there with «…».
[[nodiscard]] QString objOutsideText(const QString& text);
// A note in the colour (grey by default), with a 16 px icon before it when given.
[[nodiscard]] QWidget* objNote(const QString& text, std::optional<QRgb> colour = std::nullopt, const QString& icon = {},
                               const QString& key = {});
// The note as a section a change refills in place: the text changes, the colour and icon stay.
[[nodiscard]] ObjSection objNoteSection(const QString& text, std::optional<QRgb> colour = std::nullopt,
                                        const QString& icon = {}, const QString& key = {});
[[nodiscard]] QWidget* objButtons(const QList<QWidget*>& children);
// A column of the children that are there (a null one is left out), edge to edge, `spacing` apart.
[[nodiscard]] QWidget* objColumn(const QList<QWidget*>& children, int spacing);

struct ObjButtonSpec final {
    QString label;
    QString icon;
    std::function<void()> onTap;  // none: disabled
    bool filled = false;
    bool danger = false;
    bool busy = false;
    std::optional<QRgb> colour;
    QString key;
};

class ObjButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit ObjButton(ObjButtonSpec spec, QWidget* parent = nullptr);
    [[nodiscard]] const ObjButtonSpec& spec() const { return _spec; }
    [[nodiscard]] bool reacts() const { return _spec.onTap && !_spec.busy; }
    [[nodiscard]] QColor toneColor() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ObjButtonSpec _spec;
    Spinner* _spinner = nullptr;
};

struct ObjFieldSpec final {
    QString label;
    QString hint;
    std::optional<QString> help;
    bool secret = false;
    bool numeric = false;  // the decimal keyboard
    int maxLength = 0;     // 0: no bound
    QString fieldKey;
    QWidget* suffix = nullptr;
};

// A labelled input. It owns its editor, so an object that keeps the field keeps what was typed.
class ObjField final : public QWidget {
    Q_OBJECT
public:
    explicit ObjField(ObjFieldSpec spec, QWidget* parent = nullptr);
    [[nodiscard]] QLineEdit* editor() const { return _edit; }
    [[nodiscard]] QString text() const;
    void setText(const QString& text);
    void setError(const std::optional<QString>& error);
    void setHelp(const std::optional<QString>& help);
    void setLabel(const QString& label);
    [[nodiscard]] std::optional<QString> error() const { return _error; }
    [[nodiscard]] QString shownNote() const;

Q_SIGNALS:
    void submitted();
    void edited(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void restyle();
    ObjFieldSpec _spec;
    QLabel* _label;
    QLineEdit* _edit;
    QLabel* _note;
    std::optional<QString> _error;
};

// The objects' on/off switch: a check box drawn as the settings rows' track and thumb.
class ObjToggle final : public QCheckBox {
    Q_OBJECT
public:
    explicit ObjToggle(QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {44, 24}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    [[nodiscard]] bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A row of a label and note with a switch at its right; the whole row flips it.
class ObjSwitch final : public QWidget {
    Q_OBJECT
public:
    ObjSwitch(QString label, std::optional<QString> note, bool value, std::function<void(bool)> onChanged,
              QString key = {}, QWidget* parent = nullptr);
    [[nodiscard]] QCheckBox* box() const { return _box; }
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool _value;
    std::function<void(bool)> _onChanged;
    QCheckBox* _box;
};

// Choice chips over text values, keyed "choice-" and the value.
[[nodiscard]] QWidget* objChoice(const QList<QPair<QString, QString>>& options, const QString& selected,
                                 std::function<void(const QString&)> onChanged, const QString& key = {});
// The chips as a section a change refills in place: over the same options only the chosen chip
// and the callback change.
[[nodiscard]] ObjSection objChoiceSection(const QList<QPair<QString, QString>>& options, const QString& selected,
                                          std::function<void(const QString&)> onChanged, const QString& key = {});

struct ObjFoldSpec final {
    QString title;
    std::optional<QString> trailing;
    std::function<QWidget*()> child;
    bool initiallyOpen = false;
    bool lazy = false;
    std::optional<QRgb> colour;
    QString key;  // the head is keyed "fold-" and this; the open state is kept under it
};

class ObjFold final : public QWidget {
    Q_OBJECT
public:
    ObjFold(ObjFoldSpec spec, ObjKeep* keep, QWidget* parent = nullptr);
    [[nodiscard]] bool isOpen() const { return _open; }
    [[nodiscard]] QWidget* body() const { return _child; }
    void toggle();

private:
    void place();
    ObjFoldSpec _spec;
    QPointer<ObjKeep> _keep;
    QWidget* _head = nullptr;
    QWidget* _child = nullptr;
    bool _open = false;
};

struct ObjRowSpec final {
    QString title;
    std::optional<QString> text;
    std::optional<QRgb> dot;
    std::optional<QRgb> textColour;
    QWidget* trailing = nullptr;
    QWidget* below = nullptr;
    std::function<QWidget*()> expanded;
    std::function<void()> onTap;
    std::optional<QRgb> tint;
    bool initiallyOpen = false;
    std::optional<QRgb> titleColour;
    QString key;
};

class ObjRow final : public QWidget {
    Q_OBJECT
public:
    ObjRow(ObjRowSpec spec, ObjKeep* keep, QWidget* parent = nullptr);
    [[nodiscard]] const ObjRowSpec& spec() const { return _spec; }
    [[nodiscard]] bool isOpen() const { return _open; }
    void tap();
    [[nodiscard]] QLabel* detail() const { return _detail; }
    [[nodiscard]] QWidget* openContent() const { return _content; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void place();
    ObjRowSpec _spec;
    QPointer<ObjKeep> _keep;
    QLabel* _detail = nullptr;
    QWidget* _chevron = nullptr;
    QWidget* _content = nullptr;
    bool _open = false;
};

// A row of a kept list under its key: its look is what the row's fields show and `look`, the figures
// of its open part and of the widgets `widgets` gives it (trailing, below), made with the row.
[[nodiscard]] KeptPart objRowPart(ObjRowSpec spec, ObjKeep* keep, std::function<void(ObjRowSpec&)> widgets = {},
                                  quint64 look = 0);
// A short list of rows as a group kept under `key` (see objKeptList): a change sets the heading's
// texts again, and only the rows whose look changed are made.
[[nodiscard]] ObjSection objRowsSection(ObjKeep* keep, const QString& key, const std::optional<QString>& title,
                                        const std::optional<QString>& trailing, const QList<KeptPart>& rows);

// Puts `now` into the box in that order; widgets leaving it go unless they are in `keep`, which
// the caller holds on to (fields whose typed text must survive).
void restack(QLayout* box, const QList<QWidget*>& now, const QList<QWidget*>& keep = {});

// A form panel: a heading with the title and subtitle, a close mark when given, and the
// children under it, on a faint accent ground.
class ObjPanel final : public QWidget {
    Q_OBJECT
public:
    explicit ObjPanel(QWidget* parent = nullptr);
    // The children are restacked (see restack).
    void show(const QString& title, const std::optional<QString>& subtitle, std::function<void()> onClose,
              const QList<QWidget*>& children, const QList<QWidget*>& keep = {});

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLayout* _body = nullptr;
    QWidget* _head = nullptr;
};

// A tinted area with curved corners around children (forms, the asked withdrawal).
[[nodiscard]] QWidget* objTinted(QRgb tone, qreal share, const QList<QWidget*>& children, int spacing = 10);

}  // namespace quandrel
