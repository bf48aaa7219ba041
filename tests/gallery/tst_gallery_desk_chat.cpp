// The desk chat: an answer card on its page, a conversation of several answers with the ribbon,
// the whole-conversation list and a waiting answer; light and dark at 1280, 1000 and 420 px.
// Saved as PNGs under gallery/ as "desk-chat-*".
#include <QtTest>

#include "card_pages.h"
#include "gallery_support.h"
#include "platform/paced_animation.h"
#include "scope_fixture.h"
#include "services/api_client.h"
#include "shell/cards/intent_answer.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/chat/desk/desk_chat.h"
#include "shell/chat/desk/desk_fixture.h"
#include "shell/chat/desk/desk_keys.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/core/chat_design.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"
#include "theme/fonts.h"

using namespace quandrel;

namespace {

// Starts from the plan card of the desk fixture and replaces just its glyph and accent, so the
// title, lines and steps follow whatever the fixture holds.
IntentAnswer deskGalleryPlan() {
    IntentAnswer card = test::deskPlanWithBuys();
    card.glyph = QStringLiteral("buying");
    card.accent = 0xFF45E89A;
    return card;
}

// A card of fixed texts that never reads the live store, which is why pages() can leave the
// store's figures unset.
IntentAnswer deskGallerySales() {
    IntentAnswer card;
    card.glyph = QStringLiteral("analytics");
    card.accent = 0xFF45E89A;
    card.title = QStringLiteral("Продажи за неделю");
    card.lines = {ValueLine{QStringLiteral("Выручка"), QStringLiteral("18 450 ₽")},
                  ValueLine{QStringLiteral("Прибыль"), QStringLiteral("+2 134 ₽")},
                  QStringLiteral("Продано 7 предметов, лучше всех — AK-47 | Redline.")};
    return card;
}

// "empty" and "card" return early; any other name gets the same three answers: sales, balances,
// plan. "several", "whole", "two-panes" and "grid-of-three" therefore share one thread and differ
// by what pages() does to the view, while "pending" adds a fourth, waiting question.
void fillDesk(OracleThread& thread, const QString& which) {
    // Adds the question and its card together, with the question's text also stored on the answer.
    // The card is taken by value so it can be moved into the entry.
    const auto ask = [&thread](const QString& q, IntentAnswer card) {
        thread.append(OracleEntry::asked(q));
        OracleEntryPtr e = OracleEntry::answer(std::move(card));
        e->setQuestion(q);
        thread.append(e);
    };
    if (which == QLatin1String("empty")) return;
    if (which == QLatin1String("card")) {
        ask(QStringLiteral("план на 20000"), deskGalleryPlan());
        return;
    }
    ask(QStringLiteral("продажи за неделю"), deskGallerySales());
    // Built before its question is appended, because the next append reads the text back from it.
    // setQuestion() has to come first, or there would be no question to dereference; the thread
    // still receives the question before the reply.
    OracleEntryPtr said = OracleEntry::said(QStringLiteral("Баланс на Lis-skins — 3 420 ₽, на Tradeit — 1 180 ₽."));
    said->setQuestion(QStringLiteral("сколько денег на площадках"));
    thread.append(OracleEntry::asked(*said->question()));
    thread.append(said);
    ask(QStringLiteral("план на 20000"), deskGalleryPlan());
    if (which == QLatin1String("pending")) {
        thread.append(OracleEntry::asked(QStringLiteral("лучшие сделки")));
        OracleEntryPtr wait = OracleEntry::pending();
        wait->setQuestion(QStringLiteral("лучшие сделки"));
        thread.append(wait);
    }
}

}  // namespace

// Unlike a plain card page, this builds the whole chat view and works its controls before the
// shot, so the pictures cover view states as well as thread contents.
class GalleryDeskChatTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        useBundledFontsOnly();
        PacedAnimation::setMotionReduced(true);
    }
    void cleanupTestCase() { PacedAnimation::setMotionReduced(false); }
    void cleanup() { ChatDesign::setForTests(std::nullopt); }

    void pages_data() {
        // pageColumn must stay "which", the name pages() fetches.
        test::galleryRows({.pages = {"empty", "card", "several", "whole", "pending", "two-panes", "grid-of-three"},
                           .widths = {1280, 1000, 420},
                           .pageColumn = "which"});
    }
    void pages() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        // Must precede the view: the test then looks for a DeskChat inside it and fails if another
        // design was built.
        ChatDesign::setForTests(ChatDesign::desk);
        auto client = ApiClient::create(QStringLiteral("https://127.0.0.1:9"), "ru", QStringLiteral("t"));
        ShellLive live(client, [client] { return client; });
        OracleThread thread;
        thread.markRestored();
        fillDesk(thread, which);
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        // The view gets plain pointers to the store and the thread, so both are declared earlier
        // and are destroyed after it.
        OracleView view(&live, {}, &thread, std::nullopt, {});
        theme.applyTo(&view);
        view.resize(width, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* desk = view.findChild<DeskChat*>();
        QVERIFY(desk);
        if (which == QLatin1String("whole")) desk->setShowWhole(true);
        // Panes open beside the answer in view, as Ctrl+click on a row does.
        const QList<OracleEntryPtr> answers = desk->answers();
        // Counts back from the newest answer. With three answers, 3 - 2 = 1 opens the balances
        // beside the plan; "grid-of-three" passes this line too, then opens 3 - 3 = 0, the sales.
        // Fewer answers in fillDesk would make these indexes negative.
        if (which == QLatin1String("two-panes") || which == QLatin1String("grid-of-three"))
            desk->keyScope()->actions().openBeside(static_cast<int>(answers.size()) - 2);
        if (which == QLatin1String("grid-of-three")) desk->keyScope()->actions().openBeside(static_cast<int>(answers.size()) - 3);
        test::settleForShot(&view, 100);
        const QImage img = view.grab().toImage();
        // The two texts fill %1 and %2 in one pass and the number then takes %3, for example
        // desk-chat-card-light-420.png.
        const QString file = test::galleryDir() + QStringLiteral("/desk-chat-%1-%2-%3.png").arg(which, look).arg(width);
        QVERIFY(test::savePng(img, file));
        // Checked after saving, so a blank picture is still on disk to look at, and the failure
        // names its file.
        QVERIFY2(test::hasContent(img), qPrintable(file));
        // Ends the waiting state only once the picture is taken; any earlier and the "pending"
        // page would lose what it is meant to show.
        for (const OracleEntryPtr& e : thread.entries()) e->setPending(false);
    }
};

QUANDREL_TEST(GalleryDeskChatTest);
#include "tst_gallery_desk_chat.moc"
