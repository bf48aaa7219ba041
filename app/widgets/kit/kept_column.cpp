#include "widgets/kit/kept_column.h"

#include <QVBoxLayout>
#include <algorithm>

#include "l10n/app_localizations.h"
#include "theme/app_theme.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {

KeptColumn::KeptColumn(int spacing, BeforeDrop beforeDrop, QWidget* parent)
    : QWidget(parent), _beforeDrop(std::move(beforeDrop)) {
    _box = flushColumn(this, spacing);
}

quint64 KeptColumn::themeLook() {
    const AppTheme& t = AppTheme::current();
    // The outdoor look changes what a fixed tone is shown as, not the theme.
    return lookOf(quintptr(&t), t.isDark, t.shown(QColor::fromRgba(tone::cyan)).rgba(), l10n().localeName());
}

QStringList KeptColumn::uniqueKeys(const QStringList& keys) {
    QHash<QString, int> seen;
    QStringList out;
    out.reserve(keys.size());
    for (const QString& k : keys) {
        const int n = seen[k]++;
        out << (n ? k + QLatin1Char('#') + QString::number(n) : k);
    }
    return out;
}

void KeptColumn::place(const QList<KeptPart>& given, quint64 columnLook) {
    // A server's list may name one thing twice: each part keeps a key of its own.
    QStringList keys;
    keys.reserve(given.size());
    for (const KeptPart& p : given) keys << p.key;
    const QStringList apart = uniqueKeys(keys);
    QList<KeptPart> renamed;
    if (apart != keys) {
        renamed = given;
        for (qsizetype i = 0; i < renamed.size(); ++i) renamed[i].key = apart[i];
    }
    const QList<KeptPart>& parts = apart != keys ? renamed : given;
    QList<QWidget*> made;
    if (!_placed || columnLook != _columnLook) {
        _placed = true;
        _columnLook = columnLook;
        for (const Kept& k : std::as_const(_parts)) drop(k.widget);
        _parts.clear();
    }
    QHash<QString, Kept> next;
    next.reserve(parts.size());
    for (const KeptPart& p : parts) {
        Kept k = _parts.take(p.key);
        if (k.widget && k.look != p.look) {
            drop(k.widget);
            k.widget = nullptr;
        }
        if (!k.widget) {
            k = {p.make(), p.look};
            made << k.widget;
        }
        next.insert(p.key, k);
    }
    for (const Kept& k : std::as_const(_parts)) drop(k.widget);
    _parts = std::move(next);
    lay(parts);
    // What a view shows after a change is there when the change returns, as a body made anew is.
    showMany(made);
}

void KeptColumn::lay(const QList<KeptPart>& parts) {
    QStringList order;
    QList<int> placing;
    order.reserve(parts.size());
    placing.reserve(parts.size() * 3);
    for (const KeptPart& p : parts) {
        order << p.key;
        placing << p.above << p.stretch << int(p.align);
    }
    // The parts laid out last, in the same places, at the head of the new ones: the layout holds
    // them already, and the parts after them (forty rows more) go in under them.
    bool held = _laidStretch == _endStretch && _order.size() <= order.size() &&
                std::equal(_order.cbegin(), _order.cend(), order.cbegin()) &&
                std::equal(_slots.cbegin(), _slots.cend(), placing.cbegin());
    int at = 0;
    for (qsizetype i = 0; held && i < _order.size(); ++i, ++at) {
        while (at < _box->count() && !_box->itemAt(at)->widget()) ++at;
        held = at < _box->count() && _box->itemAt(at)->widget() == _parts.value(parts[i].key).widget;
    }
    held = held && at + (_endStretch ? 1 : 0) == _box->count();
    const qsizetype from = held ? _order.size() : 0;
    if (!held)
        while (QLayoutItem* item = _box->takeAt(0)) delete item;
    _order = std::move(order);
    _slots = std::move(placing);
    _laidStretch = _endStretch;
    at = _box->count() - (held && _endStretch ? 1 : 0);
    for (qsizetype i = from; i < parts.size(); ++i) at = layPart(at, parts[i], _parts.value(parts[i].key).widget);
    if (!held && _endStretch) _box->addStretch(_endStretch);
}

int KeptColumn::layPart(int at, const KeptPart& p, QWidget* w) {
    if (p.above > 0) _box->insertSpacing(at++, p.above);
    _box->insertWidget(at++, w, p.stretch, p.align);
    // The children keep the column's order, as if made anew: whoever walks them meets them so.
    w->raise();
    return at;
}

void KeptColumn::append(const QList<KeptPart>& parts) {
    if (!_placed) {
        place(parts);
        return;
    }
    QList<QWidget*> made;
    int at = _box->count() - (_laidStretch ? 1 : 0);
    for (const KeptPart& p : parts) {
        if (_parts.contains(p.key)) continue;
        QWidget* w = p.make();
        _parts.insert(p.key, {w, p.look});
        _order << p.key;
        _slots << p.above << p.stretch << int(p.align);
        at = layPart(at, p, w);
        made << w;
    }
    showMany(made);
}

void KeptColumn::place(quint64 look, const QStringList& keys, const std::function<QWidget*(qsizetype)>& make) {
    QList<KeptPart> parts;
    parts.reserve(keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i) parts.append({keys[i], look, [&make, i] { return make(i); }});
    place(parts, look);
}

// Each row shown on a column on screen activates the column's layout and every layout above it,
// a pass over all the rows; rows are shown with the column's layout off, and its one activation
// after lays them all out. Nothing is hidden, so the focus and the drawn rows stay put.
void KeptColumn::showMany(const QList<QWidget*>& rows) {
    if (rows.isEmpty() || !isVisible()) return;
    _box->setEnabled(false);
    for (QWidget* w : rows)
        if (!(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->isHidden())) w->show();
    _box->setEnabled(true);
}

void KeptColumn::drop(QWidget* w) {
    if (!w) return;
    if (_beforeDrop) _beforeDrop(w);
    _box->removeWidget(w);
    w->hide();
    w->deleteLater();
}

}  // namespace quandrel
