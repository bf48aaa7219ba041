#pragma once
// The pages of the desk chat: the seen flag a page carries to the views inside it, the text
// that decides when a page's view is made anew, the page frame with its pull and entrance, and
// the whole-conversation list of the phone.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "shell/chat/chat_parts.h"
#include "shell/conversation/oracle_thread.h"

class QScrollArea;
class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace quandrel {

// Whether one answer's page is on screen now; notifies only when the value changes.
class DeskSeenFlag final : public QObject {
    Q_OBJECT
public:
    explicit DeskSeenFlag(QObject* parent = nullptr) : QObject(parent) {}
    [[nodiscard]] bool seen() const { return _seen; }
    void setSeen(bool seen);

Q_SIGNALS:
    void changed(bool seen);

private:
    bool _seen = true;
};

// The scope around one answer page that carries its flag to the views inside.
class DeskSeen final : public QWidget {
    Q_OBJECT
public:
    DeskSeen(DeskSeenFlag* flag, QWidget* child, QWidget* parent = nullptr);
    [[nodiscard]] DeskSeenFlag* flag() const { return _flag; }
    [[nodiscard]] QWidget* child() const { return _child; }
    // The nearest page's seen value; true outside the desk.
    [[nodiscard]] static bool now(const QWidget* inside);
    // The nearest page's flag, or null outside the desk.
    [[nodiscard]] static DeskSeenFlag* flagOf(const QWidget* inside);

private:
    QPointer<DeskSeenFlag> _flag;
    QWidget* _child;
};

// Everything a page's view depends on, as one text: an equal text keeps the view.
[[nodiscard]] QString deskPageSignature(const OracleEntry& entry, const ChatParts& parts, bool compact, bool headless);

// One answer on its plate, in a scroll view that can always be pulled; fades in once.
class DeskPage final : public QWidget {
    Q_OBJECT
public:
    // `onPull` none: the page has no pull (a full page of the computer layout).
    // `maxWidth` 0: as wide as the page. `size`, when known, is the page's size to come: the
    // body is then laid out at its width from the start.
    DeskPage(QWidget* body, bool handheld, std::function<void()> onPull, int maxWidth = 0, QSize size = {},
             QWidget* parent = nullptr);
    [[nodiscard]] QWidget* body() const { return _body; }
    [[nodiscard]] QScrollArea* scroll() const { return _scroll; }
    [[nodiscard]] qreal pulled() const { return _pull; }
    // The pull as the scroll view reports it: an overscroll at the top while dragging adds,
    // a negative position sets, the end of a scroll clears.
    void overscrolled(qreal amount);
    void scrolledTo(qreal position);
    void scrollEnded();
    // Starts the entrance, or shows the page at once when motion is held back.
    void enter();
    [[nodiscard]] bool entering() const;
    [[nodiscard]] bool entered() const { return _entered; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkPull();
    QWidget* _body;
    QScrollArea* _scroll;
    std::function<void()> _onPull;
    qreal _pull = 0;
    bool _entered = false;
    QPoint _dragFrom;
    bool _dragTop = false;
    QGraphicsOpacityEffect* _fade = nullptr;
    QVariantAnimation* _rise = nullptr;
};

// The phone's list of every answer in place of the pages.
class DeskWholeThread final : public QWidget {
    Q_OBJECT
public:
    DeskWholeThread(const QList<OracleEntryPtr>& answers, int current, std::function<void(int)> onPick,
                    std::function<void()> onBack, std::function<void(const OracleEntryPtr&)> onClose,
                    QWidget* parent = nullptr);
};

}  // namespace quandrel
