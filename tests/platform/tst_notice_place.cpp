// Where the notice stands: at the bottom of the window, unless a control is there, which it
// would hide for as long as it shows.
#include <QtTest>
#include <QLineEdit>
#include <QPushButton>

#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "test_registry.h"
#include "theme/kit_style.h"

using namespace quandrel;

class NoticePlaceTest final : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> _host;

    QWidget* notice() const { return _host->findChild<QWidget*>(QStringLiteral("NoticeBar")); }

private Q_SLOTS:
    void initTestCase() { KitStyle::install(); }
    // The host is left hidden here. Each row adds its controls first and shows the host
    // afterwards, since children added to a window already visible stay hidden until shown
    // themselves.
    void init() {
        _host = std::make_unique<QWidget>();
        _host->resize(640, 480);
        OverlayHost::set(_host.get());
    }
    // The notice is hidden while its host still exists; only then is the host withdrawn and
    // destroyed.
    void cleanup() {
        Notices::hide();
        OverlayHost::set(nullptr);
        _host.reset();
    }

    void noticeCoversNoControl_data() {
        QTest::addColumn<QList<QRect>>("controls");
        QTest::addColumn<bool>("atBottom");
        QTest::newRow("nothing below") << QList<QRect>{QRect(20, 20, 200, 40)} << true;
        QTest::newRow("a button at the bottom") << QList<QRect>{QRect(0, 420, 640, 44)} << false;
        QTest::newRow("two rows of buttons") << QList<QRect>{QRect(0, 420, 640, 44), QRect(100, 360, 200, 44)} << false;
        // This button shares the notice's height but covers only the leftmost 40 pixels, so
        // standing level with a control is not enough to move the notice: it must overlap.
        QTest::newRow("a field beside the notice's way") << QList<QRect>{QRect(0, 430, 40, 40)} << true;
        // The button fills the whole 640 by 480 host, so no place is free and the notice falls
        // back to the bottom.
        QTest::newRow("controls up to the top") << QList<QRect>{QRect(0, 0, 640, 480)} << true;
    }
    void noticeCoversNoControl() {
        QFETCH(QList<QRect>, controls);
        QFETCH(bool, atBottom);
        std::vector<QWidget*> made;
        for (int i = 0; i < controls.size(); ++i) {
            // Even indexes make buttons and odd ones line edits, so the row with two controls
            // covers both kinds. The host owns them.
            QWidget* w = i % 2 ? static_cast<QWidget*>(new QLineEdit(_host.get())) : new QPushButton("OK", _host.get());
            w->setGeometry(controls[i]);
            made.push_back(w);
        }
        _host->show();
        QVERIFY(QTest::qWaitForWindowExposed(_host.get()));
        Notices::show(QStringLiteral("Хранилище ключей недоступно"));
        QWidget* bar = notice();
        QVERIFY(bar && bar->isVisible());
        // The y of the bar's top edge when it stands at the bottom. A bar 40 high with a margin of
        // 16 would give 480 - 40 - 16 = 424.
        const int bottomTop = _host->height() - bar->height() - style::notice.bottom;
        if (atBottom) {
            QCOMPARE(bar->y(), bottomTop);
            // Leaves before the overlap check, which the row with the filled window could not
            // pass.
            return;
        }
        QVERIFY(bar->y() < bottomTop);
        for (QWidget* w : made) QVERIFY2(!bar->geometry().intersects(w->geometry()), qPrintable(w->metaObject()->className()));
    }
};

QUANDREL_TEST(NoticePlaceTest);
#include "tst_notice_place.moc"
