#include <QtTest>

#include "shell/words/clean_up.h"
#include "test_registry.h"
#include "utils/patterns.h"

using namespace quandrel;

namespace {
// Latin letters are written as their own literals, so each row shows where they stand.
QString ct(const char* s) { return QString::fromUtf8(s); }

void pairRow(const char* name, const QString& in, const QString& out) { QTest::newRow(name) << in << out; }
void pairRow(const char* in, const char* out) { QTest::newRow(in) << ct(in) << ct(out); }
void pairColumns() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("mended");
}
}  // namespace

class TextCleanupTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lookAlikes_data() {
        pairColumns();
        pairRow("latin o", ct("пр" "o" "дажи"), ct("продажи"));
        pairRow("latin c and e", ct("с" "e" "йч" "a" "c"), ct("сейчас"));
        pairRow("upper case", ct("П" "P" "ИВЕТ"), ct("ПРИВЕТ"));
        pairRow("d has no twin", ct("пр" "o" "d" "ажи"), ct("пр" "o" "d" "ажи"));
        pairRow("all Latin stays", ct("price"), ct("price"));
        pairRow("words apart", ct("к" "y" "пить awp"), ct("купить awp"));
        pairRow("no Latin", ct("сколько денег"), ct("сколько денег"));
        pairRow("digits between", ct("ak47 н" "o" "ж"), ct("ak47 нож"));
    }
    void lookAlikes() {
        QFETCH(QString, typed);
        QFETCH(QString, mended);
        QCOMPARE(withoutLookAlikes(typed), mended);
    }

    void layout_data() {
        QTest::addColumn<QString>("latinKeys");
        QTest::addColumn<QString>("cyrillic");
        QTest::newRow("greeting") << ct("ghbdtn") << ct("привет");
        QTest::newRow("sales") << ct("ghjlf;b") << ct("продажи");
        QTest::newRow("brackets and quote") << ct("[]'") << ct("хъэ");
        QTest::newRow("comma and full stop") << ct(",.") << ct("бю");
        QTest::newRow("grave accent") << ct("`krf") << ct("ёлка");
        QTest::newRow("digits and blanks pass") << ct("ghbdtn 123") << ct("привет 123");
    }
    void layout() {
        QFETCH(QString, latinKeys);
        QFETCH(QString, cyrillic);
        QCOMPARE(swapLayout(latinKeys), cyrillic);
        QCOMPARE(swapLayoutToLatin(cyrillic), latinKeys);
    }

    void layoutLowersFirst() {
        QCOMPARE(swapLayout(ct("GHBDTN")), ct("привет"));
        QCOMPARE(swapLayoutToLatin(ct("РУДДЩ")), ct("hello"));
        QCOMPARE(swapLayout(ct("{}")), ct("{}"));  // shifted keys are not in the rows
    }

    void scripts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("latin");
        QTest::addColumn<bool>("cyrillic");
        QTest::newRow("latin") << ct("Hello 5") << true << false;
        QTest::newRow("cyrillic") << ct("Ёлка") << false << true;
        QTest::newRow("mixed") << ct("awp нож") << false << false;
        QTest::newRow("none") << ct("123 !") << false << false;
    }
    void scripts() {
        QFETCH(QString, text);
        QFETCH(bool, latin);
        QFETCH(bool, cyrillic);
        QCOMPARE(looksLatin(text), latin);
        QCOMPARE(looksCyrillic(text), cyrillic);
    }

    void typos_data() {
        pairColumns();
        pairRow("продпжи", "продажи");                   // one edit from one word
        pairRow("статистиа продаж", "статистика продаж");
        pairRow("баланс акаунта", "баланс акаунта");     // two edits from аккаунт
        pairRow("падаот", "падаот");                     // as close to падает as to падают
        pairRow("прадожи", "прадожи");                   // seven letters, two edits
        pairRow("нвстроки", "настройки");                // eight letters, two edits, one word
        pairRow("балн", "балн");                         // four letters are never looked at
        pairRow("продажами", "продажами");               // a longer ending
        pairRow("сделку", "сделку");                     // a vowel in the last place
        pairRow("продаш", "продаш");                     // продаж and продал alike
        pairRow("дешевле", "дешевле");                   // the keep set
        pairRow("сколко стоит", "сколько стоит");
        pairRow("растем", "растет");
        pairRow("керамбт фн", "керамбит фн");
    }
    void typos() {
        QFETCH(QString, typed);
        QFETCH(QString, mended);
        QCOMPARE(fixTypos(typed), mended);
    }

    void distance_data() {
        QTest::addColumn<QString>("run");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("distance");
        QTest::newRow("same") << ct("сделка") << ct("сделка") << 1 << 0;
        QTest::newRow("swap counts one") << ct("abdc") << ct("abcd") << 1 << 1;
        QTest::newRow("restricted swap") << ct("ca") << ct("abc") << 3 << 3;
        QTest::newRow("insert") << ct("сколко") << ct("сколько") << 1 << 1;
        QTest::newRow("lengths too far") << ct("абвгдежз") << ct("абв") << 2 << 3;
        QTest::newRow("gives up at the limit") << ct("прадожи") << ct("продажи") << 1 << 2;
        QTest::newRow("two apart") << ct("нвстроки") << ct("настройки") << 2 << 2;
    }
    void distance() {
        QFETCH(QString, run);
        QFETCH(QString, word);
        QFETCH(int, limit);
        QFETCH(int, distance);
        QCOMPARE(typoDistance(run, word, limit), distance);
    }

    void slang_data() {
        pairColumns();
        pairRow("скок бабла", "сколько денег");
        pairRow("стата за неделю", "статистика продаж за неделю");
        pairRow("покажи стату", "покажи статистика продаж");
        pairRow("стата по ножам", "стата по ножам");
        pairRow("стата по перчаткам", "стата по перчаткам");
        pairRow("стата по керамбиту", "стата по керамбиту");
        pairRow("статус аккаунтов", "статус аккаунтов");
        pairRow("итоги за неделю", "продажи за неделю");
        pairRow("результаты торгов вчера", "продажи вчера");
        pairRow("чем порадовал сегодня", "сколько заработал сегодня");
        pairRow("вырубай бота", "останови бота");
        pairRow("врубите всё", "запусти всё");
        pairRow("какая комса", "какая комиссия");
        pairRow("чо по профиту седня", "что по прибыль сегодня");
        pairRow("лоуфлоат калаш", "низкий флоат калаш");
        pairRow("инвентарь", "инвентарь");
        pairRow("что в инве", "что в инвентарь");
        pairRow("акки", "аккаунты");
        pairRow("бабушка", "бабушка");
    }
    void slang() {
        QFETCH(QString, typed);
        QFETCH(QString, mended);
        QCOMPARE(fromSlang(typed), mended);
    }

    void sums_data() {
        pairColumns();
        pairRow("две тысячи", "2000");
        pairRow("полторы тысячи", "1500");
        pairRow("сто двадцать пять тысяч", "125000");
        pairRow("тысяча", "1000");
        pairRow("пятьсот рублей", "500 рублей");
        pairRow("полтора рубля", "2 рубля");
        pairRow("двадцать тысяч рублей", "20000 рублей");
        pairRow("косарь", "1000");
        pairRow("две пятихатки", "1000");
        pairRow("три косаря", "3000");
        pairRow("5 тысяч", "5 к");
        pairRow("5 косарей", "5 к");
        pairRow("5 пятихаток", "5 пятихаток");
        pairRow("купи тыщ на 5", "купи на 5к");
        pairRow("тыс 300", "300к");
        pairRow("5 тыс 300", "5 тыс 300");
        pairRow("две пары ножей", "две пары ножей");
        pairRow("сто гривен", "100 гривен");
    }
    void sums() {
        QFETCH(QString, typed);
        QFETCH(QString, mended);
        QCOMPARE(spokenSums(typed), mended);
    }

    void address_data() {
        pairColumns();
        pairRow("dorudod, сколько денег", "сколько денег");
        pairRow("эй zirudor! что в локе", "что в локе");
        pairRow("ну zadizadик, покажи продажи", "покажи продажи");
        pairRow("сколько денег, dorudod?", "сколько денег?");
        pairRow("продажи dorudod", "продажи");
        pairRow("dorudod", "dorudod");
        pairRow("dorudod!!", "dorudod!!");
        pairRow("dorudodик привет", "dorudodик привет");
        pairRow("привет", "привет");
    }
    void address() {
        QFETCH(QString, typed);
        QFETCH(QString, mended);
        QCOMPARE(withoutAddress(typed), mended);
    }

    void denial_data() {
        pairColumns();
        pairRow("не про ножи, а про перчатки", "перчатки");
        pairRow("нет, не о продажах — я спрашивал про баланс", "баланс");
        pairRow("Не насчет лока - а насчёт вывода", "вывода");
        pairRow("не за неделю, а за месяц", "а за месяц");
        pairRow("Не за неделю — а за месяц", "а за месяц");
        pairRow("не ножи, а перчатки", "а перчатки");
        pairRow("не продается, а висит", "не продается, а висит");
        pairRow("не надо, а то", "не надо, а то");
        pairRow("продажи за неделю", "продажи за неделю");
    }
    void denial() {
        QFETCH(QString, typed);
        QFETCH(QString, mended);
        QCOMPARE(withoutDenial(typed), mended);
    }

    void denialKeepsUntouchedTextAsTyped() {
        QCOMPARE(withoutDenial(ct("  просто текст  ")), ct("  просто текст  "));
        QCOMPARE(withoutDenial(ct("  не за неделю, а за месяц ")), ct("а за месяц"));
    }

    void badInput_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("long paste") << QString(100000, QLatin1Char('x'));
        QTest::newRow("long words") << QString(20000, QChar(0x0430)).append(u' ').repeated(5);
        QTest::newRow("number words") << ct("две тысячи ").repeated(3000);
        QTest::newRow("brackets") << ct("((( [a- \\ $^ *+? dorudod");
        QTest::newRow("surrogate") << (ct("пр" "o" "дажи ") + QChar(0xDBFF));
        QTest::newRow("nul") << QString::fromUtf8("не\0за", 7);
        QTest::newRow("emoji") << ct("💸 косарь 🦊");
    }
    void badInput() {
        QFETCH(QString, text);
        (void)withoutLookAlikes(text);
        (void)withoutAddress(text);
        (void)spokenSums(text);
        (void)fromSlang(text);
        (void)fixTypos(text);
        (void)swapLayout(text);
        (void)swapLayoutToLatin(text);
        (void)withoutDenial(text);
        QCOMPARE(Patterns::failedTexts(), QStringList());
    }
};

QUANDREL_TEST(TextCleanupTest);
#include "tst_text_cleanup.moc"
