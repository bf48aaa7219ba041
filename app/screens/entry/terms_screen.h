#pragma once
// The service terms for a signed-in user who has not accepted them: the accept button wakes
// once the text has been scrolled to its end, and accepting sends the version shown.
#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

#include "models/session_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"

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
    QCoro::Task<> accept();
    void checkFits();
    void scrolled(int value);
    void applyText();

    Reading<ServiceTerms> _read;
    std::optional<QString> _acceptError;
    bool _busy = false;
    bool _atEnd = false;
    bool _checkOnPaint = false;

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

