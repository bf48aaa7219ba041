// The requests the README gives as typed examples, read from README.md itself and typed into the
// demo desk as a new user meets it (chat-only mode, the demo's own accounts and answers): each
// gets a real answer, never the not-understood card nor the model.
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QtTest>

#include "demo_desk.h"
#include "l10n/app_localizations.h"
#include "l10n/model_road_texts.h"
#include "platform/paced_animation.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/core/chat_only_mode.h"
#include "test_registry.h"

using namespace quandrel;
using namespace Qt::StringLiterals;

namespace {

// Quoted words of the README that are not requests: what a button says.
const QStringList kReadmeNotAsks = {u"Обновить"_s};
// Plan edits: typed to a plan, which this request opens and this edit changes first.
const QStringList kReadmePlanEdits = {u"верни как было"_s};
const QStringList kReadmePlanFirst = {u"хочу закупиться на 50 000 ₽"_s, u"на 30к"_s};

// Every «…» of the README, in order, each once.
QStringList readmeQuotes() {
    QFile f(QString::fromUtf8(QUANDREL_SOURCE_DIR) + u"/README.md"_s);
    if (!f.open(QIODevice::ReadOnly)) qFatal("README.md missing");
    const QString text = QString::fromUtf8(f.readAll());
    static const QRegularExpression quoted(u"«([^«»]+)»"_s);
    QStringList out;
    for (auto it = quoted.globalMatch(text); it.hasNext();) {
        const QString q = it.next().captured(1).simplified();
        if (!out.contains(q)) out.append(q);
    }
    return out;
}

}  // namespace

class TstDeskReadmeAsks final : public QObject {
    Q_OBJECT

    // The answer entry the desk shows for a typed request, once it is no longer pending (the waits
    // are bounds on a state, as long as a loaded machine may need).
    static OracleEntryPtr typeIn(DesktopShell* shell, const QString& text) {
        const qsizetype before = shell->thread().entries().size();
        auto* field = qobject_cast<QPlainTextEdit*>(shell->oracleView()->askField());
        if (!field) return {};
        field->setPlainText(text);
        QTest::keyClick(field, Qt::Key_Return);
        if (!QTest::qWaitFor([&] { return shell->thread().entries().size() >= before + 2; }, 30000))
            return {};
        const OracleEntryPtr last = shell->thread().entries().last();
        if (!QTest::qWaitFor([&] { return !last->isPending(); }, 30000)) return {};
        return last;
    }

private Q_SLOTS:
    void initTestCase() {
        test::FakeServer::trustTestRoot();
        PacedAnimation::setTimeScaleForTests(0.1);
    }
    void cleanupTestCase() { PacedAnimation::setTimeScaleForTests(1); }
    void cleanup() { AppLocalizations::setCurrentLanguage(u"ru"_s); }

    // The README still gives typed examples, and the known plan edit is among them.
    void readmeHasExamples() {
        const QStringList quotes = readmeQuotes();
        QVERIFY2(quotes.size() >= 4, qPrintable(quotes.join(u", ")));
        for (const QString& edit : kReadmePlanEdits) QVERIFY2(quotes.contains(edit), qPrintable(edit));
    }

    void examplesAnswer_data() {
        QTest::addColumn<QString>("ask");
        for (const QString& q : readmeQuotes()) {
            if (!kReadmeNotAsks.contains(q)) QTest::newRow(q.toUtf8().constData()) << q;
        }
    }
    void examplesAnswer() {
        QFETCH(QString, ask);
        test::DemoDesk desk(true);
        desk.open();
        if (QTest::currentTestFailed()) return;
        DesktopShell* shell = desk.shell;
        QTRY_VERIFY(shell->oracleView()->isVisible());
        QVERIFY(desk.f.scope->get<ChatOnlyMode>().on());
        QStringList titles;  // of the plan's cards, when the ask edits one
        if (kReadmePlanEdits.contains(ask)) {
            for (const QString& first : kReadmePlanFirst) {
                const OracleEntryPtr plan = typeIn(shell, first);
                QVERIFY2(plan && plan->card() && !plan->card()->notUnderstood, qPrintable(first));
                titles << plan->card()->title;
            }
        }
        const OracleEntryPtr answer = typeIn(shell, ask);
        QVERIFY2(answer, qPrintable(ask + u": no answer came"_s));
        QVERIFY2(!answer->isModel(), qPrintable(ask + u": handed to the model"_s));
        QVERIFY2(answer->card(), qPrintable(ask + u": no card"_s));
        const IntentAnswer& card = *answer->card();
        QVERIFY2(!card.notUnderstood, qPrintable(ask + u" → "_s + card.title));
        QVERIFY2(card.title != tx(model_road_texts::askFailed), qPrintable(ask + u": its card failed"_s));
        QCOMPARE(answer->layer(), std::optional(u"rules"_s));
        // The undo brings back the plan as it was before the edit.
        if (!titles.isEmpty()) QCOMPARE(card.title, titles.first());
    }
};

QUANDREL_TEST(TstDeskReadmeAsks);
#include "tst_desk_readme_asks.moc"
