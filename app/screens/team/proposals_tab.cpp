/*
 * Sorts the proposals of a team overview into three sections and shows them as a scrolling list of
 * cards. setOverview is the single path for showing data, used by the constructor and by later
 * updates: it describes headings and cards as parts with a key, a digest of their look and a
 * builder, and hands them to the list, which can then keep unchanged ones. This works only while
 * proposalCardLook covers everything ProposalCard draws. The tab's callback is shared with the
 * card builders, so a click reaches it through any card.
 */
#include "screens/team/proposals_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "l10n/team_decision_texts.h"
#include "screens/team/proposal_views.h"
#include "screens/team/team_views.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "utils/ru_plural.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {

namespace tdt = teamDecisionTexts;

// Each proposal lands in exactly one section, and the order given by ordered() is kept within it.
// The state is tested first, so a closed proposal never counts as waiting. For anyone but the
// owner `waiting` stays empty, and proposals awaiting a decision are listed among the open ones.
ProposalSections proposalSections(const TeamOverview& overview) {
    ProposalSections out;
    const bool owner = overview.me.role == TeamRole::owner;
    for (const Proposal& p : overview.ordered()) {
        if (p.state != QLatin1String("open")) out.closed.push_back(p);
        else if (owner && p.awaitingDecision()) out.waiting.push_back(p);
        else out.open.push_back(p);
    }
    return out;
}

QString commentWord(qint64 n) {
    return ruPlural(n, tdt::ru(tdt::kComment1), tdt::ru(tdt::kComment2), tdt::ru(tdt::kComment5));
}

// Uses the update time and falls back to the creation time when there is none. Zero comments are
// left out, so the separators stand only between parts that exist: an author and 3 comments with
// no age give two parts and one dot.
QString proposalMeta(const Proposal& p, const QDateTime& now) {
    QStringList parts;
    const QString author = p.author.shown();
    if (!author.isEmpty()) parts << author;
    const QString age = teamAge(p.updatedAt ? p.updatedAt : p.createdAt, now);
    if (!age.isEmpty()) parts << age;
    if (p.comments > 0) parts << QString::number(p.comments) + QLatin1Char(' ') + commentWord(p.comments);
    return parts.join(QStringLiteral(" · "));
}

// Lays out the card once and has no way to update it; a changed proposal needs a new card.
// Whatever is drawn here must also enter proposalCardLook, otherwise a change to it would not
// replace the card already on screen.
ProposalCard::ProposalCard(const Proposal& p, bool highlighted, std::function<void()> tap, const QDateTime& now,
                           QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("proposal-") + QString::number(p.number));
    auto* content = new QWidget;
    auto* column = flushColumn(content, space::xs);
    auto* head = flushRow(nullptr, space::s);
    QLabel* number = plainLabel(QStringLiteral("№") + QString::number(p.number),
                                monoStyle(AppTheme::textFont(textSize::small)), teamInk(teamtone::muted));
    number->setWordWrap(false);
    head->addWidget(number, 0, Qt::AlignTop);
    const bool open = p.state == QLatin1String("open");
    auto* title = new ClampedText(p.title, AppTheme::textFont(14.5, 700),
                                  [open] { return teamInk(open ? teamtone::primary : teamtone::secondary); }, 2);
    title->setObjectName(QStringLiteral("proposal-card-title"));
    head->addWidget(title, 1);
    // stateMark gives null for a plain open proposal, and acceptLine below does so when no
    // transfer has begun; neither may be added to a layout unchecked.
    if (QWidget* mark = stateMark(p)) head->addWidget(mark, 0, Qt::AlignTop);
    column->addLayout(head);
    QLabel* meta = plainLabel(proposalMeta(p, now), AppTheme::textFont(textSize::small), teamInk(teamtone::muted));
    meta->setObjectName(QStringLiteral("proposal-meta"));
    meta->setWordWrap(false);
    column->addWidget(meta);
    column->addWidget(checkDots(p.checks));
    auto* badges = new WrapLayout(6, 6);
    badges->addWidget(riskChip(p.passport.risk));
    const int areas = int(p.passport.areas.size());
    // Shows the first three areas and folds the rest into one count: five areas give three badges
    // and "+2", while three give no extra badge.
    for (int i = 0; i < areas && i < 3; ++i)
        badges->addWidget(new KitBadge(p.passport.areas[std::size_t(i)].title, teamInk(teamtone::violet)));
    if (areas > 3) {
        auto* more = new KitBadge(QStringLiteral("+") + QString::number(areas - 3), teamInk(teamtone::muted));
        more->setObjectName(QStringLiteral("proposal-more-areas"));
        badges->addWidget(more);
    }
    if (!p.passport.rules.empty())
        badges->addWidget(new KitBadge(tx(tdt::kRulesAtStake) + QStringLiteral(": ") + QString::number(p.passport.rules.size()),
                                       teamInk(teamtone::red), QStringLiteral("gavel")));
    column->addLayout(badges);
    if (QWidget* line = acceptLine(p.accept, true)) column->addWidget(line);
    // Being highlighted wins over being closed; an open card that is not highlighted has no accent
    // at all.
    std::optional<QColor> accent;
    if (highlighted) accent = teamInk(teamtone::yellow);
    else if (!open) accent = teamInk(teamtone::muted);
    auto* panel = new KitPanel(content, inset::panel, std::move(tap), accent);
    panel->setObjectName(QStringLiteral("proposal-panel-") + QString::number(p.number));
    auto* outer = flushColumn(this);
    outer->addWidget(panel);
}

namespace {

// What a card shows, as one digest.
quint64 proposalCardLook(const Proposal& p, bool highlighted, const QDateTime& now) {
    // The time enters only through the finished meta text, so a card is replaced when its
    // displayed age changes and not on each new `now`. A missing version or description adds an
    // empty string, which keeps later values in their places. The transfer note is left out
    // because the compact line does not show it.
    QStringList shown{p.title, p.state, p.review.decision, proposalMeta(p, now), p.passport.risk, p.accept.state,
                      p.accept.version.value_or(QString())};
    for (const QString& context : TeamChecks::requiredContexts()) {
        const auto item = p.checks.item(context);
        shown << p.checks.stateOf(context) << (item ? item->description : QString());
    }
    for (const PassportArea& a : p.passport.areas) shown << a.title;
    // The number of rules is enough, since the card shows their count and not their titles.
    return lookOf(p.number, p.draft, highlighted, qsizetype(p.passport.rules.size()), shown);
}

}  // namespace

ProposalsTab::ProposalsTab(const TeamOverview& overview, std::function<QCoro::Task<>()> refresh,
                           std::function<void(const Proposal&)> open, const QDateTime& now, QWidget* parent)
    : QWidget(parent), _open(std::make_shared<std::function<void(const Proposal&)>>(std::move(open))) {
    setObjectName(QStringLiteral("team-proposals-tab"));
    auto* outer = flushColumn(this);
    _list = teamTabList(this, QStringLiteral("team-proposals"), std::move(refresh));
    outer->addWidget(_list);
    // Has to come last: setOverview places its parts into _list, which must already exist.
    setOverview(overview, now);
}

void ProposalsTab::setOverview(const TeamOverview& overview, const QDateTime& now) {
    const QString name = QStringLiteral("team-proposals-body");
    const int side = teamPhone(this) ? 10 : 16;
    const QMargins margins = readableInsets(this, QMargins(side, 4, side, 24));
    QList<KeptPart> parts;
    // The empty state has fixed texts, so its look is the constant 0. Returning here keeps section
    // headings off an empty tab.
    if (overview.proposals.empty()) {
        parts.append({QStringLiteral("empty"), 0, [] {
                          auto* empty = new EmptyState(QStringLiteral("call_merge"), tx(tdt::kNoProposals), tx(tdt::kNoProposalsWhy));
                          empty->setObjectName(QStringLiteral("team-proposals-empty"));
                          return empty;
                      }, 0, 1});
        _list->placeKept(name, {margins, 8, 0, QStringLiteral("empty")}, parts);
        return;
    }
    const ProposalSections sections = proposalSections(overview);
    // Adds a heading and its cards, or nothing for an empty section. `note` decides whether the
    // heading carries the count, and that count is part of the heading's look, so going from 2 to
    // 3 cards changes it.
    const auto section = [&](Text title, const std::vector<Proposal>& cards, bool note, bool highlight, const char* key) {
        if (cards.empty()) return;
        const std::optional<QString> count = note ? std::optional<QString>(QString::number(cards.size())) : std::nullopt;
        const QString heading = QString::fromLatin1(key);
        parts.append({heading, lookOf(count.value_or(QString())), [title, count, heading] {
                          auto* w = new TeamHeading(tx(title), count);
                          w->setObjectName(heading);
                          return w;
                      }});
        // The key depends on the number alone, so a proposal stays the same part when it changes
        // section. Its look still changes: leaving the waiting section drops the highlight, and
        // closing alters the state. The builder captures copies because `sections` is local to
        // this call.
        for (const Proposal& p : cards)
            parts.append({QStringLiteral("proposal-") + QString::number(p.number), proposalCardLook(p, highlight, now),
                          [open = _open, p, highlight, now] {
                              return new ProposalCard(p, highlight, [open, p] {
                                  if (*open) (*open)(p);
                              }, now);
                          }});
    };
    // The order of these calls is the order on screen. Only the waiting section is highlighted,
    // and the closed one shows no count.
    section(tdt::kWaitingForYou, sections.waiting, true, true, "team-proposals-waiting");
    section(tdt::kOpenSection, sections.open, true, false, "team-proposals-open");
    section(tdt::kRecentlyClosed, sections.closed, false, false, "team-proposals-closed");
    _list->placeKept(name, {margins, 8, 1, QStringLiteral("cards")}, parts);
}

}  // namespace quandrel
