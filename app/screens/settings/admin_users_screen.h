#pragma once
// The users administration screen in its least form: the quiet customers, built afresh by
// every refresh so that they load again.
#include "screens/common/panel_column_screen.h"

namespace quandrel {

class WinBackPanel;

class AdminUsersScreen final : public PanelColumnScreen {
    Q_OBJECT
public:
    explicit AdminUsersScreen(const AppContext& context, QWidget* parent = nullptr);
    void refresh();
    [[nodiscard]] int reloads() const { return _reloads; }
    [[nodiscard]] WinBackPanel* winBack() const { return _winBack; }

private:
    void buildWinBack();
    int _reloads = 0;
    WinBackPanel* _winBack = nullptr;
};

}  // namespace quandrel
