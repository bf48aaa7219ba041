/*
 * Keeps one view per entry in a hash keyed by the entry's address, and reuses it while its
 * signature matches. The address is only a key: a weak pointer beside it tells whether the entry
 * is still the same one. Replaced, dropped and outdated views all leave through release.
 */
#include "shell/chat/kit/entry_views.h"

#include <QSet>

namespace quandrel {

EntryViews::EntryViews(Drop drop) : _drop(std::move(drop)) {}

QWidget* EntryViews::kept(const OracleEntryPtr& entry, const QString& signature) const {
    if (!entry) return nullptr;
    const auto it = _held.constFind(entry.get());
    // Misses when the address now belongs to another entry, when the view was destroyed elsewhere,
    // or when the signature differs.
    if (it == _held.constEnd() || it->entry.lock() != entry || !it->view || it->signature != signature) return nullptr;
    return it->view;
}

QWidget* EntryViews::viewOf(const OracleEntry* entry) const {
    const auto it = _held.constFind(entry);
    if (it == _held.constEnd() || it->entry.lock().get() != entry) return nullptr;
    return it->view;
}

void EntryViews::release(Held& held) {
    QWidget* view = held.view;
    // Cleared before the drop runs, so the record no longer points at a view that is leaving.
    held.view = nullptr;
    if (!view) return;
    if (_drop) {
        _drop(view);
        return;
    }
    view->hide();
    view->deleteLater();
}

QWidget* EntryViews::put(const OracleEntryPtr& entry, const QString& signature, QWidget* view) {
    Held& held = _held[entry.get()];
    // Putting the same view again only renews its signature and does not drop it.
    if (held.view != view) release(held);
    held.entry = entry;
    held.signature = signature;
    held.view = view;
    ++_made;
    return view;
}

QWidget* EntryViews::get(const OracleEntryPtr& entry, const QString& signature, const std::function<QWidget*()>& make) {
    if (QWidget* view = kept(entry, signature)) return view;
    QWidget* view = make();
    // When nothing could be made, a view held under an older signature stays.
    if (!view) return nullptr;
    return put(entry, signature, view);
}

void EntryViews::drop(const OracleEntry* entry) {
    const auto it = _held.find(entry);
    if (it == _held.end()) return;
    // Copied and erased first, so a drop callback no longer finds this entry in the map.
    Held held = *it;
    _held.erase(it);
    release(held);
}

void EntryViews::keepOnly(const QList<OracleEntryPtr>& entries) {
    QSet<const OracleEntry*> wanted;
    wanted.reserve(entries.size());
    for (const OracleEntryPtr& e : entries) wanted.insert(e.get());
    QList<Held> gone;
    for (auto it = _held.begin(); it != _held.end();) {
        const OracleEntryPtr entry = it->entry.lock();
        if (!entry || !wanted.contains(entry.get()) || !it->view) {
            gone << *it;
            it = _held.erase(it);
        } else {
            ++it;
        }
    }
    // Dropped after the map settled: a drop may call back into the look.
    for (Held& held : gone) release(held);
}

void EntryViews::clear() {
    QList<Held> gone = _held.values();
    _held.clear();
    for (Held& held : gone) release(held);
}

int EntryViews::count() const {
    // Records may outlast their entry or view until the next keepOnly, so the map's size would
    // count too many.
    int n = 0;
    for (const Held& held : _held)
        if (held.view && !held.entry.expired()) ++n;
    return n;
}

void EntryViews::forEach(const std::function<void(const OracleEntryPtr& entry, QWidget* view)>& each) const {
    for (const Held& held : _held)
        if (const OracleEntryPtr entry = held.entry.lock(); entry && held.view) each(entry, held.view);
}

}  // namespace quandrel
