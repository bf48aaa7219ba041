#pragma once
// The bank statement import: the user picks a statement file, the server finds the payments made
// to the buying venues, and in a sheet the user ticks his own top-ups, types the dollars each
// venue credited and records them as venue deposits.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "models/settings_blocks.h"
#include "platform/app_context.h"

class QCheckBox;
class QLabel;

namespace quandrel {

class ClampedText;
class KitButton;
class TextField;

// The statements the server is sent are at most this big.
inline constexpr qint64 kStatementMaxBytes = 16 * 1024 * 1024;

// Runs the whole flow over `caller`: picker, upload, sheet. Gives the number of deposits
// added: 0 when cancelled, when nothing was found, when the file could not be read or the
// upload failed.
QCoro::Task<int> importBankStatement(AppContext context, QWidget* caller);

class StatementPaymentsSheet final : public QWidget {
    Q_OBJECT
public:
    StatementPaymentsSheet(const AppContext& context, std::vector<StatementPayment> payments, qint64 otherPayments,
                           QWidget* parent = nullptr);

    // Typed dollars as cents: blanks removed, a comma read as the point; only a finite value
    // above 0 that makes at least one cent and no more than 2^53 counts.
    [[nodiscard]] static std::optional<qint64> parseCents(const QString& text);
    [[nodiscard]] static QString venueLabel(const QString& venue);
    [[nodiscard]] static QString dayText(const QDateTime& paidAt);

    [[nodiscard]] const std::vector<StatementPayment>& payments() const { return _payments; }
    // Ticked payments whose dollars read.
    [[nodiscard]] int ready() const;
    // Deposits recorded since the sheet opened.
    [[nodiscard]] int recorded() const { return _recorded; }
    [[nodiscard]] bool saving() const { return _saving; }
    [[nodiscard]] const std::optional<QString>& error() const { return _error; }
    [[nodiscard]] QString buttonText() const;
    // As wide as the window allows, up to the sheet's width.
    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    // A save went through without a failure: the sheet is done with this many deposits.
    void done(int recorded);
    void recordedChanged(int recorded);

private:
    struct Row {
        QCheckBox* tick = nullptr;
        ClampedText* under = nullptr;
        QWidget* dollars = nullptr;
        TextField* field = nullptr;
        bool marked = false;
    };
    QCoro::Task<> save();
    void refresh();

    AppContext _ctx;
    std::vector<StatementPayment> _payments;
    std::vector<Row> _rows;
    int _recorded = 0;
    bool _saving = false;
    std::optional<QString> _error;
    QWidget* _scroll;
    QLabel* _errorLine;
    KitButton* _button;
};

}  // namespace quandrel
