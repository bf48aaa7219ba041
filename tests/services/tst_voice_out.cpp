#include <QSignalSpy>
#include <QtTest>

#include "services/voice_out.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// A speaker that keeps each text's end for the test to run when it likes.
class HeldSpeaker final : public PlatformSpeaker {
public:
    bool supported() const override { return true; }
    void speak(const QString& text, const QString& language, std::function<void()> onEnd) override {
        texts.append(text + QLatin1Char('/') + language);
        ends.push_back(std::move(onEnd));
    }
    void stop() override { ++stops; }
    QStringList texts;
    std::vector<std::function<void()>> ends;
    int stops = 0;
};

QString repeated(const QString& piece, int size) {
    QString out;
    while (out.size() < size) out += piece;
    return out.left(size);
}

}  // namespace

class TstVoiceOut final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { VoiceOut::instance().useSpeaker(createPlatformSpeaker()); }

    void language_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        QTest::newRow("one Russian letter among Latin") << "Sell AК now" << "en";
        QTest::newRow("Ukrainian letter anywhere") << "Продаж їх" << "uk";
        QTest::newRow("Russian") << "Продажи за день" << "ru";
        QTest::newRow("digits only") << "1234" << "ru";
    }
    void language() {
        QFETCH(QString, text);
        QFETCH(QString, language);
        QCOMPARE(speechLangOf(text), language);
    }

    void cleaning_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("heading") << "## Продажи" << "ru" << "Продажи.";
        QTest::newRow("list line") << "- **Нож** 12" << "ru" << "Нож 12.";
        QTest::newRow("emoji line dropped") << "Итог\n🔥\n---\nВсё" << "ru" << "Итог. Всё.";
        QTest::newRow("narrow group space, Russian") << "Баланс 1\u202F234 ₽" << "ru" << "Баланс 1234 руб.";
        QTest::newRow("narrow group space, English") << "Balance 1\u202F234 ₽" << "en" << "Balance 1234 roubles.";
        QTest::newRow("plain blank between groups stays") << "Баланс 1 234 ₽" << "ru" << "Баланс 1 234 руб.";
        QTest::newRow("table cells") << "AWP | 5 шт" << "ru" << "AWP, 5 шт.";
        QTest::newRow("link replaced") << "Смотри https://example.org/a?b=1 сейчас" << "ru" << "Смотри сейчас.";
        QTest::newRow("emphasis and code") << "Это *важно* и `код`, _да_" << "ru" << "Это важно и код, да.";
        QTest::newRow("snake_case kept") << "ключ api_key" << "ru" << "ключ api_key.";
        QTest::newRow("quote and numbered list") << "> цитата\n1) пункт!" << "ru" << "цитата. пункт!";
        QTest::newRow("space before punctuation") << "Итог , всё ." << "ru" << "Итог, всё.";
        QTest::newRow("object dump") << "ответ Instance of 'Foo' готов" << "ru" << "ответ готов.";
    }
    void cleaning() {
        QFETCH(QString, text);
        QFETCH(QString, language);
        QFETCH(QString, spoken);
        QCOMPARE(speechTextOf(text, language), spoken);
    }

    void longTextsAreCut() {
        // Sentence ends inside the first 600 characters, the last beyond 200: cut right after it.
        const QString sentences = repeated(QStringLiteral("Слово слово. "), 700);
        const QString atEnd = speechTextOf(sentences, QStringLiteral("ru"));
        QVERIFY(atEnd.endsWith(QLatin1Char('.')));
        QVERIFY(atEnd.size() <= 600 && atEnd.size() > 580);
        // No sentence end: cut at the last blank beyond 200, then "…".
        const QString words = repeated(QStringLiteral("слово "), 700);
        const QString atBlank = speechTextOf(words, QStringLiteral("ru"));
        QVERIFY(atBlank.endsWith(QStringLiteral("слово…")));
        QVERIFY(atBlank.size() <= 601);
        // Neither blanks nor ends: 600 characters and "…".
        const QString solid = repeated(QStringLiteral("а"), 700);
        QCOMPARE(speechTextOf(solid, QStringLiteral("ru")), repeated(QStringLiteral("а"), 600) + QStringLiteral("…"));
    }

    void silentSpeakerFinishesAtOnce() {
        auto& voice = VoiceOut::instance();
        QVERIFY(!voice.supported());
        voice.toggle(1, QStringLiteral("Привет"));
        QVERIFY(!voice.speaking().isValid());
        voice.toggle(1, QStringLiteral("Привет"));
        QVERIFY(!voice.speaking().isValid());
    }

    void olderEndDoesNotClearNewerText() {
        auto held = std::make_unique<HeldSpeaker>();
        HeldSpeaker& speaker = *held;
        auto& voice = VoiceOut::instance();
        voice.useSpeaker(std::move(held));
        QSignalSpy changes(&voice, &VoiceOut::speakingChanged);

        voice.say(QStringLiteral("a"), QStringLiteral("Первый ответ"));
        QCOMPARE(voice.speaking(), QVariant(QStringLiteral("a")));
        voice.say(QStringLiteral("b"), QStringLiteral("Second answer"));
        QCOMPARE(speaker.texts, (QStringList{QStringLiteral("Первый ответ./ru"), QStringLiteral("Second answer./en")}));
        QCOMPARE(speaker.stops, 1);
        speaker.ends.front()();  // the first text's late end
        QCOMPARE(voice.speaking(), QVariant(QStringLiteral("b")));
        speaker.ends.back()();
        QVERIFY(!voice.speaking().isValid());

        // A text that cleans to nothing only stops.
        voice.say(QStringLiteral("c"), QStringLiteral("Третий"));
        voice.say(QStringLiteral("d"), QStringLiteral("🔥 ---"));
        QVERIFY(!voice.speaking().isValid());
        QCOMPARE(speaker.texts.size(), 3);

        // Toggle on the key being spoken stops it.
        voice.say(QStringLiteral("e"), QStringLiteral("Четвёртый"));
        voice.toggle(QStringLiteral("e"), QStringLiteral("Четвёртый"));
        QVERIFY(!voice.speaking().isValid());
        QVERIFY(changes.count() >= 6);
    }
};

QUANDREL_TEST(TstVoiceOut);
#include "tst_voice_out.moc"
