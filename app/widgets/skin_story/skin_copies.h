#pragma once
// The copies of a skin the user holds: every copy across the accounts (`SkinCopiesList`), the
// unlisted copies of one item on one account with float and seed (`InlineCopiesExpansion`) and
// an account's missed-sales line (`AccountMissedLine`).
#include <QDateTime>
#include <QMap>
#include <functional>
#include <QWidget>
#include <optional>

#include "models/item_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"
#include "utils/json.h"

class QVBoxLayout;

namespace quandrel {

// One copy of the copies answer.
struct SkinCopy {
    QString assetId;
    QString accountLabel;
    std::optional<QDateTime> arrivedAt;  // local time
    bool arrivalExact = false;
    std::optional<qint64> costMinor;
    std::optional<QString> costSource;
    std::optional<qint64> listedPriceMinor;
    std::optional<qint64> profitMinor;
    [[nodiscard]] static SkinCopy fromJson(const Json& object);
};

struct SkinCopies {
    QString currency = QStringLiteral("RUB");
    std::vector<SkinCopy> copies;
    // Lenient: a missing or malformed list reads as no copies.
    [[nodiscard]] static SkinCopies fromJson(const Json& answer);
};

// The label of a cost source and whether it is an estimate.
[[nodiscard]] QString copyCostSourceLabel(const std::optional<QString>& source);
[[nodiscard]] bool copyCostIsEstimate(const std::optional<QString>& source);
// "защита обмена до 05.03" while the 7-day trade protection runs at `now`, else none.
[[nodiscard]] std::optional<QString> copyProtectedUntil(const SkinCopy& copy, const QDateTime& now);

class SkinCopiesList final : public QWidget {
    Q_OBJECT
public:
    SkinCopiesList(AppContext context, QString marketName, QWidget* parent = nullptr);
    // The clock the protection ends are read against; tests set one.
    void setNow(std::function<QDateTime()> now);
    void reload();

Q_SIGNALS:
    void rebuilt();

private:
    void rebuild();
    AppContext _ctx;
    QString _name;
    Reading<SkinCopies> _read{this};
    std::function<QDateTime()> _now;
    QVBoxLayout* _box = nullptr;
};

class InlineCopiesExpansion final : public QWidget {
    Q_OBJECT
public:
    InlineCopiesExpansion(AppContext context, QString accountId, QString marketName, QStringList unlistedAssetIds,
                          qint64 total, QWidget* parent = nullptr);
    void reload();
    [[nodiscard]] bool loading() const { return _read.busy(); }

Q_SIGNALS:
    // "Открыть полный список копий": the host opens the item copies screen.
    void openFullCopies(const QString& accountId, const InventoryGroup& group);
    void rebuilt();

private:
    void rebuild();
    AppContext _ctx;
    QString _accountId;
    QString _name;
    QStringList _ids;
    qint64 _total;
    Reading<QMap<QString, AssetCopyInfo>> _read{this};
    QVBoxLayout* _box = nullptr;
};

class AccountMissedLine final : public QWidget {
    Q_OBJECT
public:
    explicit AccountMissedLine(const QString& text, QWidget* parent = nullptr);
};

}  // namespace quandrel
