#pragma once
// The pieces every panel inside the conversation is made of: the scope handing panels their
// services (`InlineHost`), the wrapper that rebuilds a panel when the live figures change
// (`InlineLive`), the rows, pills, actions and waits of a panel, its confirmation and three texts.
#include <QAbstractButton>
#include <QByteArray>
#include <QColor>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "shell/cards/intent_answer.h"
#include "theme/app_theme.h"
#include "shell/cards/shown_object.h"

namespace quandrel {

class ShellLive;
class KitButton;
class Spinner;
class DeskSeenFlag;

// A host service: the call and what it is bound to. Two are the same when both are bound to one
// method of one object; a call made anew (a lambda) is never the same as another.
template <class Arg>
struct HostCall final {
    std::function<void(Arg)> call;
    const void* owner = nullptr;
    QByteArray method;

    template <class T, class R>
    [[nodiscard]] static HostCall bound(T* object, R (T::*member)(Arg)) {
        HostCall c;
        c.call = [object, member](Arg a) { (object->*member)(std::forward<Arg>(a)); };
        c.owner = object;
        c.method = QByteArray(reinterpret_cast<const char*>(&member), int(sizeof member));
        return c;
    }
    [[nodiscard]] static HostCall of(std::function<void(Arg)> fn) { return HostCall{std::move(fn), nullptr, {}}; }

    [[nodiscard]] bool sameAs(const HostCall& other) const {
        if (!call && !other.call) return true;
        return owner && owner == other.owner && method == other.method;
    }
    explicit operator bool() const { return bool(call); }
    void operator()(Arg a) const {
        if (call) call(std::forward<Arg>(a));
    }
};

struct InlineServices final {
    HostCall<const QString&> openSection;
    HostCall<const QString&> ask;
    HostCall<const ShownObject&> showObject;
    QPointer<ShellLive> live;
};

// The scope above the conversation (or a full-screen object) that panels find among their parents.
class InlineHost final : public QWidget {
    Q_OBJECT
public:
    explicit InlineHost(InlineServices services, QWidget* child = nullptr, QWidget* parent = nullptr);

    // The nearest host above the view (the view itself included), or null. A view the host was
    // attached to counts as below it, for a view placed by hand whose parent is not the host.
    [[nodiscard]] static InlineHost* of(const QWidget* view);
    void attachTo(QWidget* view);
    [[nodiscard]] const InlineServices& services() const { return _services; }
    [[nodiscard]] ShellLive* live() const;
    // A panel built without a store takes the one of the host it stands under: true when it took it.
    [[nodiscard]] static bool adoptLive(const QWidget* panel, QPointer<ShellLive>& live);
    [[nodiscard]] QWidget* child() const { return _child; }
    void setChild(QWidget* child);
    // Takes the new services; says `changed()` only when a call differs or the store is another.
    void replace(InlineServices services);

Q_SIGNALS:
    void changed();

private:
    InlineServices _services;
    QWidget* _child = nullptr;
};

// A panel over a builder, rebuilt when the live store changes; while its answer page is off screen
// the changes are held back and caught up with one rebuild when the page is seen again.
class InlineLive final : public QWidget {
    Q_OBJECT
public:
    explicit InlineLive(std::function<QWidget*()> build, QWidget* parent = nullptr);
    ~InlineLive() override;

    // What the builder gave last; null when it gave nothing.
    [[nodiscard]] QWidget* built() const { return _built; }
    [[nodiscard]] int builds() const { return _builds; }
    [[nodiscard]] bool pending() const { return _pending; }
    // Whether a press or a key landed in the panel: only then may it hold what the user set.
    [[nodiscard]] bool touched() const { return _touched; }
    void markTouched() { _touched = true; }
    // Looks the host and the seen flag up again (done on every move to another parent).
    void rebind();

protected:
    bool event(QEvent* event) override;

private:
    void flagChanged();
    void rebuild();
    void liveChanged();
    [[nodiscard]] bool flagSeen() const;
    std::function<QWidget*()> _build;
    QWidget* _built = nullptr;
    QPointer<InlineHost> _host;
    QPointer<QObject> _live;
    QPointer<DeskSeenFlag> _flag;
    QMetaObject::Connection _hostLink;
    QMetaObject::Connection _liveLink;
    QMetaObject::Connection _flagLink;
    bool _pending = false;
    bool _binding = false;
    bool _touched = false;
    int _builds = 0;
};

// ---- the pieces of a panel; each is a plain widget made anew on every rebuild ----

class InlineRow final : public QWidget {
    Q_OBJECT
public:
    InlineRow(QWidget* child, std::function<void()> onTap = {}, std::optional<QColor> tint = std::nullopt,
              QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> _onTap;
    std::optional<QColor> _tint;
};

// Handheld: one row scrolling sideways; computer: a wrapping flow.
[[nodiscard]] QWidget* inlinePills(const QList<QWidget*>& children, QWidget* parent = nullptr);

class InlinePill final : public QWidget {
    Q_OBJECT
public:
    InlinePill(const QString& label, bool selected, std::function<void()> onTap, QColor color = QColor::fromRgba(tone::cyan),
               QWidget* parent = nullptr);
    [[nodiscard]] QString label() const { return _label; }
    // The label as drawn: cut with an ellipsis past the widest a pill may be.
    [[nodiscard]] QString shownLabel() const;
    [[nodiscard]] QColor labelColor() const;
    [[nodiscard]] QColor fillColor() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] QFont labelFont() const;
    QString _label;
    bool _selected;
    std::function<void()> _onTap;
    QColor _color;
};

[[nodiscard]] QWidget* inlineLoading(const QString& text, QWidget* parent = nullptr);
[[nodiscard]] QWidget* inlineError(const QString& message, std::function<void()> onRetry, QWidget* parent = nullptr);
[[nodiscard]] QWidget* inlineEmpty(const QString& text, QWidget* parent = nullptr);

class InlineMore final : public QWidget {
    Q_OBJECT
public:
    InlineMore(const QString& label, std::function<void()> onTap, bool busy = false, QWidget* parent = nullptr);
    [[nodiscard]] KitButton* button() const { return _button; }
    [[nodiscard]] bool busy() const { return _busy; }

private:
    KitButton* _button;
    bool _busy;
};

// A chip: filled with its colour when primary, else the colour faintly behind and on its label.
class InlineAction final : public QAbstractButton {
    Q_OBJECT
public:
    InlineAction(const QString& label, const QString& icon, std::function<void()> onTap, QColor color, bool primary,
                 QWidget* parent = nullptr);
    [[nodiscard]] QAbstractButton* button() { return this; }
    [[nodiscard]] QColor fillColor() const;
    [[nodiscard]] QColor inkColor() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    [[nodiscard]] QFont labelFont() const;
    [[nodiscard]] bool handheld() const;
    QString _icon;
    QColor _color;
    bool _primary;
};

// A modal question over the view: "Отмена" gives false, the confirm button true, any other close false.
QCoro::Task<bool> confirmInline(QWidget* over, QString message, QString title, QString confirmLabel,
                                bool danger = false);

// How long ago: "только что", "N мин назад", "N ч назад", "N дн. назад"; a future time is "только что".
[[nodiscard]] QString inlineAgo(const QDateTime& time, const QDateTime& now = QDateTime::currentDateTime());
// A whole number with its thousands grouped by U+202F and a U+2212 minus.
[[nodiscard]] QString inlineCount(qint64 value);
// Hyphens made non-breaking, so names such as venue ids stay on one line.
[[nodiscard]] QString inlineUnbroken(QString text);

}  // namespace quandrel
