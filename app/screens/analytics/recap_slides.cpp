/*
 * Turns a period's sales statistics and portfolio history into full-page slides and lets the user
 * move through them. recapSlidesOf picks the figures, recapSlideView lays each one out, and
 * RecapSlides hands the finished views to a Pager with RecapDots beneath it. A drag, an arrow key
 * or a sideways wheel turn ends in goTo, while a swipe inside the pager comes back through
 * pageChanged. Both paths update _page, the dots and the callback, and both stop early when the
 * page is already the current one.
 */
#include "screens/analytics/recap_slides.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "l10n/recap_texts.h"
#include "platform/paced_animation.h"
#include "platform/pager.h"
#include "theme/app_theme.h"
#include "theme/easing.h"
#include "theme/icons.h"
#include "theme/metrics.h"
#include "theme/report_business_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/scroll_setups.h"

namespace quandrel {
namespace {

namespace rt = recapTexts;
const style::RecapStyle& rcSt = style::recap;

// The mark in a circle of its colour washed from the centre.
class RecapMark final : public QWidget {
public:
    RecapMark(const QString& icon, QRgb colour) : _colour(colour) {
        setFixedSize(rcSt.markCircle, rcSt.markCircle);
        auto* l = flushColumn(this);
        l->addWidget(new IconView(icon, rcSt.markSize, AppTheme::current().shown(colour)), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        const QColor c = AppTheme::current().shown(_colour);
        // The radius is half the width, so the rim's alpha lands on the circle's edge. Both stops
        // share one colour and differ in alpha alone.
        QRadialGradient g(QRectF(rect()).center(), width() / 2.0);
        QColor in = c, out = c;
        in.setAlphaF(rcSt.washCentre);
        out.setAlphaF(rcSt.washRim);
        g.setColorAt(0, in);
        g.setColorAt(1, out);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QRectF(rect()));
    }

private:
    QRgb _colour;
};

// Builds one slide as a scroll area without a parent, so the caller has to give it one. The equal
// stretches at both ends of the column hold the mark and the texts in the middle while there is
// room to spare.
QWidget* recapSlideView(const RecapSlide& s, int index) {
    const AppTheme& t = AppTheme::current();
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("recap-slide-%1").arg(index));
    asColumnScroll(area);
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* col = columnLayout(page, QMargins(rcSt.sidePadding, space::l, rcSt.sidePadding, space::l), space::m);
    col->addStretch(1);
    col->addWidget(new RecapMark(s.icon, s.colour), 0, Qt::AlignHCenter);
    const QColor muted = t.role(t.onSurfaceVariant);
    if (s.caption) {
        QLabel* caption = plainLabel(*s.caption, t.titleSmall, muted);
        caption->setObjectName(QStringLiteral("recap-caption"));
        caption->setAlignment(Qt::AlignCenter);
        col->addWidget(caption);
    }
    // A long skin name stops at three lines rather than pushing the slide into a scroll.
    const TextStyle mainStyle = t.titleLarge.withSize(s.mainSize).withWeight(800);
    const QColor mainInk = mainStyle.color.isValid() ? mainStyle.color : t.role(t.onSurface);
    auto* main = new ClampedText(s.main, mainStyle.font(), [mainInk] { return mainInk; }, rcSt.mainLines);
    main->setObjectName(QStringLiteral("recap-main"));
    main->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    main->setLineHeight(rcSt.mainLineHeight);
    col->addWidget(main);
    QLabel* under = plainLabel(s.under, t.bodyLarge, muted);
    under->setObjectName(QStringLiteral("recap-under"));
    under->setAlignment(Qt::AlignCenter);
    col->addWidget(under);
    col->addStretch(1);
    area->setWidget(page);
    return area;
}

}  // namespace

// One dot per slide; the current one a wide cyan bar. Each dot eases its width and colour over
// 200 ms on the frame clock; a change during a move starts from where the dots are drawn.
class RecapDots final : public QWidget {
public:
    RecapDots(int count, int page) : _page(page), _anim(new PacedAnimation(rcSt.dotAnimMs, this)) {
        setObjectName(QStringLiteral("recap-dots"));
        setFixedHeight(rcSt.dotHeight + rcSt.dotsBelow);
        // The dots start settled, the current one at 1 and the rest at 0, and _from matches, so
        // nothing moves before the first setPage.
        for (int i = 0; i < count; ++i) _levels.push_back(i == page ? 1.0 : 0.0);
        _from = _levels;
        connect(_anim, &PacedAnimation::tick, this, [this] {
            const qreal v = kitEasing().valueForProgress(_anim->value());
            for (std::size_t i = 0; i < _levels.size(); ++i) {
                const qreal to = int(i) == _page ? 1.0 : 0.0;
                // Moving from dot 0 to dot 1, an eased progress of 0.25 gives levels 0.75 and
                // 0.25. If page 2 is asked for then, the new run starts from 0.75, 0.25 and 0, and
                // at 0.5 it stands at 0.375, 0.125 and 0.5.
                _levels[i] = _from[i] + (to - _from[i]) * v;
            }
            update();
        });
    }
    void setPage(int page) {
        if (page == _page) return;
        _page = page;
        _from = _levels;
        if (PacedAnimation::motionReduced()) {
            // A run still going has to stop first, or its next tick would overwrite the settled
            // levels set below.
            _anim->stop();
            for (std::size_t i = 0; i < _levels.size(); ++i) _levels[i] = int(i) == page ? 1.0 : 0.0;
            update();
            return;
        }
        _anim->forward(0);
    }
    [[nodiscard]] int page() const { return _page; }
    // How far a dot is drawn as the current one, 0 to 1.
    [[nodiscard]] qreal level(int i) const { return i >= 0 && i < int(_levels.size()) ? _levels[std::size_t(i)] : 0; }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppTheme& t = AppTheme::current();
        SmoothPainter p(this);
        qreal total = 0;
        // While the page is one of the dots the levels add up to 1, also during a move, so the
        // total stays the same and the row does not shift sideways as the wide bar passes along
        // it.
        for (const qreal level : _levels) total += rcSt.dotNarrow + (rcSt.dotWide - rcSt.dotNarrow) * level + 2 * rcSt.dotGap;
        const QColor on = t.shown(tone::cyan), off = t.outlineVariant;
        qreal x = (width() - total) / 2;
        p.setPen(Qt::NoPen);
        for (const qreal level : _levels) {
            const qreal w = rcSt.dotNarrow + (rcSt.dotWide - rcSt.dotNarrow) * level;
            x += rcSt.dotGap;
            p.setBrush(QColor::fromRgbF(float(off.redF() + (on.redF() - off.redF()) * level),
                                        float(off.greenF() + (on.greenF() - off.greenF()) * level),
                                        float(off.blueF() + (on.blueF() - off.blueF()) * level),
                                        float(off.alphaF() + (on.alphaF() - off.alphaF()) * level)));
            p.drawRoundedRect(QRectF(x, 0, w, rcSt.dotHeight), rcSt.dotHeight / 2.0, rcSt.dotHeight / 2.0);
            x += w + rcSt.dotGap;
        }
    }

private:
    int _page;
    std::vector<qreal> _levels;
    std::vector<qreal> _from;
    PacedAnimation* _anim;
};

// Without a primary currency there is nothing to tell and the list is empty. Otherwise there are
// four to six slides: the best seller and the biggest sale are left out when no sale or name
// supports them, the other four are there in any case. Money is shown in the primary currency
// alone, and nothing is converted.
std::vector<RecapSlide> recapSlidesOf(const SalesStats& stats, const std::vector<PortfolioSnapshotPoint>& history,
                                      int days) {
    std::vector<RecapSlide> out;
    const std::optional<CurrencyTotal> primary = stats.primary();
    if (!primary) return out;
    const QString cur = primary->currency;
    out.push_back({QStringLiteral("period"), QStringLiteral("auto_awesome"), tone::cyan, std::nullopt, tx(rt::kYourRecap), 48,
                   QString::number(days) + tx(rt::kDaysFace)});
    qint64 sold = 0;
    // Items are counted across all currencies. A negative count adds nothing, so 3, -2 and 5 give
    // 8, and the running sum is capped at 2^53.
    for (const CurrencyTotal& t : stats.totals) sold = std::clamp<qint64>(sold + std::max<qint64>(t.count, 0), 0, qint64(1) << 53);
    out.push_back({QStringLiteral("sold"), QStringLiteral("inventory_2"), tone::blue, std::nullopt, QString::number(sold), 48,
                   tx(rt::kItemsSold)});
    out.push_back({QStringLiteral("revenue"), QStringLiteral("payments"), tone::cyan, std::nullopt,
                   moneyText(primary->totalRevenue, cur), 48, tx(rt::kRevenue)});
    // The comparison is strict, so among skins with equal counts the first one listed stays.
    const SkinRevenue* best = nullptr;
    for (const SkinRevenue& s : stats.topSkins)
        if (!best || s.count > best->count) best = &s;
    if (best)
        out.push_back({QStringLiteral("best"), QStringLiteral("local_fire_department"), tone::pink, tx(rt::kBestSeller),
                       best->marketHashName, 26, QString::number(best->count) + tx(rt::kSoldCount)});
    const RecentSale* biggest = nullptr;
    for (const RecentSale& s : stats.recent) {
        // A sale without a price is passed over, and one without a currency is taken to be in the
        // primary one. Amounts in other currencies cannot be compared with it and are skipped.
        if (!s.price || s.currency.value_or(cur) != cur) continue;
        if (!biggest || *s.price > *biggest->price) biggest = &s;
    }
    if (biggest && biggest->marketHashName) {
        QString caption = tx(rt::kBiggestSale);
        if (stats.recent.size() >= 50) caption += tx(rt::kOfLast50);
        out.push_back({QStringLiteral("biggest"), QStringLiteral("emoji_events"), tone::yellow, caption,
                       moneyText(biggest->buyerPaidMinor.value_or(*biggest->price), cur), 48, *biggest->marketHashName});
    }
    std::vector<const PortfolioSnapshotPoint*> points;
    for (const PortfolioSnapshotPoint& p : history)
        if (p.currency() == cur) points.push_back(&p);
    // The history may come in any order, and the first and last points decide the figure. The
    // stable sort keeps points captured at the same time in the order they were given.
    std::stable_sort(points.begin(), points.end(),
                     [](const auto* a, const auto* b) { return a->capturedAt() < b->capturedAt(); });
    if (points.size() >= 2) {
        // Last value minus first: 1200 falling to 900 gives -300, with the red colour and the
        // falling icon. No change counts as rising. A single point has nothing to be compared with
        // and gets the short-history text instead.
        const qint64 change = points.back()->totalValue() - points.front()->totalValue();
        out.push_back({QStringLiteral("portfolio"), change < 0 ? QStringLiteral("trending_down") : QStringLiteral("trending_up"),
                       change < 0 ? tone::red : tone::cyan, std::nullopt, moneyText(change, cur, {.showSign = true}), 40,
                       tx(rt::kPortfolioChange)});
    } else {
        out.push_back({QStringLiteral("portfolio"), QStringLiteral("trending_up"), tone::cyan, std::nullopt,
                       tx(rt::kShortHistory), 18, tx(rt::kPortfolioChange)});
    }
    return out;
}

RecapSlides::RecapSlides(const SalesStats& stats, const std::vector<PortfolioSnapshotPoint>& history, int days, int page,
                         std::function<void(int)> onPageChanged, QWidget* parent)
    : QWidget(parent), _slides(recapSlidesOf(stats, history, days)), _onPageChanged(std::move(onPageChanged)) {
    setObjectName(QStringLiteral("recap-slides"));
    setFocusPolicy(Qt::StrongFocus);
    auto* col = flushColumn(this, space::s);
    // The slides are few: all are made at once and the pager shows the ones on screen.
    _pager = new Pager;
    _pager->setObjectName(QStringLiteral("recap-pages"));
    _pager->setSwipe(true);
    for (std::size_t i = 0; i < _slides.size(); ++i) {
        QWidget* view = recapSlideView(_slides[i], int(i));
        // The pager becomes the parent and so owns the views; _views keeps plain pointers for the
        // build function. They are hidden until the pager asks for them.
        view->setParent(_pager);
        view->hide();
        _views.push_back(view);
    }
    _pager->setBuild([this](int i) { return i >= 0 && i < int(_views.size()) ? _views[std::size_t(i)] : nullptr; });
    _pager->setCount(count());
    col->addWidget(_pager, 1);
    // The inner max keeps the bounds valid when there are no slides: the range is then 0 to 0 and
    // the page is 0.
    _page = std::clamp(page, 0, std::max(0, count() - 1));
    // The jump comes before pageChanged is connected, so showing the opening page is not reported
    // as a change.
    _pager->jumpTo(_page);
    _dots = new RecapDots(count(), _page);
    col->addWidget(_dots);
    // A swipe that settles on another slide.
    connect(_pager, &Pager::pageChanged, this, [this](int index) {
        // goTo sets _page before it moves the pager, so the pager's own report of that move ends
        // here and the callback does not run twice.
        if (index == _page) return;
        _page = index;
        _dots->setPage(index);
        if (_onPageChanged) _onPageChanged(index);
    });
}

void RecapSlides::goTo(int page) {
    // A step past either end comes to nothing: goTo(-1) on slide 0 clamps to 0 and returns at the
    // next check. The key, drag and wheel handlers rely on this and do not check the range
    // themselves.
    const int to = std::clamp(page, 0, std::max(0, count() - 1));
    if (to == _page) return;
    _page = to;
    if (PacedAnimation::motionReduced()) _pager->jumpTo(to);
    else _pager->animateTo(to, rcSt.pageMs);
    _dots->setPage(to);
    if (_onPageChanged) _onPageChanged(to);
}

qreal RecapSlides::dotLevel(int index) const { return _dots->level(index); }

void RecapSlides::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) _pressAt = event->position();
    QWidget::mousePressEvent(event);
}

void RecapSlides::mouseReleaseEvent(QMouseEvent* event) {
    // A drag counts only if it began with a left press seen here. Moving left by at least swipeMin
    // goes on to the next slide, moving right goes back, and anything shorter does nothing.
    if (_pressAt && event->button() == Qt::LeftButton) {
        const qreal dx = event->position().x() - _pressAt->x();
        if (dx <= -rcSt.swipeMin) goTo(_page + 1);
        if (dx >= rcSt.swipeMin) goTo(_page - 1);
    }
    // Letting go of any button forgets the press, so an old position cannot be measured against a
    // later release.
    _pressAt.reset();
    QWidget::mouseReleaseEvent(event);
}

void RecapSlides::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Right) return goTo(_page + 1);
    if (event->key() == Qt::Key_Left) return goTo(_page - 1);
    // The base handler ignores other keys, which lets them travel on to the parent.
    QWidget::keyPressEvent(event);
}

void RecapSlides::wheelEvent(QWheelEvent* event) {
    // A sideways turn of a touchpad flips one slide per notch.
    const int dx = event->angleDelta().x();
    if (dx == 0) return QWidget::wheelEvent(event);
    // Touchpads send many small turns, so they are summed until they make 120. Three turns of -50
    // reach -150 and move on one slide; the -30 left over is dropped with the reset, so one strong
    // push does not run through several slides.
    _wheelSum += dx;
    if (std::abs(_wheelSum) >= 120) {
        goTo(_page + (_wheelSum < 0 ? 1 : -1));
        _wheelSum = 0;
    }
    event->accept();
}

}  // namespace quandrel
