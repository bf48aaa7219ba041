// The team workspace answers: where a workspace button opens, the shared wordings (plurals,
// proposal states, the checks in short), the eight cards from an overview, the question router
// that picks them (members only), the cards over the fake server (nothing is fetched before a
// builder runs; a bad answer gives the failure card), the demo, and the conversation handing a
// pressed button's target to the team room.
#include <QPushButton>
#include <QSet>
#include <QAbstractButton>
#include <QtTest>

#include "demo_answers.h"
#include "l10n/app_localizations.h"
#include "shell/answers/account/intent_team.h"
#include "shell/answers/answer_fixture.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/core/shell_app.h"
#include "shell/router/understand.h"
#include "shell/words/section_presets.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

#include "optional_types.h"
// Lets TeamTarget travel through QTest data columns, as targets_data() and QFETCH need. The macro
// specialises a template in the global namespace, so it stands outside the anonymous namespace
// below and spells out the full type name.
Q_DECLARE_METATYPE(quandrel::TeamTarget)

namespace {

// The one "now" of these tests, noon UTC. init() installs it as the store's clock and the period
// tests pass it in directly, so ages can be worked out by hand: a proposal created on 15 December
// at 10:00 UTC is 26 hours old.
const QDateTime kTeamNow(QDate(2026, 12, 16), QTime(12, 0), QTimeZone::utc());

// ---- overview pieces, shaped as the server sends them ----

Json personRef(const char* login, const char* name) { return Json{{"login", login}, {"name", name}}; }

// Passing nullptr as the address leaves the "url" key out altogether instead of sending null or an
// empty string. checks() uses that for a check without a log. The default address is harmless
// where a test looks at states and wordings alone.
Json checkItem(const char* context, const char* state, const char* description = "",
               const char* url = "https://ci.example.org/log") {
    // An empty description is still sent as an empty string, so a test that leaves it out also
    // covers a blank description, which must not add a line under the check.
    Json c{{"context", context}, {"state", state}, {"description", description}};
    if (url) c["url"] = url;
    return c;
}

// The summary "state" stays "none" whatever the items hold. Expected texts such as "все 4
// пройдены" can therefore come from the items alone, and a card that began to trust the summary
// would fail these tests.
Json checksOf(std::initializer_list<Json> items) {
    Json c{{"state", "none"}, {"items", Json::array()}};
    for (const Json& i : items) c["items"].push_back(i);
    return c;
}

// The four contexts the cards count, listed in the order in which they are named. The cards show
// the part after the slash: "rivud/демо" is read out as "демо". A context outside these four does
// not enter the count.
Json greenChecks() {
    return checksOf({checkItem("rivud/секреты", "success"), checkItem("rivud/бэкенд", "success"),
                     checkItem("rivud/приложение", "success"), checkItem("rivud/демо", "success")});
}

// An open proposal awaiting a decision with all four checks green.
Json proposalJson(qint64 number, const char* title = "Предложение") {
    // Each part is neutral, so that a test changes one key and sees its effect alone: no review,
    // no acceptance under way, no draft and low risk make the state word "открыто", and the null
    // preview address keeps the preview button away. Callers get their own copy and overwrite keys
    // such as ["passport"]["risk"].
    return Json{{"number", number},
                {"title", title},
                {"author", personRef("marina-k", "Марина К.")},
                {"headSha", "9c1e4f7"},
                {"createdAt", "2026-12-15T10:00:00.000Z"},
                {"state", "open"},
                {"draft", false},
                {"checks", greenChecks()},
                {"preview", Json{{"url", nullptr}}},
                {"review", Json{{"decision", "none"}}},
                {"accept", Json{{"state", "none"}}},
                {"passport", Json{{"files", 1}, {"additions", 120}, {"deletions", 4}, {"risk", "low"}}}};
}

// The task carries its own state, independent of the column it is put in by columnJson(). Tests
// that need the two to agree have to pass the same word twice; task() makes them differ on
// purpose.
Json taskJson(qint64 number, const char* title, const char* state) {
    return Json{{"number", number}, {"title", title}, {"state", state}, {"assignees", Json::array()}};
}

// The key is the column's name as the server sends it, in lower case; cards show the known ones
// capitalised, "в работе" as "В работе". An empty task list still gives a column with an empty
// array.
Json columnJson(const char* key, std::vector<Json> tasks) {
    Json c{{"key", key}, {"tasks", Json::array()}};
    for (const Json& t : tasks) c["tasks"].push_back(t);
    return c;
}

// A missing number or actor leaves its key out, which is how the feed test gets an event with
// nobody named and no number after it.
Json eventJson(const char* text, std::optional<qint64> number = std::nullopt, bool actor = true) {
    Json e{{"kind", "comment"}, {"text", text}};
    if (actor) e["actor"] = personRef("oleg", "Олег");
    if (number) e["number"] = *number;
    return e;
}

// Both lists hold bare numbers, not objects. A task's title reaches the people card through the
// board columns, so a test that expects a title must also put that task into a column of the same
// overview.
Json personJson(const char* login, const char* name, std::vector<qint64> working, std::vector<qint64> open = {},
                const char* role = "developer") {
    Json p{{"login", login}, {"name", name}, {"role", role}, {"working", Json::array()}, {"openProposals", Json::array()}};
    for (qint64 n : working) p["working"].push_back(n);
    for (qint64 n : open) p["openProposals"].push_back(n);
    return p;
}

// Builder for a whole overview body. The list sizes and the figures are deliberately separate:
// except for the number of proposals, the counts are set by hand. A test can thus tell which
// source a card reads, for instance tasksOpen = 17 beside a board with a single task.
struct OverviewJson {
    std::vector<Json> proposals;
    std::vector<Json> columns;
    std::vector<Json> activity;
    std::vector<Json> people;
    qint64 awaiting = 0;
    qint64 tasksOpen = 0;
    qint64 inWork = 0;
    // The reader's own role in the team. The awaiting card words its title by it: "Ждут решения
    // владельца" for a member, "Ждут вашего решения" for the owner.
    const char* role = "member";

    // Starts from a complete body with empty arrays and then fills them, so a default OverviewJson
    // is a valid overview of an empty team. That is what taskMissing() and proposalByItself() rely
    // on.
    [[nodiscard]] Json json() const {
        Json o{{"teamName", "Rivud"},
               {"me", Json{{"login", "alexey"}, {"role", role}, {"name", "Алексей"}}},
               {"counts", Json{{"proposals", qint64(proposals.size())},
                               {"awaitingDecision", awaiting},
                               {"tasksOpen", tasksOpen},
                               {"inWork", inWork}}},
               {"proposals", Json::array()},
               {"board", Json{{"columns", Json::array()}}},
               {"activity", Json::array()},
               {"people", Json::array()}};
        for (const Json& p : proposals) o["proposals"].push_back(p);
        for (const Json& c : columns) o["board"]["columns"].push_back(c);
        for (const Json& e : activity) o["activity"].push_back(e);
        for (const Json& p : people) o["people"].push_back(p);
        return o;
    }
    // Goes through the real parser rather than filling a TeamOverview by hand, so the card tests
    // also cover the reading of the server's shape. json() is kept apart because the fake server
    // needs the unparsed body.
    [[nodiscard]] TeamOverview read() const { return TeamOverview::fromJson(json()); }
};

// Parses a single proposal on its own, for the cards that take a Proposal instead of an overview.
Proposal proposalOf(const Json& json) { return Proposal::fromJson(json); }

// Flattens a card's lines to "text | detail" for comparing whole lists at once. A line of another
// kind becomes "?", so it keeps its place and breaks the comparison instead of vanishing. A detail
// that is present but empty would show as "text | ", distinct from a line with no detail.
QStringList detailsOf(const IntentAnswer& a) {
    QStringList out;
    for (const AnswerLine& l : a.lines) {
        const auto* d = std::get_if<DetailLine>(&l);
        out << (d ? d->text + (d->detail ? QStringLiteral(" | ") + *d->detail : QString()) : QStringLiteral("?"));
    }
    return out;
}

// "label>team@TeamTarget(…)" for a workspace button, "label^url" for a page.
QStringList buttonsOf(const IntentAnswer& a) {
    // A leading star marks the primary step, and "?" introduces the question a button asks. Parts
    // are appended in a fixed order, so a step that both opens a section and names a target reads
    // "*Люди>team@…". The action and danger parts are not printed; failureCard() checks those
    // directly.
    QStringList out;
    for (const IntentStep& s : a.steps) {
        QString t = (s.primary ? QStringLiteral("*") : QString()) + s.label;
        if (s.open) t += QStringLiteral(">") + *s.open;
        if (s.team) t += QStringLiteral("@") + s.team->text();
        if (s.ask) t += QStringLiteral("?") + *s.ask;
        if (s.url) t += QStringLiteral("^") + *s.url;
        out << t;
    }
    return out;
}

// Text of a target that names a tab and no item, for building the expected strings of buttonsOf().
QString at(TeamTab tab) { return TeamTarget::at(tab).text(); }

}  // namespace

// QtTest runs the private slots; a slot with a _data twin runs once per row, and init() and
// cleanup() wrap each of those rows. A role, clock or server answer set in one row is therefore
// gone in the next. The tests climb from plain values and wordings, through card builders fed with
// parsed JSON, to cards over the fake server, the demo and the conversation view.
class TstTeamAnswers final : public QObject {
    Q_OBJECT

    LiveFixture _f;

    // Runs the builder held by a waiting card and returns the finished card. Server errors are
    // expected to arrive as a failure card, so a result that is not ok means an exception escaped
    // the builder, and the run stops there. qFatal is used because QVERIFY contains a plain return
    // and cannot stand in a function that returns a value.
    IntentAnswer settled(const IntentAnswer& waiting) {
        auto out = settle(waiting.later());
        if (!out.ok()) qFatal("a team card builder failed");
        return *out.value;
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        // The expected wordings are Russian literals, so the language is set before each row and
        // does not depend on what another test left behind.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f.fresh();
        // Replaces the wall clock with kTeamNow, without which a card asked for "the last week"
        // would change its answer as real time moves on.
        _f.live->now = [] { return kTeamNow; };
        // The router answers members alone, so the tests start from a role that gets answers.
        // membersOnly() overrides it, and the next init() puts it back.
        _f.live->setTeamRole(QStringLiteral("member"));
    }
    void cleanup() { _f.done(); }

    // ---- targets ----

    void targets_data() {
        QTest::addColumn<TeamTarget>("one");
        QTest::addColumn<TeamTarget>("other");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same tab") << TeamTarget::at(TeamTab::board) << TeamTarget::at(TeamTab::board) << true;
        QTest::newRow("other tab") << TeamTarget::at(TeamTab::board) << TeamTarget::at(TeamTab::feed) << false;
        // A proposal and a task may share a number on the same tab, so equality has to compare the
        // two fields separately and not just the number that is set.
        QTest::newRow("proposal 5 against task 5")
            << TeamTarget{TeamTab::board, 5, std::nullopt} << TeamTarget{TeamTab::board, std::nullopt, 5} << false;
        QTest::newRow("same proposal") << TeamTarget::ofProposal(44) << TeamTarget::ofProposal(44) << true;
        QTest::newRow("a proposal against its tab") << TeamTarget::ofProposal(44) << TeamTarget::at(TeamTab::proposals) << false;
        QTest::newRow("proposal 0 against none") << TeamTarget::ofProposal(0) << TeamTarget::at(TeamTab::proposals) << false;
    }
    void targets() {
        QFETCH(TeamTarget, one);
        QFETCH(TeamTarget, other);
        QFETCH(bool, equal);
        QCOMPARE(one == other, equal);
        // Equal targets must hash alike, or the QSet in targetTexts() would keep duplicates. For
        // unequal ones a hash is in general allowed to collide; the rows here are pairs that do
        // not, so a new unequal row has to satisfy this stricter demand too.
        if (equal) QCOMPARE(qHash(one), qHash(other));
        else QVERIFY(qHash(one) != qHash(other));
    }

    void targetTexts() {
        // These strings matter beyond this test, since buttonsOf() prints targets through text()
        // and most button expectations contain them. The two shortcuts also fix the tab: a
        // proposal lands on the proposals tab, a task on the board.
        QCOMPARE(TeamTarget::at(TeamTab::board).text(), QStringLiteral("TeamTarget(TeamTab.board, proposal: null, task: null)"));
        QCOMPARE(TeamTarget::ofProposal(44).text(), QStringLiteral("TeamTarget(TeamTab.proposals, proposal: 44, task: null)"));
        QCOMPARE(TeamTarget::ofTask(12).text(), QStringLiteral("TeamTarget(TeamTab.board, proposal: null, task: 12)"));
        QCOMPARE(enumText(TeamTab::feed), QStringLiteral("TeamTab.feed"));
        QCOMPARE(enumText(TeamTab::people), QStringLiteral("TeamTab.people"));
        // Task 1 given twice collapses to one entry, while proposal 1 stays beside it, which
        // leaves two.
        const QSet<TeamTarget> set{TeamTarget::ofTask(1), TeamTarget::ofTask(1), TeamTarget::ofProposal(1)};
        QCOMPARE(set.size(), 2);
    }

    // ---- shared wordings ----

    void plurals_data() {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("said");
        // Russian picks the form by the last digit, except that 11 to 14 take the third form. So
        // 21 gives "день" and 104 gives "дня", but 111 ends in 11 and gives "дней". Zero takes the
        // third form, and so does -1: a negative number is not matched by its last digit.
        for (const auto& [n, said] : std::vector<std::pair<qint64, const char*>>{
                 {1, "1 день"}, {21, "21 день"}, {11, "11 дней"}, {22, "22 дня"}, {12, "12 дней"}, {5, "5 дней"},
                 {0, "0 дней"}, {104, "104 дня"}, {111, "111 дней"}, {-1, "-1 дней"}})
            QTest::newRow(said) << n << QString::fromUtf8(said);
    }
    void plurals() {
        QFETCH(qint64, n);
        QFETCH(QString, said);
        QCOMPARE(_n(n, "день", "дня", "дней"), said);
    }

    void states_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("accept");
        QTest::addColumn<QString>("review");
        QTest::addColumn<bool>("draft");
        QTest::addColumn<QString>("word");
        // The rows run down the order of precedence: merged, closed, acceptance under way, review
        // decision, draft, open. Several rows set weaker signs as well, to prove that the stronger
        // one wins; this one has an acceptance state, an approval and the draft flag, and still
        // reads "в боте".
        QTest::newRow("merged beats the rest") << "merged" << "в боте" << "approved" << true << "в боте";
        QTest::newRow("closed") << "closed" << "none" << "none" << false << "закрыто";
        QTest::newRow("being accepted") << "open" << "переносится" << "approved" << false << "перенос: переносится";
        // The draft flag is set here too: a review decision outranks it. An acceptance state of
        // "none" counts as no acceptance, otherwise this row would read "перенос: none".
        QTest::newRow("approved") << "open" << "none" << "approved" << true << "одобрено";
        QTest::newRow("changes asked") << "open" << "none" << "changes_requested" << false << "на доработке";
        QTest::newRow("draft") << "open" << "none" << "none" << true << "черновик";
        QTest::newRow("open") << "open" << "none" << "none" << false << "открыто";
    }
    void states() {
        QFETCH(QString, state);
        QFETCH(QString, accept);
        QFETCH(QString, review);
        QFETCH(bool, draft);
        QFETCH(QString, word);
        // Starts from the neutral proposal and overwrites just the four fields that decide the
        // word, so a failing row points at the precedence and not at other content.
        Json p = proposalJson(1);
        p["state"] = state.toStdString();
        p["accept"]["state"] = accept.toStdString();
        p["review"]["decision"] = review.toStdString();
        p["draft"] = draft;
        QCOMPARE(_state(proposalOf(p)), word);
    }

    void checksInShort_data() {
        QTest::addColumn<QList<QStringList>>("items");  // context, state, description
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("failedLines");
        using Items = QList<QStringList>;
        // The short wording has three forms: all four passed, the names of the failed ones, or a
        // count out of four when nothing failed but something is unfinished. The rows cover these
        // forms, then the ways in which an item may be missing, doubled or misleading.
        QTest::newRow("all green") << Items{{"rivud/демо", "success", ""}, {"rivud/секреты", "success", ""},
                                            {"rivud/бэкенд", "success", ""}, {"rivud/приложение", "success", ""}}
                                   << "все 4 пройдены" << "Все четыре проверки зелёные.";
        // The items come with the demo first, yet secrets are named first: the order is that of
        // the four known contexts, not of the server's list. "error" counts as a failure like
        // "failure" does. The description is trimmed and then indented by two spaces on a line of
        // its own.
        QTest::newRow("demo failed, secrets in error, any order")
            << Items{{"rivud/демо", "failure", "  Упал сценарий  "}, {"rivud/приложение", "success", ""},
                     {"rivud/секреты", "error", ""}, {"rivud/бэкенд", "success", ""}}
            << "не пройдены: секреты, демо" << "секреты: не прошла/демо: не прошла/  Упал сценарий";
        // Pending is not a failure, so the text falls back to the count, 3 of 4, and the check's
        // own line says it is still going.
        QTest::newRow("three green, one pending")
            << Items{{"rivud/секреты", "success", ""}, {"rivud/бэкенд", "pending", "Ждёт очереди"},
                     {"rivud/приложение", "success", ""}, {"rivud/демо", "success", ""}}
            << "3 из 4 пройдены" << "бэкенд: ещё идёт/  Ждёт очереди";
        // The state alone does not decide. A "success" whose description says that the status was
        // not set by the pipeline is reported as failed, and the description is shown as the
        // reason.
        QTest::newRow("a success not set by the pipeline")
            << Items{{"rivud/секреты", "success", " Статус поставлен не конвейером "}, {"rivud/бэкенд", "success", ""},
                     {"rivud/приложение", "success", ""}, {"rivud/демо", "success", ""}}
            << "не пройдены: секреты" << "секреты: не прошла/  Статус поставлен не конвейером";
        // The total stays 4 whatever arrives. "lint" is not one of the four, so its failure is
        // ignored; a state outside the known ones, here "cancelled", reads as not started, as does
        // an absent context. The description of one blank adds no line.
        QTest::newRow("missing and other contexts")
            << Items{{"rivud/секреты", "success", ""}, {"lint", "failure", ""}, {"rivud/приложение", "cancelled", " "}}
            << "1 из 4 пройдены" << "бэкенд: не запускалась/приложение: не запускалась/демо: не запускалась";
        // A later "success" for the same context must not cover an earlier failure, so the second
        // item is dropped along with its description.
        QTest::newRow("the first item of a context counts")
            << Items{{"rivud/секреты", "failure", "первая"}, {"rivud/секреты", "success", "вторая"}}
            << "не пройдены: секреты"
            << "секреты: не прошла/  первая/бэкенд: не запускалась/приложение: не запускалась/демо: не запускалась";
        QTest::newRow("nothing ran") << Items{} << "0 из 4 пройдены"
                                     << "секреты: не запускалась/бэкенд: не запускалась/приложение: не запускалась/демо: не запускалась";
    }
    void checksInShort() {
        QFETCH(QList<QStringList>, items);
        QFETCH(QString, said);
        QFETCH(QString, failedLines);
        Json c = checksOf({});
        // Starts from an empty list, not from the green set, so the contexts a row leaves out are
        // really absent from the body.
        for (const QStringList& i : items)
            c["items"].push_back(checkItem(i[0].toUtf8().constData(), i[1].toUtf8().constData(), i[2].toUtf8().constData()));
        const TeamChecks checks = TeamChecks::fromJson(c);
        QCOMPARE(checksSaid(checks), said);
        QStringList lines;
        // The reason under a check is a separate line, indented in its text, and not the detail of
        // the line above; hence the check that no detail is set. std::get throws if a line of
        // another kind ever appears.
        for (const AnswerLine& l : failedCheckLines(checks)) {
            const auto& d = std::get<DetailLine>(l);
            QVERIFY(!d.detail);
            lines << d.text;
        }
        QCOMPARE(lines.join(u'/'), failedLines);
    }

    void failureCard() {
        // The exception's message becomes the card's single line, so a refusal is shown in the
        // server's own words. Later tests recognise a failed card by this title, and changing the
        // wording means changing it there as well.
        const IntentAnswer a = _failed(std::make_exception_ptr(ApiException(QStringLiteral("Нет доступа к команде"), 403)));
        QCOMPARE(a.title, QStringLiteral("Не получилось спросить команду"));
        QCOMPARE(a.glyph, QStringLiteral("team"));
        QCOMPARE(a.accent, QRgb(0xFFFF4F73));
        QVERIFY(!a.topic);
        QCOMPARE(detailsOf(a), QStringList{"Нет доступа к команде"});
        QCOMPARE(buttonsOf(a), QStringList{"*Открыть «Команду»>team@" + at(TeamTab::proposals)});
        // The way out of a failure is a plain link to the team room. It may not carry an action,
        // an address, a question or a danger mark; action and danger are parts that buttonsOf()
        // would not reveal.
        QVERIFY(!a.steps.first().action && !a.steps.first().url && !a.steps.first().ask && !a.steps.first().danger);
    }

    // ---- list cards ----

    void feed() {
        OverviewJson o;
        o.awaiting = 2;
        o.inWork = 3;
        // With no events the card is still useful: the title says it is quiet, and the line of
        // counts stays. The two figures are the server's own, since the overview holds no
        // proposals or tasks to count.
        const IntentAnswer quiet = feedAnswer(o.read());
        QCOMPARE(quiet.title, QStringLiteral("В команде пока тихо"));
        QCOMPARE(detailsOf(quiet), QStringList{"Ждут решения: 2 · в работе: 3"});
        // The second button asks a question in words instead of opening a section, so it depends
        // on the router: the phrase has to be one that teamIntent() sends to the awaiting card.
        QCOMPARE(buttonsOf(quiet), (QStringList{"*Открыть ленту>team@" + at(TeamTab::feed),
                                                "Что ждёт решения?что ждёт моего решения"}));
        QCOMPARE(quiet.glyph, QStringLiteral("team"));
        QCOMPARE(quiet.accent, QRgb(0xFFF2E35C));
        QCOMPARE(*quiet.topic, QStringLiteral("team"));
        QCOMPARE(quiet.basis, AnswerBasis::figures);

        // With an actor, the name is put before the event's text; without one the text stands
        // alone. The number, if given, becomes the detail of the line.
        o.activity = {eventJson("принял №41", 41), eventJson("обновил доску", std::nullopt, false)};
        // Adds events 3 to 7 to the first two, seven in all. The card shows six and ends with the
        // counts, which makes seven lines, and "событие 7" is the one left out.
        for (int i = 3; i <= 7; ++i) o.activity.push_back(eventJson(QString("событие %1").arg(i).toUtf8().constData(), i));
        const IntentAnswer busy = feedAnswer(o.read());
        QCOMPARE(busy.title, QStringLiteral("Что нового в «Rivud»"));
        const QStringList lines = detailsOf(busy);
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines.mid(0, 2), (QStringList{"Олег принял №41 | №41", "обновил доску"}));
        QVERIFY(!lines.join(u'/').contains("событие 7"));
        QCOMPARE(lines.last(), QStringLiteral("Ждут решения: 2 · в работе: 3"));
    }

    void tasks() {
        OverviewJson o;
        o.tasksOpen = 17;
        // The board sent here has two columns, but the card lists its five known ones and shows 0
        // for those that are absent. With nobody's task in work, the "В работе сейчас:" part is
        // dropped together with its heading. The title's 17 is the server's count, not the one
        // task on the board.
        o.columns = {columnJson("обсуждение", {taskJson(1, "Идея", "обсуждение")}), columnJson("в работе", {})};
        const IntentAnswer idle = tasksAnswer(o.read());
        QCOMPARE(idle.title, QStringLiteral("Задач открыто: 17"));
        QCOMPARE(detailsOf(idle), (QStringList{"Обсуждение | 1", "В работе | 0", "На ревью | 0", "Принято | 0", "Отклонено | 0"}));
        QCOMPARE(buttonsOf(idle), (QStringList{"*Открыть доску>team@" + at(TeamTab::board),
                                               "Кто над чем работает?кто над чем работает"}));

        std::vector<Json> work;
        // Six tasks in work, one more than the card lists: the column's figure says 6 while five
        // tasks are written out, numbers 11 to 15.
        for (int i = 1; i <= 6; ++i) work.push_back(taskJson(10 + i, QString("Задача %1").arg(i).toUtf8().constData(), "в работе"));
        // A name made of blanks falls back to the login, so the line reads "oleg, Дмитрий" and not
        // a comma after nothing.
        work[0]["assignees"] = Json::array({personRef("oleg", "  "), personRef("dima", "Дмитрий")});
        // A column with an unknown key adds neither a row of its own nor its tasks to the list,
        // though the server sent both.
        o.columns = {columnJson("в работе", work), columnJson("своя", {taskJson(99, "Чужая", "своя")})};
        const QStringList lines = detailsOf(tasksAnswer(o.read()));
        QCOMPARE(lines.mid(0, 6), (QStringList{"Обсуждение | 0", "В работе | 6", "На ревью | 0", "Принято | 0", "Отклонено | 0",
                                               "В работе сейчас:"}));
        QCOMPARE(lines.mid(6), (QStringList{"№11 Задача 1 | oleg, Дмитрий", "№12 Задача 2 | никто не взял",
                                            "№13 Задача 3 | никто не взял", "№14 Задача 4 | никто не взял",
                                            "№15 Задача 5 | никто не взял"}));
    }

    void proposalsOpen() {
        OverviewJson o;
        // Eight open proposals and a merged one. Without a period only the open ones are chosen,
        // so the title says 8; seven are listed and the eighth turns into "И ещё 1", eight lines
        // altogether. The tally of those already in the bot belongs to the cards with a period.
        for (int i = 1; i <= 8; ++i) o.proposals.push_back(proposalJson(i, "Открытое"));
        Json merged = proposalJson(20, "Влитое");
        merged["state"] = "merged";
        o.proposals.push_back(merged);
        const IntentAnswer a = proposalsAnswer(o.read(), std::nullopt, kTeamNow);
        QCOMPARE(a.title, QStringLiteral("Открытых предложений: 8"));
        const QStringList lines = detailsOf(a);
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines.first(), QStringLiteral("№1 Открытое | Марина К. · открыто"));
        QCOMPARE(lines.last(), QStringLiteral("И ещё 1"));
        QVERIFY(!lines.join(u'/').contains("Уже в боте"));
        // no awaiting count from the server: no button to ask about it
        QCOMPARE(buttonsOf(a), QStringList{"*Открыть «Решения»>team@" + at(TeamTab::proposals)});
    }

    void proposalPeriods_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        // Shared by the rows whose period reaches back far enough for both dated proposals. The
        // last line tallies the chosen proposals by their state, one merged and none awaiting,
        // although the server's awaiting count is 3.
        const QStringList both{"№1 Свежее | Марина К. · в боте", "№2 Вчерашнее | Марина К. · закрыто",
                               "Уже в боте: 1 · ждут решения: 0"};
        // At noon on the 16th the first proposal is 6 hours old and the second 42 hours, so one
        // day takes the first alone and two days take both. Periods of 1, 7 and 30 days have words
        // of their own; other numbers go through the plural forms, as in "21 день".
        QTest::newRow("a day") << 1 << "Команда предложила за сутки: 1"
                               << QStringList{"№1 Свежее | Марина К. · в боте", "Уже в боте: 1 · ждут решения: 0"};
        QTest::newRow("2 days") << 2 << "Команда предложила за 2 дня: 2" << both;
        QTest::newRow("a week") << 7 << "Команда предложила за неделю: 2" << both;
        QTest::newRow("21 days") << 21 << "Команда предложила за 21 день: 2" << both;
        QTest::newRow("a month") << 30 << "Команда предложила за месяц: 2" << both;
        // Zero is a real period that chooses nothing, not a way to ask for the open list. The card
        // then has no lines at all, not even the tally.
        QTest::newRow("0 days") << 0 << "Команда ничего не предложила за 0 дней" << QStringList{};
    }
    void proposalPeriods() {
        QFETCH(int, days);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        OverviewJson o;
        o.awaiting = 3;
        Json fresh = proposalJson(1, "Свежее");
        fresh["state"] = "merged";
        fresh["createdAt"] = "2026-12-16T06:00:00.000Z";
        Json older = proposalJson(2, "Вчерашнее");
        older["state"] = "closed";
        older["createdAt"] = "2026-12-14T18:00:00.000Z";
        Json undated = proposalJson(3, "Без даты");
        // A date that cannot be read puts the proposal outside any period. Counting it as new, or
        // as very old, would both be guesses; here it shows up in no row.
        undated["createdAt"] = "не дата";
        o.proposals = {fresh, older, undated};
        const IntentAnswer a = proposalsAnswer(o.read(), days, kTeamNow);
        QCOMPARE(a.title, title);
        QCOMPARE(detailsOf(a), lines);
        // the ask button follows the server's awaiting count, though none chosen awaits
        QCOMPARE(buttonsOf(a), (QStringList{"*Открыть «Решения»>team@" + at(TeamTab::proposals),
                                            "Что ждёт решения?что ждёт моего решения"}));
    }

    void people() {
        OverviewJson o;
        o.inWork = 4;
        o.columns = {columnJson("в работе", {taskJson(7, "Стенки стакана", "в работе")})};
        // Given out of order on purpose. People are ranked by how many tasks they hold: three for
        // "busy", one each for "owner" and "ghost", who keep their given order, then those with
        // none. Open proposals do not lift anyone, since "author" with two stays behind "idle"
        // with nothing.
        o.people = {personJson("idle", "Бездельник", {}), personJson("author", "Автор", {}, {41, 43}),
                    personJson("owner", "Роман", {7}, {}, "owner"), personJson("busy", "Марина", {7, 12, 15}, {44}),
                    personJson("ghost", "", {12})};
        // Brings the team to nine people, one more than the eight lines the card gives.
        for (int i = 0; i < 4; ++i) o.people.push_back(personJson("x", "Ещё", {}));
        const IntentAnswer a = peopleAnswer(o.read());
        QCOMPARE(a.title, QStringLiteral("В работе задач: 4"));
        const QStringList lines = detailsOf(a);
        QCOMPARE(lines.size(), 8);
        // The first task is written with its title if the board knows it and the rest are counted:
        // 7, 12 and 15 become "№7 Стенки стакана и ещё 2". Task 12 is on no column, so "ghost"
        // gets the bare number, and that person's empty name is replaced by the login.
        QCOMPARE(lines.mid(0, 5), (QStringList{"Марина | №7 Стенки стакана и ещё 2 · предложений: 1",
                                               "Роман (владелец) | №7 Стенки стакана", "ghost | №12",
                                               "Бездельник | ничего не взято", "Автор | предложений: 2"}));
        QCOMPARE(buttonsOf(a), (QStringList{"*Люди>team@" + at(TeamTab::people), "Доска задач>team@" + at(TeamTab::board)}));
        // An empty team gets a title of its own instead of a count of zero tasks.
        QCOMPARE(peopleAnswer(OverviewJson{}.read()).title, QStringLiteral("В команде пока никого"));
    }

    void awaiting() {
        OverviewJson o;
        o.inWork = 2;
        Json amber = proposalJson(44, "Стенки");
        // Two of the four contexts are sent, one passed and one pending, so the card says 1 of 4.
        // The proposal awaits a decision even though its checks are unfinished.
        amber["checks"] = checksOf({checkItem("rivud/секреты", "success"), checkItem("rivud/бэкенд", "pending")});
        amber["passport"]["risk"] = "medium";
        Json draft = proposalJson(42, "Черновик");
        draft["draft"] = true;
        o.proposals = {amber, draft};
        // The title counts the proposals that were chosen, one, while the overview's awaiting
        // figure is 0 here. The draft is open but not handed over for a decision, so it appears
        // neither in the list nor in the green tally of the last line.
        const IntentAnswer one = awaitingAnswer(o.read());
        QCOMPARE(one.title, QStringLiteral("Ждут решения владельца: 1"));
        QCOMPARE(one.accent, QRgb(0xFFF2E35C));
        QCOMPARE(detailsOf(one), (QStringList{"№44 Стенки | Марина К. · 1 из 4 пройдены · риск средний",
                                              "Проверки зелёные у 0 предложений — их можно принимать сразу."}));
        QCOMPARE(buttonsOf(one), (QStringList{"*Открыть «Решения»>team@" + at(TeamTab::proposals),
                                              "№44>team@" + TeamTarget::ofProposal(44).text()}));

        o.role = "owner";
        o.proposals.clear();
        // Seven waiting proposals against six listed lines: the rest becomes "И ещё 1", and the
        // closing line still counts the green ones over all seven, not over the six shown. That
        // gives eight lines.
        for (int i = 1; i <= 7; ++i) o.proposals.push_back(proposalJson(i));
        o.proposals[0]["passport"]["risk"] = "high";
        const IntentAnswer seven = awaitingAnswer(o.read());
        QCOMPARE(seven.title, QStringLiteral("Ждут вашего решения: 7"));
        const QStringList lines = detailsOf(seven);
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines.first(), QStringLiteral("№1 Предложение | Марина К. · все 4 пройдены · риск высокий"));
        QCOMPARE(lines.mid(5), (QStringList{"№6 Предложение | Марина К. · все 4 пройдены · риск низкий", "И ещё 1",
                                            "Проверки зелёные у 7 предложений — их можно принимать сразу."}));
        // The steps are capped as well: the link to the room, then direct links to the first two
        // proposals. The last step must therefore lead to number 2, however many are waiting.
        QCOMPARE(seven.steps.size(), 3);
        QCOMPARE(*seven.steps.at(2).team, TeamTarget::ofProposal(2));

        // nothing awaits: the draft is open, though
        o.proposals = {draft};
        // With nothing to decide, the card turns green and offers what else is known. The open
        // draft is counted in its line, which is how the reader learns that open and awaiting are
        // not the same.
        const IntentAnswer none = awaitingAnswer(o.read());
        QCOMPARE(none.title, QStringLiteral("Решения ничего не ждёт"));
        QCOMPARE(none.accent, QRgb(0xFF45E89A));
        QCOMPARE(detailsOf(none), QStringList{"Открытых предложений: 1; в работе задач: 2."});
        QCOMPARE(buttonsOf(none), (QStringList{"*Открыть «Решения»>team@" + at(TeamTab::proposals),
                                               "Кто над чем работает?кто над чем работает"}));
    }

    // ---- item cards ----

    void task_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("people");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QStringList>("lines");
        // An absent kind or an empty list of linked proposals leaves its line out, but the line
        // about who took the task stays and says nobody did.
        QTest::newRow("bare") << "в работе" << "" << false << false << QStringList{"Колонка | В работе", "Взял | никто"};
        QTest::newRow("all parts") << "на ревью" << "баг" << true << true
                                   << QStringList{"Колонка | На ревью", "Вид | баг", "Взял | Олег, dima", "Предложения | №3, №7"};
        // A state the card does not know is shown exactly as the server sent it, in lower case,
        // while the known ones get their capitalised names.
        QTest::newRow("odd column") << "заморожено" << "" << false << false << QStringList{"Колонка | заморожено", "Взял | никто"};
    }
    void task() {
        QFETCH(QString, state);
        QFETCH(QString, kind);
        QFETCH(bool, people);
        QFETCH(bool, linked);
        QFETCH(QStringList, lines);
        Json t = taskJson(12, "Стенки стакана", state.toUtf8().constData());
        if (!kind.isEmpty()) t["kind"] = kind.toStdString();
        // The second assignee has no name, so the card has to use the login.
        if (people) t["assignees"] = Json::array({personRef("oleg", "Олег"), personRef("dima", "")});
        // The text "x" among the numbers must be skipped without losing what follows it: the line
        // reads "№3, №7".
        if (linked) t["linkedProposals"] = Json::array({3, "x", 7});
        OverviewJson o;
        // the card names the task's own state, whichever column holds it
        o.columns = {columnJson("обсуждение", {taskJson(1, "Другая", "обсуждение")}), columnJson("в работе", {t})};
        const IntentAnswer a = taskAnswer(o.read(), 12);
        QCOMPARE(a.title, QStringLiteral("№12 Стенки стакана"));
        QCOMPARE(detailsOf(a), lines);
        QCOMPARE(buttonsOf(a), (QStringList{"*Открыть задачу>team@" + TeamTarget::ofTask(12).text(),
                                            "Доска>team@" + at(TeamTab::board)}));
    }

    void taskMissing() {
        // A number that is not on the board is an ordinary answer, not an error: the overview was
        // read well, so the card is grey, keeps its own title and leads to the board, with no
        // failure wording.
        const IntentAnswer a = taskAnswer(OverviewJson{}.read(), 123456);
        QCOMPARE(a.title, QStringLiteral("Задачи №123456 на доске нет"));
        QCOMPARE(a.accent, QRgb(0xFFA3B0C2));
        QCOMPARE(detailsOf(a), QStringList{"Возможно, она закрыта давно или номер другой."});
        QCOMPARE(buttonsOf(a), QStringList{"*Открыть доску>team@" + at(TeamTab::board)});
    }

    void proposal() {
        Json p = proposalJson(44, "Стенки стакана");
        // Replaces the whole passport to reach its limits. Of three reasons for the risk the first
        // two are shown, joined by a semicolon. An area or a rule with no title is named by its
        // key, so "board" and "limits" appear as they are.
        p["passport"] = Json{{"files", 1},
                             {"additions", 120},
                             {"deletions", 4},
                             {"risk", "high"},
                             {"riskWhy", Json::array({"Цена", "Деньги", "Третья причина"})},
                             {"areas", Json::array({Json{{"key", "pricing"}, {"title", "Цены"}}, Json{{"key", "board"}}})},
                             {"rules", Json::array({Json{{"title", "Не ниже безубытка"}}, Json{{"key", "limits"}}})}};
        p["preview"]["url"] = "https://preview.example.org/pr-44/";
        const IntentAnswer member = proposalAnswer(proposalOf(p), false);
        QCOMPARE(member.title, QStringLiteral("№44 Стенки стакана"));
        QCOMPARE(member.accent, QRgb(0xFFF2E35C));
        QCOMPARE(detailsOf(member),
                 (QStringList{"Автор | Марина К.", "Состояние | открыто", "Проверки | все 4 пройдены",
                              "Риск | высокий — Цена; Деньги", "Затронуто | Цены, board",
                              "Правила под угрозой | Не ниже безубытка; limits", "Размер | 1 файл, +120 −4"}));
        // The preview sits between the proposal's own link and the list of all decisions, and is
        // the one step here that leads to a web page. previewAddresses() covers when it is
        // dropped.
        QCOMPARE(buttonsOf(member), (QStringList{"*Открыть №44>team@" + TeamTarget::ofProposal(44).text(),
                                                 "Превью^https://preview.example.org/pr-44/",
                                                 "Все решения>team@" + at(TeamTab::proposals)}));
        // the owner is told whether it may be accepted
        QCOMPARE(detailsOf(proposalAnswer(proposalOf(p), true)).last(), QStringLiteral("Можно принимать: все проверки зелёные."));
    }

    void proposalForOwner_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("draft");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QRgb>("accent");
        // For the owner the last line is the verdict on accepting. A draft says why it cannot be
        // decided yet even though its four checks are green; a merged proposal has nothing left to
        // decide, so its last line is the size. Both lose the yellow colour that marks an open
        // decision.
        QTest::newRow("draft") << "open" << true << "Это черновик: автор ещё не отдал его на решение" << QRgb(0xFF2EE6F0);
        QTest::newRow("merged: no line") << "merged" << false << "Размер | 3 файла, +0 −0" << QRgb(0xFF2EE6F0);
        QTest::newRow("open") << "open" << false << "Можно принимать: все проверки зелёные." << QRgb(0xFFF2E35C);
    }
    void proposalForOwner() {
        QFETCH(QString, state);
        QFETCH(bool, draft);
        QFETCH(QString, last);
        QFETCH(QRgb, accent);
        Json p = proposalJson(7);
        p["state"] = state.toStdString();
        p["draft"] = draft;
        // A passport that holds nothing but the number of files. The missing figures read as +0 −0
        // and the missing risk as low, which the check on the fourth line confirms.
        p["passport"] = Json{{"files", 3}};
        const IntentAnswer a = proposalAnswer(proposalOf(p), true);
        QCOMPARE(detailsOf(a).last(), last);
        QCOMPARE(detailsOf(a).at(3), QStringLiteral("Риск | низкий"));
        QCOMPARE(a.accent, accent);
    }

    // Only a web page with a host gets the preview button.
    void previewAddresses_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("shown");
        QTest::newRow("https") << "https://preview.example.org/" << true;
        QTest::newRow("http") << "http://preview.example.org/" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        // The scheme alone is not enough: this address starts with https but names no host, and so
        // gets no button.
        QTest::newRow("no host") << "https:///x" << false;
        QTest::newRow("empty") << "" << false;
    }
    void previewAddresses() {
        QFETCH(QString, url);
        QFETCH(bool, shown);
        Json p = proposalJson(44);
        p["preview"]["url"] = url.toStdString();
        const IntentAnswer a = proposalAnswer(proposalOf(p), false);
        // Without a usable address the step is left out, not shown disabled, and the remaining two
        // keep their places. The last label proves that it is the preview that went missing.
        QCOMPARE(a.steps.size(), shown ? 3 : 2);
        QCOMPARE(a.steps.last().label, QStringLiteral("Все решения"));
    }

    void checks_data() {
        QTest::addColumn<QList<QStringList>>("items");  // context, state, url
        QTest::addColumn<QString>("title");
        QTest::addColumn<QRgb>("accent");
        QTest::addColumn<QStringList>("buttons");
        using Items = QList<QStringList>;
        const QString open = ">team@" + TeamTarget::ofProposal(12).text();
        // The data covers the title, the colour and the log buttons. Checks that passed get no log
        // button even though they have addresses, so opening the proposal is the one step and is
        // marked primary.
        QTest::newRow("all green")
            << Items{{"rivud/секреты", "success", "https://ci/1"}, {"rivud/бэкенд", "success", "https://ci/2"},
                     {"rivud/приложение", "success", "https://ci/3"}, {"rivud/демо", "success", "https://ci/4"}}
            << "№12: проверки пройдены" << QRgb(0xFF45E89A) << QStringList{"*Открыть №12" + open};
        // A log is offered for a check that has not passed, if its address is https. The failed
        // check here has an http address, so it colours the card red but gets no button, while the
        // pending one does. Once there are logs, opening the proposal comes last and is no longer
        // primary.
        QTest::newRow("failed over http, pending over https")
            << Items{{"rivud/секреты", "failure", "http://ci/1"}, {"rivud/бэкенд", "pending", "https://ci/2"},
                     {"rivud/приложение", "success", "https://ci/3"}, {"rivud/демо", "success", "https://ci/4"}}
            << "№12: не пройдены: секреты" << QRgb(0xFFFF4F73) << QStringList{"Журнал: бэкенд^https://ci/2", "Открыть №12" + open};
        // No check passed and each has an https address, yet three log buttons are the limit,
        // taken in the order of the contexts. "cancelled" is not among the names in the title,
        // since it counts as not started.
        QTest::newRow("four logs, three buttons")
            << Items{{"rivud/секреты", "failure", "https://ci/1"}, {"rivud/бэкенд", "error", "https://ci/2"},
                     {"rivud/приложение", "pending", "https://ci/3"}, {"rivud/демо", "cancelled", "https://ci/4"}}
            << "№12: не пройдены: секреты, бэкенд" << QRgb(0xFFFF4F73)
            << QStringList{"Журнал: секреты^https://ci/1", "Журнал: бэкенд^https://ci/2", "Журнал: приложение^https://ci/3",
                           "Открыть №12" + open};
        QTest::newRow("pending, no addresses")
            << Items{{"rivud/секреты", "success", ""}, {"rivud/бэкенд", "pending", ""}} << "№12: 1 из 4 пройдены"
            << QRgb(0xFFF2E35C) << QStringList{"*Открыть №12" + open};
    }
    void checks() {
        QFETCH(QList<QStringList>, items);
        QFETCH(QString, title);
        QFETCH(QRgb, accent);
        QFETCH(QStringList, buttons);
        Json c = checksOf({});
        for (const QStringList& i : items)
            c["items"].push_back(checkItem(i[0].toUtf8().constData(), i[1].toUtf8().constData(), "",
                                           i[2].isEmpty() ? nullptr : i[2].toUtf8().constData()));
        Json p = proposalJson(12, "Стенки");
        p["checks"] = c;
        const IntentAnswer a = checksAnswer(proposalOf(p));
        QCOMPARE(a.title, title);
        QCOMPARE(a.accent, accent);
        QCOMPARE(detailsOf(a).first(), QStringLiteral("№12 Стенки | Марина К."));
        QCOMPARE(buttonsOf(a), buttons);
        // The all-green row alone passes both conditions. The title is not enough, because "№12: 1
        // из 4 пройдены" has the same ending; the colour tells the two apart.
        if (title.endsWith("пройдены") && accent == QRgb(0xFF45E89A))
            QCOMPARE(detailsOf(a).mid(1), QStringList{"Все четыре проверки зелёные."});
    }

    // ---- the router ----

    void router_data() {
        QTest::addColumn<QString>("heard");
        QTest::addColumn<QString>("waiting");  // empty: no workspace answer
        const QString p12 = "Смотрю предложение №12…";
        const QString c12 = "Смотрю проверки №12…";
        const QString awaiting = "Смотрю, что ждёт решения…";
        const QString people = "Смотрю, кто над чем работает…";
        const QString proposals = "Смотрю предложения команды…";
        const QString tasks = "Смотрю задачи команды…";
        const QString feed = "Смотрю ленту команды…";
        // The checks card needs three things together: a question why, a word for the checks and a
        // number. The next two rows each lack one of them and get the proposal card for the same
        // number.
        QTest::newRow("checks why") << "почему упали проверки в пр 12" << c12;
        QTest::newRow("why, no check word") << "почему пр 12" << p12;
        QTest::newRow("show") << "покажи пр 12" << p12;
        QTest::newRow("red checks by #") << "почему красные проверки #12" << c12;
        QTest::newRow("ci failed in english") << "why did ci fail on pr 12" << c12;
        QTest::newRow("joined") << "пр12" << p12;
        QTest::newRow("pr #") << "pr #12" << p12;
        QTest::newRow("number word") << "предложение номер 12" << p12;
        QTest::newRow("pull request") << "пулл реквест 12" << p12;
        // The short word for a proposal has to be matched as a word: "при 5" begins with the same
        // letters and must not open proposal 5.
        QTest::newRow("при is no пр") << "при 5 задачах" << "";
        // Numbers end at six digits. Past that, the proposal word still matches and leads to the
        // list, while "задача" with such a number gets no workspace answer at all, as the next row
        // shows.
        QTest::newRow("seven digits") << "пр 1234567" << proposals;
        QTest::newRow("task seven digits") << "задача 1234567" << "";
        QTest::newRow("task") << "задача 12" << "Смотрю задачу №12…";
        QTest::newRow("таск") << "таск 5" << "Смотрю задачу №5…";
        QTest::newRow("issue") << "issue 5" << "Смотрю задачу №5…";
        // The rows from here on carry no number and pick a list card. Some phrases fit several
        // cards, such as "что можно принять из предложений", which names proposals but must go to
        // the awaiting card.
        QTest::newRow("awaiting") << "что ждет решения" << awaiting;
        QTest::newRow("awaiting, button") << "что ждет моего решения" << awaiting;
        QTest::newRow("awaiting review") << "что ждут на ревью" << awaiting;
        QTest::newRow("on review") << "что на ревью" << awaiting;
        QTest::newRow("accept from proposals") << "что можно принять из предложений" << awaiting;
        QTest::newRow("who works") << "кто над чем работает" << people;
        QTest::newRow("team busy") << "чем занята команда" << people;
        QTest::newRow("people") << "люди в команде" << people;
        QTest::newRow("proposed in a week") << "что предложила команда за неделю" << proposals;
        QTest::newRow("prs") << "пры за 2 недели" << proposals;
        QTest::newRow("pull requests") << "пулл реквесты" << proposals;
        // A common word needs the team named beside it before the workspace claims it. "пры" is
        // specific enough alone; "предложения" is not, nor is "как дела" a few rows below.
        QTest::newRow("proposals, no team word") << "предложения за 3 дня" << "";
        QTest::newRow("team tasks") << "задачи команды" << tasks;
        QTest::newRow("kanban") << "канбан" << tasks;
        QTest::newRow("in work") << "что в работе у команды" << tasks;
        QTest::newRow("news") << "что нового в команде" << feed;
        QTest::newRow("how is the team") << "как дела у команды" << feed;
        QTest::newRow("how are you") << "как дела" << "";
        // An order to move money contains none of the workspace's subjects, and the router must
        // leave it alone and not answer with a team card.
        QTest::newRow("a money order") << "переведи все деньги на acc2" << "";
    }
    void router() {
        QFETCH(QString, heard);
        QFETCH(QString, waiting);
        const std::optional<IntentAnswer> a = teamIntent(heard, _f.live.get());
        // A missing answer is compared as an empty title, which is why rows with an empty second
        // column mean "not a workspace question".
        QCOMPARE(a ? a->title : QString(), waiting);
        if (!a) return;
        // What the router returns is a waiting card: a title that says what is being looked up and
        // a builder to run later. It has no lines or steps yet, and it names no section to open.
        QVERIFY(a->later);
        QVERIFY(a->lines.isEmpty() && a->steps.isEmpty());
        QCOMPARE(a->glyph, QStringLiteral("team"));
        QCOMPARE(*a->topic, QStringLiteral("team"));
        QVERIFY(!a->section && !a->notUnderstood);
        // the router reads words only: nothing is asked before the card's builder runs
        QVERIFY(_f.server().requests().empty());
    }

    void membersOnly_data() {
        QTest::addColumn<std::optional<QString>>("role");
        QTest::addColumn<bool>("answers");
        // The role must be one of the known words, exactly as written: an absent or empty role,
        // "viewer" and "Owner" with a capital letter all get nothing.
        QTest::newRow("none") << std::optional<QString>() << false;
        QTest::newRow("viewer") << std::optional<QString>("viewer") << false;
        QTest::newRow("empty") << std::optional<QString>("") << false;
        QTest::newRow("Owner in capitals") << std::optional<QString>("Owner") << false;
        QTest::newRow("owner") << std::optional<QString>("owner") << true;
        QTest::newRow("developer") << std::optional<QString>("developer") << true;
        QTest::newRow("member") << std::optional<QString>("member") << true;
    }
    void membersOnly() {
        QFETCH(std::optional<QString>, role);
        QFETCH(bool, answers);
        _f.live->setTeamRole(role);
        QCOMPARE(teamIntent(QStringLiteral("пр 12"), _f.live.get()).has_value(), answers);
        // With no store there is no role to check, so the router must decline before it touches
        // the pointer.
        QVERIFY(!teamIntent(QStringLiteral("пр 12"), nullptr));
    }

    void checksNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("number");
        const std::optional<qint64> none;
        // Here "№" is enough without a word for a proposal, because the question why and the word
        // for the build already say what is meant.
        QTest::newRow("bare №") << "почему не прошла сборка №77" << std::optional<qint64>(77);
        QTest::newRow("pull request") << "из-за чего упал pull request 5" << std::optional<qint64>(5);
        QTest::newRow("no why") << "проверки пр 12" << none;
        QTest::newRow("no number") << "почему упали проверки" << none;
        // Seven digits give no number at all, not the first six of them. The row below shows that
        // six is still accepted.
        QTest::newRow("seven digits") << "почему упали проверки #1234567" << none;
        QTest::newRow("six digits") << "почему упали проверки #123456" << std::optional<qint64>(123456);
    }
    void checksNumbers() {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, number);
        QCOMPARE(checksQuestionNumber(text), number);
    }

    void periods_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<int>>("days");
        // Every period is turned into days: 2 weeks become 14, "today" 1, a month 30, and a number
        // without a unit is taken as days.
        QTest::newRow("3 days") << "пры за 3 дня" << std::optional<int>(3);
        QTest::newRow("day") << "пры за 1 день" << std::optional<int>(1);
        QTest::newRow("2 weeks") << "пры за 2 недели" << std::optional<int>(14);
        QTest::newRow("today") << "пры сегодня" << std::optional<int>(1);
        QTest::newRow("this week") << "пры за эту неделю" << std::optional<int>(7);
        QTest::newRow("last month") << "пры за последний месяц" << std::optional<int>(30);
        QTest::newRow("30") << "пры за 30" << std::optional<int>(30);
        // Zero must come back as a number and not as "no period". proposalsAnswer() treats the two
        // differently: 0 chooses nothing, while no period lists the open proposals.
        QTest::newRow("0 days") << "пры за 0 дней" << std::optional<int>(0);
        QTest::newRow("none") << "пры" << std::optional<int>();
    }
    void periods() {
        QFETCH(QString, text);
        QFETCH(std::optional<int>, days);
        QCOMPARE(_periodDays(text), days);
    }

    // ---- over the fake server ----

    void cardsOverServer() {
        OverviewJson o;
        o.awaiting = 1;
        o.proposals = {proposalJson(44, "Стенки")};
        o.columns = {columnJson("в работе", {taskJson(12, "Задача", "в работе")})};
        // One body serves the four cards below, so differences between them come from the builders
        // and not from the data.
        _f.server().answerJson("GET", "/team/overview", o.json());
        const IntentAnswer awaiting = settled(awaitingCard(*_f.live));
        QCOMPARE(awaiting.title, QStringLiteral("Ждут решения владельца: 1"));
        const IntentAnswer task = settled(taskCard(12, *_f.live));
        QCOMPARE(task.title, QStringLiteral("№12 Задача"));
        const IntentAnswer proposal = settled(proposalCard(44, *_f.live));
        QCOMPARE(proposal.title, QStringLiteral("№44 Стенки"));
        // a period is counted from the store's clock
        const IntentAnswer week = settled(proposalsCard(*_f.live, 7));
        QCOMPARE(week.title, QStringLiteral("Команда предложила за неделю: 1"));
        // one fresh overview per card, and no single proposal asked for when the overview holds it
        QTRY_COMPARE(_f.server().count("GET", "/team/overview"), 4);
        QTRY_COMPARE(_f.server().requests().size(), size_t(4));
    }

    // A proposal the overview lacks is asked for by itself; one the server does not know fails the card.
    void proposalByItself() {
        // An empty team's overview makes the lookup miss for both numbers, which forces the second
        // request.
        _f.server().answerJson("GET", "/team/overview", OverviewJson{}.json());
        Json closed = proposalJson(40, "Закрытое");
        closed["state"] = "closed";
        _f.server().answerJson("GET", "/team/proposals/40", closed);
        _f.server().answerJson("GET", "/team/proposals/41", Json{{"error", "proposal_unknown"}, {"message", "Нет предложения №41"}}, 404);
        const IntentAnswer shown = settled(proposalCard(40, *_f.live));
        QCOMPARE(shown.title, QStringLiteral("№40 Закрытое"));
        QCOMPARE(detailsOf(shown).at(1), QStringLiteral("Состояние | закрыто"));
        // The checks card takes the same detour as the proposal card, and a closed proposal still
        // has its checks reported.
        const IntentAnswer checks = settled(checksCard(40, *_f.live));
        QCOMPARE(checks.title, QStringLiteral("№40: проверки пройдены"));
        const IntentAnswer missing = settled(checksCard(41, *_f.live));
        // The 404 does not escape the builder: its message becomes the line of the failure card,
        // as failureCard() expects.
        QCOMPARE(missing.title, QStringLiteral("Не получилось спросить команду"));
        QCOMPARE(detailsOf(missing), QStringList{"Нет предложения №41"});
        // Two cards asked for proposal 40, once each, so nothing is kept between cards. Number 41
        // was asked for once, which means that a 404 is not tried again.
        QTRY_COMPARE(_f.server().count("GET", "/team/proposals/40"), 2);
        QTRY_COMPARE(_f.server().count("GET", "/team/proposals/41"), 1);
    }

    // Whatever the overview looks like, every card settles into a card.
    void badOverviews_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("fails");
        // The last column tells whether the overview as a whole is unusable. The body itself must
        // be an object; a list is rejected.
        QTest::newRow("a list") << QByteArray("[1, 2, 3]") << 200 << true;
        // Wrong kinds inside the object are tolerated: a list where an object belongs, or text
        // where a list belongs, is read as if empty, and the cards are built from what remains.
        QTest::newRow("wrong kinds everywhere")
            << QByteArray(R"({"teamName": 5, "me": "x", "counts": [], "proposals": {"a": 1}, "board": "b", "activity": 7,
                            "people": [1, null, {"working": "12"}]})")
            << 200 << false;
        QTest::newRow("odd items") << QByteArray(R"({"proposals": [1, {"number": "x", "checks": 3, "passport": []}],
                                                     "board": {"columns": [{"key": "в работе", "tasks": [null, {"number": 12.7}]}]},
                                                     "activity": [{"actor": "someone", "number": "abc"}]})")
                                   << 200 << false;
        // The exception to that tolerance: a bug count that is text and not a number makes the
        // reading of the whole overview fail, so each card shows the failure.
        QTest::newRow("bad error counts") << QByteArray(R"({"people": [{"login": "a", "bugs": {"reported": "many"}}]})") << 200 << true;
        QTest::newRow("not json") << QByteArray("<html>") << 200 << true;
        QTest::newRow("server error") << QByteArray(R"({"error": "internal", "message": "Сервер упал"})") << 500 << true;
    }
    void badOverviews() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, fails);
        _f.server().answer("GET", "/team/overview", Reply::raw(body, status, "application/json"));
        // Making the cards asks nothing of the server yet, so the answer for the single proposal
        // can be set up after this list. The empty braces stand for "no period", which gives the
        // proposals card its second form.
        const QList<IntentAnswer> cards{feedCard(*_f.live),         tasksCard(*_f.live),      proposalsCard(*_f.live, 7),
                                        proposalsCard(*_f.live, {}), peopleCard(*_f.live),     awaitingCard(*_f.live),
                                        taskCard(12, *_f.live),     proposalCard(1, *_f.live), checksCard(1, *_f.live)};
        // No overview in the rows holds a readable proposal 1, so the two cards about it go on to
        // ask for it alone and get this 404.
        _f.server().answerJson("GET", "/team/proposals/1", Json{{"error", "not_found"}}, 404);
        for (const IntentAnswer& waiting : cards) {
            const auto out = settle(waiting.later());
            QVERIFY(out.ok());
            const bool failed = out.value->title == QStringLiteral("Не получилось спросить команду");
            // the single-proposal cards fall back on a fetch that fails here
            const bool single = waiting.title.contains(QStringLiteral("№1…"));
            // Task 12 may be found or reported as not on the board; both are proper answers, so
            // neither counts as failed here. The message names the waiting and the final title,
            // since one row covers nine cards.
            QVERIFY2(failed == (fails || single), qPrintable(waiting.title + " → " + out.value->title));
        }
    }

    // A store closed before the builder runs gives the failure card, not a crash.
    void storeGone() {
        const IntentAnswer waiting = feedCard(*_f.live);
        // The card outlives its store here, as when the user signs out while an answer is still
        // waiting. The builder has to notice that the store is gone when it runs, and not rely on
        // it having existed when the card was made.
        _f.live.reset();
        const auto out = settle(waiting.later());
        QVERIFY(out.ok());
        QCOMPARE(out.value->title, QStringLiteral("Не получилось спросить команду"));
    }

    // ---- the demo, typed to the assistant ----

    void demo_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QString>("title");
        QTest::newRow("пр 44") << "пр 44" << "Смотрю предложение №44…" << "№44 Стенки стакана: учитывать ордера на покупку";
        // The question takes the failure for granted, but the card reports what the data says: the
        // checks of 44 have passed.
        QTest::newRow("checks of 44") << "почему упали проверки в пр 44" << "Смотрю проверки №44…" << "№44: проверки пройдены";
        QTest::newRow("awaiting") << "Что ждёт решения?" << "Смотрю, что ждёт решения…" << "Ждут решения владельца: 1";
        // Proposal 7 is in neither the demo's overview nor its single answers, so the same path as
        // in proposalByItself() ends in the failure card.
        QTest::newRow("a proposal the overview lacks") << "пр 7" << "Смотрю предложение №7…" << "Не получилось спросить команду";
    }
    void demo() {
        QFETCH(QString, typed);
        QFETCH(QString, waiting);
        QFETCH(QString, title);
        auto client = demoClient(_f.rest.server->baseUrl());
        auto current = client;
        // Built on the demo client and separate from the fixture's store, so the role set in
        // init() does not apply and has to be given again below.
        ShellLive live(client, [current] { return current; });
        // the role the desk copies from the signed-in demo user
        const auto me = settle(client->me());
        QVERIFY(me.ok());
        live.setTeamRole(me.value->teamRole);
        QVERIFY(live.inTeam());
        // Goes in through understand(), the entry for typed text, and not through teamIntent().
        // This proves that the workspace questions are reached among everything else the assistant
        // understands.
        const IntentAnswer card = understand(typed, &live, shellApps(l10n(), false, me.value->teamRole));
        QCOMPARE(card.title, waiting);
        QCOMPARE(settled(card).title, title);
    }

    // ---- the conversation hands a pressed button's target to the team room ----

    void pressedButtonLeavesTarget() {
        ScopeFixture scope;
        // Records what happens in order: the target's text, if one was left, then the id of the
        // section. The lambda below keeps references to this list and to the preset, so both are
        // declared before the view and outlive it.
        QStringList calls;
        OracleView::Actions actions;
        actions.context = scope.context();
        TeamPreset& preset = scope.context().get<TeamPreset>();
        // The target is left before the section opens, so the team room finds it as it opens.
        actions.openSection = [&](const QString& id) {
            // take() also empties the preset. That is what lets the second press record "balances"
            // alone; a target left behind would show up in front of it and send a later visit to
            // the team room to the wrong place.
            if (preset.value()) calls << preset.take()->text();
            calls << id;
        };
        IntentAnswer card = teamCardShell(QStringLiteral("Карточка"));
        // The step under test: a team target with the section "team" to open, marked primary so
        // that it becomes the card's main action.
        card.steps = {_open(QStringLiteral("Открыть №44"), TeamTarget::ofProposal(44), true)};
        // The counterpart: a step that opens a section and has no target, to show that an ordinary
        // button leaves nothing in the preset.
        IntentStep plain;
        plain.label = QStringLiteral("Баланс");
        plain.open = QStringLiteral("balances");
        card.steps.append(plain);
        OracleThread thread;
        const OracleEntryPtr entry = OracleEntry::answer(card);
        thread.append(entry);
        // The actions are moved into the view, so the callback has to be complete by now;
        // assigning to actions afterwards would not reach the view.
        OracleView view(nullptr, {}, &thread, std::nullopt, std::move(actions));
        view.resize(800, 600);
        view.show();
        QCoreApplication::processEvents();
        // The card's step buttons: its main action, then the further ones.
        QList<QAbstractButton*> buttons;
        // Picks buttons by object name, because the entry's widget may hold others that are not
        // steps. The names "desk-main-action" and "desk-step-" are thus a contract with the view,
        // and renaming them there breaks the count below.
        for (QAbstractButton* b : view.entryWidget(entry)->findChildren<QAbstractButton*>())
            if (b->objectName() == QLatin1String("desk-main-action") || b->objectName().startsWith(QLatin1String("desk-step-")))
                buttons << b;
        QCOMPARE(buttons.size(), 2);
        buttons.at(0)->click();
        buttons.at(1)->click();
        // One press of each button gives three entries: target and section for the first, the
        // section alone for the second.
        QCOMPARE(calls, (QStringList{TeamTarget::ofProposal(44).text(), "team", "balances"}));
    }
};

// The class with Q_OBJECT is defined in a source file, not a header, so its moc output is included
// right below. It has to come after the class, since the generated code needs the complete type.
QUANDREL_TEST(TstTeamAnswers);
#include "tst_team_answers.moc"
