// A view's redraw on a change of look or language: one per change, after the change has reached
// the view, none for other events and none once the view has gone.
#include <QtTest>
#include <QWidget>

#include "platform/look_change.h"
#include "test_registry.h"

using namespace quandrel;

class TstLookChange final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneRedrawPerChange_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("redraws");
        QTest::newRow("palette") << int(QEvent::PaletteChange) << 1;
        QTest::newRow("language") << int(QEvent::LanguageChange) << 1;
        QTest::newRow("font") << int(QEvent::FontChange) << 0;
    }
    void oneRedrawPerChange() {
        QFETCH(int, type);
        QFETCH(int, redraws);
        QWidget view;
        QWidget child(&view);
        int made = 0;
        redrawOnLookChange(&view, [&made] { ++made; });
        QEvent change{QEvent::Type(type)};
        QCoreApplication::sendEvent(&view, &change);
        // Not while the change is still being handed round.
        QCOMPARE(made, 0);
        QEvent other(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&child, &other);
        QCoreApplication::processEvents();
        QCOMPARE(made, redraws);
    }

    void noRedrawAfterTheViewWent() {
        auto* view = new QWidget;
        int made = 0;
        redrawOnLookChange(view, [&made] { ++made; });
        QEvent change(QEvent::PaletteChange);
        QCoreApplication::sendEvent(view, &change);
        delete view;
        QCoreApplication::processEvents();
        QCOMPARE(made, 0);
    }
};

QUANDREL_TEST(TstLookChange);
#include "tst_look_change.moc"
