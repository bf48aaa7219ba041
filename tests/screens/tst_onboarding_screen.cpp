/*
 * Checks that the introduction can be skipped, clicked through or dragged through, and that
 * finishing it closes the page and stores that it was seen. init() pushes the screen over a home
 * page and keeps the pending result in _closed, so a test can tell when the screen has ended.
 * Animations are cut short, yet the tests still wait for them to settle before reading positions.
 */
#include <QtTest>

#include "async_test.h"
#include "platform/navigator.h"
#include "scope_fixture.h"
#include "screens/entry/onboarding_screen.h"
#include "utils/server_hosts.h"
#include "services/token_storage.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;

class TstOnboardingScreen final : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<Navigator> _navigator;
    // Turns null by itself when the screen is deleted, which lets a test wait for the deletion.
    QPointer<OnboardingScreen> _screen;
    std::shared_ptr<test::Outcome<QVariant>> _closed;

    KitButton* button(const char* name) { return _screen->findChild<KitButton*>(name); }
    // Reads through a new TokenStorage, so it tells what was really stored and not what the screen
    // remembers.
    bool seen() { return *test::settle(TokenStorage().readOnboardingSeen()).value; }

    // Drags from the middle of the strip by dx, negative for the next slide, and returns once the
    // strip rests, so index() is final.
    void drag(int dx) {
        SlideStrip* strip = _screen->strip();
        const QPoint from(strip->width() / 2, strip->height() / 2);
        QTest::mousePress(strip, Qt::LeftButton, {}, from);
        // Built by hand so that the move reports the left button as held without naming it as the
        // cause, as in a real drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(dx, 0)), strip->mapToGlobal(QPointF(from + QPoint(dx, 0))),
                         Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(strip, &move);
        QTest::mouseRelease(strip, Qt::LeftButton, {}, from + QPoint(dx, 0));
        QTRY_VERIFY(!strip->moving());
    }

private Q_SLOTS:
    void init() {
        _f = std::make_unique<test::ScopeFixture>();
        _navigator = std::make_unique<Navigator>();
        _navigator->resize(900, 640);
        _navigator->push(new QWidget, "Home");
        _navigator->show();
        _screen = new OnboardingScreen(_f->context(_navigator.get()));
        _screen->strip()->setMoveDuration(10);
        _screen->dots()->setChangeDuration(10);
        _closed = test::start(_navigator->pushForResult(_screen, "OnboardingScreen"));
        QVERIFY(QTest::qWaitForWindowExposed(_navigator.get()));
    }
    // The navigator goes first, because its screen was built with a context from the fixture.
    void cleanup() {
        _navigator.reset();
        _f.reset();
    }

    void skipOnTheFirstSlideFinishes() {
        QVERIFY(!seen());
        QCOMPARE(_screen->index(), 0);
        QTest::mouseClick(button("onboarding-skip"), Qt::LeftButton);
        QTRY_VERIFY(_closed->done);
        QVERIFY(seen());
        // Only the home page is left on the stack. The screen object itself may live a little
        // longer, so its deletion is waited for.
        QCOMPARE(_navigator->routes().size(), std::size_t(1));
        QTRY_VERIFY(_screen.isNull());
    }

    void nextWalksTheSlidesAndTheLastOneFinishes() {
        KitButton* next = button("onboarding-next");
        // Four clicks lead from slide 0 to slide 4; the fifth one, below, finishes.
        for (int i = 1; i < 5; ++i) {
            QCOMPARE(next->text(), QString("Далее"));
            QTest::mouseClick(next, Qt::LeftButton);
            QTRY_COMPARE(_screen->index(), i);
            QCOMPARE(_screen->dots()->current(), i);
        }
        QCOMPARE(next->text(), QString("Начать"));
        // Reaching the last slide stores nothing yet; only the button there does.
        QVERIFY(!seen());
        QVERIFY(!_closed->done);
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_VERIFY(_closed->done);
        QVERIFY(seen());
    }

    void draggingToTheLastSlideTurnsTheButtonAndMovesTheWideDot() {
        const int w = _screen->strip()->width();
        // On a strip 900 wide this is a drag of 90 pixels, while the drags of a third that follow
        // move 300 and turn the slide.
        drag(-w / 10);  // too short: the slide springs back
        QCOMPARE(_screen->index(), 0);
        drag(w / 3);  // before the first slide: stays
        QCOMPARE(_screen->index(), 0);
        for (int i = 1; i < 5; ++i) {
            drag(-w / 3);
            QCOMPARE(_screen->index(), i);
        }
        drag(-w / 3);  // past the last: stays
        QCOMPARE(_screen->index(), 4);
        QCOMPARE(button("onboarding-next")->text(), QString("Начать"));
        PageDots* dots = _screen->dots();
        // The width changes gradually, so the wide dot is waited for: 20 for the current slide and
        // 6 for each other one.
        QTRY_COMPARE(dots->dotWidth(4), 20.0);
        for (int i = 0; i < 4; ++i) QCOMPARE(dots->dotWidth(i), 6.0);
        drag(w / 3);
        QCOMPARE(_screen->index(), 3);
        QCOMPARE(button("onboarding-next")->text(), QString("Далее"));
    }

    void textsFollowTheLanguage() {
        const auto& pages = OnboardingScreen::pages();
        QCOMPARE(int(pages.size()), 5);
        QVERIFY(pages[0].bodyText().contains(QStringLiteral("на ") + kMarketHost + QStringLiteral(" сам —")));
        AppLocalizations::setCurrentLanguage("en");
        // The event is sent by hand to each child and then to the screen, so every widget renews
        // its texts before they are compared.
        QEvent change(QEvent::LanguageChange);
        for (QWidget* w : _screen->findChildren<QWidget*>()) QCoreApplication::sendEvent(w, &change);
        QCoreApplication::sendEvent(_screen, &change);
        QCOMPARE(button("onboarding-skip")->text(), QString("Skip"));
        QCOMPARE(button("onboarding-next")->text(), QString("Next"));
        // The same pages reference gave Russian text above, so the body text is made anew for the
        // current language on each call.
        QVERIFY(pages[0].bodyText().startsWith(QStringLiteral("The bot trades your skins on ") + kMarketHost + " by itself"));
        const auto labels = _screen->findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "Talk to other sellers"; }));
        // The language is set for the whole program, so it is put back for the tests that run
        // later.
        AppLocalizations::setCurrentLanguage("ru");
    }
};

QUANDREL_TEST(TstOnboardingScreen);
#include "tst_onboarding_screen.moc"
