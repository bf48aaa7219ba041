#pragma once
// "Тихие клиенты": approved customers whose bot has stood still for 14+ days, each with the
// server's draft of one personal message. Nothing is sent without the operator's "Да,
// отправить"; after a send the row refuses another until the resend interval has passed.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/admin_records.h"
#include "platform/reading.h"

class QPlainTextEdit;
class QVBoxLayout;

namespace quandrel {

// "05.03.2025": the local date.
[[nodiscard]] QString winBackDay(const QDateTime& at);

class QuietRow final : public QWidget {
    Q_OBJECT
public:
    enum class Stage { edit, confirm, sending };
    using Send = std::function<QCoro::Task<WinBackSent>(QString userId, std::optional<QString> text)>;
    using Clock = std::function<QDateTime()>;
    QuietRow(QuietCustomer customer, qint64 resendDays, Send send, Clock clock, QWidget* parent = nullptr);

    [[nodiscard]] Stage stage() const { return _stage; }
    [[nodiscard]] bool edited() const;
    [[nodiscard]] std::optional<QDateTime> waitUntil() const;
    [[nodiscard]] QPlainTextEdit* field() const { return _field; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void redraw();
    QCoro::Task<> send();
    QuietCustomer _customer;
    qint64 _resendDays;
    Send _send;
    Clock _clock;
    Stage _stage = Stage::edit;
    std::optional<WinBackSent> _sent;
    std::optional<QString> _failure;
    QPlainTextEdit* _field = nullptr;
    QVBoxLayout* _badges = nullptr;
    QVBoxLayout* _controls = nullptr;
};

class WinBackPanel final : public QWidget {
    Q_OBJECT
public:
    using Load = std::function<QCoro::Task<WinBackReport>()>;
    // Loads once in its life; a caller that wants a fresh load builds a new panel.
    WinBackPanel(Load load, QuietRow::Send send, QuietRow::Clock clock = {}, QWidget* parent = nullptr);
    [[nodiscard]] const std::optional<WinBackReport>& report() const { return _read.value(); }

Q_SIGNALS:
    void loaded();

private:
    void build();
    QuietRow::Send _send;
    QuietRow::Clock _clock;
    Reading<WinBackReport> _read{this};
    QVBoxLayout* _column = nullptr;
};

}  // namespace quandrel
