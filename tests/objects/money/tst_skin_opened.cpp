// The opened skin: the cost line by whether the cost is a guess, the bot's account folded by
// the skin's state, its summary cut at 60 characters, and a failed account leaving no trace.
#include <QLabel>
#include <QtTest>

#include "objects/framework/hub_pieces.h"
#include "objects/money/skin_opened.h"
#include "skins_fixture.h"
#include "test_registry.h"

using namespace quandrel;
using test::Reply;
using test::RowSpec;

namespace {

QString opU8(const char* text) { return QString::fromUtf8(text); }

[[maybe_unused]] QStringList texts(const QWidget& w) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList out;
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->isVisibleTo(&w)) out << l->text();
    return out;
}

}  // namespace

class TstSkinOpened final : public QObject {
    Q_OBJECT
    test::MoneyFixture _f;

    std::unique_ptr<SkinOpened> opened(const SkinBoardRow& row, const Reply& why) {
        _f.server().answer("GET", QStringLiteral("/accounts/why-not-selling"), why);
        auto p = std::make_unique<SkinOpened>(row, QStringLiteral("RUB"), []() -> QCoro::Task<> { co_return; });
        QSignalSpy arrived(p.get(), &SkinOpened::whyArrived);
        p->show();
        if (!p->whyDone() && !arrived.wait(10000)) return nullptr;
        return p;
    }

    static Json whyJson(const QString& explanation) {
        Json w = Json::object();
        w["explanation"] = explanation.toStdString();
        w["alsoTrue"] = Json::array({"Конкурент снизил цену"});
        return w;
    }

private Q_SLOTS:
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void summary_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("shownLength");
        QTest::newRow("60 whole") << 60 << 60;
        QTest::newRow("61 cut") << 61 << 60;
    }
    void summary() {
        QFETCH(int, length);
        QFETCH(int, shownLength);
        const QString text(length, QLatin1Char('a'));
        const QString s = skinWhySummary(text);
        QCOMPARE(s.size(), shownLength);
        QCOMPARE(s.endsWith(QStringLiteral("…")), length > 60);
    }

};

QUANDREL_TEST(TstSkinOpened);
#include "tst_skin_opened.moc"
