#pragma once
// A panel's parts by object name before a change, and the check after it: a part meant to stay is
// the same widget, a part meant to be made anew is another one.
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "panel_fixture.h"

namespace quandrel::test {

template <class T = QWidget>
class PartsBefore final {
public:
    PartsBefore(const QWidget* root, const QStringList& names) : _root(root), _names(names) {
        for (const QString& name : names) _widgets.insert(name, root->findChild<T*>(name));
    }
    // The first part that was not there before the change; empty when all were.
    [[nodiscard]] QString absent() const {
        for (const QString& name : _names)
            if (!_widgets.value(name)) return name;
        return {};
    }
    // The first part that is not as meant ("kept x", "remade x"); empty when all are.
    [[nodiscard]] QString miss(const QStringList& kept, const QStringList& remade) const {
        for (const QString& name : kept) {
            const QPointer<T> was = _widgets.value(name);
            if (!was || _root->findChild<T*>(name) != was) return QStringLiteral("kept ") + name;
        }
        for (const QString& name : remade) {
            T* now = _root->findChild<T*>(name);
            if (!now || now == _widgets.value(name)) return QStringLiteral("remade ") + name;
        }
        return {};
    }
    // The same, every part recorded and not meant to be made anew meant to stay.
    [[nodiscard]] QString miss(const QStringList& remade) const {
        QStringList kept;
        for (const QString& name : _names)
            if (!remade.contains(name)) kept << name;
        return miss(kept, remade);
    }

private:
    const QWidget* _root;
    QStringList _names;
    QHash<QString, QPointer<T>> _widgets;
};

// The widgets of one name a panel shows, held across a change; `now` those it shows after it, once
// the parts let go are deleted.
class ShownBefore final {
public:
    ShownBefore(const QWidget* root, const QString& name) : _root(root), _name(name) {
        for (QWidget* w : shownChildren<QWidget>(root, name)) _held << w;
    }
    [[nodiscard]] qsizetype size() const { return _held.size(); }
    [[nodiscard]] const QPointer<QWidget>& operator[](qsizetype i) const { return _held[i]; }
    [[nodiscard]] QList<QWidget*> now() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return shownChildren<QWidget>(_root, _name);
    }

private:
    const QWidget* _root;
    QString _name;
    QList<QPointer<QWidget>> _held;
};

}  // namespace quandrel::test
