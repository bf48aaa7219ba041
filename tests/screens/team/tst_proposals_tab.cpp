// The proposals tab: sections by what they ask of the role, card meta lines and badges.
#include <QLabel>
#include <QtTest>

#include "screens/team/proposals_tab.h"
#include "screens/team/team_views.h"
#include "team_test_support.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// A fixed present moment, handed to each function that prints an age, so the results do not depend
// on the day the tests run. It is in UTC like the "Z" times in the data.
const QDateTime kCardNow(QDate(2026, 12, 16), QTime(12, 0), Qt::UTC);

QStringList numbersOf(const std::vector<Proposal>& list) {
    QStringList out;
    for (const Proposal& p : list) out << QString::number(p.number);
    return out;
}

// A proposal that meets every condition for waiting on the owner. Tests spoil one field of a fresh
// copy to show that this field alone moves it out of the waiting section.
Json waitingJson(qint64 n) {
    Json p = proposalJson(n, "Ждёт");
    p["checks"] = allGreenChecks();
    return p;
}

}  // namespace

// Checks the sorting into sections and the text helpers without widgets, then the card and the
// whole tab with them. Data goes through fromJson, so the parsing of missing and optional fields
// is exercised on the way.
class TstProposalsTab final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { prepareTeamOnce(); }
    void init() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }

    // The owner sees what waits for him apart; anyone else sees the same proposal as open.
    void sectionsByRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("waiting");
        QTest::addColumn<QStringList>("open");
        // Number 5 is the one proposal with nothing spoiled. For the other roles it moves to the
        // open list, so no proposal is lost between sections.
        QTest::newRow("owner") << "owner" << QStringList{"5"} << QStringList{"6", "7", "8", "9"};
        QTest::newRow("developer") << "developer" << QStringList{} << QStringList{"5", "6", "7", "8", "9"};
        QTest::newRow("member") << "member" << QStringList{} << QStringList{"5", "6", "7", "8", "9"};
    }
    void sectionsByRole() {
        QFETCH(QString, role);
        QFETCH(QStringList, waiting);
        QFETCH(QStringList, open);
        // From here each proposal differs from number 5 in one respect: a failed check, a draft, a
        // review already given, an acceptance already running.
        Json failed = waitingJson(6);
        failed["checks"]["items"][0]["state"] = "failure";
        Json draft = waitingJson(7);
        draft["draft"] = true;
        Json reviewed = waitingJson(8);
        reviewed["review"] = Json{{"decision", "approved"}};
        Json accepting = waitingJson(9);
        accepting["accept"] = Json{{"state", "переносится"}};
        // Keeps the UTF-8 bytes alive while overviewJson reads them through the bare pointer.
        const QByteArray r = role.toUtf8();
        const TeamOverview ov = TeamOverview::fromJson(overviewJson(
            r.constData(), "me", {},
            {waitingJson(5), failed, draft, reviewed, accepting, proposalJson(3, "Старое", "merged")}));
        const ProposalSections s = proposalSections(ov);
        QCOMPARE(numbersOf(s.waiting), waiting);
        QStringList gotOpen = numbersOf(s.open);
        // The order inside the open section is left free by this test. Sorting is by text, which
        // matches the numeric order just while the numbers have one digit: "10" would come before
        // "5".
        std::sort(gotOpen.begin(), gotOpen.end());
        QCOMPARE(gotOpen, open);
        QCOMPARE(numbersOf(s.closed), QStringList{"3"});
    }

    // The word follows the last two digits first, then the last one. So 21 takes the singular but
    // 11 does not, and 112 follows 12, not 2, although 22 takes "комментария".
    void commentWords_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("word");
        QTest::newRow("1") << 1 << "комментарий";
        QTest::newRow("11") << 11 << "комментариев";
        QTest::newRow("21") << 21 << "комментарий";
        QTest::newRow("22") << 22 << "комментария";
        QTest::newRow("112") << 112 << "комментариев";
    }
    void commentWords() {
        QFETCH(int, n);
        QFETCH(QString, word);
        QCOMPARE(commentWord(n), word);
    }

    // Meta: author, age of the update else of the creation, comments; empty parts dropped.
    void metaLine() {
        Json p = proposalJson(1, "А");
        p["createdAt"] = "2026-12-16T10:00:00Z";
        // A zero count is dropped together with its separator, so the line ends at the age: 10:00
        // to 12:00 gives "2 ч назад".
        p["comments"] = 0;
        Proposal created = Proposal::fromJson(p);
        QCOMPARE(proposalMeta(created, kCardNow), QString("Боб · 2 ч назад"));
        // The creation time is still in the data, but the update wins: 11:30 to 12:00 gives 30
        // minutes.
        p["updatedAt"] = "2026-12-16T11:30:00Z";
        p["comments"] = 22;
        QCOMPARE(proposalMeta(Proposal::fromJson(p), kCardNow), QString("Боб · 30 мин назад · 22 комментария"));
        // With no author, times or comments the result is an empty string, with no stray
        // separators.
        Json bare{{"number", 2}};
        QCOMPARE(proposalMeta(Proposal::fromJson(bare), kCardNow), QString());
    }

    // Four areas: three badges and "+1"; a merged approved proposal shows only "в боте".
    void cardBadges() {
        Json p = proposalJson(4, "Четыре области", "merged");
        p["review"] = Json{{"decision", "approved"}, {"by", "ann"}};
        p["passport"] = Json{{"areas", Json::array({Json{{"title", "a"}}, Json{{"title", "b"}}, Json{{"title", "c"}},
                                                    Json{{"title", "d"}}})}};
        ProposalCard card(Proposal::fromJson(p), false, {}, kCardNow);
        QVERIFY(card.findChild<QWidget*>("proposal-more-areas"));
        // The approval in the data must not add a second state badge once the proposal is merged.
        QCOMPARE(card.findChildren<QWidget*>("proposal-state").size(), 1);
    }

    void emptyTab() {
        const TeamOverview ov = TeamOverview::fromJson(overviewJson("owner", "me", {}));
        int refreshed = 0;
        // The co_return makes this lambda a coroutine, as its QCoro::Task return type requires. It
        // counts the refreshes through a reference to the local above.
        ProposalsTab tab(ov, [&]() -> QCoro::Task<> {
            ++refreshed;
            co_return;
        }, {}, kCardNow);
        auto* empty = tab.findChild<EmptyState*>("team-proposals-empty");
        QVERIFY(empty);
        QCOMPARE(empty->title(), QString("Предложений пока нет"));
        // Raises the signal directly instead of imitating a pull. The empty tab must still have
        // its list, so that it can be refreshed.
        Q_EMIT tab.list()->refreshRequested();
        QTRY_COMPARE(refreshed, 1);
    }

    // A tap on a card opens its proposal; headings carry their counts.
    void tapsAndHeadings() {
        // One waiting and one closed proposal leave the open section empty, which is why its
        // heading must be missing below.
        const TeamOverview ov = TeamOverview::fromJson(overviewJson("owner", "me", {}, {waitingJson(5), proposalJson(6, "Б", "closed")}));
        std::vector<qint64> opened;
        ProposalsTab tab(ov, {}, [&](const Proposal& p) { opened.push_back(p.number); }, kCardNow);
        // The panel needs a laid-out, visible tab before a click can land on it.
        tab.resize(900, 800);
        tab.show();
        auto* panel = tab.findChild<QWidget*>("proposal-panel-5");
        QVERIFY(panel);
        QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(opened, std::vector<qint64>{5});
        QVERIFY(tab.findChild<QWidget*>("team-proposals-waiting"));
        QCOMPARE(tab.findChild<QWidget*>("team-proposals-waiting")->findChild<QLabel*>("team-heading-note")->text(),
                 QString("1"));
        QVERIFY(!tab.findChild<QWidget*>("team-proposals-open"));
        // The closed heading is there but carries no count, unlike the waiting one.
        QVERIFY(!tab.findChild<QWidget*>("team-proposals-closed")->findChild<QLabel*>("team-heading-note"));
    }
};

QUANDREL_TEST(TstProposalsTab);
#include "tst_proposals_tab.moc"
