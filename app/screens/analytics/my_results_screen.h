#pragma once
// The user's own results page in its least form: last month's report with its title, its lines
// and the rating line.
#include <QCoro/QCoroTask>
#include <optional>

#include "screens/common/panel_column_screen.h"
#include "utils/json.h"

namespace quandrel {

class MyResultsScreen final : public PanelColumnScreen {
    Q_OBJECT
public:
    explicit MyResultsScreen(const AppContext& context, QWidget* parent = nullptr);
    void reload();

Q_SIGNALS:
    void redrawn();

private:
    QCoro::Task<> load();
    void redraw();
    QWidget* _content = nullptr;
    bool _loading = true;
    std::optional<QString> _error;
    std::optional<Json> _answer;
};

}  // namespace quandrel
