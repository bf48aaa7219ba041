#pragma once
// The pieces of the hub-style objects (skins, sales, portfolio and the report objects): a head
// with caption, refresh, full-screen and more marks, figures, chips and a search field, tinted
// rows, label-and-value lines, stats, notes, headings, folds and a loading placeholder; the
// sheet of further functions, and the focus scope through which a typed request opens a fold.
#include <QAbstractButton>
#include <QColor>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "objects/framework/desk_object.h"
#include "shell/cards/object_focus.h"
#include "widgets/kit/kept_column.h"

class QLayout;
class QLineEdit;

namespace quandrel {

struct ObjectFn final {
    QString id;
    QString label;
    QString icon;
    std::function<void()> action;
    bool danger = false;
};

// "Ещё N: " and the first three labels, always ending in "…".
[[nodiscard]] QString objectMoreTip(const QList<ObjectFn>& fns);
// Opens the function sheet over the window and runs the one picked once it has closed.
QCoro::Task<> openObjectMore(QWidget* context, QList<ObjectFn> fns);

struct ObjectHeadSpec final {
    std::optional<QString> caption;
    std::function<void()> refresh;
    bool busy = false;
    std::function<QWidget*()> full;  // the object made anew for the full-screen page
    QString title;
    QList<ObjectFn> fns;
};

class ObjectHead final : public QWidget {
    Q_OBJECT
public:
    explicit ObjectHead(ObjectHeadSpec spec, QWidget* parent = nullptr);
    [[nodiscard]] bool offersFullScreen() const { return _expand != nullptr; }

protected:
    bool event(QEvent* event) override;

private:
    void build();
    ObjectHeadSpec _spec;
    QWidget* _expand = nullptr;
    bool _placed = false;
};

[[nodiscard]] QWidget* objectFigures(const QList<ObjFigure>& figures);

class ObjectChip final : public QAbstractButton {
    Q_OBJECT
public:
    ObjectChip(QString label, bool selected, std::function<void()> onTap, QColor accent, QString icon = {},
               bool caret = false, QWidget* parent = nullptr);
    [[nodiscard]] bool selected() const { return _selected; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool _selected;
    QColor _accent;
    QString _icon;
    bool _caret;
};

// A chip that opens a menu of options; choosing one calls `onSelected` with its value.
[[nodiscard]] ObjectChip* objectChoiceChip(const QString& label, bool highlighted,
                                           const QList<QPair<QString, QString>>& options,
                                           std::function<void(const QString&)> onSelected, QColor accent,
                                           const QString& icon = {});
// Handheld: one row scrolling sideways; else wrapped rows. Nothing for an empty list.
[[nodiscard]] QWidget* objectChips(const QList<QWidget*>& items);

// The period chips of a report object: one chip a period of days, the chosen one selected, each
// named `<name>-<days>`; a tap calls choose with the chip's days.
struct ObjectPeriod final {
    int days = 0;
    QString label;
};
[[nodiscard]] QWidget* objectPeriodChips(const QList<ObjectPeriod>& periods, int chosen, const QColor& accent,
                                         const QString& name, const std::function<void(int)>& choose);

class ObjectRow final : public QWidget {
    Q_OBJECT
public:
    ObjectRow(QWidget* child, std::function<void()> onTap, bool highlighted, std::optional<QColor> accent,
              QWidget* parent = nullptr);
    [[nodiscard]] QColor ground() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> _onTap;
    bool _highlighted;
    std::optional<QColor> _accent;
};

[[nodiscard]] QWidget* objectLineView(const QString& label, const QString& value, QColor valueColour,
                                      const std::optional<QString>& detail = std::nullopt,
                                      const std::optional<QString>& tooltip = std::nullopt, bool secondary = false);
[[nodiscard]] QWidget* objectStat(const QString& value, const QString& label, QColor colour);
[[nodiscard]] QWidget* objectNote(const QString& text, QColor colour);
[[nodiscard]] QWidget* objectHeading(const QString& text, QWidget* trailing = nullptr);
[[nodiscard]] QWidget* objectSkeleton(int rows, const std::optional<QString>& caption = std::nullopt);

struct ObjectFoldSpec final {
    QString title;
    std::optional<QString> summary;
    std::function<QWidget*()> content;
    bool openAtFirst = false;
    std::optional<QColor> closedColour;
    QString id;
};

class ObjectFold final : public QWidget {
    Q_OBJECT
public:
    // The open state is kept in `keep` under the id, so a rebuilt object keeps it.
    ObjectFold(ObjectFoldSpec spec, ObjKeep* keep, QWidget* parent = nullptr);
    [[nodiscard]] bool isOpen() const { return _open.value_or(false); }
    void toggle();

protected:
    bool event(QEvent* event) override;

private:
    void decide();
    void place();
    ObjectFoldSpec _spec;
    QPointer<ObjKeep> _keep;
    QWidget* _head = nullptr;
    QWidget* _content = nullptr;
    std::optional<bool> _open;
};

// A note named and keyed `name`, made anew when its text or colour changes.
[[nodiscard]] KeptPart objectNotePart(const QString& name, const QString& text, QRgb colour);
// The look of a list's first `most` rows, each by `row`, and of its length.
template <class List, class Row>
[[nodiscard]] quint64 lookOfRows(const List& list, const Row& row, size_t most = size_t(-1)) {
    quint64 look = lookOf(quint64(list.size()));
    for (size_t i = 0; i < size_t(list.size()) && i < most; ++i) look = lookOf(look, row(list[i]));
    return look;
}

// The body of a hub-style object: a kept column made anew only when the body's kind changes
// (reading, failed, empty, ready). A part it lets go hands the kept widgets inside back to the keep.
KeptColumn* objectKeptBody(QWidget* owner, QWidget*& body, int& kind, int now, ObjKeep* keep, int spacing);
// Its parts. One keyed `key`, its widget named so when `named`.
[[nodiscard]] KeptPart objectPart(const QString& key, quint64 look, std::function<QWidget*()> make, bool named = false);
// Their looks worked out from what they show; `look` adds what their closures read (for a fold,
// what its content shows). The head is the part "head", its look counting the busy flag.
[[nodiscard]] KeptPart objectFiguresPart(const QList<ObjFigure>& figures);
[[nodiscard]] KeptPart objectHeadPart(ObjectHeadSpec spec, quint64 look = 0);
// Keyed by its id; its widget named `name` when one is given.
[[nodiscard]] KeptPart objectFoldPart(ObjectFoldSpec spec, ObjKeep* keep, quint64 look, const QString& name = {});

class ObjectSearch final : public QWidget {
    Q_OBJECT
public:
    ObjectSearch(QString text, QString hint, std::function<void(const QString&)> onSearch, QWidget* parent = nullptr);
    // A new query from the object: followed while not editing.
    void setText(const QString& text);
    void startEditing();
    void typed(const QString& text);
    void commit();
    [[nodiscard]] bool editing() const { return _editing; }
    [[nodiscard]] QLineEdit* field() const { return _field; }
    [[nodiscard]] QTimer& pause() { return _pause; }
    static constexpr int kPauseMs = 320;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void switchTo(bool editing);
    QString _text;
    QString _hint;
    std::function<void(const QString&)> _onSearch;
    QLineEdit* _field = nullptr;
    QWidget* _chipRow = nullptr;
    QTimer _pause;
    bool _editing = false;
};

}  // namespace quandrel
