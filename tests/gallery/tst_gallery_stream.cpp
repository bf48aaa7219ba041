// The stream look's pages: the idle stage, a restored answer on the stage, and the conversation
// with a question, a waiting card, an answer card with its headline, main button and follow
// chips, a said reply, a reply being written and one rated down; light and dark at 1280 and
// 420 px. Saved as PNGs under gallery/ as "stream-*".
#include <QtTest>

#include "card_pages.h"
#include "gallery_support.h"
#include "platform/paced_animation.h"
#include "scope_fixture.h"
#include "services/api_client.h"
#include "shell/cards/intent_answer.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/core/chat_design.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"
#include "theme/fonts.h"

using namespace quandrel;

namespace {

IntentAnswer streamGalleryCard() {
    IntentAnswer card = figuresCard(QStringLiteral("sales"), 0xFF45E89A, QStringLiteral("Продажи за неделю"));
    card.lines = {ValueLine{QStringLiteral("Выручка"), QStringLiteral("18 450 ₽")},
                  ValueLine{QStringLiteral("Прибыль"), QStringLiteral("+2 134 ₽")},
                  ValueLine{QStringLiteral("Наценка"), QStringLiteral("11,6%")},
                  QStringLiteral("Продано 7 предметов, лучше всех — AK-47 | Redline."),
                  DetailLine{QStringLiteral("Средний чек"), QStringLiteral("2 636 ₽")}};
    card.steps = {askStep(QStringLiteral("Продажи за месяц"), QStringLiteral("продажи за месяц"), true),
                  askStep(QStringLiteral("Лучшие сделки"), QStringLiteral("лучшие сделки")),
                  askStep(QStringLiteral("Сколько денег"), QStringLiteral("сколько денег"))};
    IntentStep stop = askStep(QStringLiteral("Остановить бота"), QStringLiteral("стоп"));
    stop.danger = true;
    card.steps << stop;
    return card;
}

void fillStream(OracleThread& thread, const QString& which) {
    const QString question = QStringLiteral("Сколько я заработал за неделю?");
    auto ask = [&thread](const QString& text) { thread.append(OracleEntry::asked(text)); };
    if (which == QLatin1String("idle")) return;
    if (which == QLatin1String("restored")) {
        OracleEntryPtr card = OracleEntry::answer(streamGalleryCard());
        thread.append(card);
        return;
    }
    ask(question);
    if (which == QLatin1String("pending")) {
        OracleEntryPtr pending = OracleEntry::pending();
        pending->setQuestion(question);
        thread.append(pending);
    } else if (which == QLatin1String("card")) {
        OracleEntryPtr card = OracleEntry::answer(streamGalleryCard());
        card->setQuestion(question);
        card->setRulesAsked(QStringLiteral("продажи за неделю"));
        thread.append(card);
    } else if (which == QLatin1String("said")) {
        OracleEntryPtr said = OracleEntry::said(
            QStringLiteral("За неделю чистыми 2 134 ₽: семь продаж, лучшая — AK-47 | Redline, она принесла 640 ₽."));
        said->setQuestion(question);
        said->setModel(true);
        thread.append(said);
    } else if (which == QLatin1String("writing")) {
        OracleEntryPtr writing = OracleEntry::said(QStringLiteral("За неделю бот продал семь предметов, выручка ▍"));
        writing->setQuestion(question);
        thread.append(writing);
    } else if (which == QLatin1String("disliked")) {
        OracleEntryPtr reply = OracleEntry::said(QStringLiteral("За неделю чистыми 2 134 ₽."));
        reply->setQuestion(question);
        reply->setModel(true);
        reply->setThumb(false);
        thread.append(reply);
    }
}

}  // namespace

class GalleryStreamTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        useBundledFontsOnly();
        PacedAnimation::setMotionReduced(true);
    }
    void cleanupTestCase() { PacedAnimation::setMotionReduced(false); }
    void cleanup() { ChatDesign::setForTests(std::nullopt); }

    void pages_data() {
        test::galleryRows(
            {.pages = {"idle", "restored", "pending", "card", "said", "writing", "disliked"}, .pageColumn = "which"});
    }
    void pages() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        ChatDesign::setForTests(ChatDesign::stream);
        auto client = ApiClient::create(QStringLiteral("https://127.0.0.1:9"), "ru", QStringLiteral("t"));
        ShellLive live(client, [client] { return client; });
        OracleThread thread;
        thread.markRestored();
        fillStream(thread, which);
        test::saveCardPage(&live, thread, QStringLiteral("stream"), which, look, width, 900);
        for (const OracleEntryPtr& e : thread.entries()) e->setPending(false);
    }
};

QUANDREL_TEST(GalleryStreamTest);
#include "tst_gallery_stream.moc"
