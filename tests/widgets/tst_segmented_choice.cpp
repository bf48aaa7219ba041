// A segmented choice paints its own labels: the chosen one on its fill and the others on the
// ground of the place it stands in read in both looks and after a switch of look, on the page, on
// a tinted panel and in a place kept dark whatever the look.
#include <QVBoxLayout>
#include <QtTest>

#include "test_registry.h"
#include "text_contrast.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "theme/look_place.h"
#include "theme/metrics.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/segmented_choice.h"

using namespace quandrel;

namespace {
const Text kSegViewer{"Только просмотр", "Viewer"};
const Text kSegEditor{"Полный доступ", "Editor"};
const Text kSegCustom{"Настраиваемый", "Custom"};

const AppTheme& segLook(const QString& name) { return name == QLatin1String("dark") ? AppTheme::dark() : AppTheme::light(); }
}  // namespace

class TstSegmentedChoice final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void labelsRead_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("read");
        QTest::addColumn<int>("width");
        const char* const looks[][2] = {{"dark", "dark"}, {"light", "light"}, {"dark", "light"}, {"light", "dark"}};
        for (const char* place : {"page", "tinted", "dark-place"})
            for (const auto& l : looks)
                for (int width : {640, 340})  // with icons and the check mark, and with neither
                    QTest::newRow(qPrintable(QStringLiteral("%1-%2-%3-%4").arg(QLatin1String(place), QLatin1String(l[0]),
                                                                                 QLatin1String(l[1]), QString::number(width))))
                        << place << l[0] << l[1] << width;
    }
    void labelsRead() {
        QFETCH(QString, place);
        QFETCH(QString, opened);
        QFETCH(QString, read);
        QFETCH(int, width);
        // The runner's window with the root view that takes the look.
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto* root = new QWidget;
        column->addWidget(root);
        segLook(opened).applyTo(root);
        auto* rootColumn = new QVBoxLayout(root);
        auto* choice = new SegmentedChoice({{kSegViewer, QStringLiteral("visibility")},
                                            {kSegEditor, QStringLiteral("edit")},
                                            {kSegCustom, QStringLiteral("tune")}},
                                           {});
        choice->setObjectName(QStringLiteral("seg-roles"));
        choice->setChosen(1);
        if (place == QLatin1String("page")) {
            rootColumn->addWidget(choice);
        } else if (place == QLatin1String("tinted")) {
            auto* inner = new QWidget;
            (new QVBoxLayout(inner))->addWidget(choice);
            // red lays the deepest tint of the tones
            rootColumn->addWidget(new KitPanel(inner, inset::panel, {}, QColor::fromRgba(tone::red)));
        } else {
            // The desk's panels stay dark in either look.
            auto* dark = new QWidget;
            markDarkPlace(dark);
            dark->setPalette(AppTheme::dark().palette());
            dark->setAutoFillBackground(true);
            (new QVBoxLayout(dark))->addWidget(choice);
            rootColumn->addWidget(dark);
        }
        rootColumn->addStretch();
        window.resize(width, 240);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(choice->showsIcons(), width >= 480);
        if (read != opened) segLook(read).applyTo(root);

        const test::TextReading texts = test::readTexts(root);
        QVERIFY2(texts.unread.isEmpty(), qPrintable(texts.report()));
        for (const Text& label : {kSegViewer, kSegEditor, kSegCustom}) QVERIFY2(texts.measuredText(tx(label)), qPrintable(tx(label)));
    }
};

QUANDREL_TEST(TstSegmentedChoice);
#include "tst_segmented_choice.moc"
