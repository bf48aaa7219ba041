// The desk look's entries at narrow and wide widths: a said reply nested under its rating and
// reason chips still wraps whole.
#include <QtTest>

#include "scope_fixture.h"
#include "shell/cards/marked_text.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/chat/desk/desk_chat.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/chat/kit/compact_objects.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/core/chat_design.h"
#include "test_registry.h"

using namespace quandrel;

class TstDeskChat final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { ChatDesign::setForTests(std::nullopt); }

    void nestedSaidWraps_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("disliked");
        for (int width : {420, 700, 1280})
            for (bool disliked : {false, true})
                QTest::addRow("%d-%s", width, disliked ? "reasons" : "rating") << width << disliked;
    }
    void nestedSaidWraps() {
        QFETCH(int, width);
        QFETCH(bool, disliked);
        test::ScopeFixture scope;
        ChatDesign::setForTests(ChatDesign::desk);
        OracleThread thread;
        thread.markRestored();
        const QString question = QStringLiteral("почему упала цена");
        thread.append(OracleEntry::asked(question));
        OracleEntryPtr reply = OracleEntry::said(
            QStringLiteral("Цена упала, потому что на маркете стало больше предложений, а спрос за неделю почти не "
                           "изменился: покупатели ждут новой операции и не спешат с заявками, так что продавцы "
                           "снижают цену, чтобы продать первыми, и средняя за день ушла вниз на 8 %."));
        reply->setQuestion(question);
        reply->setModel(true);
        if (disliked) reply->setThumb(false);
        thread.append(reply);
        OracleView view(nullptr, {}, &thread, std::nullopt, {});
        view.resize(width, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QWidget* entry = view.entryWidget(reply);
        QVERIFY(entry);
        QCOMPARE(entry->objectName(), QStringLiteral("oracle-rated"));
        QCOMPARE(entry->findChild<QWidget*>(QStringLiteral("dislike-reasons")) != nullptr, disliked);
        auto* said = entry->findChild<RichSaid*>(QStringLiteral("oracle-said-text"));
        QVERIFY(said);
        QTRY_VERIFY(said->width() > 0);
        QCoreApplication::processEvents();
        const QList<SpanText*> texts = said->findChildren<SpanText*>();
        QVERIFY(!texts.isEmpty());
        for (SpanText* text : texts) {
            QVERIFY2(text->lineCount(text->width()) > 1, "the reply is long enough to wrap");
            QCOMPARE(text->height(), text->heightForWidth(text->width()));
        }
        QCOMPARE(said->height(), said->heightForWidth(said->width()));
    }

    // The desk chat binds the chat keys in desk mode (no Alt+digit steps) and has the corner
    // menu, whose wipe asks first.
    void keysAndCorner() {
        test::ScopeFixture scope;
        ChatDesign::setForTests(ChatDesign::desk);
        OracleThread thread;
        thread.markRestored();
        const QString question = QStringLiteral("баланс");
        thread.append(OracleEntry::asked(question));
        IntentAnswer card;
        card.title = QStringLiteral("Баланс");
        card.steps << askStep(QStringLiteral("Пополнить"), QStringLiteral("как пополнить"));
        OracleEntryPtr answer = OracleEntry::answer(card);
        answer->setQuestion(question);
        thread.append(answer);
        OracleView view(nullptr, {}, &thread, std::nullopt, {});
        view.resize(1280, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* desk = view.findChild<DeskChat*>();
        QVERIFY(desk);
        QVERIFY(!desk->keys()->console());
        QVERIFY(desk->keys()->isBound(QKeySequence(Qt::CTRL | Qt::Key_L)));
        QVERIFY(!desk->keys()->isBound(QKeySequence(Qt::ALT | Qt::Key_1)));
        QVERIFY(desk->keys()->altSteps().isEmpty());
        QVERIFY(desk->corner());
        QVERIFY(desk->corner()->isVisibleTo(desk));
        QCOMPARE(desk->corner()->mark()->objectName(), QStringLiteral("chat-corner"));
        const auto visible = [](const QString& name) -> QWidget* {
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == name && w->isVisible()) return w;
            return nullptr;
        };
        const qsizetype before = thread.entries().size();
        desk->corner()->mark()->tap();
        QTRY_VERIFY(visible(QStringLiteral("chat-corner-wipe")));
        QTest::mouseClick(visible(QStringLiteral("chat-corner-wipe")), Qt::LeftButton);
        QTRY_VERIFY(visible(QStringLiteral("chat-wipe-dialog")));
        QCOMPARE(thread.entries().size(), before);
        visible(QStringLiteral("chat-wipe-dialog"))->findChild<QPushButton*>(QStringLiteral("chat-wipe-no"))->click();
        QTRY_VERIFY(!visible(QStringLiteral("chat-wipe-dialog")));
        QCOMPARE(thread.entries().size(), before);
    }

    // The desk card draws its headline as a strip and leaves those lines out; buy lines and deal
    // rows are compact, and a long run folds. A card whose step runs offers no venue to open.
    void compactCard_data() {
        QTest::addColumn<bool>("stepRuns");
        QTest::newRow("idle") << false;
        QTest::newRow("a step runs") << true;
    }
    void compactCard() {
        QFETCH(bool, stepRuns);
        test::ScopeFixture scope;
        ChatDesign::setForTests(ChatDesign::desk);
        OracleThread thread;
        thread.markRestored();
        IntentAnswer card;
        card.title = QStringLiteral("План на 20 000 ₽");
        card.lines << PlanSummaryLine{QStringLiteral("19 640 ₽"), QStringLiteral("+2 180 ₽"), QStringLiteral("11%"), 14};
        for (int i = 0; i < 6; ++i) {
            BuyLine b;
            b.name = QStringLiteral("AK-47 | Slate (Field-Tested)");
            BuyVenueRow row;
            row.venue = QStringLiteral("AVAN");
            row.limit = QStringLiteral("1 180 ₽");
            b.venues = {LadderVenueRow{row}};
            b.sellableFrom = QStringLiteral("24.05");
            card.lines << b;
        }
        card.lines << AnswerLine(QStringLiteral("Итог"));
        DealRowLine deal;
        deal.name = QStringLiteral("AWP | Asiimov (Field-Tested)");
        deal.profit = QStringLiteral("+6%");
        card.lines << deal;
        thread.append(OracleEntry::asked(QStringLiteral("план на 20000")));
        OracleEntryPtr answer = OracleEntry::answer(card);
        answer->setQuestion(QStringLiteral("план на 20000"));
        answer->setBusy(stepRuns);
        thread.append(answer);
        OracleView view(nullptr, {}, &thread, std::nullopt, {});
        view.resize(1280, 1400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QWidget* entry = view.entryWidget(answer);
        QVERIFY(entry);
        auto* strip = entry->findChild<FigureStrip*>(QStringLiteral("oracle-card-figures"));
        QVERIFY(strip);
        QCOMPARE(strip->parts().size(), 3);
        QCOMPARE(strip->parts().first().caption, QStringLiteral("Потратите"));
        const auto buys = entry->findChildren<CompactBuy*>();
        QCOMPARE(buys.size(), 3);
        auto* fold = entry->findChild<RunFold*>();
        QVERIFY(fold);
        QCOMPARE(fold->toggleText(), QStringLiteral("Ещё 3 покупки"));
        QCOMPARE(entry->findChildren<CompactDeal*>().size(), 1);
        for (CompactBuy* b : buys)
            for (VenueChip* chip : b->chips()) QCOMPARE(chip->hasArrow(), !stepRuns);
        fold->toggle();
        QCOMPARE(entry->findChildren<CompactBuy*>().size(), 6);
    }
};

QUANDREL_TEST(TstDeskChat);
#include "tst_desk_chat.moc"
