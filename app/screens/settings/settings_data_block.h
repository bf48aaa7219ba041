#pragma once
// The settings' "Данные" block: the ways to the setup wizard, the results page, support, the
// audit log, blocked buyers, consolidation and the risk limit; the backups; and, for an
// operator, the investor summary.
#include <QWidget>

#include "platform/app_context.h"

namespace quandrel {

class InvestorShowcaseTile;
class SettingsBackups;

class SettingsDataBlock final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsDataBlock(const AppContext& context, QWidget* parent = nullptr);
    [[nodiscard]] InvestorShowcaseTile* showcase() const { return _showcase; }
    [[nodiscard]] SettingsBackups* backups() const { return _backups; }

private:
    void follow();
    void open(QWidget* page);
    AppContext _ctx;
    SettingsBackups* _backups;
    InvestorShowcaseTile* _showcase;
};

// Pushes a page of the settings on the context's navigator (the root one when it has none),
// under the page's object name.
void pushSettingsPage(const AppContext& context, QWidget* page);

}  // namespace quandrel
