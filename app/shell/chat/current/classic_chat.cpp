#include "shell/chat/current/classic_chat.h"

#include <QKeyEvent>

#include "shell/conversation/conversation_host.h"

namespace quandrel {

struct ClassicChat::Parts {
    std::shared_ptr<ConversationHost> host;
};

QList<Suggestion> classicSuggestions(const QString&, const QStringList&) { return {}; }
bool inputIsBox(const QString& text) { return text.contains(QLatin1Char('\n')) || text.size() > 60; }

ClassicChat::ClassicChat(std::shared_ptr<ConversationHost> host, QWidget* parent)
    : QWidget(parent), _d(std::make_unique<Parts>()) {
    _d->host = std::move(host);
}

ClassicChat::~ClassicChat() = default;

void ClassicChat::rebuild() {}
QString ClassicChat::inputText() const { return {}; }
void ClassicChat::edit(const QString&) {}
QWidget* ClassicChat::inputField() const { return nullptr; }
QList<QPair<QString, QString>> ClassicChat::completions() const { return {}; }
QList<Suggestion> ClassicChat::suggestions() const { return {}; }
bool ClassicChat::hintsFolded() const { return false; }
QWidget* ClassicChat::entryView(const OracleEntry*) const { return nullptr; }
void ClassicChat::keyPressEvent(QKeyEvent* event) { QWidget::keyPressEvent(event); }
bool ClassicChat::eventFilter(QObject* watched, QEvent* event) { return QWidget::eventFilter(watched, event); }

}  // namespace quandrel
