// The conversation's entries of each kind as each look draws them (a question, an answer still
// coming, a card, a said text, a model reply being written, a model reply rated down, a stored
// conversation restored), light and dark at 1280 and 420 px, in the desk and the classic look.
// Saved as PNGs under gallery/.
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

using namespace quandrel;

namespace {

// One thread per page: the greeting, then the entries of that kind.
void fillConversation(OracleThread& thread, ShellLive& live, const QString& which) {
    // Shared by the "question", "pending" and "card" pages, so the same words can be compared
    // across three states of the conversation.
    const QString question = QStringLiteral("Сколько я заработал за неделю?");
    auto ask = [&thread](const QString& text) { thread.append(OracleEntry::asked(text)); };
    // Two questions with no answer between them: a short one, and one long enough to show how the
    // text wraps in a narrow window.
    if (which == QLatin1String("question")) {
        ask(question);
        ask(QStringLiteral("А за месяц? И сколько из этого ушло на комиссии площадок, если считать только ножи"));
    } else if (which == QLatin1String("pending")) {
        ask(question);
        thread.append(OracleEntry::pending());
    } else if (which == QLatin1String("card")) {
        ask(question);
        // Computed from the question and the live store, so this picture follows changes in how
        // questions are understood, while the said texts in the other branches stay fixed.
        OracleEntryPtr card = OracleEntry::answer(understand(question, &live, {}));
        card->setQuestion(question);
        thread.append(card);
    } else if (which == QLatin1String("said")) {
        ask(QStringLiteral("что лучше продать сейчас?"));
        OracleEntryPtr said = OracleEntry::said(
            QStringLiteral("Сейчас выгоднее всего выставить M4A1-S | Printstream: цена на маркете выше средней за месяц на 8 %."));
        said->setQuestion(QStringLiteral("что лучше продать сейчас?"));
        // Marks the text as a model's reply. The "writing" entry below is made by the same said()
        // call but does not get this mark.
        said->setModel(true);
        thread.append(said);
    } else if (which == QLatin1String("writing")) {
        ask(QStringLiteral("расскажи, как работает бот"));
        OracleEntryPtr writing = OracleEntry::said(QStringLiteral("Бот выставляет предметы по цене чуть ниже лучшей ▍"));
        writing->setQuestion(QStringLiteral("расскажи, как работает бот"));
        thread.append(writing);
    } else if (which == QLatin1String("disliked")) {
        ask(QStringLiteral("почему упала цена"));
        OracleEntryPtr reply = OracleEntry::said(QStringLiteral("Цена упала, потому что на маркете стало больше предложений."));
        reply->setQuestion(QStringLiteral("почему упала цена"));
        reply->setModel(true);
        reply->setThumb(false);
        thread.append(reply);
    } else if (which == QLatin1String("restored")) {
        // This page goes through restore() instead of append(), so it shows entries as the thread
        // itself rebuilds them from stored turns.
        std::vector<OracleTurn> turns;
        // Takes plain char pointers, which QStringLiteral cannot accept, and decodes them as UTF-8
        // because the texts are Cyrillic.
        auto turn = [&turns](const char* role, const char* text, const char* source) {
            OracleTurn t;
            t.role = QString::fromUtf8(role);
            t.text = QString::fromUtf8(text);
            t.source = QString::fromUtf8(source);
            turns.push_back(t);
        };
        // Turns are pushed in reading order, each question directly before its reply. The two
        // pairs differ in source, "app" and "telegram", so that both kinds of stored turn are in
        // one picture.
        turn("user", "Сколько я заработал за неделю?", "app");
        turn("dorudod", "За неделю чистыми 12 380 ₽.", "app");
        turn("user", "Что лучше продать сейчас?", "telegram");
        turn("dorudod", "Сейчас выгоднее всего выставить M4A1-S | Printstream.", "telegram");
        ShellLive* store = &live;
        // Given a question's text, makes its entry anew from the live store and the thread's
        // memory. It holds a pointer to the store and a reference to the thread, so it must not
        // outlive either; in entries() both live until the picture is saved.
        OracleThread::Rebuild rebuild = [store, &thread](const QString& q) {
            return OracleThread::rebuildRestored(q, store, {}, thread.memory());
        };
        thread.restore(turns, rebuild, {});
    }
}

}  // namespace

// The same entries are drawn in two chat designs, which makes the design a fourth data column
// beside page, look and width. Motion is set once for the class, the design anew for each row.
class GalleryConversationTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        useBundledFontsOnly();
        // Stills: a card's title typed whole, every fade at its end.
        PacedAnimation::setMotionReduced(true);
    }
    void cleanupTestCase() { PacedAnimation::setMotionReduced(false); }
    void cleanup() { ChatDesign::setForTests(std::nullopt); }

    void entries_data() {
        // The order and types of these columns must match the values streamed into newRow below,
        // and their names must match the QFETCH calls in entries().
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("look");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("classic");
        const test::GalleryGrid grid{.pages = {"question", "pending", "card", "said", "writing", "disliked", "restored"}};
        test::forEachPicture(grid, [&grid](const QString& which, const QString& look, int width) {
            // Doubles each picture of the grid, desk first. The suffix keeps the two row names
            // apart, so one design can be picked when running a single row.
            for (bool classic : {false, true}) {
                const QString name = test::pictureRowName(grid, which, look, width) + (classic ? "-classic" : "-desk");
                QTest::newRow(qPrintable(name)) << which << look << width << classic;
            }
        });
    }
    void entries() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        QFETCH(bool, classic);
        test::ScopeFixture scope;
        // The classic look is the design called current. It is set before anything is drawn, and
        // cleanup() takes it back.
        ChatDesign::setForTests(classic ? ChatDesign::current : ChatDesign::desk);
        auto client = ApiClient::create(QStringLiteral("https://127.0.0.1:9"), "ru", QStringLiteral("t"));
        ShellLive live(client, [client] { return client; });
        live.daySold = 7;
        live.dayRevenueMinor = 1845000;
        live.dayProfitMinor = 213400;
        // Amounts are in hundredths of a rouble: 1238000 / 100 = 12 380 ₽, the same sum the
        // "restored" page quotes in its stored reply. Keep the two equal when changing either.
        live.weekProfitMinor = 1238000;
        OracleThread thread;
        thread.markRestored();  // the page shows what it holds, not the server's copy
        fillConversation(thread, live, which);
        // The design is part of the name prefix; without it the classic and desk pictures of the
        // same page, look and width would ask for the same name.
        test::saveCardPage(&live, thread, QStringLiteral("conversation-") + (classic ? QStringLiteral("classic") : QStringLiteral("desk")), which,
                           look, width, 900);
    }
};

QUANDREL_TEST(GalleryConversationTest);
#include "tst_gallery_conversation.moc"
