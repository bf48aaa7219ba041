/*
 * Shows the introduction slides in a strip that can be dragged or stepped, with dots and a button
 * that follow it. SlideStrip holds a fractional position for drawing and a separate index for the
 * slide it last rested on; indexChanged goes out just when that index changes, and slideShown()
 * then updates the dots and the button's text. OnboardingScreen keeps the labels in the order of
 * pages(), so retranslate() can refill them by index. Skipping, or pressing the button on the last
 * slide, leads to finish(), which stores that the slides were seen and then closes the screen.
 */
#include "screens/entry/onboarding_screen.h"

#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>

#include "l10n/home_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "platform/navigator.h"
#include "platform/second_click_guard.h"
#include "theme/smooth_painter.h"
#include "utils/server_hosts.h"
#include "services/token_storage.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/metrics.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_buttons.h"

namespace quandrel {

namespace ht = home_texts;

namespace {

QColor accentShown() { return AppTheme::current().shown(tone::cyan); }

// The slide's icon in a tinted circle.
class SlideIcon final : public QWidget {
public:
    static constexpr int kCircle = 96;
    static constexpr int kIcon = 44;

    explicit SlideIcon(QString icon, QWidget* parent = nullptr) : QWidget(parent), _icon(std::move(icon)) {
        setFixedSize(kCircle, kCircle);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        // The circle takes the raw cyan, faint at 0.14, while the icon takes the shade the current
        // theme shows.
        p.setBrush(withOpacity(QColor::fromRgba(tone::cyan), 0.14));
        p.drawEllipse(QRectF(rect()));
        // (96 - 44) / 2 puts the icon 26 pixels in from each side.
        const qreal inset = (kCircle - kIcon) / 2.0;
        paintIcon(p, QRectF(inset, inset, kIcon, kIcon), _icon, accentShown());
    }

private:
    QString _icon;
};

qreal lerp(qreal a, qreal b, qreal t) { return a + (b - a) * t; }

// The count is cast to int so that the comparison stays signed. Of five slides index 4 is the
// last; with no slides any index from 0 up counts as last.
bool isLast(int index, std::size_t count) { return index + 1 >= int(count); }

}  // namespace

// With a second part, the host name is set between the two, each joined by a space. The texts are
// looked up on each call, so the result follows the current language.
QString OnboardingPage::bodyText() const {
    if (!bodyAfter) return tx(body);
    return tx(body) + QLatin1Char(' ') + kMarketHost + QLatin1Char(' ') + tx(*bodyAfter);
}

// ---------------------------------------------------------------- slide strip

SlideStrip::SlideStrip(QWidget* parent) : QWidget(parent), _move(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("onboarding-strip"));
    _move->setDuration(kMoveMs);
    _move->setEasingCurve(QEasingCurve::OutCubic);  // slows at the end
    connect(_move, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setPosition(v.toReal()); });
    // Qt sends finished when the animation reaches its end, not when stop() cuts it short, so a
    // move caught by the pointer reports no new slide.
    connect(_move, &QVariantAnimation::finished, this, &SlideStrip::cameToRest);
}

void SlideStrip::addSlide(QWidget* slide) {
    // Changing the parent hides the widget; place() below gives it its position and shows it if it
    // falls within the strip.
    slide->setParent(this);
    _slides.push_back(slide);
    place();
}

void SlideStrip::setMoveDuration(int ms) { _move->setDuration(ms); }

bool SlideStrip::moving() const { return _dragging || _move->state() == QAbstractAnimation::Running; }

// Moves to a slide from wherever the strip is now, even between two slides. An index out of range
// is brought to the nearest end, and an empty strip gives 0.
void SlideStrip::animateTo(int index) {
    index = std::clamp(index, 0, std::max(0, count() - 1));
    _move->stop();
    // Already there, as after a click without a drag: the position is made exact and the rest is
    // reported directly, with no animation.
    if (std::abs(_position - index) < 1e-6) {
        setPosition(index);
        cameToRest();
        return;
    }
    _move->setStartValue(_position);
    _move->setEndValue(qreal(index));
    _move->start();
}

void SlideStrip::setPosition(qreal position) {
    _position = position;
    place();
}

// Lays the slides side by side, shifted by the position. At position 1.25 and width 400, slide 1
// sits at -100 and slide 2 at 300; slides 0 and 3, at -500 and 700, are hidden. With no width yet
// all are hidden, until resizeEvent() places them again.
void SlideStrip::place() {
    const int w = width();
    for (int i = 0; i < count(); ++i) {
        const int x = int(std::lround((i - _position) * w));
        _slides[std::size_t(i)]->setGeometry(x, 0, w, height());
        _slides[std::size_t(i)]->setVisible(x > -w && x < w);
    }
}

// The index changes here and nowhere else in these methods, so during a move it still names the
// slide left behind. A drag that falls back to its own slide sends no signal.
void SlideStrip::cameToRest() {
    const int rest = std::clamp(int(std::lround(_position)), 0, std::max(0, count() - 1));
    if (rest == _index) return;
    _index = rest;
    Q_EMIT indexChanged(rest);
}

void SlideStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void SlideStrip::mousePressEvent(QMouseEvent* event) {
    // Refusing a strip without width also keeps the division in mouseMoveEvent() from starting at
    // zero.
    if (event->button() != Qt::LeftButton || width() <= 0) return QWidget::mousePressEvent(event);
    // Pressing catches a running move, so the drag may begin at a fraction such as 0.6.
    _move->stop();
    _dragging = true;
    _dragStartX = event->position().x();
    _dragStartPosition = _position;
}

void SlideStrip::mouseMoveEvent(QMouseEvent* event) {
    if (!_dragging) return QWidget::mouseMoveEvent(event);
    // Measured in slide widths: 100 pixels to the left on a 400 pixel strip is +0.25, towards the
    // next slide.
    const qreal moved = (_dragStartX - event->position().x()) / qreal(width());
    qreal next = _dragStartPosition + moved;
    // Past either end the strip follows the pointer at a third of its pace.
    const qreal last = std::max(0, count() - 1);
    // -0.3 becomes -0.1; with the last slide at 4, 4.6 becomes 4.2.
    if (next < 0) next /= 3;
    if (next > last) next = last + (next - last) / 3;
    setPosition(next);
}

void SlideStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (!_dragging) return QWidget::mouseReleaseEvent(event);
    _dragging = false;
    const qreal moved = _position - _dragStartPosition;
    // Counted from the slide nearest to where the drag began. Caught at 0.6 and let go without
    // moving, the strip goes on to slide 1.
    int target = int(std::lround(_dragStartPosition));
    // A fifth of the width is enough to turn the slide.
    if (moved > 0.2) target += 1;
    if (moved < -0.2) target -= 1;
    // A target past either end is clamped there, so an overdrawn strip slides back.
    animateTo(target);
}

// ---------------------------------------------------------------- dots

namespace {
constexpr qreal kDotWide = 20;
constexpr qreal kDotNarrow = 6;
constexpr qreal kDotHeight = 6;
constexpr qreal kDotGap = 8;
}  // namespace

PageDots::PageDots(int count, QWidget* parent) : QWidget(parent), _count(count), _change(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("onboarding-dots"));
    _change->setDuration(kChangeMs);
    _change->setStartValue(0.0);
    _change->setEndValue(1.0);
    // One run from 0 to 1 drives both the widths and the colours of the dots.
    connect(_change, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _progress = v.toReal();
        update();
    });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PageDots::setChangeDuration(int ms) { _change->setDuration(ms); }

void PageDots::setCurrent(int index) {
    if (index == _current) return;
    // The dot being left must be noted before _current is overwritten, since painting blends
    // between the two.
    _previous = _current;
    _current = index;
    // Reset at once, or a paint before the first animation step could show the new dot already at
    // full width.
    _progress = 0;
    _change->stop();
    _change->start();
    update();
}

// The dot being left shrinks from 20 to 6 while the new one grows from 6 to 20; halfway both are
// 13. The others stay at 6.
qreal PageDots::dotWidth(int index) const {
    const qreal from = index == _previous ? kDotWide : kDotNarrow;
    const qreal to = index == _current ? kDotWide : kDotNarrow;
    return lerp(from, to, _progress);
}

QSize PageDots::sizeHint() const {
    // One wide dot, the rest narrow, and the gaps: five dots need 20 + 24 + 32 = 76. One dot
    // shrinks as much as the other grows, so this holds during a change too.
    const qreal w = kDotWide + (_count - 1) * kDotNarrow + (_count - 1) * kDotGap;
    return {int(std::ceil(w)), int(kDotHeight) + 12};
}

void PageDots::paintEvent(QPaintEvent*) {
    const AppTheme& t = AppTheme::current();
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    const QColor accent = accentShown();
    const QColor muted = withOpacity(t.role(t.mutedText), 0.45);
    // The row's width is added up first so that it can be centred.
    qreal total = (_count - 1) * kDotGap;
    for (int i = 0; i < _count; ++i) total += dotWidth(i);
    qreal x = (width() - total) / 2;
    const qreal y = (height() - kDotHeight) / 2;
    for (int i = 0; i < _count; ++i) {
        const qreal w = dotWidth(i);
        const qreal from = i == _previous ? 1 : 0;
        const qreal to = i == _current ? 1 : 0;
        p.setBrush(mixColour(muted, accent, lerp(from, to, _progress)));
        p.drawRoundedRect(QRectF(x, y, w, kDotHeight), kDotHeight / 2, kDotHeight / 2);
        x += w + kDotGap;
    }
}

// ---------------------------------------------------------------- screen

const std::vector<OnboardingPage>& OnboardingScreen::pages() {
    // Built once and kept. It holds the texts in their translatable form, so a change of language
    // needs no new list.
    static const std::vector<OnboardingPage> list{
        {QStringLiteral("storefront"), ht::slideWelcomeTitle, ht::slideWelcomeBefore, ht::slideWelcomeAfter},
        {QStringLiteral("insights"), ht::slidePriceTitle, ht::slidePriceBody, std::nullopt},
        {QStringLiteral("bolt"), ht::slideTradesTitle, ht::slideTradesBody, std::nullopt},
        {QStringLiteral("monitor_heart"), ht::slideControlTitle, ht::slideControlBody, std::nullopt},
        {QStringLiteral("forum"), ht::slideTalkTitle, ht::slideTalkBody, std::nullopt},
    };
    return list;
}

OnboardingScreen::OnboardingScreen(const AppContext& /*context*/, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OnboardingScreen"));
    // A double-click on «Пропустить» or «Начать» closes the slides with its first half; the
    // second must not press what the home puts under the pointer (the demo's exit).
    guardSecondClick(this);
    _body = new QWidget;
    auto* outer = flushColumn(this);
    outer->addWidget(new GlowBackground(_body));

    auto* frame = columnLayout(_body, QMargins(space::l, space::m, space::l, 0), 0);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    _skip = new KitButton(ButtonKind::text, ht::skip, _body);
    _skip->setObjectName(QStringLiteral("onboarding-skip"));
    top->addWidget(_skip);
    frame->addLayout(top);
    _column = new QWidget(_body);
    frame->addWidget(_column, 1);
    auto* column = new QVBoxLayout(_column);
    column->setSpacing(space::m);

    _strip = new SlideStrip(_column);
    for (const OnboardingPage& page : pages()) {
        auto* slide = new QWidget;
        auto* l = columnLayout(slide, QMargins(space::s, 0, space::s, 0), 0);
        l->addStretch(1);
        l->addWidget(new SlideIcon(page.icon, slide), 0, Qt::AlignHCenter);
        l->addSpacing(space::xxxl);
        auto* title = new QLabel(slide);
        // Plain text keeps QLabel from reading any part of a slide's words as markup.
        title->setTextFormat(Qt::PlainText);
        title->setAlignment(Qt::AlignHCenter);
        title->setWordWrap(true);
        l->addWidget(title);
        l->addSpacing(space::m);
        auto* text = new QLabel(slide);
        text->setTextFormat(Qt::PlainText);
        text->setAlignment(Qt::AlignHCenter);
        text->setWordWrap(true);
        l->addWidget(text);
        l->addStretch(1);
        // Both lists must grow in the order of pages(), as retranslate() pairs them by index.
        _titles.push_back(title);
        _texts.push_back(text);
        _strip->addSlide(slide);
    }
    column->addWidget(_strip, 1);

    _dots = new PageDots(int(pages().size()), _column);
    column->addWidget(_dots);
    column->addSpacing(space::s);
    _next = new KitButton(ButtonKind::filled, ht::next, _column);
    _next->setObjectName(QStringLiteral("onboarding-next"));
    column->addWidget(_next);

    connect(_skip, &QPushButton::clicked, this, &OnboardingScreen::finish);
    connect(_next, &QPushButton::clicked, this, &OnboardingScreen::next);
    connect(_strip, &SlideStrip::indexChanged, this, &OnboardingScreen::slideShown);
    // The slide labels were made empty; this gives them their first texts and fonts.
    retranslate();
}

int OnboardingScreen::index() const { return _strip->index(); }

void OnboardingScreen::next() {
    if (isLast(index(), pages().size())) {
        finish();
        return;
    }
    // index() is the slide last rested on, so a second press during the move from 0 to 1 heads for
    // 1 again and skips nothing.
    _strip->animateTo(index() + 1);
}

void OnboardingScreen::slideShown(int index) {
    _dots->setCurrent(index);
    _next->setText(isLast(index, pages().size()) ? ht::getStarted : ht::next);
}

void OnboardingScreen::finish() {
    // Both buttons can lead here, and a further press while the write is pending must not store
    // and close twice.
    if (_finishing) return;
    _finishing = true;
    launch(storeAndClose());
}

QCoro::Task<> OnboardingScreen::storeAndClose() {
    // The temporary storage object lives until this whole statement is done, so it outlasts the
    // wait. The screen closes after the write.
    co_await tiedTo(this, TokenStorage().writeOnboardingSeen());
    Navigator::close(this);
}

void OnboardingScreen::retranslate() {
    const AppTheme& t = AppTheme::current();
    _skip->setAccent(accentShown());  // readable on the light look too
    const QFont titleFont = t.titleLarge.withSize(textSize::banner).font();
    const QFont textFont = t.bodyLarge.font();
    for (std::size_t i = 0; i < pages().size(); ++i) {
        _titles[i]->setText(tx(pages()[i].title));
        _titles[i]->setFont(titleFont);
        _texts[i]->setText(pages()[i].bodyText());
        _texts[i]->setFont(textFont);
        _texts[i]->setForegroundRole(QPalette::PlaceholderText);  // the look's secondary text, followed live
    }
}

void OnboardingScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The column keeps a readable width, centred, on wide windows.
    _column->layout()->setContentsMargins(readableInsets(width(), inset::slides, 560));
}

void OnboardingScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _next->setFocus();  // Enter moves on
}

void OnboardingScreen::changeEvent(QEvent* event) {
    // Both changes go the same way, since retranslate() also renews the theme's fonts and the
    // accent colour.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace quandrel
