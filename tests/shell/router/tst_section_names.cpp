/*
 * Checks how typed text is matched to section names, to the open verb, to phrase completions and
 * to English-looking words. Most checks are table-driven: a slot ending in _data fills the rows,
 * and the slot with the same name without that ending runs once per row. Real names come from the
 * shell's own section table, while one-entry lists are used where the name itself is under test.
 * Where odd characters go in, Patterns::failedTexts() must stay empty as well, because a broken
 * pattern matches nothing and could pass for an ordinary miss.
 */
#include <QtTest>

#include "l10n/app_localizations.h"
#include "shell/router/section_names.h"
#include "shell/core/shell_app.h"
#include "test_registry.h"
#include "utils/patterns.h"

using namespace quandrel;

class SectionNamesTest final : public QObject {
    Q_OBJECT
    AppLocalizationsRu _ru;

    // The desktop's table as an operator in a team sees it, with the analytics hub's rows.
    [[nodiscard]] QList<SectionEntry> sections() const {
        return sectionEntriesOf(shellApps(_ru, true, QStringLiteral("owner")) + shellInnerApps(_ru));
    }

private Q_SLOTS:
    void named_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("id");  // empty for none
        // The request doubles as the row's name, so a failure shows the text that was typed.
        const auto row = [](const char* request, const char* id) {
            QTest::newRow(request) << QString::fromUtf8(request) << QString::fromUtf8(id);
        };
        row("снять деньги с баланса", "withdraw");  // the longer alias wins
        // The same words in another order give the same section, so the choice does not rest on
        // which name comes first.
        row("с баланса снять деньги", "withdraw");
        row("открой баланс", "balances");
        row("покажи статистику продаж", "sales");
        row("открой аналитику", "analytics");
        row("склад", "portfolio");
        row("что у меня есть", "portfolio");
        row("нестатистика", "");  // only at a word start
        row("ок", "");
        row("раздел акк", "accounts");
        // "vpn" is a section of its own, as the next row shows, yet here the settings win.
        row("настройки vpn", "settings");
        row("открой VPN", "vpn");
        row("команда", "team");
        row("что в локе", "skins");
        row("арбитраж стим", "steam");
        row("ЁЛКИ", "");
    }
    void named() {
        QFETCH(QString, request);
        QFETCH(QString, id);
        // No match becomes an empty string, which equals the empty id in the table; QString treats
        // null and empty as equal.
        QCOMPARE(sectionNamed(request, sections()).value_or(QString()), id);
    }

    // "команда" finds "team" in the full table above, and finds nothing in a table built without
    // the team role.
    void onlySectionsOfTheTable() {
        QVERIFY(!sectionNamed(QStringLiteral("команда"), sectionEntriesOf(shellApps(_ru, false, std::nullopt))));
        QVERIFY(!sectionNamed(QStringLiteral("баланс"), {}));
        // A short name counts as a name of its own.
        const QList<SectionEntry> one = {{QStringLiteral("x"), QStringLiteral("Лавочка"), QStringLiteral("Торговая лавочка")}};
        // The entry's title is "Торговая лавочка", so the hit comes from the short name, and it
        // holds although the request puts the word in another case.
        QCOMPARE(sectionNamed(QStringLiteral("открой лавочку"), one), std::optional<QString>(QStringLiteral("x")));
    }

    // A name is matched as typed, whatever characters it holds: letters outside the BMP, pattern
    // characters and a NUL among them.
    void namesEnterPatternsEscaped_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("named");
        QTest::newRow("emoji") << QString::fromUtf8("🦊 Лисичка") << QString::fromUtf8("открой 🦊 лисичку") << true;
        QTest::newRow("astral letter") << QString::fromUtf8("𝔸𝔹ℂ") << QString::fromUtf8("𝔸𝔹ℂ") << true;
        QTest::newRow("pattern characters") << QStringLiteral("a+b (c) [d]* $e ^f | g?") << QStringLiteral("a+b (c) [d]* $e ^f | g?") << true;
        // Read as a regular expression, "a+b" would match "aab"; the expected miss shows that the
        // plus sign is taken literally.
        QTest::newRow("not as a pattern") << QStringLiteral("a+b") << QStringLiteral("aab") << false;
        // The explicit length of 5 keeps the NUL and the "cd" after it; without it the string
        // would end at "ab".
        QTest::newRow("nul") << QString::fromUtf8("ab\0cd", 5) << QString::fromUtf8("ab\0cd", 5) << true;
    }
    void namesEnterPatternsEscaped() {
        QFETCH(QString, title);
        QFETCH(QString, request);
        QFETCH(bool, named);
        // With no short name given, the title is what the request has to match.
        const QList<SectionEntry> one = {{QStringLiteral("x"), std::nullopt, title}};
        QCOMPARE(sectionNamed(request, one).has_value(), named);
        QCOMPARE(Patterns::failedTexts(), QStringList());
    }

    void openVerb() {
        QVERIFY(kOpenVerb().match(QStringLiteral("открой баланс")).hasMatch());
        QVERIFY(kOpenVerb().match(QStringLiteral("в какой вкладке")).hasMatch());
        // "приоткрой" ends in "открой", so the verb has to begin a word to count.
        QVERIFY(!kOpenVerb().match(QStringLiteral("приоткрой")).hasMatch());
    }

    void completions_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("inputs");
        const auto row = [](const char* input, QStringList inputs) {
            QTest::newRow(input) << QString::fromUtf8(input) << inputs;
        };
        row("прод", {"продажи за сутки ", "продажи за неделю ", "продажи за месяц "});
        // Text before the completed word is kept: "покажи" stays in front of each suggestion.
        row("покажи прод", {"покажи продажи за сутки ", "покажи продажи за неделю ", "покажи продажи за месяц "});
        // The input is completed in two ways: as a whole phrase, and by its last word "за" alone,
        // which gives "запустить всё" and "закалённое в боях" after "продажи".
        row("продажи за", {"продажи за сутки ", "продажи за неделю ", "продажи за месяц ", "продажи запустить всё ",
                           "продажи закалённое в боях "});
        row("пр", {"продажи за сутки ", "продажи за неделю ", "продажи за месяц ", "прибыль за неделю ",
                   "прибыль за месяц "});
        // Case is ignored, and a typed "Е" finds "ё".
        row("ЗАКАЛЕ", {"закалённое в боях "});
        row("m4", {"M4A4 ", "M4A1-S "});
        row("ножи", {});  // equal to its phrase
        // One letter suggests nothing, while the two letters "пр" above give five completions.
        row("п", {});
        row("прод ", {});
        row("", {});
    }
    void completions() {
        QFETCH(QString, input);
        QFETCH(QStringList, inputs);
        QStringList got;
        for (const Completion& c : completionsFor(input)) {
            got.append(c.input);
            QVERIFY(c.input.endsWith(c.phrase + u' '));
        }
        // Comparing whole lists pins the order of the suggestions as well as their texts.
        QCOMPARE(got, inputs);
    }

    void englishWords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("english");
        QTest::newRow("words") << QStringLiteral("hello world") << true;
        QTest::newRow("bot") << QStringLiteral("the bot, ok") << true;
        QTest::newRow("two letters only") << QStringLiteral("ok") << false;
        QTest::newRow("short words only") << QStringLiteral("is it ok") << false;
        // Six Latin letters in a row are not enough to count as English.
        QTest::newRow("swapped russian") << QStringLiteral("ghbdtn") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void englishWords() {
        QFETCH(QString, text);
        QFETCH(bool, english);
        QCOMPARE(looksLikeEnglishWords(text), english);
    }

    void badInput() {
        // The last character is half of a surrogate pair, on top of unbalanced brackets and a
        // stray backslash.
        const QString odd = QStringLiteral("((( [a- \\ $^ *+? ") + QChar(0xDBFF);
        const QList<SectionEntry> weird = {{QStringLiteral("w"), QStringLiteral("a+b (c"), QStringLiteral("[x]* $y ^z")}};
        (void)sectionNamed(odd, weird);
        (void)sectionNamed(QString(100000, QLatin1Char('x')), sections());
        (void)completionsFor(odd);
        (void)completionsFor(QStringLiteral("a ").repeated(50000) + u'b');
        (void)looksLikeEnglishWords(odd);
        // The results above are dropped on purpose: the calls have to return, even for about
        // 100,000 characters, and leave no failed pattern behind.
        QCOMPARE(Patterns::failedTexts(), QStringList());
    }
};

QUANDREL_TEST(SectionNamesTest);
#include "tst_section_names.moc"
