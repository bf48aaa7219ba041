#pragma once
// The drawn rows of one list, kept across rebuilds of an object's frame (put it in the object's
// keep). Rows of the same look are reused by key, so a keystroke, a filter or forty more builds
// only the rows not drawn before; a new look builds them all anew.
#include <QHash>
#include <QStringList>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace quandrel {

class KeptRows final : public QWidget {
    Q_OBJECT
public:
    // Called with a row about to be deleted (an open row may hand a piece back to the keep).
    using BeforeDrop = std::function<void(QWidget*)>;
    explicit KeptRows(BeforeDrop beforeDrop = {}, QWidget* parent = nullptr);

    // Keys must be unique: a key the list repeats gets its count after it, so each row keeps one.
    [[nodiscard]] static QStringList uniqueKeys(const QStringList& keys);
    void place(quint64 look, const QStringList& keys, const std::function<QWidget*(qsizetype)>& make);

private:
    void drop(QWidget* w);

    BeforeDrop _beforeDrop;
    QVBoxLayout* _box = nullptr;
    QHash<QString, QWidget*> _rows;
    QStringList _order;
    quint64 _look = 0;
};

}  // namespace quandrel
