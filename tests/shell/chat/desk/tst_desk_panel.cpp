// A section panel on a desk page: built once the page is first shown, held back while the page
// is off screen and rebuilt once when it is seen again, listening to the host it stands under.
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include "desk_fixture.h"
#include "platform/paced_animation.h"
#include "scope_fixture.h"
#include "shell/chat/desk/desk_pages.h"
#include "shell/chat/desk/desk_panel.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

std::unique_ptr<ShellLive> bareLive() {
    return std::make_unique<ShellLive>(nullptr, [] { return std::shared_ptr<ApiClient>(); });
}

// A host over a page in its seen scope, as the desk stands above a page or a pane.
struct PageFixture {
    std::unique_ptr<ShellLive> live = bareLive();
    DeskSeenFlag flag;
    std::unique_ptr<InlineHost> host;
    QWidget* page = new QWidget;
    PageFixture() {
        InlineServices services;
        services.live = live.get();
        host = std::make_unique<InlineHost>(services);
        host->setChild(new DeskSeen(&flag, page));
        new QVBoxLayout(page);
        host->resize(400, 300);
    }
};

}  // namespace

class TstDeskPanel final : public QObject {
    Q_OBJECT
    test::DeskChatFixture _d;

    // An answer whose card holds one live panel, counting the panel's builds.
    OracleEntryPtr panelAnswer(int* builds) {
        const QString question = QStringLiteral("продажи за неделю");
        _d.thread->append(OracleEntry::asked(question));
        IntentAnswer card;
        card.title = QStringLiteral("Продажи за 7 дней");
        card.lines << AnswerLine(InlineViewLine{QStringLiteral("sales"), card.title, [builds]() -> QWidget* {
                                                    ++*builds;
                                                    auto* button = new QPushButton(QStringLiteral("Открыть"));
                                                    button->setObjectName(QStringLiteral("panel-button"));
                                                    return button;
                                                }});
        OracleEntryPtr entry = OracleEntry::answer(card);
        entry->setQuestion(question);
        _d.thread->append(entry);
        return entry;
    }

private Q_SLOTS:
    void initTestCase() {
        test::RestFixture::prepareOnce();
        // Pages jump rather than move, so the page in view is settled after each draw.
        PacedAnimation::setMotionReduced(true);
    }
    void cleanupTestCase() { PacedAnimation::setMotionReduced(false); }
    void cleanup() { _d.stop(); }

    // On the desk a card's panel is built when its page is shown; once the page is off screen
    // the store's changes wait and make one rebuild when the page is shown again.
    void heldBackOnTheDesk_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("unseenChanges");
        QTest::addColumn<int>("afterSeen");
        QTest::newRow("phone, none missed") << 420 << 0 << 1;
        QTest::newRow("phone, one missed") << 420 << 1 << 2;
        QTest::newRow("phone, three missed") << 420 << 3 << 2;
        QTest::newRow("computer, two missed") << 1000 << 2 << 2;
    }
    void heldBackOnTheDesk() {
        QFETCH(int, width);
        QFETCH(int, unseenChanges);
        QFETCH(int, afterSeen);
        _d.start(width, 800, true);
        int builds = 0;
        const OracleEntryPtr panel = panelAnswer(&builds);
        _d.draw();
        QCOMPARE(_d.desk->current(), panel);
        QCOMPARE(builds, 1);
        auto* card = static_cast<QWidget*>(_d.desk->entryWidget(panel.get()));
        QVERIFY(card);
        QVERIFY(card->findChild<DeskPanel*>());
        QVERIFY(card->findChild<InlineLive*>());
        Q_EMIT _d.f.live->changed();
        QCOMPARE(builds, 2);

        // A newer answer takes the page: the panel's page is off screen.
        const OracleEntryPtr other = _d.answer(QStringLiteral("баланс"), QStringLiteral("Баланс"));
        _d.draw();
        QCOMPARE(_d.desk->current(), other);
        QVERIFY(!_d.desk->seenOf(panel)->seen());
        for (int i = 0; i < unseenChanges; ++i) Q_EMIT _d.f.live->changed();
        QCOMPARE(builds, 2);
        // Typing draws the desk again and builds nothing.
        _d.type();
        QCOMPARE(builds, 2);

        _d.desk->go(static_cast<int>(_d.desk->answers().indexOf(panel)));
        QCoreApplication::processEvents();
        QCOMPARE(_d.desk->current(), panel);
        QCOMPARE(builds, afterSeen + 1);
        Q_EMIT _d.f.live->changed();
        QCOMPARE(builds, afterSeen + 2);
    }

    // A panel's page far from the one in view lets its view go and is built again on return,
    // unless a press or a key landed in the panel: what the user set there would be lost.
    void farPanelLetsGoUntouched_data() {
        QTest::addColumn<QString>("touch");
        QTest::addColumn<bool>("kept");
        QTest::newRow("untouched") << "none" << false;
        QTest::newRow("pressed") << "press" << true;
        QTest::newRow("key pressed") << "key" << true;
        QTest::newRow("pressed in its popup") << "popup" << true;
    }
    void farPanelLetsGoUntouched() {
        QFETCH(QString, touch);
        QFETCH(bool, kept);
        _d.start(420, 800, true);
        int builds = 0;
        const OracleEntryPtr panel = panelAnswer(&builds);
        _d.draw();
        QCOMPARE(_d.desk->current(), panel);
        QWidget* body = _d.desk->entryWidget(panel.get());
        QVERIFY(body);
        auto* button = body->findChild<QPushButton*>(QStringLiteral("panel-button"));
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible());
        if (touch == QLatin1String("press")) QTest::mouseClick(button, Qt::LeftButton);
        if (touch == QLatin1String("key")) QTest::keyClick(button, Qt::Key_Space);
        if (touch == QLatin1String("popup")) {
            // A list the panel opens stands in a window of its own, the panel among its parents.
            auto* popup = new QWidget(button, Qt::Popup);
            popup->resize(80, 40);
            popup->show();
            QTest::mouseClick(popup, Qt::LeftButton);
            popup->close();
        }
        QCOMPARE(body->findChild<InlineLive*>()->touched(), touch != QLatin1String("none"));
        for (int i = 0; i < 4; ++i) _d.answer(QStringLiteral("вопрос %1").arg(i), QStringLiteral("Ответ %1").arg(i));
        _d.draw();
        QCOMPARE(_d.desk->current(), _d.desk->answers().last());
        QTRY_COMPARE(_d.desk->pager()->nearest(), _d.desk->currentIndex());
        _d.type();
        QCOMPARE(_d.desk->entryWidget(panel.get()) == body, kept);
        QCOMPARE(builds, 1);
        _d.desk->go(static_cast<int>(_d.desk->answers().indexOf(panel)));
        QCoreApplication::processEvents();
        QCOMPARE(_d.desk->current(), panel);
        QVERIFY(_d.desk->entryWidget(panel.get()));
        QCOMPARE(builds, kept ? 1 : 2);
    }

    // Changes while the page is off screen make one rebuild when it is seen again, however
    // many there were; changes while it is seen rebuild at once.
    void heldBackOffScreen_data() {
        QTest::addColumn<int>("unseenChanges");
        QTest::addColumn<int>("afterSeen");
        QTest::newRow("none missed") << 0 << 1;
        QTest::newRow("one missed") << 1 << 2;
        QTest::newRow("three missed") << 3 << 2;
    }
    void heldBackOffScreen() {
        QFETCH(int, unseenChanges);
        QFETCH(int, afterSeen);
        test::ScopeFixture scope;
        PageFixture f;
        int builds = 0;
        InlineViewLine line{QStringLiteral("sales"), QStringLiteral("Продажи за 7 дней"), [&builds]() -> QWidget* {
                                ++builds;
                                return new QWidget;
                            }};
        // The body is put together first and placed on the page afterwards, as pages are.
        auto* body = new QWidget;
        auto* panel = static_cast<DeskPanel*>(deskPanelOf(line, body));
        new QVBoxLayout(body);
        body->layout()->addWidget(panel);
        f.page->layout()->addWidget(body);
        QCOMPARE(builds, 0);
        f.host->show();
        QCOMPARE(builds, 1);
        QVERIFY(panel->live());
        f.flag.setSeen(false);
        for (int i = 0; i < unseenChanges; ++i) Q_EMIT f.live->changed();
        QCOMPARE(builds, 1);
        f.flag.setSeen(true);
        QCOMPARE(builds, afterSeen);
        f.flag.setSeen(true);
        QCOMPARE(builds, afterSeen);
        Q_EMIT f.live->changed();
        QCOMPARE(builds, afterSeen + 1);
    }

    // Moved to another page under another host (a page into a pane), the panel follows that
    // host's store and that page's flag.
    void movedFollowsItsPlace() {
        test::ScopeFixture scope;
        PageFixture a;
        PageFixture b;
        int builds = 0;
        InlineViewLine line{QStringLiteral("skins"), QStringLiteral("Ваши скины"), [&builds]() -> QWidget* {
                                ++builds;
                                return new QWidget;
                            }};
        QWidget* panel = deskPanelOf(line);
        a.page->layout()->addWidget(panel);
        a.host->show();
        b.host->show();
        QCOMPARE(builds, 1);
        b.page->layout()->addWidget(panel);
        panel->show();
        Q_EMIT a.live->changed();
        QCOMPARE(builds, 1);
        b.flag.setSeen(false);
        Q_EMIT b.live->changed();
        QCOMPARE(builds, 1);
        b.flag.setSeen(true);
        QCOMPARE(builds, 2);
    }
};

QUANDREL_TEST(TstDeskPanel);
#include "tst_desk_panel.moc"
