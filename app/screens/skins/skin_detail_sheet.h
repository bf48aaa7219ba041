#pragma once
// Everything the skins board knows of one skin, in a sheet over the board: its head, note and
// marks, the sweep, the three venues, the detail lines with the purchase cost and its editor,
// the week's sales chart, the way to its history, the copies held and the bot's own read of why
// it sells or not (asked once per opening; a failure leaves it out).
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/figures_answers.h"
#include "models/skin_board_row.h"
#include "platform/app_context.h"
#include "platform/reading.h"

class QScrollArea;
class QVBoxLayout;

namespace quandrel {

class SkinDetailSheet final : public QWidget {
    Q_OBJECT
public:
    using Changed = std::function<QCoro::Task<>()>;
    SkinDetailSheet(const AppContext& context, SkinBoardRow row, QString currency, Changed changed,
                    QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<qint64>& costMinor() const { return _costMinor; }
    [[nodiscard]] bool costEstimated() const { return _costEstimated; }
    [[nodiscard]] const std::optional<WhyNotSelling>& diagnosis() const { return _diagnosis.value(); }
    [[nodiscard]] bool diagnosing() const { return !_diagnosis.value() && !_diagnosis.failed(); }
    // The cost line's text as shown.
    [[nodiscard]] QString costText() const;

    QCoro::Task<> loadDiagnosis();
    // The purchase cost dialog; a saved price shows at once, is announced and reloads the board.
    QCoro::Task<> editCost();

    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void diagnosed();
    void costSaved();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void rebuildLines();
    void rebuildDiagnosis();

    AppContext _ctx;
    SkinBoardRow _row;
    QString _currency;
    Changed _changed;
    std::optional<qint64> _costMinor;
    bool _costEstimated = false;
    // A failure leaves the read out: no error text, no retry.
    Reading<WhyNotSelling> _diagnosis;
    QScrollArea* _scroll;
    QWidget* _inner;
    QVBoxLayout* _linesBox = nullptr;
    QVBoxLayout* _whyBox = nullptr;
};

// Opens the sheet over the window and waits until it is closed.
QCoro::Task<> showSkinDetailSheet(AppContext context, SkinBoardRow row, QString currency, SkinDetailSheet::Changed changed,
                                  QPointer<QWidget> over = nullptr);

}  // namespace quandrel
