// The economy mode views in the light and dark looks at 1280 and 420 px: the still wall with the
// offer strip over it, and the settings switch on the page below. Saved as PNGs under gallery/.
#include <QVBoxLayout>
#include <QtTest>

#include "gallery_support.h"
#include "platform/frame_governor.h"
#include "scope_fixture.h"
#include "shell/desktop/frame/economy_views.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;
}  // namespace

class GalleryEconomyTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }
    // ShellPerf keeps its state in statics, so it is reset after each row, a failed one included;
    // otherwise the level and the suggestion would carry over to the next look or width.
    void cleanup() { ShellPerf::resetForTests(); }

    void economy_data() {
        test::galleryRows({});
    }
    void economy() {
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture f;
        ShellPerf::setOfferWindowMsForTests(20);
        ShellPerf::start(QStringLiteral("u1"));
        ShellPerf::setLevel(2);
        // Six rounds of six samples of 90.0 are fed in, and the next line waits until ShellPerf
        // suggests the economy mode. That must hold before the offer widget is built further down.
        for (int i = 0; i < 6; ++i) ShellPerf::_judge(QList<double>(6, 90.0));
        QTRY_VERIFY(ShellPerf::suggestEconomy());

        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        QWidget frame;
        theme.applyTo(&frame);
        auto* column = new QVBoxLayout(&frame);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // The division is in floating point and centres the point across the wall: x is 640 at
        // 1280 px and 210 at 420 px.
        auto* wall = new EconomyWall(QPointF(width / 2.0, 150), 46, &frame);
        wall->setMinimumHeight(300);
        // The offer gets a layout on the wall itself, with the stretch above it, so it lies over
        // the wall at its lower edge and not below it in the column.
        auto* onWall = new QVBoxLayout(wall);
        onWall->addStretch();
        onWall->addWidget(new EconomyOffer(wall));
        column->addWidget(wall);
        column->addWidget(new EconomyModeSwitch(&frame));
        // The stretch takes up spare height, so the switch stays right under the wall in the 440
        // px frame.
        column->addStretch();
        frame.resize(width, 440);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        test::settleForShot(&frame, 100);
        const QImage img = frame.grab().toImage();
        const QString file = galleryDir() + QStringLiteral("/economy-%1-%2.png").arg(look).arg(width);
        QVERIFY(test::savePng(img, file));
        QVERIFY2(hasContent(img), qPrintable(file));
    }
};

QUANDREL_TEST(GalleryEconomyTest);
#include "tst_gallery_economy.moc"
