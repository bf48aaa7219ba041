// A switch row keeps the heights it worked out by width, and works them out again when what they
// depend on changes: its subtitle, its fonts, its padding. Every switch paints in the look of its
// place.
#include <QVBoxLayout>
#include <QtTest>

#include "objects/framework/obj_pieces.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "theme/look_place.h"
#include "widgets/kit/kit_switch.h"
#include "widgets/kit/switch_row.h"

using namespace quandrel;

namespace {
const Text kSwitchTitle{"Заголовок", "Title"};
const Text kSwitchSub{"Подпись под заголовком, довольно длинная, чтобы занять несколько строк в узкой строке.",
                      "A subtitle under the title, long enough to take several lines in a narrow row."};
}  // namespace

class SwitchRowTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    // In the light look, a switch on the desk's panels (kept dark) paints the dark look's track;
    // on a page, the light look's. The track's end away from the thumb shows its fill.
    void switchesTakeTheLookOfTheirPlace_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("darkPlace");
        for (const char* kind : {"kit", "object", "row"})
            for (bool dark : {false, true})
                QTest::addRow("%s, %s", kind, dark ? "dark place" : "page") << QString::fromLatin1(kind) << dark;
    }
    void switchesTakeTheLookOfTheirPlace() {
        QFETCH(QString, kind);
        QFETCH(bool, darkPlace);
        AppTheme::setCurrent(AppTheme::light());
        QWidget window;
        AppTheme::light().applyTo(&window);
        auto* place = new QWidget;
        if (darkPlace) {
            markDarkPlace(place);
            place->setPalette(AppTheme::dark().palette());
        }
        (new QVBoxLayout(&window))->addWidget(place);
        QWidget* view = nullptr;
        QRectF track;
        if (kind == QLatin1String("kit")) {
            view = new KitSwitch(false, Qt::blue);
            view->setFixedSize(view->sizeHint());
            track = QRectF((view->width() - 44) / 2.0, (view->height() - 24) / 2.0, 44, 24);
        } else if (kind == QLatin1String("object")) {
            view = new ObjToggle;
            view->setFixedSize(view->sizeHint());
            track = QRectF(view->rect()).adjusted(1, 1, -1, -1);
        } else {
            auto* row = new SwitchRow(kSwitchTitle, {}, [] { return settingsSwitchLook(); }, {});
            row->setFixedWidth(360);
            view = row;
        }
        (new QVBoxLayout(place))->addWidget(view);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (auto* row = qobject_cast<SwitchRow*>(view)) track = row->trackRect();
        const QImage shot = view->grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        const QPointF fill(track.right() - track.height() / 4, track.center().y());
        const QColor seen = shot.pixelColor((fill * dpr).toPoint());
        const AppTheme& look = darkPlace ? AppTheme::dark() : AppTheme::light();
        QCOMPARE(seen.name(), look.role(look.surfaceContainerHighest).name());
    }

    void heightFollowsWhatItDependsOn_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("subtitle") << 0;
        QTest::newRow("subtitle font") << 1;
        QTest::newRow("title font") << 2;
        QTest::newRow("padding") << 3;
    }
    void heightFollowsWhatItDependsOn() {
        QFETCH(int, change);
        SwitchRowLook look{12, AppTheme::textFont(16), AppTheme::textFont(13), Qt::blue, false};
        SwitchRow row(kSwitchTitle, kSwitchSub, [&look] { return look; }, {});
        // A fresh row of the same make and look answers the truth to keep to.
        const auto fresh = [&](int w) {
            SwitchRowLook now = look;
            SwitchRow other(kSwitchTitle, kSwitchSub, [now] { return now; }, {});
            other.setSubtitle(row.subtitle());
            return other.heightForWidth(w);
        };
        for (int w : {200, 420, 200, 900}) QCOMPARE(row.heightForWidth(w), fresh(w));
        const int before = row.heightForWidth(200);
        switch (change) {
        case 0: row.setSubtitle(row.subtitle() + QLatin1Char(' ') + row.subtitle()); break;
        case 1: look.subtitleFont = AppTheme::textFont(20); break;
        case 2: look.titleFont = AppTheme::textFont(26); break;
        case 3: look.padV = 24; break;
        }
        QVERIFY(row.heightForWidth(200) > before);
        for (int w : {200, 420, 900, 160}) QCOMPARE(row.heightForWidth(w), fresh(w));
    }
};

QUANDREL_TEST(SwitchRowTest);
#include "tst_switch_row.moc"
