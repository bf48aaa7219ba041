// A card's figure strip in a desk conversation that narrows and widens again: every figure stays
// shown whole and drawn, side by side or stacked.
#include <QSet>
#include <QtTest>

#include "../desk/desk_fixture.h"
#include "scope_fixture.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/chat/kit/compact_objects.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/core/chat_design.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// The figure values that have been painted since the last clear.
class FigurePaints final : public QObject {
public:
    QSet<const QObject*> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint && qobject_cast<FigureValue*>(watched)) painted.insert(watched);
        return false;
    }
};

// What is wrong with the strip's figures as they stand: empty when each is shown inside the
// strip, at a size that still reads, and has been painted.
QString missing(const FigureStrip* strip, const FigurePaints& paints) {
    const QRect inStrip = strip->rect();
    for (const FigureParts& part : strip->parts()) {
        const FigureValue* shown = nullptr;
        for (const FigureValue* v : strip->findChildren<FigureValue*>())
            if (v->parts().value == part.value && v->isVisible() && v->width() > 0 && v->height() > 0) shown = v;
        if (!shown) return part.caption + QStringLiteral(": not shown");
        const QRect at(shown->mapTo(strip, QPoint(0, 0)), shown->size());
        if (!inStrip.contains(at))
            return part.caption + QStringLiteral(": outside the strip, %1,%2 %3×%4 in %5×%6")
                                      .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                                      .arg(inStrip.width()).arg(inStrip.height());
        if (shown->shrink() < 0.6) return part.caption + QStringLiteral(": drawn at %1 of its size").arg(shown->shrink());
        if (!paints.painted.contains(shown)) return part.caption + QStringLiteral(": never painted");
    }
    return {};
}

}  // namespace

class TstFigureStrip final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The desk narrowed to a handheld width and widened again: the plan's figures stack and
    // come back side by side, and each is painted.
    void everyFigureDrawnAtEveryWidth_data() {
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("wide to handheld") << QList<int>{1280, 420};
        QTest::newRow("handheld, squeezed and back") << QList<int>{1280, 420, 300, 1280, 420};
    }
    void everyFigureDrawnAtEveryWidth() {
        QFETCH(QList<int>, widths);
        test::ScopeFixture scope;
        ChatDesign::setForTests(ChatDesign::desk);
        OracleThread thread;
        thread.markRestored();
        // Enough answers for the ribbon to run past the pane's edge.
        for (int i = 0; i < 6; ++i) {
            const QString question = QStringLiteral("сколько я заработал за неделю %1").arg(i);
            thread.append(OracleEntry::asked(question));
            OracleEntryPtr said = OracleEntry::said(QStringLiteral("За неделю продано на 11 780 ₽"));
            said->setQuestion(question);
            thread.append(said);
        }
        thread.append(OracleEntry::asked(QStringLiteral("план на 20000")));
        OracleEntryPtr answer = OracleEntry::answer(test::deskPlanWithBuys());
        answer->setQuestion(QStringLiteral("план на 20000"));
        thread.append(answer);
        FigurePaints paints;
        qApp->installEventFilter(&paints);
        OracleView view(nullptr, {}, &thread, std::nullopt, {});
        view.resize(widths.first(), 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        bool stacked = false;
        for (int width : widths) {
            if (width != view.width()) {
                paints.painted.clear();
                view.resize(width, 800);
            }
            QTRY_VERIFY(view.entryWidget(answer));
            QWidget* entry = view.entryWidget(answer);
            QTRY_VERIFY(entry->findChild<FigureStrip*>(QStringLiteral("oracle-card-figures")));
            auto* strip = entry->findChild<FigureStrip*>(QStringLiteral("oracle-card-figures"));
            QTRY_COMPARE(missing(strip, paints), QString());
            stacked = stacked || strip->stacked();
        }
        QVERIFY2(stacked, "a narrow pane stacks the figures");
        qApp->removeEventFilter(&paints);
    }
};

QUANDREL_TEST(TstFigureStrip);
#include "tst_figure_strip.moc"
