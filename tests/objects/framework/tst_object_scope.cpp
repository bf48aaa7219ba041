// Where objects open without a conversation: the full-screen page over the root navigator, its
// back button and Escape, and the host it re-provides: asking or showing another object from
// inside closes the page first, opening a section leaves it open.
#include <QtTest>

#include "async_test.h"
#include "objects/framework/object_places.h"
#include "platform/navigator.h"
#include "scope_fixture.h"
#include "theme/app_theme.h"
#include "shell/cards/shown_object.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

QString scU8(const char* text) { return QString::fromUtf8(text); }

ObjectFullScreen* topPage() {
    const Route* top = Navigator::root() ? Navigator::root()->top() : nullptr;
    return top ? qobject_cast<ObjectFullScreen*>(top->page.data()) : nullptr;
}

}  // namespace

class TstObjectScope final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _scope;
    std::unique_ptr<Navigator> _navigator;

private Q_SLOTS:
    void init() {
        _scope = std::make_unique<test::ScopeFixture>();
        _navigator = std::make_unique<Navigator>();
        _navigator->resize(1000, 700);
        _navigator->push(new QWidget, QStringLiteral("home"));
        _navigator->show();
        Navigator::setRoot(_navigator.get());
    }
    void cleanup() {
        Navigator::setRoot(nullptr);
        _navigator.reset();
        _scope.reset();
    }

    // Without a host the object opens full screen, and the call ends when the page closes.
    void withoutAHostTheObjectOpensFullScreen() {
        QWidget caller;
        DeskObjectShow show{[] { return new QWidget; }, Qt::cyan, QStringLiteral("accounts"), QStringLiteral("activity"),
                            {}, scU8("Журнал действий")};
        auto shown = test::start(showDeskObject(&caller, std::move(show)));
        QTRY_VERIFY(topPage());
        QCOMPARE(_navigator->top()->name, QStringLiteral("object-full-screen"));
        QVERIFY(!shown->done);
        auto* back = topPage()->findChild<QWidget*>(QStringLiteral("object-full-screen-back"));
        QVERIFY(back);
        QTest::keyClick(topPage(), Qt::Key_Escape);
        QTRY_VERIFY(shown->done);
        QVERIFY(!topPage());
    }

    // Panels are dark in either look: the page under them keeps its own dark ground in the light
    // look too (a light window colour left their light texts unreadable).
    void thePageStaysDarkInEitherLook_data() {
        QTest::addColumn<bool>("light");
        QTest::newRow("dark look") << false;
        QTest::newRow("light look") << true;
    }
    void thePageStaysDarkInEitherLook() {
        QFETCH(bool, light);
        const AppTheme& look = light ? AppTheme::light() : AppTheme::dark();
        look.applyTo(_navigator.get());
        QWidget caller;
        DeskObjectShow show{[] { return new QWidget; }, Qt::cyan, QStringLiteral("accounts"), QStringLiteral("activity"),
                            {}, scU8("Журнал действий")};
        auto shown = test::start(showDeskObject(&caller, std::move(show)));
        QTRY_VERIFY(topPage());
        QTRY_VERIFY(topPage()->isVisible());
        const QImage shot = topPage()->grab().toImage();
        // Low in the page, under the scroll area and past the object: the ground itself.
        const QColor ground = shot.pixelColor(shot.width() / 2, shot.height() - 4);
        AppTheme::dark().applyTo(_navigator.get());
        QVERIFY2(ground.lightness() < 40, qPrintable(ground.name()));
        QTest::keyClick(topPage(), Qt::Key_Escape);
        QTRY_VERIFY(shown->done);
    }

    void hostInsideThePage_data() {
        QTest::addColumn<QString>("use");
        QTest::addColumn<bool>("closes");
        QTest::newRow("ask") << "ask" << true;
        QTest::newRow("show another object") << "show" << true;
        QTest::newRow("open a section") << "open" << false;
    }
    void hostInsideThePage() {
        QFETCH(QString, use);
        QFETCH(bool, closes);
        QStringList calls;
        InlineServices services;
        services.ask = HostCall<const QString&>::of([&calls](const QString& t) { calls << QStringLiteral("ask ") + t; });
        services.openSection =
            HostCall<const QString&>::of([&calls](const QString& t) { calls << QStringLiteral("open ") + t; });
        services.showObject =
            HostCall<const ShownObject&>::of([&calls](const ShownObject& s) { calls << QStringLiteral("show ") + s.title; });
        auto* caller = new QWidget;
        InlineHost outer(services, caller);
        auto opened = test::start(openObjectFullScreen(caller, new QWidget, QStringLiteral("T")));
        QTRY_VERIFY(topPage());
        InlineHost* inner = topPage()->innerHost();
        QVERIFY(inner && inner != &outer);
        if (use == QLatin1String("ask")) inner->services().ask(QStringLiteral("сводка"));
        if (use == QLatin1String("open")) inner->services().openSection(QStringLiteral("fee"));
        if (use == QLatin1String("show")) inner->services().showObject(ShownObject{QStringLiteral("X"), {}, {}, {}});
        QCOMPARE(calls.size(), 1);
        if (closes) {
            QTRY_VERIFY(opened->done);
        } else {
            QCoreApplication::processEvents();
            QVERIFY(topPage());
            QTest::keyClick(topPage(), Qt::Key_Escape);
            QTRY_VERIFY(opened->done);
        }
    }
};

QUANDREL_TEST(TstObjectScope);
#include "tst_object_scope.moc"
