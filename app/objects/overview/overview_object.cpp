/*
 * Draws the account summary panel: money figures and bot status on top, issues, skin counts and
 * suggested questions below. Its data comes from two cached reads and from a live store shared
 * with the rest of the shell, and a change in any of them leads to render(). That replaces the top
 * and bottom parts as a whole, while the widgets between them stay in place. The store may be
 * absent at construction and is then taken from the host when the panel is shown. The host also
 * decides whether controls that ask a question exist, so a change in that leads to a redraw too.
 */
#include "objects/overview/overview_object.h"

#include "objects/settings/settings_openers.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "l10n/overview_object_texts.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_places.h"
#include "objects/framework/trade_cache.h"
#include "platform/app_context.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "shell/live/shell_live.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "utils/ru_plural.h"
#include "widgets/gates/pending_setup_card.h"
#include "widgets/gates/venue_key_banner.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace ovx = overviewObjectTexts;
using ovx::ov;

// Zero is neither gain nor loss and gets the neutral grey.
QRgb signTone(qint64 minor) {
    if (minor > 0) return objtone::positive;
    if (minor < 0) return objtone::danger;
    return objtone::grey;
}

// The status row's dot.
class OverviewDot final : public QWidget {
public:
    OverviewDot(QRgb tone, QWidget* parent) : QWidget(parent), _tone(tone) {
        const int side = style::objectPiece.dot;
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(_tone));
        // The widget is a fixed square, so the ellipse comes out as a circle.
        p.drawEllipse(QRectF(rect()));
    }

private:
    QRgb _tone;
};

// The setup steps, where objects open.
QCoro::Task<> openOverviewSetup(QWidget* context) {
    // The guarded widget may be gone by the time this runs; then there is nowhere to open the
    // setup.
    if (!context) co_return;
    co_await showSetupObject(context);
}

}  // namespace

// With 3 accounts and 2 running, the text says it runs on 2 of 3 in the warning tone and the count
// names 3 accounts. More running than accounts reads as all running, and negative numbers read as
// zero. No accounts at all gives a grey status without a count, since the text already says so.
OverviewStatus overviewStatus(int accounts, int running) {
    if (accounts <= 0) return {ov(ovx::kNoAccounts), objtone::grey, std::nullopt};
    OverviewStatus s;
    if (running <= 0) {
        s.text = ov(ovx::kBotStopped);
        s.tone = objtone::danger;
    } else if (running >= accounts) {
        s.text = ov(ovx::kBotRuns);
        s.tone = objtone::positive;
    } else {
        s.text = ov(ovx::kRunsOn) + QString::number(running) + ov(ovx::kRunsOf) + QString::number(accounts);
        s.tone = objtone::warning;
    }
    // Russian nouns take one of three forms after a number, so the word is chosen by the count.
    s.count = QString::number(accounts) + QLatin1Char(' ') +
              ruPlural(accounts, ov(ovx::kAccountOne), ov(ovx::kAccountFew), ov(ovx::kAccountMany));
    return s;
}

// Collects just the figures that are known, so the strip can have from none to four entries. The
// fetched overview wins over the live store for the week's profit; the day's figure comes from the
// store alone.
QList<ObjFigure> overviewFigures(const std::optional<Overview>& overview, const LiveFigures* live) {
    QList<ObjFigure> out;
    std::optional<qint64> week;
    QString currency = QStringLiteral("RUB");
    if (overview) {
        week = overview->profitPerWeekMinor;
        currency = overview->currency;
    } else if (live) {
        // Amount and currency are taken from the same source together, so one source's sum is
        // never labelled with the other's currency.
        week = live->weekProfitMinor;
        currency = live->weekCurrency;
    }
    if (week) out.append({ov(ovx::kWeekEarned), moneyText(*week, currency, MoneyStyle{.showSign = true}), signTone(*week)});
    // Held money and the forecast have no counterpart in the live store, so without an overview
    // they are left out and not shown as zero.
    if (overview) {
        out.append({ov(ovx::kInHold), moneyText(overview->inHoldMinor, overview->currency),
                    overview->inHoldMinor > 0 ? objtone::warning : objtone::grey});
        out.append({ov(ovx::kWeekPotential), moneyText(overview->forecastProfitMinor, overview->currency),
                    objtone::positive});
    }
    if (live) {
        // The text is what is shown and the raw amount gives its colour, so both must be there. An
        // unknown number of sales reads as 0.
        if (const std::optional<QString> day = live->dayProfitText(); day && live->dayProfitMinor) {
            out.append({ov(ovx::kDayPrefix) + QString::number(live->daySold.value_or(0)) + ov(ovx::kDaySuffix), *day,
                        signTone(*live->dayProfitMinor)});
        }
    }
    return out;
}

namespace {

// The arguments live in the coroutine's own frame, not in the cache's closure.
template <class T>
QCoro::Task<T> overviewAsk(StateScope* scope, std::function<QCoro::Task<T>(ApiClient&)> ask) {
    // The request works on a plain reference, so this shared pointer in the coroutine's frame is
    // what keeps the client alive until the answer comes.
    const std::shared_ptr<ApiClient> client = scope->get<ApiClientHolder>().get();
    co_return co_await ask(*client);
}

// A read through the trade cache with the client current as it goes out; none without a session.
template <class T>
ReadSource<T> overviewCached(const QString& key, std::function<QCoro::Task<T>(ApiClient&)> ask,
                             std::chrono::seconds ttl) {
    StateScope* scope = StateScope::installed();
    // An empty source is returned here, and the constructor starts no reads in that case.
    if (!scope) return {};
    // A plain lambda that returns another coroutine's task. Were it a coroutine itself, it would
    // use its captures through the closure, which may be destroyed while the request is out.
    std::function<QCoro::Task<T>(bool)> fetch = [scope, ask = std::move(ask)](bool) { return overviewAsk<T>(scope, ask); };
    return scope->get<TradeCache>().source<T>(key, std::move(fetch), ttl);
}

}  // namespace

OverviewObject::OverviewObject(ShellLive* live, QWidget* parent)
    : QWidget(parent),
      _live(live),
      _overview(this, overviewCached<Overview>(QStringLiteral("overview"),
                                               [](ApiClient& client) { return client.getOverview(30); }, kOverviewTtl)),
      _board(this, overviewCached<SkinBoard>(QStringLiteral("board"),
                                             [](ApiClient& client) { return client.getSkinBoard(); }, kBoardTtl)) {
    setObjectName(QStringLiteral("overview-object"));
    setProperty("quandrel.updatesInPlace", true);
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(style::objectFrame.figureGap);
    _top = new QWidget(this);
    _column->addWidget(_top);
    // The card and the banner read their own data once; they are not redrawn with the panel.
    if (StateScope* scope = StateScope::installed()) {
        const AppContext app(*scope, Navigator::root());
        _column->addWidget(new PendingSteamSetupCard(app, openOverviewSetup, this));
        _column->addWidget(new LisSkinsKeyBanner(app, this));
    }
    _bottom = new QWidget(this);
    _column->addWidget(_bottom);
    // With no store yet there is nothing to connect; showEvent() makes the same connection when it
    // adopts one.
    if (_live) connect(_live.data(), &LiveFigures::changed, this, &OverviewObject::render);
    // A failed read keeps what was shown: the week falls back to the store's own figure, the
    // skins to the kept board or "—".
    _overview.onLanded = [this] { render(); };
    _board.onLanded = [this] { render(); };
    // Shared by both reads: one that settles while reading() is still true stays silent and leaves
    // the signal to a later one.
    const auto settled = [this] {
        if (!reading()) Q_EMIT loaded();
    };
    _overview.onSettled = settled;
    _board.onSettled = settled;
    render();
    // Both at once, each on its own; the panel is read as it is made.
    if (StateScope::installed()) {
        launch(_overview.read());
        launch(_board.read());
    }
}

void OverviewObject::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The host is known once the panel stands in the conversation or a desk window; a panel
    // built without the store takes the host's, or it would show no accounts and wait forever.
    const bool adopt = InlineHost::adoptLive(this, _live);
    // Connected only when a store has just been adopted; doing it on each show would stack up
    // connections and redraw several times per change.
    if (adopt) connect(_live.data(), &LiveFigures::changed, this, &OverviewObject::render);
    InlineHost* host = InlineHost::of(this);
    // A panel can be shown many times, so it is rebuilt only if a store was adopted or the host's
    // ability to take questions differs from what the last render saw.
    if (adopt || bool(host && host->services().ask) != _askSeen) render();
}

QList<ShownIssue> OverviewObject::visible() const {
    // Issues come only from the store; the ones the user has dismissed are filtered out through
    // _hidden.
    if (!_live) return {};
    return shownIssues(_live->issues, _hidden);
}

QList<ObjFigure> OverviewObject::figures() const { return overviewFigures(_overview.value(), _live.data()); }

// The issue is taken by value because the redraw removes the row it came from while the request is
// still out.
QCoro::Task<> OverviewObject::hide(ShownIssue issue) {
    // A refusal silently shows it again.
    std::function<void()> redraw = [this] { render(); };
    QCoro::Task<std::optional<QString>> dismissing =
        dismissShownIssue(this, _live.data(), &_hidden, std::move(issue), std::move(redraw));
    (void)co_await std::move(dismissing);
}

// Works through its own copy of the list: each dismissal can redraw the panel and change what
// visible() returns, which must not disturb the loop.
QCoro::Task<> OverviewObject::hideAll(QList<ShownIssue> issues) {
    // One after the other, each waiting for the server's answer to the one before.
    for (const ShownIssue& issue : issues) {
        QCoro::Task<> hiding = hide(issue);
        co_await tiedTo(this, std::move(hiding));
    }
}

void OverviewObject::render() {
    InlineHost* host = InlineHost::of(this);
    // Noted for showEvent(), which compares it with the host's state at the next show.
    _askSeen = host && host->services().ask;
    // Puts a new part exactly where the old one stood, so the widgets between the parts keep their
    // place. If the slot's widget has been destroyed, the new one goes to the end of the column.
    const auto swap = [this](QPointer<QWidget>& slot, QWidget* next) {
        if (slot) {
            delete _column->replaceWidget(slot, next);  // the old item is ours to free
            // Hidden at once so that old and new do not show together, but deleted later: a render
            // can be started by a click on a button inside this very part, and deleting it now
            // would destroy the button while its handler runs.
            slot->hide();
            slot->deleteLater();
        } else {
            _column->addWidget(next);
        }
        slot = next;
    };
    swap(_top, topPart());
    swap(_bottom, bottomPart());
}

QWidget* OverviewObject::topPart() const {
    const ObjectPieceStyle& s = style::objectPiece;
    auto* part = new QWidget;
    part->setObjectName(QStringLiteral("overview-top"));
    auto* column = flushColumn(part, s.groupSpacing);
    // No strip is added when there is nothing to put in it and objectFigures() returns null.
    if (QWidget* strip = objectFigures(figures())) column->addWidget(strip);

    // A missing store counts as no accounts, so the status then says there are none until
    // showEvent() finds one.
    const int accounts = _live ? int(_live->accounts.size()) : 0;
    const OverviewStatus status = overviewStatus(accounts, _live ? _live->running() : 0);
    // The row is made without a parent, so the labels are given the part as theirs; addLayout()
    // below then takes the row over.
    auto* row = flushRow(nullptr, s.groupGap);
    row->addWidget(new OverviewDot(status.tone, part), 0, Qt::AlignVCenter);
    QLabel* text = plainLabel(status.text, AppTheme::textFont(s.body.other, 800), QColor::fromRgba(status.tone), part);
    text->setObjectName(QStringLiteral("overview-status"));
    row->addWidget(text);
    if (status.count) {
        QLabel* count = plainLabel(*status.count, AppTheme::textFont(s.body.other), QColor::fromRgba(objtone::grey), part);
        count->setObjectName(QStringLiteral("overview-status-count"));
        row->addWidget(count);
    }
    row->addStretch(1);
    column->addLayout(row);
    return part;
}

QWidget* OverviewObject::bottomPart() {
    const ObjectPieceStyle& s = style::objectPiece;
    InlineHost* host = InlineHost::of(this);
    // Copied, since the buttons below call it long after this method returns. When it is empty,
    // the controls that would use it are not created, and the panel stays readable as plain
    // information.
    const HostCall<const QString&> ask = host ? host->services().ask : HostCall<const QString&>{};
    auto* part = new QWidget;
    part->setObjectName(QStringLiteral("overview-bottom"));
    auto* column = flushColumn(part, s.rowGap);

    // ---- attention ----
    const QList<ShownIssue> list = visible();
    QString heading = ov(ovx::kAttention);
    if (!list.isEmpty()) heading += QStringLiteral(" · ") + QString::number(list.size());
    QWidget* readAll = nullptr;
    // A single issue has its own close button, so the common action starts at two. It covers the
    // full list, including issues beyond the rows shown below.
    if (list.size() >= 2) {
        readAll = new InlineAction(ov(ovx::kReadAll), {}, [this, list] { launch(hideAll(list)); },
                                   QColor::fromRgba(objtone::grey), false);
        readAll->setObjectName(QStringLiteral("overview-dismiss-all"));
    }
    column->addWidget(objectHeading(heading, readAll));
    // Issues already known are shown even if loading has not finished. The waiting line appears
    // only with nothing to show yet, and "all is well" only after the store has really loaded its
    // issues.
    const bool loaded = _live && _live->issuesLoaded;
    if (!loaded && list.isEmpty()) {
        column->addWidget(inlineLoading(ov(ovx::kLookingAttention)));
    } else if (list.isEmpty()) {
        column->addWidget(objectNote(ov(ovx::kAllWellLong), QColor::fromRgba(objtone::positive)));
    }
    // Limits the rows without touching the list; the heading counts all of it and the "more" line
    // names the remainder.
    for (qsizetype n = 0; n < std::min<qsizetype>(kFirstIssues, list.size()); ++n) {
        const ShownIssue& issue = list[n];
        const QRgb tone = issue.urgent ? objtone::danger : objtone::warning;
        auto* inner = new QWidget;
        auto* line = flushRow(inner, s.groupSpacing);
        line->addWidget(new IconView(issue.urgent ? QStringLiteral("error") : QStringLiteral("warning"), s.noteIcon + 2,
                                     QColor::fromRgba(tone), inner),
                        0, Qt::AlignTop);
        auto* texts = flushColumn(nullptr, s.rowGap);
        auto* message = new ClampedText(issue.message, AppTheme::textFont(s.body.other, 600),
                                        [] { return QColor::fromRgba(objtone::light); }, 4, inner);
        message->setObjectName(QStringLiteral("overview-issue-message"));
        texts->addWidget(message);
        if (issue.accountLabel) {
            QLabel* label = plainLabel(*issue.accountLabel, AppTheme::textFont(s.valueNote.other),
                                       QColor::fromRgba(objtone::grey), inner);
            label->setObjectName(QStringLiteral("overview-issue-account"));
            texts->addWidget(label);
        }
        if (ask) {
            // The full question is put together now and kept in the closure, so a click asks about
            // the message as it is displayed.
            auto* what = new InlineAction(ov(ovx::kWhatToDo), QStringLiteral("help_outline"),
                                          [ask, text = QString(ov(ovx::kWhatToDoAsk) + issue.message)] { ask(text); },
                                          QColor::fromRgba(objtone::accent), false, inner);
            what->setObjectName(QStringLiteral("overview-issue-ask"));
            texts->addWidget(what, 0, Qt::AlignLeft);
        }
        line->addLayout(texts, 1);
        // The capture copies the issue itself: the loop variable refers into a local list that is
        // gone by the time of a click.
        auto* close = new HeadMarkLite(QStringLiteral("close"), ov(ovx::kMarkRead), [this, issue] { launch(hide(issue)); },
                                       inner);
        close->setObjectName(QStringLiteral("overview-issue-close"));
        line->addWidget(close, 0, Qt::AlignTop);
        // Urgent rows are given the danger colour; for the others no colour is passed.
        auto* issueRow = new ObjectRow(inner, {}, false,
                                       issue.urgent ? std::optional<QColor>(QColor::fromRgba(objtone::danger)) : std::nullopt);
        // The issue's key in the name lets a particular row be found whatever its position.
        issueRow->setObjectName(QStringLiteral("overview-issue-") + issue.key());
        column->addWidget(issueRow);
    }
    // The remainder is the total less the rows shown: if the limit were 3, five issues would give
    // 2 here. The line asks a question when clicked, so it needs a host that takes one.
    if (list.size() > kFirstIssues && ask) {
        auto* more = new InlineMore(ov(ovx::kMorePrefix) + QString::number(list.size() - kFirstIssues),
                                    [ask] { ask(ov(ovx::kAttentionAsk)); });
        more->setObjectName(QStringLiteral("overview-more"));
        column->addWidget(more);
    }

    // ---- skins ----
    QWidget* open = nullptr;
    if (ask) {
        open = new InlineAction(ov(ovx::kOpen), {}, [ask] { ask(ov(ovx::kMySkinsAsk)); },
                                QColor::fromRgba(objtone::violet), false);
        open->setObjectName(QStringLiteral("overview-skins-open"));
    }
    column->addWidget(objectHeading(ov(ovx::kSkins), open));
    auto* stats = flushRow(nullptr, s.groupSpacing);
    // Gives the three boxes equal shares of the row. It captures by reference and must be used
    // only within this method.
    const auto stat = [&](const QString& value, const QString& label, QRgb tone, const char* key) {
        QWidget* w = objectStat(value, label, QColor::fromRgba(tone));
        w->setObjectName(QString::fromLatin1(key));
        stats->addWidget(w, 1);
    };
    // Both branches add the same three boxes under the same names, so the row keeps its shape when
    // the board arrives and figures replace the placeholders.
    if (const std::optional<SkinBoard>& kept = board()) {
        const std::optional<qint64> listed = kept->listedCopies();
        // The number of listed copies can be unknown even with a board at hand; a placeholder then
        // stands in its place while the label still gives the number of skins.
        stat(listed ? inlineCount(*listed) : ov(ovx::kNoFigure),
             ov(ovx::kOnSaleOf) + inlineCount(kept->skinsOnSale()) + ov(ovx::kSkinsWord), objtone::positive,
             "overview-stat-listed");
        stat(inlineCount(kept->pausedCount()), ov(ovx::kPaused), objtone::violet, "overview-stat-paused");
        stat(inlineCount(kept->needsAttentionCount()), ov(ovx::kBotWorks), objtone::warning, "overview-stat-attention");
    } else {
        stat(ov(ovx::kNoFigure), ov(ovx::kOnSale), objtone::positive, "overview-stat-listed");
        stat(ov(ovx::kNoFigure), ov(ovx::kPaused), objtone::violet, "overview-stat-paused");
        stat(ov(ovx::kNoFigure), ov(ovx::kBotWorks), objtone::warning, "overview-stat-attention");
    }
    column->addLayout(stats);

    // ---- follow-ups ----
    if (ask) {
        QList<QWidget*> chips;
        for (const ovx::OverviewAsk& a : ovx::kAsks) {
            // Label and question are looked up now, and the closure owns the question's text and a
            // copy of the callback.
            auto* chip = new InlineAction(ov(a.label), {}, [ask, text = ov(a.ask)] { ask(text); },
                                          QColor::fromRgba(objtone::accent), false);
            chip->setObjectName(QStringLiteral("overview-ask"));
            chips << chip;
        }
        column->addSpacing(s.groupGap);
        column->addWidget(objectChips(chips));
    }
    return part;
}

// The store passed on may be null; the panel accepts that and looks for the host's when it is
// shown.
QUANDREL_OBJECT_PANEL(overview, "overview", [](const ObjectPanelAsk& ask) -> QWidget* {
    return new OverviewObject(ask.live);
});

}  // namespace quandrel
