#pragma once
// The sites the bot sells and buys on, opened in the venue browser under the profile of a
// chosen account, so that each account keeps its own sign-in on every site.
#include <QCoro/QCoroTask>
#include <QList>
#include <optional>

#include "screens/common/panel_column_screen.h"
#include "screens/common/venue_pages.h"

class QPushButton;
class QWidget;

namespace quandrel {

class WrapLayout;

class MarketsScreen final : public PanelColumnScreen {
    Q_OBJECT
public:
    explicit MarketsScreen(const AppContext& context, QWidget* parent = nullptr);
    // The profile sites open under: an account id, or none for the shared one.
    [[nodiscard]] const std::optional<QString>& chosen() const { return _chosen; }
    // The chip shown selected: the chosen account when it has a chip, else "" (the shared one).
    [[nodiscard]] QString selectedChip() const;
    [[nodiscard]] const QList<QPushButton*>& chips() const { return _chips; }
    [[nodiscard]] const QList<QWidget*>& sitePanels() const { return _sites; }
    void choose(const std::optional<QString>& profile);
    QCoro::Task<> open(VenueSite site);

Q_SIGNALS:
    void started();

private:
    QCoro::Task<> start();
    void renderChips();

    std::optional<QString> _chosen;
    QWidget* _chipBox = nullptr;
    WrapLayout* _chipRow = nullptr;
    QList<QPushButton*> _chips;
    QList<QWidget*> _sites;
};

}  // namespace quandrel
