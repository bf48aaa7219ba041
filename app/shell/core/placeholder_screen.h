#pragma once
// A plain screen that shows its name and the signed-in user; the entry screens start as these.
// Pushed above another page it carries a title bar with the back arrow.
#include <QWidget>

#include "l10n/app_localizations.h"
#include "platform/app_context.h"

class QLabel;
class QVBoxLayout;

namespace quandrel {

class AppBar;

class PlaceholderScreen : public QWidget {
    Q_OBJECT
public:
    PlaceholderScreen(const AppContext& context, const char* className, Text title, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    virtual void retranslate();
    [[nodiscard]] QVBoxLayout* column() const { return _column; }

private:
    AppContext _ctx;
    Text _title;
    AppBar* _bar;
    QLabel* _titleLabel;
    QLabel* _userLabel;
    QVBoxLayout* _column;
};

}  // namespace quandrel
