// The hashes behind a kept part's look: what a view shows differently must hash differently, or the
// view keeps a stale part; the same must hash the same, or it remakes what it could keep.
#include <QDateTime>
#include <QtTest>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "test_registry.h"
#include "utils/hash_fields.h"

using namespace quandrel;

namespace {

enum class HashedSide { Buy, Sell };

struct HashedLine {
    QString name;
    std::optional<qint64> price;
    HashedSide side = HashedSide::Buy;
    // std::tie holds references to the members, so nothing is copied and the tuple must not
    // outlive the record. A field left out here would not count in the hash.
    [[nodiscard]] auto hashed() const { return std::tie(name, price, side); }
};

}  // namespace

// Lets Qt Test keep the callable in a data column; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::function<size_t()>)

class HashFieldsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tellsApart_data() {
        using H = std::function<size_t()>;
        QTest::addColumn<H>("one");
        QTest::addColumn<H>("other");
        QTest::addColumn<bool>("same");
        // Wraps a hashing call so that rows with different argument types fit one column. The
        // arguments are captured by value and hashed only when tellsApart calls the wrapper; both
        // sides start from seed 0, so only the fields can make a difference.
        const auto h = [](auto... v) { return H([=] { return hashFields(0, v...); }); };
        const std::optional<qint64> none;
        QTest::newRow("equal values") << h(QStringLiteral("AK"), 5) << h(QStringLiteral("AK"), 5) << true;
        QTest::newRow("an optional absent against zero") << h(none) << h(std::optional<qint64>(0)) << false;
        // Both sides hold one 1 and one absent value: if an absent field added nothing to the
        // hash, they would come out equal.
        QTest::newRow("an optional that moved") << h(std::optional<qint64>(1), none)
                                                << h(none, std::optional<qint64>(1)) << false;
        QTest::newRow("fields swapped") << h(1, 2) << h(2, 1) << false;
        QTest::newRow("an enum") << h(HashedSide::Buy) << h(HashedSide::Sell) << false;
        QTest::newRow("a vector's order") << h(std::vector<int>{1, 2}) << h(std::vector<int>{2, 1}) << false;
        // Without the length in the hash, an empty vector followed by 0 and a vector holding 0
        // would both feed a single 0.
        QTest::newRow("a vector's length") << h(std::vector<int>{}, 0) << h(std::vector<int>{0}) << false;
        QTest::newRow("a date") << h(QDateTime::fromSecsSinceEpoch(0, Qt::UTC))
                                << h(QDateTime::fromSecsSinceEpoch(60, Qt::UTC)) << false;
        const HashedLine a{QStringLiteral("AK"), 100, HashedSide::Buy};
        HashedLine priced = a;
        priced.price = 101;
        HashedLine unpriced = a;
        unpriced.price.reset();
        // The copy is another object with equal fields, so addresses must not enter the hash.
        QTest::newRow("a record read again") << h(a) << h(HashedLine(a)) << true;
        QTest::newRow("a record's figure") << h(a) << h(priced) << false;
        QTest::newRow("a record's figure gone") << h(a) << h(unpriced) << false;
        QTest::newRow("records in a vector") << h(std::vector<HashedLine>{a, priced}) << h(std::vector<HashedLine>{priced, a})
                                             << false;
        QTest::newRow("an optional record") << h(std::optional<HashedLine>(a)) << h(std::optional<HashedLine>(priced)) << false;
    }
    void tellsApart() {
        QFETCH(std::function<size_t()>, one);
        QFETCH(std::function<size_t()>, other);
        QFETCH(bool, same);
        // Unequal values may share a hash in principle; the false rows pin these inputs only.
        QCOMPARE(one() == other(), same);
    }
};

QUANDREL_TEST(HashFieldsTest);
#include "tst_hash_fields.moc"
