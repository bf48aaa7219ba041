#pragma once
// The service terms for a signed-in user who has not accepted them: the accept button wakes
// once the text has been scrolled to its end, and accepting sends the version shown.
#include <QCoro/QCoroTask>
#include <QWidget>

#include "platform/app_context.h"
#include <optional>

class QStackedWidget;
class QTextEdit;

namespace quandrel {

class KitPanel;
class KitButton;
class ToneLabel;

class TermsScreen final : public QWidget {
    Q_OBJECT
public:
    explicit TermsScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] bool atEnd() const { return _atEnd; }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] QTextEdit* textPanel() const { return _textView; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext _ctx;
    void redraw();
    void retry();
    QCoro::Task<> load();
    QCoro::Task<> accept();
    void checkFits();
    void scrolled(int value);
    void applyText();

    std::optional<QString> _text;
    std::optional<QString> _version;
    std::optional<QString> _error;
    bool _busy = false;
    bool _atEnd = false;
    bool _checkOnPaint = false;
    int _loadGeneration = 0;

    ToneLabel* _errorText;
    KitPanel* _errorPanel;
    QStackedWidget* _main;
    QWidget* _spinnerPage;
    QWidget* _failedPage = nullptr;
    QWidget* _textPage;
    QTextEdit* _textView;
    ToneLabel* _hint;
    KitButton* _accept;
};

}  // namespace quandrel

