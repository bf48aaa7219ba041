#pragma once
// A classic screen in its least form: its title bar (shown when the page lies above another)
// and a scrolling column of panels at a readable width.
#include <QWidget>

#include "l10n/app_localizations.h"
#include "platform/app_context.h"

class QVBoxLayout;

namespace quandrel {

class AppBar;

class PanelColumnScreen : public QWidget {
    Q_OBJECT
public:
    PanelColumnScreen(const AppContext& context, const char* className, Text title, QWidget* parent = nullptr);
    [[nodiscard]] AppBar* bar() const { return _bar; }

protected:
    // Appends a panel under the ones there (before the closing stretch).
    void addPanel(QWidget* panel, Qt::Alignment alignment = {});
    [[nodiscard]] QVBoxLayout* column() const { return _column; }
    [[nodiscard]] const AppContext& context() const { return _ctx; }
    void resizeEvent(QResizeEvent* event) override;

private:
    AppContext _ctx;
    AppBar* _bar;
    QWidget* _body;
    QVBoxLayout* _column;
};

}  // namespace quandrel
