// Pinned tiles: asking under a generation (a stale answer is dropped), the ten-minute re-ask
// with a short test spacing, the one extra ask when the first figures arrive, a remembered
// answer shown at once (its age on a test clock), the footer's states, 3 or 6 lines, and
// reordering by a long press.
#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QMouseEvent>
#include <QtTest>
#include <memory>
#include <stdexcept>

#include "async_test.h"
#include "l10n/taskbar_texts.h"
#include "shell/live/live_fixture.h"
#include "platform/preferences.h"
#include "scope_fixture.h"
#include "shell/desktop/frame/pin_store.h"
#include "shell/desktop/frame/pinned_tile.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Asks that the test answers one by one, in any order; none answered fails. `failOpen` fails
// the asks still open and lets their waits run out, so no ask stays suspended past the test: a
// tile already gone ends its own part quietly, as for any owner that went. A wait resumes
// through a queued call to this object, and a wait that resumes for another ask waits again:
// each failure is let through before the next is sent, and all before this object goes.
class Asks final : public QObject {
    Q_OBJECT
public:
    void failOpen() {
        for (int i = 0; i < calls.size(); ++i) {
            if (answers.contains(i)) continue;
            settle(i, std::nullopt);
            for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        }
    }
    QStringList calls;
    QMap<int, std::optional<IntentAnswer>> answers;
    // Asks whose wait has ended: the tile's part after an ask runs on at once, in the same turn.
    int ended = 0;
    void settle(int index, std::optional<IntentAnswer> answer) {
        answers.insert(index, std::move(answer));
        Q_EMIT settled(index);
    }
Q_SIGNALS:
    void settled(int index);
};

QCoro::Task<IntentAnswer> awaitAsk(QPointer<Asks> asks, int index) {
    while (asks && !asks->answers.contains(index)) co_await qCoro(asks.data(), &Asks::settled);
    if (asks) ++asks->ended;
    if (!asks || !asks->answers.value(index)) throw std::runtime_error("no answer");
    co_return *asks->answers.value(index);
}

PinAsk askVia(Asks* asks) {
    return [asks](const QString& q) {
        asks->calls << q;
        return awaitAsk(QPointer<Asks>(asks), int(asks->calls.size() - 1));
    };
}

IntentAnswer card(const QString& title, int lines = 1) {
    IntentAnswer a;
    a.glyph = QStringLiteral("overview");
    a.title = title;
    for (int i = 0; i < lines; ++i) a.lines << AnswerLine(DetailLine{QStringLiteral("строка %1").arg(i), QStringLiteral("%1 ₽").arg(i)});
    return a;
}

const QString kQuestion = QStringLiteral("прибыль за неделю");
const QDateTime kNow(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);

}  // namespace

class TstPinnedTiles final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<PinStore> _store;
    std::unique_ptr<Asks> _asks;
    QDateTime _clock;  // the pins' clock

    std::unique_ptr<PinTile> tile(ShellLive* live = nullptr, bool expanded = false) {
        return std::make_unique<PinTile>(kQuestion, _store.get(), live, askVia(_asks.get()), expanded);
    }

private Q_SLOTS:
    void init() {
        _clock = kNow;
        PinStore::setClockForTests([this] { return _clock; });
        _f = std::make_unique<test::ScopeFixture>();
        _store = std::make_unique<PinStore>(&_f->scope->get<Preferences>());
        _store->load(QStringLiteral("u1"));
        QCOMPARE(_store->pin(kQuestion), PinResult::added);
        _asks = std::make_unique<Asks>();
    }
    void cleanup() {
        PinTile::setReaskMsForTests(0);
        _asks->failOpen();
        _asks.reset();
        _store.reset();
        _f.reset();
        PinStore::setClockForTests({});
    }

    // ---- asking ----
    void aStaleAnswerIsDropped() {
        auto t = tile();
        QCOMPARE(_asks->calls.size(), 1);
        QVERIFY(t->busy());
        QCOMPARE(t->titleText(), tx(taskbarTexts::asking));
        t->ask();  // a newer ask, as the timer or the live store starts one
        QCOMPARE(_asks->calls.size(), 2);
        _asks->settle(1, card("новое"));
        QTRY_VERIFY(!t->busy());
        QCOMPARE(t->titleText(), QString("новое"));
        _asks->settle(0, card("старое"));
        QTRY_COMPARE(_asks->ended, 2);
        QCOMPARE(t->titleText(), QString("новое"));
        QCOMPARE(_store->answerOf(kQuestion)->answer.title, QString("новое"));
    }

    void anAskEndingAfterTheTileWentAppliesNothing() {
        auto t = tile();
        t.reset();
        _asks->settle(0, card("поздно"));
        QTRY_COMPARE(_asks->ended, 1);
        QVERIFY(!_store->answerOf(kQuestion));
    }

    void asksAgainAfterTheSpacing() {
        // A spacing no wait outlasts while the next ask's time is read.
        PinTile::setReaskMsForTests(60'000);
        auto t = tile();
        _asks->settle(0, card("первый"));
        QTRY_VERIFY(!t->busy());
        // the spacing, give or take the 5 % a coarse timer may move it
        QVERIFY2(t->nextAskMs() > 50'000 && t->nextAskMs() <= 63'000, qPrintable(QString::number(t->nextAskMs())));
        // A short one from the next answer on: the ask after it comes by itself.
        PinTile::setReaskMsForTests(150);
        t->ask();
        _asks->settle(1, card("второй"));
        QTRY_COMPARE(_asks->calls.size(), 3);
        // While re-asking the answer stays, and the footer says it is being refreshed.
        QVERIFY(t->busy());
        QCOMPARE(t->titleText(), QString("второй"));
        QCOMPARE(t->footerText(), QStringLiteral("«%1» · обновляю…").arg(kQuestion));
        _asks->settle(2, card("третий"));
        QTRY_COMPARE(t->titleText(), QString("третий"));
        QTRY_COMPARE(_asks->calls.size(), 4);
    }

    void failuresKeepWhatWasShown_data() {
        QTest::addColumn<bool>("answeredBefore");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("clockInFooter");
        QTest::newRow("first ask fails") << false << tx(taskbarTexts::askFailedTitle) << false;
        QTest::newRow("a later ask fails") << true << QString("ответ") << true;
    }
    void failuresKeepWhatWasShown() {
        QFETCH(bool, answeredBefore);
        QFETCH(QString, title);
        QFETCH(bool, clockInFooter);
        auto t = tile();
        int next = 0;
        if (answeredBefore) {
            _asks->settle(next++, card("ответ"));
            QTRY_VERIFY(!t->busy());
            t->ask();
        }
        _asks->settle(next, std::nullopt);
        QTRY_VERIFY(!t->busy());
        QVERIFY(t->failed());
        QCOMPARE(t->titleText(), title);
        QCOMPARE(t->nextAskMs() > PinTile::kReaskMs - 5000, true);
        const QString quoted = QStringLiteral("«%1»").arg(kQuestion);
        if (clockInFooter) {
            QCOMPARE(t->footerText(),
                     quoted + QStringLiteral(" · ") + PinTile::clock(*t->answeredAt()) + QStringLiteral(" · не обновилось"));
        } else {
            QCOMPARE(t->footerText(), quoted);
            QCOMPARE(t->answer()->glyph, QString("health"));
            QCOMPARE(t->answer()->accent, QRgb(0xFFFF4F73));
            QCOMPARE(lineText(t->answer()->lines.first()), QString("Спрошу снова через 10 минут"));
            QVERIFY(!t->answer()->notUnderstood);
        }
    }

    // A remembered answer younger than the spacing shows at once and the next ask waits the
    // rest of it; one as old as the spacing is asked again.
    void aRememberedAnswer_data() {
        QTest::addColumn<int>("ageMs");
        QTest::addColumn<bool>("shown");
        QTest::newRow("just made") << 0 << true;
        QTest::newRow("100 ms short of the spacing") << PinTile::kReaskMs - 100 << true;
        QTest::newRow("as old as the spacing") << PinTile::kReaskMs << false;
    }
    void aRememberedAnswer() {
        QFETCH(int, ageMs);
        QFETCH(bool, shown);
        _store->remember(kQuestion, card("запомнено"));
        _clock = kNow.addMSecs(ageMs);
        auto t = tile();
        if (!shown) {
            QCOMPARE(_asks->calls.size(), 1);
            QCOMPARE(t->titleText(), tx(taskbarTexts::asking));
            return;
        }
        QCOMPARE(_asks->calls.size(), 0);
        QCOMPARE(t->titleText(), QString("запомнено"));
        QVERIFY(t->footerText().endsWith(PinTile::clock(kNow)));
        // No turn of the event loop went by, so the timer has not fired; it may be due already.
        const int rest = PinTile::kReaskMs - ageMs;
        QVERIFY2(t->nextAskMs() >= 0 && t->nextAskMs() <= rest + rest / 20, qPrintable(QString::number(t->nextAskMs())));
        if (rest <= 100) QTRY_COMPARE(_asks->calls.size(), 1);
    }

    void asksOnceMoreWhenTheFirstFiguresArrive() {
        auto api = ApiClient::create(QStringLiteral("https://127.0.0.1:1"), "ru", QStringLiteral("t"));
        ShellLive live(api, [api] { return api; });
        QVERIFY(!live.loaded());
        auto t = tile(&live);
        _asks->settle(0, card("без цифр"));
        QTRY_VERIFY(t->listening());
        Q_EMIT live.changed();  // still no figures
        QCOMPARE(_asks->calls.size(), 1);
        live.weekProfitMinor = 125000;
        Q_EMIT live.changed();
        QCOMPARE(_asks->calls.size(), 2);
        QVERIFY(!t->listening());
        _asks->settle(1, card("с цифрами"));
        QTRY_COMPARE(t->titleText(), QString("с цифрами"));
        Q_EMIT live.changed();
        QCOMPARE(_asks->calls.size(), 2);  // once only
    }

    void noListeningWhenFiguresWereThere() {
        auto api = ApiClient::create(QStringLiteral("https://127.0.0.1:1"), "ru", QStringLiteral("t"));
        ShellLive live(api, [api] { return api; });
        live.weekProfitMinor = 1;
        auto t = tile(&live);
        _asks->settle(0, card("с цифрами"));
        QTRY_VERIFY(!t->busy());
        QVERIFY(!t->listening());
    }

    // ---- content ----
    void linesCollapsedAndExpanded_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("toggle");
        QTest::newRow("three lines") << 3 << false << 3 << false;
        QTest::newRow("eight, collapsed") << 8 << false << 3 << true;
        QTest::newRow("eight, expanded") << 8 << true << 6 << true;
        QTest::newRow("one, expanded") << 1 << true << 1 << false;
    }
    void linesCollapsedAndExpanded() {
        QFETCH(int, lines);
        QFETCH(bool, expanded);
        QFETCH(int, shown);
        QFETCH(bool, toggle);
        auto t = tile(nullptr, expanded);
        _asks->settle(0, card("строки", lines));
        QTRY_VERIFY(!t->busy());
        QCOMPARE(t->shownLineCount(), shown);
        QCOMPARE(t->hasSizeToggle(), toggle);
    }

    void anEmptyTitleShowsTheQuestion() {
        auto t = tile();
        _asks->settle(0, card(QString()));
        QTRY_VERIFY(!t->busy());
        QCOMPARE(t->titleText(), kQuestion);
    }

    void clockHasTwoDigits() {
        QCOMPARE(PinTile::clock(QDateTime(QDate(2026, 3, 4), QTime(7, 5))), QString("07:05"));
        QCOMPARE(PinTile::clock(QDateTime(QDate(2026, 3, 4), QTime(23, 59))), QString("23:59"));
    }

    // ---- the column ----
    void columnFollowsTheStore() {
        PinnedTiles column(_store.get(), nullptr, {}, askVia(_asks.get()));
        QCOMPARE(column.tiles().size(), 1);
        QCOMPARE(column.findChild<QLabel*>("pinned-count")->text(), QString("1"));
        PinTile* first = column.tiles().first();
        _store->pin(QStringLiteral("баланс"));
        QCOMPARE(column.tiles().size(), 2);
        QCOMPARE(column.tiles().first(), first);  // kept, not rebuilt
        _store->toggleExpanded(kQuestion);
        QVERIFY(first->expanded());
        QTest::mouseClick(first->findChild<QWidget*>("pin-unpin"), Qt::LeftButton);
        QCOMPARE(_store->pins(), QStringList{"баланс"});
        QCOMPARE(column.tiles().size(), 1);
        _store->unpin(QStringLiteral("баланс"));
        QVERIFY(column.isHidden());
    }

    void aTapOpensAndALongPressDragsToReorder_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("below");  // the tile to drop just below; -1: a tap; -2: a long press in place
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<bool>("opened");
        const QStringList abc{"a", "b", "c"};
        QTest::newRow("second below third") << 1 << 2 << QStringList{"a", "c", "b"} << false;
        QTest::newRow("third above first") << 2 << -3 << QStringList{"c", "a", "b"} << false;
        QTest::newRow("in place") << 1 << -2 << abc << false;
        QTest::newRow("tap") << 1 << -1 << abc << true;
    }
    void aTapOpensAndALongPressDragsToReorder() {
        QFETCH(int, from);
        QFETCH(int, below);
        QFETCH(QStringList, order);
        QFETCH(bool, opened);
        _store->unpin(kQuestion);
        for (const char* q : {"a", "b", "c"}) _store->pin(QString::fromLatin1(q));
        QWidget host;
        host.resize(360, 700);
        auto* column = new PinnedTiles(_store.get(), nullptr, {}, askVia(_asks.get()), &host);
        column->setGeometry(0, 0, 360, 700);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QSignalSpy open(column, &PinnedTiles::openRequested);
        QSignalSpy moved(_store.get(), &PinStore::changed);
        PinGlass* glass = column->tiles()[from]->glass();
        const QPointF at(glass->width() / 2.0, glass->height() / 2.0);
        auto send = [glass](QEvent::Type type, QPointF local, Qt::MouseButtons buttons) {
            const Qt::MouseButton b = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent e(type, local, glass->mapToGlobal(local), b, buttons, Qt::NoModifier);
            QApplication::sendEvent(glass, &e);
        };
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        if (below != -1) {
            QTRY_VERIFY(column->dragging());
            QPointF to = at;
            if (below >= 0) {
                const QRect target = column->tiles()[below]->geometry();
                to = glass->mapFrom(column, QPoint(target.center().x(), target.bottom() - 2));
            } else if (below == -3) {
                const QRect target = column->tiles()[0]->geometry();
                to = glass->mapFrom(column, QPoint(target.center().x(), target.top() - 4));
            }
            send(QEvent::MouseMove, to, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        } else {
            send(QEvent::MouseButtonRelease, at, Qt::NoButton);
        }
        QVERIFY(!column->dragging());
        QCOMPARE(_store->pins(), order);
        QCOMPARE(open.count(), opened ? 1 : 0);
        if (order == QStringList{"a", "b", "c"}) QCOMPARE(moved.count(), 0);
        // Tiles keep their state across the move.
        QCOMPARE(column->tiles().size(), 3);
        for (int i = 0; i < 3; ++i) QCOMPARE(column->tiles()[i]->question(), order[i]);
    }

    // ---- the rule chain ----
    void askPinnedAsksTheServerWhenNoRuleUnderstood() {
        test::LiveFixture live;
        test::RestFixture::prepareOnce();
        live.fresh();
        live.server().answerJson("POST", "/oracle/understand", Json{{"command", "тоже абракадабра"}});
        const auto got = test::settle(askPinned(QStringLiteral("абракадабра"), live.live.get(), {}));
        QVERIFY(got.ok());
        QTRY_COMPARE(live.server().count("POST", "/oracle/understand"), 1);
        // The server's reading is understood by no rule either, so the first card stays.
        QVERIFY(got.value->notUnderstood);
        live.done();
    }
};

QUANDREL_TEST(TstPinnedTiles);
#include "tst_pinned_tiles.moc"
