// The inline view registry: a spec type takes one builder, the first registration stays, and a
// spec without a registered view builds none instead of failing.
#include <QLabel>
#include <QtTest>
#include <memory>

#include "shell/core/inline_views.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

struct GreetingSpec {
    QString name;
};
struct NobodysSpec {
    int n = 0;
};

QWidget* greeting(const GreetingSpec& spec) { return new QLabel(QStringLiteral("Привет, ") + spec.name); }
QWidget* otherGreeting(const GreetingSpec&) { return new QLabel(QStringLiteral("другой")); }

}  // namespace

class TstInlineViews final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneBuilderPerSpec() {
        QVERIFY(!InlineViews<GreetingSpec>::has());
        QVERIFY(InlineViews<GreetingSpec>::add(greeting));
        QVERIFY(!InlineViews<GreetingSpec>::add(otherGreeting));
        QVERIFY(!InlineViews<GreetingSpec>::add(nullptr));
        std::unique_ptr<QWidget> view(InlineViews<GreetingSpec>::build(GreetingSpec{QStringLiteral("Main")}));
        auto* label = qobject_cast<QLabel*>(view.get());
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Привет, Main"));
    }

    void unregisteredSpecBuildsNothing() {
        QVERIFY(!InlineViews<NobodysSpec>::has());
        QCOMPARE(InlineViews<NobodysSpec>::build(NobodysSpec{}), nullptr);
    }
};

QUANDREL_TEST(TstInlineViews);
#include "tst_inline_views.moc"
