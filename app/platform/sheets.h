#pragma once
// Modal and bottom sheets over the window, as awaitables: open one and co_await its result.
// No nested event loop: the awaiting coroutine is resumed when the sheet finishes.
#include <QColor>
#include <QCoro/QCoroTask>
#include <QPalette>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <optional>

namespace quandrel {

// Carries a sheet's result to the awaiting caller; outlives the sheet, which may go with its window.
class SheetResult final : public QObject {
    Q_OBJECT
public:
    void complete(const QVariant& result) {
        if (_done) return;
        _done = true;
        Q_EMIT ready(result);
    }
Q_SIGNALS:
    void ready(const QVariant& result);

private:
    bool _done = false;
};

// How a sheet looks: the scrim over the window and the panel behind the content. The style
// layer supplies it (platform/ sits below the theme); it is read at every paint, so a switch of
// look shows at once.
struct SheetLook {
    QColor scrim{0, 0, 0, 140};
    QColor panel;   // none: the content paints its own background
    QColor border;  // none: no outline
    qreal radius = 0;
    int edge = 16;  // the least room between the panel and the window's edges
    // What the content inherits: the look's text roles on the panel. A sheet may lie over a
    // window that carries no look of its own.
    std::optional<QPalette> palette;
};
using SheetLookFn = SheetLook (*)();

class ModalSheet : public QWidget {
    Q_OBJECT
public:
    enum class Placement { centre, bottom };

    // The content is the card the user sees; the sheet lays a scrim behind it.
    explicit ModalSheet(QWidget* content, Placement placement = Placement::centre);
    ~ModalSheet() override;

    // A tap on the scrim or Escape finishes with a null result when dismissible.
    void setDismissible(bool dismissible) { _dismissible = dismissible; }
    // A bottom sheet opened from a button rises at that button, just above it, rather than in
    // the middle of the window.
    void setAnchor(QWidget* anchor) { _anchor = anchor; }
    [[nodiscard]] QWidget* content() const { return _content; }

    // Shows the sheet over `over` (with none, over what holds the keys: see hostFor), gives it the
    // keys and waits for its result. The sheet deletes itself once finished; the keys go back to
    // what held them.
    static QCoro::Task<QVariant> present(ModalSheet* sheet, QWidget* over = nullptr);
    // Where a sheet given `over` is laid. With none: over the topmost open sheet, dialog or window
    // that holds the keys, never under it; the window holding the overlay host lays its sheets
    // on that host, which its notices share (a sheet given that window goes there too).
    [[nodiscard]] static QWidget* hostFor(QWidget* over);
    // The open sheet a widget lies in (itself when it is one), or null.
    [[nodiscard]] static ModalSheet* around(const QWidget* widget);

    static void setLook(SheetLookFn look);
    [[nodiscard]] static SheetLook look();
    // A switch of look reaches every open sheet, wherever it lies.
    static void lookChanged();

public Q_SLOTS:
    void finish(const QVariant& result = {});

Q_SIGNALS:
    void finished(const QVariant& result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    virtual void placeContent();

private:
    void takeLook();
    QWidget* _content;
    Placement _placement;
    QPointer<QWidget> _anchor;
    // What held the keys as the sheet opened, and the open sheet it lay in: the keys go back there.
    QPointer<QWidget> _opener;
    QPointer<ModalSheet> _openerSheet;
    bool _dismissible = true;
    bool _finished = false;
    QPointer<SheetResult> _result;
};

// A bottom sheet whose content takes a share of the window's height, full width up to a
// readable maximum: it opens at its start share and its handle drags it between the least and
// the most share. Dragged below the least it closes; it never grows to full screen by itself.
class DraggableSheet final : public ModalSheet {
    Q_OBJECT
public:
    DraggableSheet(QWidget* content, qreal startShare, qreal leastShare = 0.4, qreal mostShare = 0.96);
    // The widget that takes the drag (a drag handle); the content's top edge by default.
    void setHandle(QWidget* handle);
    [[nodiscard]] qreal share() const { return _share; }
    // Moves the top edge by dy pixels (down is positive), as a drag of the handle does.
    void dragBy(qreal dy);
    // A drag ended: below the least share the sheet closes.
    void release();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void placeContent() override;

private:
    qreal _share;
    qreal _least;
    qreal _most;
    qreal _dragShare = -1;  // the share a drag reached, before the clamp
    QPointer<QWidget> _handle;
    qreal _pressY = 0;
    bool _pressed = false;
    int _maxWidth = 760;
};

}  // namespace quandrel
