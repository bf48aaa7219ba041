// The inline view registry: a parameter type takes one builder, the first registration stays,
// and a type without a registered view builds none instead of failing.
#include <QLabel>
#include <QtTest>
#include <memory>

#include "shell/core/inline_views.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

struct GreetingParams {
    QString name;
};
struct NobodysParams {
    int n = 0;
};

QWidget* greeting(const GreetingParams& params) { return new QLabel(QStringLiteral("Привет, ") + params.name); }
QWidget* otherGreeting(const GreetingParams&) { return new QLabel(QStringLiteral("другой")); }

}  // namespace

class TstInlineViews final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneBuilderPerType() {
        QVERIFY(!InlineViews<GreetingParams>::has());
        QVERIFY(InlineViews<GreetingParams>::add(greeting));
        QVERIFY(!InlineViews<GreetingParams>::add(otherGreeting));
        QVERIFY(!InlineViews<GreetingParams>::add(nullptr));
        std::unique_ptr<QWidget> view(InlineViews<GreetingParams>::build(GreetingParams{QStringLiteral("Main")}));
        auto* label = qobject_cast<QLabel*>(view.get());
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Привет, Main"));
    }

    void unregisteredTypeBuildsNothing() {
        QVERIFY(!InlineViews<NobodysParams>::has());
        QCOMPARE(InlineViews<NobodysParams>::build(NobodysParams{}), nullptr);
    }
};

QUANDREL_TEST(TstInlineViews);
#include "tst_inline_views.moc"
