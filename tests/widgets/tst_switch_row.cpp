// A switch row keeps the heights it worked out by width, and works them out again when what they
// depend on changes: its subtitle, its fonts, its padding.
#include <QtTest>

#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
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
