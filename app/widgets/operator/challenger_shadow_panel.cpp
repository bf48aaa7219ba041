/*
 * Draws a fold that stays shut until tapped and reads its data only when first opened. A tap goes
 * through toggle or choose, which set the state and launch the read; Reading holds the value, the
 * failure and the busy flag, and its onShow leads back to redraw. redraw throws the whole column
 * away and builds it again from _open, _ranker and _read, so no child widget may be kept between
 * two calls. Amounts and the headline come from static helpers that need no panel.
 */
#include "widgets/operator/challenger_shadow_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/insight_panel_texts.h"
#include "platform/launcher.h"
#include "theme/app_theme.h"
#include "theme/insight_style.h"
#include "utils/money_text.h"
#include "widgets/insights/insight_parts.h"
#include "widgets/insights/panel_read.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace ip = insightPanelTexts;
using namespace insightKit;

namespace {
// These cap what is drawn, not what is counted: with 45 picks the headline says 45 and 30 are
// listed.
constexpr int kShadowPickRows = 30;
constexpr int kShadowRulesOnlyNames = 12;
QLabel* shadowGrey(const QString& text) { return toneLabel(text, tone::muted, st().noteSize); }
}  // namespace

// The sign is set aside first, so the grouping counts digits only. Spaces go in from the right:
// "1234567" gets one at 4, then one at 1, giving "1 234 567". Three digits or fewer get none,
// since the loop stops at 0. An amount with no whole value from the rounding shows as 0.
QString ChallengerShadowPanel::rubText(double roubles) {
    const qint64 whole = wide::roundedWhole(roubles).value_or(0);
    QString digits = QString::number(whole < 0 ? -whole : whole);
    for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(' '));
    return (whole < 0 ? QStringLiteral("−") : QString()) + digits + QStringLiteral(" ₽");
}

QString ChallengerShadowPanel::headline(const ChallengerShadow& s) {
    QString text = s.day.value_or(QString()) + QStringLiteral(" · ") + QString::number(s.rows.size()) +
                   u(ip::kShadowPicksOn) + rubText(s.laidRub) + u(ip::kShadowRules) + rubText(s.rulesLaidRub) +
                   QLatin1Char(')');
    // The overlap is a share, shown as a whole percent: 0.42 adds 42%. Without one the headline
    // ends at the bracket.
    if (s.overlap)
        text += u(ip::kShadowOverlap) + QString::number(wide::roundedWhole(*s.overlap * 100.0).value_or(0)) +
                QLatin1Char('%');
    return text;
}

ChallengerShadowPanel::ChallengerShadowPanel(Loader loader, QWidget* parent)
    : QWidget(parent), _loader(std::move(loader)) {
    setObjectName(QStringLiteral("challenger-shadow"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(st().rowGap);
    ReadSource<ChallengerShadow> source;
    // The task reads _loader and _ranker before its first wait and uses nothing of the panel after
    // it, so keep any new use of members above the co_await.
    source.get = [this](bool) -> QCoro::Task<ChallengerShadow> {
        // The loader is kept by value: the panel may go while it runs.
        const Loader loader = _loader;
        const QString ranker = _ranker;
        co_return co_await loader(ranker);
    };
    _read.setSource(std::move(source));
    _read.onShow = [this] { redraw(); };
    // Draws the closed fold only; the first read waits for toggle.
    redraw();
}

// The two fixed names come first, so there are chips to choose from before any answer has come.
// Rankers named by the answer follow in their own order, without repeats.
QStringList ChallengerShadowPanel::tabs() const {
    QStringList list{QStringLiteral("learned-v1"), QStringLiteral("ensemble-v1")};
    if (_read.value())
        for (const QString& r : _read.value()->rankers)
            if (!list.contains(r)) list << r;
    return list;
}

void ChallengerShadowPanel::toggle() {
    _open = !_open;
    redraw();
    // Reopening with a value in hand reads nothing. After a failure that left no value, closing
    // and opening the fold tries again. Closing does not stop a read that is under way.
    if (_open && !_read.value() && !_read.busy()) launch(_read.read());
}

void ChallengerShadowPanel::choose(const QString& ranker) {
    // One read at a time: a choice made during a read is dropped, not queued, so _ranker keeps
    // naming the ranker being read. Choosing the ranker already shown is let through and reads it
    // afresh.
    if (_read.busy()) return;
    _ranker = ranker;
    launch(_read.read());
}

void ChallengerShadowPanel::redraw() {
    emptyLayout(_column);
    const AppTheme& t = AppTheme::current();
    auto* head = new KitButton(ButtonKind::text, u(_open ? ip::kShadowOpen : ip::kShadowClosed));
    head->setObjectName(QStringLiteral("challenger-shadow-toggle"));
    head->setIconName(_open ? QStringLiteral("expand_less") : QStringLiteral("insights"));
    head->setAccent(t.shown(tone::cyan));
    connect(head, &QPushButton::clicked, this, &ChallengerShadowPanel::toggle);
    _column->addWidget(head, 0, Qt::AlignLeft);
    if (!_open) return;

    auto* box = new QWidget;
    auto* col = flushColumn(box, st().rowGap);
    auto* chips = new WrapLayout(space::xs, space::xs);
    for (const QString& tab : tabs()) {
        std::function<void()> tap;
        // An empty tap leaves the chip without an action while a read runs, in step with the busy
        // check in choose.
        if (!_read.busy()) tap = [this, tab] { choose(tab); };
        auto* chip = new AnswerChip(tab, tab == _ranker, std::move(tap), QColor::fromRgba(tone::cyan));
        chip->setObjectName(QStringLiteral("shadow-tab-") + tab);
        chips->addWidget(chip);
    }
    col->addLayout(chips);
    col->addWidget(shadowGrey(u(ip::kShadowFixed)));
    if (_read.busy()) {
        auto* bar = new QProgressBar;
        bar->setObjectName(QStringLiteral("shadow-busy"));
        // An equal minimum and maximum turn the bar into Qt's moving busy indicator, as the read
        // reports no progress.
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setFixedHeight(st().barHeight);
        col->addWidget(bar);
    }
    if (const std::optional<QString> failure = panelFailureText(_read.failure())) {
        QLabel* e = toneLabel(u(ip::kShadowFailed) + *failure, st().lossRed, textSize::small);
        e->setObjectName(QStringLiteral("shadow-error"));
        col->addWidget(e);
    }
    // choose changes _ranker before the new answer is in, so a value still held during the read
    // belongs to the earlier choice. It is kept off the screen until the read ends, or its picks
    // would stand under the wrong chip.
    if (_read.value() && !_read.busy()) {
        const ChallengerShadow& s = *_read.value();
        // A day without picks, or picks without a day, counts as nothing to show and falls to the
        // line at the end, which names the ranker from the answer, not the chosen one.
        if (s.day && !s.rows.empty()) {
            QLabel* h = toneLabel(headline(s), st().nearWhite, textSize::body, QFont::Bold);
            h->setObjectName(QStringLiteral("shadow-headline"));
            col->addWidget(h);
            if (!s.leading.empty()) {
                QStringList parts;
                for (const ShadowLeading& l : s.leading)
                    parts << l.input + QStringLiteral(" (") + QString::number(l.picks) + QLatin1Char(')');
                col->addWidget(toneLabel(u(ip::kShadowLeading) + parts.join(QStringLiteral(", ")), st().lightGrey,
                                         textSize::small));
            }
            if (s.note) col->addWidget(toneLabel(*s.note, st().lightGrey, textSize::small));
            const int rows = std::min<int>(kShadowPickRows, int(s.rows.size()));
            for (int i = 0; i < rows; ++i) {
                const ShadowPick& p = s.rows[size_t(i)];
                auto* pick = new QWidget;
                pick->setObjectName(QStringLiteral("shadow-pick"));
                auto* pc = columnLayout(pick, QMargins(0, space::xxs, 0, 0), 0);
                pc->addWidget(toneLabel(QString::number(p.rank) + QStringLiteral(". ") + p.marketHashName,
                                        st().nearWhite, textSize::body, QFont::DemiBold));
                QString line = rubText(p.outlayRub);
                if (p.promise)
                    line += u(ip::kShadowPromise) + QString::number(*p.promise, 'f', 1) + QLatin1Char('%');
                line += QStringLiteral(" · ");
                // The order matters: a pick the rules also took says so whatever its place, a
                // missing place is caught next, and only then is rulesPlace read, so the last
                // branch has a value to read.
                if (p.rulesPicked) line += u(ip::kShadowRulesToo);
                else if (!p.rulesPlace) line += u(ip::kShadowNoDayRow);
                else line += u(ip::kShadowRulesPlaceHead) + QString::number(*p.rulesPlace) + u(ip::kShadowRulesPlaceTail);
                QLabel* l = shadowGrey(line);
                l->setObjectName(QStringLiteral("shadow-pick-line"));
                pc->addWidget(l);
                if (!p.why.empty()) {
                    QStringList labels;
                    for (const ShadowInput& w : p.why) labels << w.label;
                    pc->addWidget(shadowGrey(u(ip::kShadowWhy) + labels.join(QStringLiteral(", "))));
                }
                col->addWidget(pick);
            }
            if (!s.rulesOnly.empty()) {
                // The count covers the full list while the names below stop at the cap: 20 left
                // out gives "20" and the first 12 names.
                QLabel* ro = toneLabel(u(ip::kShadowRulesOnly) + QString::number(s.rulesOnly.size()), st().nearWhite,
                                       textSize::small, QFont::DemiBold);
                ro->setObjectName(QStringLiteral("shadow-rules-only"));
                col->addWidget(ro);
                QStringList names;
                for (size_t i = 0; i < s.rulesOnly.size() && i < size_t(kShadowRulesOnlyNames); ++i)
                    names << QString::number(s.rulesOnly[i].rank) + QStringLiteral(". ") + s.rulesOnly[i].marketHashName;
                QLabel* nl = shadowGrey(names.join(QStringLiteral(" · ")));
                nl->setObjectName(QStringLiteral("shadow-rules-only-names"));
                col->addWidget(nl);
            }
        } else {
            QLabel* none = toneLabel(u(ip::kShadowNoneHead) + s.ranker + u(ip::kShadowNoneTail), st().lightGrey,
                                     textSize::small);
            none->setObjectName(QStringLiteral("shadow-none"));
            col->addWidget(none);
        }
    }
    _column->addWidget(new KitPanel(box));
}

// The lines take their tones when made: a new look draws them again.
void ChallengerShadowPanel::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange) redraw();
}

}  // namespace quandrel
