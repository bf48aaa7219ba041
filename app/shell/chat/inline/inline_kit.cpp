/*
 * Supplies the parts inline panels are made of: a host that offers services to the widgets below
 * it, a wrapper that rebuilds its panel when those services or the live store change, and the
 * rows, pills, buttons and messages inside. A wrapper finds its host by walking up the parents and
 * is told when the host's services are replaced. A change in the store rebuilds the panel at once
 * if it counts as seen; otherwise it waits for the seen flag. Most sizes come from style values
 * picked by whether the chat scale around the widget is handheld.
 */
#include "shell/chat/inline/inline_kit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "l10n/inline_texts.h"
#include "platform/sheets.h"
#include "shell/cards/chat_scale.h"
#include "shell/chat/desk/desk_pages.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/inline_kit_style.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/scroll_setups.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {

namespace {

// Texts shown whole: more lines than any panel text takes.
constexpr int kWholeText = 40;

namespace it = inline_texts;
const InlineKitStyle& kit() { return style::inlineKit; }

// Sets the alpha outright, so an alpha the colour already had is replaced, not multiplied.
QColor inlineTinted(QColor c, qreal alpha) {
    c.setAlphaF(float(alpha));
    return c;
}

bool handheldOf(const QWidget* view) { return ChatScale::of(view).isHandheld(); }

// Property under which attachTo() leaves a host on a view and of() looks for it.
constexpr const char* kAttachedHost = "inlineHost";

// Marks the panel a press or a key lands in: what the user set in a panel (folds, forms, open
// rows) starts with one, and a panel nobody touched is the same when built again.
class PanelTouches final : public QObject {
public:
    using QObject::QObject;

protected:
    // Sits on the application and so sees events of every object in it. It only takes note: each
    // path returns false, and the event goes on to its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::TouchBegin:
            break;
        default:
            return false;
        }
        // Window objects get presses and keys as well and are not widgets; the cast below is valid
        // only after this check.
        if (!watched->isWidgetType()) return false;
        // Through popups too: a list opened from a panel has the panel's field among its parents.
        for (QWidget* w = static_cast<QWidget*>(watched); w != nullptr; w = w->parentWidget()) {
            if (auto* live = qobject_cast<InlineLive*>(w)) {
                live->markTouched();
                break;
            }
        }
        return false;
    }
};

// One filter serves all panels. The pointer empties itself when the application object deletes the
// filter, so a later application object gets a new one; with no application yet, the next panel
// built tries again.
void watchPanelTouches() {
    static QPointer<PanelTouches> touches;
    if (touches || !qApp) return;
    touches = new PanelTouches(qApp);
    qApp->installEventFilter(touches);
}

}  // namespace

// ---- InlineHost ----

InlineHost::InlineHost(InlineServices services, QWidget* child, QWidget* parent)
    : QWidget(parent), _services(std::move(services)) {
    setObjectName(QStringLiteral("inline-host"));
    auto* layout = flushColumn(this);
    setChild(child);
}

// The nearest host wins, and the view itself is looked at first. At each step a widget that is a
// host comes before one attached to it by property, so a view can be given a host without being
// placed inside it. Returns null when the walk reaches the top.
InlineHost* InlineHost::of(const QWidget* view) {
    for (const QWidget* w = view; w; w = w->parentWidget()) {
        if (auto* host = qobject_cast<InlineHost*>(const_cast<QWidget*>(w))) return host;
        if (auto* attached = qobject_cast<InlineHost*>(w->property(kAttachedHost).value<QObject*>())) return attached;
    }
    return nullptr;
}

// The property holds a plain pointer and gives no ownership: the host has to live as long as the
// view may be asked for it.
void InlineHost::attachTo(QWidget* view) {
    if (view) view->setProperty(kAttachedHost, QVariant::fromValue<QObject*>(this));
}

// The layout takes the new child over. The old one is deleted later rather than at once, so the
// swap can be started from one of its own handlers. Null leaves the host empty.
void InlineHost::setChild(QWidget* child) {
    if (child == _child) return;
    if (_child) {
        layout()->removeWidget(_child);
        _child->deleteLater();
    }
    _child = child;
    if (_child) layout()->addWidget(_child);
}

void InlineHost::replace(InlineServices services) {
    // Compared before the new services are moved in, as afterwards nothing is left to compare
    // with. An equal set sends no signal, since each signal makes every wrapper bound to this host
    // rebuild its panel.
    const bool differs = !services.openSection.sameAs(_services.openSection) || !services.ask.sameAs(_services.ask) ||
                         !services.showObject.sameAs(_services.showObject) ||
                         services.live.data() != _services.live.data();
    _services = std::move(services);
    if (differs) Q_EMIT changed();
}

// ---- InlineLive ----

InlineLive::InlineLive(std::function<QWidget*()> build, QWidget* parent) : QWidget(parent), _build(std::move(build)) {
    setObjectName(QStringLiteral("inline-live"));
    watchPanelTouches();
    // The layout has to exist before rebuild(), which puts the panel into it.
    auto* layout = flushColumn(this);
    rebind();
    rebuild();
}

// The links are cut while the object is still whole, so no signal can reach rebuild() during the
// rest of the teardown.
InlineLive::~InlineLive() {
    disconnect(_hostLink);
    disconnect(_liveLink);
    disconnect(_flagLink);
}

// Looks up the host, its live store and the seen flag again and moves a connection only where the
// object has changed, so repeated calls never leave two connections to the same one. It doesn't
// rebuild; callers that need that do it themselves. The _binding guard turns a nested call into a
// no-op.
void InlineLive::rebind() {
    if (_binding) return;
    _binding = true;
    InlineHost* host = InlineHost::of(parentWidget());
    // _host gives null once the host is deleted, so a lost host is handled like a changed one.
    if (host != _host.data()) {
        disconnect(_hostLink);
        _host = host;
        // A host that now offers other services: the panel is built again with them.
        if (host) _hostLink = connect(host, &InlineHost::changed, this, [this] {
            // Binding comes first: the new services may bring another live store, and the link has
            // to move to it.
            rebind();
            rebuild();
        });
    }
    QObject* live = host ? static_cast<QObject*>(host->live()) : nullptr;
    if (live != _live.data()) {
        disconnect(_liveLink);
        _live = live;
        // The object is remembered whatever its type, but only a LiveFigures has a change signal
        // to follow.
        if (auto* store = qobject_cast<LiveFigures*>(live))
            _liveLink = connect(store, &LiveFigures::changed, this, &InlineLive::liveChanged);
    }
    DeskSeenFlag* flag = DeskSeen::flagOf(parentWidget());
    if (flag != _flag.data()) {
        disconnect(_flagLink);
        _flag = flag;
        if (flag) _flagLink = connect(flag, &DeskSeenFlag::changed, this, &InlineLive::flagChanged);
    }
    _binding = false;
}

// A panel with no flag above it counts as seen, so it never waits.
bool InlineLive::flagSeen() const { return !_flag || _flag->seen(); }

void InlineLive::liveChanged() {
    // An object panel follows the store itself and keeps its state (forms, open rows).
    if (_built && _built->property("quandrel.updatesInPlace").toBool()) return;
    if (flagSeen()) {
        rebuild();
    } else {
        // Changes while unseen are not counted: three in a row lead to one rebuild when the flag
        // turns.
        _pending = true;
    }
}

void InlineLive::flagChanged() {
    if (flagSeen() && _pending) {
        _pending = false;
        rebuild();
    }
}

void InlineLive::rebuild() {
    // The new panel is built while the old one is still in place. An empty builder, or one that
    // returns null, leaves the wrapper with no panel.
    QWidget* fresh = _build ? _build() : nullptr;
    ++_builds;
    if (_built) {
        layout()->removeWidget(_built);
        // deleteLater() keeps the old panel until control returns to the event loop; hidden, it
        // can't show beside the new one meanwhile.
        _built->hide();
        _built->deleteLater();
    }
    _built = fresh;
    if (_built) {
        layout()->addWidget(_built);
        // The embedded view decides whether it grows.
        setSizePolicy(_built->sizePolicy());
        // The minimum height is copied once per build; a panel that changes its own later doesn't
        // pass it on through here.
        setMinimumHeight(_built->minimumHeight());
    }
}

bool InlineLive::event(QEvent* event) {
    // A page moved into a pane is reparented: its host and flag may be others now.
    if (event->type() == QEvent::ParentChange) rebind();
    return QWidget::event(event);
}

// ---- InlineRow ----

InlineRow::InlineRow(QWidget* child, std::function<void()> onTap, std::optional<QColor> tint, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)), _tint(tint) {
    setObjectName(QStringLiteral("inline-row"));
    // The gap to the next row is part of this widget: with a rowGap of 6 the bottom margin is 16,
    // and paintEvent() ends the box 6 px above the widget's edge, which leaves 10 px of padding on
    // both sides of the child.
    auto* layout = columnLayout(this, QMargins(12, 10, 12, 10 + kit().rowGap));
    if (child) layout->addWidget(child);
    if (_onTap) setCursor(Qt::PointingHandCursor);
}

void InlineRow::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const QColor fill = _tint ? inlineTinted(*_tint, kit().rowTintAlpha) : inlineTinted(Qt::white, kit().rowPlainAlpha);
    QRectF box = QRectF(rect()).adjusted(0, 0, 0, -kit().rowGap);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, kit().rowRadius, kit().rowRadius);
}

void InlineRow::mouseReleaseEvent(QMouseEvent* event) {
    // Counts as a tap only when the left button is let go inside, so dragging off the row cancels
    // it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
    QWidget::mouseReleaseEvent(event);
}

// ---- pills ----

namespace {

// The pills laid out for the place they end up in: the scale is known only once the box has a
// window, and a pane can change it, so the arrangement follows every resize.
class PillsBox final : public QWidget {
public:
    PillsBox(const QList<QWidget*>& children, QWidget* parent) : QWidget(parent) {
        // Kept as guarded pointers: a pill deleted elsewhere becomes null and is skipped when the
        // box is laid out again.
        for (QWidget* pill : children) _pills.append(pill);
        setObjectName(QStringLiteral("inline-pills"));
        auto* outer = flushColumn(this);
        // A first guess from the parent's scale; resizeEvent() corrects it once the box has its
        // own place.
        arrange(handheldOf(parent));
    }
    [[nodiscard]] bool scrolls() const { return _scrolls; }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        const bool handheld = handheldOf(this);
        // _scrolls remembers the current arrangement, so a resize that doesn't change the scale
        // leaves the pills where they are.
        if (handheld != _scrolls) arrange(handheld);
    }

private:
    void arrange(bool handheld) {
        // The pills are children of the old holder and would be deleted with it, so they are taken
        // out first. Losing the parent also hides them, which is why each one is shown again
        // below.
        for (QWidget* pill : _pills)
            if (pill) pill->setParent(nullptr);
        if (_holder) {
            layout()->removeWidget(_holder);
            delete _holder;
        }
        _scrolls = handheld;
        if (handheld) {
            auto* scroll = new QScrollArea(this);
            asStripScroll(scroll);
            // The row lies on the panel: nothing of the scroll view's own shows.
            scroll->setAutoFillBackground(false);
            auto* strip = new QWidget;
            strip->setAutoFillBackground(false);
            auto* row = flushRow(strip, kit().pillGap);
            int height = 0;
            for (QWidget* pill : _pills)
                if (pill) {
                    row->addWidget(pill);
                    pill->show();
                    // The strip is as high as its tallest pill: hints of 28, 28 and 32 give 32.
                    // With no pills it is 0.
                    height = qMax(height, pill->sizeHint().height());
                }
            // Keeps the pills at the left when they don't fill the strip.
            row->addStretch(1);
            scroll->setWidget(strip);
            strip->setAutoFillBackground(false);  // setWidget turns it on
            scroll->setFixedHeight(height);
            _holder = scroll;
        } else {
            auto* flowBox = new QWidget(this);
            // On a larger scale the pills wrap onto further lines with the same gap both ways, so
            // nothing has to scroll.
            auto* flow = new WrapLayout(kit().pillGap, kit().pillGap, flowBox);
            for (QWidget* pill : _pills)
                if (pill) {
                    flow->addWidget(pill);
                    pill->show();
                }
            _holder = flowBox;
        }
        layout()->addWidget(_holder);
    }

    QList<QPointer<QWidget>> _pills;
    QWidget* _holder = nullptr;
    bool _scrolls = false;
};

}  // namespace

QWidget* inlinePills(const QList<QWidget*>& children, QWidget* parent) { return new PillsBox(children, parent); }

InlinePill::InlinePill(const QString& label, bool selected, std::function<void()> onTap, QColor color, QWidget* parent)
    : QWidget(parent), _label(label), _selected(selected), _onTap(std::move(onTap)), _color(color) {
    setObjectName(QStringLiteral("inline-pill"));
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont InlinePill::labelFont() const {
    // The scale is looked up on each call, so the font follows the pill when it is moved to
    // another place.
    return AppTheme::textFont(style::chatScale.figure.at(handheldOf(this)), QFont::Bold);
}

// pillMaxWidth limits the text, not the pill: at 200 with a padding of 12, the widest pill is 224.
// The full label stays available as the accessible name.
QString InlinePill::shownLabel() const {
    return QFontMetrics(labelFont()).elidedText(_label, Qt::ElideRight, kit().pillMaxWidth);
}

// A selected label is its colour moved towards white by pillSelectedLift, channel by channel: a
// red of 0.2 with a lift of 0.25 gives 0.2 + 0.8 × 0.25 = 0.4. A lift of 0 keeps the colour and 1
// gives white.
QColor InlinePill::labelColor() const {
    if (!_selected) return QColor::fromRgba(kit().pillPlainLabel);
    const QColor white(Qt::white);
    const qreal t = kit().pillSelectedLift;
    return QColor::fromRgbF(float(_color.redF() + (white.redF() - _color.redF()) * t),
                            float(_color.greenF() + (white.greenF() - _color.greenF()) * t),
                            float(_color.blueF() + (white.blueF() - _color.blueF()) * t));
}

QColor InlinePill::fillColor() const {
    return _selected ? inlineTinted(_color, kit().pillSelectedAlpha) : inlineTinted(Qt::white, kit().pillPlainAlpha);
}

QSize InlinePill::sizeHint() const {
    const int h = int(kit().pillHeight.at(handheldOf(this)));
    // Measures the shortened label, the same text paintEvent() draws. The size policy is Fixed, so
    // a hint taken from the full label would leave empty space in the pill.
    const int text = QFontMetrics(labelFont()).horizontalAdvance(shownLabel());
    return {text + 2 * kit().pillPadding, h};
}

void InlinePill::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const QRectF box = rect();
    p.setPen(Qt::NoPen);
    p.setBrush(fillColor());
    // A radius of half the height makes the ends round at every scale.
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setFont(labelFont());
    p.setPen(labelColor());
    p.drawText(rect().adjusted(kit().pillPadding, 0, -kit().pillPadding, 0), Qt::AlignCenter, shownLabel());
}

void InlinePill::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
    QWidget::mouseReleaseEvent(event);
}

// ---- waits and messages ----

QWidget* inlineLoading(const QString& text, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("inline-loading"));
    auto* row = rowLayout(box, QMargins(0, 4, 0, 4), 8);
    auto* ring = new Spinner(kit().loadingRing, 2, box);
    ring->setColor(QColor::fromRgba(kit().accent));
    row->addWidget(ring);
    // The font size is picked from the parent's scale when the box is built and doesn't follow a
    // later change.
    row->addWidget(plainLabel(text, AppTheme::textFont(kit().waitSize.at(handheldOf(parent))),
                              QColor::fromRgba(kit().waitText), box),
                   1);
    return box;
}

QWidget* inlineError(const QString& message, std::function<void()> onRetry, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("inline-error"));
    auto* row = rowLayout(box, QMargins(0, 4, 0, 4), 8);
    // Icon and button are aligned to the top, so they stay beside the first line when the message
    // takes several.
    row->addWidget(new IconView(QStringLiteral("cloud_off"), 18, QColor::fromRgba(kit().errorMark), box), 0,
                   Qt::AlignTop);
    const QRgb ink = kit().errorText;
    auto* text = new ClampedText(message, AppTheme::textFont(kit().waitSize.at(handheldOf(parent))),
                                 [ink] { return QColor::fromRgba(ink); }, kit().errorLines, box);
    text->setObjectName(QStringLiteral("inline-error-text"));
    row->addWidget(text, 1);
    auto* again = new KitButton(ButtonKind::text, it::retry, box);
    again->setObjectName(QStringLiteral("inline-error-retry"));
    // The button is there even without a retry function, and a press then does nothing.
    QObject::connect(again, &QPushButton::clicked, box, [onRetry = std::move(onRetry)] {
        if (onRetry) onRetry();
    });
    row->addWidget(again, 0, Qt::AlignTop);
    return box;
}

QWidget* inlineEmpty(const QString& text, QWidget* parent) {
    // Only the number is captured for the colour function, which can be called after this function
    // has returned.
    const QRgb ink = kit().waitText;
    auto* label = new ClampedText(text, AppTheme::textFont(kit().waitSize.at(handheldOf(parent))),
                                  [ink] { return QColor::fromRgba(ink); }, kWholeText, parent);
    label->setLineHeight(kit().emptyLineHeight);
    label->setObjectName(QStringLiteral("inline-empty"));
    return label;
}

ShellLive* InlineHost::live() const { return _services.live.data(); }

// Fills an empty pointer from the nearest host and returns true only on the call that filled it,
// so the caller can do its first setup there. A pointer already set is kept, even if the host now
// has another store; once that store is deleted the pointer is empty and can be filled again.
bool InlineHost::adoptLive(const QWidget* panel, QPointer<ShellLive>& live) {
    if (live) return false;
    const InlineHost* host = of(panel);
    if (!host || !host->live()) return false;
    live = host->live();
    return true;
}

InlineMore::InlineMore(const QString& label, std::function<void()> onTap, bool busy, QWidget* parent)
    : QWidget(parent), _button(new KitButton(ButtonKind::text, label, this)), _busy(busy) {
    setObjectName(QStringLiteral("inline-more"));
    auto* row = flushRow(this);
    _button->setIconName(QStringLiteral("expand_more"));
    _button->setAccent(QColor::fromRgba(kit().accent));
    _button->setMinimumHeight(int(kit().moreHeight.at(handheldOf(parent))));
    // Busy: the spinner stands where the arrow was and taps do nothing.
    _button->setBusy(busy, true);
    row->addWidget(_button, 0, Qt::AlignLeft);
    row->addStretch(1);
    connect(_button, &QPushButton::clicked, this, [this, onTap = std::move(onTap)] {
        // The busy state is checked here as well, so the callback stays silent even if the button
        // still reports a click.
        if (!_busy && onTap) onTap();
    });
}

InlineAction::InlineAction(const QString& label, const QString& icon, std::function<void()> onTap, QColor color,
                           bool primary, QWidget* parent)
    : QAbstractButton(parent), _icon(icon), _color(color), _primary(primary) {
    setObjectName(QStringLiteral("inline-action"));
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    // Maximum lets a tight layout make the button narrower than its hint but never wider; the
    // label is then wrapped or cut in paintEvent().
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) onTap();
    });
}

bool InlineAction::handheld() const { return handheldOf(this); }

QFont InlineAction::labelFont() const { return AppTheme::textFont(kit().actionLabel.at(handheld()), QFont::Bold); }

// A primary button is filled with the full colour and has its own ink; the others use a faint fill
// of the colour and the colour itself as ink. inkColor() has to follow the same split, or label
// and fill could merge.
QColor InlineAction::fillColor() const { return _primary ? _color : inlineTinted(_color, kit().actionFillAlpha); }

QColor InlineAction::inkColor() const { return _primary ? QColor::fromRgba(kit().actionInk) : _color; }

QSize InlineAction::sizeHint() const {
    const qreal icon = _icon.isEmpty() ? 0 : kit().actionIcon.at(handheld()) + 5;
    const int label = QFontMetrics(labelFont()).horizontalAdvance(text());
    const int h = int(kit().actionHeight.at(handheld()));
    // With an 18 px icon and a 90 px label this is 23 + 90 + 32 = 145. The 32 covers the 14 px at
    // each side that paintEvent() leaves and 4 px to spare, so rounding doesn't force a wrap. The
    // label counts for 320 at most; a longer one goes onto a second line.
    return {int(std::ceil(icon)) + qMin(label, 320) + 32, h};
}

void InlineAction::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    QColor fill = fillColor();
    if (isDown()) fill = fill.darker(115);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), kit().actionRadius, kit().actionRadius);
    const qreal iconSize = kit().actionIcon.at(handheld());
    // Without an icon the label starts at this padding; with an 18 px one it starts at 14 + 18 + 5
    // = 37. The 5 is the same gap sizeHint() counts.
    qreal x = 14;
    if (!_icon.isEmpty()) {
        paintIcon(p, QRectF(x, (height() - iconSize) / 2, iconSize, iconSize), _icon, inkColor());
        x += iconSize + 5;
    }
    p.setFont(labelFont());
    p.setPen(inkColor());
    const QRect box(int(x), 0, width() - int(x) - 14, height());
    // The text may wrap, so it is shortened to twice the box's width, about two lines' worth: in a
    // box of 324 a label of 500 stays whole and one of 700 is cut.
    p.drawText(box, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
               QFontMetrics(labelFont()).elidedText(text(), Qt::ElideRight, box.width() * 2));
}

// ---- the confirmation ----

QCoro::Task<bool> confirmInline(QWidget* over, QString message, QString title, QString confirmLabel, bool danger) {
    // The texts come in by value and are moved on, so the caller's strings needn't outlive the
    // wait. Only a dangerous action sets a colour for its button.
    ConfirmAsk ask{.title = std::move(title),
                   .text = std::move(message),
                   .cancel = {},
                   .action = std::move(confirmLabel),
                   .actionColour = danger ? std::optional<QRgb>(kit().danger) : std::nullopt,
                   .name = QStringLiteral("inline-confirm"),
                   .cancelName = QStringLiteral("inline-confirm-no"),
                   .actionName = QStringLiteral("inline-confirm-yes"),
                   .cancelFollowing = it::cancel};
    // A tap beside the card, Escape or the window going: no.
    co_return co_await confirmSheet(std::move(ask), over);
}

// ---- texts ----

QString inlineAgo(const QDateTime& time, const QDateTime& now) {
    // Divisions drop the remainder: 90 seconds are 1 minute, and 25 hours 30 minutes are past the
    // 24-hour limit and give 1 day. A time in the future makes the difference negative, which
    // falls under the first case and reads as just now; so does an invalid time, for which
    // msecsTo() gives 0.
    const qint64 micros = time.msecsTo(now) * 1000;
    const qint64 minutes = micros / 60'000'000;
    if (minutes < 1) return tx(it::justNow);
    if (minutes < 60) return QString::number(minutes) + tx(it::minutesAgo);
    const qint64 hours = micros / 3'600'000'000LL;
    if (hours < 24) return QString::number(hours) + tx(it::hoursAgo);
    return QString::number(micros / 86'400'000'000LL) + tx(it::daysAgo);
}

QString inlineCount(qint64 value) {
    // The magnitude as unsigned, so the most negative value has one too.
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    const QString digits = QString::number(magnitude);
    QString out;
    // The real minus sign, not a hyphen; the digits come from the magnitude and carry no sign of
    // their own.
    if (value < 0) out += QChar(0x2212);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever the digits left are a multiple of three: for 1234567 that
        // is before index 1 (6 left) and index 4 (3 left), giving 1 234 567. The check on i keeps
        // 123456 from starting with one. The character is a narrow no-break space, so a number
        // isn't split across lines.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += QChar(0x202F);
        out += digits[i];
    }
    return out;
}

// Swaps each hyphen for the non-breaking one, so a word like "e-mail" stays on one line. The
// result is for display: it no longer equals the text it came from. The caller's string is
// unchanged, as the function works on its own copy.
QString inlineUnbroken(QString text) { return text.replace(QChar(u'-'), QChar(0x2011)); }

}  // namespace quandrel
