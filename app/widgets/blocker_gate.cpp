/*
 * Reads the account's blockers from the server and turns each answer into a full cover over the
 * child or a strip above it. Timer ticks, the return to the foreground, the recheck button and the
 * fix cards all lead to check(), and an answer lands in apply(), which stores it and calls
 * rebuild(). There syncCards() matches the cards to the new list before they go into the column of
 * the surface in use, so one set of cards serves both the banner and the lock panel. The gate
 * holds the state (blockers, lock, collapsed flag), while the two surfaces draw it and report
 * clicks by signal. The free functions at the top work out the shared texts and colours.
 */
#include "widgets/blocker_gate.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/gate_texts.h"
#include "platform/launcher.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "utils/ru_plural.h"
#include "widgets/gates/blocker_fix.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/scroll_setups.h"

namespace quandrel {
namespace {

namespace gtx = gate_texts;

// Read once, when a gate is constructed, so a running timer keeps the interval it started with.
int gTickMs = BlockerGate::kTickMs;

constexpr QRgb kShellGroundDark = 0xFF04060A;
constexpr qreal kLockIconSize = 44;
constexpr qreal kBannerIconSize = 20;
// The expanded strip never takes more than this share of the gate's height.
constexpr double kBannerCardsShare = 0.6;

QString gateWords(const char* text) { return QString::fromUtf8(text); }

// Plain text format shows markup characters in a text as they are. Word wrap makes the label's
// height depend on its width.
QLabel* gateLabel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

// Changes one role in a copy of the label's palette, so its other colours stay. The label itself
// gets the resulting PaletteChange, not its parent, so calling this from the parent's restyle()
// does not start another restyle.
void gateTint(QLabel* label, const QColor& color) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

QScrollArea* clearScrollArea(QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    asColumnScroll(scroll);
    scroll->setAutoFillBackground(false);
    return scroll;
}

}  // namespace

QString blockersSummary(qsizetype count) {
    return gateWords(gtx::lockManyBefore) + QString::number(count) + QLatin1Char(' ') +
           ruPlural(count, gateWords(gtx::problemOne), gateWords(gtx::problemFew), gateWords(gtx::problemMany)) +
           gateWords(gtx::lockManyAfter);
}

// Each blocker is counted in exactly one part: of three blockers with one that restricts trading,
// toFix is 2 and restricted is 1, and both parts appear. A part with a zero count is left out, and
// an empty list gives an empty title.
QString bannerTitle(const QList<Blocker>& blockers) {
    qsizetype restricted = 0;
    for (const Blocker& b : blockers) restricted += b.restrictsTrade() ? 1 : 0;
    const qsizetype toFix = blockers.size() - restricted;
    // A count stays with its words: a narrow banner breaks its title between the parts only.
    const auto part = [](const char* words, qsizetype n) {
        return QString(gateWords(words) + QString::number(n)).replace(QLatin1Char(' '), QChar(0x00A0));
    };
    QStringList parts;
    if (toFix > 0) parts << part(gtx::bannerToFix, toFix);
    if (restricted > 0) parts << part(gtx::bannerRestricted, restricted);
    return parts.join(gateWords(gtx::bannerJoin));
}

// The first blocker that does not restrict trading settles the colour. An empty list falls through
// to yellow, but the gate does not show the banner for one.
QColor bannerTone(const QList<Blocker>& blockers) {
    for (const Blocker& b : blockers) {
        if (!b.restrictsTrade()) return QColor::fromRgba(tone::red);
    }
    return QColor::fromRgba(tone::yellow);
}

QColor kShellGroundOr(const AppTheme& theme) {
    return theme.isDark ? QColor::fromRgba(kShellGroundDark) : theme.role(theme.surface);
}

// The 0.30 must match the left stop of the gradient in paintEvent, since bannerSign measures its
// contrast against this colour.
QColor bannerGround(const AppTheme& theme, QColor tone) {
    return over(withAlpha(theme.shown(tone), 0.30), kShellGroundOr(theme));
}

// Lowers the HSL lightness in steps of 0.01 and leaves hue and saturation alone, so the sign stays
// recognisably the same tone. The ground is worked out once from the original tone and does not
// shift while the sign darkens. The dark look returns the tone unchanged.
QColor bannerSign(const AppTheme& theme, QColor tone) {
    QColor c = theme.shown(tone);
    if (theme.isDark) return c;
    const QColor ground = bannerGround(theme, tone);
    float h, s, l, a;
    c.getHslF(&h, &s, &l, &a);
    // The lower bound ends the loop even when the contrast is not reached: from a lightness of
    // 0.50 it takes about 48 steps at most.
    while (l > 0.02f && AppColors::contrast(c, ground) < kLargeContrast) {
        l -= 0.01f;
        c = QColor::fromHslF(h, s, l, a);
    }
    return c;
}

// ---------------------------------------------------------------- the banner

BlockerBanner::BlockerBanner(QWidget* parent)
    : QWidget(parent),
      _tone(QColor::fromRgba(tone::red)),
      _icon(new IconView(QStringLiteral("warning_amber"), kBannerIconSize, _tone, this)),
      _title(gateLabel(this, QStringLiteral("blocker-banner-title"))),
      _toggle(new IconButton(QStringLiteral("expand_more"), Text{gtx::bannerShow, gtx::bannerShow}, this)),
      _scroll(clearScrollArea(this)),
      _cards(nullptr) {
    // The icon's initializer reads _tone, so that field has to stay declared before _icon: members
    // are initialized in declaration order.
    setObjectName(QStringLiteral("blocker-banner"));
    _toggle->setObjectName(QStringLiteral("blocker-banner-toggle"));
    _title->setFont(AppTheme::textFont(textSize::regular, QFont::Bold));
    auto* column = columnLayout(this, QMargins(space::l, space::s, space::s, space::s), space::s);
    auto* head = flushRow(nullptr, space::sm);
    head->addWidget(_icon);
    head->addWidget(_title, 1);
    head->addWidget(_toggle);
    column->addLayout(head);

    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    _list = new QWidget;
    _list->setObjectName(QStringLiteral("blocker-banner-cards"));
    _cards = new QVBoxLayout(_list);
    _cards->setContentsMargins(0, 0, space::s, space::xxs);
    _cards->setSpacing(space::s);
    _cards->addStretch(1);  // cards keep their own height; they are inserted above
    // Cards that are added or change height make the list relayout itself. The filter lets the
    // banner notice this and fit the area again.
    _list->installEventFilter(this);
    _scroll->setWidget(_list);
    _scroll->hide();
    column->addWidget(_scroll);
    connect(_toggle, &QToolButton::clicked, this, &BlockerBanner::toggled);
    restyle();
}

// Redraws the header and opens or closes the card area, but does not touch the cards, which the
// gate has already put into cardColumn(). The toggle button just emits toggled(), and the gate
// answers by calling this with the new state.
void BlockerBanner::showBlockers(const QList<Blocker>& blockers, bool collapsed) {
    _tone = bannerTone(blockers);
    _icon->setColor(bannerSign(look(), _tone));
    _title->setText(bannerTitle(blockers));
    _collapsed = collapsed;
    _toggle->setIconName(collapsed ? QStringLiteral("expand_more") : QStringLiteral("expand_less"));
    _toggle->setToolTip(gateWords(collapsed ? gtx::bannerShow : gtx::bannerHide));
    _scroll->setVisible(!collapsed);
    fitCards();
    // The gradient is painted from _tone by this widget, so setting the children's colours does
    // not refresh it.
    update();
}

void BlockerBanner::setCardsMaximumHeight(int height) {
    _cardsMaxHeight = std::max(height, 0);
    fitCards();
}

// Wrapped texts need the height for the actual viewport width; before a width is known the size
// hint stands in. With a gate 700 high the maximum is 420: cards needing 300 get 300, and cards
// needing 500 get 420 and scroll.
void BlockerBanner::fitCards() {
    const int width = _scroll->viewport()->width();
    const int wanted = _list->hasHeightForWidth() && width > 0 ? _list->heightForWidth(width) : _list->sizeHint().height();
    const int height = std::min(wanted, _cardsMaxHeight);
    // Unchanged heights are skipped, so a fit does not set off another round of layout. The
    // minimum is compared too, because a layout can give the area the right height without it
    // being fixed there.
    if (_scroll->height() != height || _scroll->minimumHeight() != height) _scroll->setFixedHeight(height);
}

void BlockerBanner::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitCards();
}

// The fit is put off to the next event loop turn, because the event arrives before the list has
// processed it and measuring now could give the old height. With this object as the timer's
// context, the call is dropped if the banner is destroyed first. The event itself still reaches
// the list.
bool BlockerBanner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _list && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)) {
        QTimer::singleShot(0, this, &BlockerBanner::fitCards);
    }
    return QWidget::eventFilter(watched, event);
}

void BlockerBanner::setOnDarkDesk(bool onDark) {
    if (onDark == _onDarkDesk) return;
    _onDarkDesk = onDark;
    restyle();
    update();
}

// Painting and restyling both take their theme from here, so the desk flag switches the ground,
// the sign and the title ink together.
const AppTheme& BlockerBanner::look() const { return _onDarkDesk ? AppTheme::dark() : AppTheme::current(); }

void BlockerBanner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const AppTheme& t = look();
    // The tint is seen over the ground its colours were chosen for, not over the page's.
    if (_onDarkDesk) p.fillRect(rect(), kShellGroundOr(t));
    QLinearGradient fill(QPointF(0, 0), QPointF(width(), 0));
    const QColor shown = t.shown(_tone);
    QColor from = shown;
    from.setAlphaF(0.30f);
    QColor to = shown;
    to.setAlphaF(0.12f);
    fill.setColorAt(0, from);
    fill.setColorAt(1, to);
    p.fillRect(rect(), fill);
}

void BlockerBanner::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) restyle();
}

void BlockerBanner::restyle() {
    const auto& t = look();
    gateTint(_title, t.role(t.onSurface));
    _icon->setColor(bannerSign(t, _tone));
    // An explicit ink is set just over the desk; elsewhere the toggle is given none.
    _toggle->setColor(_onDarkDesk ? std::optional<QColor>(t.role(t.onSurface)) : std::nullopt);
}

// ---------------------------------------------------------------- the lock panel

BlockerLockPanel::BlockerLockPanel(QWidget* parent)
    : QWidget(parent),
      _title(nullptr),
      _sentence(nullptr),
      _cards(nullptr) {
    setObjectName(QStringLiteral("blocker-lock"));
    auto* scroll = clearScrollArea(nullptr);
    auto* content = new QWidget;
    auto* across = rowLayout(content, inset::page);
    auto* body = new QWidget(content);
    body->setObjectName(QStringLiteral("blocker-lock-column"));
    body->setMaximumWidth(kMaxWidth);
    across->addStretch(1);
    // The large stretch gives the column nearly all the width until it reaches kMaxWidth, then the
    // side stretches share the rest and keep it centred. With 1000 pixels inside the margins, the
    // column takes 620 and each side 190.
    across->addWidget(body, 100);
    across->addStretch(1);

    auto* column = flushColumn(body, space::m);
    // Together with the stretch at the end, this centres the content vertically when there is
    // height to spare.
    column->addStretch(1);
    column->addWidget(new IconView(QStringLiteral("lock"), kLockIconSize, QColor::fromRgba(tone::red), body), 0,
                      Qt::AlignHCenter);
    _title = gateLabel(body, QStringLiteral("blocker-lock-title"));
    _title->setText(gateWords(gtx::lockTitle));
    _title->setFont(AppTheme::textFont(textSize::heading, QFont::Bold));
    _title->setAlignment(Qt::AlignHCenter);
    column->addWidget(_title);
    _sentence = gateLabel(body, QStringLiteral("blocker-lock-sentence"));
    _sentence->setFont(AppTheme::textFont(textSize::regular));
    _sentence->setAlignment(Qt::AlignHCenter);
    column->addWidget(_sentence);
    column->addSpacing(space::xxs);
    _cards = new QVBoxLayout;
    _cards->setSpacing(space::m);
    column->addLayout(_cards);
    column->addSpacing(space::xxs);

    auto* buttons = flushRow(nullptr, space::m);
    auto* again = new KitButton(ButtonKind::outlined, gateWords(gtx::recheck), body);
    again->setObjectName(QStringLiteral("blocker-lock-recheck"));
    again->setIconName(QStringLiteral("refresh"));
    auto* out = new KitButton(ButtonKind::text, gateWords(gtx::signOut), body);
    out->setObjectName(QStringLiteral("blocker-lock-sign-out"));
    out->setIconName(QStringLiteral("logout"));
    buttons->addStretch(1);
    buttons->addWidget(again);
    buttons->addWidget(out);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);
    connect(again, &QPushButton::clicked, this, &BlockerLockPanel::recheck);
    connect(out, &QPushButton::clicked, this, &BlockerLockPanel::signOut);

    scroll->setWidget(content);
    auto* fill = flushColumn(this);
    fill->addWidget(new GlowBackground(scroll, this));
    restyle();
}

// Exactly one problem has a sentence of its own without a number. Other counts go through the
// plural form.
void BlockerLockPanel::showCount(qsizetype count) {
    _sentence->setText(count == 1 ? gateWords(gtx::lockOne) : blockersSummary(count));
}

// The panel lies over the home, and a plain QWidget subclass paints no background as a child, so
// without this fill the home would show through.
void BlockerLockPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kShellGroundOr(AppTheme::current()));
}

void BlockerLockPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) restyle();
}

void BlockerLockPanel::restyle() {
    const auto& t = AppTheme::current();
    gateTint(_title, t.role(t.onSurface));
    gateTint(_sentence, t.role(t.onSurfaceVariant));
}

// ---------------------------------------------------------------- the gate

void BlockerGate::setTickMsForTests(int ms) { gTickMs = ms; }

// The order matters: setChild() needs the column and the lock panel, and the read needs its source
// and answer handler before the first check starts at the end.
BlockerGate::BlockerGate(const AppContext& context, QWidget* child, QWidget* parent)
    : QWidget(parent),
      _ctx(context),
      _column(new QVBoxLayout(this)),
      _banner(new BlockerBanner(this)),
      _lock(new BlockerLockPanel(this)),
      _tick(new QTimer(this)) {
    setObjectName(QStringLiteral("BlockerGate"));
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    _column->addWidget(_banner);
    _banner->hide();
    // The lock lies over the home, outside the layout: the home keeps its place and its state.
    _lock->hide();
    if (child) setChild(child);

    _read.setSource(clientRead<BlockersAnswer>(_ctx, [](ApiClient& c) { return c.getBlockers(); }));
    _read.onAnswer = [this] { apply(*_read.value()); };

    connect(_banner, &BlockerBanner::toggled, this, &BlockerGate::toggleBanner);
    connect(_lock, &BlockerLockPanel::recheck, this, [this] { launch(check()); });
    connect(_lock, &BlockerLockPanel::signOut, this, [this] { launch(_ctx.get<AuthController>().logout()); });

    auto& lifecycle = AppLifecycle::instance();
    // The signal reports later changes, so the state at construction has to be read here.
    _foreground = inForeground(lifecycle.state());
    connect(&lifecycle, &AppLifecycle::changed, this, &BlockerGate::onLifecycle);
    _tick->setInterval(gTickMs);
    // The timer keeps running in the background and its ticks are skipped there; onLifecycle makes
    // up for them on return.
    connect(_tick, &QTimer::timeout, this, [this] {
        if (_foreground) launch(check());
    });
    _tick->start();
    launch(check());
}

BlockerGate::~BlockerGate() = default;

// Null just removes the old content. Deletion is deferred, so the old child may be replaced from
// within one of its own handlers. A child set while the gate is locked starts disabled.
void BlockerGate::setChild(QWidget* child) {
    if (child == _child) return;
    if (_child) {
        _column->removeWidget(_child);
        _child->deleteLater();
    }
    _child = child;
    if (!child) return;
    _column->addWidget(child, 1);
    child->setEnabled(!_locked);
    // A newly parented widget goes on top of its siblings, so the lock has to be raised above it
    // again.
    _lock->raise();
}

// An entry turns null if its card was destroyed elsewhere, and such entries are skipped.
QList<BlockerFix*> BlockerGate::cards() const {
    QList<BlockerFix*> out;
    for (const auto& [key, card] : _cards) {
        if (card) out.append(card.data());
    }
    return out;
}

QCoro::Task<> BlockerGate::check() { return _read.read(); }

// Both fields are set before rebuild(), which reads them, and checked() comes last, so listeners
// find the cards and the lock already in place.
void BlockerGate::apply(const BlockersAnswer& answer) {
    _blockers = answer.blockers;
    _locked = answer.locks();
    rebuild();
    Q_EMIT checked();
}

// Builds the new list in the order of _blockers. If the cards were for keys A and B and the answer
// holds B and C, B's card is updated and kept, C gets a new one, and A's is hidden and deleted.
void BlockerGate::syncCards() {
    // Cards are kept by kind and account across checks, so typed text and messages stay.
    std::vector<std::pair<QString, QPointer<BlockerFix>>> kept;
    kept.reserve(size_t(_blockers.size()));
    for (const Blocker& b : _blockers) {
        const QString key = b.key();
        QPointer<BlockerFix> card;
        for (auto& [oldKey, oldCard] : _cards) {
            if (oldCard && oldKey == key) {
                card = oldCard;
                // Emptying the old entry marks the card as taken: the clean-up loop below passes
                // over it, and a second blocker with the same key gets a card of its own.
                oldCard.clear();
                break;
            }
        }
        if (card) {
            card->setBlocker(b);
        } else {
            BlockerFix::OnFixed recheck = [this] { return check(); };
            card = new BlockerFix(_ctx, b, std::move(recheck));
        }
        kept.emplace_back(key, card);
    }
    for (auto& [key, card] : _cards) {
        if (!card) continue;
        // Deletion waits for the event loop, so the card is hidden at once to keep it from
        // lingering on screen.
        card->hide();
        card->deleteLater();  // with its typed text: the problem is gone
    }
    _cards = std::move(kept);
}

// Puts the cards into the surface in use, then shows that surface and hides the other. It runs
// after each applied answer, also when nothing has changed.
void BlockerGate::rebuild() {
    syncCards();
    QVBoxLayout* column = _locked ? _lock->cardColumn() : _banner->cardColumn();
    int at = 0;
    for (const auto& [key, card] : _cards) {
        // Inserting a card takes it out of the layout it was in, so cards move between banner and
        // lock panel with their typed text. Counting from zero puts them in the server's order and
        // ahead of the banner's trailing stretch.
        column->insertWidget(at++, card);
        card->show();
    }
    if (_locked) {
        _lock->showCount(_blockers.size());
        _lock->setGeometry(rect());
        _lock->raise();
        _lock->show();
        _banner->hide();
    } else {
        _lock->hide();
        // The banner is filled before it becomes visible, so it does not appear with the previous
        // title.
        if (!_blockers.isEmpty()) _banner->showBlockers(_blockers, _collapsed);
        _banner->setVisible(!_blockers.isEmpty());
    }
    // Under the lock the home keeps running but takes neither pointer nor keyboard.
    if (_child) _child->setEnabled(!_locked);
}

// The choice is kept in the gate, so later checks do not reset it. While locked it is just stored,
// and the next unlocked rebuild uses it.
void BlockerGate::toggleBanner() {
    _collapsed = !_collapsed;
    if (!_locked && !_blockers.isEmpty()) _banner->showBlockers(_blockers, _collapsed);
}

// A foreground state other than resumed lets the timer check again but leaves the missed flag set,
// so the catch-up check waits for resumed and runs once. Changes that never leave the foreground
// start no check.
void BlockerGate::onLifecycle(LifecycleState state) {
    if (!inForeground(state)) {
        _foreground = false;
        _missedWhileHidden = true;
        return;
    }
    _foreground = true;
    if (state == LifecycleState::resumed && _missedWhileHidden) {
        _missedWhileHidden = false;
        launch(check());
    }
}

void BlockerGate::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The lock panel is in no layout, so it has to follow the gate's size by hand.
    _lock->setGeometry(rect());
    _banner->setCardsMaximumHeight(int(height() * kBannerCardsShare));
}

}  // namespace quandrel
