#pragma once
// The operators' tile that saves the service's weekly summary across all customers, prepared by
// the server, as a page for a meeting (HTML) or a table (CSV). It builds nothing itself.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/app_context.h"

namespace quandrel {

class KitButton;

class InvestorShowcaseTile final : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;  // local time
    explicit InvestorShowcaseTile(AppContext context, Clock clock = {}, QWidget* parent = nullptr);
    [[nodiscard]] const std::optional<QString>& exporting() const { return _format; }
    // "dezudada-vodave-2025-03-05.csv".
    [[nodiscard]] static QString proposedName(const QDateTime& now, const QString& format);

private:
    void redraw();
    QCoro::Task<> save(QString format);
    AppContext _ctx;
    Clock _clock;
    std::optional<QString> _format;
    KitButton* _html = nullptr;
    KitButton* _csv = nullptr;
};

}  // namespace quandrel
