// The inline kit: its texts, the host's rule for telling panels, live panels held back while
// their page is off screen, and the pieces' taps.
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

#include "async_test.h"
#include "l10n/app_localizations.h"
#include "platform/sheets.h"
#include "shell/chat/desk/desk_pages.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/chat/inline/inline_sections.h"
#include "shell/live/live_fixture.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// A host service's owner, for calls bound to one of its methods.
class Owner final : public QObject {
public:
    // Both methods only record their argument, so a test can tell which owner was called, by which
    // service and with what text.
    void open(const QString& id) { opened << id; }
    void ask(const QString& q) { asked << q; }
    QStringList opened, asked;
};

}  // namespace

// Most panels here are InlineLive widgets whose builder counts its calls. The tests place them
// under an InlineHost, emit changed() on a store or replace the host's services, and read the
// count to see whether the panel was rebuilt.
class TstInlineKit final : public QObject {
    Q_OBJECT
    LiveFixture _f;

private Q_SLOTS:
    // Runs before each data row as well as each plain test, so every row starts with a fresh
    // fixture and store; cleanup() ends it. The language is set because the expected texts are
    // Russian.
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f.fresh();
    }
    void cleanup() { _f.done(); }

    // The rows sit on both sides of each change of unit. Parts of a unit are dropped, not rounded:
    // 23 h 59 min is still 23 hours, and 50 h is 2 days with 2 hours left over. A time ahead of
    // now reads as just now, so a clock that runs a little behind shows no negative age.
    void ago_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 s") << qint64(59) << "только что";
        QTest::newRow("60 s") << qint64(60) << "1 мин назад";
        QTest::newRow("59 min 59 s") << qint64(59 * 60 + 59) << "59 мин назад";
        QTest::newRow("60 min") << qint64(3600) << "1 ч назад";
        QTest::newRow("23 h 59 min") << qint64(23 * 3600 + 59 * 60) << "23 ч назад";
        QTest::newRow("24 h") << qint64(24 * 3600) << "1 дн. назад";
        QTest::newRow("50 h") << qint64(50 * 3600) << "2 дн. назад";
        QTest::newRow("an hour ahead") << qint64(-3600) << "только что";
    }
    void ago() {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // Both moments are passed in, with a fixed UTC time as now, so the result depends neither
        // on the clock nor on the machine's time zone.
        const QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), QTimeZone::utc());
        QCOMPARE(inlineAgo(now.addSecs(-secondsAgo), now), text);
    }

    void count_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        // Groups are parted by U+202F, the narrow no-break space, and the sign is U+2212, the true
        // minus. Both look much like their plain keyboard counterparts but do not compare equal to
        // them.
        const QString g(QChar(0x202F));
        const QString minus(QChar(0x2212));
        QTest::newRow("0") << qint64(0) << "0";
        QTest::newRow("100") << qint64(100) << "100";
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("1234") << qint64(1234) << "1" + g + "234";
        QTest::newRow("1234567") << qint64(1234567) << "1" + g + "234" + g + "567";
        QTest::newRow("-1234") << qint64(-1234) << minus + "1" + g + "234";
        QTest::newRow("minus a million") << qint64(-1000000) << minus + "1" + g + "000" + g + "000";
        // The least qint64 has no positive counterpart in its type, so negating it to get at the
        // digits would overflow. The row checks that all 19 digits still come out.
        QTest::newRow("the least") << std::numeric_limits<qint64>::min()
                                   << minus + "9" + g + "223" + g + "372" + g + "036" + g + "854" + g + "775" + g + "808";
    }
    void count() {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(inlineCount(value), text);
    }

    void unbroken() {
        const QString out = inlineUnbroken(QStringLiteral("aim-market-2"));
        QVERIFY(!out.contains(QChar(u'-')));
        // U+2011 is the hyphen that allows no line break. The name has two hyphens, and both must
        // be replaced.
        QCOMPARE(out.count(QChar(0x2011)), 2);
    }

    // Callbacks bound to the same methods and the same store tell no one; anything else does.
    void hostTellsOnlyOnChange_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("told");
        QTest::newRow("same bound methods") << "same" << 0;
        QTest::newRow("a lambda made anew") << "lambda" << 1;
        QTest::newRow("another store") << "store" << 1;
        QTest::newRow("another owner") << "owner" << 1;
    }
    void hostTellsOnlyOnChange() {
        QFETCH(QString, change);
        QFETCH(int, told);
        Owner a, b;
        // Builds a new set of calls each time. In the "same" row the two sets are separate
        // objects, so they can count as equal only through the owner, the method and the store
        // they hold.
        auto servicesOf = [&](Owner* o, ShellLive* live) {
            InlineServices s;
            s.openSection = HostCall<const QString&>::bound(o, &Owner::open);
            s.ask = HostCall<const QString&>::bound(o, &Owner::ask);
            s.live = live;
            return s;
        };
        InlineHost host(servicesOf(&a, _f.live.get()));
        int builds = 0;
        // The builder returns a new widget on each call, and `builds` counts the calls: one by the
        // time the panel sits in the host, then one more for each rebuild.
        auto* live = new InlineLive([&builds]() -> QWidget* {
            ++builds;
            return new QWidget;
        });
        host.setChild(live);
        QCOMPARE(builds, 1);
        // Attached after the first build, so the spy counts only what replace() sends.
        QSignalSpy spy(&host, &InlineHost::changed);
        InlineServices next = servicesOf(&a, _f.live.get());
        // Made with no client, and with a getter that returns none: here the store serves as
        // another address to compare and as a source of changed().
        ShellLive other(nullptr, [] { return std::shared_ptr<ApiClient>(); });
        // Two lambdas cannot be compared for sameness, so a call made from one counts as a change
        // even when it does nothing new.
        if (change == QLatin1String("lambda")) next.ask = HostCall<const QString&>::of([](const QString&) {});
        if (change == QLatin1String("store")) next.live = &other;
        if (change == QLatin1String("owner")) next = servicesOf(&b, _f.live.get());
        host.replace(next);
        QCOMPARE(spy.count(), told);
        // A host that tells its panels causes exactly one rebuild, giving 2 builds; in the "same"
        // row the count stays at 1.
        QCOMPARE(builds, 1 + told);
        // The bound call reaches its owner.
        host.services().openSection(QStringLiteral("skins"));
        // In the "owner" row the call must land in b. In the other rows openSection is still bound
        // to a, even where `ask` or the store was swapped.
        QCOMPARE((change == QLatin1String("owner") ? b : a).opened, QStringList{"skins"});
        if (change == QLatin1String("store")) {
            // The panel now hears the other store, and no longer the first.
            Q_EMIT _f.live->changed();
            // Still 2, the first build and the one from replace(): the first store's signal must
            // no longer reach the panel. The other store's signal then makes it 3.
            QCOMPARE(builds, 2);
            Q_EMIT other.changed();
            QCOMPARE(builds, 3);
        }
    }

    // Changes while the page is off screen: one rebuild when it is seen again, however many.
    void heldBackWhileUnseen_data() {
        QTest::addColumn<bool>("withFlag");
        QTest::addColumn<int>("changes");
        QTest::addColumn<int>("whileUnseen");  // builds after the changes, before the page is seen
        QTest::addColumn<int>("afterSeen");
        QTest::newRow("two changes off screen") << true << 2 << 1 << 2;
        QTest::newRow("no change off screen") << true << 0 << 1 << 1;
        QTest::newRow("no page around it") << false << 2 << 3 << 3;
    }
    void heldBackWhileUnseen() {
        QFETCH(bool, withFlag);
        QFETCH(int, changes);
        QFETCH(int, whileUnseen);
        QFETCH(int, afterSeen);
        InlineServices services;
        services.live = _f.live.get();
        InlineHost host(services);
        DeskSeenFlag flag;
        auto* page = new QWidget;
        // DeskSeen ties the page to the flag. In the row without it the page goes straight into
        // the host, so nothing tells the panel that it is out of sight.
        host.setChild(withFlag ? static_cast<QWidget*>(new DeskSeen(&flag, page)) : page);
        int builds = 0;
        auto* live = new InlineLive(
            [&builds]() -> QWidget* {
                ++builds;
                return new QWidget;
            },
            page);
        QCOMPARE(builds, 1);
        flag.setSeen(false);
        for (int i = 0; i < changes; ++i) Q_EMIT _f.live->changed();
        // With the flag, two changes leave the count at 1 and are made up for by a single build
        // later, giving 2. Without it each change rebuilds at once: 1 + 2 = 3.
        QCOMPARE(builds, whileUnseen);
        // Something is pending only when a change was actually held back, so hiding the page is
        // not enough by itself.
        QCOMPARE(live->pending(), withFlag && changes > 0);
        flag.setSeen(true);
        QCOMPARE(builds, afterSeen);
        // Seen again with nothing missed: no rebuild.
        flag.setSeen(true);
        QCOMPARE(builds, afterSeen);
        QVERIFY(!live->pending());
    }

    // A panel moved under another host (a page into a pane) listens to that host's store.
    void movingFindsTheNewHost() {
        InlineServices first;
        first.live = _f.live.get();
        InlineHost a(first);
        ShellLive other(nullptr, [] { return std::shared_ptr<ApiClient>(); });
        InlineServices second;
        second.live = &other;
        InlineHost b(second);
        int builds = 0;
        auto* live = new InlineLive([&builds]() -> QWidget* {
            ++builds;
            return new QWidget;
        });
        a.setChild(live);
        // The panel is moved by plain Qt reparenting, with no call on either host, so it has to
        // notice the move and find its new host by itself.
        live->setParent(&b);
        Q_EMIT _f.live->changed();
        // Covers two things at once: the move alone causes no rebuild, and the first store is no
        // longer heard. Either would have raised the count.
        QCOMPARE(builds, 1);
        Q_EMIT other.changed();
        QCOMPARE(builds, 2);
    }

    void piecesTaps() {
        int taps = 0;
        // The last argument makes the button busy, and a busy button must swallow the tap.
        InlineMore busy(QStringLiteral("Ещё"), [&taps] { ++taps; }, true);
        busy.button()->click();
        QCOMPARE(taps, 0);
        QVERIFY(busy.button()->isBusy());
        InlineMore idle(QStringLiteral("Ещё"), [&taps] { ++taps; }, false);
        idle.button()->click();
        QCOMPARE(taps, 1);
        // An empty callback is allowed. The last argument picks the look: true gives near-black
        // ink whatever the colour passed, false writes in the colour itself.
        InlineAction mute(QStringLiteral("Открыть"), QString(), {}, QColor(Qt::cyan), true);
        mute.button()->click();  // no callback: nothing happens, nothing breaks
        QCOMPARE(mute.inkColor().rgba(), QRgb(0xFF04060A));
        const QColor green = QColor::fromRgba(0xFF45E89A);
        InlineAction plain(QStringLiteral("Подробнее"), QStringLiteral("help"), [&taps] { ++taps; }, green, false);
        QCOMPARE(plain.inkColor(), green);
        QCOMPARE(plain.fillColor().rgb(), green.rgb());
        // The fill is the ink's own colour made faint: 0.14 * 255 = 35.7, rounded to an alpha of
        // 36.
        QCOMPARE(plain.fillColor().alpha(), qRound(0.14 * 255));
        plain.button()->click();
        QCOMPARE(taps, 2);
        InlinePill longPill(QString(80, QChar(u'ш')), false, {});
        QVERIFY(longPill.shownLabel().endsWith(QChar(0x2026)));
        // The label may take up to 200 pixels, with 12 of padding on either side, so the pill is
        // at most 224 wide. Eighty wide letters do not fit, and the label ends in U+2026, the
        // ellipsis.
        QVERIFY(longPill.sizeHint().width() <= 200 + 2 * 12);
        InlinePill shortPill(QStringLiteral("7 дней"), true, [&taps] { ++taps; });
        QCOMPARE(shortPill.shownLabel(), QStringLiteral("7 дней"));
        QCOMPARE(shortPill.fillColor().alpha(), qRound(0.22 * 255));
        // The pill is in no layout, so it is given its size by hand before the click, which lands
        // in its middle.
        shortPill.resize(shortPill.sizeHint());
        QTest::mouseClick(&shortPill, Qt::LeftButton);
        // One counter serves all the pieces: 3 is one tap each from `idle`, `plain` and
        // `shortPill`, with none from the busy button.
        QCOMPARE(taps, 3);
    }

    // Handheld: one row scrolling sideways; computer: a flow that wraps. The place decides, even
    // when the pills were made before they had one.
    void pillsFollowTheirPlace_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("handheld") << 420 << true;
        QTest::newRow("computer") << 700 << false;
    }
    void pillsFollowTheirPlace() {
        QFETCH(int, width);
        QFETCH(bool, scrolls);
        QList<QWidget*> pills;
        for (int i = 0; i < 12; ++i) pills << new InlinePill(QStringLiteral("Пилюля %1").arg(i), i == 0, {});
        // The box is made before it has a window, so the width it will get is not known yet and
        // the choice between scrolling and wrapping has to be made, or corrected, later.
        QWidget* box = inlinePills(pills);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        column->addWidget(box);
        column->addStretch(1);
        window.resize(width, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Tried repeatedly, since the box may settle on its form only after the window has been
        // laid out. A scroll area inside it is the mark of the handheld form.
        QTRY_COMPARE(box->findChild<QScrollArea*>() != nullptr, scrolls);
        // Every pill is still there, once.
        QCOMPARE(box->findChildren<InlinePill*>().size(), 12);
        // A pill lower than the first shows that the flow did wrap: twelve of them do not fit in
        // one row of 700 pixels.
        if (!scrolls) QVERIFY(pills.last()->y() > pills.first()->y());
    }

    void confirmAnswers_data() {
        QTest::addColumn<QString>("press");  // yes, no, outside
        QTest::addColumn<bool>("danger");
        QTest::addColumn<bool>("result");
        QTest::newRow("confirmed") << "yes" << false << true;
        QTest::newRow("cancelled") << "no" << true << false;
        QTest::newRow("dismissed outside") << "outside" << true << false;
    }
    void confirmAnswers() {
        QFETCH(QString, press);
        QFETCH(bool, danger);
        QFETCH(bool, result);
        QWidget window;
        window.resize(800, 600);
        window.show();
        // Empty until the coroutine has its answer, which keeps "not answered yet" apart from an
        // answer of false.
        std::optional<bool> answer;
        auto run = [&]() -> QCoro::Task<> {
            answer = co_await confirmInline(&window, QStringLiteral("Удалить?"), QStringLiteral("Удаление"),
                                            QStringLiteral("Удалить"), danger);
        };
        QCoro::Task<> shown = run();
        ModalSheet* sheet = nullptr;
        // The assignment is part of the condition, so each try searches again and the successful
        // one leaves the sheet in `sheet`.
        QTRY_VERIFY((sheet = window.findChild<ModalSheet*>()));
        auto* yes = sheet->findChild<KitButton*>(QStringLiteral("inline-confirm-yes"));
        QVERIFY(yes);
        QCOMPARE(yes->text(), QStringLiteral("Удалить"));
        if (press == QLatin1String("yes")) yes->click();
        if (press == QLatin1String("no")) sheet->findChild<KitButton*>(QStringLiteral("inline-confirm-no"))->click();
        // Ends the sheet with neither button pressed. The awaiting code must still get an answer,
        // and that answer is false.
        if (press == QLatin1String("outside")) sheet->finish();
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, result);
    }

    // A section's summary offers to open it, and the pending section to ask about it, only when
    // the host has that service.
    void sectionPanelsNeedTheirService_data() {
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("offered");
        QTest::newRow("summary with openSection") << false << true;
        QTest::newRow("summary without") << false << false;
        QTest::newRow("pending with ask") << true << true;
        QTest::newRow("pending without") << true << false;
    }
    void sectionPanelsNeedTheirService() {
        QFETCH(bool, pending);
        QFETCH(bool, offered);
        Owner owner;
        InlineServices services;
        // In the rows without the service both calls stay empty, which is how a panel tells that
        // there is nobody to ask.
        if (offered) {
            services.openSection = HostCall<const QString&>::bound(&owner, &Owner::open);
            services.ask = HostCall<const QString&>::bound(&owner, &Owner::ask);
        }
        InlineHost host(services);
        // The panel is made before it is in the host, so it cannot know the services while it is
        // being constructed; it has to find them once it is placed.
        QWidget* panel = pending ? pendingSectionPanel(QStringLiteral("Маркеты"))
                                 : sectionInline(QStringLiteral("markets"), QStringLiteral("Маркеты"),
                                                 QStringLiteral("Сами сайты"));
        host.setChild(panel);
        host.show();
        // Gives events queued by the placing and the showing a turn before the button is looked
        // for.
        QCoreApplication::processEvents();
        const QString key = pending ? QStringLiteral("section-pending-ask") : QStringLiteral("inline-open-markets");
        auto* action = panel->findChild<InlineAction*>(key);
        QCOMPARE(action != nullptr, offered);
        if (!action) return;
        action->button()->click();
        // The two panels hand on different things: the pending one asks with the section's title,
        // the summary opens the section by its id.
        QCOMPARE(pending ? owner.asked : owner.opened,
                 QStringList{pending ? QStringLiteral("Маркеты") : QStringLiteral("markets")});
    }
};

// As the class has Q_OBJECT and lives in a .cpp file, its moc code is included right after this
// line.
QUANDREL_TEST(TstInlineKit);
#include "tst_inline_kit.moc"
