#pragma once
// The support page: the frequent problems searched as the user types, a form to write to the
// service's support with an optional topic, a check that suggests a matching frequent problem
// before a ticket goes out, and the user's conversation with support.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>
#include <vector>

#include "platform/app_context.h"
#include "utils/json.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class QVBoxLayout;

namespace quandrel {

class KitButton;

// A stored ticket as the user wrote it: the server's context block and first line taken off.
[[nodiscard]] QString supportShownText(const QString& stored);
// The first entry whose match is at least 3, in the answer's order.
[[nodiscard]] std::optional<Json> supportStrongEntry(const std::vector<Json>& faq);

class SupportScreen final : public QWidget {
    Q_OBJECT
public:
    // How long typing must pause before the frequent problems are asked; tests shorten it.
    static constexpr int kSearchDelayMs = 300;
    static constexpr int kTicketMost = 2000;
    static constexpr int kThreadShown = 20;

    explicit SupportScreen(const AppContext& context, QWidget* parent = nullptr);
    ~SupportScreen() override;

    [[nodiscard]] const std::vector<Json>& faq() const { return _faq; }
    [[nodiscard]] const std::vector<Json>& thread() const { return _thread; }
    [[nodiscard]] const std::optional<QString>& topic() const { return _topic; }
    [[nodiscard]] const std::optional<Json>& suggestion() const { return _suggestion; }
    [[nodiscard]] bool sending() const { return _sending; }
    [[nodiscard]] int faqLoads() const { return _faqLoads; }
    [[nodiscard]] QPlainTextEdit* ticketField() const { return _ticket; }
    [[nodiscard]] QLineEdit* searchField() const { return _search; }

    QCoro::Task<> loadFaq();
    QCoro::Task<> loadThread();
    QCoro::Task<> send(bool anyway = false);

Q_SIGNALS:
    // After every change of what the page shows.
    void redrawn();

private:
    void rebuild();
    QWidget* faqTile(const Json& entry);
    QCoro::Task<std::optional<Json>> strongMatch(QString text);

    AppContext _ctx;
    QLineEdit* _search;
    QPlainTextEdit* _ticket;
    QLabel* _counter;
    QTimer* _searchDelay;
    QWidget* _dynamicFaq;
    QVBoxLayout* _faqColumn;
    QWidget* _topicHost;
    QWidget* _suggestionHost;
    KitButton* _sendButton;
    QWidget* _threadHost;
    std::vector<Json> _faq;
    std::vector<Json> _thread;
    std::optional<QString> _faqError;
    std::optional<QString> _topic;
    std::optional<QString> _open;
    std::optional<Json> _suggestion;
    std::optional<QString> _tested;
    bool _sending = false;
    bool _faqAnswered = false;
    int _faqLoads = 0;
    quint64 _faqSerial = 0;
};

}  // namespace quandrel
