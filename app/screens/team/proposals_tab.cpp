#include "screens/team/proposals_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "l10n/team_decision_texts.h"
#include "platform/launcher.h"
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

QString proposalMeta(const Proposal& p, const QDateTime& now) {
    QStringList parts;
    const QString author = p.author.shown();
    if (!author.isEmpty()) parts << author;
    const QString age = teamAge(p.updatedAt ? p.updatedAt : p.createdAt, now);
    if (!age.isEmpty()) parts << age;
    if (p.comments > 0) parts << QString::number(p.comments) + QLatin1Char(' ') + commentWord(p.comments);
    return parts.join(QStringLiteral(" · "));
}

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
    std::optional<QColor> accent;
    if (highlighted) accent = teamInk(teamtone::yellow);
    else if (!open) accent = teamInk(teamtone::muted);
    auto* panel = new KitPanel(content, inset::panel, std::move(tap), accent);
    panel->setObjectName(QStringLiteral("proposal-panel-") + QString::number(p.number));
    auto* outer = flushColumn(this);
    outer->addWidget(panel);
}

ProposalsTab::ProposalsTab(const TeamOverview& overview, std::function<QCoro::Task<>()> refresh,
                           std::function<void(const Proposal&)> open, const QDateTime& now, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("team-proposals-tab"));
    auto* outer = flushColumn(this);
    _list = new PullRefreshScroll;
    _list->setObjectName(QStringLiteral("team-proposals"));
    _list->setWidgetResizable(true);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->viewport()->setAutoFillBackground(false);
    connect(_list, &PullRefreshScroll::refreshRequested, this, [this, refresh] {
        if (refresh) launch(_list->finishPull(this, refresh()));
        else _list->setRefreshing(false);
    });
    outer->addWidget(_list);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    const QWidget* ref = parent ? parent : this;
    const int side = teamPhone(ref) ? 10 : 16;
    column->setContentsMargins(readableInsets(ref, QMargins(side, 4, side, 24)));
    column->setSpacing(8);
    if (overview.proposals.empty()) {
        auto* empty = new EmptyState(QStringLiteral("call_merge"), tx(tdt::kNoProposals), tx(tdt::kNoProposalsWhy));
        empty->setObjectName(QStringLiteral("team-proposals-empty"));
        column->addWidget(empty, 1);
        _list->replaceContent(body);
        return;
    }
    const ProposalSections sections = proposalSections(overview);
    auto shared = std::make_shared<std::function<void(const Proposal&)>>(std::move(open));
    const auto section = [&](Text title, const std::vector<Proposal>& cards, bool note, bool highlight, const char* key) {
        if (cards.empty()) return;
        auto* heading = new TeamHeading(tx(title), note ? std::optional<QString>(QString::number(cards.size())) : std::nullopt);
        heading->setObjectName(QString::fromLatin1(key));
        column->addWidget(heading);
        for (const Proposal& p : cards)
            column->addWidget(new ProposalCard(p, highlight, [shared, p] {
                if (*shared) (*shared)(p);
            }, now));
    };
    section(tdt::kWaitingForYou, sections.waiting, true, true, "team-proposals-waiting");
    section(tdt::kOpenSection, sections.open, true, false, "team-proposals-open");
    section(tdt::kRecentlyClosed, sections.closed, false, false, "team-proposals-closed");
    column->addStretch(1);
    _list->replaceContent(body);
}

}  // namespace quandrel
