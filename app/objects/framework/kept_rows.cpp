#include "objects/framework/kept_rows.h"

#include <QVBoxLayout>
#include <algorithm>

#include "theme/object_style.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {

KeptRows::KeptRows(BeforeDrop beforeDrop, QWidget* parent) : QWidget(parent), _beforeDrop(std::move(beforeDrop)) {
    _box = flushColumn(this, style::objectPiece.groupSpacing);
}

QStringList KeptRows::uniqueKeys(const QStringList& keys) {
    QHash<QString, int> seen;
    QStringList out;
    out.reserve(keys.size());
    for (const QString& k : keys) {
        const int n = seen[k]++;
        out << (n ? k + QLatin1Char('#') + QString::number(n) : k);
    }
    return out;
}

// New rows show with the layout's own deferred show: showing each at once while the list is on
// screen polishes and lays them out one by one.
void KeptRows::place(quint64 look, const QStringList& keys, const std::function<QWidget*(qsizetype)>& make) {
    if (look != _look) {
        _look = look;
        for (QWidget* w : std::as_const(_rows)) drop(w);
        _rows.clear();
        _order.clear();
    }
    // Forty more: the drawn rows stay where they are and the new ones go under them.
    if (keys.size() >= _order.size() && std::equal(_order.begin(), _order.end(), keys.begin())) {
        for (qsizetype i = _order.size(); i < keys.size(); ++i) {
            QWidget* w = make(i);
            _rows.insert(keys[i], w);
            _box->addWidget(w);
        }
        _order = keys;
        return;
    }
    _order = keys;
    while (QLayoutItem* item = _box->takeAt(0)) delete item;
    QHash<QString, QWidget*> next;
    next.reserve(keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QWidget* w = _rows.take(keys[i]);
        if (!w) w = make(i);
        next.insert(keys[i], w);
        _box->addWidget(w);
    }
    for (QWidget* w : std::as_const(_rows)) drop(w);
    _rows = std::move(next);
}

void KeptRows::drop(QWidget* w) {
    if (_beforeDrop) _beforeDrop(w);
    _box->removeWidget(w);
    w->hide();
    w->deleteLater();
}

}  // namespace quandrel
