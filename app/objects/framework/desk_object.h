#pragma once
// The object frame: what an object panel shows (a head with its subtitle and marks, a strip of
// key figures, its sections, one primary action and more behind a sheet) as a plain value, and
// the widget that draws it. The frame holds no data: the object hands it a new value on every
// change, and the frame refills the widgets it has in place; what must outlive a change of kind
// (a form's typed text, an open row) is kept by key in `ObjKeep`.
#include <QColor>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace quandrel {

struct ObjFigure final {
    QString label;
    QString value;
    QRgb color = 0xFFE8F0FA;
    bool operator==(const ObjFigure&) const = default;
    friend size_t qHash(const ObjFigure& f, size_t seed = 0) { return qHashMulti(seed, f.label, f.value, f.color); }
};

struct ObjAct final {
    QString label;
    QString icon;
    std::function<void()> run;  // none: the action is shown but disabled
    bool danger = false;
    QString key;
    QString hint;  // shown only in the more sheet
    [[nodiscard]] bool enabled() const { return bool(run); }
};

// A section of the frame. A plain one is made anew on every change, unless it hands back the
// widget it gave before (a kept one), which then stays where it stands. A keyed one with a
// refill is given the widget it made before under the same key and sets the new content on it;
// it answers false when that widget cannot show it, and is made anew.
struct ObjSection final {
    std::function<QWidget*()> make;
    QString key;
    std::function<bool(QWidget*)> refill;

    ObjSection() = default;
    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, ObjSection> && std::is_invocable_r_v<QWidget*, F&>)
    ObjSection(F f) : make(std::move(f)) {}  // NOLINT: every builder is a section
    ObjSection(QString key, std::function<QWidget*()> make, std::function<bool(QWidget*)> refill)
        : make(std::move(make)), key(std::move(key)), refill(std::move(refill)) {}
    explicit operator bool() const { return bool(make); }
    QWidget* operator()() const { return make ? make() : nullptr; }
};

// Takes a widget out of the frame at once (so it is found no more) and deletes it once the event
// that led here is done: it may be the control whose tap asked for the change.
void objRetire(QWidget* w);

struct DeskObject final {
    QList<ObjFigure> figures;
    QList<ObjSection> sections;
    std::optional<ObjAct> primary;
    QList<ObjAct> more;
    std::optional<QString> subtitle;
    std::function<void()> onRefresh;  // none: no refresh mark
    bool busy = false;
    QString kind;
};

// What an object keeps across rebuilds of its frame: the open state of rows and folds by key,
// and widgets by key (forms, the open content of a row), which are lifted out of the old frame
// before it goes and put into the new one.
class ObjKeep final : public QWidget {
    Q_OBJECT
public:
    explicit ObjKeep(QWidget* owner);
    ~ObjKeep() override;

    [[nodiscard]] bool isOpen(const QString& key, bool initially);
    void setOpen(const QString& key, bool open);
    [[nodiscard]] bool hasOpen(const QString& key) const { return _open.contains(key); }
    // The widget kept under the key, made by `make` the first time.
    QWidget* widget(const QString& key, const std::function<QWidget*()>& make);
    [[nodiscard]] QWidget* find(const QString& key) const;
    [[nodiscard]] bool holds(const QWidget* w) const;
    void drop(const QString& key);
    // Lifts every kept widget out of the frame about to go; the focus comes back on `settle`.
    void rescue();
    // The kept widgets placed again that `settle` will show.
    [[nodiscard]] QList<QWidget*> comingBack() const;
    void settle();
    // Lifts the kept widgets inside `going` (not `going` itself) out of it before it goes; the
    // focus they hold comes back on `settle`.
    void rescueFrom(QWidget* going);
    // A kept widget a frame has taken out of its column but still holds, hidden: `settle` leaves
    // it hidden until the frame places it again.
    void park(QWidget* w);
    void unpark(QWidget* w);

private:
    QHash<QString, bool> _open;
    QHash<QString, QPointer<QWidget>> _kept;
    QList<QPointer<QWidget>> _parked;
    QPointer<QWidget> _focus;
};

// The primary button of the foot.
class ObjPrimary final : public QWidget {
    Q_OBJECT
public:
    explicit ObjPrimary(ObjAct act, QWidget* parent = nullptr);
    [[nodiscard]] const ObjAct& act() const { return _act; }
    void setAct(ObjAct act);
    void tap();
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ObjAct _act;
};

// The square more button; a tap opens the sheet of further actions and, once it has closed,
// runs the one chosen.
class ObjMore final : public QWidget {
    Q_OBJECT
public:
    explicit ObjMore(QList<ObjAct> acts, QWidget* parent = nullptr);
    [[nodiscard]] const QList<ObjAct>& acts() const { return _acts; }
    void setActs(QList<ObjAct> acts);
    QCoro::Task<> open();
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<ObjAct> _acts;
};

// Shows the sheet of actions over the window; gives the index chosen, or none.
QCoro::Task<std::optional<int>> pickObjAct(QWidget* over, QList<ObjAct> acts);

// The dark rounded ground of the object sheets (its foot runs past the sheet's edge).
class ObjectSheetGround final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override;
};

// Draws a DeskObject. A new value of the same kind refills the widgets in place: the head's
// texts and marks, the figures when they differ, each section (kept ones stay where they stand,
// keyed ones refill the widget made before) and the foot's actions; focus, scroll position and
// kept widgets are left alone. A new kind, or a move between handheld and wide, builds the body
// anew.
class DeskObjectView final : public QWidget {
    Q_OBJECT
public:
    explicit DeskObjectView(DeskObject object, ObjKeep* keep = nullptr, QWidget* parent = nullptr);
    void setObject(DeskObject object);
    [[nodiscard]] const DeskObject& object() const { return _object; }
    // Whether the head offers the full-screen mark (read when the frame is built).
    [[nodiscard]] bool offersFullScreen() const;
    // How many times the body has been built (the first time included).
    [[nodiscard]] int builds() const { return _builds; }

protected:
    bool event(QEvent* event) override;

private:
    struct Slot {
        QString key;
        QPointer<QWidget> widget;
    };
    // One item of the column: a gap, a widget or a row.
    struct Laid {
        int gap = 0;
        QWidget* widget = nullptr;
        QHBoxLayout* row = nullptr;
        bool operator==(const Laid&) const = default;
    };
    void rebuild();
    void refill();
    void refillHead();
    void refillFigures();
    void refillSections();
    void refillFoot();
    void lay(const std::vector<Laid>& items);
    void runRefresh() const;

    DeskObject _object;
    QPointer<ObjKeep> _keep;
    QWidget* _body = nullptr;
    QVBoxLayout* _column = nullptr;
    bool _scopeSeen = false;
    bool _handheld = false;
    int _builds = 0;
    QHBoxLayout* _headRow = nullptr;
    QLabel* _subtitle = nullptr;
    QWidget* _mark = nullptr;  // the refresh mark or, while busy, the spinner
    bool _markBusy = false;
    QWidget* _expand = nullptr;
    QWidget* _strip = nullptr;
    QList<ObjFigure> _figures;
    std::vector<Slot> _slots;
    QHBoxLayout* _footRow = nullptr;
    ObjPrimary* _primary = nullptr;
    ObjMore* _more = nullptr;
    std::vector<Laid> _laid;
};

// The frame that fills a panel: a view over the panel's keep, laid out as the panel's only child.
[[nodiscard]] DeskObjectView* objPanelFrame(QWidget* panel, ObjKeep* keep);

// A panel drawn in that frame: its keep and frame are made first, under the object name `name`.
class FramedPanel : public QWidget {
    Q_OBJECT
public:
    [[nodiscard]] DeskObjectView* frame() const { return _frame; }

protected:
    FramedPanel(const QString& name, QWidget* parent);

    ObjKeep* _keep = nullptr;
    DeskObjectView* _frame = nullptr;
};

// The section of a first read not answered yet: its failure with a retry, else the reading row.
[[nodiscard]] ObjSection objAwaitedSection(const std::exception_ptr& failure, const QString& reading,
                                           std::function<void()> retry);

// The reading row as a section: a refill keeps its spinner turning and sets the text.
[[nodiscard]] ObjSection objReadingSection(const QString& reading);

// The notice at the foot of the window; replaces the one shown.
void objSay(QWidget* context, const QString& text);

// The failure row of a load: the prefix, ": " and the failure's message, and a retry.
[[nodiscard]] QWidget* objectError(const QString& prefix, const std::exception_ptr& failure,
                                   std::function<void()> retry, QWidget* parent = nullptr);
// The failure's text as shown: an ApiException's message, else the text for the failure.
[[nodiscard]] QString objFailureText(const std::exception_ptr& failure);

// The object of a section not yet shown as one, found by its kind: the conversation's own panel
// of a pending section.
class PendingSectionObject final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kKind = QStringLiteral("section-pending");
    PendingSectionObject(QString sectionId, QString title, QWidget* parent = nullptr);
    [[nodiscard]] const QString& sectionId() const { return _sectionId; }
    [[nodiscard]] QWidget* panel() const { return _panel; }

private:
    QString _sectionId;
    QWidget* _panel = nullptr;
};

}  // namespace quandrel
