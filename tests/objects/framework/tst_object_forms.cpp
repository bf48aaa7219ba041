// The forms objects share: the one reader of typed amounts, the typed-back confirmation word,
// and the secret form's checks, notes and failures.
#include <QLineEdit>
#include <QtTest>

#include "async_test.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_forms.h"
#include "scope_fixture.h"
#include "services/api_exception.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Decodes a literal as UTF-8, so that the no-break spaces in the amounts below arrive as single
// characters.
QString formsU8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

class TstObjectForms final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _scope;

private Q_SLOTS:
    // Runs before each data row as well as each plain test, so every row starts with a fixture of
    // its own.
    void init() { _scope = std::make_unique<test::ScopeFixture>(); }
    void cleanup() { _scope.reset(); }

    void boundedFieldKeepsWhatCounts_data() {
        QTest::addColumn<int>("most");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        // Blanks around the text do not count towards the limit: this paste is 8 characters long
        // but holds 6 that count, so it stays whole. Once the counted part is too long, the blanks
        // go too and the first 6 characters remain, as in the third row.
        QTest::newRow("code with blanks around") << 6 << " 123456 " << " 123456 ";
        QTest::newRow("code too long") << 6 << "1234567" << "123456";
        QTest::newRow("too long with blanks") << 6 << "  1234567 " << "123456";
        QTest::newRow("risk with blanks") << 3 << " 100 " << " 100 ";
        // The emoji takes two UTF-16 units, making the text 4 units long. A plain cut at 3 would
        // leave half a surrogate pair, so the whole emoji goes and "ab" remains.
        QTest::newRow("no half of a pair") << 3 << QString::fromUtf8("ab😀") << "ab";
    }
    void boundedFieldKeepsWhatCounts() {
        QFETCH(int, most);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        ObjFieldSpec spec;
        spec.label = QStringLiteral("Код");
        spec.maxLength = most;
        ObjField field(spec);
        // insert() puts the text in at the cursor, as a paste does, rather than replacing the
        // content from code.
        field.editor()->insert(pasted);
        QCOMPARE(field.editor()->text(), kept);
    }

    void minorOfTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<qint64>("minor");  // -1: none
        // Grouping blanks are dropped and the comma is the decimal mark: 1234.56 roubles times 100
        // gives 123456.
        QTest::newRow("groups and comma") << formsU8("1 234,56") << "RUB" << qint64(123456);
        QTest::newRow("narrow no-break groups") << formsU8("1\u202F234\u00A0000") << "RUB" << qint64(123400000);
        // The scale depends on the currency: dollars count 1000 minor units each, so 12.5 gives
        // 12500, where roubles would give 1250.
        QTest::newRow("dollars") << "12,5" << "USD" << qint64(12500);
        // Both marks read as none: which one is the decimal mark is not guessed.
        QTest::newRow("both marks") << "1,234.56" << "RUB" << qint64(-1);
        QTest::newRow("far too large") << "1e30" << "RUB" << qint64(-1);
        // The value 1000 would be well within range; it is the notation that is refused.
        QTest::newRow("exponent") << "1e3" << "RUB" << qint64(-1);
        // A part of a kopeck is refused, never rounded to a sum nobody typed.
        QTest::newRow("half a kopeck") << "0,005" << "RUB" << qint64(-1);
        // The upper bound is inclusive: 10^13 roubles are exactly 10^15 minor units and still
        // read, while the next row, one kopeck more, does not.
        QTest::newRow("10^15 minor units") << "10000000000000" << "RUB" << qint64(1'000'000'000'000'000);
        QTest::newRow("one more") << "10000000000000,01" << "RUB" << qint64(-1);
        QTest::newRow("zero") << "0" << "RUB" << qint64(-1);
        QTest::newRow("negative") << "-5" << "RUB" << qint64(-1);
        QTest::newRow("letters") << "abc" << "RUB" << qint64(-1);
        QTest::newRow("empty") << "  " << "RUB" << qint64(-1);
        QTest::newRow("infinity") << "inf" << "RUB" << qint64(-1);
    }
    void minorOfTyped() {
        QFETCH(QString, typed);
        QFETCH(QString, currency);
        QFETCH(qint64, minor);
        // The qualification is needed: inside the class the plain name finds the test method,
        // which hides the free function.
        const std::optional<qint64> read = quandrel::minorOfTyped(typed, currency);
        QCOMPARE(read.has_value(), minor >= 0);
        // Read only when present, since dereferencing an empty optional is undefined.
        if (read) QCOMPARE(*read, minor);
    }

    void typeBack_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enables");
        // Outer blanks are ignored, but case counts and the label must be typed in full.
        QTest::newRow("exact") << formsU8("Основной") << true;
        QTest::newRow("spaces around") << formsU8("  Основной ") << true;
        QTest::newRow("other case") << formsU8("основной") << false;
        QTest::newRow("part") << formsU8("Основ") << false;
    }
    void typeBack() {
        QFETCH(QString, typed);
        QFETCH(bool, enables);
        QCOMPARE(typeBackMatches(typed, formsU8("Основной")), enables);
        // A label stored with blanks around it asks for the label itself.
        QCOMPARE(typeBackMatches(typed, formsU8(" Основной  ")), enables);
    }

    void secretFormChecks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("minLength");
        QTest::addColumn<QString>("error");
        // The minimum of 1 shows that blanks are trimmed before the check: three spaces would
        // otherwise be long enough.
        QTest::newRow("only spaces") << "   " << 1 << formsU8("Поле пустое");
        QTest::newRow("too short") << "abc" << 10 << formsU8("Слишком коротко — проверьте, что скопировано целиком");
    }
    void secretFormChecks() {
        QFETCH(QString, typed);
        QFETCH(int, minLength);
        QFETCH(QString, error);
        int sent = 0;
        ObjSecretFormSpec spec;
        spec.label = QStringLiteral("Key");
        spec.buttonLabel = QStringLiteral("Save");
        spec.minLength = minLength;
        // The captures of a coroutine lambda live in the closure, not in the coroutine's frame, so
        // the closure has to outlive the task. Here settle() finishes the task while the spec and
        // the form still exist.
        spec.onSubmit = [&sent](QString, QString) -> QCoro::Task<std::optional<QString>> {
            ++sent;
            co_return std::nullopt;
        };
        ObjSecretForm form(spec);
        form.first()->setText(typed);
        // A failed check is no failure of the task: submit() ends normally, and the message is
        // found in error() and under the field.
        QVERIFY(test::settle(form.submit()).ok());
        QCOMPARE(form.error().value_or(QString()), error);
        QCOMPARE(form.first()->shownNote(), error);
        // The checks come before the callback, so a refused text never reaches onSubmit.
        QCOMPARE(sent, 0);
    }

    void secondFieldMustBeFilled() {
        ObjSecretFormSpec spec;
        spec.label = QStringLiteral("Current");
        spec.secondLabel = formsU8("Новый пароль");
        spec.onSubmit = [](QString, QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
        ObjSecretForm form(spec);
        form.first()->setText(QStringLiteral("old"));
        QVERIFY(test::settle(form.submit()).ok());
        // The message quotes the second field's label and stands under that field; the first,
        // which is filled, shows no note.
        QCOMPARE(form.second()->shownNote(), formsU8("Заполните поле «Новый пароль»"));
        QVERIFY(form.first()->shownNote().isEmpty());
    }

    void secretFormOutcomes_data() {
        // Kinds 0 and 1 are successes and differ only in whose text becomes the note; 2 and 3 fail
        // by throwing, and the exception's text becomes the error.
        QTest::addColumn<int>("kind");  // 0 none, 1 text, 2 ApiException, 3 form error
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("keepsText");
        QTest::newRow("none gives the done text") << 0 << formsU8("Сохранено") << "" << false;
        QTest::newRow("returned text") << 1 << formsU8("Ключ принят") << "" << false;
        QTest::newRow("refused") << 2 << "" << formsU8("Ключ не подходит") << true;
        QTest::newRow("own check") << 3 << "" << formsU8("Введите число") << true;
    }
    void secretFormOutcomes() {
        QFETCH(int, kind);
        QFETCH(QString, note);
        QFETCH(QString, error);
        QFETCH(bool, keepsText);
        int after = 0;
        ObjSecretFormSpec spec;
        spec.label = QStringLiteral("Key");
        spec.doneText = formsU8("Сохранено");
        spec.onSubmit = [kind](QString typed, QString) -> QCoro::Task<std::optional<QString>> {
            // The field holds "  value ", so this throws unless the form trims before calling; the
            // note and error checks below would then fail.
            if (typed != QStringLiteral("value")) throw std::runtime_error("untrimmed");
            if (kind == 2) throw ApiException(formsU8("Ключ не подходит"), 400);
            if (kind == 3) throw ObjFormError(formsU8("Введите число"));
            // With no text returned, the note falls back to doneText; a returned text takes its
            // place.
            co_return kind == 1 ? std::optional<QString>(formsU8("Ключ принят")) : std::nullopt;
        };
        spec.after = [&after]() -> QCoro::Task<> {
            ++after;
            co_return;
        };
        ObjSecretForm form(spec);
        form.first()->setText(QStringLiteral("  value "));
        QVERIFY(test::settle(form.submit()).ok());
        QCOMPARE(form.note().value_or(QString()), note);
        QCOMPARE(form.error().value_or(QString()), error);
        // Success empties the field; after a failure the text stays, so that it can be corrected
        // and sent again.
        QCOMPARE(form.first()->text().isEmpty(), !keepsText);
        // The follow-up runs once after a success and not at all after a failure.
        QCOMPARE(after, keepsText ? 0 : 1);
        // The busy state must be cleared on the throwing paths too, not just after a normal
        // return.
        QVERIFY(!form.busy());
    }
};

QUANDREL_TEST(TstObjectForms);
#include "tst_object_forms.moc"
