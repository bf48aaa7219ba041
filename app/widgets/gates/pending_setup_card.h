#pragma once
// Where a Steam account connected ahead of its market account stands: the trade hold Steam put
// on it, when the market will take its trade link, and the way to the next step. Takes no room
// while there is no such set-up.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/steam_records.h"
#include "platform/app_context.h"
#include "widgets/gates/guard_code_card.h"  // the card is held and tested inline below

class QVBoxLayout;

namespace quandrel {

class SteamGuardCodeCard;

class PendingSteamSetupCard final : public QWidget {
    Q_OBJECT
public:
    // Opens the setup steps and completes when they close; the host knows which ones.
    using OpenSetup = std::function<QCoro::Task<>(QWidget* context)>;

    PendingSteamSetupCard(const AppContext& context, OpenSetup onOpenSetup, QWidget* parent = nullptr);

    // Days until the hold ends: whole hours left (cut), divided by 24 and rounded up.
    [[nodiscard]] static qint64 daysLeft(const QDateTime& holdEnd, const QDateTime& now);
    // Free to attach: no hold end, or less than a day left.
    [[nodiscard]] static bool freeToAttach(const std::optional<QDateTime>& holdEnd, const QDateTime& now);
    // The line under the title for a status, at a moment.
    [[nodiscard]] static QString lineFor(const SteamSetupStatus& status, const QDateTime& now);

    [[nodiscard]] const std::optional<SteamSetupStatus>& status() const { return _status; }
    [[nodiscard]] bool codeCardShown() const;
    // Loads the status again (after the market was connected elsewhere, say).
    void reload();

protected:
    void changeEvent(QEvent* event) override;

private:
    QCoro::Task<> load();
    QCoro::Task<> connectMarket();
    void toggleCodeCard();
    void rebuild();

    AppContext _ctx;
    OpenSetup _onOpenSetup;
    std::optional<SteamSetupStatus> _status;
    QVBoxLayout* _layout;
    QWidget* _body = nullptr;
    QVBoxLayout* _bodyColumn = nullptr;
    QPointer<SteamGuardCodeCard> _codeCard;
};

}  // namespace quandrel
