/*
 * Checks the wording a user gets for a failed request, and which failures count as client errors.
 * A table row builds an HttpFailure, mapOf passes it through mapTransportFailure and flattens the
 * exception that comes out, and the slot compares text, status and code with the row. Further
 * slots call personReadableText, errorTextFor, apiMessageOf and hasErrorCode directly. The report
 * count in clientErrors is shared state, so the tests compare it with a value read beforehand.
 * Expected texts are matched character for character, so rewording a message means editing its
 * rows too.
 */
#include <QTest>

#include "services/api_exception.h"
#include "services/client_errors_hook.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

HttpFailure answered(int status, const QByteArray& body) {
    return HttpFailure(FailureKind::BadResponse, HttpResponse(status, body));
}

// A code of nullopt means the plain ApiException came out, which is how the tests tell the two
// exception types apart after the catch.
struct Mapped {
    QString text;
    std::optional<int> status;
    std::optional<QString> code;
};

// Turns the returned exception_ptr into values by rethrowing it. Handlers are tried in order, so
// the coded type stands first; a handler for a base class ahead of it would take the exception and
// lose the code. An exception of another type leaves this function and fails the test.
Mapped mapOf(const HttpFailure& failure, const QString& lang) {
    try {
        std::rethrow_exception(mapTransportFailure(failure, lang));
    } catch (const ApiCodedException& e) {
        return {e.message(), e.statusCode(), e.errorCode()};
    } catch (const ApiException& e) {
        return {e.message(), e.statusCode(), std::nullopt};
    }
    // Reached by no path at run time, since rethrow_exception does not return and both handlers
    // do.
    return {};
}

}  // namespace

class TestFailureTexts final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this first and then errorBodies once per row. Cells must follow the order and
    // types of the columns: a bare literal is stored as QString, which is why the bodies are
    // wrapped in QByteArray. Together the rows fix an order of precedence: key hint, text of a
    // known code, readable server message, fallback of the code, text by status.
    void errorBodies_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");

        QTest::newRow("known code beats a readable message")
            << 401 << QByteArray(R"({"error":"invalid_credentials","message":"Пароль не тот"})") << "ru"
            << "Неверный email или пароль" << "invalid_credentials";
        QTest::newRow("known code in English")
            << 401 << QByteArray(R"({"error":"invalid_credentials"})") << "en" << "Invalid email or password"
            << "invalid_credentials";
        // This row and the next share the code stale: the server's sentence is shown when there is
        // one, and the client's own text only when it is missing.
        QTest::newRow("readable message beats a fallback")
            << 409 << QByteArray(R"({"error":"stale","message":"Кто-то уже поменял предложение"})") << "ru"
            << "Кто-то уже поменял предложение" << "stale";
        QTest::newRow("fallback without a message")
            << 409 << QByteArray(R"({"error":"stale"})") << "ru"
            << "В предложении появился новый коммит — обновите и посмотрите его перед решением" << "stale";
        // The message is refused as machine text and the code has no text of its own, so the
        // status decides, yet the code still reaches the caller.
        QTest::newRow("machine message of an unknown code")
            << 422 << QByteArray(R"({"error":"weird","message":"TypeError: x is not iterable"})") << "ru"
            << "Сервер отклонил запрос (422)" << "weird";
        // Odd case and three spaces show that the hint is found regardless of letter case and of
        // the width of the gap.
        QTest::newRow("bad key hint beats a known code")
            << 400 << QByteArray(R"({"error":"invalid_input","message":"market said BAD   kEy"})") << "ru"
            << "market.csgo.com не принял API-ключ аккаунта («Bad KEY») — замените ключ в карточке аккаунта"
            << "invalid_input";
        QTest::newRow("market api error")
            << 502 << QByteArray(R"({"error":"market_api_error"})") << "en"
            << "market.csgo.com refused or did not answer — try again in a minute" << "market_api_error";
        // A JSON number in the error field is kept as its text, so 42 is compared as the string
        // 42.
        QTest::newRow("numeric code in text form")
            << 418 << QByteArray(R"({"error":42})") << "ru" << "Сервер отклонил запрос (418)" << "42";
        QTest::newRow("known code with the key hint absent")
            << 404 << QByteArray(R"({"error":"not_found","message":"No such skin"})") << "en" << "Not found"
            << "not_found";
    }
    void errorBodies() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, lang);
        QFETCH(QString, text);
        QFETCH(QString, code);
        const Mapped m = mapOf(answered(status, body), lang);
        QCOMPARE(m.text, text);
        QCOMPARE(m.status.value_or(0), status);
        QCOMPARE(m.code.value_or("<plain>"), code);
    }

    void withoutCode_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("text");
        // A Russian client is not shown a message in Latin letters alone; it falls back to the
        // text for status 400. The next row gives the same words to an English client, trimmed of
        // the spaces around them.
        QTest::newRow("English message, Russian client")
            << 400 << QByteArray(R"({"message":"Amount too small"})") << "ru"
            << "Сервер не принял запрос (400) — проверьте введённые данные";
        QTest::newRow("English message, English client")
            << 400 << QByteArray(R"({"message":"  Amount too small  "})") << "en" << "Amount too small";
        // Digits and punctuation without a letter do not count as a readable message, even in
        // English.
        QTest::newRow("digits only") << 400 << QByteArray(R"({"message":"12345 !!"})") << "en"
                                     << "The server did not accept the request (400) — check what was entered";
        // A 408 answer reads the same as a time-out noticed by the client itself, as in
        // kindsWithoutAnswer_data.
        QTest::newRow("408 without code") << 408 << QByteArray() << "ru"
                                          << "Время ожидания истекло — сервер не ответил вовремя, повторите попытку";
        QTest::newRow("502 without body") << 502 << QByteArray() << "ru"
                                          << "Сервер не ответил (502) — повторите через минуту";
        QTest::newRow("504 English") << 504 << QByteArray() << "en"
                                     << "The server did not answer (504) — try again in a minute";
        QTest::newRow("500") << 500 << QByteArray() << "ru" << "Ошибка на сервере (500) — повторите через минуту";
        QTest::newRow("418") << 418 << QByteArray() << "ru" << "Сервер отклонил запрос (418)";
        QTest::newRow("302") << 302 << QByteArray() << "ru" << "Сервер вернул неожиданный ответ (302)";
        // A body that does not parse, or parses to something other than an object like the array
        // in the next row, must still end in the text for its status.
        QTest::newRow("401") << 401 << QByteArray("not json") << "ru" << "Сессия истекла (401) — войдите заново";
        QTest::newRow("429") << 429 << QByteArray("[]") << "en"
                             << "Too many requests in a row — wait a minute and it will load.";
        // Readable in English, so the English client shows it; the Russian one takes the hint.
        QTest::newRow("bad key, English") << 400 << QByteArray(R"({"message":"Bad key"})") << "en" << "Bad key";
        QTest::newRow("bad key, Russian")
            << 400 << QByteArray(R"({"message":"Bad key"})") << "ru"
            << "market.csgo.com не принял API-ключ аккаунта («Bad KEY») — замените ключ в карточке аккаунта";
    }
    void withoutCode() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, lang);
        QFETCH(QString, text);
        const Mapped m = mapOf(answered(status, body), lang);
        QCOMPARE(m.text, text);
        // Without an error field the plain exception must come out, so callers that branch on a
        // code see none.
        QVERIFY(!m.code);
    }

    // The enum travels as int, so the column needs no metatype for FailureKind; the test casts it
    // back.
    void kindsWithoutAnswer_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("receive") << int(FailureKind::ReceiveTimeout)
                                 << "Время ожидания истекло — сервер не ответил вовремя, повторите попытку";
        QTest::newRow("connect") << int(FailureKind::ConnectTimeout)
                                 << "Время ожидания истекло — сервер не ответил вовремя, повторите попытку";
        QTest::newRow("certificate") << int(FailureKind::BadCertificate) << "Не удалось проверить сертификат сервера";
        // BadResponse with no response attached has no status to speak of, so it reads as a lost
        // connection.
        QTest::newRow("bad answer") << int(FailureKind::BadResponse) << "Нет связи с сервером — проверьте интернет";
        QTest::newRow("connection") << int(FailureKind::ConnectionError) << "Нет связи с сервером — проверьте интернет";
        QTest::newRow("cancelled") << int(FailureKind::Cancelled) << "Запрос отменён";
        QTest::newRow("other") << int(FailureKind::Other) << "Нет связи с сервером — проверьте интернет";
    }
    void kindsWithoutAnswer() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        const Mapped m = mapOf(HttpFailure(FailureKind(kind), std::nullopt), "ru");
        QCOMPARE(m.text, text);
        // The status has to be absent here, not zero.
        QVERIFY(!m.status);
    }

    void readableLength() {
        // 599 letters and one mark make exactly 600, the longest text accepted. Padded it is 603
        // characters long and still passes, so the length is taken after trimming; one more
        // letter, 601, is refused.
        const QString ru600 = QString(599, QChar(u'я')) + QStringLiteral("!");
        QCOMPARE(personReadableText(QStringLiteral("  ") + ru600 + QStringLiteral("\n"), "ru").value_or(""), ru600);
        QVERIFY(!personReadableText(ru600 + QStringLiteral("я"), "ru"));
        QVERIFY(!personReadableText(QStringLiteral("   "), "ru"));
    }

    // Each message holds Cyrillic letters, so the language rule would let it through and the
    // refusal can only come from the machine-text patterns. A new row needs some Cyrillic too, or
    // it proves nothing about its pattern.
    void machineText_data() {
        QTest::addColumn<QString>("message");
        QTest::newRow("brace") << "Ошибка {code}";
        QTest::newRow("json key") << "Ошибка \"a\": 1";
        QTest::newRow("tag") << "Ошибка <div>";
        QTest::newRow("stack frame") << "Ошибка\n   at foo.js:1";
        QTest::newRow("at call") << "Ошибка at handler (x.js:3)";
        QTest::newRow("Error:") << "Error: ошибка";
        QTest::newRow("Exception") << "NullPointerException ошибка";
        QTest::newRow("socket code") << "ошибка ECONNRESET";
        QTest::newRow("hang up") << "socket hang up ошибка";
        QTest::newRow("timeout of") << "timeout of 5000ms ошибка";
        QTest::newRow("status code") << "status code 500 ошибка";
        QTest::newRow("undefined") << "значение undefined";
        QTest::newRow("null") << "значение null";
        QTest::newRow("not a function") << "x is not a function ошибка";
    }
    void machineText() {
        QFETCH(QString, message);
        QVERIFY(!personReadableText(message, "ru"));
    }

    void readableEdges() {
        // A word that only contains "null" is no machine text; a Cyrillic word boundary is no \b.
        QVERIFY(personReadableText(QStringLiteral("Баланс nullify обновлён"), "ru"));
        QVERIFY(personReadableText(QStringLiteral("Ключ принят"), "ru"));
        QVERIFY(!personReadableText(QStringLiteral("Key accepted"), "ru"));
        QVERIFY(personReadableText(QStringLiteral("Key accepted"), "en"));
    }

    void errorTextForKinds() {
        QCOMPARE(errorTextFor(std::make_exception_ptr(ApiException("Готовый текст", 400))), QString("Готовый текст"));
        QCOMPARE(errorTextFor(std::make_exception_ptr(WaitTimeoutError())),
                 QString("Время ожидания истекло — сервер не ответил вовремя, повторите попытку"));
        // This failure did not pass through mapTransportFailure, so a 503 gets the general refusal
        // text and not the one about a server that did not answer.
        QCOMPARE(errorTextFor(std::make_exception_ptr(HttpFailure(FailureKind::BadResponse, HttpResponse(503, {})))),
                 QString("Сервер отклонил запрос (503)"));
        QCOMPARE(errorTextFor(std::make_exception_ptr(HttpFailure(FailureKind::ConnectionError, std::nullopt))),
                 QString("Нет связи с сервером — проверьте интернет"));
        // A foreign exception is judged by its words: the phrase about a refused connection
        // selects the offline text, and the QString overload does the same.
        QCOMPARE(errorTextFor(std::make_exception_ptr(std::runtime_error("Connection refused by peer"))),
                 QString("Нет связи с сервером — проверьте интернет"));
        QCOMPARE(errorTextFor(QStringLiteral("Connection refused")), QString("Нет связи с сервером — проверьте интернет"));
        QCOMPARE(errorTextFor(QStringLiteral("  Всё пропало  ")), QString("Всё пропало"));

        // The counter may hold reports from earlier tests, so only the difference counts. The
        // unexpected logic_error adds one, while the empty exception_ptr gets the same text and
        // adds none.
        const int before = clientErrors::reportCount();
        QCOMPARE(errorTextFor(std::make_exception_ptr(std::logic_error("boom"))),
                 QString("Что-то пошло не так — повторите через минуту"));
        QCOMPARE(clientErrors::reportCount(), before + 1);
        QCOMPARE(errorTextFor(std::exception_ptr()), QString("Что-то пошло не так — повторите через минуту"));
        QCOMPARE(clientErrors::reportCount(), before + 1);  // nothing reported for no error
    }

    // Only a failure the server explained has words of its own; the rest are the view's to say,
    // and reading them reports nothing.
    void apiMessageOfServerWordsOnly() {
        const int before = clientErrors::reportCount();
        QCOMPARE(apiMessageOf(std::make_exception_ptr(ApiException("Готовый текст", 400))), QString("Готовый текст"));
        QCOMPARE(apiMessageOf(std::make_exception_ptr(ApiCodedException("Ключ устарел", 409, "stale"))),
                 QString("Ключ устарел"));
        QCOMPARE(apiMessageOf(std::make_exception_ptr(WaitTimeoutError())), std::nullopt);
        QCOMPARE(apiMessageOf(std::make_exception_ptr(HttpFailure(FailureKind::ConnectionError, std::nullopt))),
                 std::nullopt);
        // The same exception that errorTextFor reports yields nullopt here and leaves the counter
        // alone.
        QCOMPARE(apiMessageOf(std::make_exception_ptr(std::logic_error("boom"))), std::nullopt);
        QCOMPARE(apiMessageOf(std::exception_ptr()), std::nullopt);
        QCOMPARE(clientErrors::reportCount(), before);
    }

    void hasErrorCodeOnlyForCoded() {
        const auto coded = std::make_exception_ptr(ApiCodedException("t", 400, "stale"));
        QVERIFY(hasErrorCode(coded, "stale"));
        QVERIFY(!hasErrorCode(coded, "other"));
        QVERIFY(!hasErrorCode(std::make_exception_ptr(TransferUnknownException("t", std::nullopt)), "stale"));
        // The word stale as a message is not a code; only the code field is compared.
        QVERIFY(!hasErrorCode(std::make_exception_ptr(ApiException("stale", 400)), "stale"));
    }

    // Runs before every test function and data row. The empty reporter swallows the exception,
    // while reportCount still goes up, which errorTextForKinds relies on.
    void init() {
        clientErrors::setReporterForTests([](std::exception_ptr) {});
    }
};

QUANDREL_TEST(TestFailureTexts);
#include "tst_failure_texts.moc"
