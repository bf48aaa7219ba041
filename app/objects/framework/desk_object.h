#pragma once
// The object frame: what an object panel shows (a head with its subtitle and marks, a strip of
// key figures, its sections, one primary action and more behind a sheet) as a plain value, and
// the widget that draws it. The frame holds no data: the object rebuilds it on every change, and
// what must outlive a rebuild (a form's typed text, an open row) is kept by key in `ObjKeep`.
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

class QPushButton;

namespace quandrel {

struct ObjFigure final {
    QString label;
    QString value;
    QRgb color = 0xFFE8F0FA;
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

// A section of the frame, made anew on every rebuild.
using ObjSection = std::function<QWidget*()>;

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
    void settle();

private:
    QHash<QString, bool> _open;
    QHash<QString, QPointer<QWidget>> _kept;
    QPointer<QWidget> _focus;
};

// The primary button of the foot.
class ObjPrimary final : public QWidget {
    Q_OBJECT
public:
    explicit ObjPrimary(ObjAct act, QWidget* parent = nullptr);
    [[nodiscard]] const ObjAct& act() const { return _act; }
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

class DeskObjectView final : public QWidget {
    Q_OBJECT
public:
    explicit DeskObjectView(DeskObject object, ObjKeep* keep = nullptr, QWidget* parent = nullptr);
    void setObject(DeskObject object);
    [[nodiscard]] const DeskObject& object() const { return _object; }
    // Whether the head offers the full-screen mark (read when the frame is built).
    [[nodiscard]] bool offersFullScreen() const;

protected:
    bool event(QEvent* event) override;

private:
    void rebuild();
    DeskObject _object;
    QPointer<ObjKeep> _keep;
    QWidget* _body = nullptr;
    bool _scopeSeen = false;
};

// The frame that fills a panel: a view over the panel's keep, laid out as the panel's only child.
[[nodiscard]] DeskObjectView* objPanelFrame(QWidget* panel, ObjKeep* keep);

// The section of a first read not answered yet: its failure with a retry, else the reading row.
[[nodiscard]] ObjSection objAwaitedSection(const std::exception_ptr& failure, const QString& reading,
                                           std::function<void()> retry);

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
