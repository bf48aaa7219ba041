/*
 * Shows short texts one at a time over the widget that OverlayHost supplies, in a child bar made
 * on first use and reused. The static entry points fetch that bar and either present a text at
 * once, clearing the queue, or line it up behind the one showing. Presenting applies the look,
 * sets the text, works out the place and starts a timer. The timer or the action button dismisses
 * the bar, which then presents the next queued text.
 */
#include "platform/notices.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

#include "platform/overlay_host.h"

namespace quandrel {
namespace {

NoticeLookFn gLook = nullptr;

// The notice's action: its text alone in the look's action colour, no frame.
class NoticeButton final : public QPushButton {
public:
    explicit NoticeButton(QWidget* parent) : QPushButton(parent) {
        QFont bold = font();
        bold.setWeight(QFont::Bold);
        setFont(bold);
        setCursor(Qt::PointingHandCursor);
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics fm(font());
        return {fm.horizontalAdvance(text()), fm.height()};
    }
    // The layout may not squeeze the button below its text, so a long notice wraps in the label
    // instead.
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

class NoticeBar final : public QWidget {
public:
    explicit NoticeBar(QWidget* host) : QWidget(host) {
        setObjectName(QStringLiteral("NoticeBar"));
        _row = new QHBoxLayout(this);
        _label = new QLabel(this);
        _label->setTextFormat(Qt::PlainText);
        _label->setWordWrap(true);
        _button = new NoticeButton(this);
        _row->addWidget(_label, 1);
        _row->addWidget(_button);
        applyLook();
        _timer.setSingleShot(true);
        QObject::connect(&_timer, &QTimer::timeout, this, [this] { dismiss(); });
        // The action is copied first because dismissing clears it. It runs last, after any queued
        // notice has come up, so a notice the action shows replaces that one.
        QObject::connect(_button, &QPushButton::clicked, this, [this] {
            auto run = _run;
            dismiss();
            if (run) run();
        });
        host->installEventFilter(this);
    }

    // May run while a notice is showing: action and spot are set afresh, so nothing of the
    // previous one remains. The look comes before placing, which depends on its padding and gaps,
    // and restarting the timer gives the new text its full time.
    void present(const QString& text, std::optional<NoticeAction> action, int ms,
                 std::optional<NoticeSpot> spot = std::nullopt) {
        _spot = std::move(spot);
        applyLook();
        _label->setText(text);
        _button->setVisible(action.has_value());
        _run = action ? action->run : nullptr;
        if (action) _button->setText(action->label);
        place();
        QWidget::show();
        raise();
        _timer.start(ms);
    }

    void dismiss() {
        _timer.stop();
        QWidget::hide();
        _run = nullptr;
        if (!queue.empty()) {
            // Copied out, since popping destroys the queue's entry.
            auto [text, ms] = queue.front();
            queue.pop_front();
            present(text, std::nullopt, ms);
        }
    }

    [[nodiscard]] QString text() const { return isVisible() || !isHidden() ? _label->text() : QString(); }
    // Hiding leaves the spot set, so the hidden state has to be checked.
    [[nodiscard]] QString key() const { return !isHidden() && _spot ? _spot->key : QString(); }

    // Waiting texts with their milliseconds, oldest first; they carry neither action nor spot.
    std::deque<std::pair<QString, int>> queue;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) place();
        return false;
    }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) applyLook();
        QWidget::changeEvent(event);
    }

    void paintEvent(QPaintEvent*) override {
        applyLook();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), _look.radius, _look.radius);
        p.fillPath(shape, _look.background);
    }

private:
    // Texts take the look's colours; setPalette with unchanged colours does nothing, so this is
    // cheap enough to run on every paint.
    void applyLook() {
        _look = Notices::look();
        _row->setContentsMargins(_look.padding);
        QPalette text = _label->palette();
        text.setColor(QPalette::WindowText, _look.text);
        _label->setPalette(text);
        QPalette action = _button->palette();
        action.setColor(QPalette::ButtonText, _look.action);
        _button->setPalette(action);
    }

    // A spot is used as given; without one, the look's place is only where freeTop starts. In a
    // host 800 wide, a spot with side 16 and width 0 is 768 wide at x 16, and one with width 300
    // stands at x 250. The height is asked for at the final width because the text wraps.
    void place() {
        QWidget* host = parentWidget();
        if (_spot) {
            const int room = std::max(0, host->width() - 2 * _spot->side);
            const int w = _spot->width > 0 ? std::min(_spot->width, host->width()) : room;
            adjustSize();
            const int h = heightForWidth(w) > 0 ? heightForWidth(w) : sizeHint().height();
            const int x = _spot->width > 0 ? (host->width() - w) / 2 : _spot->side;
            setGeometry(x, host->height() - h - _spot->bottom, w, h);
            return;
        }
        const int room = host->width() - 2 * _look.sideGap;
        const int w = _look.maxWidth > 0 ? qMin(_look.maxWidth, room) : room;
        adjustSize();
        const int h = heightForWidth(w) > 0 ? heightForWidth(w) : sizeHint().height();
        const int x = (host->width() - w) / 2;
        setGeometry(x, freeTop(QRect(x, host->height() - h - _look.bottom, w, h)), w, h);
    }

    // The notice must not cover the control the user is about to press (a page's bottom
    // button, a card's action): from its place at the bottom it moves up above every control
    // it would cover, and stays at the bottom when no free place is left.
    int freeTop(QRect place) {
        QWidget* host = parentWidget();
        const QList<QRect> controls = controlsOn(host);
        const int bottom = place.top();
        // Each move clears the highest of the covered controls, so no control is passed twice and
        // the extra pass confirms the place. With a side gap of 16 and a notice 40 high at top
        // 540, a button at top 530 gives 530 - 8 - 40 = 482; if nothing is covered there, 482 is
        // the answer.
        for (int guard = 0; guard < controls.size() + 1; ++guard) {
            int above = place.top();
            for (const QRect& c : controls) {
                if (c.intersects(place)) above = std::min(above, c.top() - _look.sideGap / 2 - place.height());
            }
            if (above == place.top()) return place.top();
            if (above < _look.sideGap) return bottom;
            place.moveTop(above);
        }
        return bottom;
    }

    // The controls shown on top at their own place, in the host's coordinates.
    QList<QRect> controlsOn(QWidget* host) {
        QList<QRect> found;
        // The notice itself must not hide what lies under it while the others are looked up.
        const bool transparent = testAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
        for (QWidget* w : host->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                                 qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w);
            if (!control || !w->isVisible() || isAncestorOf(w)) continue;
            // Parts clipped away by a parent do not count, as with a button half scrolled out of
            // its area.
            const QRect seen = w->visibleRegion().boundingRect();
            if (seen.isEmpty()) continue;
            const QRect r(w->mapTo(host, seen.topLeft()), seen.size());
            QWidget* top = host->childAt(r.center());
            // A control whose centre lies under another widget is left out; a hit on the control's
            // own child, such as the editor inside a spin box, still counts.
            if (top && (top == w || w->isAncestorOf(top))) found.push_back(r);
        }
        // Put back, or the notice's own button would get no clicks.
        setAttribute(Qt::WA_TransparentForMouseEvents, transparent);
        return found;
    }

    QHBoxLayout* _row;
    QLabel* _label;
    QPushButton* _button;
    NoticeLook _look;
    QTimer _timer;
    std::function<void()> _run;
    std::optional<NoticeSpot> _spot;
};

NoticeBar* bar() {
    static QPointer<NoticeBar> current;
    QWidget* host = OverlayHost::get();
    if (!host) return nullptr;
    // The host owns the bar, so the pointer turns null when the host is destroyed, and a different
    // host gets a bar of its own.
    if (!current || current->parentWidget() != host) current = new NoticeBar(host);
    return current.data();
}

}  // namespace

void Notices::show(const QString& text, std::optional<NoticeAction> action, int durationMs) {
    if (auto* b = bar()) {
        // Otherwise older waiting texts would follow this one.
        b->queue.clear();
        b->present(text, std::move(action), durationMs);
    }
}

void Notices::show(const QString& text, std::optional<NoticeAction> action, int durationMs, NoticeSpot spot) {
    if (auto* b = bar()) {
        b->queue.clear();
        b->present(text, std::move(action), durationMs, std::move(spot));
    }
}

void Notices::enqueue(const QString& text, int durationMs) {
    auto* b = bar();
    if (!b) return;
    // A new bar starts hidden, so the first text is presented at once.
    if (b->isHidden()) b->present(text, std::nullopt, durationMs);
    else b->queue.emplace_back(text, durationMs);
}

void Notices::hide() {
    if (auto* b = bar()) {
        // Emptied first, because dismissing would present the next waiting text.
        b->queue.clear();
        b->dismiss();
    }
}

void Notices::setLook(NoticeLookFn look) { gLook = look; }

NoticeLook Notices::look() {
    if (gLook) return gLook();
    // The fallback sets colours alone: radius, padding and gaps stay zero, and a maximum width of
    // 0 lets the bar span the host.
    const QPalette p = QPalette();
    NoticeLook l;
    l.background = p.color(QPalette::ToolTipBase);
    l.text = p.color(QPalette::ToolTipText);
    l.action = p.color(QPalette::Link);
    return l;
}

QString Notices::currentKey() {
    auto* b = bar();
    return b ? b->key() : QString();
}

QRect Notices::currentGeometry() {
    auto* b = bar();
    return b && !b->isHidden() ? b->geometry() : QRect();
}

QString Notices::currentText() {
    auto* b = bar();
    return b && !b->isHidden() ? b->text() : QString();
}

}  // namespace quandrel
