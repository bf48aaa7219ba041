// The console look: the start screen, a conversation with its side column, an answer being
// awaited, a model reply rated down, a card with many steps and folded buy lines, and a reply
// still being written, light and dark at 1280 and 420 px. Saved as PNGs under gallery/.
#include <QtTest>

#include "card_pages.h"
#include "gallery_support.h"
#include "platform/paced_animation.h"
#include "scope_fixture.h"
#include "services/api_client.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/core/chat_design.h"
#include "shell/live/shell_live.h"
#include "shell/router/understand.h"
#include "test_registry.h"
#include "theme/fonts.h"
#include "utils/strings.h"

using namespace quandrel;

namespace {

// Copies and the sellable date are fixed here, so the rows of the "buys" card differ by name, sale
// price and profit alone. The prices arrive as ready text: nothing is calculated or formatted from
// numbers.
BuyLine galleryConsoleBuy(const char* name, const char* sale, const char* profit) {
    BuyLine line;
    line.name = u8(name);
    line.copies = 1;
    line.sale = u8(sale);
    line.profitEach = u8(profit);
    line.sellableFrom = u8("25.12");
    return line;
}

// Turns a page name into thread entries, with an early return per page. "start" adds nothing, and
// a name that matches no branch also leaves the thread as it came, without a failure, so a new
// page needs both a row in pages_data() and a branch here.
void fillConsole(OracleThread& thread, ShellLive& live, const QString& which) {
    auto ask = [&thread](const QString& text) { thread.append(OracleEntry::asked(text)); };
    if (which == u8("start")) return;  // the greeting alone
    if (which == u8("talk")) {
        const QString q = u8("Сколько я заработал за неделю?");
        ask(q);
        // The card is worked out from the question and the live store instead of being typed in,
        // so pages() has to set the store's figures before it calls this function.
        OracleEntryPtr card = OracleEntry::answer(understand(q, &live, {}));
        card->setQuestion(q);
        card->setLayer(u8("rules"));
        thread.append(card);
        ask(u8("что лучше продать сейчас?"));
        OracleEntryPtr said = OracleEntry::said(
            u8("Сейчас выгоднее всего выставить M4A1-S | Printstream: цена на маркете выше средней за месяц на 8 %."));
        said->setQuestion(u8("что лучше продать сейчас?"));
        said->setModel(true);
        thread.append(said);
        ask(u8("почему упала цена"));
        OracleEntryPtr reply = OracleEntry::said(u8("Цена упала, потому что на маркете стало больше предложений."));
        reply->setQuestion(u8("почему упала цена"));
        reply->setModel(true);
        // A rating of false is a thumb down, which is different from no rating: the model reply
        // above never calls setThumb, so the page holds one of each.
        reply->setThumb(false);
        thread.append(reply);
        return;
    }
    if (which == u8("pending")) {
        ask(u8("сделки от 20%"));
        OracleEntryPtr waiting = OracleEntry::pending();
        waiting->setDeep(true);
        thread.append(waiting);
        return;
    }
    if (which == u8("writing")) {
        ask(u8("расскажи, как работает бот"));
        // The trailing block is an ordinary character of the text. Nothing is streamed, so the
        // half-written reply looks the same in each run.
        OracleEntryPtr writing = OracleEntry::said(u8("Бот выставляет предметы по цене чуть ниже лучшей ▍"));
        writing->setQuestion(u8("расскажи, как работает бот"));
        thread.append(writing);
        return;
    }
    if (which == u8("buys")) {
        const QString q = u8("что купить на 20 000");
        ask(q);
        IntentAnswer card = figuresCard(u8("buy"), 0xFFF2E35C, u8("Что купить на 20 000 ₽"));
        // The two totals are fixed texts, not sums of the buy lines below them; changing a row
        // does not change them.
        card.lines = {ValueLine{u8("Потратите"), u8("19 640 ₽")}, ValueLine{u8("Прибыль"), u8("+2 310 ₽")},
                      galleryConsoleBuy("AK-47 | Redline (FT)", "≈ 1 540 ₽", "+180 ₽"),
                      galleryConsoleBuy("AWP | Atheris (FT)", "≈ 620 ₽", "+74 ₽"),
                      galleryConsoleBuy("M4A4 | Desolate Space (FT)", "≈ 1 980 ₽", "+212 ₽"),
                      galleryConsoleBuy("Glock-18 | Vogue (MW)", "≈ 410 ₽", "+52 ₽"),
                      galleryConsoleBuy("USP-S | Cortex (FT)", "≈ 530 ₽", "+61 ₽"),
                      galleryConsoleBuy("Desert Eagle | Light Rail (FT)", "≈ 720 ₽", "+80 ₽")};
        const char* labels[] = {"Купить всё", "Только ножи", "Дешевле", "Показать на маркете", "Отменить план"};
        // The bound has to match the number of labels. i == 0 passes true for the first step
        // alone, and i == 4 marks the last one, "Отменить план", as dangerous; reordering the
        // labels moves both roles to other texts.
        for (int i = 0; i < 5; ++i) {
            IntentStep step = askStep(u8(labels[i]), u8(labels[i]), i == 0);
            step.danger = i == 4;
            card.steps << step;
        }
        OracleEntryPtr entry = OracleEntry::answer(card);
        entry->setQuestion(q);
        entry->setLayer(u8("rules"));
        thread.append(entry);
    }
}

}  // namespace

// Each data row builds its own store and thread, so no entry carries over between pictures. What
// does outlive a row is static: the motion setting, kept for the whole class, and the chat design,
// reset after each row.
class GalleryConsoleTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        useBundledFontsOnly();
        PacedAnimation::setMotionReduced(true);
    }
    void cleanupTestCase() { PacedAnimation::setMotionReduced(false); }
    // Qt Test calls this after each data row, also a failed one, so the forced design cannot leak
    // into the next test.
    void cleanup() { ChatDesign::setForTests(std::nullopt); }

    void pages_data() { test::cardPageRows({"start", "talk", "pending", "writing", "buys"}); }
    void pages() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        ChatDesign::setForTests(ChatDesign::console);
        auto client = ApiClient::create(QStringLiteral("https://127.0.0.1:9"), "ru", QStringLiteral("t"));
        // The lambda keeps its own copy of the client handle, so the store can ask for it without
        // depending on the local variable.
        ShellLive live(client, [client] { return client; });
        live.daySold = 7;
        live.dayRevenueMinor = 1845000;
        live.dayProfitMinor = 213400;
        live.weekProfitMinor = 1238000;
        OracleThread thread;
        thread.markRestored();
        fillConsole(thread, live, which);
        test::saveCardPage(&live, thread, QStringLiteral("console"), which, look, width, 900);
    }
};

QUANDREL_TEST(GalleryConsoleTest);
#include "tst_gallery_console.moc"
