/*
 * Fills two scrolling tabs from one team overview: a feed of events under day headings and a
 * column of person cards. Each constructor makes its list and then calls setOverview, which also
 * serves for showing later data. There the entries are copied and sorted, turned into parts made
 * of a key, a look and a function that builds the widget, and handed to placeKept. What a widget
 * draws from the overview must therefore also be in its part's key or look, or a change in the
 * data may leave the old widget in place. Taps go back out through the callbacks passed to the
 * constructors.
 */
#include "screens/team/feed_people_tabs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/team_screen_texts.h"
#include "screens/team/team_views.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"

namespace quandrel {

namespace tst = teamScreenTexts;

namespace {

// Takes the place of a missing time in both sorts. Entries without a time tie with one another and
// so keep the order they came in.
const QDateTime kFeedEpoch = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);

// The rank is spelled out here and does not follow the enum's declaration order, so reordering
// TeamRole leaves the people list as it is.
int feedRoleRank(TeamRole role) {
    switch (role) {
        case TeamRole::owner: return 0;
        case TeamRole::developer: return 1;
        case TeamRole::member: return 2;
    }
    // Reached only by a value outside the cases above; it sorts with the members.
    return 2;
}

// A tappable row: the whole area is the target, with a faint press ground.
class FeedTapRow final : public QWidget {
public:
    // An empty tap is allowed: the row then keeps the inherited cursor, shows no press and does
    // nothing on release.
    FeedTapRow(std::function<void()> tap, int minHeight) : _tap(std::move(tap)) {
        setMinimumHeight(minHeight);
        if (_tap) setCursor(Qt::PointingHandCursor);
    }
    [[nodiscard]] bool tappable() const { return bool(_tap); }
    void tap() const {
        if (_tap) _tap();
    }

protected:
    // The base handler, which would ignore the event, is not called, so a press on a row does not
    // travel on to its parents, even when the row has no tap.
    void mousePressEvent(QMouseEvent* e) override {
        _pressed = _tap && e->button() == Qt::LeftButton;
        update();
    }
    // The flag is copied before it is cleared, so the tint goes away wherever the release lands,
    // while the tap needs the release to be inside the row. Dragging off the row and letting go
    // cancels it. The callback runs last, once the row's own state is settled.
    void mouseReleaseEvent(QMouseEvent* e) override {
        const bool was = _pressed;
        _pressed = false;
        update();
        if (was && rect().contains(e->position().toPoint())) tap();
    }
    // A parent paints before its children, so the tint lies beneath the mark and the texts.
    void paintEvent(QPaintEvent*) override {
        if (!_pressed) return;
        SmoothPainter p(this);
        QColor c = AppTheme::current().onSurface;
        c.setAlphaF(0.06);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(rect()), radius::small, radius::small);
    }

private:
    std::function<void()> _tap;
    bool _pressed = false;
};

// The round tinted mark of a feed entry.
class FeedMark final : public QWidget {
public:
    FeedMark(const QString& icon, QRgb color) {
        setFixedSize(30, 30);
        auto* mark = new IconView(icon, 16, teamInk(color), this);
        // Centred by hand, as there is no layout: (30 - 16) / 2 = 7 on each side.
        mark->setGeometry(7, 7, 16, 16);
        // Resolved once at construction; paintEvent fades a copy, so the stored colour stays
        // opaque.
        _color = teamInk(color);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        QColor c = _color;
        c.setAlphaF(0.14);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QRectF(rect()));
    }

private:
    QColor _color;
};

// One feed entry: mark on the left, sentence with an optional title below it, clock on the right.
// The row has no parent yet and is named by eventKey, the same string that keys its part in
// FeedTab. An empty tap makes it a plain row.
QWidget* feedLine(const TeamEvent& e, std::function<void()> tap) {
    auto* row = new FeedTapRow(std::move(tap), 44);
    row->setObjectName(eventKey(e));
    auto* line = rowLayout(row, QMargins(space::xs, space::xs, space::xs, space::xs), space::sm);
    line->addWidget(new FeedMark(eventIcon(e.kind), eventColor(e.kind)), 0, Qt::AlignTop);
    auto* texts = flushColumn(nullptr, 2);
    const QColor primary = teamInk(teamtone::primary);
    const QColor secondary = teamInk(teamtone::secondary);
    // Outside words go in as escaped text inside our own two colours.
    QString html;
    // With an actor the html is a bold name followed by the text; without one it is the text
    // alone. Colour and words go in through one two-argument arg call, which substitutes in a
    // single pass, so a "%1" inside a name or text stays as written.
    if (e.actor)
        html += QStringLiteral("<b style=\"color:%1\">%2</b> ").arg(primary.name(), e.actor->shown().toHtmlEscaped());
    html += QStringLiteral("<span style=\"color:%1\">%2</span>").arg(secondary.name(), e.text.toHtmlEscaped());
    auto* what = new QLabel(html);
    what->setTextFormat(Qt::RichText);
    what->setWordWrap(true);
    what->setFont(AppTheme::textFont(textSize::medium));
    what->setObjectName(QStringLiteral("event-text"));
    // Screen readers get the same sentence without the markup the label holds.
    what->setAccessibleName(e.actor ? e.actor->shown() + QLatin1Char(' ') + e.text : e.text);
    // The label covers most of the row; letting the mouse through makes a press on the words a
    // press on the row.
    what->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(what);
    if (!e.title.isEmpty()) {
        // Number 12 with the title "Fix login" reads "№12 · Fix login"; without a number only the
        // title stands. An entry with an empty title gets no second line, so its number is not
        // shown either.
        const QString t = e.number ? QStringLiteral("№") + QString::number(*e.number) + QStringLiteral(" · ") + e.title
                                   : e.title;
        auto* title = new ClampedText(t, AppTheme::textFont(textSize::note), [] { return teamInk(teamtone::muted); }, 2);
        title->setObjectName(QStringLiteral("event-title"));
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(title);
    }
    line->addLayout(texts, 1);
    QLabel* clock = plainLabel(teamClock(e.at), AppTheme::textFont(textSize::caption), teamInk(teamtone::muted));
    clock->setWordWrap(false);
    clock->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(clock, 0, Qt::AlignTop);
    return row;
}

// One task or proposal line of a person's card, the whole width tappable. The key becomes the
// object name by which the row can be found.
QWidget* personLink(const QString& icon, const QString& text, const QString& key, std::function<void()> tap) {
    auto* row = new FeedTapRow(std::move(tap), 40);
    row->setObjectName(key);
    auto* line = rowLayout(row, QMargins(space::xxs, space::xxs, space::xxs, space::xxs), space::s);
    auto* mark = new IconView(icon, 15, teamInk(teamtone::cyan));
    line->addWidget(mark, 0, Qt::AlignVCenter);
    auto* label = new ClampedText(text, AppTheme::textFont(textSize::body), [] { return teamInk(teamtone::primary); }, 2);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(label, 1);
    return row;
}

// Builds a whole card in one go. The overview is read here only to find titles, and both callbacks
// are copied into the links, so a later tap does not depend on the references passed in. The
// returned panel has no parent; the caller places it.
QWidget* personCard(const TeamPerson& person, const TeamOverview& ov, const std::function<void(qint64)>& openTask,
                    const std::function<void(qint64)>& openProposal, const QDateTime& now, const TeamImageLoad& load) {
    // Prefix of each object name set in this card, and equal to the key of the card's part in
    // TeamPeopleTab.
    const QString key = QStringLiteral("person-") + person.login;
    auto* content = new QWidget;
    auto* column = flushColumn(content, space::xs);
    auto* head = flushRow(nullptr, space::sm);
    head->addWidget(new TeamAvatar(person.shown(), person.avatarUrl, load));
    auto* names = flushColumn(nullptr, 0);
    QLabel* name = plainLabel(person.shown(), AppTheme::textFont(14.5, 700), teamInk(teamtone::primary));
    name->setWordWrap(false);
    name->setObjectName(key + QStringLiteral("-name"));
    names->addWidget(name);
    const QString trimmed = person.name.trimmed();
    // The login gets its own line only when the name says something else: the name " ann " with
    // the login "ann" is equal after trimming and adds nothing.
    if (!trimmed.isEmpty() && trimmed != person.login) {
        QLabel* login = plainLabel(QStringLiteral("@") + person.login, AppTheme::textFont(textSize::small),
                                   teamInk(teamtone::muted));
        login->setObjectName(key + QStringLiteral("-login"));
        names->addWidget(login);
    }
    head->addLayout(names, 1);
    // Member and cyan are the starting values; the two branches below replace text and colour
    // together.
    Text role = tst::kMember;
    QRgb roleColor = teamtone::cyan;
    if (person.role == TeamRole::owner) role = tst::kOwner, roleColor = teamtone::yellow;
    else if (person.role == TeamRole::developer) role = tst::kDeveloper, roleColor = teamtone::violet;
    auto* badge = new KitBadge(tx(role), teamInk(roleColor));
    badge->setObjectName(key + QStringLiteral("-role"));
    head->addWidget(badge, 0, Qt::AlignTop);
    column->addLayout(head);

    column->addWidget(plainLabel(tx(tst::kWorkingOn), AppTheme::textFont(textSize::small), teamInk(teamtone::muted)));
    if (person.working.empty())
        column->addWidget(plainLabel(tx(tst::kNothingTaken), AppTheme::textFont(textSize::body),
                                     teamInk(teamtone::secondary)));
    for (qint64 n : person.working) {
        // A number the overview has no task for still gets its link, as "№7" instead of "№7 ·
        // title".
        const auto task = ov.task(n);
        const QString text = QStringLiteral("№") + QString::number(n) + (task ? QStringLiteral(" · ") + task->title : QString());
        column->addWidget(personLink(QStringLiteral("task_alt"), text, key + QStringLiteral("-task-") + QString::number(n),
                                     [openTask, n] {
                                         // openTask may be empty. The check is made at the tap,
                                         // inside a wrapper that is itself never empty.
                                         if (openTask) openTask(n);
                                     }));
    }
    // Unlike the tasks above, which show a note when there are none, an empty proposal list leaves
    // out its heading too.
    if (!person.openProposals.empty()) {
        column->addWidget(plainLabel(tx(tst::kOpenProposals), AppTheme::textFont(textSize::small),
                                     teamInk(teamtone::muted)));
        for (qint64 n : person.openProposals) {
            const auto proposal = ov.proposal(n);
            const QString text =
                QStringLiteral("№") + QString::number(n) + (proposal ? QStringLiteral(" · ") + proposal->title : QString());
            column->addWidget(personLink(QStringLiteral("call_merge"), text,
                                         key + QStringLiteral("-proposal-") + QString::number(n), [openProposal, n] {
                                             if (openProposal) openProposal(n);
                                         }));
        }
    }
    // Either reported or fixed above zero brings the line, and then all three counts are written:
    // 0 reported and 2 fixed still shows the 0.
    if (person.bugs && (person.bugs->reported > 0 || person.bugs->fixed > 0)) {
        const QString text = tx(tst::kBugsFound) + QString::number(person.bugs->reported) + tx(tst::kBugsAccepted) +
                             QString::number(person.bugs->accepted) + tx(tst::kBugsFixed) +
                             QString::number(person.bugs->fixed);
        QLabel* bugs = plainLabel(text, AppTheme::textFont(textSize::body), teamInk(teamtone::secondary));
        bugs->setObjectName(key + QStringLiteral("-bugs"));
        column->addWidget(bugs);
    }
    if (!person.knows.isEmpty()) {
        QLabel* knows = plainLabel(tx(tst::kKnowsBest) + person.knows.join(QStringLiteral(", ")),
                                   AppTheme::textFont(textSize::body), teamInk(teamtone::secondary));
        knows->setObjectName(key + QStringLiteral("-knows"));
        column->addWidget(knows);
    }
    QLabel* last = plainLabel(person.lastActiveAt ? tx(tst::kLastActive) + teamAge(person.lastActiveAt, now)
                                                  : tx(tst::kNoActivity),
                              AppTheme::textFont(textSize::small), teamInk(teamtone::muted));
    last->setObjectName(key + QStringLiteral("-last"));
    column->addWidget(last);
    // The panel's colour sets the owner apart from everybody else, so developers and members share
    // violet here although their badges differ.
    auto* panel = new KitPanel(content, inset::panel, {},
                               teamInk(person.role == TeamRole::owner ? teamtone::yellow : teamtone::violet));
    panel->setObjectName(key);
    return panel;
}

}  // namespace

std::vector<TeamEvent> feedOrder(const std::vector<TeamEvent>& activity) {
    std::vector<TeamEvent> out = activity;
    // The comparison must stay strict, since std::stable_sort needs a strict order; with ">=" two
    // equal times would each claim to come first. Stability keeps events of the same moment in
    // their incoming order.
    std::stable_sort(out.begin(), out.end(), [](const TeamEvent& a, const TeamEvent& b) {
        return a.at.value_or(kFeedEpoch) > b.at.value_or(kFeedEpoch);
    });
    return out;
}

std::vector<TeamPerson> peopleOrder(const std::vector<TeamPerson>& people) {
    std::vector<TeamPerson> out = people;
    std::stable_sort(out.begin(), out.end(), [](const TeamPerson& a, const TeamPerson& b) {
        // The role decides first and the time only within a role: an owner with no activity at all
        // still comes before a developer active a minute ago.
        const int ra = feedRoleRank(a.role), rb = feedRoleRank(b.role);
        if (ra != rb) return ra < rb;
        return a.lastActiveAt.value_or(kFeedEpoch) > b.lastActiveAt.value_or(kFeedEpoch);
    });
    return out;
}

// A kind "merged" with number 12 and no time gives "event-merged-12-null". Text, title and actor
// are left out on purpose of identity: when they change, the entry keeps its key and only its look
// differs. An invalid time is written like a missing one.
QString eventKey(const TeamEvent& event) {
    const QString number = event.number ? QString::number(*event.number) : QStringLiteral("null");
    const QString at = event.at && event.at->isValid() ? QString::number(event.at->toMSecsSinceEpoch())
                                                       : QStringLiteral("null");
    return QStringLiteral("event-") + event.kind + QLatin1Char('-') + number + QLatin1Char('-') + at;
}

FeedTab::FeedTab(const TeamOverview& overview, std::function<QCoro::Task<>()> refresh,
                 std::function<void(const TeamEvent&)> openEvent, const QDateTime& now, QWidget* parent)
    : QWidget(parent), _openEvent(std::move(openEvent)) {
    setObjectName(QStringLiteral("team-feed-tab"));
    auto* outer = flushColumn(this);
    _list = teamTabList(this, QStringLiteral("team-feed"), std::move(refresh));
    outer->addWidget(_list);
    // Has to follow the creation of _list, which setOverview fills.
    setOverview(overview, now);
}

// Rebuilds the full list of parts on each call; nothing from the previous overview is carried over
// here. The side margins are worked out anew as well.
void FeedTab::setOverview(const TeamOverview& overview, const QDateTime& now) {
    const int side = teamPhone(this) ? 10 : 16;
    const KeptBody how{readableInsets(this, QMargins(side, 4, side, 24)), 2, 1};
    const std::vector<TeamEvent> events = feedOrder(overview.activity);
    QList<KeptPart> parts;
    // These two parts show nothing taken from the overview, so their look is a constant 0.
    if (events.empty()) {
        parts.append({QStringLiteral("empty-mark"), 0,
                      [] { return new IconView(QStringLiteral("history"), 40, teamInk(teamtone::muted)); }, 40, 0,
                      Qt::AlignHCenter});
        parts.append({QStringLiteral("empty"), 0,
                      [] { return teamEmptyNote(tst::kNothingHappened, QStringLiteral("team-feed-empty")); }});
    }
    QString lastDay;
    for (const TeamEvent& e : events) {
        const QString day = feedDay(this, e.at, now);
        // A heading goes in before the first entry and wherever the day text changes: days A, A, B
        // give headings before the first and the third entry. The address test works because e is
        // a reference into events; with a copy it would never match. Entries of one day must be
        // adjacent, which the sort provides, or a day would get two parts with the same key.
        if (&e == &events.front() || day != lastDay)
            parts.append({QStringLiteral("day:") + day, 0, [day] {
                              auto* heading = new TeamHeading(day);
                              heading->setObjectName(QStringLiteral("team-feed-day"));
                              heading->setProperty("quandrel.day", day);
                              return heading;
                          }});
        lastDay = day;
        const QString actor = e.actor ? e.actor->shown() : QString();
        parts.append({eventKey(e),
                      lookOf(e.kind, e.actor.has_value(), actor, e.number.value_or(-1), e.number.has_value(), e.title,
                             e.text, teamClock(e.at)),
                      [openEvent = _openEvent, e] {
                          // The builder holds its own copies of the entry and the callback,
                          // because the local events vector ends with this call while the row's
                          // tap comes later.
                          std::function<void()> tap;
                          // Only entries with a number lead anywhere; the others hand on an empty
                          // function, which FeedTapRow takes as not tappable.
                          if (e.number) tap = [openEvent, e] {
                              if (openEvent) openEvent(e);
                          };
                          return feedLine(e, std::move(tap));
                      }});
    }
    _list->placeKept(QStringLiteral("team-feed-body"), how, parts);
}

TeamPeopleTab::TeamPeopleTab(const TeamOverview& overview, std::function<QCoro::Task<>()> refresh,
                     std::function<void(qint64)> openTask, std::function<void(qint64)> openProposal,
                     const QDateTime& now, QWidget* parent, std::function<QCoro::Task<QImage>(QUrl, int)> loadImage)
    : QWidget(parent),
      _openTask(std::move(openTask)),
      _openProposal(std::move(openProposal)),
      _loadImage(std::move(loadImage)) {
    setObjectName(QStringLiteral("team-people-tab"));
    auto* outer = flushColumn(this);
    _list = teamTabList(this, QStringLiteral("team-people"), std::move(refresh));
    outer->addWidget(_list);
    setOverview(overview, now);
}

// Works as in FeedTab, with one part for each person, but a card also shows data from elsewhere in
// the overview, and that has to be gathered into its look.
void TeamPeopleTab::setOverview(const TeamOverview& overview, const QDateTime& now) {
    const int side = teamPhone(this) ? 10 : 16;
    const KeptBody how{readableInsets(this, QMargins(side, 8, side, 24)), 8, 1};
    const std::vector<TeamPerson> people = peopleOrder(overview.people);
    // One copy shared by all the card builders, so they can look up titles without relying on the
    // caller's overview and without each holding a copy.
    const auto held = std::make_shared<const TeamOverview>(overview);
    QList<KeptPart> parts;
    if (people.empty())
        parts.append({QStringLiteral("empty"), 0,
                      [] { return teamEmptyNote(tst::kNobodyInTeam, QStringLiteral("team-people-empty")); }, 40});
    for (const TeamPerson& p : people) {
        // The card names its tasks' and proposals' titles, which live elsewhere in the overview.
        QStringList shown{p.name, p.avatarUrl.value_or(QString()), p.knows.join(QLatin1Char('\n')),
                          p.lastActiveAt ? teamAge(p.lastActiveAt, now) : QString()};
        // Number and title go in as a pair, with an empty title when the task is not found, so a
        // renamed task changes the look of the card that names it.
        for (qint64 n : p.working) shown << QString::number(n) << (overview.task(n) ? overview.task(n)->title : QString());
        // Divides tasks from proposals. Without it, task 7 titled "A" and proposal 7 titled "A"
        // would both add "7", "A" and look the same; with it they add "7", "A", "" and "", "7",
        // "A".
        shown << QString();
        for (qint64 n : p.openProposals)
            shown << QString::number(n) << (overview.proposal(n) ? overview.proposal(n)->title : QString());
        // Missing counts become default ones for the look; the p.bugs.has_value() flag below still
        // tells the two apart.
        const TeamBugs bugs = p.bugs.value_or(TeamBugs{});
        parts.append({QStringLiteral("person-") + p.login,
                      lookOf(int(p.role), p.avatarUrl.has_value(), p.lastActiveAt.has_value(), p.bugs.has_value(),
                             bugs.reported, bugs.accepted, bugs.fixed, shown),
                      [this, p, held, now] {
                          // The callbacks and the image loader are read through this, so the
                          // builder may run only while the tab lives. The list that receives it is
                          // a child of the tab.
                          return personCard(p, *held, _openTask, _openProposal, now, _loadImage);
                      }});
    }
    _list->placeKept(QStringLiteral("team-people-body"), how, parts);
}

}  // namespace quandrel
