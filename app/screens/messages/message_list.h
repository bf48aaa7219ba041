#pragma once
// The list every messages tab and thread stands on: a spinner while nothing is read yet, the
// failure with its retry, an optional placeholder, and the rows, made as they scroll into view.
// A change of look or language makes every made row again, once for a burst of changes.
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "widgets/kit/lazy_rows.h"

class QStackedLayout;

namespace quandrel {

class MessageList final : public QWidget {
    Q_OBJECT
public:
    explicit MessageList(LazyRows::Maker maker, QWidget* parent = nullptr);

    // The placeholder shown for an empty list; the list owns it.
    void setEmpty(QWidget* empty);
    void showLoading();
    // The failure with a retry, named for tests; a failure shown before goes.
    void showFailed(const QString& message, std::function<void()> retry, const QString& name);
    void showEmpty();
    // The rows by their records' ids: an id met again gets "#n", and every stamp carries the
    // look it was made in, so a row made in an older look is made again. `atEnd`: a list shown
    // anew opens at its last row, shown and sized first so that only the rows at its end are made.
    void showRows(std::vector<LazyRows::Entry> entries, bool atEnd = false);

    // What the list shows: "loading", "failed", "empty" or "list" (none before the first).
    [[nodiscard]] QString shown() const { return _shown; }
    [[nodiscard]] LazyRows* rows() const { return _rows; }
    [[nodiscard]] QWidget* emptyView() const { return _empty; }

    // Called once after a change of look or language, before the rows are made again: the
    // owner inks its own parts and shows its rows anew.
    std::function<void()> onRelook;

protected:
    void changeEvent(QEvent* event) override;

private:
    void relook();
    QStackedLayout* _stack = nullptr;
    QWidget* _loading = nullptr;
    QWidget* _failedHolder = nullptr;
    QWidget* _empty = nullptr;
    LazyRows* _rows = nullptr;
    QString _shown;
    quint64 _lookTurn = 0;
    bool _relookDue = false;
};

}  // namespace quandrel
