#pragma once
// The views a look keeps for the entries of its thread: at most one per entry, made only when the
// look asks for it (the look decides what is on screen), and handed back as the same object while
// the entry lives and the signature it was made under holds. A signature is a text of everything
// the view shows; an entry whose address is taken by a new entry never hands its view to that one.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "shell/conversation/oracle_thread.h"

namespace quandrel {

class EntryViews final {
public:
    // How a view that is no longer wanted leaves; by default it is hidden and deleted later.
    using Drop = std::function<void(QWidget* view)>;
    explicit EntryViews(Drop drop = {});

    // The view kept for the entry under exactly this signature, else null.
    [[nodiscard]] QWidget* kept(const OracleEntryPtr& entry, const QString& signature) const;
    // The view of the entry under any signature, else null (null too once the entry is gone).
    [[nodiscard]] QWidget* viewOf(const OracleEntry* entry) const;
    [[nodiscard]] bool holds(const OracleEntryPtr& entry) const { return viewOf(entry.get()) != nullptr; }
    // Keeps the view for the entry, dropping the one it replaces; returns it.
    QWidget* put(const OracleEntryPtr& entry, const QString& signature, QWidget* view);
    // The view kept under the signature, else the one `make` builds now (kept when not null).
    QWidget* get(const OracleEntryPtr& entry, const QString& signature, const std::function<QWidget*()>& make);
    // Drops the entry's view, if any.
    void drop(const OracleEntry* entry);
    // Drops the views of entries gone and of those not among `entries`.
    void keepOnly(const QList<OracleEntryPtr>& entries);
    void clear();
    // Views made since this was made, and views kept now.
    [[nodiscard]] int made() const { return _made; }
    [[nodiscard]] int count() const;
    // Each live entry's view, in no order.
    void forEach(const std::function<void(const OracleEntryPtr& entry, QWidget* view)>& each) const;

private:
    struct Held {
        std::weak_ptr<OracleEntry> entry;
        QString signature;
        QPointer<QWidget> view;
    };
    void release(Held& held);

    QHash<const OracleEntry*, Held> _held;
    Drop _drop;
    int _made = 0;
};

}  // namespace quandrel
