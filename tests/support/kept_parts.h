#pragma once
// A panel's parts by object name before a change, and the check after it: a part meant to stay is
// the same widget, a part meant to be made anew is another one.
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace quandrel::test {

class PartsBefore final {
public:
    PartsBefore(const QWidget* root, const QStringList& names) : _root(root) {
        for (const QString& name : names) _widgets.insert(name, root->findChild<QWidget*>(name));
    }
    // The first part that is not as meant ("kept x", "remade x"); empty when all are.
    [[nodiscard]] QString miss(const QStringList& kept, const QStringList& remade) const {
        for (const QString& name : kept) {
            const QPointer<QWidget> was = _widgets.value(name);
            if (!was || _root->findChild<QWidget*>(name) != was) return QStringLiteral("kept ") + name;
        }
        for (const QString& name : remade) {
            QWidget* now = _root->findChild<QWidget*>(name);
            if (!now || now == _widgets.value(name)) return QStringLiteral("remade ") + name;
        }
        return {};
    }

private:
    const QWidget* _root;
    QHash<QString, QPointer<QWidget>> _widgets;
};

}  // namespace quandrel::test
