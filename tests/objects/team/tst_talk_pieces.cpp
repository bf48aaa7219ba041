// The team discussion pieces: one action at a time with its refusal kept and said, the reply box
// that sends once and keeps a refused text, and the timeline's last 40 entries.
#include <QtTest>

#include <QCoro/QCoroSignal>
#include <QLabel>
#include <QPlainTextEdit>

#include "async_test.h"
#include "platform/launcher.h"
#include "objects/framework/obj_pieces.h"
#include "platform/launcher.h"
#include "objects/team/talk_pieces.h"
#include "platform/notices.h"
#include "notice_host.h"
#include "scope_fixture.h"
#include "services/api_exception.h"
#include "sign_in.h"
#include "state/auth_controller.h"
#include "test_registry.h"

using namespace quandrel;

// Holds a coroutine in the middle of its work: the action awaits opened(), and the test emits it
// when the action may go on. An emission with nobody waiting is lost, so the action must have
// reached its co_await first.
class TalkGate final : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void opened();
};

namespace {

// A fixed moment handed to teamTimeline, so relative times don't depend on the clock of the
// machine.
const QDateTime kTalkNow(QDate(2026, 12, 16), QTime(12, 0));  // local

// Builds an entry dated 120 seconds before kTalkNow, which the head line words as "2 мин назад".
// Without an author the field stays empty, as for an automatic check.
TimelineItem talkEntry(QString kind, std::optional<QString> state = std::nullopt, QString body = QStringLiteral("ok"),
                       bool withAuthor = true) {
    TimelineItem item;
    item.kind = std::move(kind);
    item.state = std::move(state);
    item.body = std::move(body);
    if (withAuthor) item.author = TeamPersonRef{QStringLiteral("dev1"), QStringLiteral(" Лёша ")};
    item.at = kTalkNow.addSecs(-120);
    return item;
}

// findChildren walks the widget tree in child order, so heads[i] belongs to the i-th entry as long
// as the timeline adds its rows in order.
QStringList talkHeads(QWidget* timeline) {
    QStringList heads;
    for (QLabel* l : timeline->findChildren<QLabel*>(QStringLiteral("timeline-head"))) heads << l->text();
    return heads;
}

}  // namespace

// The notice host lives for the whole run, while the scope is made afresh for each data row.
// Coroutines are driven in two ways: test::settle waits for a result, while launch leaves an
// action hanging on a TalkGate so that the test can look at the state in between.
class TstTalkPieces final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _scope;
    std::unique_ptr<test::NoticeHost> _notices;

    // state() is copied into a local, so the changed role and name count only once setState puts
    // them back. Signing in comes first, because it provides the user that is dereferenced here.
    void signInWithRole(const std::optional<QString>& role, const std::optional<QString>& name) {
        test::signInAs(QStringLiteral("u1"));
        AuthState s = holder<AuthController>().state();
        s.user->teamRole = role;
        s.user->displayName = name;
        holder<AuthController>().setState(s);
    }

private Q_SLOTS:
    void initTestCase() { _notices = std::make_unique<test::NoticeHost>(); }
    void cleanupTestCase() { _notices.reset(); }
    void init() {
        _scope = std::make_unique<test::ScopeFixture>();
        // Clears any notice left by an earlier test; closedOwnerIsLeftAlone relies on starting
        // from an empty text.
        Notices::hide();
    }
    void cleanup() { _scope.reset(); }

    void fallbackIdentity_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("expected");
        QTest::newRow("owner") << "owner" << int(TeamRole::owner);
        QTest::newRow("developer") << "developer" << int(TeamRole::developer);
        QTest::newRow("member") << "member" << int(TeamRole::member);
        // An empty role in this table means that the user has none: the test turns it into
        // nullopt. Both a missing and an unknown role fall back to plain member, so neither gains
        // owner or developer rights.
        QTest::newRow("no role") << "" << int(TeamRole::member);
        QTest::newRow("unknown role") << "admin" << int(TeamRole::member);
    }
    void fallbackIdentity() {
        QFETCH(QString, role);
        QFETCH(int, expected);
        signInWithRole(role.isEmpty() ? std::nullopt : std::optional<QString>(role), QStringLiteral("Оля"));
        const TeamMe me = fallbackMe();
        QCOMPARE(int(me.role), expected);
        QVERIFY(me.login.isEmpty());  // no task counts as his until the overview names him
        QCOMPARE(me.name, QString("Оля"));
    }

    void refusalTexts() {
        test::signInAs(QStringLiteral("u1"));
        // The code decides here, not the message: "x" must not appear in the text.
        const auto coded = std::make_exception_ptr(ApiCodedException(QStringLiteral("x"), 403, "no_team_account"));
        QCOMPARE(teamRefusal(coded), QString("Сначала войдите в «Rivud» один раз — в git команды"));
        // Without a known code the server's own message is passed on word for word.
        const auto plain = std::make_exception_ptr(ApiException(QStringLiteral("Задача закрыта"), 409));
        QCOMPARE(teamRefusal(plain), QString("Задача закрыта"));
        // An exception from outside the API still has to yield some text; its wording is left
        // open.
        QVERIFY(!teamRefusal(std::make_exception_ptr(std::runtime_error("boom"))).isEmpty());
    }

    // While one action runs a second is refused at once, without running it.
    void oneActionAtATime() {
        QWidget owner;
        TeamActions actions(&owner);
        int changes = 0;
        actions.changed = [&changes] { ++changes; };
        TalkGate gate;
        int started = 0, reread = 0;
        // The count goes up before the wait, so started tells whether the body was entered even
        // while the gate is shut.
        auto slow = [&]() -> QCoro::Task<> {
            ++started;
            co_await qCoro(&gate, &TalkGate::opened);
        };
        auto again = [&]() -> QCoro::Task<> {
            ++reread;
            co_return;
        };
        // Shared by the test and the coroutine, so the result outlives whichever of them ends
        // first.
        auto first = std::make_shared<test::Outcome<bool>>();
        // Everything reaches the coroutine as a parameter, because parameters are kept in its
        // frame. The lambda object is a temporary that dies at the end of this statement, so
        // captures would dangle once the action resumes after the gate. actions goes by reference
        // and must outlive the run.
        launch([](TeamActions& a, auto action, auto reread, std::shared_ptr<test::Outcome<bool>> out) -> QCoro::Task<> {
            out->value = co_await a.run(action, reread, QStringLiteral("Перемещено в «В работе»"));
            out->done = true;
        }(actions, slow, again, first));
        // No event loop has turned yet, so busy must be set as soon as the run starts, not on a
        // later turn.
        QVERIFY(actions.busy());
        // Settles while the gate is still shut, so the refusal doesn't queue behind the first
        // action. It is a plain false, not an exception.
        const test::Outcome<bool> second = test::settle(actions.run(slow, again));
        QVERIFY(second.ok());
        QCOMPARE(*second.value, false);
        QCOMPARE(started, 1);
        Q_EMIT gate.opened();
        QTRY_VERIFY(first->done);
        QCOMPARE(*first->value, true);
        // Only the action that ran is followed by a re-read; the refused call brings none.
        QCOMPARE(reread, 1);
        QVERIFY(!actions.busy());
        QCOMPARE(Notices::currentText(), QString("Перемещено в «В работе»"));
        // A floor, not an exact count: further calls of changed are allowed.
        QVERIFY(changes >= 2);
    }

    void refusedActionKeepsItsText() {
        test::signInAs(QStringLiteral("u1"));
        QWidget owner;
        TeamActions actions(&owner);
        int reread = 0;
        // The co_return is never reached, but it makes the lambda a coroutine. The exception is
        // then stored in the task and comes out where the task is awaited, as it would from a real
        // request; without it the throw would happen at the call itself.
        auto refused = []() -> QCoro::Task<> {
            throw ApiCodedException(QStringLiteral("x"), 403, QStringLiteral("no_team_account"));
            co_return;
        };
        auto again = [&]() -> QCoro::Task<> {
            ++reread;
            co_return;
        };
        const test::Outcome<bool> out = test::settle(actions.run(refused, again, QStringLiteral("Задача ваша")));
        QCOMPARE(*out.value, false);
        const QString sign = QStringLiteral("Сначала войдите в «Rivud» один раз — в git команды");
        // The same sentence is kept in error() for the panel and shown as a notice. After a
        // refusal nothing is read again.
        QCOMPARE(actions.error(), std::optional<QString>(sign));
        QCOMPARE(Notices::currentText(), sign);
        QCOMPARE(reread, 0);
        QVERIFY(!actions.busy());
        // The next action starts with the error cleared.
        auto fine = []() -> QCoro::Task<> { co_return; };
        QCOMPARE(*test::settle(actions.run(fine, again)).value, true);
        QVERIFY(!actions.error());
    }

    // A panel closed while its action runs is left alone, and says nothing.
    void closedOwnerIsLeftAlone() {
        auto owner = std::make_unique<QWidget>();
        // The owner is the Qt parent, yet the test deletes the object itself below. Deleting a
        // child takes it off its parent's list, so owner.reset() doesn't delete it twice.
        auto* actions = new TeamActions(owner.get());
        TalkGate gate;
        auto slow = [&gate]() -> QCoro::Task<> { co_await qCoro(&gate, &TalkGate::opened); };
        auto out = std::make_shared<test::Outcome<bool>>();
        // Takes a pointer because the object is destroyed while its run is still suspended.
        launch([](TeamActions* a, auto action, std::shared_ptr<test::Outcome<bool>> o) -> QCoro::Task<> {
            o->value = co_await a->run(action, {}, QStringLiteral("Задача отдана"));
            o->done = true;
        }(actions, slow, out));
        delete actions;
        owner.reset();
        // Opened only after both objects are gone, so run() resumes without its object and must
        // notice that before touching any member.
        Q_EMIT gate.opened();
        QTRY_VERIFY(out->done);
        // The action itself finished, but the result is false because there is no panel left to
        // act for.
        QCOMPARE(*out->value, false);
        QCOMPARE(Notices::currentText(), QString());
    }

    void replySends_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("sends");
        QTest::addColumn<QString>("left");
        // The text goes out trimmed, as "Готово, смотрите", and the box is emptied only after the
        // callback answers true.
        QTest::newRow("taken: cleared") << "  Готово, смотрите  " << true << 1 << "";
        QTest::newRow("refused: kept") << "Готово" << false << 1 << "Готово";
        // Nothing remains after trimming, so the callback isn't called and the typed spaces and
        // line feed stay as they were.
        QTest::newRow("only spaces: not sent") << "   \n  " << true << 0 << "   \n  ";
    }
    void replySends() {
        QFETCH(QString, typed);
        QFETCH(bool, answer);
        QFETCH(int, sends);
        QFETCH(QString, left);
        QStringList got;
        ReplyField reply(
            [&](QString text) -> QCoro::Task<bool> {
                got << text;
                co_return answer;
            },
            QStringLiteral("task-reply"));
        // The key given to the constructor names the editor itself, and with "-send" added it
        // names the button.
        QCOMPARE(reply.editor()->objectName(), QString("task-reply"));
        QVERIFY(reply.findChild<ObjButton*>(QStringLiteral("task-reply-send")));
        reply.setText(typed);
        reply.send();
        // In the row that sends nothing the box is never busy, so this passes at once.
        QTRY_VERIFY(!reply.busy());
        QCOMPARE(got.size(), sends);
        if (sends > 0) QCOMPARE(got.first(), typed.trimmed());
        QCOMPARE(reply.text(), left);
    }

    void replySendsOnceWhilePressedTwice() {
        TalkGate gate;
        int sends = 0;
        ReplyField reply(
            [&](QString) -> QCoro::Task<bool> {
                ++sends;
                co_await qCoro(&gate, &TalkGate::opened);
                co_return true;
            },
            QStringLiteral("proposal-reply"));
        reply.setText(QStringLiteral("Посмотрю вечером"));
        // Both calls come before any event loop turn, so the first must mark the box busy before
        // it returns, or the second would send the same text again.
        reply.send();
        reply.send();
        QVERIFY(reply.busy());
        QVERIFY(!reply.editor()->isEnabled());
        auto* button = reply.findChild<ObjButton*>(QStringLiteral("proposal-reply-send"));
        QVERIFY(button && !button->reacts());
        // Set while the send is still held at the gate, so it can't miss the signal.
        QSignalSpy sent(&reply, &ReplyField::sent);
        Q_EMIT gate.opened();
        // The signal may come during the emit above. wait() counts only new emissions and would
        // then run into its timeout, so the count is looked at first.
        QVERIFY(sent.count() == 1 || sent.wait());
        QCOMPARE(sends, 1);
        QCOMPARE(reply.text(), QString());
    }

    void replyKeepsAtMostItsBound() {
        ReplyField reply([](QString) -> QCoro::Task<bool> { co_return true; }, QStringLiteral("task-reply"));
        // 6000 characters must stay at or above kMostChars: with a larger bound nothing would be
        // cut and the sizes below would differ.
        reply.setText(QString(6000, QLatin1Char('a')));
        QCOMPARE(reply.text().size(), qsizetype(ReplyField::kMostChars));
    }

    void timelineWords_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("word");
        QTest::addColumn<uint>("colour");
        // Reviews come in two spellings, lower and upper case, and both must give the same word
        // and colour. Colours are written as numbers in this table, so a change of tone has to be
        // made here too.
        QTest::newRow("approved") << "review" << "approved" << "одобрил(а)" << uint(0xFF45E89A);
        QTest::newRow("APPROVED") << "review" << "APPROVED" << "одобрил(а)" << uint(0xFF45E89A);
        QTest::newRow("changes") << "review" << "changes_requested" << "просит доработать" << uint(0xFFF2E35C);
        QTest::newRow("REQUEST_CHANGES") << "review" << "REQUEST_CHANGES" << "просит доработать" << uint(0xFFF2E35C);
        QTest::newRow("CHANGES_REQUESTED") << "review" << "CHANGES_REQUESTED" << "просит доработать"
                                           << uint(0xFFF2E35C);
        // States are matched exactly, not without regard to case: mixed-case "Approved" is no
        // known spelling and falls to the general word for a review.
        QTest::newRow("review, other state") << "review" << "Approved" << "отзыв" << uint(0xFF9D7BFF);
        QTest::newRow("commit") << "commit" << "" << "коммит" << uint(0xFFA3B0C2);
        QTest::newRow("check passed") << "status" << "success" << "проверка: пройдена" << uint(0xFF45E89A);
        QTest::newRow("check failed") << "status" << "failure" << "проверка: не пройдена" << uint(0xFFFF4F73);
        QTest::newRow("check broke") << "status" << "error" << "проверка: сбой" << uint(0xFFFF4F73);
        QTest::newRow("check running") << "status" << "pending" << "проверка: идёт" << uint(0xFFF2E35C);
        // An empty state becomes nullopt in the test, and a check without a state reads as not
        // started.
        QTest::newRow("check, no state") << "status" << "" << "проверка: не начиналась" << uint(0xFFA3B0C2);
        // The state counts only for reviews and checks; a comment that carries "approved" gets no
        // word and the muted colour.
        QTest::newRow("comment") << "comment" << "approved" << "" << uint(0xFFA3B0C2);
    }
    void timelineWords() {
        QFETCH(QString, kind);
        QFETCH(QString, state);
        QFETCH(QString, word);
        QFETCH(uint, colour);
        const TimelineWord got =
            timelineWord(talkEntry(kind, state.isEmpty() ? std::nullopt : std::optional<QString>(state)));
        QCOMPARE(got.word, word);
        QCOMPARE(uint(got.colour), colour);
    }

    void timelineShowsTheLastForty() {
        std::vector<TimelineItem> items;
        // The bodies are numbered from 1 to 41, so the text shows which entry was dropped: "1"
        // goes and "2" to "41" stay, oldest first.
        for (int i = 1; i <= 41; ++i) items.push_back(talkEntry(QStringLiteral("comment"), {}, QString::number(i)));
        std::unique_ptr<QWidget> view(teamTimeline(items, kTalkNow));
        auto* cut = view->findChild<QWidget*>(QStringLiteral("timeline-cut"));
        QVERIFY(cut);
        QCOMPARE(cut->findChild<QLabel*>()->text(),
                 QString("Показаны последние 40 из 41 — всё целиком на сайте «Фарны»."));
        const QList<QLabel*> bodies = view->findChildren<QLabel*>(QStringLiteral("timeline-body"));
        QCOMPARE(bodies.size(), 40);
        QCOMPARE(bodies.first()->text(), QString("2"));
        QCOMPARE(bodies.last()->text(), QString("41"));
    }

    void timelineEntries() {
        std::vector<TimelineItem> items;
        // No author and no body: the head must name the pipeline instead, and no body label is
        // made.
        items.push_back(talkEntry(QStringLiteral("status"), QStringLiteral("success"), QString(), false));
        items.push_back(talkEntry(QStringLiteral("commit"), {}, QStringLiteral("   ")));
        items.push_back(talkEntry(QStringLiteral("comment"), {}, QString(2000, QLatin1Char('x'))));
        items.push_back(talkEntry(QStringLiteral("comment"), {}, QStringLiteral("<b>не жирный</b>")));
        std::unique_ptr<QWidget> view(teamTimeline(items, kTalkNow));
        const QStringList heads = talkHeads(view.get());
        QCOMPARE(heads.size(), 4);
        QVERIFY(heads[0].contains(QStringLiteral("Конвейер")));
        QVERIFY(heads[1].contains(QStringLiteral("Лёша")));
        QVERIFY(heads[1].contains(QStringLiteral("2 мин назад")));
        const QList<QLabel*> bodies = view->findChildren<QLabel*>(QStringLiteral("timeline-body"));
        // The blank commit shows only its head line; the long body is cut; outside text stays plain.
        QCOMPARE(bodies.size(), 2);
        // 2000 characters are cut to 1500, with the ellipsis added on top of those.
        QCOMPARE(bodies[0]->text(), QString(1500, QLatin1Char('x')) + QStringLiteral("…"));
        // Plain text format makes the label show the tags as characters instead of making the
        // words bold.
        QCOMPARE(bodies[1]->textFormat(), Qt::PlainText);
        QCOMPARE(bodies[1]->text(), QString("<b>не жирный</b>"));
        // An empty list still gives a widget, with a placeholder in it, so callers need no null
        // check.
        std::unique_ptr<QWidget> empty(teamTimeline({}, kTalkNow));
        QVERIFY(empty->findChild<QWidget*>(QStringLiteral("timeline-empty")));
    }

    // A name that looks like markup is shown as written in the head line.
    void timelineHeadEscapesNames() {
        TimelineItem item = talkEntry(QStringLiteral("comment"));
        item.author = TeamPersonRef{QStringLiteral("x"), QStringLiteral("<img src=x>")};
        std::unique_ptr<QWidget> view(teamTimeline({item}, kTalkNow));
        // value(0) gives an empty string when there is no head, so the check below fails instead
        // of reading past the list. The name is escaped in the head's text itself, unlike a body,
        // which keeps its text as written and relies on the plain format.
        const QString head = talkHeads(view.get()).value(0);
        QVERIFY(head.contains(QStringLiteral("&lt;img src=x&gt;")));
    }
};

QUANDREL_TEST(TstTalkPieces);
#include "tst_talk_pieces.moc"
