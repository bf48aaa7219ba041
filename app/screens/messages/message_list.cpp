/*
 * Keeps one page of a stack in view and records its name in _shown with each switch. Rows pass
 * through showRows, which makes their keys unique and mixes the current look turn into their
 * stamps before LazyRows gets them. A palette or language change raises that turn and calls
 * onRelook; the list holds no entries of its own to replay, so the owner has to call showRows
 * again.
 */
#include "screens/messages/message_list.h"

#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/status_views.h"

namespace quandrel {

MessageList::MessageList(LazyRows::Maker maker, QWidget* parent) : QWidget(parent) {
    _stack = new QStackedLayout(this);
    _loading = new QWidget;
    auto* wait = new QVBoxLayout(_loading);
    wait->addWidget(new Spinner(28, 3), 0, Qt::AlignCenter);
    _stack->addWidget(_loading);
    _failedHolder = new QWidget;
    new QVBoxLayout(_failedHolder);
    _stack->addWidget(_failedHolder);
    _rows = new LazyRows(std::move(maker));
    _stack->addWidget(_rows);
}

void MessageList::setEmpty(QWidget* empty) {
    _empty = empty;
    _stack->insertWidget(_stack->indexOf(_rows), empty);
}

void MessageList::showLoading() {
    _stack->setCurrentWidget(_loading);
    _shown = QStringLiteral("loading");
}

void MessageList::showFailed(const QString& message, std::function<void()> retry, const QString& name) {
    QLayout* holder = _failedHolder->layout();
    emptyBox(holder, Emptied::now);
    auto* failed = EmptyState::failed(message, std::move(retry));
    failed->setObjectName(name);
    holder->addWidget(failed);
    _stack->setCurrentWidget(_failedHolder);
    _shown = QStringLiteral("failed");
}

void MessageList::showEmpty() {
    if (_empty) _stack->setCurrentWidget(_empty);
    _shown = QStringLiteral("empty");
}

void MessageList::showRows(std::vector<LazyRows::Entry> entries, bool atEnd) {
    QHash<QString, int> seen;
    // Three entries with key "a" become "a", "a#1" and "a#2".
    for (LazyRows::Entry& e : entries) {
        // Keys stay unique even when the server names one record twice.
        if (const int n = seen[e.key]++) e.key += QLatin1Char('#') + QString::number(n);
        // The multiplier is odd, so different turns give different masks in 64 bits; turn 0 leaves
        // the stamp as it came.
        e.stamp ^= _lookTurn * 0x100000001B3ull;
    }
    // When the rows are already in view this is skipped, so a refresh does not ask to start at the
    // end again.
    if (atEnd && _stack->currentWidget() != _rows) {
        _rows->startAtEnd();
        _stack->setCurrentWidget(_rows);
    }
    _rows->setEntries(std::move(entries));
    _stack->setCurrentWidget(_rows);
    _shown = QStringLiteral("list");
}

// The zero timer runs relook after the events now being handled, and the flag folds further
// changes into that one call.
void MessageList::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange) && !_relookDue) {
        _relookDue = true;
        QTimer::singleShot(0, this, [this] { relook(); });
    }
}

// The turn rises before the callback, so rows shown from inside it carry the new stamps.
void MessageList::relook() {
    _relookDue = false;
    ++_lookTurn;
    if (onRelook) onRelook();
}

}  // namespace quandrel
