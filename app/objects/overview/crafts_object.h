#pragma once
// The crafts object: the trade-up contracts the user could build from copies already on one
// account, what crafting brings against selling the inputs, the possible outputs, and a
// preparation that takes up to ten copies off sale and gives back a checklist for building the
// contract by hand in the game. The bot never crafts itself.
#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>
#include <optional>

#include "models/craft_records.h"
#include "platform/reading.h"

class QVBoxLayout;

namespace quandrel {

class ObjKeep;

// "$" and two decimals with a point, the minus after the dollar; "нет данных о цене" when missing.
[[nodiscard]] QString craftUsd(const std::optional<double>& amount);
[[nodiscard]] QString craftKey(const CraftCandidate& candidate);

class CraftsObject final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFirstShown = 6;
    static constexpr int kMoreStep = 10;
    static constexpr int kOutputsShown = 6;

    explicit CraftsObject(QWidget* parent = nullptr);

    QCoro::Task<> load(bool force = false);
    QCoro::Task<> prepare(CraftCandidate candidate);
    void showMore();

    [[nodiscard]] const std::optional<CraftRecommendations>& data() const { return _read.value(); }
    [[nodiscard]] bool failed() const { return _read.failed(); }
    [[nodiscard]] int shown() const { return _shown; }
    [[nodiscard]] bool preparing(const QString& key) const { return _preparing.contains(key); }

Q_SIGNALS:
    void settled();
    void prepared(const QString& key);

private:
    void render();
    [[nodiscard]] QWidget* candidateRow(const CraftCandidate& candidate);

    Reading<CraftRecommendations> _read;
    QSet<QString> _preparing;
    int _shown = kFirstShown;
    ObjKeep* _keep = nullptr;
    QVBoxLayout* _column = nullptr;
};

}  // namespace quandrel
