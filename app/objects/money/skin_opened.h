#pragma once
// The panel under an opened skin of the skins object: what the board knows of the skin and the
// bot's own account of why it sells or not.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/figures_answers.h"
#include "models/skin_board_row.h"
#include "platform/reading.h"

namespace quandrel {

class KeptColumn;
class ObjKeep;

// Cut to 59 characters and "…" when longer than 60.
[[nodiscard]] QString skinWhySummary(const QString& explanation);

class SkinOpened final : public QWidget {
    Q_OBJECT
public:
    SkinOpened(SkinBoardRow row, QString currency, std::function<QCoro::Task<>()> onChanged, QWidget* parent = nullptr);

    [[nodiscard]] bool whyDone() const { return _why.value() || _why.failed(); }

Q_SIGNALS:
    void whyArrived();

private:
    // The purchase price dialog; a saved price shows at once and reloads the board.
    QCoro::Task<> editCost();
    void render();

    SkinBoardRow _row;
    QString _currency;
    std::function<QCoro::Task<>()> _onChanged;
    std::optional<qint64> _cost;
    bool _estimated = false;
    Reading<WhyNotSelling> _why;
    ObjKeep* _keep = nullptr;
    KeptColumn* _body = nullptr;
};

}  // namespace quandrel
